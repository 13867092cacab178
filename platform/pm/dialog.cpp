// Dialogs: loading a template into a frame with its controls, the modal loop, dismissing, the
// default dialog procedure and the calls on controls by id.
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstring>
#include <map>
#include <vector>

#include "platform/pm/automationstate.h"
#include "platform/pm/controls.h"
#include "platform/pm/frame.h"
#include "platform/pm/keys.h"
#include "platform/pm/modal.h"
#include "platform/pm/pmcontrols.h"
#include "platform/pm/pmdialog.h"
#include "platform/pm/qtext.h"
#include "resources/ResourceRegistry.h"

namespace pm {
namespace detail {

namespace {

// Builds dialogs from resource templates and runs them in a nested Qt event loop until they are
// dismissed or destroyed. loadDialog creates the hidden frame and its controls, installs the
// dialog procedure, sends WM_INITDLG and then shows the frame; processDialog makes it modal, runs
// the loop and returns the result. WinDismissDlg and endModalOnDestroy end that loop through the
// entry kept per window in modalStates. That map has no lock, so it must be used on the main
// thread, which is why the entry points go through callOnMain or onWindow. The item calls near the
// end look up a control by id and pass the work to the window calls.
void makeModal(QWidget* dialog, HWND owner, bool on);

// A dialog's dismissal and its running loop. A dismissal may come before the loop runs (from
// WM_INITDLG, or from another thread between WinLoadDlg and WinProcessDlg): it is kept, and the
// loop then ends at once with its result.
struct ModalState {
  // Points into a ModalLoop on processDialog's stack; null while a dismissal waits for a loop that
  // hasn't started.
  QEventLoop* loop = nullptr;
  // Stays DID_ERROR if the loop ends without a dismissal, as when the dialog is destroyed.
  ULONG result = DID_ERROR;
  bool dismissed = false;
};

std::map<HWND, ModalState>& modalStates() {
  static std::map<HWND, ModalState> m;
  return m;
}

// Dismissed while its loop has not yet run or not yet ended.
bool dismissedPending(HWND dlg) {
  auto it = modalStates().find(dlg);
  return it != modalStates().end() && it->second.dismissed;
}

// The running loop of one dialog, however it is left (an exception out of a handler among
// them): nothing keeps pointing at the loop afterwards, and the dialog is no longer modal.
class ModalLoop {
 public:
  ModalLoop(HWND dlg, QWidget* widget, HWND owner)
      : dlg_(dlg), widget_(widget), owner_(owner), ownerOff_(owner, widget) {
    modalStates()[dlg].loop = &loop;
  }
  ~ModalLoop() {
    auto it = modalStates().find(dlg_);
    if (it != modalStates().end() && it->second.loop == &loop) modalStates().erase(it);
    // Hidden before its modality is changed: the toolkit keeps a shown window in its list of
    // modal windows until it is hidden as one.
    if (widget_) {
      if (findWindow(dlg_)) WinShowWindow(dlg_, FALSE);
      makeModal(widget_, owner_, false);
    }
  }
  ULONG result() const {
    auto it = modalStates().find(dlg_);
    return it == modalStates().end() ? DID_ERROR : it->second.result;
  }
  ModalLoop(const ModalLoop&) = delete;
  ModalLoop& operator=(const ModalLoop&) = delete;

  QEventLoop loop;

