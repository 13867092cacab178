/*
 * Shows the current message in an editor and carries out the commands for walking, saving, quoting
 * and answering it. The walking methods do not load text themselves: they set the document's
 * current message, and the text changes when CMD_CURRENT_MESSAGE arrives and showMessage fetches
 * it. lastSaveFile ties Save and Append together and lasts until the next log is split.
 */
#include "reader/MessageWindow.h"

#include <cstdio>

#include "platform/iclui/IFileDialog.h"
#include "platform/os/filefind.h"
#include "platform/os/savefile.h"
#include "reader/AppSettings.h"
#include "reader/LogDocument.h"
#include "reader/References.h"
#include "reader/ReplyWindow.h"
#include "reader/TextFile.h"
#include "resources/commands.h"

namespace {

const IMessageBox::Style information = IMessageBox::okButton | IMessageBox::informationIcon;

}  // namespace

MessageWindow::MessageWindow(IWindow* owner) : TextWindow(RES_MESSAGE_WINDOW, owner) {
  setTitle("KAPO : Message");
  // Virtual, but called from a constructor, so this class's version runs even for a derived
  // window.
  createToolButtons();
  update();
}

MessageWindow::~MessageWindow() = default;

void MessageWindow::createToolButtons() {
  static const unsigned long buttons[] = {
      TOOL_SAVE,          TOOL_PRINT,         TOOL_EXIT,          TOOL_APPEND_SAVE, TOOL_SELECT_ALL,
      TOOL_COPY,          TOOL_NEXT_MESSAGE,  TOOL_PREVIOUS_MESSAGE, TOOL_FIRST_MESSAGE,
      TOOL_LAST_MESSAGE,  TOOL_SWITCH_WINDOW, TOOL_NEW_REPLY,     TOOL_QUOTE,       TOOL_FONT,
      TOOL_PRODUCT_INFO};
  fillToolBarOrExit([&] { addToolButtons(toolBar, buttons, sizeof buttons / sizeof buttons[0]); });
}

bool MessageWindow::showMessage(unsigned long n) {
  IString text;
  // The text is fetched into a local first, so a bad number or a failed fetch leaves the shown
  // message standing.
  if (n < 1 || n > logDocument->messageCount() || !logDocument->messageText(n, text)) return false;
  setText(text);
  return true;
}

// The results of the methods called here are dropped: a command with a case below counts as
// handled even when its method returned false. Other ids go to TextWindow.
bool MessageWindow::command(ICommandEvent& event) {
  switch (event.commandId()) {
    case CMD_SAVE:
    case TOOL_SAVE:
      saveMessage(event);
      break;
    case CMD_APPEND_SAVE:
    case TOOL_APPEND_SAVE:
      appendMessage(event);
      break;
    case CMD_NEXT_MESSAGE:
    case TOOL_NEXT_MESSAGE:
      nextMessage(event);
      break;
    case CMD_PREVIOUS_MESSAGE:
    case TOOL_PREVIOUS_MESSAGE:
      previousMessage(event);
      break;
    case CMD_FIRST_MESSAGE:
    case TOOL_FIRST_MESSAGE:
      firstMessage(event);
      break;
    case CMD_LAST_MESSAGE:
    case TOOL_LAST_MESSAGE:
      lastMessage(event);
      break;
    case CMD_NEW_REPLY:
    case TOOL_NEW_REPLY:
      replyToSelection(event);
      break;
    case CMD_QUOTE:
    case TOOL_QUOTE:
      quoteSelection(event);
      break;
    case CMD_SWITCH_WINDOW:
    case TOOL_SWITCH_WINDOW:
      switchTo(*replyWindow);
      break;
    case CMD_COPY:
    case TOOL_COPY:
      if (editor.hasSelectedText()) editor.copy();
      break;
    case CMD_SELECT_ALL:
    case TOOL_SELECT_ALL:
      // As in the reply window: the whole text, ready to be copied.
      editor.selectAll();
      break;
    case TOOL_FONT:
    // The font and the product information belong to the main window, which knows the same TOOL_
    // ids.
    case TOOL_PRODUCT_INFO:
      postToMainWindow(event.commandId());
      break;
    case CMD_LOG_SPLIT:
      logSplit(event);
      break;
    case CMD_CURRENT_MESSAGE:
      currentMessageChanged(event);
      break;
    default:
      return TextWindow::command(event);
  }
  event.setResult(0);
  return true;
}

