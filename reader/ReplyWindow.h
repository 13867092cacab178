// ReplyWindow: the editor in which the user writes a reply: New reply (header from a template,
// the quoted selection, signature and footer), Quote, Format, the editing commands, and the
// upload file the reply is saved to, with the question whether to save a changed reply before
// the editor is emptied.
#pragma once

#include "reader/TextWindow.h"

class ReplyWindow : public TextWindow {
 public:
  explicit ReplyWindow(IWindow* owner);
  ~ReplyWindow() override;

  long kind() const override { return 2; }
  virtual void createToolButtons();
  // The quoted form of text, line by line behind the quote mark.
  virtual bool quoteText(const IString& text, IString& out);

  bool quote(const IString& text);
  bool newReply(const IString& selection);
  bool formatSelection();
  void insertAtCursor(const IString& text);
  void insertAtCursorLine(const IString& text);
  bool undo();
  bool deleteSelection();
  bool paste();

  // 1: the editor is empty now and the caller may go on; 0: cancelled or not saved.
  int closeReply();
  int askSave();
  int saveUploadFile();
  int loadFile(const IString& path);
  int loadUploadFile(ICommandEvent& event);

  const IString& uploadFileName() const { return uploadFile; }
  // The automatic upload file of a log: its extension replaced by extension (or added).
  static IString uploadNameFor(const IString& logPath, const IString& extension);
  long isUploadLoaded() const { return uploadLoaded; }

 protected:
  bool command(ICommandEvent& event) override;

 private:
  bool saveCommand(ICommandEvent& event);

  IString uploadFile;
  long uploadLoaded;
};
