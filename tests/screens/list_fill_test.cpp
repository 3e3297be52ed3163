#include "screens/list_fill.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "../gui/draw_fixture.h"
#include "../gui/input_screen.h"
#include "gui/ob_box.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "gui/screen_list.h"
#include "platform/window_messages.h"

namespace list_fill_test {

constexpr int kRowHeight = 10;  // the template screens' root height
constexpr int kTextRowHeight = 8;  // the tiny font's line height

// A list box of 4 rows' height at (10, 20), owned by a recording screen, with a row template and a
// group header template of 10 pixels' height.
class ListFillTest : public DrawFixture {
 protected:
  void SetUp() override {
    DrawFixture::SetUp();
    rowScreen = MakeTemplate("ROW");
    headerScreen = MakeTemplate("HEADER");
    list = new Coblistbox();
    list->name = "LIST";
    list->flags = 0x200051;
    list->rect = {10, 20, 110, 20 + 4 * kRowHeight};
    list->owner.hap = &screen;
    list->headerScreen = headerScreen.get();
    root.AddChild(list);
    list->BuildParts(100, 4 * kRowHeight);
  }

  std::unique_ptr<CHap> MakeTemplate(const char* name) {
    auto made = std::make_unique<CHap>(screens, name);
    auto* top = new Cobbox();
    top->rect = {0, 0, 90, kRowHeight};
    top->owner.hap = made.get();
    made->SetRoot(top);
    return made;
  }

  // Fills the list with one thing per value, in the given order, as template rows.
  void Fill(const std::vector<int32_t>& values, bool selectFirst = false) {
    ListFill fill(*list, 1);
    for (const int32_t value : values) fill.AddInOrder(0, BindingValue::Number(value), "");
    CHap* const templates[] = {rowScreen.get()};
    fill.Emit(templates, {});
    fill.Finish(nullptr, selectFirst);
  }

  std::vector<int32_t> RowValues() const {
    std::vector<int32_t> values;
    for (const Cobjects* row = list->FirstRow(); row; row = row->NextSibling()) values.push_back(row->udef);
    return values;
  }
  int32_t Current() const { return list->currentRow != nullptr ? list->currentRow->udef : -999; }

