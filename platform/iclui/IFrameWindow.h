// IFrameWindow: a frame window, loaded from a dialog template of the resources or created as a
// standard frame (title bar, system menu, sizing border ...), with an optional client window and
// frame extensions above and below the client.
//
// Every frame carries the class library's default frame handling, which runs after the handlers
// attached to it: a command that no handler consumes is sent on to the frame's client window when
// it has one and is dropped otherwise (so a dialog is never ended by a command its own handler
// leaves alone); a close request ends a modal frame's loop with result 2 and destroys its window
// when showModally returns, and destroys any other frame once the messages posted to it before the
// request have been handled. Destroying a frame's window leaves its object alive until its owner
// deletes it.
//
// When the last frame without an owner is destroyed while ICurrentApplication::run runs, the
// message loop is asked to end.
#pragma once

#include <atomic>

#include "platform/iclui/IWindow.h"

class IFrameHandler;

class IFrameWindow : public IWindow {
 public:
  // Frame creation flags (FCF_*) and window style bits (WS_*), combined with |.
  class Style {
   public:
    constexpr explicit Style(ULONG frameFlags = 0, ULONG windowStyle = 0)
        : frameFlags_(frameFlags), windowStyle_(windowStyle) {}
    constexpr ULONG frameFlags() const { return frameFlags_; }
    constexpr ULONG windowStyle() const { return windowStyle_; }
    constexpr Style operator|(const Style& other) const {
      return Style(frameFlags_ | other.frameFlags_, windowStyle_ | other.windowStyle_);
    }
    constexpr Style operator&(const Style& other) const {
      return Style(frameFlags_ & other.frameFlags_, windowStyle_ & other.windowStyle_);
    }
    constexpr Style operator-(const Style& other) const {
      return Style(frameFlags_ & ~other.frameFlags_, windowStyle_ & ~other.windowStyle_);
    }
    constexpr bool operator==(const Style& other) const {
      return frameFlags_ == other.frameFlags_ && windowStyle_ == other.windowStyle_;
    }

   private:
    ULONG frameFlags_;
    ULONG windowStyle_;
  };

  static const Style titleBar;
  static const Style systemMenu;
  static const Style menuBar;
  static const Style minimizeButton;
  static const Style maximizeButton;
  static const Style sizingBorder;
  static const Style dialogBorder;
  static const Style border;
  static const Style accelerator;
  static const Style minimizedIcon;
  static const Style windowList;
  static const Style appDBCSStatus;
  static const Style shellPosition;
  static const Style noMoveWithOwner;
  static const Style visible;
  // Title bar, system menu, minimise and maximise buttons, sizing border, an entry in the window
  // list and the status area of the double-byte input method.
  static const Style classDefaultStyle;
  static Style defaultStyle();

  enum Location { aboveClient, belowClient };
  enum SeparatorType { none, thinLine };

  // A frame for resource id resourceId of the program's resources: the dialog template of that id
  // when there is one (its own decorations; style is not used), otherwise a standard frame with
  // that window id and style, which also loads the menu bar, accelerator table and icon of that
  // id when the style asks for them. The parent is the desktop unless given.
  explicit IFrameWindow(unsigned long resourceId, const Style& style = defaultStyle());
  IFrameWindow(unsigned long resourceId, IWindow* owner, const Style& style = defaultStyle());
  IFrameWindow(unsigned long resourceId, IWindow* parent, IWindow* owner,
               const Style& style = defaultStyle());
  ~IFrameWindow() override;

  bool isFrameWindow() const override { return true; }
  // The default frame handling (see above) after the frame's own procedure.
  MRESULT defaultProcedure(IEvent& event) override;
  // Activates the frame and gives it the input focus.
  IFrameWindow& setFocus() override;
  // True when the frame came from a dialog template.
  bool isDialog() const { return dialog_; }

  // Shows the frame modally to its owner and returns the result it was dismissed with.
  virtual unsigned long showModally();
  bool isModal() const { return modal_; }
  // Ends the modal loop with result (a frame not shown modally is hidden).
  virtual IFrameWindow& dismiss(unsigned long result);
  // Posts a close request to the frame.
  virtual IFrameWindow& close();

