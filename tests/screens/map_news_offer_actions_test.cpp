// The map and unit actions of the department screens (centring on capitals, placement started and
// ended, the targeting mode, a listed unit's orders as commands) and the news item's and drafted
// offer's actions.
#include <gtest/gtest.h>

#include <mutex>
#include <utility>
#include <vector>

#include "gui/gui_types.h"
#include "gui/ob_list_box.h"
#include "regions/dip_offer.h"
#include "screens/action_fixture.h"
#include "screens/game_interface.h"
#include "screens/view_centre_selection.h"
#include "shell_support/command_sink.h"
#include "shell_support/unit_stack.h"
#include "world/command_codes.h"
#include "world/hex_position.h"
#include "world/hotspots.h"
#include "world/news_list.h"
#include "world/region.h"
#include "world/region_record.h"
#include "world/world.h"

namespace map_news_offer_actions_test {

namespace code = command_code;

// Runs screen actions one at a time by their action number and checks what each leaves behind in
// the interface state, the pointer modes, a draft or the command sink. SetUp finds a second live
// region and makes it the focus region, so an object whose first binding is 1 works on that
// region. TakeCommands empties the sink as it reads it, so each check sees just the commands
// posted since the last one.
class MapNewsOfferActions : public ActionTest {
 protected:
  void SetUp() override {
    // Takes the first region from slot 1 up that is not the local one and has an active status
    // other than eliminated. The loop stops as soon as one is found.
    for (int n = 1; n < kPlayerSlotCount && other == nullptr; ++n) {
      CRegion* region = h.world.PlayerRegion(n);
      if (region != nullptr && region != h.world.localRegion && region->status >= region_status::kActiveHuman &&
          region->status != region_status::kEliminated)
        other = region;
    }
    // A fatal failure here also keeps the test body from running, so the tests can use the region
    // without checking it again.
    ASSERT_NE(other, nullptr);
    // The region's state is written under its working copy lock, which is held until SetUp
    // returns.
    std::lock_guard<std::recursive_mutex> hold(other->WorkingCopyLock());
    other->State(false).capitalX = 14;
    other->State(false).capitalY = 11;
    h.ui.focusRegion = other->regionNumber;
    // Drops whatever was posted before the test, so that later counts start from zero.
    sink.TakeCommands();
  }
  // Reads the view-changed flag and clears it in one step. Called before an action it discards an
  // earlier move; called afterwards it reports just the move that action made.
  bool Centred() { return std::exchange(h.gui.mapView.viewChanged, false); }
  MapPointerModes& Modes() { return h.gui.pointerModes; }

