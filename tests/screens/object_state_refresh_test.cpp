// The state refresh of one object on the screen harness: the slot byte capped and written back, the
// first binding byte 7 rewritten for good, list boxes emptied with their slot or kept, objects
// placed inside their parents, the drop-down list, the unit type pick, the tooltip timer and the
// state bits and controller fields of the simple display ids.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/localized_texts.h"
#include "gui/interface_tables.h"
#include "gui/list_box_slots.h"
#include "gui/object_style.h"
#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "gui/platform_object.h"
#include "net/net_stage.h"
#include "platform/app_settings.h"
#include "world/game_command.h"
#include "world/region.h"
#include "shell_support/font_fixture.h"
#include "shell_support/screen_harness.h"
#include "support/scoped_current_folder.h"
#include "world/training_row.h"
#include "world/game_speed.h"

namespace object_state_refresh_test {

// A list box with this flag bit keeps its rows and its slot's values through a refresh, as the
// FLAGGED case below shows with slot 6.
constexpr uint32_t kKeepsRows = 0x1000;

// Refreshes one object of the screen T_STATE at a time. A test writes that screen, opens it,
// spoils some state and then calls Refresh. Opening already refreshes the objects once, so
// whatever a test wants to see changed by its own refresh has to be set after Open.
class StateRefresh : public ::testing::Test {
 protected:
  Cobjects& Refresh(const std::string& object) {
    Cobjects& o = h.Object("T_STATE", object);
    h.Find("T_STATE")->RefreshObjectState(&o);
    return o;
  }
  // The cast to a reference throws when the object is no list box, so a fixture entry of the wrong
  // type fails the test at once.
  Coblistbox& List(const std::string& object) { return dynamic_cast<Coblistbox&>(h.Object("T_STATE", object)); }

