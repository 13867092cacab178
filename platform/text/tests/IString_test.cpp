// Narrow literals here are Shift-JIS (the file is compiled for code page 932).
#include "platform/text/IString.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string bytesOf(const IString& s) { return std::string(static_cast<const char*>(s), s.length()); }

TEST(IStringTest, Construction) {
  EXPECT_EQ(bytesOf(IString()), "");
  EXPECT_EQ(bytesOf(IString(static_cast<const char*>(nullptr))), "");
  EXPECT_EQ(bytesOf(IString("表示")), "\x95\x5C\x8E\xA6");
  EXPECT_EQ(IString("表示").length(), 4u);
  // A buffer keeps the bytes before its first NUL, and never reads past its length.
  EXPECT_EQ(bytesOf(IString("ab\0cd", 5)), "ab");
  EXPECT_EQ(bytesOf(IString("abcdef", 3)), "abc");
  EXPECT_EQ(bytesOf(IString(static_cast<const void*>(nullptr), 4)), "");
  // The one way to hold a zero byte.
  EXPECT_EQ(IString('\0').length(), 1u);
  EXPECT_EQ(bytesOf(IString('x')), "x");
  // Numbers in decimal.
  struct Case {
    IString made;
    const char* text;
  } numbers[] = {{IString(0), "0"},
                 {IString(-5), "-5"},
                 {IString(INT_MIN), "-2147483648"},
                 {IString(4294967295u), "4294967295"},
                 {IString(LONG_MIN), "-9223372036854775808"},
                 {IString(ULONG_MAX), "18446744073709551615"}};
  for (const Case& c : numbers) EXPECT_EQ(bytesOf(c.made), c.text);
  // The C view is terminated, also of the empty text.
  EXPECT_EQ(std::strlen(IString()), 0u);
  IString s("abc");
  EXPECT_EQ(static_cast<const char*>(s)[3], '\0');
}

TEST(IStringTest, CopiesShareUntilOneChanges) {
  IString a("shared text");
  IString b = a;
  EXPECT_TRUE(a.sharesBufferWith(b));
  b += "!";
  EXPECT_FALSE(a.sharesBufferWith(b));
  EXPECT_EQ(a, "shared text");
  EXPECT_EQ(b, "shared text!");

  // Every changing operation leaves the other copies alone.
  IString original(" Ab表c ");
  std::vector<IString> copies(8, original);
  copies[0].strip();
  copies[1].change("b", "x");
  copies[2].insert("z", 1);
  copies[3].remove(2, 1);
  copies[4].upperCase();
  copies[5].lowerCase();
  copies[6] += 'q';
  copies[7].stripTrailing();
  for (const IString& copy : copies) EXPECT_FALSE(copy.sharesBufferWith(original));
  EXPECT_EQ(original, " Ab表c ");

  IString moved = std::move(copies[0]);
  EXPECT_EQ(moved, "Ab表c");
}

TEST(IStringTest, CopiesOnManyThreads) {
  // Copies of one text used and changed on several threads at once.
  IString shared("line of a log\r\n");
  std::vector<std::thread> threads;
  std::vector<int> failures(8, 0);
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([t, shared, &failures] {
      for (int i = 0; i < 5000; ++i) {
        IString copy = shared;
        copy.stripTrailing();
        IString other = shared;
        if (copy != "line of a log" || other.length() != 15) ++failures[t];
      }
    });
  for (std::thread& thread : threads) thread.join();
  for (int f : failures) EXPECT_EQ(f, 0);
  EXPECT_EQ(shared, "line of a log\r\n");
}

TEST(IStringTest, PositionsCountFromOne) {
  IString s("abcabc");
  EXPECT_EQ(s[1], 'a');
  EXPECT_EQ(s[6], 'c');
  EXPECT_EQ(s[0], '\0');
  EXPECT_EQ(s[7], '\0');
  EXPECT_EQ(s[-1], '\0');

  struct Find {
    const char* pattern;
    unsigned start;
    unsigned index;
    unsigned last;  // lastIndexOf from the end
  } finds[] = {
      {"a", 1, 1, 4}, {"bc", 1, 2, 5}, {"bc", 3, 5, 5}, {"abc", 5, 0, 4},
      {"x", 1, 0, 0}, {"", 1, 0, 0},   {"a", 0, 1, 4},  {"c", 7, 0, 6},
  };
  for (const Find& f : finds) {
    EXPECT_EQ(s.indexOf(f.pattern, f.start), f.index) << f.pattern << " " << f.start;
    EXPECT_EQ(s.lastIndexOf(f.pattern), f.last) << f.pattern;
  }
  EXPECT_EQ(s.indexOf('c'), 3u);
  EXPECT_EQ(s.indexOf('c', 4), 6u);
  EXPECT_EQ(s.lastIndexOf('a'), 4u);
  EXPECT_EQ(s.lastIndexOf('a', 3), 1u);
  EXPECT_EQ(s.lastIndexOf("bc", 4), 2u);
  EXPECT_EQ(s.occurrencesOf("abc"), 2u);
  EXPECT_EQ(IString("aaaa").occurrencesOf("aa"), 2u);
  // The second byte 0x5C of "表" is found as a byte: positions count bytes.
  EXPECT_EQ(IString("表\\").indexOf('\\'), 2u);
}

