// HeaderOptionDialog: one header template (option) of one service, saved to or deleted from
// "KAPOBBS.INI" at once. Shown modally by the header page; OK and Delete end it with 1, also
// when nothing was written, Cancel with 2.
#pragma once

#include "platform/iclui/ICommandHandler.h"
#include "platform/iclui/IFrameWindow.h"

class IComboBox;
class IEntryField;
class IMultiLineEdit;

class HeaderOptionDialog : public IFrameWindow, public ICommandHandler {
 public:
  // Any of the three texts may be absent; without a service name the current service is taken.
  HeaderOptionDialog(IWindow* owner, const IString* headerTemplate = nullptr,
                     const IString* optionName = nullptr, const IString* bbsName = nullptr);
  ~HeaderOptionDialog() override;

  // Writes the template when both names are given, then ends with 1.
  void save();
  // Asks, and deletes the option on Enter, when both names are given; ends with 1.
  void remove();

 protected:
  bool command(ICommandEvent& event) override;

 private:
  IMultiLineEdit* headerText;
  IEntryField* optionEntry;
  IComboBox* bbsCombo;
};
