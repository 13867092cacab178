// Helpers of the control classes.
#include "platform/pm/controls.h"

#include <cstring>

#include "platform/pm/qtext.h"
#include "platform/text/cp932.h"

namespace pm {
namespace detail {

// Translates between the program's Shift-JIS texts, byte offsets and packed message parameters and
// the QString forms the control classes work with.
QString mnemonicText(const std::string& sjis) {
  QString t = toQ(sjis);
  // Existing "&" are doubled first, or the marks made from "~" would be doubled too: "A~B&C"
  // becomes "A&B&&C".
  t.replace(QLatin1Char('&'), QLatin1String("&&"));
  t.replace(QLatin1Char('~'), QLatin1Char('&'));
  return t;
}

int indexOfByte(const QString& text, long byteOffset) {
  long bytes = 0;
  int i = 0;
  // An offset inside a double-byte character gives the index after it, and a surrogate pair is
  // measured as one character.
  while (i < text.size() && bytes < byteOffset) {
    int n = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
    bytes += static_cast<long>(sjisLength(text.mid(i, n)));
    i += n;
  }
  return i;
}

long byteOfIndex(const QString& text, int index) {
  return static_cast<long>(sjisLength(text.left(std::max(0, std::min(index, int(text.size()))))));
}

ULONG copyOut(const std::string& text, char* buffer, ULONG cch) {
  if (!buffer || cch == 0) return 0;
  size_t limit = std::min<size_t>(text.size(), cch - 1);
  size_t n = 0;
  // Walks whole characters: two double-byte characters and cch 4 leave a limit of 3, so one
  // character, 2 bytes, is copied.
  while (n < limit) {
    size_t step = cp932::isDbcsLeadByte(static_cast<unsigned char>(text[n])) ? 2 : 1;
    if (n + step > limit) break;
    n += step;
  }
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
  return static_cast<ULONG>(n);
}

LONG indexParam(MPARAM mp) {
  auto v = static_cast<LONG>(reinterpret_cast<intptr_t>(mp));
  // 0xfffe, for example, becomes -2.
  if (v >= 0xfffc && v <= 0xffff) return v - 0x10000;
  return v;
}

const char* paramText(MPARAM mp1) {
  auto* p = static_cast<PWNDPARAMS>(PVOIDFROMMP(mp1));
  if (!p || !(p->fsStatus & WPM_TEXT)) return nullptr;
  return p->pszText ? p->pszText : "";
}

}  // namespace detail
}  // namespace pm
