// HeaderPage: the services that "KAPOBBS.INI" holds and, for the selected one, the names of its
// header templates (options); HeaderOptionDialog creates, changes and deletes them (notebook
// tab "ヘッダ"). Both lists are read again from the profile after every dialog that ends
// with 1; the page stores nothing itself.
#pragma once

#include "platform/iclui/ICommandHandler.h"
#include "platform/iclui/IFrameWindow.h"
#include "platform/iclui/ISelectHandler.h"

class IListBox;

class HeaderPage : public IFrameWindow, public ICommandHandler, public ISelectHandler {
 public:
  explicit HeaderPage(IWindow* notebook);
  ~HeaderPage() override;

  // The services, item 0 selected, then its options.
  void fillBBSList();
  // The options of the selected service, item 0 selected. With no service left to select the
  // list is emptied, so that it never shows another service's options.
  void fillOptionList();
  // BTN_NEW: a dialog for a new option of the current service.
  void newOption();
  // Enter or a double click on an option: the dialog with that option.
  void editOption();
  // The service and option selected again after the lists were read anew, or item 0.
  void reselect(const IString& service, const IString& option);

 protected:
  // BTN_HELP and BTN_NEW only.
  bool command(ICommandEvent& event) override;
  bool selected(IControlEvent& event) override;
  bool enter(IControlEvent& event) override;

 private:
  // The text of the list's selected item, "" when none is selected.
  static IString selectedText(const IListBox* list);
  // Runs the option dialog and, when it ends with 1, reads the lists again.
  void runOptionDialog(const IString* text, const IString* option, const IString* service);

  IListBox* bbsList;
  IListBox* optionList;
};
