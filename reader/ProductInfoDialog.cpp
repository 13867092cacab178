/*
 * Shows the version string it is given, then answers two commands: one ends the dialog, the other
 * asks BBS_About for two texts and shows them in a message box on top.
 */
#include "reader/ProductInfoDialog.h"

#include <memory>

#include "logformat/kapobbs.h"
#include "platform/iclui/IMessageBox.h"
#include "resources/dialogs_program.h"

ProductInfoDialog::ProductInfoDialog(IWindow* owner, const char* version)
    : IFrameWindow(DLG_PRODUCT_INFO, IWindow::desktopWindow(), owner) {
  handleEventsFor(this);
  versionText = new IStaticText(ID_PRODUCT_VERSION, this);
  versionText->setAutoDeleteObject();
  versionText->setText(version);
  hide();
}

ProductInfoDialog::~ProductInfoDialog() = default;

bool ProductInfoDialog::command(ICommandEvent& event) {
  switch (event.commandId()) {
    case 1:
      dismiss(1);
      return true;
    case 2: {
      // Both buffers start zeroed, so each reads as an empty string if the call writes nothing
      // into it.
      const std::unique_ptr<char[]> first(new char[256]()), second(new char[256]());
      BBS_About(first.get(), second.get(), 256);
      IMessageBox box(this);
      box.setTitle("製品情報：ＤＬＬ");
      box.show(IString(first.get()) + "\r\n" + second.get(), IMessageBox::okButton | IMessageBox::noIcon);
      return false;  // the dialog stays open
    }
    default:
      return false;
  }
}
