// MessageWindow: shows one message of the open log at a time. From it the user walks the
// messages, saves the shown message, appends it to the file it was last saved to, and hands the
// selection to the reply window to be quoted or to start a new reply.
#pragma once

#include "reader/TextWindow.h"

class MessageWindow : public TextWindow {
 public:
  explicit MessageWindow(IWindow* owner);
  ~MessageWindow() override;

  long kind() const override { return 1; }
  virtual void createToolButtons();
  // Shows message n (1-based) when it exists; false leaves the editor unchanged.
  virtual bool showMessage(unsigned long n);

  const IString& lastSaveFileName() const { return lastSaveFile; }

 protected:
  bool command(ICommandEvent& event) override;

 private:
  bool saveMessage(ICommandEvent& event);
  bool appendMessage(ICommandEvent& event);
  bool previousMessage(ICommandEvent& event);
  bool nextMessage(ICommandEvent& event);
  bool firstMessage(ICommandEvent& event);
  bool lastMessage(ICommandEvent& event);
  bool currentMessageChanged(ICommandEvent& event);
  bool logSplit(ICommandEvent& event);
  bool quoteSelection(ICommandEvent& event);
  bool replyToSelection(ICommandEvent& event);

  IString lastSaveFile;
};
