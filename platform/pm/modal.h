// Inside the window system: a toolkit dialog run modally in a loop of ours. QDialog::exec keeps
// a pointer to its loop that an exception out of a handler leaves behind, and the dialog's
// destruction then ends a loop that is gone; this loop leaves nothing behind however it ends.
#pragma once

#include <QDialog>
#include <QEventLoop>

namespace pm {
namespace detail {

inline int runDialogModally(QDialog& dialog) {
  QEventLoop loop;
  QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
  bool wasShowModal = dialog.testAttribute(Qt::WA_ShowModal);
  // A dialog modal to nothing keeps the loop but blocks no window.
  if (dialog.windowModality() != Qt::NonModal) dialog.setAttribute(Qt::WA_ShowModal, true);
  dialog.setResult(0);
  dialog.show();
  if (dialog.isVisible()) loop.exec(QEventLoop::DialogExec);
  dialog.setAttribute(Qt::WA_ShowModal, wasShowModal);
  return dialog.result();
}

}  // namespace detail
}  // namespace pm
