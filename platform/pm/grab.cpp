// Pictures of windows for tests that look at what was drawn.
#include <QImage>
#include <QWidget>

#include "platform/pm/automation.h"
#include "platform/pm/core.h"

namespace pm {
namespace automation {

// Draws a window's widget into an image through callOnMain and copies it out row by row, top row
// first. Without a window or widget it returns false and leaves the outputs untouched.
bool grabPixels(HWND hwnd, std::vector<uint32_t>& pixels, int& width, int& height) {
  return detail::callOnMain<bool>([&]() -> bool {
    detail::WindowPtr w = detail::findWindow(hwnd);
    if (!w || !w->widget) return false;
    QImage image = w->widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    width = image.width();
    height = image.height();
    pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      // The mask clears the unused top byte of Format_RGB32, so red arrives as 0xff0000.
      for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = row[x] & 0xffffff;
    }
    return true;
  });
}

}  // namespace automation
}  // namespace pm
