// The widget of a window whose class the program registered: it draws through WM_PAINT and
// reports its size and visibility as messages.
#pragma once

#include <QWidget>

#include "platform/pm/pmwin.h"

namespace pm {
namespace detail {

class ClientWidget : public QWidget {
 public:
  ClientWidget(HWND hwnd, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  HWND hwnd_;
};

}  // namespace detail
}  // namespace pm
