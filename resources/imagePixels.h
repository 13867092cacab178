// An image resource as 32-bit pixels, for the window layer to hand to its toolkit.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pm/resourcedata.h"

// width * height values 0xAARRGGBB, top row first. A key the palette lacks, and pixels
// missing from a short pixel text, are transparent.
std::vector<std::uint32_t> imagePixels(const ImageResource& image);
