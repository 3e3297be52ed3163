/*
 * Checks a doubly linked list whose links live in the items themselves, so an item can be in one
 * list at a time. Items carry a payload pointer and, in the entry types, a float or text key that
 * sorted insertion compares. The tests insert, remove or free items, then follow next from first,
 * or compare first, last and count, which have to change together. An item must be removed before
 * it is inserted again.
 */
#include "data/intrusive_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace intrusive_list_test {

// Dereferences each payload as an int, so it suits only lists whose items were given one; tests
// that pass nullptr compare pointers, counts or links instead.
std::vector<int> PayloadOrder(const CLList& list) {
  std::vector<int> order;
  for (CLListItem* item = list.first; item; item = item->next) order.push_back(*static_cast<int*>(item->GetData()));
  return order;
}

// Counts its deletions, to show that FreeAll deletes through the virtual destructor.
class CountedItem : public CLListItem {
 public:
  // The counter is borrowed and must outlive the item, because the destructor writes to it.
  explicit CountedItem(int* deletions) : deletions_(deletions) {}
  ~CountedItem() override { ++*deletions_; }

 private:
  int* deletions_;
};

TEST(IntrusiveList, SortedInsertionKeepsInsertionOrderAmongEqualFloatKeys) {
  int payloads[] = {0, 1, 2, 3};
  CLListEntry first(&payloads[0], 2.0f), second(&payloads[1], 1.0f);
  CLListEntry third(&payloads[2], 2.0f), fourth(&payloads[3], 1.0f);
  CLList list;
  // The keys arrive as 2, 1, 2, 1. Each new item goes behind those with an equal key, which gives
  // payloads 1, 3 and then 0, 2.
  for (CLListEntry* entry : {&first, &second, &third, &fourth}) ASSERT_TRUE(list.AddSorted(entry));
  EXPECT_EQ(PayloadOrder(list), (std::vector<int>{1, 3, 0, 2}));
  EXPECT_EQ(list.count, 4);
  EXPECT_EQ(list.first, &second);
  EXPECT_EQ(list.last, &third);
  EXPECT_EQ(third.previous, &first);
}

TEST(IntrusiveList, TextKeysSortByUnsignedBytesWithPrefixFirstAndEqualTextsInOrder) {
  int payloads[] = {0, 1, 2, 3, 4};
  // The byte 0xE9 is 233 unsigned but negative as a signed char, which would sort it before "a". A
  // null key sorts ahead of every text here.
  CLListEntryT ab(&payloads[0], "ab"), a(&payloads[1], "a"), high(&payloads[2], "\xe9"), ab2(&payloads[3], "ab"),
      none(&payloads[4], nullptr);
  CLList list;
  for (CLListEntryT* entry : {&ab, &a, &high, &ab2, &none}) ASSERT_TRUE(list.AddSorted(entry));
  EXPECT_EQ(PayloadOrder(list), (std::vector<int>{4, 1, 0, 3, 2}));
}

TEST(IntrusiveList, SortedInsertionIntoAnEmptyListMakesTheItemFirstAndLast) {
  CLListEntry entry(nullptr, 5.0f);
  CLList list;
  ASSERT_TRUE(list.AddSorted(&entry));
  EXPECT_EQ(list.first, &entry);
  EXPECT_EQ(list.last, &entry);
  EXPECT_EQ(list.count, 1);
}

TEST(IntrusiveList, HeadTailAndRemoveKeepLinksAndCount) {
  int payloads[] = {0, 1, 2};
  CLListEntry a(&payloads[0], 0), b(&payloads[1], 0), c(&payloads[2], 0);
  CLList list;
  list.AddTail(&b);
  list.AddHead(&a);
  list.AddTail(&c);
  EXPECT_EQ(PayloadOrder(list), (std::vector<int>{0, 1, 2}));

  list.Remove(&b);
  EXPECT_EQ(PayloadOrder(list), (std::vector<int>{0, 2}));
  EXPECT_FALSE(b.HasLinks());
  list.Remove(&b);  // no longer in the list: nothing changes
  EXPECT_EQ(list.count, 2);
  list.Remove(&a);
  list.Remove(&c);
  EXPECT_EQ(list.first, nullptr);
  EXPECT_EQ(list.last, nullptr);
  EXPECT_EQ(list.count, 0);
}

TEST(IntrusiveList, AnItemStillLinkedIsRefusedWithATrace) {
  CLListEntry a(nullptr, 1), b(nullptr, 2);
  CLList list, other;
  list.AddTail(&a);
  list.AddTail(&b);

  testing::internal::CaptureStderr();
  // In the two-item list, a has only a next link and b only a previous link, so a check of one
  // direction alone would let one of them through.
  EXPECT_FALSE(other.AddHead(&a));
  EXPECT_FALSE(other.AddTail(&b));
  EXPECT_FALSE(other.AddSorted(&a));
  const std::string traces = testing::internal::GetCapturedStderr();
  EXPECT_NE(traces.find("VT: CLListItem NOT remove()'d before addhead !!!\n"), std::string::npos);
  EXPECT_NE(traces.find("VT: CLListItem NOT remove()'d before addtail !!!\n"), std::string::npos);
  EXPECT_NE(traces.find("VT: CLListItem NOT remove()'d before addsorted !!!\n"), std::string::npos);
  EXPECT_EQ(other.count, 0);
  EXPECT_EQ(list.count, 2);

  // The only item of a list has no links but is still in it.
  CLListEntry only(nullptr, 0);
  CLList single;
  single.AddTail(&only);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(single.AddTail(&only));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(single.count, 1);
}

TEST(IntrusiveList, FreeAllDeletesEveryItemThroughTheVirtualDestructor) {
  int deletions = 0;
  CLList list;
  // FreeAll deletes the items, so they must come from new; the stack entries of the other tests
  // must not be passed to it.
  for (int i = 0; i < 3; ++i) list.AddTail(new CountedItem(&deletions));
  CLListItem::FreeAll(list);
  EXPECT_EQ(deletions, 3);
  EXPECT_EQ(list.first, nullptr);
  EXPECT_EQ(list.last, nullptr);
  EXPECT_EQ(list.count, 0);

  CLListItem::FreeAll(list);
  EXPECT_EQ(list.count, 0);
}

TEST(IntrusiveList, ACopiedItemIsInNoList) {
  CLListEntry a(nullptr, 1), b(nullptr, 2);
  CLList list;
  list.AddTail(&a);
  list.AddTail(&b);
  // At this point a is linked to b, so copying the links as well as the key would make HasLinks
  // true.
  CLListEntry copy = a;
  EXPECT_FALSE(copy.HasLinks());
  EXPECT_EQ(copy.key, 1.0f);
}

}  // namespace intrusive_list_test
