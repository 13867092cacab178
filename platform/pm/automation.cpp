// The test automation: answers for modal windows, records of what was shown, input events,
// bounded waits and pictures.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/pm/automation.h"
#include "platform/pm/automationstate.h"
#include "platform/pm/core.h"
#include "platform/pm/keys.h"
#include "platform/pm/pmcontrols.h"
#include "platform/pm/pmmenu.h"
#include "platform/pm/qtext.h"

namespace pm {
namespace detail {

// Modal windows reach this code through a hook object that is registered during static
// initialisation. The hook hands out queued answers in order and keeps copies of what was shown or
// noticed. Tests fill and read the same lists through the functions in the automation namespace,
// under one mutex. The input functions go to the main thread through callOnMain, turn a window
// handle into a Qt widget and send it events directly. The waiting functions turn the Qt event
// loop when called on the main thread, and otherwise just sleep between tests.
ULONG listViewRows(HWND hwnd);
std::string listViewText(HWND hwnd, ULONG row);
LONG listViewSelection(HWND hwnd);

namespace {

// Guards the queue, both lists, the failure handler and enabledState; timeoutMs is atomic and is
// read without it. The mutex is not recursive, so no code may call a handler or another locking
// function while holding it.
std::mutex stateLock;
int enabledState = -1;  // -1: as the platform says
std::deque<Answer> answers;
std::vector<automation::ModalRecord> shown;
std::vector<std::string> noticeList;
std::function<void(const std::string&)> failureHandler;
std::atomic<int> timeoutMs{5000};

const char* kindName(automation::ModalKind k) {
  switch (k) {
    case automation::ModalKind::Dialog: return "dialog";
    case automation::ModalKind::MessageBox: return "message box";
    case automation::ModalKind::FileDialog: return "file dialog";
    case automation::ModalKind::FontDialog: return "font dialog";
  }
  return "modal window";
}

void queue(Answer a) {
  std::lock_guard lock(stateLock);
  answers.push_back(std::move(a));
}

// An explicit enable() wins over the platform test. The lock covers only the read of enabledState
// and is released before Qt is asked.
bool enabledNow() {
  {
    std::lock_guard lock(stateLock);
    if (enabledState >= 0) return enabledState == 1;
  }
  return QGuiApplication::platformName() == QLatin1String("offscreen");
}

// Copies the handler under the lock and calls it after the lock is released, because a handler may
// itself call notices(), clearAnswers() or setFailureHandler(), which take the same mutex. It
// returns to the caller only when a handler is set; otherwise the process ends here.
void fail(const std::string& message) {
  std::function<void(const std::string&)> handler;
  {
    std::lock_guard lock(stateLock);
    handler = failureHandler;
  }
  if (handler) {
    handler(message);
    return;
  }
  std::fprintf(stderr, "window system automation: %s\n", message.c_str());
  // abort() need not flush stdio buffers, so the message is pushed out first.
  std::fflush(stderr);
  std::abort();
}

// Compares only the front of the queue with the window that opened and fills answer only when it
// returns true. With a file dialog answer followed by a message box answer queued, an opening
// message box uses up the file answer and gets false; the next message box then gets its own
// answer.
bool take(automation::ModalKind kind, const std::string& what, Answer& answer) {
  std::string problem;
  {
    std::lock_guard lock(stateLock);
    if (answers.empty()) {
      problem = std::string(kindName(kind)) + " " + what + " opened with no answer queued";
    } else if (answers.front().kind != kind) {
      problem = std::string("the next answer is for a ") + kindName(answers.front().kind) +
                ", but " + kindName(kind) + " " + what + " opened";
      // The wrong answer is removed too. Left at the front, it would also fail every later window
      // of another kind.
      answers.pop_front();
    } else {
      answer = answers.front();
      answers.pop_front();
      return true;
    }
  }
  // Reported outside the locked block, since fail() locks stateLock itself.
  fail(problem);
  return false;
}

class Automation final : public AutomationHook {
 public:
  bool on() const override { return enabledNow(); }
  bool takeAnswer(automation::ModalKind kind, const std::string& what, Answer& answer) override {
    return take(kind, what, answer);
  }
  void recordModal(const automation::ModalRecord& record) override {
    std::lock_guard lock(stateLock);
    shown.push_back(record);
  }
  void notice(const std::string& sjis) override {
    std::lock_guard lock(stateLock);
    noticeList.push_back(sjis);
  }
  // The qualified name is needed: a plain fail(message) would find this member and call itself
  // without end.
  void fail(const std::string& message) override { detail::fail(message); }
  int modalTimeout() const override { return timeoutMs; }
};

// Installed while the statics are made, before a test's first window.
Automation automationHook;
// The comma expression makes the call part of an initialiser, so it runs before main(). It must
// stay below automationHook, because objects in one source file are initialised in the order they
// are defined.
const bool installed = (installAutomation(&automationHook), true);

}  // namespace

}  // namespace detail

// Referenced by name at the link (kapo_pm_automation's link option), so that the automation is
// installed in every test that links it, whether or not the test calls it.
extern "C" void kapoAutomationLinked() {}

namespace automation {

using namespace pm::detail;

void enable(bool on) {
  std::lock_guard lock(stateLock);
  // Nothing sets the value back to -1, so after the first call the platform no longer decides.
  enabledState = on ? 1 : 0;
}

bool isEnabled() { return enabledNow(); }

void answerMessageBox(ULONG mbid) {
  Answer a;
  a.kind = ModalKind::MessageBox;
  a.result = mbid;
  queue(a);
}

void answerDialog(ULONG result) {
  Answer a;
  a.kind = ModalKind::Dialog;
  a.result = result;
  queue(a);
}

void answerDialog(std::function<void(HWND)> script) {
  Answer a;
  a.kind = ModalKind::Dialog;
  a.script = std::move(script);
  queue(a);
}

void answerFileDialog(const char* fullFile) {
  Answer a;
  a.kind = ModalKind::FileDialog;
  // A std::string must not be built from a null pointer, so null becomes an empty name. cancel
  // stays false, which keeps this distinct from cancelFileDialog().
  a.text = fullFile ? fullFile : "";
  queue(a);
}

void cancelFileDialog() {
  Answer a;
  a.kind = ModalKind::FileDialog;
  a.cancel = true;
  queue(a);
}

void answerFontDialog(const char* faceName, LONG pointSize, USHORT selection) {
  Answer a;
  a.kind = ModalKind::FontDialog;
  a.text = faceName ? faceName : "";
  a.pointSize = pointSize;
  a.selection = selection;
  queue(a);
}

void cancelFontDialog() {
  Answer a;
  a.kind = ModalKind::FontDialog;
  a.cancel = true;
  queue(a);
}

size_t pendingAnswers() {
  std::lock_guard lock(stateLock);
  return answers.size();
}

void clearAnswers() {
  std::lock_guard lock(stateLock);
  answers.clear();
}

std::vector<ModalRecord> shownModals() {
  std::lock_guard lock(stateLock);
  // Returns a copy made under the lock, so the caller can walk it while other threads record more
  // windows.
  return shown;
}

void clearShownModals() {
  std::lock_guard lock(stateLock);
  shown.clear();
}

std::vector<std::string> notices() {
  std::lock_guard lock(stateLock);
  return noticeList;
}

void clearNotices() {
  std::lock_guard lock(stateLock);
  noticeList.clear();
}

void setFailureHandler(std::function<void(const std::string&)> handler) {
  std::lock_guard lock(stateLock);
  failureHandler = std::move(handler);
}

void setModalTimeout(int milliseconds) { timeoutMs = milliseconds; }
int modalTimeout() { return timeoutMs; }

namespace {

void pumpOnce() {
  drainMain();
  // Handles what is pending without waiting for more; the 5 is a limit in milliseconds on one busy
  // pass, so that the callers get to look at their clock and condition again.
  QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  drainMain();
  // processEvents() can leave DeferredDelete events in the queue, so objects given to
  // deleteLater() would stay alive during a long wait without this explicit delivery.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

void processEvents(int milliseconds) {
  if (!isMainThread() || !haveApplication()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return;
  }
  QElapsedTimer t;
  t.start();
  // The body runs before the clock is tested, so a call with 0 still makes one full pass, and
  // makes it without sleeping.
  do {
    pumpOnce();
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (t.elapsed() < milliseconds);
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMilliseconds) {
  QElapsedTimer t;
  t.start();
  bool main = isMainThread() && haveApplication();
  for (;;) {
    // The condition is tested before the clock: a timeout of 0 still tests it once, and a
    // condition that came true during the last sleep counts as met.
    if (condition()) return true;
    if (t.elapsed() >= timeoutMilliseconds) return false;
    if (main) pumpOnce();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

bool runUntil(const std::function<bool()>& condition, int timeoutMilliseconds,
              double* longestStall) {
  // This path polls instead and does not write longestStall. Neither does the early return below
  // when the condition already holds, so a caller should set the variable before the call.
  if (!isMainThread() || !haveApplication())
    return waitUntil(condition, timeoutMilliseconds);
  drainMain();
  if (condition()) return true;
  QEventLoop loop;
  bool met = false;
  // The loop object is the connection's context. The dispatcher outlives this call while the
  // lambda refers to local variables, so the connection has to end when loop is destroyed. Once
  // met is set, the condition is not evaluated here again.
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                   &loop, [&] {
                     if (!met && condition()) {
                       met = true;
                       loop.quit();
                     }
                   });
  // Also bound to loop, so a timer still running after an early success is dropped with it. It
  // also wakes a loop that would otherwise wait with nothing to do.
  QTimer::singleShot(timeoutMilliseconds, &loop, [&] { loop.quit(); });
  QTimer ticks;
  QElapsedTimer sinceTick;
  if (longestStall) {
    *longestStall = 0;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    // Each tick measures the time since the one before and takes off the 1 ms interval: ticks 17.5
    // ms apart count as a stall of 16.5 ms. The largest value is kept.
    QObject::connect(&ticks, &QTimer::timeout, [&] {
      *longestStall = std::max(*longestStall, sinceTick.nsecsElapsed() / 1e6 - 1);
      sinceTick.restart();
    });
    sinceTick.start();
    ticks.start();
  }
  loop.exec();
  // The timer may have ended the loop after the condition came true but before the loop was next
  // about to block, so it is tested a last time.
  return met || condition();
}

namespace {

// Null both for a handle that is not found and for a window that has no widget; the input
// functions turn either into false.
QWidget* widgetOf(HWND hwnd) {
  WindowPtr w = findWindow(hwnd);
  return w ? w->widget.data() : nullptr;
}

Qt::MouseButton qtButton(int button) {
  // Button 2 is right and 3 is middle; any other number, not just 1, is taken as left.
  return button == 2 ? Qt::RightButton : button == 3 ? Qt::MiddleButton : Qt::LeftButton;
}

// The widget under (x, y) of hwnd's widget, and the point in its coordinates.
QWidget* targetAt(QWidget* top, LONG x, LONG y, QPoint& local) {
  // Window coordinates count up from the bottom, Qt's count down from the top. In a widget 100
  // high, y = 0 becomes row 99 and y = 99 becomes row 0.
  QPoint p(static_cast<int>(x), top->height() - 1 - static_cast<int>(y));
  QWidget* child = top->childAt(p);
  QWidget* target = child ? child : top;
  local = target->mapFrom(top, p);
  return target;
}

// The event is handled before sendEvent() returns, so it can live on the stack, and the target may
// be gone afterwards. buttons is the state after the event: the button itself for a press, none
// for a release.
void sendMouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, buttons,
                Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}

QWidget* keyTarget(HWND hwnd) {
  QWidget* w = widgetOf(hwnd);
  if (!w) return nullptr;
  if (w->focusPolicy() != Qt::NoFocus) return w->focusProxy() ? w->focusProxy() : w;
  // The window's focusWidget() is the child that has the focus or would get it on activation, so
  // keys find a target even when the window is not active.
  QWidget* f = w->window()->focusWidget();
  return f ? f : w;
}

}  // namespace

bool click(HWND hwnd) {
  return callOnMain<bool>([&]() -> bool {
    QWidget* w = widgetOf(hwnd);
    if (!w) return false;
    return click(hwnd, w->width() / 2, w->height() / 2, 1);
  });
}

namespace {

// A press and release at (x, y); twice, with the double click between, as Qt delivers one.
bool clickAt(HWND hwnd, LONG x, LONG y, int button, bool twice) {
  return callOnMain<bool>([&]() -> bool {
    QWidget* w = widgetOf(hwnd);
    if (!w) return false;
    QPoint local;
    // A handler may destroy the widget, as when a click closes its dialog. The QPointer then turns
    // null and the remaining events are skipped. The result still is true: it tells that the
    // window was found, not that the click had an effect.
    QPointer<QWidget> t = targetAt(w, x, y, local);
    Qt::MouseButton b = qtButton(button);
    sendMouse(t, QEvent::MouseButtonPress, local, b, b);
    if (t) sendMouse(t, QEvent::MouseButtonRelease, local, b, Qt::NoButton);
    if (twice) {
      if (t) sendMouse(t, QEvent::MouseButtonDblClick, local, b, b);
      if (t) sendMouse(t, QEvent::MouseButtonRelease, local, b, Qt::NoButton);
    }
    return true;
  });
}

}  // namespace

bool click(HWND hwnd, LONG x, LONG y, int button) { return clickAt(hwnd, x, y, button, false); }

bool doubleClick(HWND hwnd, LONG x, LONG y, int button) {
  return clickAt(hwnd, x, y, button, true);
}

bool mouseMove(HWND hwnd, LONG x, LONG y) {
  return callOnMain<bool>([&]() -> bool {
    QWidget* w = widgetOf(hwnd);
    if (!w) return false;
    QPoint local;
    QWidget* t = targetAt(w, x, y, local);
    sendMouse(t, QEvent::MouseMove, local, Qt::NoButton, Qt::NoButton);
    return true;
  });
}

namespace {

// False means no target or no Qt key for the code. Once the press is sent the result is true, even
// if handling it destroyed the target and no release followed.
bool sendKey(QPointer<QWidget> t, ULONG key, USHORT flags) {
  if (!t) return false;
  Qt::KeyboardModifiers mods;
  if (flags & KC_SHIFT) mods |= Qt::ShiftModifier;
  if (flags & KC_CTRL) mods |= Qt::ControlModifier;
  if (flags & KC_ALT) mods |= Qt::AltModifier;
  int qtKey = 0;
  QString text;
  if (flags & KC_VIRTUALKEY) {
    qtKey = qtKeyOf(static_cast<USHORT>(key));
    // Qt's text widgets insert the event's text, not its key code, so the keys that stand for a
    // character carry it here.
    if (key == VK_SPACE) text = QStringLiteral(" ");
    if (key == VK_NEWLINE || key == VK_ENTER) text = QStringLiteral("\r");
    if (key == VK_TAB) text = QStringLiteral("\t");
    if (key == VK_ESC) text = QString(QChar(0x1b));
  } else {
    QChar c(static_cast<ushort>(key));
    // Qt names letter keys by their capital: 'a' (0x61) gives key 0x41 while the text stays "a".
    // With KC_CTRL or KC_ALT the text is left empty, so that a shortcut does not also type its
    // letter.
    qtKey = c.toUpper().unicode();
    if (!(mods & (Qt::AltModifier | Qt::ControlModifier))) text = QString(c);
  }
  if (!qtKey) return false;
  QKeyEvent down(QEvent::KeyPress, qtKey, mods, text);
  QApplication::sendEvent(t, &down);
  if (t) {
    QKeyEvent up(QEvent::KeyRelease, qtKey, mods, text);
    QApplication::sendEvent(t, &up);
  }
  return true;
}

}  // namespace

bool pressKey(HWND hwnd, ULONG key, USHORT flags) {
  return callOnMain<bool>([&]() -> bool { return sendKey(keyTarget(hwnd), key, flags); });
}

bool modalWindowUp() {
  return callOnMain<bool>([]() -> bool { return QApplication::activeModalWidget() != nullptr; });
}

bool pressKeyInModal(ULONG key, USHORT flags) {
  return callOnMain<bool>([&]() -> bool {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return false;
    QWidget* focus = modal->focusWidget();
    return sendKey(focus ? focus : modal, key, flags);
  });
}

bool typeText(HWND hwnd, const std::u16string& text) {
  return callOnMain<bool>([&]() -> bool {
    QPointer<QWidget> t = keyTarget(hwnd);
    if (!t) return false;
    QString all = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    // Printable ASCII goes as a press and release for each character, anything else as input
    // method commits. The loop stops as soon as the target is destroyed, and the result is still
    // true.
    for (qsizetype i = 0; i < all.size() && t; ++i) {
      QChar c = all[i];
      if (c.unicode() >= 0x20 && c.unicode() < 0x7f) {
        QKeyEvent down(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(t, &down);
        QKeyEvent up(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        if (t) QApplication::sendEvent(t, &up);
      } else {
        // As an input method commits it.
        qsizetype n = (c.isHighSurrogate() && i + 1 < all.size()) ? 2 : 1;
        QInputMethodEvent commit;
        commit.setCommitString(all.mid(i, n));
        QApplication::sendEvent(t, &commit);
        // A surrogate pair is committed whole: n is 2, i moves on by 1 here and by 1 in the loop
        // header, so the low half is not sent again by itself.
        i += n - 1;
      }
    }
    return true;
  });
}

bool pasteText(HWND hwnd, const std::u16string& text) {
  return callOnMain<bool>([&]() -> bool {
    QPointer<QWidget> t = keyTarget(hwnd);
    if (!t) return false;
    // Must come before the key press, whose handling reads the clipboard before sendEvent()
    // returns. The text stays on the clipboard afterwards.
    QGuiApplication::clipboard()->setText(
        QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString());
    QApplication::sendEvent(t, &down);
    return true;
  });
}

bool chooseMenuItem(HWND hwndMenu, ULONG id) {
  return callOnMain<bool>([&]() -> bool {
    WindowPtr menu = findWindow(hwndMenu);
    if (!menu) return false;
    QWidget* w = menu->widget;
    if (!w) {
      // A menu without a widget is judged by its frame's widget. When there is neither, the checks
      // below pass and the menu's procedure alone decides.
      WindowPtr frame = findWindow(frameOf(hwndMenu));
      w = frame ? frame->widget.data() : nullptr;
    }
    if (w && !w->isWindow() && !w->isEnabled()) return false;
    if (w && w->isWindow() && !w->isEnabled()) return false;
    if (menu->widget && !menu->widget->isWindow() && !menu->widget->window()->isEnabled())
      return false;
    return LONGFROMMR(callProc(hwndMenu, MM_SELECTITEM, MPFROM2SHORT(id, TRUE), 0)) != 0;
  });
}

ULONG listViewRows(HWND hwndList) {
  // The qualified name selects the function declared at the top of the file; unqualified, the call
  // would find this function again. The same holds for the next two.
  return callOnMain<ULONG>([&] { return pm::detail::listViewRows(hwndList); }, hwndList, 0);
}

std::string listViewText(HWND hwndList, ULONG row) {
  return callOnMain<std::string>([&] { return pm::detail::listViewText(hwndList, row); }, hwndList);
}

LONG listViewSelection(HWND hwndList) {
  return callOnMain<LONG>([&] { return pm::detail::listViewSelection(hwndList); }, hwndList,
                          LIT_NONE);
}

bool grabToPng(HWND hwnd, const char* path) {
  return callOnMain<bool>([&]() -> bool {
    QWidget* w = widgetOf(hwnd);
    if (!w || !path) return false;
    // grab() has the widget paint itself and its children into a pixmap, so the window need not be
    // visible on a screen. A file that cannot be written gives false.
    return w->grab().save(QString::fromLocal8Bit(path), "PNG");
  });
}

}  // namespace automation
}  // namespace pm
