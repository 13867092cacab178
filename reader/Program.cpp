/*
 * Builds the program-wide objects, shows the windows, serves the message loop and takes the
 * objects down again. kapoMain fills the global references in a fixed order, and connectDocument
 * then needs the three window references to be set. After the loop, deleteProgramObjects waits for
 * the document's workers before a window goes.
 */
#include "reader/Program.h"

#include <cstdlib>
#include <vector>

#include "logformat/kapobbs.h"
#include "platform/iclui/ICurrentApplication.h"
#include "platform/iclui/IException.h"
#include "platform/iclui/IMessageBox.h"
#include "platform/iclui/pmcalls.h"
#include "platform/pm/resourceregistry.h"
#include "reader/AppSettings.h"
#include "reader/BBSProfile.h"
#include "reader/LogDocument.h"
#include "reader/MainWindow.h"
#include "reader/MessageWindow.h"
#include "reader/References.h"
#include "reader/ReplyWindow.h"
#include "reader/SplashWindow.h"
#include "resources/programResources.h"

namespace {

void presentFailure(IWindow* owner, const FailureBox& failure) {
  IMessageBox box(owner);
  box.setTitle(failure.title);
  box.show(failure.text, IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable);
}

}  // namespace

void installFailureBoxes() { setFailureBoxPresenter(presentFailure); }

void connectDocument() {
  // The pointers are copied here as they stand, so a window created or replaced later is not known
  // to the document until this runs again.
  const std::vector<IWindow*> windows{mainWindow, messageWindow, replyWindow};
  logDocument->setWindows({windows, windows, mainWindow});
}

int kapoMain(const std::function<void()>& session) {
  registerResourceSet(0, &programResources());
  ICurrentApplication& application = ICurrentApplication::current();
  // Must come before the try block: without a presenter, showException in the handler below would
  // show nothing.
  installFailureBoxes();
  splashWindow = new SplashWindow;
  // Null before construction starts, so a delete in the handler does nothing for an object that
  // was not reached.
  mainWindow = nullptr;
  replyWindow = nullptr;
  messageWindow = nullptr;
  bbsProfile = nullptr;
  logDocument = nullptr;
  appSettings = nullptr;
  try {
    appSettings = new AppSettings;
    logDocument = new LogDocument;
    bbsProfile = new BBSProfile;
    mainWindow = new MainWindow;
    connectDocument();
  } catch (IException& exception) {
    showException(exception);
    delete appSettings;
    delete logDocument;
    delete bbsProfile;  // writes the service name back
    delete replyWindow;
    delete messageWindow;
    std::exit(1);
  }
  // Needs the main window's handle, so it follows construction; BBS_Terminate runs while that
  // window still exists.
  BBS_Init((unsigned long)mainWindow->handle());
  mainWindow->show();
  messageWindow->show();
  replyWindow->show();
  if (session) session();
  application.run();
  BBS_Terminate();
  deleteProgramObjects();
  return 0;
}

void deleteProgramObjects() {
  // A worker's thread lets go of the document a moment after its last window call; the main
  // thread keeps serving the window system meanwhile.
  if (logDocument) {
    const HAB anchor = ICurrentApplication::current().anchorBlock();
    QMSG message;
    while (logDocument->workersRunning())
      if (WinPeekMsg(anchor, &message, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(anchor, &message);
    // Empties the document's window lists before the windows are deleted, as the document itself
    // outlives them.
    logDocument->setWindows({});
  }
  delete mainWindow;
  mainWindow = nullptr;
  delete messageWindow;
  messageWindow = nullptr;
  delete replyWindow;
  replyWindow = nullptr;
  delete bbsProfile;
  bbsProfile = nullptr;
  delete logDocument;
  logDocument = nullptr;
  delete appSettings;
  appSettings = nullptr;
}