  ScreenHarness h;
};

// Fills a list box and its slot with values that are not zero, refreshes it, and checks that list
// and slot are emptied together or kept together.
TEST_F(StateRefresh, ListBoxesAreEmptiedWithTheirSlotUnlessKept) {
  struct Case {
    const char* name;
    uint32_t flags;
    uint8_t slotByte;
    uint8_t slot;  // the slot used (and the byte written back)
    bool emptied;
  };
  // Slot 5 is emptied, while slot 95 is kept without any flag. The byte 120 is above the last
  // slot, so it becomes 99 and is written back as 99; the list then counts as one of a high slot
  // and keeps its row.
  const Case cases[] = {
      {"EMPTIED", 0, 5, 5, true},
      {"FLAGGED", kKeepsRows, 6, 6, false},
      {"HIGHSLOT", 0, 95, 95, false},
      {"CAPPED", 0, 120, 99, false},
  };
  FixtureScreen screen{.name = "T_STATE"};
  for (const Case& c : cases)
    screen.objects.push_back(
        {.name = c.name, .bindings = {0, 0, 0, c.slotByte}, .type = gui_type::kListBox, .flags = c.flags});
  h.Write(screen);
  h.Open("T_STATE");
  for (const Case& c : cases) {
    // The row and the slot's values go in after Open, because the refresh at opening would already
    // have emptied them. 7, 8 and 1 all differ from the emptied state of 0.
    List(c.name).AddTextRow("row", BindingValue::Number(4), 0, 0, false, true);
    h.ui.slotValues[c.slot] = BindingValue::Number(7);
    h.ui.slotWords[c.slot] = 8;
    h.ui.slotHasRow[c.slot] = 1;
    Refresh(c.name);
    Coblistbox& list = List(c.name);
    EXPECT_EQ(list.udefxc[3], c.slot) << c.name;
    EXPECT_EQ(list.RowCount(), c.emptied ? 0 : 1) << c.name;
    EXPECT_EQ(h.ui.slotValues[c.slot].NumberOr(-1), c.emptied ? 0 : 7) << c.name;
    EXPECT_EQ(h.ui.slotWords[c.slot], c.emptied ? 0u : 8u) << c.name;
    EXPECT_EQ(h.ui.slotHasRow[c.slot], c.emptied ? 0 : 1) << c.name;
    // The list box is entered under its slot whether or not it was emptied, and for CAPPED that is
    // slot 99, not 120.
    EXPECT_EQ(h.ui.slotListBoxes->At(c.slot), &list) << c.name;
  }
}

// With an open parameter of 3 the first byte turns from 7 into 8, and a last byte of 9 or 10 moves
// up by two, to 11 or 12, while 5 stays. With a parameter of 0 the first byte turns into 0 and the
// last byte stays 9. Opening alone does this, without a further refresh.
TEST_F(StateRefresh, FirstBindingByteSevenFollowsTheOpenParameterOnce) {
  h.Write({.name = "T_STATE",
           .objects = {{.name = "NINE", .bindings = {7, 0, 0, 9}},
                       {.name = "TEN", .bindings = {7, 0, 0, 10}},
                       {.name = "FIVE", .bindings = {7, 0, 0, 5}}}});
  h.Open("T_STATE", BindingValue::Number(3));
  EXPECT_EQ(h.Object("T_STATE", "NINE").udefxc, (std::array<uint8_t, 4>{8, 0, 0, 11}));
  EXPECT_EQ(h.Object("T_STATE", "TEN").udefxc, (std::array<uint8_t, 4>{8, 0, 0, 12}));
  EXPECT_EQ(h.Object("T_STATE", "FIVE").udefxc, (std::array<uint8_t, 4>{8, 0, 0, 5}));

  // The second screen has the same name but other contents, and a screen file is read once, so it
  // needs a harness of its own.
  ScreenHarness other;
  other.Write({.name = "T_STATE", .objects = {{.name = "NINE", .bindings = {7, 0, 0, 9}}}});
  other.Open("T_STATE", BindingValue::Number(0));
  Cobjects& nine = other.Object("T_STATE", "NINE");
  EXPECT_EQ(nine.udefxc, (std::array<uint8_t, 4>{0, 0, 0, 9}));
  // The byte is 0 by now and no longer 7, so a new open parameter finds nothing to rewrite.
  other.Find("T_STATE")->openParam = BindingValue::Number(3);
  other.Find("T_STATE")->RefreshObjectState(&nine);
  EXPECT_EQ(nine.udefxc[0], 0);  // rewritten for good
}

// Checks the corner each layout id gives an object, in coordinates relative to the parent, and
// that ids 94 and 96 size or align it against the parent or the screen.
TEST_F(StateRefresh, LayoutIdsPlaceTheObjectInItsParent) {
  struct Case {
    int32_t display;
    int32_t value;
    int32_t left, top;  // expected, in the 200 x 100 parent, for a 40 x 20 object at (10, 10)
  };
  const int width = h.gui.ScreenWidth();
  // In a 200 x 100 parent the right edge puts a 40 x 20 object at left 160 and the bottom edge at
  // top 80; centred it stands at left (200 - 40) / 2 = 80 and top (100 - 20) / 2 = 40. An axis
  // that an id does not place keeps its 10. For id 62 the value 5 acts like 2, so the value is not
  // a pair of bits. Id 157 measures from the screen's width and not from the parent's.
  const Case cases[] = {
      {62, 0, 10, 10},
      {62, 1, 160, 10},
      {62, 2, 10, 80},
      {62, 3, 160, 80},
      {62, 5, 10, 80},
      {63, 0, 10, 40},
      {63, 1, 80, 10},
      {63, 2, 80, 80},
      {63, 3, 160, 40},
      {79, 0, 80, 40},
      {157, 0, width - 730 - 40, 10},
  };
  FixtureScreen screen{.name = "T_STATE", .objects = {{.name = "P"}}};
  for (size_t i = 0; i < std::size(cases); ++i)
    screen.objects.push_back(
        {.name = "C" + std::to_string(i), .value = cases[i].value, .display = cases[i].display, .parent = "P"});
  screen.objects.push_back({.name = "FILL", .display = 94, .parent = "P"});
  screen.objects.push_back({.name = "RIGHT", .display = 96, .parent = "P"});
  h.Write(screen);
  h.Open("T_STATE");
  Cobjects& parent = h.Object("T_STATE", "P");
  // The parent is 230 - 30 = 200 wide and 150 - 50 = 100 high. Its own offset of 30 and 50 must
  // not show up in the children's rectangles.
  parent.rect = {30, 50, 230, 150};
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Opening has already placed the object once, so it goes back to (10, 10) first; otherwise an
    // axis the id leaves alone would not start from the expected 10.
    h.Object("T_STATE", "C" + std::to_string(i)).rect = {10, 10, 50, 30};
    const Cobjects& o = Refresh("C" + std::to_string(i));
    EXPECT_EQ(o.rect, (ObRect{cases[i].left, cases[i].top, cases[i].left + 40, cases[i].top + 20}))
        << cases[i].display << " " << cases[i].value;
  }
  EXPECT_EQ(Refresh("FILL").rect, (ObRect{0, 0, 200, 100}));
  h.Object("T_STATE", "RIGHT").rect = {10, 10, 50, 30};
  // The screen's right edge in the parent's coordinates. If the screen were 1,000 wide and the
  // parent began at 30 on it, this would be 970 and the object would span 930 to 970.
  const int32_t right = width - parent.GetScreenRect()[0];
  EXPECT_EQ(Refresh("RIGHT").rect, (ObRect{right - 40, 10, right, 30}));
}

