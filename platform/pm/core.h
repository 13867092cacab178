// Inside the window system: the window records, the handle registry, the main thread and the
// way calls from other threads reach it. Not for program code.
#pragma once

#include <QPointer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/pm/pmwin.h"

class QFont;

namespace pm {
namespace detail {

enum class Kind {
  Client,    // a window of a class that the program registered
  Frame,
  Static,
  Button,
  EntryField,
  Mle,
  ListBox,
  ComboBox,
  SpinButton,
  Slider,
  Notebook,
  Menu,
  Help,      // a help instance
  Object,    // a window without a picture
};

class ListStore;

// Per-kind state that lives beside the widget. Destroyed with the window.
struct WindowExtra {
  virtual ~WindowExtra() = default;
};

struct Window {
  HWND hwnd = 0;
  Kind kind = Kind::Object;
  std::string className;
  // Read on any thread (queries answered without crossing, so that a caller holding a lock of
  // its own never waits for the main thread); written on the main thread.
  std::atomic<PFNWP> proc{nullptr};  // head of the subclass chain
  std::atomic<USHORT> id{0};
  std::atomic<HWND> parent{0};
  std::atomic<HWND> owner{0};
  PFNWP classProc = nullptr;  // the class's own procedure
  ULONG classStyle = 0;
  ULONG style = 0;
  std::string text;  // Shift-JIS, for windows whose widget keeps no text of its own
  ULONG cbWords = 0;
  std::mutex wordsLock;  // the words are read and written on any thread
  std::map<LONG, ULONG> words;
  std::map<ULONG, std::vector<char>> presParams;
  QPointer<QWidget> widget;
  // Position and size in the parent's coordinates (bottom left, y up).
  LONG x = 0, y = 0, cx = 0, cy = 0;
  bool destroying = false;
  bool isDialog = false;
  bool sizable = true;          // a frame without a sizing border keeps the size it is given
  bool managedByFrame = false;  // menu bar, client, extension: placed by the frame's layout
  bool visibleWanted = false;   // WS_VISIBLE as last set, whatever the parent's state
  std::unique_ptr<WindowExtra> extra;
  // Set once at creation; other threads may use them without crossing.
  std::shared_ptr<ListStore> listStore;
  std::shared_ptr<std::atomic<LONG>> sliderTick;  // arm position in ticks, -1 unknown
  LONG sliderIncrements = 0;                       // ticks on the slider's shaft
  std::atomic<HWND> frameClient{0};                // a frame's client, read on any thread
};
typedef std::shared_ptr<Window> WindowPtr;

// --- registry (any thread) ---
WindowPtr findWindow(HWND hwnd);  // null for 0, HWND_DESKTOP, a destroyed or unknown handle
HWND addWindow(const WindowPtr& w);
void removeWindow(HWND hwnd);
std::vector<HWND> childrenOf(HWND parent);  // in creation order
std::vector<HWND> allWindows();
HWND hwndOfWidget(const QWidget* widget);    // 0 when it is none of ours
void bindWidget(Window& w, QWidget* widget); // widget <-> window, and the input filter

// --- window classes ---
struct ClassDef {
  std::string name;
  Kind kind = Kind::Client;
  PFNWP proc = nullptr;
  ULONG style = 0;
  ULONG cbWords = 0;
  // Makes the widget of a new window of this class (null for a window without a picture).
  std::function<QWidget*(Window& w, QWidget* parent, PVOID ctlData)> create;
  // Applies the class's own style bits that changed after creation (QWL_STYLE), on the main
  // thread, after w.style holds the new value; null when the class has none that can change.
  std::function<void(Window& w, ULONG changed)> restyle;
};
const ClassDef* findClass(const std::string& name);
void registerBuiltinClass(ClassDef def);
void registerBuiltinClasses();  // once, with the application
QWidget* parentWidgetFor(HWND parent);  // the widget a child of parent is placed in

// Creates a window on the main thread (WinCreateWindow's work).
HWND createWindow(HWND parent, const std::string& className, const char* text, ULONG style,
                  LONG x, LONG y, LONG cx, LONG cy, HWND owner, HWND behind, ULONG id,
                  PVOID ctlData, PVOID presParams);
// Answers WM_QUERYWINDOWPARAMS / WM_SETWINDOWPARAMS for a text kept as text.
MRESULT queryTextParams(PWNDPARAMS p, const std::string& text);
// Notification to the owner: WM_CONTROL (id, code), mp2.
void notifyOwner(HWND hwnd, USHORT code, MPARAM mp2 = nullptr);
// WM_COMMAND posted to the owner.
void commandToOwner(HWND hwnd, USHORT cmd, USHORT source, bool pointer);

// Presentation parameters in the PRESPARAMS list form, and applying the stored ones.
void applyPresParamList(HWND hwnd, PVOID presParams);
void applyPresParams(Window& w);

// --- errors: each thread keeps its own last error ---
void setError(USHORT code);
void clearError();

// --- the main thread ---
bool isMainThread();
bool haveApplication();
void ensureApplication();
HAB mainAnchorBlock();
void setMainAnchorBlock(HAB hab);
const QFont& dialogFont();

// Runs fn on the main thread; on another thread the caller waits. An error set by fn is the
// caller's. target names the window the call is for: when that window is destroyed before the
// call has run, the call is dropped (the caller gets the default result).
void runOnMain(const std::function<void()>& fn, HWND target = 0);
template <typename R>
R callOnMain(const std::function<R()>& fn, HWND target = 0, R fallback = R()) {
  R result = fallback;
  runOnMain([&] { result = fn(); }, target);
  return result;
}
// Most calls about one window start alike: fn(window) on the main thread, or failed with
// PMERR_INVALID_HWND when the handle is unknown. The record stays alive while fn runs.
template <typename R, typename Fn>
R onWindow(HWND hwnd, R failed, Fn fn) {
  return callOnMain<R>(
      [&]() -> R {
        WindowPtr w = findWindow(hwnd);
        if (!w) {
          setError(PMERR_INVALID_HWND);
          return failed;
        }
        return fn(*w);
      },
      hwnd, failed);
}
// Queues fn for the main thread and returns at once.
void postToMain(std::function<void()> fn);
// Answers every waiting call meant for hwnd with its default result (hwnd is gone).
void dropCallsFor(HWND hwnd);
// Runs the calls and posted messages that wait for the main thread (main thread only), a
// bounded batch per turn; what is left gets a wake-up of its own.
void drainMain();
// Serves only the calls of other threads (a wait of the main thread); false off the main thread.
bool drainCalls();

// --- procedures ---
// Calls the window's procedure on the main thread, keeping the record alive meanwhile.
MRESULT callProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// True when the last message that a filter sent reached the window system's own default
// handling, so that the toolkit should handle the input event itself.
extern thread_local bool reachedDefault;

// Calls answered without the window procedure: a list insert on any thread (the same from every
// thread, so before any subclass), and, on another thread, a slider move that changes nothing.
bool tryCheapSend(Window& w, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT& result);

// Posted messages of the main queue.
bool postMain(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// A window's top-level frame (itself when it is one), 0 for none.
HWND frameOf(HWND hwnd);
// Qt geometry from the window's own rectangle, and back when Qt moved it.
void applyGeometry(Window& w);
void placeChildren(HWND parent);  // again after the parent's size changed
int parentHeight(const Window& w);
int screenHeight();
int screenWidth();
void activate(QWidget* top);
void keepFocusOnModalWindows();  // once per application
// Pixel positions inside a window of height h: Qt's row qy is the window system's h - 1 - qy.
inline LONG flipY(int qy, int h) { return h - 1 - qy; }
// The window whose widget (or a widget inside it) is widget; 0 when none.
HWND hwndAtWidget(const QWidget* widget);
// The window's parts that take input (the widget, its viewport, its inner line edit ...).
void addInputWidget(HWND hwnd, QWidget* inner);

// Dialog-unit metrics of the dialog font.
struct DialogUnits {
  double x;  // pixels per horizontal unit
  double y;  // pixels per vertical unit
};
DialogUnits dialogUnits();

}  // namespace detail
}  // namespace pm
