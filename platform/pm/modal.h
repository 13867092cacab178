// Inside the window system: what every modal loop shares. The owner of a modal window takes no
// input while the loop runs, and a toolkit dialog runs modally in a loop of ours: QDialog::exec
// keeps a pointer to its loop that an exception out of a handler leaves behind, and the
// dialog's destruction then ends a loop that is gone; this loop leaves nothing behind however
// it ends.
#pragma once

#include <QDialog>
#include <QEventLoop>
#include <QPointer>

#include "platform/pm/core.h"
#include "platform/pm/trace.h"

namespace pm {
namespace detail {

// Disables the frame of a modal window's owner for the life of the loop, as the window
// system's modal loop does: no input and no accelerator reaches the owner or its controls
// meanwhile. An owner that was disabled already is left as it is, and only an owner disabled
// here is enabled again.
class OwnerDisabled {
 public:
  OwnerDisabled(HWND owner, QWidget* modal) {
    owner_ = owner ? frameOf(owner) : 0;
    if (!owner_ || !WinIsWindowEnabled(owner_)) {
      owner_ = 0;
      return;
    }
    // The toolkit disables a widget's own windows with it, and a disabled control loses the
    // focus: the modal one stays usable, with the control that had the focus (a box's default
    // button, which Enter presses).
    QPointer<QWidget> focus = modal ? modal->focusWidget() : nullptr;
    WinEnableWindow(owner_, FALSE);
    if (modal && modal->isWindow() && !modal->isEnabled() &&
        !modal->testAttribute(Qt::WA_ForceDisabled)) {
      modal->setEnabled(true);
      if (focus && focus->window() == modal) focus->setFocus(Qt::OtherFocusReason);
    }
  }
  ~OwnerDisabled() {
    if (owner_ && findWindow(owner_)) WinEnableWindow(owner_, TRUE);
  }
  OwnerDisabled(const OwnerDisabled&) = delete;
  OwnerDisabled& operator=(const OwnerDisabled&) = delete;

 private:
  HWND owner_ = 0;
};

// Runs loop as the modal loop of window (what names it in the trace), however it ends.
inline void runModalLoop(QEventLoop& loop, HWND window, const char* what,
                         QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents) {
  struct Traced {
    HWND window;
    const char* what;
    Traced(HWND w, const char* name) : window(w), what(name) {
      PM_TRACE(Modal, "enter the loop of %s %#lx", what, window);
    }
    ~Traced() { PM_TRACE(Modal, "leave the loop of %s %#lx", what, window); }
  } traced(window, what);
  loop.exec(flags);
}

// The toolkit dialogs that run modally now, so that destroying a window that owns one ends
// its loop first (window.cpp).
void addRunningDialog(QDialog* dialog);
void removeRunningDialog(QDialog* dialog);

inline int runDialogModally(QDialog& dialog) {
  QEventLoop loop;
  QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
  bool wasShowModal = dialog.testAttribute(Qt::WA_ShowModal);
  // A dialog modal to nothing keeps the loop but blocks no window.
  if (dialog.windowModality() != Qt::NonModal) dialog.setAttribute(Qt::WA_ShowModal, true);
  dialog.setResult(0);
  struct Running {
    QDialog* d;
    explicit Running(QDialog* dialog) : d(dialog) { addRunningDialog(d); }
    ~Running() { removeRunningDialog(d); }
  } running(&dialog);
  HWND owner = dialog.parentWidget() ? hwndAtWidget(dialog.parentWidget()) : 0;
  OwnerDisabled ownerOff(owner, &dialog);
  dialog.show();
  if (dialog.isVisible())
    runModalLoop(loop, owner, dialog.metaObject()->className(), QEventLoop::DialogExec);
  dialog.setAttribute(Qt::WA_ShowModal, wasShowModal);
  return dialog.result();
}

}  // namespace detail
}  // namespace pm