// Opens a drop-down screen with a reference to the object that opened it, and checks what its list
// takes over from that object while it opens.
TEST_F(StateRefresh, DropDownListTakesItsRowsAndItsPartFromTheOpener) {
  // The opener's text names this screen. Its root value is 4, and the list is expected to hold the
  // four rows 0 to 3.
  h.Write({.name = "T_ROWS", .objects = {{.name = "R"}}, .rootValue = 4});
  h.Write({.name = "T_STATE",
           .objects = {{.name = "OPENER",
                        .action = 3,
                        .bindings = {1, 2, 3, 4},
                        .value = 12,
                        .userText = "T_ROWS",
                        .type = gui_type::kString,
                        .display = 555}}});
  h.Write({.name = "T_DROP", .objects = {{.name = "LIST", .type = gui_type::kListBox, .display = 17}}});
  h.Open("T_STATE");
  Cobjects& opener = h.Object("T_STATE", "OPENER");
  // The group value decides the current row: 2 makes the row bound to 2 current, which is the
  // third one.
  opener.groupValue = 2;
  h.Open("T_DROP", BindingValue::Reference(&opener));
  Coblistbox& list = dynamic_cast<Coblistbox&>(h.Object("T_DROP", "LIST"));
  std::vector<int32_t> values;
  for (Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling())
    values.push_back(row->BoundValue().NumberOr(-1));
  EXPECT_EQ(values, (std::vector<int32_t>{0, 1, 2, 3}));
  ASSERT_NE(list.currentRow, nullptr);
  EXPECT_EQ(list.currentRow->BoundValue().NumberOr(-1), 2);
  // The list's action is the opener's display id 555 and not the opener's own action 3. The value
  // 12 and the four binding bytes come over unchanged.
  EXPECT_EQ(list.action, 555);
  EXPECT_EQ(list.udef, 12);
  EXPECT_EQ(list.udefxc, (std::array<uint8_t, 4>{1, 2, 3, 4}));
}

// Walks slot 12 through three states: no type may be placed, the picked type may be placed, and
// the picked type is withheld. The pointer's placement type is checked along with the slot in the
// last two.
TEST_F(StateRefresh, UnitTypePickKeepsAPlaceableTypeAndElseTakesTheFirst) {
  CWorld& world = h.world;
  ASSERT_NE(world.localRegion, nullptr);
  std::vector<int> available;
  for (size_t id = 1; id < world.unitTypes.size(); ++id) {
    // Both bits are cleared on all types from id 1 on, so that nothing in the sample game can be
    // placed until the test allows it. Availability is asked after that, and the ids are gathered
    // in ascending order.
    world.unitTypes[id].typeFlags &= ~1u;
    world.unitTypes[id].typeFlags2 &= ~0x01000000u;
    if (world.localRegion->IsUnitTypeAvailable(world, static_cast<int>(id))) available.push_back(static_cast<int>(id));
  }
  ASSERT_GE(available.size(), 2u);
  const int first = available[0], second = available[1];
  h.Write({.name = "T_STATE", .objects = {{.name = "PICK", .bindings = {0, 0, 0, 12}, .display = 2285}}});
  h.Open("T_STATE");

  h.ui.slotValues[12] = BindingValue::Number(second);
  Refresh("PICK");
  EXPECT_EQ(h.ui.slotValues[12].NumberOr(-1), 0);  // none may be placed

  // Just these two available types get the placeable bit, which makes the lower id, first, the one
  // to fall back on.
  world.unitTypes[static_cast<size_t>(first)].typeFlags |= 1u;
  world.unitTypes[static_cast<size_t>(second)].typeFlags |= 1u;
  h.ui.slotValues[12] = BindingValue::Number(second);
  Refresh("PICK");
  EXPECT_EQ(h.ui.slotValues[12].NumberOr(-1), second);  // still placeable: kept
  EXPECT_EQ(h.gui.pointerModes.placementUnitType, second);

  // The slot still holds the second type from the refresh before. This bit overrides the placeable
  // bit, so the pick falls back to the first type.
  world.unitTypes[static_cast<size_t>(second)].typeFlags2 |= 0x01000000u;  // withheld
  Refresh("PICK");
  EXPECT_EQ(h.ui.slotValues[12].NumberOr(-1), first);
  EXPECT_EQ(h.gui.pointerModes.placementUnitType, first);
}

