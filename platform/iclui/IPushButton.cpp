/*
 * Implements text and bitmap push buttons on the WC_BUTTON window class. Both wrap an existing
 * control or create a new one, and the graphic button also remembers the id of its image.
 */
#include "platform/iclui/IGraphicPushButton.h"
#include "platform/iclui/IPushButton.h"

// Creates no window. A derived class uses it to call create itself, as IGraphicPushButton does to
// add its own style and text.
IPushButton::IPushButton() {}

IPushButton::IPushButton(unsigned long id, IWindow* parent) : IControl(id, parent) {}

IPushButton::IPushButton(unsigned long id, IWindow* parent, IWindow* owner,
                         const IRectangle& rectangle, ULONG style) {
  create(id, parent, owner, WC_BUTTON, rectangle, style);
}

IPushButton::~IPushButton() {}

IPushButton& IPushButton::click() {
  sendEvent(BM_CLICK);
  return *this;
}

IPushButton& IPushButton::enableNoPointerFocus(bool enable) {
  setStyleBits(BS_NOPOINTERFOCUS, enable);
  return *this;
}

bool IPushButton::isNoPointerFocus() const { return hasStyleBits(BS_NOPOINTERFOCUS); }

IPushButton& IPushButton::enableDefault(bool enable) {
  sendEvent(BM_SETDEFAULT, (unsigned long)enable);
  return *this;
}

bool IPushButton::isDefault() const { return hasStyleBits(BS_DEFAULT); }

IGraphicPushButton::IGraphicPushButton(unsigned long id, IWindow* parent)
    : IPushButton(id, parent), bitmapId_(0) {}

// BS_BITMAP is added to whatever style the caller gives, since it makes the button read its text
// as an image: bitmapId 120 becomes "#120".
IGraphicPushButton::IGraphicPushButton(unsigned long id, IWindow* parent, IWindow* owner,
                                       unsigned long bitmapId, const IRectangle& rectangle,
                                       ULONG style)
    : bitmapId_(bitmapId) {
  // "#n": the button takes image n of the program's resources as it is created.
  IString text = IString("#") + IString(bitmapId);
  create(id, parent, owner, WC_BUTTON, rectangle, style | BS_BITMAP, text);
}

IGraphicPushButton::~IGraphicPushButton() {}

// bitmapId_ is updated along with the control so that it names the image last set.
IGraphicPushButton& IGraphicPushButton::setGraphic(unsigned long bitmapId) {
  sendEvent(BM_SETIMAGE, 0UL, bitmapId);
  bitmapId_ = bitmapId;
  return *this;
}