  CommandSink sink{h.world};
  CRegion* other = nullptr;
};

TEST_F(MapNewsOfferActions, TheMapCentresAndPlacementStarts) {
  // The same column and row that SetUp gave the other region as its capital.
  const uint32_t capital = PackHexPosition(14, 11);
  CUnitList* unit = FirstOwnUnitOnMap(h);
  ASSERT_NE(unit, nullptr);
  const int32_t unitId = static_cast<int32_t>(unit->rec.id);
  const std::vector<Case> cases = {
      {.what = "the bound region's capital",
       .object = {.action = 97, .bindings = {1, 0, 0, 0}},
       .before = [&] { Centred(); },
       .expect =
           [&] {
             EXPECT_EQ(h.ui.SelectedHex(), capital);
             EXPECT_TRUE(Centred());
           }},
      {.what = "the capital of the region network slot 3 plays",
       .object = {.action = 1473, .value = 3},
       .before =
           [&] {
             // The view is first moved to hex 0, because the case before already left the capital
             // selected and this one would otherwise pass without moving anything.
             h.world.netSlots[3].region = static_cast<uint8_t>(other->regionNumber);
             SetViewCenter(h.world, 0, 0);
           },
       .expect = [&] { EXPECT_EQ(h.ui.SelectedHex(), capital); }},
      {.what = "a slot without a region moves nothing",
       .object = {.action = 1473, .value = 4},
       .before = [&] { SetViewCenter(h.world, 0, 0); },
       .expect = [&] { EXPECT_EQ(h.ui.SelectedHex(), 0u); }},
      {.what = "placement of a checked box's type",
       .object = {.action = 246},
       .checked = true,
       .expect =
           [&] {
             EXPECT_EQ(Modes().placementMode, 1);
             EXPECT_EQ(Modes().placementUnitType, 21903);
           }},
      {.what = "unchecked, the placement ends",
       .object = {.action = 250},
       .expect = [&] { EXPECT_EQ(Modes().placementMode, 0); }},
      {.what = "placement of the bound type",
       .object = {.action = 740, .value = 17},
       .checked = true,
       .expect = [&] { EXPECT_EQ(Modes().placementUnitType, 17); }},
      {.what = "targeting from the selected hex with the placed kind",
       .object = {.action = 958},
       .before = [&] { h.ui.selectedPlacedKind = 3; },
       .expect =
           [&] {
             // The source is the hex selected when the action runs, and the value is the kind 3
             // set in the step before.
             EXPECT_EQ(Modes().targetingMode, 1);
             EXPECT_EQ(Modes().targetingSource, static_cast<int32_t>(h.ui.SelectedHex()));
             EXPECT_EQ(Modes().targetingValue, 3);
           }},
      {.what = "the selection's order flag 7",
       .object = {.action = 175},
       .checked = true,
       .expect = [&] { EXPECT_TRUE(h.ui.unitSelection.orders.orderFlags & 0x80u); }},
      {.what = "the listed unit's mask bit",
       .object = {.action = 1485, .bindings = {0, 15, 0, 7}},
       .checked = true,
       .before = [&] { h.ui.slotValues[7] = BindingValue::Reference(unit); },
       .expect =
           [&] {
             const std::vector<CGameCommand> posted = sink.TakeCommands();
             ASSERT_EQ(posted.size(), 1u);
             EXPECT_EQ(posted[0].rec.code, code::kSetOrderMask13);
             EXPECT_EQ(posted[0].rec.arg1, unitId);
             // 0x2000 is bit 13 alone, and the 1 in the next argument carries the checked state of
             // the box.
             EXPECT_EQ(posted[0].rec.arg2, 0x2000);
             EXPECT_EQ(posted[0].rec.arg3, 1);
           }},
      {.what = "the listed unit's orders cancelled",
       .object = {.action = 1616, .bindings = {0, 15, 0, 7}},
       .expect =
           [&] {
             const std::vector<CGameCommand> posted = sink.TakeCommands();
             ASSERT_EQ(posted.size(), 1u);
             EXPECT_EQ(posted[0].rec.code, code::kCancelOrders);
             EXPECT_EQ(posted[0].rec.arg1, unitId);
           }},
      {.what = "no unit bound, no command",
       .object = {.action = 1616, .bindings = {0, 15, 0, 8}},
       .expect = [&] { EXPECT_TRUE(sink.TakeCommands().empty()); }},
      {.what = "the department of the placed unit",
       .object = {.action = 723, .value = 61},
       .expect =
           [&] {
             EXPECT_EQ(h.ui.department, 6);
             // The sub-department is kept separately for each department, hence the index 6 for
             // the department just opened.
             EXPECT_EQ(h.ui.subDepartment[6], 1);
           }},
  };
  RunTable(cases);
}

// A list of unit types: the current row's type is placed next and kept in the slot; no row ends it.
TEST_F(MapNewsOfferActions, AListedTypeIsPlaced) {
  // Binding 9 is the slot that receives the picked type. ROW is a child of LIST, so it can serve
  // as the list's current row, and its value 42 is the type placed.
  h.Write({.name = "T_TYPES",
           .objects = {{.name = "LIST", .action = 195, .bindings = {0, 0, 0, 9}, .type = gui_type::kListBox},
                       {.name = "ROW", .value = 42, .parent = "LIST"}}});
  h.Open("T_TYPES");
  auto& list = dynamic_cast<Coblistbox&>(h.Object("T_TYPES", "LIST"));
  list.currentRow = &h.Object("T_TYPES", "ROW");
  Run(list);
  EXPECT_EQ(Modes().placementMode, 1);
  EXPECT_EQ(Modes().placementUnitType, 42);
  EXPECT_EQ(h.ui.slotValues[9], BindingValue::Number(42));
  // Without a current row the action ends the placement and writes 0 to the slot, so the 42 from
  // the first run does not linger there.
  list.currentRow = nullptr;
  Run(list);
  EXPECT_EQ(Modes().placementMode, 0);
  EXPECT_EQ(h.ui.slotValues[9], BindingValue::Number(0));
}

// The news popup's item is kept or let go; the drafted offer's list empties, its choice byte is
// held at 2 and its list's first flag follows the box.
TEST_F(MapNewsOfferActions, NewsItemsAndTheDraftedOffer) {
  CNewsList item;
  h.ui.newsPopupItem = &item;
  Act({.action = 1064, .bindings = {0, 13, 0, 0}}, true);
  EXPECT_TRUE(item.rec.flags & 0x80u);
  Act({.action = 1064, .bindings = {0, 13, 0, 0}}, false);
  EXPECT_FALSE(item.rec.flags & 0x80u);
  // The item lives on this test's stack while the interface outlives it, so the pointer is cleared
  // before the item goes away.
  h.ui.newsPopupItem = nullptr;

  CDipOffer* offer = h.ui.DraftOfferFor(other->regionNumber);
  ASSERT_NE(offer, nullptr);
  offer->offered.techs = {3, 4};
  // Slot 6 starts with a picked row and the value 3, one of the techs offered. Emptying the list
  // has to reset both, or the slot would still point at an entry that is gone.
  h.ui.slotValues[6] = BindingValue::Number(3);
  h.ui.slotHasRow[6] = 1;
  const FixtureObject onOffer = {.action = 868, .bindings = {1, 0, 0, 6}};
  Act(onOffer);
  EXPECT_TRUE(offer->offered.techs.empty());
  EXPECT_EQ(h.ui.slotValues[6], BindingValue::Number(0));
  EXPECT_EQ(h.ui.slotHasRow[6], 0);

  // The third argument is the chosen value: 5 is cut to 2, while the 1 that follows passes
  // unchanged, which shows an upper limit and not a fixed result.
  Act({.action = 1277, .bindings = {1, 0, 0, 0}}, false, 5);
  EXPECT_EQ(offer->byteTerm, 2);
  Act({.action = 1277, .bindings = {1, 0, 0, 0}}, false, 1);
  EXPECT_EQ(offer->byteTerm, 1);
  Act({.action = 1282, .bindings = {1, 0, 0, 0}}, true);
  EXPECT_EQ(offer->offered.stateFlags & 1u, 1u);
  EXPECT_TRUE(sink.TakeCommands().empty()) << "the draft is this player's own until it is sent";
}

// The quick offer drafts treaty 4 both ways with the bound region and shows it in the diplomacy popup;
// nothing is sent until the player sends it.
TEST_F(MapNewsOfferActions, TheQuickOfferIsDraftedForThePlayer) {
  h.Write({.name = "POP_DIP", .objects = {{.name = "X"}}});
  // With focus region 0 the binding finds no region, so the action must stop before it opens the
  // popup.
  h.ui.focusRegion = 0;
  Act({.action = 207, .bindings = {1, 0, 0, 0}});
  EXPECT_FALSE(h.IsOpen("POP_DIP")) << "no focus region binds no region";
  h.ui.focusRegion = other->regionNumber;
  // Leaves a tech in the existing draft, so that the empty list checked below proves the quick
  // offer cleared the old terms.
  h.ui.DraftOfferFor(other->regionNumber)->offered.techs = {5};
  Act({.action = 207, .bindings = {1, 0, 0, 0}});
  // The draft is looked up again after the action, so the checks read the one that stands now.
  const CDipOffer* draft = h.ui.DraftOffer(other->regionNumber);
  ASSERT_NE(draft, nullptr);
  // Index 4 is set on the offered and on the requested side, which is what makes the treaty
  // mutual.
  EXPECT_NE(draft->offered.treaties[4], 0);
  EXPECT_NE(draft->requested.treaties[4], 0);
  EXPECT_TRUE(draft->offered.techs.empty()) << "the draft starts afresh";
  EXPECT_TRUE(h.IsOpen("POP_DIP"));
  EXPECT_TRUE(sink.TakeCommands().empty());
}

// A hotspot setting is kept for new hotspots, and the player's hotspot on the selected hex takes it,
// marked changed.
TEST_F(MapNewsOfferActions, HotspotSettingsReachTheSelectedHotspot) {
  SetViewCenter(h.world, 8, 6);
  const uint32_t hex = h.ui.SelectedHex();
  ASSERT_NE(hex, 0u);
  h.ui.AddPlayerHotspot(h.world, hex);
  CHotspot* hotspot = h.world.hotspots.Find(h.world.localRegion->regionNumber, hex);
  ASSERT_NE(hotspot, nullptr);
  // Both low bits are set beforehand. The check at the end expects 0x2, so a change clears bit 0
  // and must leave bit 1 alone.
  hotspot->rec.hotspotFlags = 0x3;
  const struct {
    int32_t action;
    size_t setting;
    // A pointer to member lets one loop check a different byte of the record for each action.
    uint8_t HotspotRecord::*byte;
  } rows[] = {{1347, 2, &HotspotRecord::level},
              {1348, 1, &HotspotRecord::groupSize},
              {1349, 0, &HotspotRecord::byte22},
              {1350, 3, &HotspotRecord::requestKind}};
  int32_t value = 5;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.action);
    // The value goes up before each action, so the rows use 6, 7, 8 and 9. As no two are equal, a
    // value stored in another row's setting or byte would be noticed.
    Act({.action = row.action}, false, ++value);
    EXPECT_EQ(h.ui.hotspotSettings[row.setting], static_cast<uint32_t>(value));
    EXPECT_EQ(hotspot->rec.*row.byte, value);
  }
  EXPECT_EQ(hotspot->rec.hotspotFlags, 0x2);
}

}  // namespace map_news_offer_actions_test
