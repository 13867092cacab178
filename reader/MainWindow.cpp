/*
 * Builds the program's top window, turns its commands into calls on the log document, and keeps
 * window places and the font in step with the settings. Menu entries, tool buttons and the
 * document's notifications arrive in command, where a CMD_ id shares its branch with its TOOL_
 * twin if it has one. A double click on a title only sets the document's current message; the
 * selection and the information window follow when CMD_CURRENT_MESSAGE comes in. The document
 * numbers messages from 1 and the title list from 0, so code that crosses over adds or takes off
 * 1. The constructor loads the settings before anything reads them, and closed saves them.
 */
#include "reader/MainWindow.h"

#include "platform/iclui/IException.h"
#include "platform/iclui/IFileDialog.h"
#include "platform/iclui/IFont.h"
#include "platform/iclui/IFontDialog.h"
#include "platform/iclui/IHelpWindow.h"
#include "platform/iclui/IMouseEvent.h"
#include "platform/os/filefind.h"
#include "print/PrintPreviewWindow.h"
#include "reader/AppSettings.h"
#include "reader/LogDocument.h"
#include "reader/MessageWindow.h"
#include "reader/ProductInfoDialog.h"
#include "reader/References.h"
#include "reader/ReplyWindow.h"
#include "reader/SettingsWindow.h"
#include "reader/SplashWindow.h"
#include "reader/TextFile.h"
#include "resources/commands.h"

namespace {

// A stored rectangle is used only when none of its values is -1 ("not stored").
bool isStored(const IRectangle& r) {
  return r.left() != -1 && r.bottom() != -1 && r.width() != -1 && r.height() != -1;
}

// Kept on the screen: the origin not below 0, at least 100 pixels each way, not past the
// screen's top and right edges.
template <class Window>
void placeOnScreen(Window& window, IRectangle r, long screenWidth, long screenHeight) {
  // The lower limit of 100 is applied first and the screen limit after it, so near the edge the
  // screen wins. On a screen 1024 wide, left 900 with width 50 gives 100 and with width 300 gives
  // 124, while left 980 gives 44 in both cases.
  long x = r.left() < 0 ? 0 : r.left(), y = r.bottom() < 0 ? 0 : r.bottom();
  long width = r.width() < 100 ? 100 : r.width(), height = r.height() < 100 ? 100 : r.height();
  if (width > screenWidth - x) width = screenWidth - x;
  if (height > screenHeight - y) height = screenHeight - y;
  window.sizeTo(ISize(width, height));
  window.moveTo(IPoint(x, y));
}

// closed asks this so that the rectangle of a minimized or maximized main, message or reply window
// does not replace the stored one.
bool isNormalSize(const IFrameWindow& frame) { return !frame.isMinimized() && !frame.isMaximized(); }

}  // namespace

bool MainHelpHandler::helpUndefined(IEvent&) { return false; }

// The shell gives the frame its first place: without a stored rectangle it would have no size.
MainWindow::MainWindow()
    : IFrameWindow(RES_MAIN_WINDOW, IWindow::desktopWindow(), nullptr,
                   IFrameWindow::defaultStyle() | IFrameWindow::accelerator |
                       IFrameWindow::shellPosition),
      menuBar(RES_MAIN_WINDOW, this),
      titleList(WID_TITLELIST, this, this),
      messageBox(this),
      toolBar(WID_TOOLBAR, this, this),
      infoArea(WID_INFOAREA, this, this),
      helpHandler(nullptr) {
  // These windows must exist before placeWindows moves them and before applyStoredFont hands the
  // message and reply editors their font.
  messageWindow = new MessageWindow(this);
  replyWindow = new ReplyWindow(this);
  // Its printer may ask for a printer font here, before anything is placed.
  printPreviewWindow = new PrintPreviewWindow(handle(), "KAPO-印刷", nullptr);
  // placeWindows and applyStoredFont read what is loaded here, so this call comes before both.
  appSettings->load(this);
  titleList.setColor(IListBox::background, IColor(204, 204, 204));
  placeWindows();
  createToolButtons();
  update();

  helpWindow = new IHelpWindow(HELP_TABLE_MAIN, this);
  helpHandler = new MainHelpHandler;
  try {
    // A help library that fails to load is reported and start-up goes on; helpWindow stays set, so
    // the help commands still reach it.
    helpWindow->addLibraries("KAPO.HLP");
  } catch (IException& exception) {
    showException(exception);
  }
  helpWindow->setTitle("KAPO ヘルプ");
  helpHandler->handleEventsFor(this);
  messageBox.setTitle(resourceLibrary.loadText(IDS_APP_TITLE));
  setIcon(RES_MAIN_ICON);

  setClient(&titleList);
  setWindowText("KAPO");
  titleList.setFocus();

  // Attached last, when the child windows, the help and the client are in place, because the
  // handler methods use them.
  ICommandHandler::handleEventsFor(this);
  IFrameHandler::handleEventsFor(this);
  IMouseClickHandler::handleEventsFor(this);

  applyStoredFont();

  // The user may have closed the splash window through its system menu meanwhile.
  if (splashWindow && splashWindow->isValid()) splashWindow->close();
}

