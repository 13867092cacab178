// The title-list line of a message, made from the title-list template.
//
// First pass: the ten macros ("%F" ... "%R") in their order, each over the line as the ones
// before left it. Second pass, until no "%" is left: a "%" with two digits and a letter becomes
// that letter's field cut or padded with blanks to that many bytes (all occurrences of that
// form); any other "%" becomes a blank. "%%" means nothing special here.
//
// A "%" that a first-pass value brought in counts like one of the template's. What the second
// pass itself puts in is never examined again (neither as "%", digit nor letter): otherwise a
// value holding its own form, such as a title "%30T" under the template "%30T", would be found
// again after every replacement without end.
#pragma once

#include "platform/text/IString.h"
#include "reader/MessageInfo.h"

IString titleLine(const IString& listTemplate, const MessageInfo& info);