 private:
  HWND dlg_;
  QPointer<QWidget> widget_;
  HWND owner_;
  OwnerDisabled ownerOff_;  // the last to go: the owner is enabled after the dialog is hidden
};

const char* classNameOf(const ControlTemplate& c) {
  switch (c.controlClass) {
    case ControlClass::Static: return WC_STATIC;
    case ControlClass::Button: return WC_BUTTON;
    case ControlClass::EntryField: return WC_ENTRYFIELD;
    case ControlClass::MultiLineEdit: return WC_MLE;
    case ControlClass::ListBox: return WC_LISTBOX;
    case ControlClass::ComboBox: return WC_COMBOBOX;
    case ControlClass::SpinButton: return WC_SPINBUTTON;
    case ControlClass::Slider: return WC_SLIDER;
    case ControlClass::Notebook: return WC_NOTEBOOK;
    case ControlClass::Canvas: return WC_CANVAS;
    case ControlClass::Frame: return WC_FRAME;
    case ControlClass::Custom: return c.className ? c.className : "";
  }
  // Reached only by a value outside the enumeration.
  return "";
}

// Adding one half before the cast rounds zero and positive values to the nearest pixel: 7 units of
// 1.5 give 10.5, plus 0.5 is 11.
LONG scale(SHORT v, double unit) { return static_cast<LONG>(v * unit + 0.5); }

void setPresParams(HWND hwnd, const ResourceList<PresParam>& list) {
  for (const PresParam& p : list) {
    if (p.id == PP_FONTNAMESIZE && p.text) {
      // The length counts the terminating zero, which strlen leaves out.
      WinSetPresParam(hwnd, p.id, static_cast<ULONG>(std::strlen(p.text) + 1),
                      const_cast<char*>(p.text));
    } else {
      ULONG rgb = p.rgb;
      WinSetPresParam(hwnd, p.id, sizeof rgb, &rgb);
    }
  }
}

// Picks the first enabled child with WS_TABSTOP. Without one, it falls back on the first child
// that is neither static nor a menu, even if disabled; 0 means there is nothing to focus.
HWND firstFocus(HWND dlg) {
  HWND first = 0;
  for (HWND h : childrenOf(dlg)) {
    WindowPtr c = findWindow(h);
    if (!c || !c->widget || c->kind == Kind::Static || c->kind == Kind::Menu) continue;
    if (!first) first = h;
    if ((c->style & WS_TABSTOP) && !(c->style & WS_DISABLED)) return h;
  }
  return first;
}

// Asks the widget whether it is enabled now, rather than trusting the style, so Enter does not
// press a button that has since been disabled.
HWND defaultButton(HWND dlg) {
  for (HWND h : childrenOf(dlg)) {
    WindowPtr c = findWindow(h);
    if (c && c->kind == Kind::Button && (c->style & BS_DEFAULT) &&
        (c->style & BS_KINDMASK) == BS_PUSHBUTTON && c->widget && c->widget->isEnabled())
      return h;
  }
  return 0;
}

HWND loadDialog(HWND parent, HWND owner, PFNWP proc, HMODULE hmod, ULONG id, PVOID create) {
  const ResourceSet* set = resourceSet(hmod);
  const DialogTemplate* t = set ? set->findDialog(id) : nullptr;
  if (!t) {
    setError(PMERR_RESOURCE_NOT_FOUND);
    return 0;
  }
  DialogUnits du = dialogUnits();
  FRAMECDATA fcd{};
  fcd.cb = sizeof fcd;
  fcd.flCreateFlags = t->frameFlags & ~(FCF_MENU | FCF_ACCELTABLE | FCF_SHELLPOSITION);
  fcd.hmodResources = hmod;
  fcd.idResources = static_cast<USHORT>(id);
  HWND dlg = createWindow(parent, WC_FRAME, t->title, t->style & ~WS_VISIBLE, scale(t->x, du.x),
                          scale(t->y, du.y), scale(t->cx, du.x), scale(t->cy, du.y), owner,
                          HWND_TOP, id, &fcd, nullptr);
  if (!dlg) return 0;
  WindowPtr w = findWindow(dlg);
  w->isDialog = true;
  setPresParams(dlg, t->presParams);
  for (const ControlTemplate& c : t->controls) {
    std::string text = c.text ? c.text : "";
    if (!c.text && c.imageId) text = "#" + std::to_string(c.imageId);
    SLDCDATA slider{};
    PVOID ctl = nullptr;
    if (c.slider) {
      slider.cbSize = sizeof slider;
      slider.usScale1Increments = c.slider->scale1Increments;
      slider.usScale1Spacing = c.slider->scale1Spacing;
      slider.usScale2Increments = c.slider->scale2Increments;
      slider.usScale2Spacing = c.slider->scale2Spacing;
      ctl = &slider;
    }
    HWND h = createWindow(dlg, classNameOf(c), text.c_str(), c.style, scale(c.x, du.x),
                          scale(c.y, du.y), scale(c.cx, du.x), scale(c.cy, du.y), dlg, HWND_TOP,
                          c.id, ctl, nullptr);
    if (!h) {
      WinDestroyWindow(dlg);
      return 0;
    }
    setPresParams(h, c.presParams);
    // Pictures come from the dialog's own module.
    if (c.imageId || (c.text && c.text[0] == '#')) {
      ULONG image = c.imageId ? c.imageId : std::strtoul(c.text + 1, nullptr, 10);
      if (c.controlClass == ControlClass::Button && (c.style & (BS_BITMAP | BS_ICON))) {
        callProc(h, BM_SETIMAGE, MPFROMLONG(hmod), MPFROMLONG(image));
      } else if (c.controlClass == ControlClass::Static &&
                 ((c.style & SS_KINDMASK) == SS_ICON || (c.style & SS_KINDMASK) == SS_BITMAP)) {
        if (HPOINTER p = WinLoadPointer(HWND_DESKTOP, hmod, image))
          callProc(h, SM_SETHANDLE, MPFROMLONG(p), 0);
      }
    }
  }
  w->proc = proc ? proc : WinDefDlgProc;
  HWND focus = firstFocus(dlg);
  if (!LONGFROMMR(callProc(dlg, WM_INITDLG, MPFROMHWND(focus), create)) && focus &&
      findWindow(focus))
    WinSetFocus(HWND_DESKTOP, focus);
  if (findWindow(dlg) && (t->style & WS_VISIBLE) && !dismissedPending(dlg))
    WinShowWindow(dlg, TRUE);
  return findWindow(dlg) ? dlg : 0;
}

void makeModal(QWidget* dialog, HWND owner, bool on) {
  if (!on) {
    dialog->setWindowModality(Qt::NonModal);
    return;
  }
  HWND ownerFrame = frameOf(owner);
  WindowPtr of = findWindow(ownerFrame);
  if (!of || !of->widget || of->widget == dialog) return;
  // An owner inside another window (a notebook page) lends the window it lies in: only a
  // top-level widget has a window of its own to stand above.
  QWidget* top = of->widget->window();
  if (top == dialog) return;
  dialog->winId();
  top->winId();
  if (dialog->windowHandle() && top->windowHandle())
    dialog->windowHandle()->setTransientParent(top->windowHandle());
  dialog->setWindowModality(Qt::WindowModal);
}

ULONG processDialog(HWND dlg) {
  WindowPtr w = findWindow(dlg);
  // Any frame can run modally, not only one loaded from a template.
  if (!w || w->kind != Kind::Frame || !w->widget) {
    setError(PMERR_INVALID_HWND);
    return DID_ERROR;
  }
  if (dismissedPending(dlg)) {
    ULONG result = modalStates()[dlg].result;
    modalStates().erase(dlg);
    if (w->widget) w->widget->hide();
    return result;
  }
  automation::ModalRecord record{automation::ModalKind::Dialog, w->id, w->text, "", w->style,
                                 w->owner};
  Answer answer;
  bool scripted = false;
  if (automationOn()) {
    recordModal(record);
    std::string what = "dialog " + std::to_string(w->id) + " \"" + w->text + "\"";
    if (!takeAnswer(automation::ModalKind::Dialog, what, answer)) {
      WinShowWindow(dlg, FALSE);
      setError(PMERR_MODAL_NOT_ANSWERED);
      return DID_ERROR;
    }
    if (!answer.script) {
      WinShowWindow(dlg, FALSE);
      return answer.result;
    }
    scripted = true;
  }
  QPointer<QWidget> widget = w->widget;
  HWND owner = w->owner;
  w.reset();
  makeModal(widget, owner, true);
  ModalLoop modal(dlg, widget, owner);
  widget->show();
  activate(widget);
  QTimer timeout;
  bool timedOut = false;
  if (scripted) {
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &modal.loop, [dlg, &modal, &timedOut] {
      automationFail("dialog " + std::to_string(WinQueryWindowUShort(dlg, QWS_ID)) +
                     " was not dismissed within the time limit");
      auto it = modalStates().find(dlg);
      if (it != modalStates().end()) it->second.result = DID_ERROR;
      timedOut = true;
      modal.loop.quit();
    });
    timeout.start(automation::modalTimeout());
    // The script starts before anything else is served, as a user sees the dialog first: a
    // worker that the dialog released has not yet been answered on this thread.
    if (findWindow(dlg)) answer.script(dlg);
  }
  // A script, a handler or another thread may have ended it while it was being shown.
  if (!timedOut && !dismissedPending(dlg) && findWindow(dlg)) modal.loop.exec();
  return modal.result();
}

}  // namespace

namespace {
std::vector<QPointer<QDialog>>& runningDialogs() {
  static std::vector<QPointer<QDialog>> running;
  return running;
}
}  // namespace

void addRunningDialog(QDialog* dialog) { runningDialogs().push_back(dialog); }

void removeRunningDialog(QDialog* dialog) {
  auto& running = runningDialogs();
  for (auto it = running.begin(); it != running.end();)
    it = (!*it || *it == dialog) ? running.erase(it) : std::next(it);
}

// A toolkit dialog running modally over a window that is being destroyed: its loop ends, and
// it leaves the window's widget, which would otherwise delete it with itself while its
// caller still holds it.
void endDialogsOver(QWidget* dying) {
  if (!dying) return;
  std::vector<QPointer<QDialog>> running = runningDialogs();
  for (QPointer<QDialog>& dialog : running) {
    if (!dialog) continue;
    bool over = false;
    for (QWidget* p = dialog->parentWidget(); p && !over; p = p->parentWidget()) over = p == dying;
    if (!over) continue;
    dialog->setParent(nullptr, dialog->windowFlags());
    dialog->reject();
  }
}

// A destroyed dialog ends its modal loop; so does a dialog whose owner goes, as a close
// request would end it (with 2), so that no loop runs on over a window that is gone.
void endModalOnDestroy(HWND hwnd) {
  for (auto& [dlg, state] : modalStates()) {
    if (!state.loop || dlg == hwnd || state.dismissed) continue;
    WindowPtr d = findWindow(dlg);
    if (!d || !d->owner || frameOf(d->owner) != hwnd) continue;
    state.result = DID_CANCEL;
    state.dismissed = true;
    state.loop->quit();
  }
  auto it = modalStates().find(hwnd);
  if (it == modalStates().end()) return;
  if (!it->second.loop) {
    modalStates().erase(it);  // a dismissal kept for a loop that will never run
    return;
  }
  it->second.dismissed = true;
  it->second.loop->quit();
}

}  // namespace detail
}  // namespace pm

