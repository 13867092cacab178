/*
 * Turns an image's pixel characters into colours through a 256-entry table built from its palette;
 * entries without a key stay 0, which is transparent.
 */
#include "resources/imagePixels.h"

std::vector<std::uint32_t> imagePixels(const ImageResource& image) {
  const std::size_t count = std::size_t(image.width) * image.height;
  std::vector<std::uint32_t> pixels(count, 0);
  if (!image.pixels) return pixels;
  std::uint32_t colour[256] = {};
  // The cast keeps keys from 0x80 upwards at index 128 to 255 where char is signed.
  for (const PaletteEntry& entry : image.palette) colour[static_cast<unsigned char>(entry.key)] = entry.argb;
  for (std::size_t i = 0; i < count && image.pixels[i] != '\0'; ++i) {
    pixels[i] = colour[static_cast<unsigned char>(image.pixels[i])];
  }
  return pixels;
}
