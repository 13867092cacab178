// FooterPage: the services that "KAPOBBS.INI" holds and the selected one's footer, shown
// read-only; a double click on the page opens FooterOptionDialog for it (notebook tab
// "フッタ"). The page stores nothing itself.
#pragma once

#include "platform/iclui/ICommandHandler.h"
#include "platform/iclui/IFrameWindow.h"
#include "platform/iclui/IMouseClickHandler.h"
#include "platform/iclui/ISelectHandler.h"

class IListBox;
class IMultiLineEdit;

class FooterPage : public IFrameWindow,
                   public ICommandHandler,
                   public IMouseClickHandler,
                   public ISelectHandler {
 public:
  explicit FooterPage(IWindow* notebook);
  ~FooterPage() override;

  // The services, item 0 selected with its footer shown.
  void fill();
  // The dialog for the selected service's footer; nothing when no service is selected.
  void editFooter();

 protected:
  // BTN_HELP; BTN_NEW does nothing.
  bool command(ICommandEvent& event) override;
  // A double click of button 1 anywhere on the page: editFooter. Reported not handled.
  bool mouseClicked(IMouseClickEvent& event) override;
  // A service selected: its footer, "" when it has none.
  bool selected(IControlEvent& event) override;

 private:
  void showFooterOf(const IString& service);

  IListBox* bbsList;
  IMultiLineEdit* footerText;
};
