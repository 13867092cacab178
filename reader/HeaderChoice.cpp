// BBSProfile's header of a new reply: the user picks one of the service's templates in the
// header selection dialog, and its macros are filled in from the current message.
#include "platform/iclui/IFrameWindow.h"
#include "reader/BBSProfile.h"
#include "reader/HeaderSelectDialog.h"
#include "reader/LogDocument.h"
#include "reader/Macros.h"
#include "reader/References.h"

const IString& BBSProfile::chooseHeaderTemplate(const IString& service) {
  static IString chosen;
  chosen = IString();
  const int index = BBS_IsBBSName(service);
  if (index < 0 || index >= BBS_GetBBSCount()) return chosen;
  HeaderSelectDialog dialog(logDocument ? logDocument->dialogOwner() : nullptr, service);
  IString name;
  if (dialog.showModally() == DID_OK && dialog.selectedHeader(name) >= 0 && !name.isEmpty())
    getHeader(service, name, chosen);
  return chosen;
}

void BBSProfile::expandHeader(IString& text) {
  const IString service = name();
  const MessageInfo current = logDocument ? logDocument->currentMessage() : emptyMessageInfo;
  text = expandMacros(chooseHeaderTemplate(service), current);
}
