// AppSettings::setFont: each flag of the chosen font keeps its own bit value.
#include <gtest/gtest.h>

#include <string>

#include "platform/iclui/IFont.h"
#include "reader/AppSettings.h"

namespace {

// Passes fonts with different flags through AppSettings::setFont and reads back the FontSpec,
// where a set flag becomes 32 for bold, 1 for italic, 2 for vector and 4 for fixed, and an unset
// one becomes 0.
TEST(SettingsFontTest, FlagsTakeTheirBitValues) {
  const struct {
    bool bold, italic, vector, fixed;
    long boldValue, italicValue, vectorValue, fixedValue;
  } cases[] = {
      {false, false, false, false, 0, 0, 0, 0},
      {true, false, false, false, 32, 0, 0, 0},
      {false, true, false, false, 0, 1, 0, 0},
      {false, false, true, false, 0, 0, 2, 0},
      {false, false, false, true, 0, 0, 0, 4},
      {true, true, true, true, 32, 1, 2, 4},
  };
  // The single-flag rows would reveal two fields exchanged; the last row shows that the flags do
  // not displace one another.
  for (const auto& c : cases) {
    IFont chosen(IString("IPAGothic"), 12);
    chosen.setBold(c.bold).setItalic(c.italic).useVectorOnly(c.vector).useNonPropOnly(c.fixed);
    // New for every row, so no flag can remain from the row before.
    AppSettings settings;
    settings.setFont(chosen);
    const FontSpec& font = settings.font();
    EXPECT_EQ(std::string(font.faceName), "IPAGothic");
    EXPECT_EQ(font.pointSize, 12);
    EXPECT_EQ(font.bold, c.boldValue);
    EXPECT_EQ(font.italic, c.italicValue);
    EXPECT_EQ(font.vector, c.vectorValue);
    EXPECT_EQ(font.fixed, c.fixedValue);
  }
}

}  // namespace
