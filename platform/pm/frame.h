// Inside the window system: the frame window's widget and layout.
#pragma once

#include <QWidget>

#include <string>

#include "platform/pm/pmwin.h"
#include "platform/pm/shell.h"

namespace pm {
namespace detail {

class FrameWidget : public QWidget {
 public:
  FrameWidget(HWND hwnd, ULONG createFlags, QWidget* parent);

  HWND hwnd() const { return hwnd_; }
  ULONG createFlags() const { return flags_; }
  void layoutFrame();

  struct Extension {
    HWND hwnd = 0;
    LONG size = 0;
    bool separator = false;
  };
  HWND client = 0;
  Extension above;
  Extension below;
  int menuHeight() const;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  HWND hwnd_;
  ULONG flags_;
};

FrameWidget* frameWidget(HWND frame);
HWND frameClient(HWND frame);
// The frame's class procedure; the dialog default uses it for the frame's own messages.
MRESULT EXPENTRY frameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// A frame made from creation flags (WC_FRAME's work), with its menu, accelerators and icon.
void setUpFrame(HWND frame, ULONG createFlags, HMODULE hmod, ULONG idResources);
bool systemCloseDisabled(HWND frame);
// True when the frame's system menu has an enabled Close: only then may the user close it, and
// only then does the window manager show a close button.
bool systemCloseOffered(HWND frame);
// Tells the window manager whether the frame has a close button (after its system menu changed).
void updateCloseButton(HWND frame);
// An owned frame stays above the frame of its owner: the window manager is told so, and raising
// an owner raises the frames it owns after it.
void keepAboveOwner(HWND frame);
void raiseOwnedFrames(HWND frame);
// The title bar's text for a window text (an empty one stays empty on the screen).
QString frameTitle(const std::string& text);

}  // namespace detail
}  // namespace pm
