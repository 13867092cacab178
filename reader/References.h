// The program's long-lived objects, reached from everywhere through these references, the
// resource library of its own resources, and the two failure boxes.
//
// Each reference is null until its object exists; the entry function and the main window set
// them (one object of each type per run).
#pragma once

#include <functional>

#include "platform/iclui/IResourceLibrary.h"
#include "platform/text/IString.h"

class AppSettings;
class BBSProfile;
class IException;
class IHelpWindow;
class IWindow;
class LogDocument;
class MainWindow;
class MessageWindow;
class PrintPreviewWindow;
class ReplyWindow;
class SplashWindow;

extern SplashWindow* splashWindow;
extern AppSettings* appSettings;
extern LogDocument* logDocument;
extern BBSProfile* bbsProfile;
extern MainWindow* mainWindow;
extern MessageWindow* messageWindow;
extern ReplyWindow* replyWindow;
extern PrintPreviewWindow* printPreviewWindow;
extern IHelpWindow* helpWindow;

// The program's own resources (module 0): accelerator tables and string-table texts.
extern IResourceLibrary resourceLibrary;

// What a failure box shows. Both boxes have an error icon and an OK button.
struct FailureBox {
  IString title;
  IString text;
};

// "KAPO": "エラーが発生しました" + the exception's class name, then CR LF, "場所:" + file,
// function and line of the place it was thrown, then CR LF and the exception's text (a
// profile's names the file and what is wrong with it). An exception that records no place
// has no "場所:" line.
FailureBox exceptionBox(const IException& exception);
// "KAPO - Error" with the text as it is.
FailureBox errorBox(const IString& text);

// Shows box modally, owned by owner (null: no owner), and returns when it has been dismissed.
// The window layer installs it at start-up; without one the boxes show nothing.
using FailureBoxPresenter = void (*)(IWindow* owner, const FailureBox& box);
// Returns the presenter set before; null removes it.
FailureBoxPresenter setFailureBoxPresenter(FailureBoxPresenter presenter);

// The box of a caught class-library exception, without owner.
void showException(const IException& exception);
// The error box of text, owned by owner.
void showError(IWindow* owner, const IString& text);

// Runs call, for a command that must go on when a file under it fails (a profile that cannot
// be read or written): a class-library exception from call is shown with showException and
// goes no further. False when one came.
bool runShowingFailure(const std::function<void()>& call);