bool MessageWindow::saveMessage(ICommandEvent&) {
  IFileDialog::Settings settings;
  settings.setSaveAsDialog();
  settings.setFileName(lastSaveFile.isEmpty()
                           ? appSettings->messageDirectory() + "*." + appSettings->messageSaveExtension()
                           : sameDirectoryPattern(lastSaveFile));
  settings.setTitle("ファイルへ保存");
  settings.setOKButtonText("保  存");
  IFileDialog dialog(nullptr, this, settings);
  if (!dialog.pressedOK()) return true;
  const IString chosen = dialog.fileName();
  // Saving over the open log or the reply's upload file is refused before any question about
  // overwriting.
  if (chosen == logDocument->fileName() || chosen == replyWindow->uploadFileName()) {
    messageBox.show(resourceLibrary.loadText(IDS_SAME_FILE_NAME), information);
    return true;
  }
  // Stands when the file does not exist yet, so a new file is written without a question.
  Overwrite answer = Overwrite::overwrite;
  if (fileExists(chosen)) {
    answer = askOverwrite(messageBox, "ファイルが存在します．上書きしますか？\r\n「いいえ」を選択すると追加保存します");
    if (answer == Overwrite::cancel) return true;
  }
  saveTextFile(messageBox, chosen, answer == Overwrite::append, [&](TextFile& file) {
    // The target of Append from now on, also when the write fails.
    lastSaveFile = chosen;
    file.write(editor.text());
  });
  return true;
}

bool MessageWindow::appendMessage(ICommandEvent& event) {
  // With no file saved to since the last split, Append becomes an ordinary save with its dialog.
  if (lastSaveFile.isEmpty()) return saveMessage(event);
  // Binary: the shown text goes on as it stands, CR LF included.
  SaveFile file(lastSaveFile, "ab");
  if (!file.stream()) {
    reportSave(messageBox, SaveResult::openFailed);
    return true;
  }
  const IString text = editor.text();
  // Written by length, so a zero byte in the text would not cut it short.
  std::fwrite((const char*)text, 1, text.length(), file.stream());
  if (!file.commit()) reportSave(messageBox, SaveResult::writeFailed);
  return true;
}

bool MessageWindow::previousMessage(ICommandEvent&) {
  const long current = logDocument->current();
  // At message 1, or at 0 when there is none, the user gets a notice and the current message
  // stays.
  if (current > 1) {
    logDocument->setCurrent((unsigned long)current - 1);
    return true;
  }
  messageBox.show(resourceLibrary.loadText(IDS_NO_PREVIOUS_MESSAGE), information);
  return false;
}

bool MessageWindow::nextMessage(ICommandEvent&) {
  const unsigned long current = (unsigned long)logDocument->current();
  // With 5 messages, 4 moves on to 5, and 5 brings the notice. In an empty log 0 is not below 0,
  // so the notice comes there too.
  if (current < logDocument->messageCount()) {
    logDocument->setCurrent(current + 1);
    return true;
  }
  messageBox.show(resourceLibrary.loadText(IDS_NO_NEXT_MESSAGE), information);
  return false;
}

bool MessageWindow::firstMessage(ICommandEvent&) {
  logDocument->setCurrent(1);
  return true;
}

bool MessageWindow::lastMessage(ICommandEvent&) {
  // In an empty log this passes 0, a number that showMessage turns down.
  logDocument->setCurrent(logDocument->messageCount());
  return true;
}

bool MessageWindow::currentMessageChanged(ICommandEvent& event) {
  showMessage(event.parameter2().asUnsignedLong());
  return true;
}

bool MessageWindow::logSplit(ICommandEvent& event) {
  setTitle("KAPO - " + logDocument->fileName());
  // Emptied before the first message is requested, so a log without messages does not leave the
  // old log's text on show.
  editor.removeAll();
  // Append must not go on writing the new log's messages to the file chosen for the old one.
  lastSaveFile = IString();
  return firstMessage(event);
}

bool MessageWindow::quoteSelection(ICommandEvent&) {
  // Without a selection nothing is quoted and the focus stays here.
  if (!editor.hasSelectedText()) return false;
  const bool quoted = replyWindow->quote(editor.selectedText());
  replyWindow->setFocus();
  return quoted;
}

bool MessageWindow::replyToSelection(ICommandEvent&) {
  // Unlike quoting, a new reply needs no selection; it then starts from an empty text.
  const IString selection = editor.hasSelectedText() ? editor.selectedText() : IString();
  const bool composed = replyWindow->newReply(selection);
  replyWindow->setFocus();
  return composed;
}
