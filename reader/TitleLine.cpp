#include "reader/TitleLine.h"

#include <cstring>
#include <string>

#include "reader/Macros.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Position of the next "%" + letter at or after from, npos when none.
size_t findMacro(const std::string& line, char letter, size_t from) {
  for (size_t at = line.find('%', from); at != std::string::npos; at = line.find('%', at + 1))
    if (at + 1 < line.size() && line[at + 1] == letter) return at;
  return std::string::npos;
}

// Every "%" + letter, left to right; what a replacement puts in is not searched again.
// Scratch texts are kept per thread: the split builds one line per message.
void firstPass(std::string& line, const MessageInfo& info) {
  if (line.find('%') == std::string::npos) return;
  thread_local std::string value;
  thread_local std::string result;
  for (char letter : macroLetters) {
    size_t at = findMacro(line, letter, 0);
    if (at == std::string::npos) continue;
    value.clear();
    appendMacroValue(info, letter, value);
    result.assign(line, 0, at);
    size_t from = at;
    while (at != std::string::npos) {
      result.append(line, from, at - from);
      result.append(value);
      from = at + 2;
      at = findMacro(line, letter, from);
    }
    result.append(line, from, std::string::npos);
    line.swap(result);
  }
}

// The line with a mark per byte: set where the second pass put the byte in.
struct MarkedLine {
  std::string text;
  std::string inserted;  // '\1' for a byte that came in with a second-pass value

  // The byte at i for the form test; what lies past the end or was put in reads as a blank.
  char examined(size_t i) const {
    return i < text.size() && !inserted[i] ? text[i] : ' ';
  }
  bool plainAt(size_t at, const char* form, size_t length) const {
    if (at + length > text.size()) return false;
    for (size_t k = 0; k < length; ++k)
      if (inserted[at + k] || text[at + k] != form[k]) return false;
    return true;
  }
  size_t nextPercent(size_t from) const {
    for (size_t i = text.find('%', from); i != std::string::npos; i = text.find('%', i + 1))
      if (!inserted[i]) return i;
    return std::string::npos;
  }
};

void secondPass(MarkedLine& line, const MessageInfo& info) {
  std::string value;
  // Nothing before pos holds a "%" still to be handled: each step only changes the line from
  // its first "%" on.
  size_t pos = 0;
  for (size_t p = line.nextPercent(pos); p != std::string::npos; p = line.nextPercent(pos)) {
    const char d1 = line.examined(p + 1);
    const char d2 = line.examined(p + 2);
    if (!isDigit(d1) || !isDigit(d2)) {
      line.text[p] = ' ';
      pos = p + 1;
      continue;
    }
    const size_t width = size_t(d1 - '0') * 10 + size_t(d2 - '0');
    // At the end of the line (or before put-in text) the letter is a blank that the line
    // does not hold; it names no field either way.
    const bool letterHeld = p + 3 < line.text.size() && !line.inserted[p + 3];
    const char letter = letterHeld ? line.text[p + 3] : ' ';
    const char form[4] = {'%', d1, d2, letter};

    value.clear();
    appendMacroValue(info, letter, value);
    value.resize(width, ' ');

    thread_local MarkedLine result;
    result.text.assign(line.text, 0, p);
    result.inserted.assign(line.inserted, 0, p);
    size_t from = p + (letterHeld ? 4 : 3);
    result.text += value;
    result.inserted.append(width, '\1');
    for (size_t at = line.nextPercent(from); at != std::string::npos;
         at = line.nextPercent(at + 1)) {
      if (!line.plainAt(at, form, 4)) continue;
      result.text.append(line.text, from, at - from);
      result.inserted.append(line.inserted, from, at - from);
      result.text += value;
      result.inserted.append(width, '\1');
      from = at + 4;
      at += 3;
    }
    result.text.append(line.text, from, std::string::npos);
    result.inserted.append(line.inserted, from, std::string::npos);
    line.text.swap(result.text);
    line.inserted.swap(result.inserted);
    pos = p + width;
  }
}

}  // namespace