using namespace pm::detail;

HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams) {
  return callOnMain<HWND>(
      [&] { return loadDialog(hwndParent, hwndOwner, pfnDlgProc, hmod, idDlg, pCreateParams); },
      0, 0);
}

ULONG WinProcessDlg(HWND hwndDlg) {
  return callOnMain<ULONG>([&] { return processDialog(hwndDlg); }, 0, DID_ERROR);
}

ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams) {
  // Load, loop and destroy run as one call on the main thread, so a calling worker stays blocked
  // until the dialog ends.
  return callOnMain<ULONG>(
      [&]() -> ULONG {
        HWND dlg = loadDialog(hwndParent, hwndOwner, pfnDlgProc, hmod, idDlg, pCreateParams);
        if (!dlg) return DID_ERROR;
        ULONG result = processDialog(dlg);
        // A handler may have destroyed the dialog during the loop.
        if (findWindow(dlg)) WinDestroyWindow(dlg);
        return result;
      },
      0, DID_ERROR);
}

// Ends the loop and hides the dialog but doesn't destroy it; the window and its controls can still
// be queried afterwards. A second dismissal before the loop has returned replaces the first
// result.
BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult) {
  return onWindow<BOOL>(hwndDlg, FALSE, [&](Window& w) -> BOOL {
    // Kept even without a running loop: the loop that starts later ends at once.
    ModalState& state = modalStates()[hwndDlg];
    state.result = usResult;
    state.dismissed = true;
    if (state.loop) state.loop->quit();
    if (w.widget) w.widget->hide();
    return TRUE;
  });
}

MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      return MRFROMLONG(FALSE);
    case WM_COMMAND:
      WinDismissDlg(hwndDlg, SHORT1FROMMP(mp1));
      return 0;
    case WM_CLOSE:
      WinPostMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
      return 0;
    case WM_CHAR: {
      USHORT fs = SHORT1FROMMP(mp1);
      USHORT vk = SHORT2FROMMP(mp2);
      if ((fs & KC_KEYUP) || !(fs & KC_VIRTUALKEY)) break;
      if (vk == VK_ESC) {
        WinPostMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
        return MRFROMLONG(TRUE);
      }
      // Enter from a control that does not use it presses the default push button, unless the
      // control's notification has already ended the dialog: then its result stays.
      if (vk == VK_NEWLINE || vk == VK_ENTER) {
        HWND button = defaultButton(hwndDlg);
        if (!button || dismissedPending(hwndDlg)) break;
        WindowPtr b = findWindow(button);
        WinPostMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(b->id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
        return MRFROMLONG(TRUE);
      }
      break;
    }
    default:
      break;
  }
  return frameProc(hwndDlg, msg, mp1, mp2);
}

MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2) {
  HWND item = WinWindowFromID(hwndDlg, idItem);
  if (!item) {
    setError(PMERR_INVALID_HWND);
    return 0;
  }
  return WinSendMsg(item, msg, mp1, mp2);
}

BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText) {
  HWND item = WinWindowFromID(hwndDlg, idItem);
  if (!item) {
    setError(PMERR_INVALID_HWND);
    return FALSE;
  }
  return WinSetWindowText(item, pszText);
}

ULONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG cchBufferMax, PSZ pchBuffer) {
  HWND item = WinWindowFromID(hwndDlg, idItem);
  if (!item) {
    // Leaves an empty string for callers that read the buffer without checking the result.
    if (pchBuffer && cchBufferMax > 0) pchBuffer[0] = 0;
    setError(PMERR_INVALID_HWND);
    return 0;
  }
  return static_cast<ULONG>(WinQueryWindowText(item, cchBufferMax, pchBuffer));
}

LONG WinQueryDlgItemTextLength(HWND hwndDlg, ULONG idItem) {
  HWND item = WinWindowFromID(hwndDlg, idItem);
  if (!item) {
    setError(PMERR_INVALID_HWND);
    return 0;
  }
  return WinQueryWindowTextLength(item);
}

BOOL WinSetDlgItemShort(HWND hwndDlg, ULONG idItem, USHORT usValue, BOOL fSigned) {
  char buffer[16];
  // The same 16 bits print differently: 65535 gives "-1" when signed and "65535" otherwise. The
  // longest text, "-32768", fits the buffer easily.
  if (fSigned) std::snprintf(buffer, sizeof buffer, "%d", static_cast<SHORT>(usValue));
  else std::snprintf(buffer, sizeof buffer, "%u", usValue);
  return WinSetDlgItemText(hwndDlg, idItem, buffer);
}

BOOL WinQueryDlgItemShort(HWND hwndDlg, ULONG idItem, PSHORT pResult, BOOL fSigned) {
  char buffer[32];
  if (!pResult || !WinWindowFromID(hwndDlg, idItem)) return FALSE;
  WinQueryDlgItemText(hwndDlg, idItem, sizeof buffer, buffer);
  char* end = nullptr;
  long v = std::strtol(buffer, &end, 10);
  // Empty text and trailing characters are refused, so "12a" fails, while strtol skips leading
  // blanks. On failure *pResult is left untouched.
  if (end == buffer || *end != 0) return FALSE;
  // The range follows fSigned: 40000 is refused when signed. When unsigned it is stored as the
  // same 16 bits, which read as -25536 until the caller casts back to USHORT.
  if (fSigned ? (v < -32768 || v > 32767) : (v < 0 || v > 65535)) return FALSE;
  *pResult = static_cast<SHORT>(v);
  return TRUE;
}

BOOL WinMapDlgPoints(HWND, PPOINTL prgwptl, ULONG cwpt, BOOL fCalcWindowCoords) {
  if (!prgwptl) return FALSE;
  // The units are fetched once for all points. If the main thread can't be reached, units of 1
  // leave whole, non-negative coordinates unchanged.
  DialogUnits du = callOnMain<DialogUnits>([] { return dialogUnits(); }, 0, DialogUnits{1, 1});
  for (ULONG i = 0; i < cwpt; ++i) {
    if (fCalcWindowCoords) {
      prgwptl[i].x = static_cast<LONG>(prgwptl[i].x * du.x + 0.5);
      prgwptl[i].y = static_cast<LONG>(prgwptl[i].y * du.y + 0.5);
    } else {
      prgwptl[i].x = static_cast<LONG>(prgwptl[i].x / du.x + 0.5);
      prgwptl[i].y = static_cast<LONG>(prgwptl[i].y / du.y + 0.5);
    }
  }
  return TRUE;
}
