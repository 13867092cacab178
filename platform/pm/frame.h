// Inside the window system: the frame window's widget and layout.
#pragma once

#include <QWidget>

#include "platform/pm/pmwin.h"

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

}  // namespace detail
}  // namespace pm
