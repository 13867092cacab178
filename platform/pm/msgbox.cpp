// Message boxes: title, text, icon, buttons, default button and the answer.
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include <vector>

#include "platform/pm/automationstate.h"
#include "platform/pm/core.h"
#include "platform/pm/frame.h"
#include "platform/pm/modal.h"
#include "platform/pm/pmmsgbox.h"
#include "platform/pm/qtext.h"
#include "platform/pm/trace.h"

using namespace pm::detail;

namespace {

// Turns a style word into a modal Qt message box and the user's click back into an MBID_ code.
// WinMessageBox copies its strings, notes which thread called and has showBox run through
// callOnMain. showBox takes its buttons from buttonsOf, and their order there also decides which
// one is the default. With automation on, a prepared answer is checked against the same buttons
// and no widget is created; otherwise runDialogModally shows the box and the clicked button is
// looked up.
struct ButtonDef {
  ULONG id;
  // Points at a UTF-16 literal, which lives as long as the program, so copies of a ButtonDef may
  // share it.
  const char16_t* text;
  QMessageBox::ButtonRole role;
};

// The order of the result matters: showBox applies the MB_DEFBUTTON choice as an index into it.
std::vector<ButtonDef> buttonsOf(ULONG style) {
  const ButtonDef ok{MBID_OK, u"OK", QMessageBox::AcceptRole};
  const ButtonDef cancel{MBID_CANCEL, u"取消", QMessageBox::RejectRole};
  const ButtonDef yes{MBID_YES, u"はい", QMessageBox::YesRole};
  const ButtonDef no{MBID_NO, u"いいえ", QMessageBox::NoRole};
  const ButtonDef retry{MBID_RETRY, u"再試行", QMessageBox::AcceptRole};
  const ButtonDef abort{MBID_ABORT, u"中止", QMessageBox::RejectRole};
  const ButtonDef ignore{MBID_IGNORE, u"無視", QMessageBox::AcceptRole};
  const ButtonDef enter{MBID_ENTER, u"入力", QMessageBox::AcceptRole};
  auto make = [](std::initializer_list<ButtonDef> list) { return std::vector<ButtonDef>(list); };
  std::vector<ButtonDef> b;
  switch (style & MB_BUTTONMASK) {
    case MB_OKCANCEL: b = make({ok, cancel}); break;
    case MB_RETRYCANCEL: b = make({retry, cancel}); break;
    case MB_ABORTRETRYIGNORE: b = make({abort, retry, ignore}); break;
    case MB_YESNO: b = make({yes, no}); break;
    case MB_YESNOCANCEL: b = make({yes, no, cancel}); break;
    case MB_CANCEL: b = make({cancel}); break;
    case MB_ENTER: b = make({enter}); break;
    case MB_ENTERCANCEL: b = make({enter, cancel}); break;
    // Plain OK boxes and any unlisted value end here, so the list is never empty.
    default: b = make({ok}); break;
  }
  // Help goes last so that the indexes of the other buttons stay put: with MB_OKCANCEL it is index
  // 2, the one MB_DEFBUTTON3 picks.
  if (style & MB_HELP) b.push_back({MBID_HELP, u"ヘルプ", QMessageBox::HelpRole});
  return b;
}

// The answer when the box is closed without a button: Cancel, or its only button; 0 when it
// cannot be closed that way.
ULONG closeAnswer(const std::vector<ButtonDef>& buttons) {
  // Cancel wins wherever it stands. Without it the count decides: OK alone gives MBID_OK, while
  // Abort, Retry, Ignore gives 0.
  for (const auto& b : buttons)
    if (b.id == MBID_CANCEL) return MBID_CANCEL;
  return buttons.size() == 1 ? buttons[0].id : 0;
}

ULONG showBox(HWND owner, const char* text, const char* caption, ULONG id, ULONG style,
              bool forWorker) {
  // Only a null caption becomes "Error"; an empty one stays empty.
  std::string title = caption ? caption : "Error";
  std::vector<ButtonDef> buttons = buttonsOf(style);
  if (automationOn()) {
    // Recorded before an answer is sought, so a box nobody answers is on record too.
    recordModal({pm::automation::ModalKind::MessageBox, id, title, text ? text : "", style, owner});
    Answer answer;
    if (!takeAnswer(pm::automation::ModalKind::MessageBox, "\"" + title + "\"", answer)) {
      setError(PMERR_MODAL_NOT_ANSWERED);
      return MBID_ERROR;
    }
    // An answer counts only if the box has that button: MBID_YES for an OK/Cancel box falls
    // through to the failure below.
    for (const auto& b : buttons)
      if (b.id == answer.result) return answer.result;
    automationFail("message box \"" + title + "\" has no button for answer " +
                   std::to_string(answer.result));
    return MBID_ERROR;
  }
  QWidget* parent = nullptr;
  // The parent is the owner's frame, even when the owner is a control inside it. runDialogModally
  // later derives the window to disable from this parent.
  if (WindowPtr of = findWindow(frameOf(owner))) parent = of->widget;
  QMessageBox box(parent);
  box.setWindowTitle(frameTitle(title));  // a box without title text shows none
  box.setText(toQ(text));
  switch (style & MB_ICONMASK) {
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  // Pairs each button with its id in the order of buttons; the box owns the buttons.
  std::vector<std::pair<QAbstractButton*, ULONG>> made;
  for (const auto& b : buttons)
    made.emplace_back(box.addButton(QString::fromUtf16(b.text), b.role), b.id);
  size_t def = (style & MB_DEFBUTTONMASK) == MB_DEFBUTTON3 ? 2
               : (style & MB_DEFBUTTONMASK) == MB_DEFBUTTON2 ? 1
                                                            : 0;
  // An index past the end sets no default here: MB_DEFBUTTON3 on OK/Cancel gives 2, which is not
  // below 2.
  if (def < made.size()) box.setDefaultButton(static_cast<QPushButton*>(made[def].first));
  ULONG onClose = closeAnswer(buttons);
  for (auto& [button, bid] : made)
    if (bid == onClose) box.setEscapeButton(button);
  // A box is modal to its owner. A worker's box without owner holds up only that worker, so
  // the user can still press Cancel in the worker's progress dialog meanwhile; on the main
  // thread an ownerless box keeps the whole program waiting.
  Qt::WindowModality modality = parent ? Qt::WindowModal
                                : forWorker ? Qt::NonModal
                                            : Qt::ApplicationModal;
  // MB_SYSTEMMODAL overrides even the non-modal case of a worker's box.
  box.setWindowModality((style & MB_SYSTEMMODAL) ? Qt::ApplicationModal : modality);
  runDialogModally(box);
  // The answer comes from the clicked button, not from the dialog's result code, which does not
  // carry the MBID_ values.
  for (auto& [button, bid] : made)
    if (box.clickedButton() == button) return bid;
  // Reached when the loop ended with none of these buttons clicked.
  return onClose ? onClose : MBID_ERROR;
}

}  // namespace

ULONG WinMessageBox(HWND, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG idWindow,
                    ULONG flStyle) {
  std::string text = pszText ? pszText : "";
  std::string caption = pszCaption ? pszCaption : "";
  // Kept apart from the copy, in which a null and an empty caption look the same.
  bool hasCaption = pszCaption != nullptr;
  // Must be read here on the calling thread; inside the lambda it would describe the main thread.
  bool forWorker = !isMainThread();
  PM_TRACE(Dialog, "message box %s, owner %#lx, style %#lx: %s",
           hasCaption ? pm::trace::text(caption.c_str()).c_str() : "(no title)", hwndOwner, flStyle,
           pm::trace::text(text.c_str()).c_str());
  return callOnMain<ULONG>(
      [&] {
        return showBox(hwndOwner, text.c_str(), hasCaption ? caption.c_str() : nullptr, idWindow,
                       flStyle, forWorker);
      },
      0, MBID_ERROR);
}
