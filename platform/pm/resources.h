// Inside the window system: images of a resource module as Qt pictures.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "platform/pm/pmwin.h"

struct ImageResource;

namespace pm {
namespace detail {

QImage imageOf(const ImageResource& image);
// The image id of module hmod; a null image when there is none.
QImage loadImage(HMODULE hmod, ULONG id);
QIcon iconOfPointer(HPOINTER hptr);

}  // namespace detail
}  // namespace pm
