#include "reader/MessageInfo.h"

MessageInfo::MessageInfo() { clear(); }

// Empty texts by moving: no text is made for them.
void MessageInfo::clear() {
  headerLine = 0;
  footerLine = 0;
  forum = IString();
  board = IString();
  messageNumber = 0;
  id = IString();
  nickname = IString();
  title = IString();
  boardNumber = 0;
  date = IString();
  time = IString();
  commentTo = 0;
}

// IString's empty text needs no allocation, so this is safe to build before main.
const MessageInfo emptyMessageInfo;
