// The store of a log's lines: texts and pointers across the growth of the pointer array and
// the blocks of texts, emptied for reuse, trimmed and handed over.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "reader/LineStore.h"

namespace {

// Line k (1-based) of the test: lengths from 0 to 60 bytes, every 1,000th one of 1,023.
std::string lineText(int k) {
  const size_t length = k % 1000 == 0 ? 1023 : size_t(k % 61);
  std::string text(length, char('a' + k % 26));
  if (length >= 8) std::memcpy(&text[0], &k, sizeof k);
  for (char& c : text)
    if (c == '\0') c = '0';
  return text;
}

void fill(LineStore& store, int count) {
  for (int k = 1; k <= count; ++k) {
    const std::string text = lineText(k);
    ASSERT_TRUE(store.add(text.data(), text.size())) << k;
  }
}

void expectLines(const LineStore& store, int count) {
  ASSERT_EQ(store.count(), count);
  for (int k = 1; k <= count; ++k) {
    ASSERT_EQ(store.texts()[k - 1], store.at(k)->text()) << k;
    ASSERT_EQ(std::string(store.at(k)->text()), lineText(k)) << k;
  }
}

TEST(LineStoreTest, TextsStayAcrossGrowthBlocksReuseAndTrim) {
  LineStore store;
  EXPECT_EQ(store.at(1), nullptr);
  // Past a million pointers and 16 MB of texts: the array grows twice, the texts fill blocks.
  const int many = 2300000;
  fill(store, many);
  expectLines(store, many);
  for (int number : {0, -1, many + 1}) EXPECT_EQ(store.at(number), nullptr) << number;

  // Emptied and filled again with fewer lines, in the memory kept.
  store.clear();
  EXPECT_EQ(store.count(), 0);
  EXPECT_EQ(store.at(1), nullptr);
  fill(store, 1000);
  expectLines(store, 1000);
  // Trimmed, it hands over what the fewer lines leave unused and keeps them whole.
  EXPECT_NE(store.trim(), nullptr);
  expectLines(store, 1000);
  fill(store, 0);
  const std::string more = "one more\r\n";
  ASSERT_TRUE(store.add(more.data(), more.size()));
  EXPECT_STREQ(store.at(1001)->text(), "one more\r\n");

  // Handed over, the store is empty and starts again from nothing.
  std::unique_ptr<os::Released> taken = store.take();
  EXPECT_NE(taken, nullptr);
  EXPECT_EQ(store.count(), 0);
  EXPECT_EQ(store.at(1), nullptr);
  EXPECT_EQ(store.take(), nullptr);
  ASSERT_TRUE(store.add("x", 1));
  EXPECT_STREQ(store.at(1)->text(), "x");
  EXPECT_EQ(store.trim(), nullptr);
}

}  // namespace
