#include "reader/ToolBar.h"

#include <cstdlib>

#include "platform/iclui/IColor.h"
#include "platform/iclui/IEvent.h"
#include "platform/iclui/IException.h"
#include "platform/iclui/IFrameWindow.h"
#include "platform/iclui/pmcalls.h"
#include "reader/References.h"
#include "resources/commands.h"

namespace {

// The description goes to the parent synchronously, so the text needs to live only for the call.
void describe(IWindow& window, const char* text) {
  if (IWindow* parent = window.parent())
    parent->sendEvent(WM_COMMAND, IEventParameter1((unsigned long)CMD_SHOW_INFO_TEXT),
                      IEventParameter2((const void*)text));
}

}  // namespace

ToolBar::ToolBar(unsigned long id, IWindow* parent, IWindow* owner)
    : ICanvas(id, parent, owner), description("「ツールバー」って呼んでね"), focusBefore(0) {
  setColor(ICanvas::background, IColor(204, 204, 204));
  handleEventsFor(this);
}

ToolBar::~ToolBar() { stopHandlingEventsFor(this); }

bool ToolBar::dispatchHandlerEvent(IEvent& event) {
  if (event.eventId() == WM_MOUSEMOVE) {
    rememberFocus();
    describe(*this, description);
  } else if (event.eventId() == WM_SETFOCUS && event.parameter2().asUnsignedLong()) {
    // WM_SETFOCUS comes for gaining and for losing the focus; only a nonzero second parameter
    // means gaining. Without that test the loss caused by handing the focus back would start
    // another round.
    giveFocusBack();
  }
  // False lets the event go on to its normal processing.
  return false;
}

void ToolBar::rememberFocus() {
  const HWND focus = WinQueryFocus(HWND_DESKTOP);
  // The bar itself is not noted, or it would later hand the focus to itself.
  if (focus && focus != handle()) focusBefore = focus;
}

// The noted window may lie in another frame by now, so only a descendant of this parent is
// accepted.
void ToolBar::giveFocusBack() {
  IWindow* frame = parent();
  if (!frame) return;
  // Back to where it was in this frame; else (the frame was not active) to its client.
  HWND target = focusBefore && WinIsChild(focusBefore, frame->handle()) ? focusBefore : 0;
  if (!target && frame->isFrameWindow())
    if (IWindow* client = static_cast<IFrameWindow*>(frame)->client()) target = client->handle();
  if (target) WinSetFocus(HWND_DESKTOP, target);
}

InfoArea::InfoArea(unsigned long id, IWindow* parent, IWindow* owner)
    : IStaticText(id, parent, owner), description("「情報表示エリア」なんです") {
  handleEventsFor(this);
  setColor(IStaticText::foreground, IColor(255, 0, 0));
}

InfoArea::~InfoArea() { stopHandlingEventsFor(this); }

bool InfoArea::dispatchHandlerEvent(IEvent& event) {
  if (event.eventId() == WM_MOUSEMOVE) describe(*this, description);
  return false;
}

ToolBarButton::ToolBarButton(unsigned long id, IWindow* parent, unsigned long bitmapId,
                             const IRectangle& rect)
    : IGraphicPushButton(id, parent, parent, bitmapId, rect) {
  handleEventsFor(this);
  // addToolButtons keeps no pointer to the buttons it creates.
  setAutoDeleteObject();
  enableNoPointerFocus();
}

ToolBarButton::~ToolBarButton() { stopHandlingEventsFor(this); }

bool ToolBarButton::dispatchHandlerEvent(IEvent& event) {
  if (event.eventId() == WM_MOUSEMOVE) {
    // Over a button the bar gets no move of its own, so the button has it note the focus.
    if (auto* bar = dynamic_cast<ToolBar*>(parent())) bar->rememberFocus();
    // Loaded anew at every move: the string table is the one place the texts live.
    const IString text = resourceLibrary.loadText(id());
    describe(*this, text);
  }
  return false;
}

void addToolButtons(ToolBar& bar, const unsigned long* ids, std::size_t count) {
  for (std::size_t k = 0; k < count; ++k) {
    // The third button (k = 2) spans 48 to 71; the next starts at 72.
    const long x = long(24 * k);
    new ToolBarButton(ids[k], &bar, ids[k] + TOOL_BITMAP_OFFSET,
                      IRectangle(IPoint(x, 0), IPoint(x + 23, 23)));
  }
}

void fillToolBarOrExit(const std::function<void()>& fill) {
  try {
    fill();
  } catch (IException& exception) {
    // Other exception types pass through to the caller.
    showException(exception);
    std::exit(1);
  }
}