MainWindow::~MainWindow() {
  // command tests helpWindow for null before using it, so the pointers are emptied along with the
  // deletes.
  delete helpHandler;
  helpHandler = nullptr;
  delete helpWindow;
  helpWindow = nullptr;
  delete printPreviewWindow;
  printPreviewWindow = nullptr;
}

void MainWindow::setWindowText(const IString& text) { IWindow::setText(text); }

void MainWindow::setInfoText(const char* text) { infoArea.setText(text); }

MainWindow& MainWindow::setFocus() {
  IFrameWindow::setFocus();
  // The list comes second so that the keyboard ends up there and not on the frame.
  titleList.setFocus();
  return *this;
}

void MainWindow::placeWindows() {
  const long screenWidth = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  const long screenHeight = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  IRectangle main, message, reply, info, print;
  appSettings->windowRects(main, message, reply, info, print);
  // A window whose rectangle is not stored is left where it was created.
  if (isStored(main)) placeOnScreen(*this, main, screenWidth, screenHeight);
  if (isStored(message)) placeOnScreen(*messageWindow, message, screenWidth, screenHeight);
  if (isStored(reply)) placeOnScreen(*replyWindow, reply, screenWidth, screenHeight);
  if (isStored(print)) placeOnScreen(*printPreviewWindow, print, screenWidth, screenHeight);
  // The information window is only moved, never sized, so its stored width and height count for
  // nothing but the isStored test.
  if (isStored(info))
    infoDialog.moveTo(IPoint(info.left() < 0 ? 0 : info.left(), info.bottom() < 0 ? 0 : info.bottom()));
}

void MainWindow::createToolButtons() {
  // The count passed below is taken from this array, so a new button needs only its id here, plus
  // a case in command to act on it.
  static const unsigned long buttons[] = {TOOL_OPEN,        TOOL_SAVE,     TOOL_EXIT,
                                          TOOL_PRINT,       TOOL_FONT,     TOOL_INFO_WINDOW,
                                          TOOL_SETTINGS,    TOOL_CHOOSE_BBS, TOOL_PRODUCT_INFO,
                                          TOOL_HELP};
  fillToolBarOrExit([&] {
    addExtension(&infoArea, belowClient, 24, thinLine);
    addExtension(&toolBar, aboveClient, 24, thinLine);
    addToolButtons(toolBar, buttons, sizeof buttons / sizeof buttons[0]);
  });
}

void MainWindow::applyStoredFont() {
  // Runs after load and after the editors' windows exist. The flags are numbers, and any value but
  // 0 counts as set.
  const FontSpec& stored = appSettings->font();
  // Nothing stored yet: the windows keep the dialog font.
  if (stored.faceName.isEmpty() || stored.pointSize <= 0) return;
  IFont font(this);
  font.useVectorOnly(stored.vector != 0);
  font.useNonPropOnly(stored.fixed != 0);
  font.setName(stored.faceName);
  // The test above has ruled out 0 and less; a negative size would become a huge one in this cast.
  font.setPointSize((unsigned long)stored.pointSize);
  font.setBold(stored.bold != 0);
  font.setItalic(stored.italic != 0);
  titleList.setFont(font);
  replyWindow->setEditorFont(font);
  messageWindow->setEditorFont(font);
}

