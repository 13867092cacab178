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

#include <string>
#include <vector>

#include "platform/text/IString.h"
#include "reader/MessageInfo.h"

IString titleLine(const IString& listTemplate, const MessageInfo& info);

// The template compiled once for a split: its text, its macros and its width forms as pieces
// put together for each record without searching the line again. A template holding a "%" of
// any other kind (one that a field value could turn into a form), or a record whose fields in
// use hold a "%", takes titleLine itself, so the line is the same either way.
class TitleFormat {
 public:
  explicit TitleFormat(const IString& listTemplate);
  // The line of info, written over out.
  void format(const MessageInfo& info, std::string& out) const;
  // Whether the template was compiled (false: every record takes titleLine).
  bool compiled() const { return compiled_; }

 private:
  struct Piece {
    enum Kind { text, field, widthField } kind;
    char letter;
    size_t width;
    std::string bytes;  // for text
  };
  IString template_;
  std::vector<Piece> pieces_;
  std::string textLetters_;  // the text fields the pieces use
  bool compiled_;
};