  IFrameWindow& setClient(IWindow* client);
  IWindow* client() const;
  IFrameWindow& addExtension(IWindow* extension, Location location, unsigned long height,
                             SeparatorType separator = thinLine);
  IFrameWindow& removeExtension(IWindow* extension);
  // Lays the frame out again (after its extensions or menu bar changed).
  IFrameWindow& update();

  // The frame rectangle whose client area is clientRect, and the reverse.
  IRectangle frameRectFor(const IRectangle& clientRect) const;
  IRectangle clientRectFor(const IRectangle& frameRect) const;

  bool isMinimized() const;
  bool isMaximized() const;
  IFrameWindow& minimize();
  IFrameWindow& maximize();
  IFrameWindow& restore();

  // The frame icon from a pointer resource of the program's resources.
  IFrameWindow& setIcon(unsigned long pointerId);

 protected:
  // For derived frames that create their window themselves.
  IFrameWindow();
  // Loads the dialog template resourceId; false when the resources have none.
  bool tryToLoadDialog(unsigned long resourceId, IWindow* parent, IWindow* owner);

  bool dispatch(IEvent& event) override;

 private:
  friend class IFrameHandler;
  void create(unsigned long resourceId, IWindow* parent, IWindow* owner, const Style& style);
  // The class library's default close processing.
  void closeDefault();
  // True the first time only: the close notification runs once per frame.
  bool markClosed() { return !closeNotified_.exchange(true); }
  bool isDestroying() const { return destroying_; }
  void postQuitIfLastFrame();

  HWND client_;
  bool dialog_;
  std::atomic<bool> modal_;
  std::atomic<bool> closeRequested_;
  std::atomic<bool> closeNotified_;
  std::atomic<bool> destroyPosted_;
  bool destroying_;
  HPOINTER icon_;
  HWND above_, below_;  // the extensions
  // The modal loop of a standard frame, when the window system offers none.
  unsigned long runOwnModalLoop();
  bool inOwnLoop_;
  bool ownLoopDone_;
  unsigned long ownLoopResult_;
  bool forwardingToClient_;  // main thread only
};

inline const IFrameWindow::Style IFrameWindow::titleBar(FCF_TITLEBAR);
inline const IFrameWindow::Style IFrameWindow::systemMenu(FCF_SYSMENU);
inline const IFrameWindow::Style IFrameWindow::menuBar(FCF_MENU);
inline const IFrameWindow::Style IFrameWindow::minimizeButton(FCF_MINBUTTON);
inline const IFrameWindow::Style IFrameWindow::maximizeButton(FCF_MAXBUTTON);
inline const IFrameWindow::Style IFrameWindow::sizingBorder(FCF_SIZEBORDER);
inline const IFrameWindow::Style IFrameWindow::dialogBorder(FCF_DLGBORDER);
inline const IFrameWindow::Style IFrameWindow::border(FCF_BORDER);
inline const IFrameWindow::Style IFrameWindow::accelerator(FCF_ACCELTABLE);
inline const IFrameWindow::Style IFrameWindow::minimizedIcon(FCF_ICON);
inline const IFrameWindow::Style IFrameWindow::windowList(FCF_TASKLIST);
inline const IFrameWindow::Style IFrameWindow::appDBCSStatus(FCF_DBE_APPSTAT);
inline const IFrameWindow::Style IFrameWindow::shellPosition(FCF_SHELLPOSITION);
inline const IFrameWindow::Style IFrameWindow::noMoveWithOwner(FCF_NOMOVEWITHOWNER);
inline const IFrameWindow::Style IFrameWindow::visible(0, WS_VISIBLE);
inline const IFrameWindow::Style IFrameWindow::classDefaultStyle(FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_MAXBUTTON | FCF_SIZEBORDER | FCF_TASKLIST | FCF_DBE_APPSTAT);

inline IFrameWindow::Style IFrameWindow::defaultStyle() { return classDefaultStyle; }
