// MainWindow: the program's top-level window and the owner of the message and reply windows.
// Its client is the title list (one line per message of the split log), with the menu bar, the
// tool bar above and the information area below, and a hidden information window with the
// current message's fields. It runs the log-level commands, follows the document's
// notifications 706 and 707, places every window at start-up and stores the places again when
// it closes, which ends the program.
#pragma once

#include "platform/iclui/ICommandHandler.h"
#include "platform/iclui/IFrameHandler.h"
#include "platform/iclui/IFrameWindow.h"
#include "platform/iclui/IHelpHandler.h"
#include "platform/iclui/IListBox.h"
#include "platform/iclui/IMenuBar.h"
#include "platform/iclui/IMessageBox.h"
#include "platform/iclui/IMouseClickHandler.h"
#include "reader/MessageInfoDialog.h"
#include "reader/ToolBar.h"

// Takes the class library's default reaction when no extended help is defined for a window.
class MainHelpHandler : public IHelpHandler {
 protected:
  bool helpUndefined(IEvent& event) override;
};

class MainWindow : public IFrameWindow,
                   public ICommandHandler,
                   public IFrameHandler,
                   public IMouseClickHandler {
 public:
  MainWindow();
  ~MainWindow() override;

  void setWindowText(const IString& text);
  void setInfoText(const char* text);
  // The frame, then the title list.
  MainWindow& setFocus() override;

  IListBox& titleListWindow() { return titleList; }
  MessageInfoDialog& infoWindow() { return infoDialog; }
  InfoArea& infoAreaWindow() { return infoArea; }
  ToolBar& toolBarWindow() { return toolBar; }
  IMenuBar& menuBarWindow() { return menuBar; }

 protected:
  bool command(ICommandEvent& event) override;
  bool closed(IFrameEvent& event) override;
  bool mouseClicked(IMouseClickEvent& event) override;
  bool mouseMoved(IMouseEvent& event) override;

 private:
  void placeWindows();
  void createToolButtons();
  void applyStoredFont();

  void openLog();
  void saveAll();
  void printTitleList();
  void chooseBBS();
  void toggleInfoWindow();
  void showSettings();
  void changeFont();
  void showProductInfo();
  void logSplit();
  void currentMessageChanged(unsigned long number);

  IMenuBar menuBar;
  IListBox titleList;
  IMessageBox messageBox;
  IString lastSaveAllName;
  ToolBar toolBar;
  InfoArea infoArea;
  MainHelpHandler* helpHandler;
  MessageInfoDialog infoDialog;
};
