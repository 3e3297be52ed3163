/*
 * Drives list boxes through filling, selecting, scrolling, sorting and clearing, and checks both
 * their state and what they tell their owner. The fixture hangs a list under a root object and
 * makes a recording screen its owner, so a notification becomes a string in screen.events, in the
 * order sent. Rows are found again by their value, and their places follow from the 8 pixel row
 * height, which makes the expected offsets plain arithmetic. Events pile up across calls, so a
 * test clears them just before the step whose notifications it compares.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "draw_fixture.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "gui/platform_object.h"
#include "gui/screen_list.h"
#include "gui/shared_part_screens.h"
#include "input_screen.h"
#include "shell_support/held_keys.h"

namespace list_box_test {

constexpr int kRowHeight = 8;  // the tiny font's line height

// List boxes in a root, owned by a recording screen, with text rows measured by the tiny font.
class ListBoxTest : public DrawFixture {
 protected:
  // A list box at (10, 20) of the given size and flags, with its parts built.
  template <typename List = Coblistbox>
  List& MakeList(int width, int height, uint32_t listFlags = 0x200051) {
    // The owner is set before the parts are built, and the events are cleared last, so a test
    // starts with an empty log whatever building sent.
    auto* list = new List();
    list->name = "LIST";
    list->flags = listFlags;
    list->rect = {10, 20, 10 + width, 20 + height};
    list->owner.hap = &screen;
    root.AddChild(list);
    list->BuildParts(width, height);
    screen.events.clear();
    return *list;
  }
  // The last argument lays the list out after each row, so positions and the scroll bar can be
  // checked straight after this call.
  static void AddRows(Coblistbox& list, std::vector<int32_t> values) {
    for (int32_t value : values)
      list.AddTextRowCopy(("row " + std::to_string(value)).c_str(), BindingValue::Number(value), 0, 0, false, true);
  }
  // Passing nullptr starts the walk at the first picked row. The values come in row order, not in
  // the order they were picked.
  static std::vector<int32_t> OnValues(const Coblistbox& list) {
    std::vector<int32_t> on;
    for (Cobjects* row = list.NextSelectedRow(nullptr); row; row = list.NextSelectedRow(row)) on.push_back(row->udef);
    return on;
  }
  // Gives nullptr for a value not in the list. Callers use the result unchecked, so they must ask
  // for rows they have added.
  static Cobjects* RowOf(const Coblistbox& list, int32_t value) {
    for (Cobjects* row = list.FirstRow(); row; row = row->NextSibling())
      if (row->udef == value) return row;
    return nullptr;
  }

  // Order matters here: the screen needs the screen list when it is built, and members die in
  // reverse, so the root goes before the screen its lists point to.
  ScreenList screens;
  InputScreen screen{screens, "OWNER"};
  Cobnull root;
  HeldKeys keys;
};

// A page opened into a list box (a display case opening its menu page there) replaces what hung
// under it but the parts the list box keeps using.
TEST_F(ListBoxTest, AScreenOpenedIntoTheListKeepsItsParts) {
  Coblistbox& list = MakeList(100, 40, 0x2000);  // with arrows
  const std::vector<const Cobjects*> parts{list.scrollBar, list.sortReset, list.arrows[0], list.arrows[1]};
  ASSERT_EQ(list.ChildCount(), 4);
  const ObRect client = list.GetClientRect();
  CHap page(screens, "PAGE");
  page.SetRoot(new Cobnull());
  page.root->rect = {0, 0, 50, 10};
  page.Open(0, &list);

  std::vector<const Cobjects*> children;
  for (const Cobjects* child = list.FirstChild(); child; child = child->NextSibling()) children.push_back(child);
  ASSERT_EQ(children.size(), 5u);
  // The parts must be the same objects in the same order, since the list still holds pointers to
  // them; the page's root comes after them.
  EXPECT_EQ(std::vector<const Cobjects*>(children.begin(), children.begin() + 4), parts);
  EXPECT_EQ(children.back(), page.root);
  EXPECT_EQ(list.GetClientRect(), client);
  // Drawing the whole tree goes through the kept parts and the opened page together.
  list.DrawTree(kUnlimitedDepth, true, nullptr, false);
}

TEST_F(ListBoxTest, RefillKeepsAMultipleSelectionByValueInAnyOrder) {
  // Flags 0 give a list without the radio behaviour of MakeList's default, so two rows can stay
  // picked.
  Coblistbox& list = MakeList(100, 40, 0);
  AddRows(list, {10, 11, 12, 13, 14});
  list.SelectRow(RowOf(list, 11), true, false, true);
  list.SelectRow(RowOf(list, 13), true, false, true);
  ASSERT_EQ(OnValues(list), (std::vector<int32_t>{11, 13}));

  // BeginFill remembers the picks, Clear drops the rows, and EndFill picks the rows with the same
  // values and returns how many it found. The order is fixed: saving after Clear would find
  // nothing to keep.
  list.BeginFill();
  list.Clear(true);
  AddRows(list, {14, 13, 12, 11, 10, 9});
  screen.events.clear();
  EXPECT_EQ(list.EndFill(), 2);
  // The same two values come back in the new row order, 13 before 11, and with a single Selection
  // event for both.
  EXPECT_EQ(OnValues(list), (std::vector<int32_t>{13, 11}));
  EXPECT_EQ(screen.events, std::vector<std::string>{"Selection(LIST)"});

  // A radio list keeps its one row, found by value, group value and number.
  Coblistbox& radio = MakeList(100, 40);
  AddRows(radio, {1, 2, 3});
  radio.SelectRowByValue(BindingValue::Number(2), false, false, true, false);
  radio.BeginFill();
  radio.Clear(true);
  AddRows(radio, {3, 2, 1});
  EXPECT_EQ(radio.EndFill(), 1);
  EXPECT_EQ(radio.GetValue(), 2);
  EXPECT_EQ(OnValues(radio), std::vector<int32_t>{2});

  // Without a current row at the save, a row of value 0 is not taken for the saved one.
  radio.Clear(true);
  radio.SaveSelection();
  AddRows(radio, {0, 1});
  radio.RestoreSelection(false);
  EXPECT_EQ(radio.currentRow, nullptr);
  EXPECT_TRUE(OnValues(radio).empty());
}

// A list refilled on every refresh keeps its pick without telling its owner, and emptying a list
// that is empty already changes nothing: the owner would otherwise act on every refresh.
TEST_F(ListBoxTest, ARefillKeepingThePickAndClearingAnEmptyListTellNobody) {
  Coblistbox& radio = MakeList(100, 40);
  AddRows(radio, {1, 2, 3});
  radio.SelectRowByValue(BindingValue::Number(2), false, false, true, false);
  // The second round saves a selection that was itself restored, so a restored pick must be as
  // complete as one made by a call.
  for (int refill = 0; refill < 2; ++refill) {
    SCOPED_TRACE(refill);
    screen.events.clear();
    radio.SaveSelection();
    radio.Clear(true);
    AddRows(radio, {3, 2, 1});
    radio.RestoreSelection(false);
    // Picking the value that is already picked must be silent too, as owners may do so after each
    // refill.
    radio.SelectRowByValue(BindingValue::Number(2), false, false, true, false);
    EXPECT_EQ(OnValues(radio), std::vector<int32_t>{2});
    EXPECT_EQ(radio.GetSelectedData(), BindingValue::Number(2));
    EXPECT_TRUE(screen.events.empty());
  }

  Coblistbox& empty = MakeList(100, 40);
  empty.Clear(false);
  EXPECT_TRUE(screen.events.empty());
  AddRows(empty, {1});
  // Row 1 was never picked; losing a row is enough for Clear(false) to send Selection. Clear(true)
  // stays silent in the refills above.
  empty.Clear(false);
  EXPECT_EQ(screen.events, std::vector<std::string>{"Selection(LIST)"});
}

TEST_F(ListBoxTest, SelectionRules) {
  Coblistbox& list = MakeList(100, 40);
  AddRows(list, {1, 2, 3, 4});
  auto* header = list.AddTextRowCopy("header", BindingValue::Number(50), 0, 0, false, true);
  // A sysUse with a group and column makes the row a header cell. It stands between rows 4 and 5,
  // where the steps below run into it.
  header->sysUse = 0x0102;
  AddRows(list, {5});

  list.SelectRow(RowOf(list, 1), false, false, true);
  list.SelectRow(RowOf(list, 2), false, true, true);
  EXPECT_EQ(OnValues(list), std::vector<int32_t>{2}) << "a plain select of a radio row turns the others off";
  // The first select sends only Selection. The second passes true as its third argument, which
  // adds Action ahead of its Selection.
  EXPECT_EQ(screen.events, (std::vector<std::string>{"Selection(LIST)", "Action(LIST)", "Selection(LIST)"}));

  list.SelectRow(RowOf(list, 4), true, false, true);
  EXPECT_EQ(OnValues(list), (std::vector<int32_t>{2, 4})) << "a toggle leaves the other rows";
  EXPECT_FALSE(RowOf(list, 4)->flags & object_flags::kRadio) << "and makes the row a multi-select row";
  list.SelectRow(RowOf(list, 4), true, false, true);
  EXPECT_EQ(list.currentRow, RowOf(list, 2)) << "toggled off: the first row still on becomes current";

  list.SelectRow(header, false, false, true);
  EXPECT_EQ(list.GetValue(), 5) << "a header cell passes the selection to the next real row";
  EXPECT_EQ(list.SelectNextRow(), RowOf(list, 5)) << "the last row stays selected";
  list.SelectRowByValue(BindingValue::Number(3), false, false, true, false);
  // SelectNextRow steps from the current row, so picking 3 first leads to 4.
  EXPECT_EQ(list.SelectNextRow(), RowOf(list, 4));
  list.UnselectAllRows();
  list.SelectRow(RowOf(list, 4), false, false, true);
  // Unlike SelectRow, which passes a header's selection on to row 5, SelectNextRow gives nullptr
  // when the next row is a header.
  EXPECT_EQ(list.SelectNextRow(), nullptr) << "the next row is a header cell";

  list.SelectRowByValue(BindingValue::Number(99), true, false, true, false);
  EXPECT_EQ(list.GetValue(), 0) << "an unknown value with toggle selects nothing";
  list.SelectRowByValue(BindingValue::Number(99), false, false, true, false);
  EXPECT_EQ(list.GetValue(), 1) << "an unknown value selects the first row";
  list.SelectRowByValue(BindingValue::Number(0), false, false, true, false);
  EXPECT_EQ(list.currentRow, nullptr);
  // Row 4 lost its radio flag in the toggle above, so neither the plain select of row 1 nor value
  // 0 turns it off. There is no current row although a row is on.
  EXPECT_EQ(OnValues(list), std::vector<int32_t>{4}) << "value 0 turns the radio rows off";
  EXPECT_EQ(list.GetFirstSelectedData(), BindingValue::Number(4));

  list.SelectRow(RowOf(list, 2), true, false, false);
  // The values follow the rows, so 2 comes before 4 although 4 was picked first.
  EXPECT_EQ(list.SelectedRowValues(false),
            (std::vector<BindingValue>{BindingValue::Number(2), BindingValue::Number(4)}));
  list.UnselectAllRows();
  EXPECT_TRUE(OnValues(list).empty());
}

TEST_F(ListBoxTest, LayoutShowsTheScrollBarOnlyForRowsTallerThanTheList) {
  Coblistbox& list = MakeList(100, 40);
  AddRows(list, {1, 2, 3});
  // Three rows take 24 of the 40 pixels, so no bar is needed and the rows keep the full width of
  // 100.
  EXPECT_TRUE(list.scrollBar->state & object_state::kHidden);
  EXPECT_EQ(RowOf(list, 1)->rect, (ObRect{0, 0, 100, kRowHeight}));
  EXPECT_EQ(RowOf(list, 3)->rect[1], 2 * kRowHeight);

  AddRows(list, {4, 5, 6, 7, 8, 9, 10});  // 80 pixels of rows
  EXPECT_FALSE(list.scrollBar->state & object_state::kHidden);
  // The tab shows the visible share, 40 of 80 pixels. The stops are whole: 40 / 12 is 3.33 and
  // gives 3.
  EXPECT_FLOAT_EQ(list.scrollBar->slideBar->tabSize, 0.5f);
  EXPECT_FLOAT_EQ(list.scrollBar->slideBar->numStops, 3.0f);  // 40 hidden pixels in steps of 12
  EXPECT_EQ(RowOf(list, 10)->rect, (ObRect{0, 72, 91, 80})) << "rows make room for the scroll bar";
  // The client area ends where the bar begins, 92 pixels from the left edge; the rows end one
  // pixel before that.
  EXPECT_EQ(list.GetClientRect(), (ObRect{10, 20, 102, 60}));

  EXPECT_EQ(list.HandleMessage(gui_message::kWheel, WheelParam(-4, MK_SHIFT), 0, 0), 0);
  // 40 is the furthest offset, 80 pixels of rows less the 40 shown.
  EXPECT_EQ(list.scrollOffset, 40) << "the wheel scrolls the rows through the scroll bar";

  // Fewer rows after a refill: the offset stays inside the rows.
  list.Clear(true);
  // These rows are added without a layout, so the one Relayout has to pull the old offset of 40
  // back. Six rows take 48 pixels, which leaves 48 - 40 = 8, the end of the bar.
  for (int32_t value = 1; value <= 6; ++value)
    list.AddTextRowCopy("row", BindingValue::Number(value), 0, 0, false, false);
  list.Relayout();
  EXPECT_EQ(list.scrollOffset, 8);
  EXPECT_FLOAT_EQ(list.scrollBar->GetFloatValue(), 1.0f);

  list.Clear(true);
  AddRows(list, {1});
  EXPECT_EQ(list.scrollOffset, 0);
  EXPECT_TRUE(list.scrollBar->state & object_state::kHidden);
}

TEST_F(ListBoxTest, ArrowsFollowTheScrollPosition) {
  Coblistbox& list = MakeList(100, 40, 0x2000);
  ASSERT_NE(list.arrows[0], nullptr);
  // The lower arrow takes the bottom 8 pixels, so 32 are left for rows while only this arrow
  // shows.
  EXPECT_EQ(list.arrows[1]->rect, (ObRect{0, 32, 96, 40}));
  EXPECT_TRUE(list.arrows[0]->state & object_state::kHidden);
  AddRows(list, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  EXPECT_TRUE(list.arrows[0]->state & object_state::kHidden) << "at the top";
  EXPECT_FALSE(list.arrows[1]->state & object_state::kHidden);

  // The lower arrow pressed scrolls one notch; its release (a push button turning off) does not.
  list.arrows[1]->SetState(list.arrows[1]->state | object_state::kOn, true);
  list.arrows[1]->SetState(list.arrows[1]->state & ~object_state::kOn, true);
  // The factors come down to 1.2 / numStops. With 4 stops, for example, a notch is 0.3 of the way,
  // and 0.3 * 48 hidden pixels rounds to an offset of 14.
  const float notch = 120 * 10000.0f / list.scrollBar->slideBar->numStops * 0.01f * 0.0001f;
  EXPECT_FLOAT_EQ(list.scrollBar->GetFloatValue(), notch);
  EXPECT_EQ(list.scrollOffset, static_cast<int32_t>(std::lround(notch * (80 - 32))));
  EXPECT_FALSE(list.arrows[0]->state & object_state::kHidden);

  list.scrollBar->SetFloatValue(1.0f, true);
  EXPECT_EQ(list.scrollOffset, 48);
  EXPECT_TRUE(list.arrows[1]->state & object_state::kHidden) << "at the bottom";
  // At the bottom the upper arrow takes the first 8 pixels, so the top moves from 20 to 28, and
  // the hidden lower arrow gives its band back.
  EXPECT_EQ(list.GetClientRect(), (ObRect{10, 28, 106, 60}));
}

// Outlives a single test, so a test that counts must set it to 0 first.
int rowDeaths = 0;

// A row 10 pixels high that counts its own destruction, so a test can tell a destroyed row from
// one merely taken off the list.
struct CountedRow : Cobbox {
  CountedRow() { rect = {0, 0, 50, 10}; }
  ~CountedRow() override { ++rowDeaths; }
};

TEST_F(ListBoxTest, ClearDestroysRunTimeRowsAndKeepsRowsOfTheScreenFile) {
  Coblistbox& list = MakeList(100, 40);
  rowDeaths = 0;
  auto* fileRow = new CountedRow();
  auto* madeRow = new CountedRow();
  // This flag alone decides which of the two rows Clear destroys.
  madeRow->runtimeFlags |= runtime_flags::kMadeAtRunTime;
  list.InsertRow(fileRow, BindingValue::Number(1), false, true);
  // The third argument puts the row at the head instead of the end.
  list.InsertRow(madeRow, BindingValue::Number(2), true, true);
  EXPECT_EQ(list.FirstRow(), madeRow);
  EXPECT_EQ(fileRow->rect[1], 10) << "restacked under the row at the head";
  list.SelectRow(fileRow, false, false, false);

  list.Clear(false);
  // The one death is madeRow's, so its pointer is dead from here on. fileRow is off the list but
  // alive, and can go back in with a new value.
  EXPECT_EQ(rowDeaths, 1);
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_EQ(list.currentRow, nullptr);
  EXPECT_EQ(screen.events.back(), "Selection(LIST)");
  list.InsertRow(fileRow, BindingValue::Number(3), false, true);
  EXPECT_EQ(list.FirstRow(), fileRow) << "a kept row can be listed again";
  EXPECT_EQ(fileRow->udef, 3);
}

TEST_F(ListBoxTest, FitToRowsSizesTheListAndItsFrame) {
  Coblistbox& list = MakeList(100, 40);
  AddRows(list, {1, 2, 3});
  Cobnull frame;
  frame.rect = {0, 0, 1, 1};
  screen.popupX = 30;
  screen.requestedY = 200;
  list.FillFromArray(&frame, 60, true, 20);
  // Three rows need 24 pixels, more than the limit of 20, so the list stops at 20 and has to
  // scroll.
  EXPECT_EQ(list.rect, (ObRect{10, 20, 70, 40})) << "capped at the given height";
  // The frame becomes 70 by 40, the list's right and bottom edges, so it also covers the list's
  // offset of (10, 20). Its left is popupX, and its top is 200 - 40 = 160.
  EXPECT_EQ(frame.rect, (ObRect{30, 160, 100, 200})) << "its bottom at the requested popup position";
  EXPECT_FALSE(list.scrollBar->state & object_state::kHidden);
  EXPECT_EQ(list.scrollBar->rect[0], 52) << "the scroll bar follows the right edge";
  EXPECT_EQ(RowOf(list, 1)->rect[2], 51);
}

TEST_F(ListBoxTest, HundredThousandRowsFillScrollAndDrawOnlyWhatShows) {
  constexpr uint32_t kRowColour = 0xFF102030u;
  FillStyle(Coblistbox::kDefaultRowStyle, kRowColour);
  Coblistbox& list = MakeList(100, 40);
  // A layout is asked for with each row, so restacking the whole list each time would make this
  // fill quadratic.
  for (int32_t i = 0; i < 100000; ++i) list.AddTextRowCopy("A", BindingValue::Number(i), 0, 0, false, true);
  EXPECT_EQ(list.StackRows(false), 100000 * kRowHeight);

  list.scrollBar->SetFloatValue(1.0f, true);
  EXPECT_EQ(list.scrollOffset, 100000 * kRowHeight - 40);
  MarkAll(root);
  Frame(root);
  // 40 / 8 = 5 rows fit, and the offset 799960 is a multiple of 8, so no sixth row shows in part.
  EXPECT_EQ(QuadsOfColour(kRowColour), 5u);

  EXPECT_EQ(list.HandleMessage(gui_message::kKeyDown, VK_UP, 0, 0), 0);
  EXPECT_EQ(list.scrollOffset, 100000 * kRowHeight - 40 - 12) << "a key moves one scroll step";
  list.Clear(false);
  EXPECT_EQ(list.RowCount(), 0);
}

TEST_F(ListBoxTest, ClicksSelectRowsAndHeaderCellsFlipTheirGroupsSort) {
  Coblistbox& list = MakeList(100, 80, 0);
  auto* header = list.AddTextRowCopy("Name", BindingValue(), 0, 0, false, true);
  header->sysUse = 0x0102;  // group 1, column 2
  auto* other = list.AddTextRowCopy("Size", BindingValue(), 0, 0, false, true);
  other->sysUse = 0x0103;
  AddRows(list, {1, 2, 3});
  // The rows' centres on the screen: the list is at (10, 20), rows 8 pixels high.
  const auto click = [&](int rowIndex, int message = gui_message::kLeftDown, uint32_t keys = MK_LBUTTON) {
    list.OnMouseButton(message, keys, 20, 20 + rowIndex * kRowHeight + 4);
  };

  click(2);
  click(3);
  EXPECT_EQ(OnValues(list), std::vector<int32_t>{2}) << "a plain click on a radio row turns the others off";
  // The first Control-click adds value 3 to value 2, and the second turns 2 off again, which
  // leaves 3.
  click(4, gui_message::kLeftDown, MK_LBUTTON | MK_CONTROL);
  click(3, gui_message::kLeftDown, MK_LBUTTON | MK_CONTROL);
  EXPECT_EQ(OnValues(list), std::vector<int32_t>{3}) << "Control-clicks toggle and leave the other rows";
  screen.events.clear();
  click(4, gui_message::kLeftDoubleClick);
  // There is no Selection here because the pick does not change; Action and DoubleClick are sent
  // all the same.
  EXPECT_EQ(screen.events,
            (std::vector<std::string>{"Leave(LIST)", "Enter(LIST)", "Action(LIST)", "DoubleClick(LIST)"}));
  EXPECT_EQ(OnValues(list), std::vector<int32_t>{3}) << "a double click on a picked row leaves it picked";
  screen.events.clear();
  click(2, gui_message::kLeftDoubleClick);
  EXPECT_EQ(screen.events, (std::vector<std::string>{"Leave(LIST)", "Enter(LIST)", "Selection(LIST)", "Action(LIST)",
                                                     "DoubleClick(LIST)"}))
      << "one on a row not picked picks it";

  struct Step {
    int rowIndex;
    uint8_t column;
    bool flag;
  };
  // Clicking the same column flips its flag. The fourth step moves to column 3 while the flag is
  // on: a plain flip would give false, but a new column starts at true.
  const Step steps[] = {{0, 2, true}, {0, 2, false}, {0, 2, true}, {1, 3, true}, {1, 3, false}};
  for (const Step& step : steps) {
    // Cleared for each step, so the Content event found below belongs to this click and not to an
    // earlier one.
    screen.events.clear();
    click(step.rowIndex);
    // The list fills again at once, with the group opened or closed.
    EXPECT_NE(std::find(screen.events.begin(), screen.events.end(), "Content(LIST)"), screen.events.end());
    EXPECT_EQ(list.clickedGroup, 1);
    EXPECT_EQ(list.clickedColumn, step.column);
    EXPECT_EQ(list.sortColumns[1], step.column);
    EXPECT_EQ((list.sortFlags[1] & 1) != 0, step.flag) << "row " << step.rowIndex;
  }
  EXPECT_EQ(list.currentRow, nullptr) << "a header click drops the selection";
  EXPECT_EQ(list.sortFlags[0], 0) << "other groups keep their sort";

  header->flags &= ~object_flags::kClickable;
  click(0);
  // Row 0 would have set column 2, so the 3 left by the last step shows that the click was
  // ignored.
  EXPECT_EQ(list.clickedColumn, 3) << "a row without flags 0x1 takes no click";
  // The clicks leave a hovered object with the shared platform object, which outlives this test,
  // so it is released before the fixture's objects go.
  Platform().ReleaseHoverObject();
}

TEST_F(ListBoxTest, SortStateOfGroupZero) {
  Coblistbox& list = MakeList(100, 40);
  list.data = 77;
  // Ten rows take 80 of 40 pixels, which brings up the scroll bar that the reset button depends
  // on.
  AddRows(list, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  list.SetExtraByte(255);
  list.Relayout();
  EXPECT_TRUE(list.GroupOpen());
  EXPECT_EQ(list.OpenGroup(), 255);
  EXPECT_FALSE(list.sortReset->state & object_state::kHidden) << "the reset button shows with the scroll bar";

  // Turning the button on closes the group and empties the list. The owner gets Notify before the
  // Selection that comes from losing the rows.
  list.sortReset->SetState(list.sortReset->state | object_state::kOn, true);
  EXPECT_FALSE(list.GroupOpen());
  EXPECT_EQ(list.OpenGroup(), 0);
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_EQ(screen.events, (std::vector<std::string>{"Notify(4, 77)", "Selection(LIST)"}))
      << "the owner hears of the reset with the list's display id";
}

}  // namespace list_box_test
