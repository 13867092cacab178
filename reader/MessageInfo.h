// MessageInfo: one message found in a log: where it lies in the log's lines and the header
// fields that the service library extracted for it.
//
// The fields hold the library's bytes as they came (blanks and a trailing CR LF included);
// the macro expansions strip them.
#pragma once

#include "platform/text/IString.h"

class MessageInfo {
 public:
  // Everything empty and 0.
  MessageInfo();
  MessageInfo(const MessageInfo& other) = default;
  MessageInfo& operator=(const MessageInfo& other) = default;
  ~MessageInfo() = default;

  // Every text "" and every number 0, the two line numbers included.
  void clear();

  int headerLine;     // 1-based line of the message's first line (its header)
  int footerLine;     // 1-based first line after the message; line count + 1 when no end was seen
  IString forum;      // %F
  IString board;      // %B
  int messageNumber;  // %M
  IString id;         // %I
  IString nickname;   // %N
  IString title;      // %T
  int boardNumber;    // %A
  IString date;       // %D
  IString time;       // %C
  int commentTo;      // %R: the message this one comments on, 0 when none
};

// The record shown when there is no current message; never changed.
extern const MessageInfo emptyMessageInfo;