TEST(IStringTest, SubString) {
  IString s("HEADER_A");
  struct Case {
    unsigned start;
    unsigned count;
    const char* result;
  } cases[] = {
      {1, 7, "HEADER_"}, {8, 1, "A"},      {0, 3, "HEA"},      {7, 4, "_A  "},
      {9, 2, "  "},      {20, 3, "   "},   {1, 0, ""},         {1, 8, "HEADER_A"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bytesOf(s.subString(c.start, c.count)), c.result) << c.start << "," << c.count;
  EXPECT_EQ(bytesOf(s.subString(8)), "A");
  EXPECT_EQ(bytesOf(s.subString(9)), "");
  EXPECT_EQ(bytesOf(s.subString(1)), "HEADER_A");
  EXPECT_EQ(bytesOf(IString("AB").subString(1, 4, '*')), "AB**");
  // A key shorter than the prefix, padded with blanks, never equals it.
  EXPECT_NE(IString("HEAD").subString(1, 7), "HEADER_");
}

TEST(IStringTest, Strip) {
  struct Case {
    const char* text;
    const char* both;
    const char* leading;
    const char* trailing;
  } cases[] = {
      {" \t\r\n\v\fx y\f\v\n\r\t ", "x y", "x y\f\v\n\r\t ", " \t\r\n\v\fx y"},
      {"   ", "", "", ""},
      {"", "", "", ""},
      {"　表　", "　表　", "　表　", "　表　"},  // the ideographic space is no white space
      {"\xA0z\xA0", "\xA0z\xA0", "\xA0z\xA0", "\xA0z\xA0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IString(c.text).strip(), c.both);
    EXPECT_EQ(IString(c.text).stripLeading(), c.leading);
    EXPECT_EQ(IString(c.text).stripTrailing(), c.trailing);
  }
}

TEST(IStringTest, Change) {
  struct Case {
    const char* text;
    const char* pattern;
    const char* replacement;
    unsigned start;
    unsigned max;
    const char* result;
  } cases[] = {
      {"%M : %T", "%M", "12", 1, UINT_MAX, "12 : %T"},
      {"%T%T", "%T", "x%Ty", 1, UINT_MAX, "x%Tyx%Ty"},  // replacements are not searched again
      {"aaaa", "aa", "b", 1, UINT_MAX, "bb"},
      {"abab", "ab", "", 1, UINT_MAX, ""},
      {"abab", "ab", "X", 2, UINT_MAX, "abX"},
      {"abab", "ab", "X", 1, 1, "Xab"},
      {"abc", "", "X", 1, UINT_MAX, "abc"},
      {"abc", "d", "X", 1, UINT_MAX, "abc"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IString(c.text).change(c.pattern, c.replacement, c.start, c.max), c.result)
        << c.text << " " << c.pattern;

  // "%%" shielded by a zero byte while the macros are expanded, then put back.
  IString t("%%F %F");
  t.change("%%", IString('\0'));
  EXPECT_EQ(bytesOf(t), std::string("\0F %F", 5));
  t.change("%F", "FORUM1");
  t.change(IString('\0'), "%%");
  EXPECT_EQ(t, "%%F FORUM1");
}

TEST(IStringTest, InsertAndRemove) {
  EXPECT_EQ(IString("bc").insert("a"), "abc");
  EXPECT_EQ(IString("ac").insert("b", 1), "abc");
  EXPECT_EQ(IString("ab").insert("c", 2), "abc");
  EXPECT_EQ(IString("ab").insert("c", 4), "ab  c");
  EXPECT_EQ(IString("ab").insert("c", 4, '.'), "ab..c");
  EXPECT_EQ(IString("abcdef").remove(2, 3), "aef");
  EXPECT_EQ(IString("abcdef").remove(4), "abc");
  EXPECT_EQ(IString("abcdef").remove(5, 100), "abcd");
  EXPECT_EQ(IString("abcdef").remove(7, 1), "abcdef");
  EXPECT_EQ(IString("abcdef").remove(2, 0), "abcdef");
}

TEST(IStringTest, CaseChangesSkipSecondBytes) {
  // "ヂ" is 0x83 0x61 and "ア" 0x83 0x41: second bytes in the ASCII letter range.
  ASSERT_EQ(bytesOf(IString("ヂア")), "\x83\x61\x83\x41");
  EXPECT_EQ(bytesOf(IString("nifty ヂア").upperCase()), "NIFTY \x83\x61\x83\x41");
  EXPECT_EQ(bytesOf(IString("PcVan ヂア").lowerCase()), "pcvan \x83\x61\x83\x41");
  EXPECT_EQ(bytesOf(IString("a\x83").upperCase()), "A\x83");
}

TEST(IStringTest, Numbers) {
  struct Case {
    const char* text;
    long value;
  } cases[] = {{"42", 42}, {"  -12abc", -12}, {"+7", 7}, {"abc", 0}, {"", 0}, {"\t9", 9}};
  for (const Case& c : cases) EXPECT_EQ(IString(c.text).asInt(), c.value) << c.text;
  EXPECT_EQ(IString("4294967295").asUnsigned(), 4294967295ul);
  EXPECT_EQ(IString("x").asUnsigned(), 0ul);
}

TEST(IStringTest, ConcatenationAndComparison) {
  IString a("KAPO");
  EXPECT_EQ(a + " - " + IString("x.TXT"), "KAPO - x.TXT");
  EXPECT_EQ("KAPO:Main - " + a, "KAPO:Main - KAPO");
  EXPECT_EQ(IString(12) + "行／" + IString(300u) + "バイト", "12行／300バイト");
  EXPECT_EQ(a + '!', "KAPO!");
  IString s("ab");
  s += s;
  s += '\0';
  EXPECT_EQ(s.length(), 5u);
  EXPECT_EQ(bytesOf(s), std::string("abab\0", 5));
  // Appending many times keeps every byte.
  IString built;
  for (int i = 0; i < 10000; ++i) built += "line\r\n";
  EXPECT_EQ(built.length(), 60000u);
  EXPECT_EQ(built.subString(59995), "line\r\n");

  EXPECT_TRUE(IString("abc") == "abc");
  EXPECT_TRUE("abc" == IString("abc"));
  EXPECT_TRUE(IString("abc") != IString("abd"));
  EXPECT_TRUE(IString("ab") < IString("abc"));
  EXPECT_TRUE(IString("z") < IString("\x81\x40"));  // bytes compare unsigned
  EXPECT_TRUE(IString("b") > IString("a"));
  EXPECT_TRUE(IString("a") <= IString("a"));
  EXPECT_TRUE(IString("a") >= IString("a"));
  EXPECT_FALSE(IString("a") == IString('\0') + "a");
  EXPECT_TRUE(IString().isEmpty());
  EXPECT_FALSE(IString(" ").isEmpty());
}

// A text kept in its maker's storage: read like any other, copies that outlive the storage,
// changes that leave the storage alone, and nothing freed when it goes.
TEST(IStringTest, TextsInTheirMakersStorage) {
  alignas(unsigned) char storage[64];
  ASSERT_LE(IString::storageSize(7), sizeof storage);
  IString copy, assigned, appended, changed;
  {
    IString kept = IString::inStorage(storage, "line\r\n\0tail", 12);
    EXPECT_EQ(kept.length(), 6u);  // up to the NUL
    EXPECT_EQ(kept, "line\r\n");
    const char* bytes = kept;
    EXPECT_TRUE(bytes > storage && bytes < storage + sizeof storage) << "the bytes are in storage";
    copy = IString(kept);
    assigned = kept;
    appended += kept;  // an empty text would otherwise share the buffer
    changed = kept;
    changed += "!";
    EXPECT_FALSE(copy.sharesBufferWith(kept));
    EXPECT_FALSE(assigned.sharesBufferWith(kept));
    EXPECT_FALSE(appended.sharesBufferWith(kept));
    IString moved(std::move(kept));
    EXPECT_EQ(moved, "line\r\n");
  }
  std::memset(storage, 'x', sizeof storage);  // the storage goes
  for (const IString* text : {&copy, &assigned, &appended})
    EXPECT_EQ(*text, "line\r\n");
  EXPECT_EQ(changed, "line\r\n!");
  EXPECT_TRUE(IString::inStorage(storage, "", 0).isEmpty());
  EXPECT_EQ(IString::storageSize(5) % alignof(unsigned), 0u);
}

}  // namespace
