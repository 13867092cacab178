// MessageInfoDialog: the information window, a modeless window of eleven value fields with the
// header fields of the current message. The main window shows, hides and refreshes it.
#pragma once

#include "platform/iclui/ICommandHandler.h"
#include "platform/iclui/IFrameWindow.h"
#include "platform/iclui/IStaticText.h"

class MessageInfo;

class MessageInfoDialog : public IFrameWindow, public ICommandHandler {
 public:
  MessageInfoDialog();
  ~MessageInfoDialog() override;

  virtual void setMessage(const MessageInfo& message);

  // The value field with that control id, for tests; null for an id that is none.
  const IStaticText* field(unsigned long id) const;

 protected:
  bool command(ICommandEvent& event) override;

 private:
  // Deleted by the class library with the window.
  IStaticText* messageNumberText;
  IStaticText* commentToText;
  IStaticText* dateText;
  IStaticText* timeText;
  IStaticText* headerLineText;
  IStaticText* forumText;
  IStaticText* boardNumberText;
  IStaticText* boardText;
  IStaticText* idText;
  IStaticText* nicknameText;
  IStaticText* titleText;
};