// Returns true for every id, unknown ones included, so a command is finished here. CMD_LOG_SPLIT,
// CMD_CURRENT_MESSAGE and CMD_SHOW_INFO_TEXT are not user choices but messages from other parts of
// the program, the last two with their value in parameter 2.
bool MainWindow::command(ICommandEvent& event) {
  switch (event.commandId()) {
    case CMD_OPEN:
    case TOOL_OPEN:
      openLog();
      break;
    case CMD_SAVE:
    case TOOL_SAVE:
      saveAll();
      break;
    case CMD_PRINT:
    case TOOL_PRINT:
      printTitleList();
      break;
    case CMD_EXIT:
    case TOOL_EXIT:
      close();
      break;
    case CMD_CHOOSE_BBS:
    case TOOL_CHOOSE_BBS:
      chooseBBS();
      break;
    case CMD_INFO_WINDOW:
    case TOOL_INFO_WINDOW:
      toggleInfoWindow();
      break;
    case CMD_SETTINGS:
    case TOOL_SETTINGS:
      showSettings();
      break;
    case CMD_FONT:
    case TOOL_FONT:
      changeFont();
      break;
    case CMD_HELP:
    case TOOL_HELP:
      if (helpWindow) helpWindow->show(IHelpWindow::general);
      break;
    case CMD_HELP_USAGE:
      if (helpWindow) helpWindow->show(PANEL_HELP_USAGE);
      break;
    case CMD_KEYS_HELP:
      if (helpWindow) helpWindow->show(PANEL_KEYS_HELP);
      break;
    case CMD_PRODUCT_INFO:
    case TOOL_PRODUCT_INFO:
      showProductInfo();
      break;
    case CMD_LOG_SPLIT:
      logSplit();
      break;
    case CMD_CURRENT_MESSAGE:
      currentMessageChanged(event.parameter2().asUnsignedLong());
      break;
    case CMD_SHOW_INFO_TEXT:
      // Parameter 2 is a bare pointer to the text, so the sender must keep the text alive until
      // this call is over.
      setInfoText(event.parameter2().asCharString());
      break;
    default:
      break;
  }
  event.setResult(0);
  // The client, the title list, sees every command too and takes no action on it.
  IFrameWindow::defaultProcedure(event);
  return true;
}

void MainWindow::openLog() {
  IString start;
  const IString& current = logDocument->fileName();
  if (!current.isEmpty()) {
    // Positions count from 1 and 0 means no slash. For "/logs/a.log" slash is 6 and start becomes
    // "/logs/"; with no slash start stays empty and the dialog gets the bare pattern.
    const unsigned slash = current.lastIndexOf('/');
    if (slash) start = current.subString(1, slash);
  } else {
    start = appSettings->downloadDirectory();
  }
  IFileDialog::Settings settings;
  settings.setOpenDialog();
  settings.setFileName(start + "*." + appSettings->logExtension());
  IFileDialog dialog(nullptr, this, settings);
  // The open reply is asked about only once a file has been picked, so cancelling the dialog
  // leaves it alone. Any answer but 1 keeps the present log open.
  if (!dialog.pressedOK() || replyWindow->closeReply() != 1) return;
  // A result of 0 leads straight on to CMD_CHOOSE_BBS, sent through command as if the user had
  // chosen it.
  if (logDocument->open(dialog.fileName()) == 0)
    sendEvent(WM_COMMAND, IEventParameter1((unsigned long)CMD_CHOOSE_BBS), IEventParameter2(0UL));
}

void MainWindow::saveAll() {
  const IString start = lastSaveAllName.isEmpty()
                            ? appSettings->allSaveDirectory() + "*." + appSettings->allSaveExtension()
                            : sameDirectoryPattern(lastSaveAllName);
  SaveTarget target;
  target.path = chooseSaveTarget(this, start, "ファイルへ保存");
  if (target.path.isEmpty()) return;
  // Neither the open log nor the reply's upload file may be the target: the messages are still
  // being read from the one, and the other holds the user's own text.
  target.refused = {logDocument->fileName(), replyWindow->uploadFileName()};
  target.overwriteQuestion = "ファイルが存在します．上書きしますか？\n「いいえ」を選択すると追加保存になります";
  // lastSaveAllName is filled through this pointer alone. While it is empty, the dialog starts
  // from the directory and extension in the settings.
  target.remember = &lastSaveAllName;
  saveToTarget(messageBox, target, [&](TextFile& file) {
    IString text;
    // A message whose text cannot be had is skipped and the loop goes on; a failed write ends it.
    for (unsigned long n = 1; n <= logDocument->messageCount(); ++n)
      if (logDocument->messageText(n, text) && !file.write(text)) break;
  });
}