TEST_F(StateRefresh, TooltipScreenStartsItsTimer) {
  h.Write({.name = "T_STATE", .objects = {{.name = "TIP", .display = 2108}}});
  h.Open("T_STATE");
  CHap& screen = *h.Find("T_STATE");
  Cobjects& anchor = h.Object("T_STATE", "TIP");
  // The two rounds differ in one result: the handler mark is dropped when the pointer's hover
  // activated the object and stays otherwise. The invalidated bit goes in both, and both are set
  // again at the top of the round so that a clearing can be seen.
  for (const bool activation : {false, true}) {
    screen.hapFlags |= hap_flags::kHandlerMark | hap_flags::kInvalidated;
    h.gui.frameTick = 5000;
    h.gui.toolTipHideStart = 77;
    Platform().hoverObject = &anchor;
    Platform().hoverActivation = activation;
    // Opening the screen and the earlier round may have started timers too, so the count is
    // compared with the one just before this refresh.
    const int32_t timers = h.ui.TimerCount();
    Refresh("TIP");
    EXPECT_EQ(h.ui.TimerCount(), timers + 1);
    EXPECT_EQ(h.gui.toolTipHoverStart, 5000u);
    EXPECT_EQ(h.gui.toolTipHideStart, 0u);
    EXPECT_EQ(h.gui.toolTipAnchor, &anchor);
    EXPECT_EQ((screen.hapFlags & hap_flags::kHandlerMark) != 0, !activation);
    EXPECT_EQ(screen.hapFlags & hap_flags::kInvalidated, 0u);
  }
  // Platform() is not part of the harness, so the pointer is cleared before the object it names
  // goes away with the test.
  Platform().hoverObject = nullptr;
  Platform().hoverActivation = false;
}

