/*
 * Holds the reply text and carries out the commands that quote, format, load and save it. Before
 * an upload file is loaded, closeReply empties the editor, going through askSave and
 * saveUploadFile if the text was changed; a 0 from them stops the load. The editor's changed flag
 * decides whether that question is asked, uploadFile is the name saved to, and uploadLoaded makes
 * the next newReply offer to clear the text. The settings, the service profile, the document and
 * the message window are reached through global references, which must be set before a command
 * uses them.
 */
#include "reader/ReplyWindow.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "platform/iclui/IException.h"
#include "platform/iclui/IFileDialog.h"
#include "platform/os/filefind.h"
#include "platform/os/files.h"
#include "reader/AppSettings.h"
#include "reader/BBSProfile.h"
#include "reader/LogDocument.h"
#include "reader/MessageWindow.h"
#include "reader/References.h"
#include "reader/TextFile.h"
#include "resources/commands.h"

namespace {

const IMessageBox::Style information = IMessageBox::okButton | IMessageBox::informationIcon;


// The bytes the editor should take from a file of size bytes: all of them, less a final
// end-of-file mark 0x1A, as the editor's import does.
unsigned long expectedImport(const char* path, unsigned long size) {
  FILE* file = openFile(path, "rb");
  if (!file) return size;
  int last = EOF;
  // In an empty file the seek fails and last stays EOF, so the size is returned unchanged.
  if (std::fseek(file, -1, SEEK_END) == 0) last = std::fgetc(file);
  std::fclose(file);
  return last == 0x1A ? size - 1 : size;
}

}  // namespace

ReplyWindow::ReplyWindow(IWindow* owner) : TextWindow(RES_REPLY_WINDOW, owner), uploadLoaded(0) {
  setTitle("KAPO : Reply");
  editor.setBackgroundColor(IColor(0, 255, 0));
  createToolButtons();
  update();
}

ReplyWindow::~ReplyWindow() = default;

void ReplyWindow::createToolButtons() {
  static const unsigned long buttons[] = {
      TOOL_SAVE,  TOOL_PRINT,      TOOL_EXIT,   TOOL_UNDO,          TOOL_COPY, TOOL_CUT,
      TOOL_PASTE, TOOL_DELETE,     TOOL_SELECT_ALL, TOOL_FORMAT,    TOOL_SWITCH_WINDOW,
      TOOL_FONT,  TOOL_PRODUCT_INFO};
  fillToolBarOrExit([&] { addToolButtons(toolBar, buttons, sizeof buttons / sizeof buttons[0]); });
}

// A menu command and its tool button share one branch. Handled commands end with result 0 and
// true, whatever the called method returned; the others go to TextWindow.
bool ReplyWindow::command(ICommandEvent& event) {
  switch (event.commandId()) {
    case CMD_SAVE:
    case TOOL_SAVE:
      saveCommand(event);
      break;
    case CMD_SWITCH_WINDOW:
    case TOOL_SWITCH_WINDOW:
      switchTo(*messageWindow);
      break;
    case CMD_FORMAT:
    case TOOL_FORMAT:
      formatSelection();
      break;
    case TOOL_FONT:
    case TOOL_PRODUCT_INFO:
      postToMainWindow(event.commandId());
      break;
    case CMD_SELECT_ALL:
    case TOOL_SELECT_ALL:
      editor.selectAll();
      break;
    case CMD_UNDO:
    case TOOL_UNDO:
      undo();
      break;
    case CMD_DELETE:
    case TOOL_DELETE:
      deleteSelection();
      break;
    case CMD_COPY:
    case TOOL_COPY:
      if (editor.hasSelectedText()) editor.copy();
      break;
    case CMD_CUT:
    case TOOL_CUT:
      if (editor.hasSelectedText()) editor.cut();
      break;
    case CMD_PASTE:
    case TOOL_PASTE:
      paste();
      break;
    case CMD_LOG_OPENED:
      loadUploadFile(event);
      break;
    default:
      return TextWindow::command(event);
  }
  event.setResult(0);
  return true;
}

// Puts the mark before each piece of text. With the mark "> ", "ab", CR LF, "cd" becomes "> ab",
// CR LF, "> cd". Empty text gives an empty result, and reading stops at the first zero byte.
bool ReplyWindow::quoteText(const IString& text, IString& out) {
  out = IString();
  const char* bytes = text;
  const std::size_t length = std::strlen(bytes);
  const IString& mark = appSettings->quote();
  std::size_t i = 0;
  while (i < length) {
    const std::size_t start = i;
    while (i < length && bytes[i] != '\n' && i - start < 254) ++i;
    const bool endsAtLineFeed = i - start < 254 && i < length;
    out += mark;
    out += IString(bytes + start, unsigned(i - start));
    // The scan stops before the line feed, so a piece from a CR LF line ends in CR; the line feed
    // is put back here and the one in the source is skipped below.
    if (!out.isEmpty() && ((const char*)out)[out.length() - 1] == '\r') out += '\n';
    if (endsAtLineFeed) ++i;
  }
  return true;
}

