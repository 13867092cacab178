#include "reader/MessageInfo.h"

MessageInfo::MessageInfo() { clear(); }

void MessageInfo::clear() {
  headerLine = 0;
  footerLine = 0;
  forum = "";
  board = "";
  messageNumber = 0;
  id = "";
  nickname = "";
  title = "";
  boardNumber = 0;
  date = "";
  time = "";
  commentTo = 0;
}

// IString's empty text needs no allocation, so this is safe to build before main.
const MessageInfo emptyMessageInfo;