// Puts many display ids with a small effect on one screen opened with parameter 1, refreshes them
// in turn and then looks at their state bits and at the controller.
TEST_F(StateRefresh, StateBitsAndFieldsOfTheSimpleIds) {
  h.Write({.name = "T_STATE",
           .objects = {{.name = "CHECK", .display = 735},
                       {.name = "SHOW", .state = object_state::kHidden, .display = 1430},
                       {.name = "HIDE", .display = 2095},
                       {.name = "HIDESLOT", .bindings = {0, 0, 0, 14}, .display = 1579},
                       {.name = "UNCHECK", .state = object_state::kOn, .display = 2225},
                       {.name = "PULSE", .display = 737},
                       {.name = "HOVER", .display = 1424},
                       {.name = "QUICK", .display = 2112},
                       {.name = "LOCKED", .state = object_state::kDisabled | object_state::kDimmed}}});
  h.Open("T_STATE", BindingValue::Number(1));
  // Set after opening, since the refresh at opening would already have put it back to 0, and the
  // check below would then show nothing about the refreshes that follow.
  h.ui.focusRegion = 3;
  for (const char* name : {"CHECK", "SHOW", "HIDE", "HIDESLOT", "UNCHECK", "PULSE", "HOVER", "QUICK", "LOCKED"})
    Refresh(name);
  auto state = [&](const char* name) { return h.Object("T_STATE", name).state; };
  EXPECT_TRUE(state("CHECK") & object_state::kOn);
  EXPECT_FALSE(state("SHOW") & object_state::kHidden);
  EXPECT_TRUE(state("HIDE") & object_state::kHidden);
  EXPECT_TRUE(state("HIDESLOT") & object_state::kHidden);
  EXPECT_EQ(h.ui.slotValues[14].NumberOr(0), -1);
  EXPECT_FALSE(state("UNCHECK") & object_state::kOn);
  EXPECT_EQ(h.ui.focusRegion, 0u);
  EXPECT_TRUE(state("PULSE") & object_state::kPulsing);
  EXPECT_EQ(Platform().hoverObject, &h.Object("T_STATE", "HOVER"));
  // Both bits have to be set; comparing with the whole mask fails if one of them is missing.
  EXPECT_EQ(h.Object("T_STATE", "QUICK").flags & 0x8000040u, 0x8000040u);
  EXPECT_EQ(state("LOCKED") & (object_state::kDisabled | object_state::kDimmed),
            object_state::kDisabled | object_state::kDimmed);  // bits nothing changed stay
  Platform().hoverObject = nullptr;

  SetGameSpeed(h.world, 3, false);
  // The speed must differ from 0 before the pause screen opens, or the check after it would pass
  // without any pause.
  ASSERT_NE(h.world.gameState.gameSpeed, 0);
  h.Write({.name = "T_PAUSE", .objects = {{.name = "PAUSE", .display = 1680}}});
  h.Open("T_PAUSE");
  EXPECT_EQ(h.world.gameState.gameSpeed, 0);  // outside multiplayer the game pauses

  {
    // Makes the harness's folder the current one for this block, so that the tutorial is looked
    // for where there is none, and puts the old folder back at the closing brace.
    const ScopedCurrentFolder here{h.folder.path()};
    UiTables().tutorial.Append(1, std::make_unique<CTutorial>());
    h.Write({.name = "T_TUTOR", .objects = {{.name = "TUTOR", .display = 1605}}});
    h.Open("T_TUTOR");
    EXPECT_EQ(UiTables().tutorial.Chapter(1)->count, 0);  // read again: no tutorial file here
  }

  // The counterpart of CHECK above: the same display id 735 on a screen opened with 2 instead of 1
  // takes the on bit away. It needs a fresh harness because T_STATE has been read already.
  ScreenHarness other;
  other.Write({.name = "T_STATE", .objects = {{.name = "CHECK", .state = object_state::kOn, .display = 735}}});
  other.Open("T_STATE", BindingValue::Number(2));
  EXPECT_FALSE(other.Object("T_STATE", "CHECK").state & object_state::kOn);
}

// Without a display id the object's type alone decides: the refresh empties an edit field and
// leaves a plain string as it was. The text is set after Open so that the difference comes from
// the refresh called here.
TEST_F(StateRefresh, EditFieldsAreEmptiedAndPlainTextsKept) {
  h.Write({.name = "T_STATE",
           .objects = {{.name = "EDIT", .type = gui_type::kEdit, .flags = 0, .textLength = 20},
                       {.name = "TEXT", .type = gui_type::kString, .flags = 0, .textLength = 20}}});
  h.Open("T_STATE");
  for (const char* name : {"EDIT", "TEXT"})
    dynamic_cast<Cobstring&>(h.Object("T_STATE", name)).SetText("Harbour", false);
  EXPECT_EQ(dynamic_cast<Cobstring&>(Refresh("EDIT")).GetText(), "");
  EXPECT_EQ(dynamic_cast<Cobstring&>(Refresh("TEXT")).GetText(), "Harbour");
}

