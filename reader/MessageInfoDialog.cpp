/*
 * Shows one message record in a small window of its own. The constructor ties a field object to
 * each control, setMessage overwrites them all from a record, and the window keeps no reference to
 * that record, so it may be deleted afterwards.
 */
#include "reader/MessageInfoDialog.h"

#include "reader/MessageInfo.h"
#include "resources/dialogs_program.h"

namespace {

// Wraps the control that the dialog resource already holds under this id, so each id passed here
// must exist in that resource.
IStaticText* valueField(unsigned long id, IWindow* dialog) {
  auto* field = new IStaticText(id, dialog);
  field->setAutoDeleteObject();
  field->setColor(IStaticText::background, IColor(255, 255, 196));
  return field;
}

}  // namespace

MessageInfoDialog::MessageInfoDialog()
    : IFrameWindow(DLG_MESSAGE_INFO, IWindow::desktopWindow(), nullptr) {
  handleEventsFor(this);
  messageNumberText = valueField(ID_INFO_MESSAGE_NUMBER, this);
  commentToText = valueField(ID_INFO_COMMENT_TO, this);
  dateText = valueField(ID_INFO_DATE, this);
  timeText = valueField(ID_INFO_TIME, this);
  headerLineText = valueField(ID_INFO_HEADER_LINE, this);
  forumText = valueField(ID_INFO_FORUM, this);
  boardNumberText = valueField(ID_INFO_BOARD_NUMBER, this);
  boardText = valueField(ID_INFO_BOARD, this);
  idText = valueField(ID_INFO_ID, this);
  nicknameText = valueField(ID_INFO_NICKNAME, this);
  titleText = valueField(ID_INFO_TITLE, this);
  // Stays out of sight until the main window shows it; setMessage works on the hidden window too.
  hide();
}

MessageInfoDialog::~MessageInfoDialog() = default;

// The texts go in as the record holds them, without the stripping that the macros do.
void MessageInfoDialog::setMessage(const MessageInfo& message) {
  messageNumberText->setText(IString(long(message.messageNumber)));
  commentToText->setText(IString(long(message.commentTo)));
  dateText->setText(message.date);
  timeText->setText(message.time);
  headerLineText->setText(IString(long(message.headerLine)));
  forumText->setText(message.forum);
  boardNumberText->setText(IString(long(message.boardNumber)));
  boardText->setText(message.board);
  idText->setText(message.id);
  nicknameText->setText(message.nickname);
  titleText->setText(message.title);
}

const IStaticText* MessageInfoDialog::field(unsigned long id) const {
  for (const IStaticText* text : {messageNumberText, commentToText, dateText, timeText, headerLineText,
                                  forumText, boardNumberText, boardText, idText, nicknameText, titleText})
    if (text->id() == id) return text;
  return nullptr;
}

// Returns false for other commands so that they go on to further handling.
bool MessageInfoDialog::command(ICommandEvent& event) {
  if (event.commandId() != 1) return false;
  // Dismissing a frame that is not modal hides it.
  dismiss(1);
  return true;
}
