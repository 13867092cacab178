/*
 * Defines the program-wide references and turns exceptions and error texts into failure boxes.
 * showException and showError build a box and pass it to present, which calls the installed
 * presenter; runShowingFailure takes the same path for what it catches.
 */
#include "reader/References.h"

#include <atomic>
#include <string>

#include "platform/iclui/IException.h"

SplashWindow* splashWindow = nullptr;
AppSettings* appSettings = nullptr;
LogDocument* logDocument = nullptr;
BBSProfile* bbsProfile = nullptr;
MainWindow* mainWindow = nullptr;
MessageWindow* messageWindow = nullptr;
ReplyWindow* replyWindow = nullptr;
PrintPreviewWindow* printPreviewWindow = nullptr;
IHelpWindow* helpWindow = nullptr;

// Holds only a module number, so it is safe to build before main.
IResourceLibrary resourceLibrary(0);

namespace {

// Workers report failures too (the split's record creation), so the hook is read atomically.
std::atomic<FailureBoxPresenter> presenter{nullptr};

void present(IWindow* owner, const FailureBox& box) {
  // One load serves both the test and the call, so another thread's exchange cannot put a null
  // between them.
  if (FailureBoxPresenter show = presenter.load()) show(owner, box);
}

}  // namespace

FailureBox exceptionBox(const IException& exception) {
  const std::string report = exceptionReport(exception);
  return FailureBox{IString("KAPO"), IString(report.data(), unsigned(report.size()))};
}

FailureBox errorBox(const IString& text) { return FailureBox{IString("KAPO - Error"), text}; }

FailureBoxPresenter setFailureBoxPresenter(FailureBoxPresenter newPresenter) {
  return presenter.exchange(newPresenter);
}

void showException(const IException& exception) { present(nullptr, exceptionBox(exception)); }

void showError(IWindow* owner, const IString& text) { present(owner, errorBox(text)); }

bool runShowingFailure(const std::function<void()>& call) {
  try {
    call();
    // Reached only when call returns normally; an exception of a type other than IException passes
    // through to the caller.
    return true;
  } catch (IException& exception) {
    showException(exception);
    return false;
  }
}
