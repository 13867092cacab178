// The ten macro letters of header templates and title-list lines, and the expansion of a
// header template from a message record.
//
// "%F" forum, "%B" board, "%M" message number, "%I" ID, "%N" nickname, "%T" title,
// "%A" board number, "%D" date, "%C" time, "%R" the message commented on. Texts go in without
// leading and trailing white space, numbers in decimal. The letters are upper case only.
#pragma once

#include <string>

#include "platform/text/IString.h"
#include "reader/MessageInfo.h"

// The letters in the order in which they are expanded.
extern const char macroLetters[10];

// The value of macro letter for info; false (value emptied) for a letter that names no macro.
bool macroValue(const MessageInfo& info, char letter, IString& value);
// The same appended to out, without making a text of its own (the title list builds one line
// per message).
bool appendMacroValue(const MessageInfo& info, char letter, std::string& out);

// A header template with its macros filled in from info. "%%" passes through as "%%" and
// shields the byte behind it. The macros go in the table's order, each over the result of the
// ones before, so a value holding a later macro has it expanded, one holding an earlier macro
// keeps it.
IString expandMacros(const IString& headerTemplate, const MessageInfo& info);
