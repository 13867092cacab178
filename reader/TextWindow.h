// TextWindow: the base of the message and reply windows. A top-level frame whose client is a
// multi-line editor, with a tool bar above it and an information area below it, a pop-up menu
// and an accelerator table of the window's resource id, and a message box titled with the
// application title. It runs Print, Exit and the information texts; every other command goes
// on to the editor.
//
// The user cannot close a text window on its own (Close is off in its system menu; Exit closes
// the main window). Deleting the object leaves its frame window alone: the main window's close
// sequence has closed it before.
#pragma once

#include "platform/iclui/ICommandHandler.h"
#include "platform/iclui/IFont.h"
#include "platform/iclui/IFrameHandler.h"
#include "platform/iclui/IFrameWindow.h"
#include "platform/iclui/IMenuHandler.h"
#include "platform/iclui/IMessageBox.h"
#include "platform/iclui/IMouseHandler.h"
#include "platform/iclui/IMultiLineEdit.h"
#include "platform/iclui/IPopUpMenu.h"
#include "reader/ToolBar.h"

class TextWindow : public IFrameWindow,
                   public ICommandHandler,
                   public IFrameHandler,
                   public IMenuHandler,
                   public IMouseHandler {
 public:
  TextWindow(unsigned long resourceId, IWindow* owner);
  ~TextWindow() override;

  // 1 for the message window, 2 for the reply window.
  virtual long kind() const = 0;
  // The editor's whole text.
  virtual void setText(const IString& text);
  // The frame's title.
  virtual void setTitle(const IString& title);
  virtual void setEditorFont(const IFont& font);
  // Also called from the workers; the calls cross to the main thread.
  virtual void enableWindow();
  virtual void disableWindow();

  // The frame, then its editor.
  TextWindow& setFocus() override;
  void setInfoText(const char* text);

  IMultiLineEdit& editorWindow() { return editor; }
  InfoArea& infoAreaWindow() { return infoArea; }
  ToolBar& toolBarWindow() { return toolBar; }
  IPopUpMenu& popUpMenuWindow() { return popUpMenu; }

 protected:
  bool command(ICommandEvent& event) override;
  bool closed(IFrameEvent& event) override;
  bool showPopUpMenu(IMenuEvent& event) override;
  bool mouseMoved(IMouseEvent& event) override;

  void printText();
  // Posts a restore request to the other text window and gives it the focus.
  static void switchTo(TextWindow& other);
  // Posts the command to the main window (font change, product information).
  static void postToMainWindow(unsigned long commandId);

  IMultiLineEdit editor;
  IPopUpMenu popUpMenu;
  IMessageBox messageBox;
  ToolBar toolBar;
  InfoArea infoArea;
};
