// The diplomacy lists' fillers: a leader's name bound to a row, offer files listed from a folder.
#include "gui/offer_list_fillers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw_fixture.h"
#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "support/temp_folder.h"
#include "world/world.h"

namespace offer_list_fillers_test {

// Sets up list boxes under a bare root object, so that a test can fill one and compare its rows as
// plain strings.
class OfferListFillersTest : public DrawFixture {
 protected:
  // The size handed to BuildParts repeats the width and height of the rectangle set above; change
  // both together.
  Coblistbox& MakeList() {
    auto* list = new Coblistbox();
    list->flags = 0x200051;
    list->rect = {0, 0, 120, 60};
    root.AddChild(list);
    list->BuildParts(120, 60);
    return *list;
  }
  // Each row becomes its udef, a space and its text, first row to last, so one comparison covers
  // value, caption and order. The cast takes every row for a Cobstring without a check, so pass
  // only lists of text rows.
  static std::vector<std::string> RowTexts(const Coblistbox& list) {
    std::vector<std::string> texts;
    for (Cobjects* row = list.FirstRow(); row; row = row->NextSibling())
      texts.push_back(std::to_string(row->udef) + " " + static_cast<Cobstring*>(row)->GetText());
    return texts;
  }
  Cobnull root;
};

TEST_F(OfferListFillersTest, BindLeaderNameSetsRowAndTextOnlyForLeadersInTheTable) {
  CWorld world;
  world.leaders.resize(3);
  for (uint32_t i = 0; i < 3; ++i) world.leaders[i].number = i;
  // The two empty names must add no blanks: the label reads "Ada Marr".
  world.leaders[2].names = {"Ada", "Marr", "", ""};
  world.gameState.leaderCount = 3;
  Cobstring label;
  label.text.length = 40;

  ListRowBinding row;
  EXPECT_TRUE(BindLeaderName(world, 2, 77, row, &label));
  EXPECT_EQ(row.value, 2);
  EXPECT_EQ(row.id, 77);
  EXPECT_EQ(label.GetText(), "Ada Marr");

  // At or above the count (also when the table holds more records than the count), or negative.
  world.gameState.leaderCount = 2;
  // Three records remain while the count is 2: leader 2 has a record but is refused, 3 lies past
  // both, -1 below the table.
  for (int leader : {2, 3, -1}) {
    // 5 and 6 match no argument of the call, so a write before the refusal would show.
    ListRowBinding untouched{5, 6};
    EXPECT_FALSE(BindLeaderName(world, leader, 1, untouched, &label)) << leader;
    EXPECT_EQ(untouched.value, 5);
    EXPECT_EQ(untouched.id, 6);
  }
  EXPECT_EQ(label.GetText(), "Ada Marr");
}

TEST_F(OfferListFillersTest, ListOfferFilesAppendsMatchingFilesAndSkipsFolders) {
  TempFolder folder;
  folder.Write("b.off", "x");
  folder.Write("A.OFF", "x");
  folder.Write("notes.txt", "x");
  // Makes a folder whose own name fits the pattern. Neither it nor the file inside may be listed,
  // hence 2 and not 3 or 4 below.
  folder.Write("dir.off/inner.off", "x");
  Coblistbox& list = MakeList();
  list.AddTextRowCopy("kept", BindingValue::Number(1), 0, 0, false, true);

  // A.OFF fits "*.off" despite its case and comes before b.off, though it was written later. The
  // new rows go on from the kept row's value 1 with 2 and 3.
  EXPECT_EQ(ListOfferFiles(list, folder.path(), "*.off"), 2);
  EXPECT_EQ(RowTexts(list), (std::vector<std::string>{"1 kept", "2 A.OFF", "3 b.off"}));

  EXPECT_EQ(ListOfferFiles(list, folder.path() / "missing", "*.off"), 0);
  EXPECT_EQ(list.RowCount(), 3);
}

}  // namespace offer_list_fillers_test
