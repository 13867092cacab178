// FooterOptionDialog: the footer of one service, saved to or deleted from "KAPOBBS.INI" at
// once. Shown modally by the footer page; OK and Delete end it with 1, Cancel with 2.
#pragma once

#include "platform/iclui/ICommandHandler.h"
#include "platform/iclui/IFrameWindow.h"

class IComboBox;
class IMultiLineEdit;

class FooterOptionDialog : public IFrameWindow, public ICommandHandler {
 public:
  // Both texts may be absent; without a service name the current service is taken.
  FooterOptionDialog(IWindow* owner, const IString* footer = nullptr,
                     const IString* bbsName = nullptr);
  ~FooterOptionDialog() override;

  // Writes the footer when the service name is given, then ends with 1.
  void save();
  // Asks, and deletes the footer on Enter, when the service name is given; ends with 1.
  void remove();

 protected:
  bool command(ICommandEvent& event) override;

 private:
  IMultiLineEdit* footerText;
  IComboBox* bbsCombo;
};
