// ProductInfoDialog: the modal product information with the program's version and a button
// that shows the service library's version texts.
#pragma once

#include "platform/iclui/ICommandHandler.h"
#include "platform/iclui/IFrameWindow.h"
#include "platform/iclui/IStaticText.h"

class ProductInfoDialog : public IFrameWindow, public ICommandHandler {
 public:
  ProductInfoDialog(IWindow* owner, const char* version);
  ~ProductInfoDialog() override;

 protected:
  bool command(ICommandEvent& event) override;

 private:
  IStaticText* versionText;  // deleted with the window
};