bool ReplyWindow::quote(const IString& text) {
  IString quoted;
  if (quoteText(text, quoted)) {
    // The cursor and the selection keep their positions.
    const unsigned long start = editor.selectionStart(), end = editor.selectionEnd();
    // Read before the insertion, which may move the cursor.
    const unsigned long cursor = editor.cursorPosition();
    insertAtCursorLine(quoted);
    if (start != end)
      editor.selectRange(start, end);
    else
      editor.setCursorPosition(cursor);
  }
  return true;
}

// The added line end goes on the side facing existing text: behind the new text when it is put
// ahead of a line, before it when it is appended, and nowhere when the editor is empty.
void ReplyWindow::insertAtCursorLine(const IString& text) {
  const unsigned long line = editor.cursorLinePosition();
  if (line < editor.numberOfLines())
    editor.addAtOffset(text + "\r\n", editor.lineStart(line));
  else if (editor.textLength() > 0)
    editor.addAsLast("\r\n" + text);
  else
    editor.addAsLast(text);
}

void ReplyWindow::insertAtCursor(const IString& text) { editor.add(text); }

// Collects all the parts before changing the editor, then appends them in the order header, quoted
// selection, signature, footer. It returns true in every case, so the result does not tell whether
// a reply was added.
bool ReplyWindow::newReply(const IString& selection) {
  IString quoted, header, signature, footer;
  quoteText(selection, quoted);
  // A "KAPOBBS.INI" that cannot be read ends the command here, before the editor is touched.
  if (!runShowingFailure([&] {
        bbsProfile->expandHeader(header);
        bbsProfile->signature(signature);
        bbsProfile->getFooter(bbsProfile->name(), footer);
      }))
    return true;
  const IString reply = header + quoted + signature + footer;

  // The second button is the default, and any answer but yes keeps the old text, with the reply
  // added behind it.
  if (uploadLoaded == 1 || appSettings->uploadType() == UPLOAD_ASK) {
    if (messageBox.show(resourceLibrary.loadText(IDS_CLEAR_REPLY),
                        IMessageBox::yesNoButton | IMessageBox::informationIcon |
                            IMessageBox::defButton2) == IMessageBox::yes) {
      editor.selectAll();
      editor.discard();
    }
  }
  // Remembered so that the view returns to the line the user was on instead of staying at the
  // appended end.
  const unsigned long line = editor.cursorLinePosition();
  editor.addAsLast(editor.textLength() > 0 ? "\r\n" + reply : reply);
  editor.setCursorLinePosition(line);
  editor.setTop(line);
  // The text is now a new reply, so the next one is added without the question, unless the type is
  // UPLOAD_ASK.
  uploadLoaded = 0;
  return true;
}

bool ReplyWindow::formatSelection() {
  if (!editor.hasSelectedText()) return true;
  // The formatter reads the selection as the editor hands it over, with its terminating zero.
  const IString selection = editor.selectedText() + IString('\0');
  IString formatted;
  // Formatting comes before the discard, so the selection is still in the editor if the formatter
  // throws.
  appSettings->formatText(selection, formatted);
  editor.discard();
  insertAtCursor(formatted);
  return true;
}

bool ReplyWindow::undo() {
  if (editor.isUndoable())
    editor.undo();
  else
    editor.resetUndo();
  return true;
}

bool ReplyWindow::deleteSelection() {
  if (editor.hasSelectedText()) editor.discard();
  return true;
}

bool ReplyWindow::paste() {
  // Without text on the clipboard the editor changes nothing.
  editor.paste();
  return true;
}

bool ReplyWindow::saveCommand(ICommandEvent&) {
  saveUploadFile();
  return true;
}

// An unchanged text is emptied without a question. A changed one goes only after a successful save
// or the answer no; otherwise the editor keeps it.
int ReplyWindow::closeReply() {
  const int result = editor.isChanged() ? askSave() : 1;
  if (result == 1) {
    editor.removeAll();
    // After removeAll, so that emptying the editor does not itself count as a change.
    editor.resetChangedFlag();
  }
  return result;
}

int ReplyWindow::askSave() {
  if (!editor.isChanged()) return 1;
  // Cancel, the third button, is the default. Yes passes on the save's result, so a failed or
  // abandoned save stops the caller just as cancel does; no drops the changed flag and lets it go
  // on.
  switch (messageBox.show(uploadFile + resourceLibrary.loadText(IDS_SAVE_CHANGES),
                          IMessageBox::yesNoCancelButton | IMessageBox::defButton3 | IMessageBox::queryIcon)) {
    case IMessageBox::yes:
      return saveUploadFile();
    case IMessageBox::cancel:
      return 0;
    default:
      editor.resetChangedFlag();
      return 1;
  }
}

