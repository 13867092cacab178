// The tool bar above a window's client, the information area below it and the tool buttons,
// each telling its frame what it is for while the pointer moves over it (command 737 with a
// one-line description).
#pragma once

#include <cstddef>
#include <functional>

#include "platform/iclui/ICanvas.h"
#include "platform/iclui/IGraphicPushButton.h"
#include "platform/iclui/IHandler.h"
#include "platform/iclui/IStaticText.h"
#include "platform/text/IString.h"

// A click on the bar or one of its buttons leaves the keyboard focus where it was: the window
// system gives the focus to the bar on a real click, and the bar hands it back.
class ToolBar : public ICanvas, public IHandler {
 public:
  ToolBar(unsigned long id, IWindow* parent, IWindow* owner);
  ~ToolBar() override;

  // Notes which window holds the focus while the pointer moves over the bar or a button.
  void rememberFocus();

 protected:
  bool dispatchHandlerEvent(IEvent& event) override;

 private:
  void giveFocusBack();

  IString description;
  HWND focusBefore;
};

class InfoArea : public IStaticText, public IHandler {
 public:
  InfoArea(unsigned long id, IWindow* parent, IWindow* owner);
  ~InfoArea() override;

 protected:
  bool dispatchHandlerEvent(IEvent& event) override;

 private:
  IString description;
};

// Its window id is its command and the string id of its description; it deletes itself with
// its window and takes no keyboard focus when clicked.
class ToolBarButton : public IGraphicPushButton, public IHandler {
 public:
  ToolBarButton(unsigned long id, IWindow* parent, unsigned long bitmapId, const IRectangle& rect);
  ~ToolBarButton() override;

 protected:
  bool dispatchHandlerEvent(IEvent& event) override;
};

// Puts a button for each id on the bar, left to right: 23 x 23 pixels, 24 apart, bitmap id + 512.
void addToolButtons(ToolBar& bar, const unsigned long* ids, std::size_t count);

// Runs fill (a window filling its tool bar); a class-library exception there is shown and ends
// the program at once with exit code 1: a window without its tools is of no use.
void fillToolBarOrExit(const std::function<void()>& fill);