IString titleLine(const IString& listTemplate, const MessageInfo& info) {
  thread_local MarkedLine line;
  line.text.assign(listTemplate, listTemplate.length());
  firstPass(line.text, info);
  if (line.text.find('%') != std::string::npos) {
    line.inserted.assign(line.text.size(), '\0');
    secondPass(line, info);
  }
  return IString(line.text.data(), unsigned(line.text.size()));
}

namespace {

bool isMacroLetter(char c) {
  for (char letter : macroLetters)
    if (letter == c) return true;
  return false;
}

const IString& textField(const MessageInfo& info, char letter) {
  static const IString none;
  switch (letter) {
    case 'F': return info.forum;
    case 'B': return info.board;
    case 'I': return info.id;
    case 'N': return info.nickname;
    case 'T': return info.title;
    case 'D': return info.date;
    case 'C': return info.time;
    default: return none;
  }
}

}  // namespace

// Compiled are the templates whose every "%" is a macro ("%" and a macro letter), a width form
// whose two digits and letter the template holds itself (the letter no "%"), or a "%" followed
// by the template's end or a byte that is neither "%", a digit nor a macro letter. Then the
// first pass only replaces the template's own macros and the second only its own forms and
// blanks, as long as no value brings in a "%".
TitleFormat::TitleFormat(const IString& listTemplate) : template_(listTemplate), compiled_(true) {
  const char* t = listTemplate;
  const size_t n = listTemplate.length();
  std::string text;
  auto flushText = [&] {
    if (text.empty()) return;
    pieces_.push_back({Piece::text, 0, 0, text});
    text.clear();
  };
  auto useLetter = [&](char letter) {
    if (letter != '\0' && std::strchr("FBINTDC", letter) &&
        textLetters_.find(letter) == std::string::npos)
      textLetters_ += letter;
  };
  for (size_t i = 0; i < n;) {
    if (t[i] != '%') {
      text += t[i++];
      continue;
    }
    if (i + 1 < n && isMacroLetter(t[i + 1])) {
      flushText();
      pieces_.push_back({Piece::field, t[i + 1], 0, std::string()});
      useLetter(t[i + 1]);
      i += 2;
    } else if (i + 3 < n && isDigit(t[i + 1]) && isDigit(t[i + 2]) && t[i + 3] != '%') {
      flushText();
      const size_t width = size_t(t[i + 1] - '0') * 10 + size_t(t[i + 2] - '0');
      pieces_.push_back({Piece::widthField, t[i + 3], width, std::string()});
      useLetter(t[i + 3]);
      i += 4;
    } else if (i + 1 == n || (t[i + 1] != '%' && !isDigit(t[i + 1]))) {
      // A "%" that can begin no form, whatever the values: the second pass makes it a blank.
      text += ' ';
      i += 1;
    } else {
      compiled_ = false;
      pieces_.clear();
      textLetters_.clear();
      return;
    }
  }
  flushText();
}

void TitleFormat::format(const MessageInfo& info, std::string& out) const {
  out.clear();
  bool plain = compiled_;
  for (size_t k = 0; plain && k < textLetters_.size(); ++k) {
    const IString& value = textField(info, textLetters_[k]);
    plain = std::memchr(static_cast<const char*>(value), '%', value.length()) == nullptr;
  }
  if (!plain) {
    const IString line = titleLine(template_, info);
    out.assign(line, line.length());
    return;
  }
  for (const Piece& piece : pieces_) {
    switch (piece.kind) {
      case Piece::text:
        out += piece.bytes;
        break;
      case Piece::field:
        appendMacroValue(info, piece.letter, out);
        break;
      case Piece::widthField: {
        const size_t start = out.size();
        appendMacroValue(info, piece.letter, out);
        out.resize(start + piece.width, ' ');
        break;
      }
    }
  }
}