void MainWindow::printTitleList() {
  IString text;
  for (unsigned long i = 0; i < titleList.count(); ++i) text += titleList.itemText(i) + "\r\n";
  printPreviewWindow->show(text);
}

void MainWindow::chooseBBS() { logDocument->split(&titleList); }

void MainWindow::toggleInfoWindow() {
  // The menu's check mark is the only record of whether the window is shown, so mark and window
  // must change together.
  if (menuBar.isItemChecked(CMD_INFO_WINDOW)) {
    menuBar.uncheckItem(CMD_INFO_WINDOW);
    infoDialog.hide();
  } else {
    menuBar.checkItem(CMD_INFO_WINDOW);
    infoDialog.show();
    infoDialog.setFocus();
  }
}

void MainWindow::showSettings() {
  // Destroying the window hands the pages' values to the settings.
  SettingsWindow settings(this);
  settings.showModally();
}

void MainWindow::changeFont() {
  IFont font(&titleList);
  IFontDialog::Settings settings;
  settings.setPreviewText("PM-QE-KAP pm-qe-kap 漢字");
  IFontDialog dialog(nullptr, this, font, settings);
  if (!dialog.pressedOK()) return;
  // Reached only after OK, so Cancel changes neither settings nor windows. The list and the two
  // editors are the same three that applyStoredFont serves at start-up.
  appSettings->setFont(font);
  titleList.setFont(font);
  messageWindow->setEditorFont(font);
  replyWindow->setEditorFont(font);
}

void MainWindow::showProductInfo() {
  ProductInfoDialog dialog(this, "Version 2.04");
  dialog.showModally();
}

void MainWindow::logSplit() {
  setWindowText("KAPO:Main - " + logDocument->fileName());
  // An empty log has no row 0 to select.
  if (!titleList.isEmpty()) titleList.select(0);
}

void MainWindow::currentMessageChanged(unsigned long number) {
  // With 5 titles, number 5 selects row 4, while 0 and 6 are ignored and leave the selection and
  // the information window as they were.
  if (number == 0 || number > titleList.count()) return;
  titleList.select(number - 1);
  infoDialog.setMessage(logDocument->currentMessage());
}

bool MainWindow::closed(IFrameEvent& event) {
  if (replyWindow && replyWindow->isValid()) {
    // Asked before anything is closed or stored: on 0 the event counts as handled, and the program
    // stays open with its windows untouched.
    if (replyWindow->closeReply() == 0) return true;
    replyWindow->close();
    if (isNormalSize(*replyWindow)) appSettings->setReplyWindowRect(replyWindow->rect());
  }
  if (messageWindow && messageWindow->isValid()) {
    messageWindow->close();
    if (isNormalSize(*messageWindow)) appSettings->setMessageWindowRect(messageWindow->rect());
  }
  appSettings->setPrintWindowRect(printPreviewWindow->rect());
  if (infoDialog.isValid()) infoDialog.close();
  if (isNormalSize(*this)) appSettings->setMainWindowRect(rect());
  // Saving waits until the rectangles above have been handed to the settings; one set later would
  // not reach the file.
  try {
    appSettings->save(this);
  } catch (IException& exception) {
    // What could be written is written; the program still ends.
    showException(exception);
  }
  return IFrameHandler::closed(event);
}

bool MainWindow::mouseClicked(IMouseClickEvent& event) {
  // Other clicks return false and so stay open to further handling. A double click on the list
  // returns true even when no row is selected.
  if (event.windowUnderPointer() != &titleList || event.mouseButton() != IMouseClickEvent::button1 ||
      event.mouseAction() != IMouseClickEvent::doubleClick)
    return false;
  const long selected = titleList.selection();
  if (selected != IListBox::notFound) {
    logDocument->setCurrent((unsigned long)selected + 1);
    // Posted, so a minimized message window is restored after this handler has returned; the focus
    // is set at once.
    messageWindow->postEvent(WM_SYSCOMMAND, IEventParameter1((unsigned long)SC_RESTORE));
    messageWindow->setFocus();
  }
  return true;
}

bool MainWindow::mouseMoved(IMouseEvent& event) {
  if (event.windowUnderPointer() == &titleList) {
    const IString count = IString(titleList.count()) + "　メッセージ";
    setInfoText(count);
  }
  // Returning false lets the pointer movement be handled further, as only the text has been
  // updated here.
  return false;
}
