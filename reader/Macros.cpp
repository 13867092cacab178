/*
 * Turns the fields of a message record into text, one macro letter at a time or for a whole header
 * template. appendMacroValue and macroValue answer the same ten letters, one onto a growing
 * std::string, the other into an IString, so a letter added to one belongs in the other and in
 * macroLetters. expandMacros runs macroValue over that table and replaces each macro in turn.
 */
#include "reader/Macros.h"

#include <charconv>

const char macroLetters[10] = {'F', 'B', 'M', 'I', 'N', 'T', 'A', 'D', 'C', 'R'};

namespace {

IString stripped(const IString& text) {
  IString copy = text;
  return copy.strip();
}

bool isWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Moves two pointers inwards and appends what lies between them, so no stripped copy is made; a
// text of white space only brings both to the same place and adds nothing.
void appendStripped(const IString& text, std::string& out) {
  const char* begin = text;
  const char* end = begin + text.length();
  while (begin < end && isWhiteSpace(*begin)) ++begin;
  while (end > begin && isWhiteSpace(end[-1])) --end;
  out.append(begin, end);
}

// Sixteen bytes hold the longest 32-bit int, "-2147483648" with 11 characters. to_chars writes no
// end byte, so result.ptr marks where the digits stop.
void appendNumber(int value, std::string& out) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

}  // namespace

bool appendMacroValue(const MessageInfo& info, char letter, std::string& out) {
  switch (letter) {
    case 'F': appendStripped(info.forum, out); return true;
    case 'B': appendStripped(info.board, out); return true;
    case 'M': appendNumber(info.messageNumber, out); return true;
    case 'I': appendStripped(info.id, out); return true;
    case 'N': appendStripped(info.nickname, out); return true;
    case 'T': appendStripped(info.title, out); return true;
    case 'A': appendNumber(info.boardNumber, out); return true;
    case 'D': appendStripped(info.date, out); return true;
    case 'C': appendStripped(info.time, out); return true;
    case 'R': appendNumber(info.commentTo, out); return true;
    default: return false;
  }
}

bool macroValue(const MessageInfo& info, char letter, IString& value) {
  switch (letter) {
    case 'F': value = stripped(info.forum); return true;
    case 'B': value = stripped(info.board); return true;
    case 'M': value = IString(info.messageNumber); return true;
    case 'I': value = stripped(info.id); return true;
    case 'N': value = stripped(info.nickname); return true;
    case 'T': value = stripped(info.title); return true;
    case 'A': value = IString(info.boardNumber); return true;
    case 'D': value = stripped(info.date); return true;
    case 'C': value = stripped(info.time); return true;
    case 'R': value = IString(info.commentTo); return true;
    default: value = IString(); return false;
  }
}

// With forum "PC", the template "%%F %F" first becomes a zero byte and "F %F", then a zero byte
// and "F PC", and comes out as "%%F PC".
IString expandMacros(const IString& headerTemplate, const MessageInfo& info) {
  const IString percents("%%");
  const IString shield('\0');
  IString text = headerTemplate;
  // A zero byte cannot come from a template or a field, so it marks "%%" safely.
  text.change(percents, shield);
  IString value;
  // A title holding "%D" gets the date, since D follows T in the table; one holding "%F" keeps it,
  // since F is already done.
  for (char letter : macroLetters) {
    macroValue(info, letter, value);
    text.change(IString('%') + letter, value);
  }
  text.change(shield, percents);
  return text;
}
