// Pointers, icons, bitmaps and string-table texts from resource modules.
#include <QPainter>

#include <cstring>
#include <map>
#include <mutex>

#include "platform/pm/core.h"
#include "platform/pm/resources.h"
#include "platform/pm/resourceregistry.h"

namespace pm {
namespace detail {

namespace {

// Guards both the pointers() map and nextPointer; each function that touches them takes it first.
std::mutex pointersLock;
std::map<HPOINTER, QImage>& pointers() {
  static std::map<HPOINTER, QImage> p;
  return p;
}
HPOINTER nextPointer = 0x40000;

}  // namespace

// Decodes a character picture into ARGB pixels. The cell at a row and column is character row *
// width + column: in a picture 16 wide, row 2, column 3 is character 35.
QImage imageOf(const ImageResource& image) {
  QImage out(image.width, image.height, QImage::Format_ARGB32);
  out.fill(Qt::transparent);
  if (!image.pixels) return out;
  size_t length = std::strlen(image.pixels);
  for (int row = 0; row < image.height; ++row) {
    for (int col = 0; col < image.width; ++col) {
      size_t at = static_cast<size_t>(row) * image.width + col;
      if (at >= length) return out;  // a short picture leaves the rest transparent
      char key = image.pixels[at];
      // The first palette entry with the key wins; a key without an entry leaves its pixel
      // transparent.
      for (const PaletteEntry& e : image.palette) {
        if (e.key == key) {
          out.setPixel(col, row, e.argb);
          break;
        }
      }
    }
  }
  return out;
}

QImage loadImage(HMODULE hmod, ULONG id) {
  const ResourceSet* set = resourceSet(hmod);
  const ImageResource* image = set ? set->findImage(id) : nullptr;
  return image ? imageOf(*image) : QImage();
}

// An unknown or destroyed handle gives an empty icon and sets no error.
QIcon iconOfPointer(HPOINTER hptr) {
  std::lock_guard lock(pointersLock);
  auto it = pointers().find(hptr);
  return it == pointers().end() ? QIcon() : QIcon(QPixmap::fromImage(it->second));
}

}  // namespace detail
}  // namespace pm

using namespace pm::detail;

// The image is decoded before the lock is taken, so the lock covers only the handle and the map
// entry. Handles count upwards, and a destroyed one is not given out again.
HPOINTER WinLoadPointer(HWND, HMODULE hmod, ULONG idres) {
  QImage image = loadImage(hmod, idres);
  if (image.isNull()) {
    setError(PMERR_RESOURCE_NOT_FOUND);
    return 0;
  }
  std::lock_guard lock(pointersLock);
  HPOINTER h = nextPointer++;
  pointers()[h] = image;
  return h;
}

BOOL WinDestroyPointer(HPOINTER hptr) {
  std::lock_guard lock(pointersLock);
  if (!pointers().erase(hptr)) {
    setError(PMERR_INVALID_HPTR);
    return FALSE;
  }
  return TRUE;
}

// Returns the number of bytes copied, without the terminator. A text that does not fit is cut:
// with cchMax 5, an 8-byte text yields 4 bytes and a NUL. An empty table text also returns 0, but
// sets no error.
LONG WinLoadString(HAB, HMODULE hmod, ULONG id, LONG cchMax, PSZ pszBuffer) {
  const ResourceSet* set = resourceSet(hmod);
  const char* text = set ? set->findString(id) : nullptr;
  if (!text || !pszBuffer || cchMax <= 0) {
    // A failed lookup still leaves a terminated, empty string in a usable buffer.
    if (pszBuffer && cchMax > 0) pszBuffer[0] = 0;
    setError(PMERR_RESOURCE_NOT_FOUND);
    return 0;
  }
  size_t n = std::min<size_t>(std::strlen(text), static_cast<size_t>(cchMax - 1));
  std::memcpy(pszBuffer, text, n);
  pszBuffer[n] = 0;
  return static_cast<LONG>(n);
}
