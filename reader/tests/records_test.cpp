// MessageInfo, PtrArray and MessageList: clearing, linear growth, ownership.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "platform/text/IString.h"
#include "reader/MessageInfo.h"
#include "reader/MessageList.h"
#include "reader/PtrArray.h"

namespace {

// Counts its deletions, to see what an owning array deletes.
struct Tracked {
  explicit Tracked(int* deletions) : deletions_(deletions) {}
  ~Tracked() { ++*deletions_; }
  int* deletions_;
};

// Names the fields one by one, so a field added to MessageInfo needs a line here and a non-empty
// value in the test below.
void expectEmpty(const MessageInfo& info) {
  EXPECT_EQ(info.headerLine, 0);
  EXPECT_EQ(info.footerLine, 0);
  // The list holds addresses, so the record's own texts are checked and not copies of them.
  for (const IString* text : {&info.forum, &info.board, &info.id, &info.nickname, &info.title,
                              &info.date, &info.time})
    EXPECT_TRUE(text->isEmpty());
  EXPECT_EQ(info.messageNumber, 0);
  EXPECT_EQ(info.boardNumber, 0);
  EXPECT_EQ(info.commentTo, 0);
}

TEST(MessageInfoTest, ClearEmptiesEveryFieldLikeTheEmptyRecord) {
  expectEmpty(emptyMessageInfo);
  MessageInfo info;
  // A newly constructed record must already be empty, without a call to clear().
  expectEmpty(info);
  info.headerLine = 5;
  info.footerLine = 9;
  info.forum = "FORUM";
  info.board = "BOARD";
  info.messageNumber = 12;
  info.id = "ID";
  info.nickname = "ニック";
  info.title = " title \r\n";
  info.boardNumber = 3;
  info.date = "96/01/20";
  info.time = "22:14";
  info.commentTo = 7;
  // Copied before clear(), so the checks at the end show that clearing one record leaves another
  // that shares its texts alone.
  MessageInfo copy(info);
  info.clear();
  expectEmpty(info);
  // The copy keeps its own values, sharing the texts it was made from.
  EXPECT_EQ(copy.footerLine, 9);
  EXPECT_TRUE(copy.title == " title \r\n");
  EXPECT_EQ(copy.commentTo, 7);
}

TEST(PtrArrayTest, AtIsNullOutsideOneToCount) {
  PtrArray<IString> empty(16, 1);
  EXPECT_EQ(empty.count(), 0);
  EXPECT_EQ(empty.at(1), nullptr);

  PtrArray<IString> lines(0, 1);
  // A growBy of 0 is taken as 65536, and the block already has that size before the first add.
  EXPECT_EQ(lines.blockSize(), 65536);
  // add returns the item's position counted from 1, which is the number at() takes.
  EXPECT_EQ(lines.add(new IString("one")), 1);
  EXPECT_EQ(lines.add(new IString("two")), 2);
  EXPECT_EQ(lines.at(0), nullptr);
  EXPECT_EQ(lines.at(-1), nullptr);
  EXPECT_EQ(lines.at(3), nullptr);
  // The smallest int catches an index computation such as at - 1, which would overflow there.
  EXPECT_EQ(lines.at(INT_MIN), nullptr);
  ASSERT_NE(lines.at(2), nullptr);
  EXPECT_TRUE(*lines.at(1) == "one");
  EXPECT_TRUE(*lines.at(2) == "two");
}

// Walks over two block limits: item 4097 takes the block from 4096 to 8192, and item 8193 takes it
// to 12288, so growth is by addition and not by doubling.
TEST(PtrArrayTest, GrowsByExactlyGrowByAndClearsBackToOneBlock) {
  int deletions = 0;
  PtrArray<Tracked> messages(4096, 1);
  // Keeps plain pointers for the comparison only; the array owns the objects, so these must not be
  // followed after clear().
  std::vector<Tracked*> added;
  for (int i = 1; i <= 4096; ++i) {
    added.push_back(new Tracked(&deletions));
    ASSERT_EQ(messages.add(added.back()), i);
  }
  EXPECT_EQ(messages.blockSize(), 4096);
  added.push_back(new Tracked(&deletions));
  EXPECT_EQ(messages.add(added.back()), 4097);
  EXPECT_EQ(messages.blockSize(), 8192);
  for (int i = 4098; i <= 8193; ++i) {
    added.push_back(new Tracked(&deletions));
    messages.add(added.back());
  }
  EXPECT_EQ(messages.blockSize(), 12288);
  // Growth copies the pointers in order.
  for (int i = 1; i <= 8193; ++i) ASSERT_EQ(messages.at(i), added[i - 1]) << i;

  messages.clear();
  EXPECT_EQ(deletions, 8193);
  EXPECT_EQ(messages.count(), 0);
  EXPECT_EQ(messages.blockSize(), 4096);
  EXPECT_EQ(messages.at(1), nullptr);
  // Cleared arrays take items again; clearing an empty one is harmless.
  messages.clear();
  // The array's destructor deletes this last item. The counter is declared before the array and
  // therefore still exists when that happens.
  EXPECT_EQ(messages.add(new Tracked(&deletions)), 1);
}

TEST(PtrArrayTest, OwnershipDecidesWhatClearAndDestructionDelete) {
  int deletions = 0;
  // Lives on the stack, so an array that deleted it would do harm as well as raise the count.
  Tracked kept(&deletions);
  {
    PtrArray<Tracked> owning(2, 1);
    owning.add(new Tracked(&deletions));
    owning.add(nullptr);  // skipped when deleting
    owning.add(new Tracked(&deletions));
    // The null item takes a position and counts like the others, so at(2) is null here although 2
    // is within range.
    EXPECT_EQ(owning.count(), 3);
    EXPECT_EQ(owning.at(2), nullptr);
  }
  // Leaving the block destroyed the array, which deleted the two real items: 3 items less 1 null.
  EXPECT_EQ(deletions, 2);
  {
    PtrArray<Tracked> borrowing(2, 0);
    borrowing.add(&kept);
    borrowing.add(&kept);
    borrowing.add(&kept);
    borrowing.clear();
    EXPECT_EQ(borrowing.count(), 0);
    borrowing.add(&kept);
  }
  // Still 2: neither clear() nor the destructor of the borrowing array deleted the object that was
  // added four times.
  EXPECT_EQ(deletions, 2);
}

// The document's messages: records from the list's blocks, past one block, and one made
// elsewhere, in order; handed over in one piece.
TEST(MessageListTest, RecordsFromItsBlocksAndFromElsewhereInOrder) {
  MessageList list;
  EXPECT_EQ(list.at(1), nullptr);
  EXPECT_EQ(list.take(), nullptr);
  const int made = 10000;
  for (int k = 1; k <= made; ++k) {
    MessageInfo* record = list.newRecord();
    expectEmpty(*record);
    record->messageNumber = k;
    record->title = IString("title ") + IString(k);
    if (k == 5000) {
      MessageInfo* elsewhere = new MessageInfo;
      elsewhere->messageNumber = -1;
      EXPECT_EQ(list.add(elsewhere), k);  // the made one before it is left out
      continue;
    }
    ASSERT_EQ(list.add(record), k);
  }
  EXPECT_EQ(list.count(), made);
  for (int k : {1, 4096, 4097, 9999, made})
    EXPECT_EQ(list.at(k)->messageNumber, k) << k;
  EXPECT_EQ(list.at(5000)->messageNumber, -1);
  EXPECT_STREQ(static_cast<const char*>(list.at(made)->title), "title 10000");
  for (int index : {0, -1, made + 1}) EXPECT_EQ(list.at(index), nullptr) << index;

  std::unique_ptr<os::Released> taken = list.take();
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.at(1), nullptr);
  // Destroying what was taken destroys every record, the one made elsewhere too.
  taken.reset();
  ASSERT_EQ(list.add(list.newRecord()), 1);
  expectEmpty(*list.at(1));
}

}  // namespace
