/*
 * Builds the frame shared by the text windows around one editor and routes its events. Commands
 * arrive in command, which deals with printing, exit and information texts and gives the rest to
 * the frame's default processing. Menu and mouse events are taken from the editor, so the pop-up
 * menu and the size display belong to the text area. Requests to the main window are posted, and
 * dropped while mainWindow is null.
 */
#include "reader/TextWindow.h"

#include "platform/iclui/IMenuEvent.h"
#include "platform/iclui/IMouseEvent.h"
#include "platform/iclui/ISystemMenu.h"
#include "print/PrintPreviewWindow.h"
#include "reader/MainWindow.h"
#include "reader/References.h"
#include "resources/commands.h"

TextWindow::TextWindow(unsigned long resourceId, IWindow* owner)
    : IFrameWindow(resourceId, IWindow::desktopWindow(), owner,
                   IFrameWindow::defaultStyle() | IFrameWindow::accelerator |
                       IFrameWindow::shellPosition | IFrameWindow::noMoveWithOwner),
      editor(WID_EDITOR, this, this),
      popUpMenu(resourceId, this),
      messageBox(this),
      toolBar(WID_TOOLBAR, this, this),
      infoArea(WID_INFOAREA, this, this) {
  ISystemMenu(this).disableItem(SC_CLOSE);
  addExtension(&infoArea, belowClient, 24, thinLine);
  addExtension(&toolBar, aboveClient, 24, thinLine);
  messageBox.setTitle(resourceLibrary.loadText(IDS_APP_TITLE));
  setAutoDestroyWindow(false);
  setClient(&editor);
  IFrameHandler::handleEventsFor(this);
  IMenuHandler::handleEventsFor(&editor);
  IMouseHandler::handleEventsFor(&editor);
  // Building the editor counts as a change of its text; nothing has been typed yet.
  editor.resetChangedFlag();
}

TextWindow::~TextWindow() = default;

void TextWindow::setText(const IString& text) { editor.setText(text); }

// The qualified call is needed: setText of this class fills the editor, so a plain call would
// replace the text instead of the title.
void TextWindow::setTitle(const IString& title) { IWindow::setText(title); }

void TextWindow::setEditorFont(const IFont& font) { editor.setFont(font); }

void TextWindow::enableWindow() { IWindow::enable(true); }

void TextWindow::disableWindow() { IWindow::enable(false); }

TextWindow& TextWindow::setFocus() {
  IFrameWindow::setFocus();
  // Comes second so that the keyboard focus ends up in the editor and not on the frame.
  editor.setFocus();
  return *this;
}

void TextWindow::setInfoText(const char* text) { infoArea.setText(text); }

bool TextWindow::command(ICommandEvent& event) {
  switch (event.commandId()) {
    case TOOL_PRINT:
    case CMD_PRINT:
      printText();
      break;
    case TOOL_EXIT:
    case CMD_EXIT:
      if (mainWindow) mainWindow->postEvent(WM_CLOSE);
      break;
    case CMD_SHOW_INFO_TEXT:
      // The text travels as a pointer in the second parameter, so whoever sends this command must
      // keep it alive until it is handled here.
      setInfoText(event.parameter2().asCharString());
      break;
    default:
      // The frame's default processing hands it to the client, the editor.
      IFrameWindow::defaultProcedure(event);
      break;
  }
  // Reached by every case, so a command already given to the default processing also counts as
  // handled and is not processed again.
  event.setResult(0);
  return true;
}

void TextWindow::printText() {
  // The print window keeps a copy, shows itself and takes the focus.
  printPreviewWindow->show(editor.text());
}

bool TextWindow::closed(IFrameEvent& event) { return IFrameHandler::closed(event); }

bool TextWindow::showPopUpMenu(IMenuEvent& event) {
  popUpMenu.show(event.mousePosition(), &editor);
  return true;
}

// Counts afresh on each move, and replaces whatever setInfoText put there: 12 lines with 340 bytes
// show as "12行／340バイト".
bool TextWindow::mouseMoved(IMouseEvent&) {
  const IString size = IString(editor.numberOfLines()) + "行／" + IString(editor.textLength()) + "バイト";
  infoArea.setText(size);
  return true;
}

void TextWindow::switchTo(TextWindow& other) {
  // The restore waits in the other window's queue, while the focus call below runs at once.
  other.postEvent(WM_SYSCOMMAND, IEventParameter1((unsigned long)SC_RESTORE));
  other.setFocus();
}

void TextWindow::postToMainWindow(unsigned long commandId) {
  if (mainWindow) mainWindow->postEvent(WM_COMMAND, IEventParameter1(commandId), IEventParameter2(0UL));
}