// Returns 1 only when the text was written. The name is settled first, by the file dialog if there
// is none yet or the type is UPLOAD_ASK, and each later check can still end the save with 0.
int ReplyWindow::saveUploadFile() {
  const UploadType type = appSettings->uploadType();
  IString target = uploadFile;
  if (uploadFile.isEmpty() || type == UPLOAD_ASK) {
    IFileDialog::Settings settings;
    settings.setSaveAsDialog();
    settings.setFileName(appSettings->uploadDirectory() + "*." + appSettings->uploadExtension());
    settings.setTitle("アップロード・ファイルの保存");
    settings.setOKButtonText("保  存");
    IFileDialog dialog(nullptr, this, settings);
    // Leaving the dialog without OK gives an empty name, which ends the save below with uploadFile
    // unchanged.
    target = dialog.pressedOK() ? dialog.fileName() : IString();
  }
  if (target.isEmpty() || !editor.isChanged()) return 0;
  // Saving under the open log's name would write the reply into the log.
  if (target == logDocument->fileName()) {
    messageBox.show(resourceLibrary.loadText(IDS_SAME_FILE_NAME), information);
    return 0;
  }
  Overwrite answer = Overwrite::overwrite;
  // Only UPLOAD_ASK puts this question; with the other types answer stays at overwrite and the
  // file is not appended to.
  if (type == UPLOAD_ASK && fileExists(target)) {
    answer = askOverwrite(messageBox, "ファイルが存在します．上書きしますか？\r\n   「いいえ」を選択すると追加保存します");
    if (answer == Overwrite::cancel) return 0;
  }
  const SaveResult result = saveTextFile(messageBox, target, answer == Overwrite::append, [&](TextFile& file) {
    // Set inside the callback, so a save given up earlier does not change the remembered name.
    uploadFile = target;
    file.write(editor.text());
  });
  if (result != SaveResult::saved) return 0;
  // Cleared only after a completed save; after a failure the text still counts as changed, and
  // closing asks again.
  editor.resetChangedFlag();
  return 1;
}

int ReplyWindow::loadFile(const IString& path) {
  if (path == logDocument->fileName()) {
    messageBox.show(resourceLibrary.loadText(IDS_SAME_FILE_NAME), information);
    return 0;
  }
  if (editor.isChanged()) {
    const int result = closeReply();
    if (result != 1) return result;
  }
  struct stat status;
  // A missing or empty file is no error: nothing is imported and the result is still 1, so a reply
  // can be started under a new name.
  if (statFile(path, &status) == 0 && status.st_size > 0) {
    const unsigned long size = (unsigned long)status.st_size;
    try {
      const unsigned long imported = editor.importFromFile(path);
      editor.setCursorPosition(0);
      // For a file of 100 bytes ending in 0x1A, 99 are expected: an import of 99 passes, one of 98
      // brings up the box.
      if (imported < expectedImport(path, size))
        messageBox.show(path + resourceLibrary.loadText(IDS_UPLOAD_READ_INCOMPLETE),
                        IMessageBox::okButton | IMessageBox::errorIcon);
    } catch (IException&) {
      // A file that is there but cannot be read: say so and leave the editor empty.
      editor.removeAll();
      messageBox.show("ファイルを読み込めません：" + path, information);
    }
  }
  // Loaded text is not the user's change, so closing it unedited must not ask to save.
  editor.resetChangedFlag();
  return 1;
}

IString ReplyWindow::uploadNameFor(const IString& logPath, const IString& extension) {
  // Neither '.' nor '/' can be the second byte of a double-byte character.
  const unsigned dot = logPath.lastIndexOf('.'), slash = logPath.lastIndexOf('/');
  const IString stem = (dot && dot > slash) ? logPath.subString(1, dot - 1) : logPath;
  return stem + "." + extension;
}

int ReplyWindow::loadUploadFile(ICommandEvent&) {
  const UploadType type = appSettings->uploadType();
  // Comes before uploadFile changes, so an old reply is still saved under its own name.
  if (closeReply() != 1) return 0;
  IString name;
  if (type == UPLOAD_FIXED) {
    name = appSettings->uploadName();
    name.strip();
    if (name.isEmpty()) return 0;
  } else if (type == UPLOAD_AUTOMATIC) {
    name = uploadNameFor(logDocument->fileName(), appSettings->uploadExtension());
  } else {
    // UPLOAD_ASK loads nothing here; the name is asked for when the reply is saved.
    return 0;
  }
  loadFile(name);
  uploadLoaded = 1;
  setTitle("KAPO - " + name);
  uploadFile = name;
  return 1;
}