  ScreenList screens;
  InputScreen screen{screens, "OWNER"};
  Cobnull root;
  Coblistbox* list = nullptr;
  std::unique_ptr<CHap> rowScreen;
  std::unique_ptr<CHap> headerScreen;
};

TEST_F(ListFillTest, ARefillKeepsTheCurrentRowByValueAndTheScroll) {
  Fill({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  list->SelectRowByValue(BindingValue::Number(7), false, false, true, false);
  list->scrollBar->SetFloatValue(0.5f, true);
  const int32_t offset = list->scrollOffset;
  ASSERT_GT(offset, 0);

  Fill({10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
  EXPECT_EQ(RowValues(), (std::vector<int32_t>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(Current(), 7);
  EXPECT_TRUE(list->currentRow->state & object_state::kOn);
  EXPECT_FLOAT_EQ(list->scrollBar->GetFloatValue(), 0.5f);
  EXPECT_EQ(list->scrollOffset, offset);

  // The current row gone: none is current, unless the filler asks for the first.
  Fill({1, 2, 3, 4, 5, 6, 8, 9, 10});
  EXPECT_EQ(list->currentRow, nullptr);
  Fill({1, 2, 3}, true);
  EXPECT_EQ(Current(), 1);
}

TEST_F(ListFillTest, KeysSortAscendingAndEqualKeysKeepTheirOrder) {
  {
    ListFill fill(*list, 1);
    fill.AddByKey(0, BindingValue::Number(1), 2.0f, "");
    fill.AddByKey(0, BindingValue::Number(2), 1.0f, "");
    fill.AddByKey(0, BindingValue::Number(3), 2.0f, "");
    fill.AddByKey(0, BindingValue::Number(4), 1.0f, "");
    fill.AddByKey(0, BindingValue::Number(5), -3.0f, "");  // a descending key, negated
    CHap* const templates[] = {rowScreen.get()};
    EXPECT_EQ(fill.Emit(templates, {}), 5);
    fill.Finish(nullptr, false);
  }
  EXPECT_EQ(RowValues(), (std::vector<int32_t>{5, 2, 4, 1, 3}));

  // Text keys byte by byte: "--" for no name, capitals before small letters.
  {
    ListFill fill(*list, 1);
    fill.AddByText(0, BindingValue::Number(1), "apple", "apple");
    fill.AddByText(0, BindingValue::Number(2), "Zebra", "Zebra");
    fill.AddByText(0, BindingValue::Number(3), "zulu", "zulu");
    fill.AddByText(0, BindingValue::Number(4), "", "");
    fill.AddByText(0, BindingValue::Number(5), "Apple", "Apple");
    fill.AddByText(0, BindingValue::Number(6), "Zebra", "Zebra");
    CHap* const templates[] = {rowScreen.get()};
    fill.Emit(templates, {});
    fill.Finish(nullptr, false);
  }
  EXPECT_EQ(RowValues(), (std::vector<int32_t>{4, 5, 2, 6, 1, 3}));

  // As the list sorts: by name while sortByValue is 0, else by the number.
  for (const uint32_t byValue : {0u, 1u}) {
    list->sortByValue = byValue;
    ListFill fill(*list, 1);
    fill.AddSorted(0, BindingValue::Number(1), "b", 1.0f);
    fill.AddSorted(0, BindingValue::Number(2), "a", 2.0f);
    CHap* const templates[] = {rowScreen.get()};
    fill.Emit(templates, {});
    fill.Finish(nullptr, false);
    EXPECT_EQ(RowValues(), byValue ? (std::vector<int32_t>{1, 2}) : (std::vector<int32_t>{2, 1}));
  }
}

TEST_F(ListFillTest, AGroupedListListsOnlyItsOpenGroupUnderTheHeaders) {
  const auto fill = [&](bool emptyHeaders) {
    ListFill filler(*list, 3);
    filler.AddInOrder(0, BindingValue::Number(10), "");
    filler.AddInOrder(0, BindingValue::Number(11), "");
    filler.AddInOrder(2, BindingValue::Number(30), "");
    CHap* const templates[] = {rowScreen.get()};
    filler.Emit(templates, {.grouped = true, .headerForEmptyGroups = emptyHeaders});
    filler.Finish(nullptr, false);
  };
  fill(false);
  EXPECT_EQ(RowValues(), (std::vector<int32_t>{0, 2}));  // the headers carry their group
  EXPECT_EQ(list->FirstRow()->sysUse, 1);
  EXPECT_EQ(list->FirstRow()->NextSibling()->sysUse, 3);

  list->SetExtraByte(1);  // group 0 opens
  fill(true);
  EXPECT_EQ(RowValues(), (std::vector<int32_t>{0, 10, 11, 1, 2}));

  // A header is never selected: selecting from it takes the first real row.
  list->SelectRow(list->FirstRow(), false, false, false);
  EXPECT_EQ(Current(), 10);

  list->ClearExtraByte();
  fill(false);
  EXPECT_EQ(RowValues(), (std::vector<int32_t>{0, 2}));
}

TEST_F(ListFillTest, AnEmptyListShowsItsTextInARowThatAClickDoesNotSelect) {
  {
    ListFill fill(*list, 1);
    fill.Emit({}, {.textRows = true});
    fill.Finish("Nothing to show", true);
  }
  ASSERT_EQ(list->RowCount(), 1);
  Cobjects* row = list->FirstRow();
  EXPECT_EQ(row->BoundValue(), BindingValue::Number(-1));
  EXPECT_EQ(static_cast<Cobstring*>(row)->GetText(), "Nothing to show");
  EXPECT_EQ(list->currentRow, nullptr);  // selectFirst does not pick it

  list->OnMouseButton(gui_message::kLeftDown, MK_LBUTTON, 20, 20 + kTextRowHeight / 2);
  EXPECT_FALSE(row->state & object_state::kOn);
  EXPECT_EQ(list->currentRow, nullptr);

  // The same click on a text row of a filled list selects it.
  {
    ListFill fill(*list, 1);
    fill.AddInOrder(0, BindingValue::Number(5), "five");
    fill.Emit({}, {.textRows = true});
    fill.Finish("Nothing to show", false);
  }
  list->OnMouseButton(gui_message::kLeftDown, MK_LBUTTON, 20, 20 + kTextRowHeight / 2);
  EXPECT_EQ(Current(), 5);
}

}  // namespace list_fill_test