// The entries' values choose their words. A TAX entry of value i takes word i, while a RES entry
// takes word i + 1, so value 0 shows "r1" and "r0" is never used.
TEST_F(StateRefresh, ChoiceEntriesTakeTheirTooltipsFromTheWordLists) {
  LocalizedTexts& texts = LocalTexts();
  // The word lists are shared beyond this test, so a full copy is kept and put back at the end.
  const LocalizedTexts saved = texts;
  texts.taxest = {"t0", "t1", "t2", "t3", "t4", "t5", "t6", "t7"};
  texts.resinfo = {"r0", "r1", "r2", "r3"};
  FixtureScreen screen{
      .name = "T_STATE",
      .objects = {{.name = "TAX", .bindings = {0, 0, 0, 21}, .display = 909}, {.name = "RES", .display = 225}}};
  // The entries start switched on and are radio members of TAX, so the refresh of TAX has to
  // switch them off. Its slot then holds -1, which stands for no choice, as 0 is the value of an
  // entry.
  for (int i = 0; i < 8; ++i)
    screen.objects.push_back({.name = "TAX" + std::to_string(i),
                              .value = i,
                              .flags = object_flags::kRadio,
                              .state = object_state::kOn,
                              .parent = "TAX"});
  for (int i = 0; i < 3; ++i)
    screen.objects.push_back({.name = "RES" + std::to_string(i), .value = i, .parent = "RES"});
  h.Write(screen);
  h.Open("T_STATE");
  Refresh("TAX");
  Refresh("RES");
  for (int i = 0; i < 8; ++i) {
    const Cobjects& entry = h.Object("T_STATE", "TAX" + std::to_string(i));
    EXPECT_EQ(entry.toolTips[0], "t" + std::to_string(i));
    EXPECT_FALSE(entry.state & object_state::kOn);  // radio members off
  }
  EXPECT_EQ(h.ui.slotValues[21].NumberOr(0), -1);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(h.Object("T_STATE", "RES" + std::to_string(i)).toolTips[0], "r" + std::to_string(i + 1));
  texts = saved;
}

