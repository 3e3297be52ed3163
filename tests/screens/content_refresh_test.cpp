#include <gtest/gtest.h>

#include <memory>

#include "binding_fixture.h"
#include "gui/gui_object_factory.h"
#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "screens/display_call.h"
#include "screens/tutorial.h"

namespace content_refresh_test {

constexpr uint8_t kSlot = 12;

class ContentRefresh : public BindingFixture {
 protected:
  Coblistbox& List(uint8_t slot) {
    auto& list = static_cast<Coblistbox&>(Add(gui_type::kListBox, {0, 0, 0, slot}));
    list.flags = 0x200051;
    list.BuildParts(100, 40);
    for (int32_t value : {1, 2, 3}) list.AddTextRowCopy("row", BindingValue::Number(value), 0, 0, false, true);
    return list;
  }
  Cobedit& Edit(int32_t display) {
    auto& edit = static_cast<Cobedit&>(Add(gui_type::kEdit, {0, 0, 0, 0}, 0, display));
    edit.text.length = 20;
    edit.SetText("typed", false);
    return edit;
  }
  // Refreshes the object and tells whether a full refresh was asked for (and takes the request).
  bool RefreshAsksForAll(Cobjects& object) {
    gui.refreshAll = false;
    panel->RefreshObjectContent(&object);
    return gui.refreshAll.exchange(false);
  }
};

TEST_F(ContentRefresh, AChangedSlotSelectionAsksForOneFullRefresh) {
  Coblistbox& list = List(kSlot);
  EXPECT_FALSE(RefreshAsksForAll(list));  // no current row, as the slot says

  list.SelectRow(list.FirstRow(), false, false, false);
  EXPECT_TRUE(RefreshAsksForAll(list));
  EXPECT_EQ(ui.slotHasRow[kSlot], 1);
  EXPECT_EQ(ui.slotListBoxes->At(kSlot), &list);
  // The full refresh that follows finds the slot as it left it: no further request.
  EXPECT_FALSE(RefreshAsksForAll(list));

  list.UnselectAllRows();
  EXPECT_TRUE(RefreshAsksForAll(list));
  EXPECT_EQ(ui.slotHasRow[kSlot], 0);
}

// The value of a slot can change while an object bound to it refreshes: a list box that opens a
// menu page under itself (display id 1427) attaches the page, whose own list box on the same slot
// starts the slot again. The selection flag stays as it was; the value alone asks for the refresh.
TEST_F(ContentRefresh, ASlotValueChangedDuringTheRefreshAsksForAFullRefresh) {
  CHap page(screens, "ESC_B1");
  auto* pageRoot = new Cobjects();
  pageRoot->owner.hap = &page;
  page.SetRoot(pageRoot);
  std::unique_ptr<Cobjects> made = CreateGuiObject(gui_type::kListBox);
  Cobjects* pageList = pageRoot->AddChild(made.release());
  pageList->owner.hap = &page;
  pageList->udefxc = {0, 0, 0, kSlot};
  ui.escapeMenuPage = 0;

  Coblistbox& list = List(kSlot);
  list.data = 1427;
  ui.slotValues[kSlot] = BindingValue::Number(5);
  EXPECT_TRUE(RefreshAsksForAll(list));
  EXPECT_EQ(ui.slotValues[kSlot], BindingValue::Number(0));
  EXPECT_EQ(ui.slotHasRow[kSlot], 0);
  // Opened again with the slot at 0, the page changes nothing.
  EXPECT_FALSE(RefreshAsksForAll(list));
  page.Close(0);
}

TEST_F(ContentRefresh, AHiddenListBoxLeavesItsSlotAlone) {
  Coblistbox& list = List(kSlot);
  list.SelectRow(list.FirstRow(), false, false, false);
  list.state |= object_state::kHidden;
  EXPECT_FALSE(RefreshAsksForAll(list));
  EXPECT_EQ(ui.slotHasRow[kSlot], 0);
  EXPECT_EQ(ui.slotListBoxes->At(kSlot), nullptr);
}

TEST_F(ContentRefresh, TheIdsThatChangeNothingKeepWhatWasTyped) {
  for (const int32_t id : {0, 1, 47, 170, 1116, 1264, 1512, 1515, 1898}) {
    SCOPED_TRACE(id);
    Cobedit& edit = Edit(id);
    edit.state |= object_state::kOn | object_state::kDimmed;
    panel->RefreshObjectContent(&edit);
    EXPECT_EQ(edit.GetText(), "typed");
    EXPECT_EQ(edit.state & (object_state::kOn | object_state::kDimmed | object_state::kHidden),
              object_state::kOn | object_state::kDimmed);
  }
}

TEST_F(ContentRefresh, IdsWithoutACaseTakeTheDefaultThatEmptiesAnEditBox) {
  for (const int32_t id : {2, 99, 2510, 2511, 5000, -1, INT32_MIN}) {
    SCOPED_TRACE(id);
    if (id < 0 || id > kLastDisplayId) {
      EXPECT_EQ(FindDisplayCase(id), nullptr);
    }
    Cobedit& edit = Edit(id);
    panel->RefreshObjectContent(&edit);
    EXPECT_EQ(edit.GetText(), "");
    // A plain text keeps its text.
    auto& label = static_cast<Cobstring&>(Add(gui_type::kString, {0, 0, 0, 0}, 0, id));
    label.text.length = 20;
    label.SetText("label", false);
    panel->RefreshObjectContent(&label);
    EXPECT_EQ(label.GetText(), "label");
  }
}

TEST_F(ContentRefresh, TheTutorialFramesTheObjectItsStepNames) {
  Cobjects& frame = Add(gui_type::kBox, {0, 0, 0, 0});
  frame.state |= object_state::kHidden;
  Cobjects& target = Add(gui_type::kString, {0, 0, 0, 0}, 5, 300);
  target.rect = {50, 60, 150, 80};
  Cobjects& other = Add(gui_type::kString, {0, 0, 0, 0}, 5, 301);
  CTutorial step;
  step.awaitedDisplay = 300;
  step.awaitedDisplayValue = 5;
  ui.tutorialActive = true;
  ui.tutorialStep = &step;
  ui.tutorialHighlight = &frame;

  panel->RefreshObjectContent(&other);
  EXPECT_TRUE(frame.state & object_state::kHidden);
  panel->RefreshObjectContent(&target);
  EXPECT_FALSE(frame.state & object_state::kHidden);
  EXPECT_EQ(frame.rect, (ObRect{45, 55, 155, 85}));
  // An object at the edge of the frame's parent is framed whole: the frame stays inside the parent.
  target.rect = {2, 1, 22, 21};
  panel->RefreshObjectContent(&target);
  EXPECT_EQ(frame.rect, (ObRect{0, 0, 27, 26}));
  const ObRect parent = frame.parent->rect;
  target.rect = {parent[2] - parent[0] - 20, parent[3] - parent[1] - 10, parent[2] - parent[0], parent[3] - parent[1]};
  panel->RefreshObjectContent(&target);
  EXPECT_EQ(frame.rect, (ObRect{target.rect[0] - 5, target.rect[1] - 5, target.rect[2], target.rect[3]}));

  // A step that names nothing hides the frame.
  step.awaitedDisplay = 0;
  panel->RefreshObjectContent(&other);
  EXPECT_TRUE(frame.state & object_state::kHidden);
}

}  // namespace content_refresh_test
