/*
 * Compares the program's resource tables with expectations written out by hand: strings, menus,
 * accelerators, help tables and images. The tests read the one shared set that programResources()
 * returns and change nothing in it, so they can run in any order. Expected texts are kept as UTF-8
 * and pass through toCp932 first, because the tables hold code page 932 bytes. Many ids appear as
 * plain numbers, so renumbering a constant fails a test even where the tables still agree with
 * each other. Counts are compared as well as contents, which also catches entries added to a table
 * but not listed here.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "resources/imagePixels.h"
#include "resources/commands.h"
#include "resources/programResources.h"

namespace {

// UTF-8 text (u8 literals keep UTF-8 whatever the execution character set) to code page 932.
std::string toCp932(const char* utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  EXPECT_NE(cd, (iconv_t)-1);
  std::string in(utf8);
  // Twice the input is ample: an ASCII character stays one byte, and a three-byte kana or kanji
  // becomes one or two. The conversion therefore cannot stop for lack of room.
  std::string out(in.size() * 2 + 4, '\0');
  char* src = in.data();
  size_t srcLeft = in.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  // iconv moves both pointers forward and counts both remainders down. For one kanji, 3 bytes in,
  // the buffer has 10 bytes, 2 are written and dstLeft ends at 8, so the resize below keeps 2.
  size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  // A character without a code page 932 form is reported here, but the function still returns what
  // was converted up to that point.
  EXPECT_NE(rc, (size_t)-1) << utf8;
  out.resize(out.size() - dstLeft);
  return out;
}

// From C++20 on, a u8 literal consists of char8_t and does not convert to const char*, hence the
// cast. The prefix is pasted on, so the argument must be a plain string literal.
#define U8(s) reinterpret_cast<const char*>(u8##s)

struct ExpectedText {
  ULONG id;
  const char* utf8;
};

// This list has to stay complete, since its length is compared with the table's: a new program
// string needs a row here too.
const ExpectedText expectedStrings[] = {
    {384, U8("ダウンロードしたメッセージファイルを開きます")},
    {385, U8("メッセージ全体，単一メッセージまたはアップロードファイルを保存します")},
    {386, U8("メッセージ全体，単一メッセージまたはアップロードファイルを追加保存します")},
    {387, U8("次のメッセージを表示します")},
    {388, U8("一つ前のメッセージを表示します")},
    {389, U8("表題リスト，メッセージまたはアップロードファイルを印刷します")},
    {390, U8("新しい返答を作成します．選択部分が引用され，ヘッダ，フッタがつけられます")},
    {391, U8("選択部分を引用します")},
    {392, U8("メッセージウインドウと返答ウインドウを切り替えます")},
    {393, U8("情報表示ダイアログを表示します")},
    {394, U8("一般ヘルプを表示します")},
    {395, U8("選択部分を整形します")},
    {396, U8("KAPO を終了します")},
    {397, U8("メイン，メッセージ，返答ウインドウのフォントを変更します")},
    {398, U8("製品情報を表示します")},
    {399, U8("ＢＢＳの選択をやり直します")},
    {400, U8("先頭のメッセージを表示します")},
    {401, U8("末尾のメッセージを表示します")},
    {402, U8("全て選択状態にします")},
    {403, U8("直前の操作を，可能であればやり直します")},
    {404, U8("選択部分を削除します．クリップボードは変更されません")},
    {405, U8("選択されている内容をクリップボードに複写します")},
    {406, U8("選択されている内容をクリップボードに移動します")},
    {407, U8("クリップボードの内容をカーソル位置に挿入します．選択されているテキストは置き換えられます")},
    {410, U8("ヘッダ，署名，フォーマット，ディレクトリ等の設定をします")},
    {8193, U8("内容が変更されています。保存しますか")},
    {8194, U8("DIrovoro－v－")},
    {8198, U8("返答ファイルが読めなかった可能性があります")},
    {8203, U8("リプライウインドウの内容を消去しますか")},
    {8204, U8("返答またはメッセージファイルの名前と同じです． \nこの文書は保存できません．")},
    {8208, U8("ファイルを開く")},
    {8209, U8("ファイル読み込み中．．．")},
    {8210, U8("ファイル分割中．．．")},
    {8211, U8("これより前のメッセージはありません")},
    {8212, U8("これより後のメッセージはありません")},
    {8450, U8("整形")},
    {8457, U8("署名他")},
    {8458, U8("ファイル")},
    {8459, U8("ヘッダ")},
    {8460, U8("表題ﾘｽﾄ")},
    {8461, U8("ﾃﾞｨﾚｸﾄﾘ")},
};

TEST(StringTable, EveryTextIsPresentInShiftJis) {
  const ResourceSet& res = programResources();
  for (const ExpectedText& e : expectedStrings) {
    const char* text = res.findString(e.id);
    // Stops the test on a missing text, because building a std::string from a null pointer on the
    // next line would be undefined.
    ASSERT_NE(text, nullptr) << e.id;
    EXPECT_EQ(std::string(text), toCp932(e.utf8)) << e.id;
  }
  // The loop finds missing or wrong texts only. The count also catches strings the table has and
  // the list lacks.
  EXPECT_EQ(programResources().tables().strings.count, std::size(expectedStrings));
}

// The characters that are easiest to get wrong, against their code page 932 bytes.
TEST(StringTable, FullWidthAndHalfWidthCharactersHaveTheirCodes) {
  const ResourceSet& res = programResources();
  // The bytes are spelled out instead of coming from toCp932, so the result does not depend on how
  // the converter maps these characters.
  EXPECT_EQ(std::string(res.findString(IDS_APP_TITLE)), "DIrovoro\x81\x7Cv\x81\x7C");
  EXPECT_EQ(std::string(res.findString(IDS_TAB_TITLE_LIST)), "\x95\x5C\x91\xE8\xD8\xBD\xC4");
  // Seven half-width characters take one byte each. The voicing mark is a character of its own, so
  // the first syllable is the pair C3 DE.
  EXPECT_EQ(std::string(res.findString(IDS_TAB_DIRECTORY)), "\xC3\xDE\xA8\xDA\xB8\xC4\xD8");
  std::string same(res.findString(IDS_SAME_FILE_NAME));
  EXPECT_NE(same.find("\x81\x44 \n"), std::string::npos);  // full stop, blank, line feed
  EXPECT_EQ(same.find('\r'), std::string::npos);
  std::string loading(res.findString(IDS_LOADING));
  EXPECT_EQ(loading.substr(loading.size() - 6), "\x81\x44\x81\x44\x81\x44");
}

TEST(StringTable, ToolButtonDescriptionsCoverEveryButton) {
  const ResourceSet& res = programResources();
  for (ULONG id = TOOL_OPEN; id <= TOOL_SETTINGS; ++id) {
    // These two ids lie within the button range but belong to no button, so a text for either
    // would be a mistake.
    if (id == 408 || id == 409) {
      EXPECT_EQ(res.findString(id), nullptr) << id;
    } else {
      ASSERT_NE(res.findString(id), nullptr) << id;
      EXPECT_GT(std::string(res.findString(id)).size(), 0u) << id;
    }
  }
  // Ids without an entry must give null and not a neighbouring text; 8195 lies between the used
  // ids 8194 and 8198.
  EXPECT_EQ(res.findString(0), nullptr);
  EXPECT_EQ(res.findString(8195), nullptr);
}

TEST(StringTable, IdsAreUnique) {
  std::set<ULONG> ids;
  for (const StringEntry& e : programResources().tables().strings) {
    // With a repeated id, a lookup could return only one of the two texts, and the other would be
    // lost without notice.
    EXPECT_TRUE(ids.insert(e.id).second) << e.id;
  }
}

// A menu flattened to "id text" lines, submenus indented, separators as "-".
void flatten(const MenuTemplate& menu, const std::string& indent, std::vector<std::string>& out) {
  for (const MenuItemTemplate& item : menu.items) {
    // Separators have to be dealt with first: their text is null, and appending it to a string
    // below would be undefined.
    if (item.style & MIS_SEPARATOR) {
      EXPECT_EQ(item.text, nullptr);
      out.push_back(indent + "-");
      continue;
    }
    out.push_back(indent + std::to_string(item.id) + " " + item.text);
    // The style flag and the pointer must agree: a flag without a submenu, or a submenu without
    // the flag, fails here.
    EXPECT_EQ((item.style & MIS_SUBMENU) != 0, item.submenu != nullptr) << item.id;
    if (item.submenu) {
      EXPECT_EQ(item.submenu->id, item.id);
      // Each level adds two blanks, so item 513 inside submenu 512 comes out as a line starting
      // with "  513".
      flatten(*item.submenu, indent + "  ", out);
    }
  }
}

// Plain ASCII lines such as "  -" may be passed without U8, because their bytes are the same in
// UTF-8 and code page 932.
std::vector<std::string> expectedMenu(std::initializer_list<const char*> utf8Lines) {
  std::vector<std::string> lines;
  for (const char* line : utf8Lines) lines.push_back(toCp932(line));
  return lines;
}

TEST(Menus, TextsAndStructure) {
  const ResourceSet& res = programResources();
  struct Case {
    ULONG id;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {RES_MAIN_WINDOW,
       expectedMenu({U8("512 ファイル(~F)"), U8("  513 開く(~O)\tF5"), U8("  514 保存(~S)\tF2"),
                     U8("  515 印刷(~P)"), "  -", U8("  516 終了(~X)\tF3"),
                     U8("540 オプション(~O)"), U8("  545 情報表示(~D)"), "  -",
                     U8("  541 BBS(~B)"), U8("  546 フォント変更"), U8("  543 設定(~S)"),
                     U8("533 ヘルプ(~H)"), U8("  535 ヘルプ\tF1"), U8("  32788 ヘルプ先頭"),
                     U8("  538 キー・ヘルプ"), U8("  32787 ヘルプ索引"), U8("  536 ヘルプ使用法"),
                     "  -", U8("  534 製品情報(~P)")})},
      {RES_MESSAGE_WINDOW,
       expectedMenu({U8("524 引用(~Q)\tALT-Q"), U8("525 新規返答(~N)\tALT-C"), "-",
                     U8("548 次(~N)\tALT-N"), U8("549 前(~P)\tALT-P"), U8("550 先頭(~T)"),
                     U8("551 末尾(~B)"), "-", U8("514 保存(~S)\tF2"), U8("519 追加保存(~A)"),
                     U8("515 印刷(~P)"), U8("516 終了(~X)\tF3"), "-", U8("527 複写(~C)"),
                     U8("528 全選択(~S)")})},
      {RES_REPLY_WINDOW,
       expectedMenu({U8("514 保存(~S)\tF2"), U8("515 印刷(~P)"), U8("516 終了(~X)\tF3"), "-",
                     U8("532 やり直し(~U)"), U8("527 複写(~C)"), U8("529 切り取り(~T)"),
                     U8("530 貼り付け(~P)"), U8("531 削除(~D)"), U8("528 全選択(~S)"), "-",
                     U8("526 整形(~F)\tF6")})},
      {RES_PRINT_WINDOW,
       expectedMenu({U8("512 ファイル(~F)..."), U8("  557 表示(~D)..."), U8("  515 印刷(~P)"),
                     "  -", U8("  516 終了(~E)"), U8("540 オプション(~O)"),
                     U8("  553 余白(~M)..."), U8("  555 プリンタ(~S)..."),
                     U8("  554 用紙(~A)..."), U8("  556 フォント(~F)...")})},
  };
  for (const Case& c : cases) {
    const MenuTemplate* menu = res.findMenu(c.id);
    ASSERT_NE(menu, nullptr) << c.id;
    std::vector<std::string> lines;
    flatten(*menu, "", lines);
    // Whole lists are compared, so the order of items, the places of separators, the mnemonic
    // marks and the key names after the tab all count.
    EXPECT_EQ(lines, c.lines) << c.id;
  }
  EXPECT_EQ(res.findMenu(259), nullptr);
}

void collectIds(const MenuTemplate& menu, std::vector<ULONG>& ids) {
  for (const MenuItemTemplate& item : menu.items) {
    // Separators carry no command, so their ids are kept out of the uniqueness check.
    if (item.style & MIS_SEPARATOR) continue;
    ids.push_back(item.id);
    if (item.submenu) collectIds(*item.submenu, ids);
  }
}

TEST(Menus, ItemIdsUniqueAndAttributes) {
  for (const MenuTemplate* menu : programResources().tables().menus) {
    // The list starts afresh for each menu: ids must be unique within one menu, but may recur
    // across menus, as 514 does in the main, message and reply menus.
    std::vector<ULONG> ids;
    collectIds(*menu, ids);
    std::set<ULONG> unique(ids.begin(), ids.end());
    EXPECT_EQ(unique.size(), ids.size()) << menu->id;
  }
  // Only the help manager's two entries send system commands; nothing starts checked or disabled.
  std::vector<ULONG> systemCommands;
  // A work list replaces recursion: each submenu found is added and visited later. The order of
  // visits does not matter, since the ids end up in a set. Only the main window's menu is walked.
  std::vector<const MenuTemplate*> pending = {programResources().findMenu(RES_MAIN_WINDOW)};
  while (!pending.empty()) {
    const MenuTemplate* m = pending.back();
    pending.pop_back();
    for (const MenuItemTemplate& item : m->items) {
      // An item with this style sends WM_SYSCOMMAND instead of WM_COMMAND, so setting it on an
      // ordinary command would keep that command from its handler.
      if (item.style & MIS_SYSCOMMAND) systemCommands.push_back(item.id);
      EXPECT_EQ(item.attribute, 0u) << item.id;
      if (item.submenu) pending.push_back(item.submenu);
    }
  }
  std::set<ULONG> got(systemCommands.begin(), systemCommands.end());
  EXPECT_EQ(got, (std::set<ULONG>{SC_HELPINDEX, SC_HELPEXTENDED}));
  EXPECT_EQ(SC_HELPINDEX, 32787u);
  EXPECT_EQ(SC_HELPEXTENDED, 32788u);
}

using Key = std::pair<ULONG, ULONG>;  // flags, key

std::vector<std::pair<Key, ULONG>> entriesOf(ULONG table) {
  const AccelTableTemplate* t = programResources().findAccelTable(table);
  // ASSERT_NE cannot be used in a function that returns a value, so the pointer is tested again
  // below. A missing table gives an empty list, which then fails the caller's comparison as well.
  EXPECT_NE(t, nullptr) << table;
  std::vector<std::pair<Key, ULONG>> out;
  if (t) {
    for (const AccelEntry& e : t->entries) out.push_back({{e.flags, e.key}, e.command});
  }
  return out;
}

TEST(Accelerators, TablesAsListed) {
  const ULONG vk = AF_VIRTUALKEY;
  // AF_CHAR compares the character itself, so upper and lower case are different keys and each Alt
  // letter is listed twice.
  const ULONG alt = AF_CHAR | AF_ALT;
  using E = std::vector<std::pair<Key, ULONG>>;
  EXPECT_EQ(entriesOf(RES_MAIN_WINDOW),
            (E{{{vk, VK_F2}, 514}, {{vk, VK_F3}, 516}, {{vk, VK_F5}, 513},
               {{alt, 'N'}, 548}, {{alt, 'n'}, 548}, {{alt, 'P'}, 549}, {{alt, 'p'}, 549}}));
  EXPECT_EQ(entriesOf(RES_MESSAGE_WINDOW),
            (E{{{vk, VK_F3}, 516}, {{vk, VK_F4}, 517}, {{alt, 'C'}, 525}, {{alt, 'c'}, 525},
               {{alt, 'N'}, 548}, {{alt, 'n'}, 548}, {{alt, 'P'}, 549}, {{alt, 'p'}, 549},
               {{alt, 'Q'}, 524}, {{alt, 'q'}, 524}}));
  EXPECT_EQ(entriesOf(RES_REPLY_WINDOW),
            (E{{{vk, VK_F2}, 514}, {{vk, VK_F3}, 516}, {{vk, VK_F4}, 517}, {{vk, VK_F6}, 526}}));
  // The print window has a menu but no accelerator table, and the lookup must answer null for it.
  EXPECT_EQ(programResources().findAccelTable(RES_PRINT_WINDOW), nullptr);
}

TEST(Accelerators, KeysUniqueAndNoF1) {
  for (const AccelTableTemplate* t : programResources().tables().accelTables) {
    std::set<Key> keys;
    for (const AccelEntry& e : t->entries) {
      // Flags and key together make the identity, so one key may appear twice with different
      // modifiers, but not with the same ones.
      EXPECT_TRUE(keys.insert({e.flags, e.key}).second) << t->id << " key " << e.key;
      // An accelerator on F1 would turn the key into a command before the help manager could
      // answer it.
      EXPECT_FALSE((e.flags & AF_VIRTUALKEY) && e.key == VK_F1) << t->id;
    }
  }
}

TEST(HelpTables, WindowsSubtablesAndPanels) {
  const TableResourceSet& res = programResources();
  const HelpTableTemplate* table = res.findHelpTable(HELP_TABLE_MAIN);
  ASSERT_NE(table, nullptr);
  // Stops the test unless there are exactly two entries, because both are read by index below.
  ASSERT_EQ(table->entries.count, 2u);
  EXPECT_EQ(table->entries[0].windowId, 256u);
  EXPECT_EQ(table->entries[0].subtableId, 12290u);
  EXPECT_EQ(table->entries[0].extendedHelpPanel, 100u);
  EXPECT_EQ(table->entries[1].windowId, 4160u);
  EXPECT_EQ(table->entries[1].subtableId, 12291u);
  EXPECT_EQ(table->entries[1].extendedHelpPanel, 110u);
  for (const HelpTableEntry& e : table->entries) {
    // Entries name their subtable by number only, so a wrong number would otherwise go unnoticed
    // until help is asked for.
    EXPECT_NE(res.findHelpSubtable(e.subtableId), nullptr) << e.subtableId;
  }

  // Gives 0 both for an unlisted item and for a missing subtable. The nonzero cases below tell the
  // two apart, since they fail if the subtable is missing.
  auto panelOf = [&](ULONG subtable, ULONG item) -> ULONG {
    const HelpSubtableTemplate* s = res.findHelpSubtable(subtable);
    if (!s) return 0;
    for (const HelpSubtableEntry& e : s->entries) {
      if (e.itemId == item) return e.panel;
    }
    return 0;
  };
  const std::pair<ULONG, ULONG> mainCases[] = {
      {513, 1100}, {518, 1100}, {519, 1100}, {545, 1400}, {543, 1400},
      {535, 1500}, {534, 1500}, {548, 0}};
  for (auto [item, panel] : mainCases) EXPECT_EQ(panelOf(12290, item), panel) << item;
  // Items of one settings page share a panel: 4210 and 4211 both lead to 2130. The neighbouring
  // 4212 has no entry and gives 0.
  const std::pair<ULONG, ULONG> settingsCases[] = {
      {4113, 2110}, {4118, 2110}, {4146, 2120}, {4147, 2120}, {4210, 2130},
      {4211, 2130}, {4257, 2140}, {4258, 2140}, {4212, 0}};
  for (auto [item, panel] : settingsCases) EXPECT_EQ(panelOf(12291, item), panel) << item;

  for (const HelpSubtableTemplate* s : res.tables().helpSubtables) {
    std::set<ULONG> ids;
    // panelOf takes the first match, so it would not reach a second entry with the same item id.
    for (const HelpSubtableEntry& e : s->entries) EXPECT_TRUE(ids.insert(e.itemId).second) << e.itemId;
  }
}

TEST(Images, EveryToolButtonHasItsBitmapAndTheFrameItsIcon) {
  const TableResourceSet& res = programResources();
  std::vector<ULONG> wanted;
  for (ULONG id = TOOL_OPEN; id <= TOOL_SETTINGS; ++id) {
    // A button's bitmap is found by adding a fixed offset to the button's id, so the two number
    // ranges must move together.
    if (id != 408 && id != 409) wanted.push_back(id + TOOL_BITMAP_OFFSET);
  }
  for (ULONG id : wanted) {
    const ImageResource* image = res.findImage(id);
    ASSERT_NE(image, nullptr) << id;
    EXPECT_EQ(image->kind, ImageKind::Bitmap) << id;
    EXPECT_LE(image->width, 20) << id;
    EXPECT_LE(image->height, 20) << id;
  }
  EXPECT_EQ(res.findImage(408 + TOOL_BITMAP_OFFSET), nullptr);
  const ImageResource* icon = res.findImage(RES_MAIN_ICON);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->kind, ImageKind::Pointer);
  EXPECT_EQ(icon->width, 32);
  EXPECT_EQ(icon->height, 32);
  // 4178 is ID_PRODUCT_ICON, which serves both as the control's id in the product information
  // dialog and as the id of the picture shown there.
  const ImageResource* productIcon = res.findImage(4178);
  ASSERT_NE(productIcon, nullptr);
  EXPECT_EQ(productIcon->kind, ImageKind::Pointer);
  // The tool button bitmaps plus the two pointers must be the whole table, so an image nobody
  // listed here fails the test.
  EXPECT_EQ(res.tables().images.count, wanted.size() + 2);
  // The walking arrows are 19 x 17, product information and service choice 16 x 16.
  const struct { ULONG id; USHORT width, height; } sizes[] = {
      {899, 19, 17}, {900, 19, 17}, {912, 19, 17}, {913, 19, 17}, {910, 16, 16}, {911, 16, 16}, {896, 20, 20}};
  for (const auto& size : sizes) {
    EXPECT_EQ(res.findImage(size.id)->width, size.width) << size.id;
    EXPECT_EQ(res.findImage(size.id)->height, size.height) << size.id;
  }

  // Each picture fills its size exactly, uses only its palette and one to sixteen colours.
  std::set<ULONG> ids;
  for (const ImageResource& image : res.tables().images) {
    EXPECT_TRUE(ids.insert(image.id).second) << image.id;
    ASSERT_NE(image.pixels, nullptr);
    // A short or overlong pixel text would not fail when expanded, since imagePixels fills missing
    // pixels with transparency, so the length is checked here.
    EXPECT_EQ(std::strlen(image.pixels), std::size_t(image.width) * image.height) << image.id;
    std::set<char> keys;
    for (const PaletteEntry& entry : image.palette) keys.insert(entry.key);
    std::set<std::uint32_t> opaque;
    std::vector<std::uint32_t> pixels = imagePixels(image);
    for (std::size_t i = 0; image.pixels[i]; ++i) {
      EXPECT_EQ(keys.count(image.pixels[i]), 1u) << image.id << " key " << image.pixels[i];
      // The top byte is the alpha value. Fully transparent pixels are left out, so they count
      // neither as a colour nor towards a picture that is not blank.
      if (pixels[i] >> 24) opaque.insert(pixels[i]);
    }
    EXPECT_GE(opaque.size(), 1u) << image.id;  // not blank
    EXPECT_LE(opaque.size(), 16u) << image.id;
    // A tool button's picture has dark parts, so that on the pale grey bar it does not look
    // like a disabled one.
    if (image.id >= 384 + TOOL_BITMAP_OFFSET && image.id <= 410 + TOOL_BITMAP_OFFSET) {
      // The weights add up to 1000, so the limit means a brightness below 112 on a scale of 0 to
      // 255. Grey 0x6F gives 111000 and is dark; grey 0x70 gives 112000 and is not. One such
      // colour is enough.
      bool dark = false;
      for (std::uint32_t p : opaque)
        dark = dark || 299 * (p >> 16 & 0xFF) + 587 * (p >> 8 & 0xFF) + 114 * (p & 0xFF) < 112000;
      EXPECT_TRUE(dark) << image.id;
    }
  }
}

TEST(Images, PixelsExpandThroughThePalette) {
  const PaletteEntry palette[] = {{'#', 0xFF102030u}, {'.', 0x80FFFFFFu}};
  // Three by two makes six pixels, but the text has only five characters. The missing one is the
  // last pixel of the bottom row.
  const ImageResource image = {1, ImageKind::Bitmap, 3, 2, "#.?.#", of(palette)};
  // '?' is not in the palette and the text is one pixel short: both transparent.
  EXPECT_EQ(imagePixels(image), (std::vector<std::uint32_t>{0xFF102030u, 0x80FFFFFFu, 0, 0x80FFFFFFu,
                                                            0xFF102030u, 0}));
  // With no pixel text and no palette the result still has width times height entries, here two,
  // and not an empty vector.
  const ImageResource empty = {2, ImageKind::Pointer, 2, 1, nullptr, {}};
  EXPECT_EQ(imagePixels(empty), (std::vector<std::uint32_t>{0, 0}));
}

}  // namespace