// PROD gets one row for each of the eight words, with values from 1 to 8 and not from 0. GROUP
// shows the name of the unit group given by the open parameter, here 4, and becomes the hover
// object. CONSOLE is emptied again at a refresh.
TEST_F(StateRefresh, ListsAndTextsThatStartOver) {
  LocalizedTexts& texts = LocalTexts();
  const LocalizedTexts saved = texts;
  texts.production = {"p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7"};
  // The group has to be named before the screen opens, because the edit field takes the name
  // during opening.
  h.ui.unitGroups[4].number = 4;
  h.ui.unitGroups[4].name = "Fourth";
  h.Write({.name = "T_STATE",
           .objects = {{.name = "PROD", .bindings = {0, 0, 0, 30}, .type = gui_type::kListBox, .display = 71},
                       {.name = "CONSOLE", .type = gui_type::kString, .flags = 0, .display = 1116, .textLength = 40},
                       {.name = "GROUP", .type = gui_type::kEdit, .flags = 0, .display = 1898, .textLength = 40}}});
  h.Open("T_STATE", BindingValue::Number(4));
  std::vector<int32_t> values;
  for (Cobjects* row = List("PROD").FirstRow(); row != nullptr; row = row->NextSibling())
    values.push_back(row->BoundValue().NumberOr(-1));
  EXPECT_EQ(values, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(dynamic_cast<Cobstring&>(h.Object("T_STATE", "GROUP")).GetText(), "Fourth");
  EXPECT_EQ(Platform().hoverObject, &h.Object("T_STATE", "GROUP"));
  dynamic_cast<Cobstring&>(h.Object("T_STATE", "CONSOLE")).SetText("cheat", false);
  EXPECT_EQ(dynamic_cast<Cobstring&>(Refresh("CONSOLE")).GetText(), "");
  Platform().hoverObject = nullptr;
  h.ui.unitGroups[4] = {};
  texts = saved;
}

// Covers the fields filled from the application's settings and the network stage, the join list,
// and the three lists that are also entered under a panel's own slot.
TEST_F(StateRefresh, SessionTextsTheJoinListAndThePanelLists) {
  LocalizedTexts& texts = LocalTexts();
  const LocalizedTexts saved = texts;
  texts.localwords[32] = "Sessions found";
  // These strings live outside the harness, and the tests that follow would see the changed ones,
  // so they are put back at the end.
  const std::string savedFolder = App().saveGamePath, savedHost = NetStage().lastHostAddress;
  App().saveGamePath = "Games\\";
  NetStage().lastHostAddress = "10.1.2.3";
  NetStage().localSearchAddress = "127.255.255.255";  // the join list's search stays on this machine
  // All four lists share slot 40. Whichever was refreshed last is the one entered there, which the
  // loop over the panels relies on.
  const auto list = [](const char* name, int32_t display) {
    return FixtureObject{.name = name, .bindings = {0, 0, 0, 40}, .type = gui_type::kListBox, .display = display};
  };
  h.Write({.name = "T_STATE",
           .objects = {{.name = "FOLDER", .type = gui_type::kEdit, .flags = 0, .display = 1264, .textLength = 60},
                       {.name = "HOST", .type = gui_type::kString, .flags = 0, .display = 1512, .textLength = 60},
                       list("JOIN", 1501),
                       list("PANELA", 1056),
                       list("PANELB", 937),
                       list("PANELC", 1015)}});
  h.Open("T_STATE");
  auto& folder = dynamic_cast<Cobedit&>(h.Object("T_STATE", "FOLDER"));
  EXPECT_EQ(folder.GetText(), "Games\\");
  EXPECT_NE(folder.editFlags & edit_flags::kPathMarks, 0u);  // a folder takes ":" and "\\"
  EXPECT_EQ(dynamic_cast<Cobstring&>(h.Object("T_STATE", "HOST")).GetText(), "10.1.2.3");

  // The join list starts over with its caption row only, which can be neither picked nor lit.
  List("JOIN").AddTextRow("old host", BindingValue::Number(4), 0, 0, false, true);
  Refresh("JOIN");
  // The check stops the test here if the list is empty, since the lines below use its first row
  // without asking for null.
  ASSERT_EQ(List("JOIN").RowCount(), 1);
  const Cobjects* caption = List("JOIN").FirstRow();
  EXPECT_EQ(dynamic_cast<const Cobstring*>(caption)->GetText(), "Sessions found");
  EXPECT_EQ(caption->BoundValue().NumberOr(0), -1);
  EXPECT_EQ(caption->flags & 0x200001u, 0u);

  struct Case {
    const char* name;
    int panel;
    int department;
    uint32_t listMode;  // from 9
  };
  // Starting from 9, list A sets the mode to 2 and list C leaves it. List B depends on the
  // department: 6 gives 2, while 5 leaves 9.
  const Case cases[] = {{"PANELA", ListBoxSlots::kPanelListA, 0, 2},
                        {"PANELB", ListBoxSlots::kPanelListB, 6, 2},
                        {"PANELB", ListBoxSlots::kPanelListB, 5, 9},
                        {"PANELC", ListBoxSlots::kPanelListC, 0, 9}};
  for (const Case& c : cases) {
    h.ui.department = c.department;
    // Put back in every round, because an earlier case may have left 2 and a list that changes
    // nothing would then seem to have set it.
    h.ui.listMode = 9;
    Refresh(c.name);
    EXPECT_EQ(h.ui.slotListBoxes->At(c.panel), &List(c.name)) << c.name;
    EXPECT_EQ(h.ui.slotListBoxes->At(40), &List(c.name)) << c.name << ": still its slot's list too";
    EXPECT_EQ(h.ui.listMode, c.listMode) << c.name << " in department " << c.department;
  }
  texts = saved;
  App().saveGamePath = savedFolder;
  NetStage().lastHostAddress = savedHost;
  NetStage().localSearchAddress = NetSessionSettings{}.localSearchAddress;
}

// Entry i shows the name of level i + 1, so entry 4 reads "level 5". Entries 0 and 7 lie outside
// the range 1 to 6 and get no tooltip. The refresh also sets the group's slot from 4 back to 0.
TEST_F(StateRefresh, TrainingEntriesTakeTheNamesOfTheNextLevels) {
  for (int level = 0; level < kTrainingRowCount; ++level)
    h.world.training[static_cast<size_t>(level)].name = "level " + std::to_string(level);
  FixtureScreen screen{.name = "T_STATE", .objects = {{.name = "TRAIN", .bindings = {0, 0, 0, 23}, .display = 515}}};
  for (int i = 0; i <= 7; ++i)
    screen.objects.push_back({.name = "E" + std::to_string(i), .value = i, .parent = "TRAIN"});
  h.Write(screen);
  h.Open("T_STATE");
  h.ui.slotValues[23] = BindingValue::Number(4);
  Refresh("TRAIN");
  EXPECT_EQ(h.ui.slotValues[23].NumberOr(-1), 0);
  for (int i = 0; i <= 7; ++i) {
    const std::string expected = i >= 1 && i <= 6 ? "level " + std::to_string(i + 1) : "";
    EXPECT_EQ(h.Object("T_STATE", "E" + std::to_string(i)).toolTips[0], expected) << i;
  }
}

TEST_F(StateRefresh, EndScreensStopTheGameAndSoundTheOutcome) {
  struct Case {
    int32_t display;
    uint32_t outcome;
    bool localWins;
    std::vector<int> sounds;
  };
  // Sound 15 needs both an outcome below 90 and the local region among the winners. Outcome 95
  // gives sound 14 even though the local region is listed as a winner.
  const Case cases[] = {
      {1678, 1, true, {15}},   // a win
      {1678, 1, false, {14}},  // another region won
      {1678, 95, true, {14}},  // an outcome from 90 on is no win
      {2415, 1, true, {}},     // the silent end screen
  };
  for (const Case& c : cases) {
    // A new harness for each case starts with no recorded sounds and can read T_END again with
    // another display id.
    ScreenHarness other;
    CWorld& world = other.world;
    world.gameState.outcome = c.outcome;
    world.gameState.winners = {};
    if (c.localWins) world.gameState.winners.Add(LocalRegionIndex(world));
    // The speed and the targeting mode start away from 0, so that the zeros expected below come
    // from opening the end screen, the silent one included.
    SetGameSpeed(world, 3, false);
    other.gui.pointerModes.targetingMode = 4;
    other.Write({.name = "T_END", .objects = {{.name = "END", .display = c.display}}});
    other.Open("T_END");
    EXPECT_EQ(other.out.sounds, c.sounds) << c.display << " " << c.outcome << " " << c.localWins;
    EXPECT_EQ(world.gameState.gameSpeed, 0) << c.display;
    EXPECT_EQ(other.gui.pointerModes.targetingMode, 0) << c.display;
  }
}

// A tooltip's words fit it: the text object opened with a text takes the text and the size it has in
// its font, and the tooltip (its parent) that size with a margin, both keeping their corner.
class FittedText : public FontFixture {
 protected:
  // The font and the one object style are in place before the harness is made, so that they are
  // there for the objects it creates. The style table is shared and is copied first.
  void SetUp() override {
    FontFixture::SetUp();
    AddFont(0, TinyRecord());
    savedStyles_ = UiTables().objectStyles;
    UiTables().objectStyles.assign(1, ObStyle{.kind = 1});
    h = std::make_unique<ScreenHarness>();
  }
  void TearDown() override {
    // Taken down in the reverse order: the harness with its objects goes first, then the styles
    // are put back and the fonts go.
    h.reset();
    UiTables().objectStyles = savedStyles_;
    FontFixture::TearDown();
  }
  std::unique_ptr<ScreenHarness> h;

 private:
  std::vector<ObStyle> savedStyles_;
};

TEST_F(FittedText, TheTooltipsWordsSizeItsTextAndTheTooltip) {
  h->Write({.name = "TOOLTIP", .objects = {{.name = "Tip", .type = gui_type::kString, .display = 6, .textLength = 40}}});
  Cobjects& tip = h->Object("TOOLTIP", "Tip");
  Cobjects& tooltip = *tip.parent;
  // Copies taken before the first opening. The top left corners must stay put through all the
  // cases while the sizes change.
  const ObRect corner = tip.rect, outerCorner = tooltip.rect;
  // A line is 8 high. "AB A" is as wide as its four characters together. "A\nBB" is as wide as its
  // wider line, the two Bs, and 2 * 8 = 16 high. An empty text has no width but keeps the height
  // of one line.
  const struct {
    std::string text;
    int32_t width, height;
  } cases[] = {{"AB A", static_cast<int32_t>(kWidthA + kWidthB + kWidthSpace + kWidthA), 8},
               {"A\nBB", static_cast<int32_t>(2 * kWidthB), 16},
               {"", 0, 8}};
  CHap& screen = *h->Find("TOOLTIP");
  for (const auto& c : cases) {
    // As the pointer's tooltip opens it: with the words it shows.
    screen.Open(BindingValue::Reference<const std::string>(&c.text), nullptr);
    EXPECT_EQ(tip.rect, (ObRect{corner[0], corner[1], corner[0] + c.width, corner[1] + c.height})) << c.text;
    // The margin is 8 in width and 4 in height. The empty text of 0 x 8 therefore gives a tooltip
    // of 8 x 12, and as it comes last it also shows that the tooltip shrinks again.
    EXPECT_EQ(tooltip.rect,
              (ObRect{outerCorner[0], outerCorner[1], outerCorner[0] + c.width + 8, outerCorner[1] + c.height + 4}))
        << c.text;
    EXPECT_EQ(static_cast<Cobstring&>(tip).GetText(), c.text);
  }
}

}  // namespace object_state_refresh_test
