// Canvases: plain child windows that draw nothing of their own and hold other windows (the
// class library's canvas, the canvas controls of dialog templates).
#include "platform/pm/clientwidget.h"
#include "platform/pm/core.h"

namespace pm {
namespace detail {

void registerCanvasClass() {
  ClassDef def;
  def.name = WC_CANVAS;
  def.kind = Kind::Client;
  def.proc = WinDefWindowProc;
  def.create = [](Window& w, QWidget* parent, PVOID) -> QWidget* {
    auto* canvas = new ClientWidget(w.hwnd, parent);
    // A click on a canvas (a tool bar's free area) leaves the focus where it was.
    canvas->setFocusPolicy(Qt::NoFocus);
    return canvas;
  };
  registerBuiltinClass(std::move(def));
}

}  // namespace detail
}  // namespace pm
