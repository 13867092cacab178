// Buttons: push buttons (default, graphic, without pointer focus), check boxes and radio buttons
// in groups. A push button posts WM_COMMAND to its owner; check boxes and radio buttons tell
// their owner BN_CLICKED.
#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/pm/controls.h"
#include "platform/pm/pmcontrols.h"
#include "platform/pm/resources.h"

namespace pm {
namespace detail {

namespace {

// Puts a Qt button behind each button window. The create function picks a radio button, check box
// or push button from the kind bits of the style, buttonProc turns window messages into calls on
// that widget, and the widget's signals come back through clicked(), which tells the owner. The
// check state lives in the widget alone. The pressed signal has to be handled before clicked,
// because it saves the state that clicked() restores for buttons that are not automatic.
ULONG buttonKind(const Window& w) { return w.style & BS_KINDMASK; }
bool isRadio(ULONG kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }
bool isCheck(ULONG kind) {
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
         kind == BS_AUTO3STATE;
}
bool isAuto(ULONG kind) {
  return kind == BS_AUTOCHECKBOX || kind == BS_AUTORADIOBUTTON || kind == BS_AUTO3STATE;
}

struct ButtonExtra : WindowExtra {
  QPointer<QButtonGroup> group;
  // State (0, 1 or 2) saved when the button goes down. By the time Qt emits clicked it has already
  // changed the state, so it could not be read then.
  int checkBeforeClick = 0;
};

ButtonExtra* extraOf(const WindowPtr& w) {
  return w ? dynamic_cast<ButtonExtra*>(w->extra.get()) : nullptr;
}

void setImage(QAbstractButton* b, HMODULE hmod, ULONG id) {
  QImage image = loadImage(hmod, id);
  // An image that cannot be loaded leaves the present icon and text as they are.
  if (image.isNull()) return;
  b->setIcon(QIcon(QPixmap::fromImage(image)));
  // Without this the icon would be scaled down to the style's default icon size.
  b->setIconSize(image.size());
  b->setText(QString());
}

int checkState(QAbstractButton* b) {
  // A check box is asked for its three-way state, since isChecked() is also true for a partly
  // checked one and would report 1 instead of 2.
  if (auto* c = dynamic_cast<QCheckBox*>(b)) {
    Qt::CheckState s = c->checkState();
    return s == Qt::Checked ? 1 : s == Qt::PartiallyChecked ? 2 : 0;
  }
  return b->isChecked() ? 1 : 0;
}

void setCheckState(QAbstractButton* b, int state) {
  if (auto* c = dynamic_cast<QCheckBox*>(b)) {
    c->setCheckState(state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    return;
  }
  // A radio button that leaves its group unchecked needs the group's exclusiveness lifted.
  QButtonGroup* g = b->group();
  if (g && !state) g->setExclusive(false);
  b->setChecked(state != 0);
  if (g && !state) g->setExclusive(true);
}

// Takes the handle and looks the window up anew, so a click on a window that is already gone does
// nothing.
void clicked(HWND hwnd) {
  WindowPtr w = findWindow(hwnd);
  if (!w) return;
  ULONG kind = buttonKind(*w);
  auto* b = dynamic_cast<QAbstractButton*>(w->widget.data());
  if (kind == BS_PUSHBUTTON || kind == BS_USERBUTTON) {
    // BS_HELP is tested first and wins when both bits are set. The messages are posted, so the
    // owner handles them after the click has returned.
    if (w->style & BS_HELP)
      WinPostMsg(w->owner, WM_HELP, MPFROMSHORT(w->id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE));
    else if (w->style & BS_SYSCOMMAND)
      WinPostMsg(w->owner, WM_SYSCOMMAND, MPFROMSHORT(w->id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE));
    else
      commandToOwner(hwnd, w->id, CMDSRC_PUSHBUTTON, true);
    return;
  }
  // A button that is not automatic only reports the click; its owner sets the state.
  if (!isAuto(kind) && b) {
    ButtonExtra* e = extraOf(w);
    // A BS_CHECKBOX at 0 saves 0 when pressed, Qt then checks it, and this puts it back to 0. It
    // has to happen before the notification, so that an owner that queries the state and sets the
    // opposite gets the right result.
    setCheckState(b, e ? e->checkBeforeClick : 0);
  }
  notifyOwner(hwnd, BN_CLICKED, MPFROMHWND(hwnd));
}

MRESULT EXPENTRY buttonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  WindowPtr w = findWindow(hwnd);
  if (!w) return 0;
  auto* b = dynamic_cast<QAbstractButton*>(w->widget.data());
  switch (msg) {
    case WM_SETWINDOWPARAMS: {
      const char* text = paramText(mp1);
      if (!text) return MRFROMLONG(TRUE);
      w->text = text;
      // The text "#120" loads image 120 from module 0. A lone "#" is too short and is shown as
      // text. w->text keeps the "#120" form, which is what a later query returns.
      if (b && (w->style & (BS_BITMAP | BS_ICON)) && w->text.size() > 1 && w->text[0] == '#')
        setImage(b, 0, std::strtoul(w->text.c_str() + 1, nullptr, 10));
      else if (b)
        b->setText(mnemonicText(w->text));
      return MRFROMLONG(TRUE);
    }
    case WM_QUERYWINDOWPARAMS:
      return queryTextParams(static_cast<PWNDPARAMS>(PVOIDFROMMP(mp1)), w->text);
    case BM_SETIMAGE:
      if (b) setImage(b, LONGFROMMP(mp1), LONGFROMMP(mp2));
      return MRFROMLONG(TRUE);
    case BM_CLICK:
      if (b && b->isEnabled()) b->click();
      return 0;
    case BM_QUERYCHECK:
      return MRFROMLONG(b ? checkState(b) : 0);
    case BM_SETCHECK: {
      // Read before the change, because the message returns the previous state.
      int old = b ? checkState(b) : 0;
      if (b) setCheckState(b, SHORT1FROMMP(mp1));
      return MRFROMLONG(old);
    }
    case BM_QUERYCHECKINDEX: {
      QButtonGroup* g = b ? b->group() : nullptr;
      // A button outside any group answers for itself: 0 when checked, otherwise -1. In a group
      // the answer is the position in the order the buttons were added, so the second of three
      // gives 1.
      if (!g) return MRFROMLONG(b && b->isChecked() ? 0 : static_cast<ULONG>(-1));
      auto buttons = g->buttons();
      for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked()) return MRFROMLONG(i);
      return MRFROMLONG(static_cast<ULONG>(-1));
    }
    case BM_QUERYHILITE:
      return MRFROMLONG(b && b->isDown());
    case BM_SETHILITE:
      if (b) b->setDown(SHORT1FROMMP(mp1));
      return MRFROMLONG(TRUE);
    case WM_CHAR: {
      // A push button with the focus takes Enter as its own click; the dialog's default button
      // answers Enter only from controls that do not use the key.
      USHORT fs = SHORT1FROMMP(mp1);
      USHORT vk = SHORT2FROMMP(mp2);
      ULONG kind = buttonKind(*w);
      if ((kind == BS_PUSHBUTTON || kind == BS_USERBUTTON) && (fs & KC_VIRTUALKEY) &&
          (vk == VK_NEWLINE || vk == VK_ENTER)) {
        // The key release is used up without a click, so one keystroke clicks once and neither
        // half reaches the default procedure. A disabled button uses up the key as well.
        if (!(fs & KC_KEYUP) && b && b->isEnabled()) b->click();
        return MRFROMLONG(TRUE);
      }
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    case BM_SETDEFAULT:
      if (auto* p = dynamic_cast<QPushButton*>(b)) p->setDefault(SHORT1FROMMP(mp1));
      // The style bit follows the message for every kind of button, though only a push button has
      // a default look to change.
      if (SHORT1FROMMP(mp1)) w->style |= BS_DEFAULT;
      else w->style &= ~BS_DEFAULT;
      return MRFROMLONG(TRUE);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

// Radio buttons form a group from one with WS_GROUP up to the next one with it.
QButtonGroup* groupFor(const Window& w, QWidget* parent) {
  std::vector<HWND> siblings = childrenOf(w.parent);
  // Going back from the end of the list, only the first sibling other than w itself counts. If it
  // is a radio button with a group and w has no WS_GROUP, w joins it; any other control in between
  // ends the group. For A (WS_GROUP), B, C (WS_GROUP) created in that order, B joins A and C
  // starts a new group.
  for (auto it = siblings.rbegin(); it != siblings.rend(); ++it) {
    if (*it == w.hwnd) continue;
    WindowPtr s = findWindow(*it);
    if (!s || s->kind != Kind::Button || !isRadio(buttonKind(*s))) break;
    ButtonExtra* e = extraOf(s);
    if (!(w.style & WS_GROUP) && e && e->group) return e->group;
    break;
  }
  // The parent widget owns the group and deletes it, which is why ButtonExtra holds only a
  // QPointer.
  return new QButtonGroup(parent);
}

}  // namespace

// Without pointer focus a click leaves the keyboard focus where it was.
static void applyPointerFocus(const Window& w, QWidget* b) {
  b->setFocusPolicy((w.style & BS_NOPOINTERFOCUS) ? Qt::TabFocus : Qt::StrongFocus);
}

void registerButtonClass() {
  ClassDef def;
  def.name = WC_BUTTON;
  def.kind = Kind::Button;
  def.proc = buttonProc;
  def.create = [](Window& w, QWidget* parent, PVOID) -> QWidget* {
    auto extra = std::make_unique<ButtonExtra>();
    ULONG kind = buttonKind(w);
    QAbstractButton* b = nullptr;
    if (isRadio(kind)) {
      b = new QRadioButton(parent);
      extra->group = groupFor(w, parent);
      extra->group->addButton(b);
    } else if (isCheck(kind)) {
      auto* c = new QCheckBox(parent);
      c->setTristate(kind == BS_3STATE || kind == BS_AUTO3STATE);
      b = c;
    } else {
      auto* p = new QPushButton(parent);
      // Inside a dialog Qt would otherwise make a push button the default whenever it gets the
      // focus. Here only BS_DEFAULT and BM_SETDEFAULT decide.
      p->setAutoDefault(false);
      if (w.style & BS_DEFAULT) p->setDefault(true);
      if (w.style & BS_NOBORDER) p->setFlat(true);
      b = p;
    }
    applyPointerFocus(w, b);
    HWND hwnd = w.hwnd;
    // Stays valid after the std::move below, which hands over ownership without moving the object.
    // The pressed handler relies on the window keeping its extra for as long as the widget can be
    // pressed.
    ButtonExtra* e = extra.get();
    QObject::connect(b, &QAbstractButton::pressed, [e, b] { e->checkBeforeClick = checkState(b); });
    QObject::connect(b, &QAbstractButton::clicked, [hwnd] { clicked(hwnd); });
    w.extra = std::move(extra);
    return b;
  };
  def.restyle = [](Window& w, ULONG changed) {
    if (changed & BS_NOPOINTERFOCUS) applyPointerFocus(w, w.widget.data());
  };
  registerBuiltinClass(std::move(def));
}

}  // namespace detail
}  // namespace pm
