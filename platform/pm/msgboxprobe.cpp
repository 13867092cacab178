// What a test can see of a message box that is really shown.
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>

#include "platform/pm/automation.h"
#include "platform/pm/core.h"

namespace pm {
namespace automation {

namespace {
QMessageBox* shownBox() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
  return nullptr;
}
}  // namespace

bool messageBoxUp(bool* blocksOthers) {
  return detail::callOnMain<bool>([&]() -> bool {
    QMessageBox* box = shownBox();
    if (box && blocksOthers) *blocksOthers = box->windowModality() != Qt::NonModal;
    return box != nullptr;
  });
}

bool escapeMessageBox() {
  return detail::callOnMain<bool>([]() -> bool {
    QMessageBox* box = shownBox();
    if (!box) return false;
    // The key itself: a box given no escape button finds its own (the only one, or Cancel).
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(box, &down);
    return true;
  });
}

}  // namespace automation
}  // namespace pm
