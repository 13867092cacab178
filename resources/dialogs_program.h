// Dialogs of the program itself: the information window, the product information and the
// splash window (the product information without its buttons).
#pragma once

#include "platform/pm/resourcedata.h"

enum : ULONG {
  DLG_PRODUCT_INFO = 4176,
  ID_PRODUCT_ICON = 4178,  // also the pointer resource the dialog shows
  ID_PRODUCT_VERSION = 4179,
  ID_PRODUCT_NAME = 8181,
  ID_PRODUCT_NOTICE1 = 8182,
  ID_PRODUCT_NOTICE2 = 8183,
  DLG_MESSAGE_INFO = 4240,
  ID_INFO_BOARD_NUMBER = 4241,
  ID_INFO_BOARD = 4242,
  ID_INFO_FORUM = 4243,
  ID_INFO_MESSAGE_NUMBER = 4244,
  ID_INFO_COMMENT_TO = 4245,
  ID_INFO_ID = 4246,
  ID_INFO_NICKNAME = 4247,
  ID_INFO_DATE = 4248,
  ID_INFO_TIME = 4249,
  ID_INFO_TITLE = 4250,
  ID_INFO_HEADER_LINE = 4251,
};

ResourceList<const DialogTemplate*> programWindowDialogs();
