// The marks and values of display ids 1891 to 2199 against the binding fixture's world: each row
// sets the world up, refreshes one object and reads what it shows.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "binding_fixture.h"
#include "data/game_options.h"
#include "data/intrusive_list.h"
#include "data/localized_texts.h"
#include "display_case_rows.h"
#include "gui/ob_slide_bar.h"
#include "mapview/map_editor_brush.h"
#include "screens/interface_options.h"
#include "screens/posted_commands.h"
#include "screens/value_format.h"
#include "world/command_codes.h"
#include "world/game_data_records.h"
#include "world/hex_cell.h"
#include "world/region.h"
#include "world/research_list.h"
#include "world/unit.h"
#include "world/unit_record.h"
#include "world/unit_type.h"
#include "world/world_locks.h"

namespace selection_panel_display_test {

using namespace binding_world;

// The value codes go into the second number of a row's braces and kSelectedHex into the third; the
// fourth carries a slot, such as the 4 in the rows for 1892 and 2137.
constexpr uint8_t kHoveredUnit = 8;    // value code: the unit under the pointer
constexpr uint8_t kHeldNumber = 16;    // value code: the selected product, a number the test sets
constexpr uint8_t kPlacedType = 4;     // value code: the unit type being placed
constexpr uint8_t kSelectedHex = 0;    // hex code
constexpr uint8_t kSelectedNews = 17;  // value code
// Not 0, so that a row expecting theatre 3, such as the picture of 2151, cannot pass on a number
// that was left at zero.
constexpr int kTheatre = 3;

// Holds the state the tests below start from. GoogleTest builds a new fixture for each TEST_F, so
// the constructor's settings are made again before each test, while a change made by one table row
// stays in force for the rows after it.
class SelectionPanelDisplays : public DisplayRowFixture {
 protected:
  SelectionPanelDisplays() {
    // Clears just these three bits and leaves the rest of the word alone. The "off" rows for 1914
    // and 2035 rely on them being clear until a row's set-up turns one on.
    Options().flagWords[3] &= ~(player_option::kFormationMoveShift.bit | player_option::kFormationMoveSpeed.bit |
                                player_option::kPauseOnEvent.bit);
    // Read by index: a relations effect of 2 gives "High" under 1955, and the number 3 gives
    // "Wild" under 1956.
    LocalTexts().hotrelations = {"Off", "Low", "High", "Wild", "Max"};
    LocalTexts().lobbyheader = {"Player", "Region", "Ready"};
    LocalTexts().uitext[12] = "Orders";
    LocalTexts().cilevel[0] = "Minor";
    LocalTexts().departments[3] = "Treasury";
    world.theatres[kTheatre].name = "Northreach";
    // Ties the hex to the theatre by number, so the same name can be reached two ways: straight
    // from the number under 2149, and through the selected hex under 2166.
    world.map.Cell(kLocalHex)->theatre = kTheatre;
    world.techs[6].category = 1;
    // Technology 6 gets the flag and 7 is left as it was, which gives 2046 one hidden and one
    // shown case.
    world.techs[6].techFlags = 0x1;
    LocalTexts().omncat[1] = "War";
    LocalTexts().omncat[2] = "Trade";
    // The category belongs to the event's definition, reached through the news item's event id.
    // With 1 here the item reads "War" and shows frame 1, while 2114 looks up "Trade" from the
    // number 2 without needing an item.
    world.eventDefinitions[parts.news->rec.eventId]->category = 1;
    // Five bands from one end of the sphere value to the other: 0.5 falls in index 3, "Rose", and
    // -0.7 in index 0, which is also the frame 2153 shows.
    LocalTexts().spherecolors = {"Blue", "Azure", "Grey", "Rose", "Red"};
    // Same five bands as the colours. The outer four have a place for a leader's name, so -0.7
    // turns "%s bloc" into "Borrowen bloc"; the middle one names nobody.
    LocalTexts().spherenames = {"%s bloc", "Near %s", "Between", "Near %s", "%s bloc"};
    world.gameState.blocLeaderSlots[0] = 2;
    world.gameState.blocLeaderSlots[1] = 3;
  }
  CRegion& Local() { return *world.localRegion; }
  // The map keeps this value encoded, so a plain count such as 50000 has to pass through
  // EncodeHexValue before it is stored.
  void Population(uint32_t value) { *world.map.ValueEntry(kLocalHex) = EncodeHexValue(value); }
  // The tank type yields 3 of products 2 and 5; a node produces 10 of product 2.
  void TankYields() {
    // Changes the shared tank type itself, so the row for 1906 still finds the yield that the row
    // before it set up.
    UnitType& tank = world.unitTypes[kTankType];
    tank.typeFlags |= unit_type_flags::kStructure;
    // Products 2 and 5 get the same amount on purpose: the tie must go to the earlier one, product
    // 2.
    tank.production = std::make_unique<UnitProductionRow>();
    (*tank.production)[2] = 3.0f;
    (*tank.production)[5] = 3.0f;
    // Puts a new table in place of any earlier one, so a pointer into the old rows must not be
    // kept across this call.
    world.economy = std::make_unique<WorldEconomyTable>();
    // The multiplier for the expected text: 3 times 10 gives about 30, shown with two decimals.
    // Product 5 gets no figure here, so choosing it by mistake would not give the same text.
    world.economy->rows[2].nodeProduction = 10.0f;
    LocalTexts().produnitss[2] = "tons";
  }
  void SelectTwoUnits() {
    // The items are blank: the rows for 1895 and 1921 need entries in the list, not particular
    // units. They stay in the list, which is why the later "second selection" row has no set-up.
    for (int i = 0; i < 2; ++i) ui.secondSelectionList.AddTail(new CLListItem());
  }
};

TEST_F(SelectionPanelDisplays, EachIdShowsItsSource) {
  const DisplayExpectation hidden{.visible = false};
  const DisplayExpectation shown{.visible = true};
  // A row gives its label, display id, codes, number, set-up and expectation, then optionally a
  // further number (the "obUdef" of the entry rows) and a format. Order matters, because set-ups
  // carry over: the "no hex" rows must stand before the one that selects a hex, and "band 2 not
  // reached" uses the population set one row earlier. Expected texts are worked out while the
  // table is built, so the map zoom is read before a set-up has run.
  const std::vector<DisplayRow> rows = {
      {"always hidden", 1902, {}, 0, nullptr, hidden},
      {"shown for the number 0", 1907, {}, 0, nullptr, shown},
      {"hidden for another number", 1907, {}, 3, nullptr, hidden},
      {"scenario limit off", 1912, {}, 0, nullptr, hidden},
      {"scenario limit on",
       1912,
       {},
       0,
       [&] { world.sessionSettings.optionFlags |= session_options::kLimitInScenario; },
       shown},
      {"pause on event off", 1914, {}, 0, nullptr, hidden},
      {"pause on event on", 1914, {}, 0, [&] { Options().flagWords[3] |= player_option::kPauseOnEvent.bit; }, shown},
      {"the rule setter sees the host mark", 1929, {}, 0, nullptr, shown},
      {"others' mark hidden from the rule setter", 1929, {}, 1, nullptr, hidden},
      {"fixed text", 1936, {}, 0, nullptr, {.text = "Orders"}},
      {"relations effect by name", 1955, {}, 0, [&] { world.sessionSettings.relationsEffect = 2; }, {.text = "High"}},
      {"relations entry of the number", 1956, {}, 3, nullptr, {.text = "Wild"}},
      {"relations selector", 1957, {}, 0, nullptr, {.visible = true, .frame = 2}},
      {"random events by name", 1985, {}, 0, [&] { world.sessionSettings.randomEvents = 1; }, {.text = "Low"}},
      {"no group: hidden", 1958, {0, kHoveredUnit, 0, 0}, 0, [&] { ui.hoveredUnit = parts.enemyUnit; }, hidden},
      {"group 7 with a space before the digit",
       1958,
       {0, kHoveredUnit, 0, 0},
       0,
       [&] { parts.enemyUnit->rec.groupNumber = 7; },
       {.text = "[ 7]", .visible = true, .checked = true}},
      {"a bound unit", 1976, {0, kHoveredUnit, 0, 0}, 0, nullptr, shown},
      {"no bound unit", 1976, {}, 0, nullptr, hidden},
      {"the hovered unit", 1980, {0, kHoveredUnit, 0, 0}, 0, nullptr, shown},
      {"supply flag clear", 1947, {0, kHoveredUnit, 0, 0}, 0, nullptr, hidden},
      {"supply flag set",
       1947,
       {0, kHoveredUnit, 0, 0},
       0,
       [&] { parts.enemyUnit->rec.flags |= unit_flags::kFullySupplied; },
       shown},
      {"lobby column", 1987, {}, 1, nullptr, {.text = "Region"}},
      {"scenario lobby: off", 1913, {}, 0, [&] { ui.Gui().sessionKind = 0; }, {.checked = false}},
      {"campaign lobby: on", 1913, {}, 0, [&] { ui.Gui().sessionKind = 1; }, {.checked = true}},
      {"second scenario lobby: on", 1913, {}, 0, [&] { ui.Gui().sessionKind = 2; }, {.checked = true}},
      {"sphere band's colour word", 2152, {}, 0, [&] { Local().sphere = 0.5f; }, {.text = "Rose"}},
      {"sphere band's picture and side",
       2153,
       {},
       0,
       [&] { Local().sphere = -0.7f; },
       {.frame = 0, .tooltip = "Borrowen bloc"}},
      {"picture of the number", 1988, {}, 5, nullptr, {.frame = 5}},
      {"no units switch",
       1994,
       {},
       0,
       [&] { world.sessionSettings.setupFlags |= session_setup::kNoUnits; },
       {.checked = true}},
      {"saves beside the program", 2012, {}, 0, nullptr, {.checked = true}},
      {"no save folder setting", 2013, {}, 0, nullptr, hidden},
      {"formation speed",
       2035,
       {},
       0,
       [&] { Options().flagWords[3] |= player_option::kFormationMoveSpeed.bit; },
       {.visible = true, .checked = true}},
      {"formation by option, no Shift",
       2035,
       {},
       0,
       [&] { Options().flagWords[3] |= player_option::kFormationMoveShift.bit; },
       hidden},
      {"civilian approval", 2036, {}, 0, [&] { Local().civApproval = 0.25f; }, {.text = " 25 %"}},
      {"government picture", 2038, {}, 0, [&] { Local().govType = 3; }, {.frame = 3}},
      {"technology with flag 0x1", 2046, {}, 6, nullptr, hidden},
      {"technology without it", 2046, {}, 7, nullptr, shown},
      {"credit rating rounds to frame 2", 2072, {}, 0, [&] { Local().creditRating = 0.6f; }, {.frame = 2}},
      {"credit rating at most frame 4", 2072, {}, 0, [&] { Local().creditRating = 2.0f; }, {.frame = 4}},
      {"department name", 2084, {}, 0, [&] { ui.department = 3; }, {.text = "Treasury"}},
      {"treasury in debt", 2099, {}, 0, [&] { Local().treasury = -5.0f; }, {.checked = true}},
      {"slot without a row: dimmed", 1892, {}, 0, nullptr, {.dimmed = true}},
      {"slot with a row", 1892, {0, 0, 0, 4}, 0, [&] { ui.slotHasRow[4] = 1; }, {.dimmed = false}},
      {"slot with a row shows", 2137, {0, 0, 0, 4}, 0, nullptr, shown},
      {"no second selection", 1895, {}, 0, nullptr, hidden},
      {"two units, formation by option", 1921, {}, 0, [&] { SelectTwoUnits(); }, hidden},
      {"two units, formation by Shift",
       1921,
       {},
       0,
       [&] { Options().flagWords[3] &= ~player_option::kFormationMoveShift.bit; },
       shown},
      {"second selection", 1895, {}, 0, nullptr, shown},
      {"theatre by number", 2149, {}, kTheatre, nullptr, {.text = "Northreach"}},
      {"no hex: hidden", 2155, {}, 0, nullptr, hidden},
      {"no hex: no estimate", 1941, {}, 0, nullptr, hidden},
      {"no hex: no owned hex panel", 2000, {}, 0, nullptr, hidden},
      {"no hex: no population band", 2118, {}, 0, nullptr, hidden},
      {"no hex: no theatre centre", 2196, {}, 0, nullptr, hidden},
      {"the hex's theatre",
       2166,
       {0, 0, kSelectedHex, 0},
       0,
       [&] { ui.selectedHexCell = world.map.Cell(kLocalHex); },
       {.text = "Northreach"}},
      // The selected hex stands at column 1, row 1.
      {"beside the theatre's centre", 2196, {}, 0, [&] { world.theatres[kTheatre].words12[0] = 2; }, hidden},
      {"the theatre's centre",
       2196,
       {},
       0,
       [&] { world.theatres[kTheatre].words12[0] = world.theatres[kTheatre].words12[1] = 1; },
       shown},
      {"owned hex panel", 2000, {}, 0, nullptr, shown},
      // The selected hex's population against the bands' limits 0, 50,000, 100,000, 250,000.
      {"band 0 up to 50,000", 2118, {}, 0, [&] { Population(50000); }, shown},
      {"band 2 not reached", 2118, {}, 2, nullptr, hidden},
      {"band 0 not above", 2118, {}, 0, [&] { Population(50004); }, hidden},
      {"band 1 above", 2118, {}, 1, nullptr, shown},
      {"a band below 0 reads no limit and leaves the mark", 2118, {}, -1, nullptr, shown},
      {"never on the capital",
       2118,
       {},
       1,
       [&] {
         // Moves the capital onto the selected hex. Number and population are those of the row
         // before, which is shown, so the capital alone accounts for the mark being hidden.
         Local().working.capitalX = 1;
         Local().working.capitalY = 1;
       },
       hidden},
      {"research line 2 tops at 2.0",
       2085,
       {},
       2,
       [&] {
         Local().working.researchLevels[0] = 1.0f;
         Local().working.researchLevels[2] = 1.5f;
       },
       {.dimmed = false}},
      {"other lines at 1.0", 2085, {}, 0, nullptr, {.dimmed = true}},
      {"research line at 0", 2086, {}, 1, nullptr, {.dimmed = true}},
      {"salary up-button at 2.0", 2091, {}, 1, [&] { Local().working.milSpendSalary = 2.0f; }, {.dimmed = true}},
      {"salary down-button above 0", 2091, {}, 0, nullptr, {.dimmed = false}},
      {"setting row 2, bit 3",
       2080,
       {},
       203,
       [&] { Local().working.settingRows[2].orders = 1u << 3; },
       {.checked = true}},
      {"setting row 2, bit 4", 2080, {}, 204, nullptr, {.checked = false}},
      {"product row output short", 1938, {}, 4, [&] { Local().productRows[4].flags = 0x2; }, shown},
      {"product row input not short", 1939, {}, 4, nullptr, hidden},
      {"no social spending: not a number",
       2034,
       {},
       1,
       nullptr,
       {.text = kNotANumberText},
       std::nullopt,
       display_format::kPercent},
      {"no yield without a production row", 1905, {}, kTankType, nullptr, hidden},
      {"largest yield, first of equals",
       1905,
       {},
       kTankType,
       [&] { TankYields(); },
       {.text = NumberTextWithSuffix(3.0f * 1.0000001f * 10.0f, 2, ""), .visible = true},
       std::nullopt,
       display_format::kTwoDecimals},
      {"its unit", 1906, {}, kTankType, nullptr, {.text = "tons", .visible = true}},
      {"first counter",
       2120,
       {0, kPlacedType, 0, 0},
       0,
       [&] {
         // Stays selected for the later counter rows, which therefore set only the counters they
         // need.
         ui.selectedPlacedType = &world.unitTypes[kTankType];
         world.unitTypes[kTankType].setupCounters[0] = 4;
       },
       {.text = "4"},
       1},
      {"third and fourth counters",
       2120,
       {0, kPlacedType, 0, 0},
       0,
       [&] {
         // The number 3 at the row's end asks for these two together: 2 + 5 = 7. The first
         // counter's 4 is still set but must not be added, and index 1 stays empty for the row on
         // 2138.
         world.unitTypes[kTankType].setupCounters[2] = 2;
         world.unitTypes[kTankType].setupCounters[3] = 5;
       },
       {.text = "7"},
       3},
      {"second counter empty", 2138, {0, kPlacedType, 0, 0}, 0, nullptr, hidden, 2},
      {"fixed level text", 2180, {}, 0, nullptr, {.text = "Minor"}},
      {"integer 0", 2186, {}, 0, nullptr, {.text = "0"}},
      {"selected theatre's picture", 2151, {}, 0, [&] { ui.selectionTheatre = kTheatre; }, {.frame = kTheatre}},
      {"capital elsewhere", 2159, {}, 0, nullptr, hidden},
      {"capital in the selected theatre",
       2159,
       {},
       0,
       [&] {
         // Sets the confirmed copy. The population rows already put the working copy's capital at
         // 1, 1, yet "capital elsewhere" expects the mark hidden, so 2159 must not go by the
         // working copy.
         Local().confirmed.capitalX = 1;
         Local().confirmed.capitalY = 1;
       },
       shown},
      {"map zoom",
       2116,
       {},
       0,
       nullptr,
       {.text = NumberTextWithSuffix(gui.mapView.View().zoom, 2, "")},
       std::nullopt,
       display_format::kTwoDecimals},
      {"layers brush off", 2161, {}, 0, nullptr, {.checked = false}},
      {"units brush on", 2162, {}, 0, [&] { gui.mapEditor.flags |= brush_bits::kRemoveUnits; }, {.checked = true}},
      {"screen exempt from invalidation",
       2143,
       {},
       0,
       [&] { panel->hapFlags |= hap_flags::kInvalidateExempt; },
       {.checked = true}},
      {"interface switch off", 2074, {}, 120, nullptr, {.checked = false}},
      {"interface switch 99 for numbers past it", 2075, {}, 120, [&] { ui.slotFlags[99] = 1; }, shown},
      {"news category by value without a news item", 2114, {}, 2, nullptr, {.text = "Trade"}},
      {"no news item: hidden", 2119, {}, 0, nullptr, hidden},
      {"the news item's category",
       2119,
       {0, kSelectedNews, 0, 0},
       0,
       [&] { ui.newsItemSelected = parts.news; },
       {.text = "War", .visible = true}},
      {"the news item's category picture", 2198, {0, kSelectedNews, 0, 0}, 0, nullptr, {.visible = true, .frame = 1}},
      // The tank's entry: the number 5 (held in the selected product) with "obUdef" 1 for unit types.
      {"a unit-type entry: hidden",
       2045,
       {0, kHeldNumber, 0, 0},
       0,
       [&] { ui.selectedProduct = kTankType; },
       hidden,
       1},
      {"a unit-type entry can be started", 1908, {0, kHeldNumber, 0, 0}, 0, nullptr, shown, 1},
      {"not once it is given",
       1908,
       {0, kHeldNumber, 0, 0},
       0,
       [&] { parts.tankEntry->rec.workingStatus = item_status::kGiven; },
       hidden,
       1},
      {"no entry", 1908, {}, 0, nullptr, hidden},
  };
  // The set-ups capture by reference, so they have to run while this test's locals and fixture are
  // still alive.
  Check(rows);
}

// A level the player's command raises shows at the next refresh: the salary's up-button dims at the
// top once the command has changed the working copy.
TEST_F(SelectionPanelDisplays, ACommandsChangeShowsAtTheNextRefresh) {
  Cobjects& up = Add(gui_type::kString, {}, 1, 2091);
  // Refreshes once before the command, so that the undimmed state checked next comes from the
  // salary level and not from how the object was created.
  panel->RefreshObjectContent(&up);
  EXPECT_FALSE(up.state & object_state::kDimmed);
  // ASSERT ends the test if the command is refused, since the dimming check below would then say
  // nothing. The level is a float and travels in the argument through FloatArgument.
  ASSERT_TRUE(PostLocalCommand(world, command_code::kSetMilSpendSalary, {.a1 = FloatArgument(2.0f)}));
  panel->RefreshObjectContent(&up);
  EXPECT_TRUE(up.state & object_state::kDimmed);
}

// The hex's production estimate is taken only between the simulation's ticks: while a tick holds the
// simulation lock the text stays as the last refresh left it.
TEST_F(SelectionPanelDisplays, HexEstimateWaitsForNoTick) {
  // Needed first: without a selected hex, 1941 is hidden and there would be no estimate to hold
  // back.
  ui.selectedHexCell = world.map.Cell(kLocalHex);
  // The cast holds only because the object is added as kString; the type passed to Add and the
  // class named here must be changed together.
  auto& estimate = static_cast<Cobstring&>(Add(gui_type::kString, {}, 2, 1941));
  estimate.text.length = 40;
  // A word no estimate could produce, so finding it later proves that the text was not rewritten.
  estimate.SetText("earlier", false);
  // Two signals in opposite directions: "held" tells the test that the lock is taken, and
  // "release" tells the thread to let it go.
  std::promise<void> held, release;
  std::future<void> heldSeen = held.get_future();
  std::shared_future<void> released = release.get_future().share();
  // The lock has to be held by another thread. The mutex is recursive, so the test's own thread
  // could lock it a second time and the refresh would not be kept out.
  std::thread tick([&] {
    const std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
    // Given only once the lock is held; the guard then keeps it until the wait below ends and the
    // lambda returns.
    held.set_value();
    released.wait();
  });
  // Without this wait the refresh could run before the thread has the lock, and the estimate would
  // be written.
  heldSeen.wait();
  // Has to return while the lock is still held. The release comes later on this same thread, so a
  // refresh that waited for the lock would hang the test.
  panel->RefreshObjectContent(&estimate);
  // EXPECT and not ASSERT: leaving the test here would destroy a thread that has not been joined,
  // which terminates the program.
  EXPECT_EQ(estimate.GetText(), "earlier");
  release.set_value();
  // After the join the lock is certainly free, so the second refresh can take the estimate.
  tick.join();
  panel->RefreshObjectContent(&estimate);
  EXPECT_EQ(estimate.GetText(), "0");
}

// The approval bar spans the whole range and stands at the approval.
TEST_F(SelectionPanelDisplays, ApprovalBarStandsAtTheApproval) {
  // Neither an end nor the middle of the range, so a bar left standing at one of those would fail.
  // This is the military approval; the table's 2036 row covers the civilian one.
  Local().milApproval = 0.75f;
  auto& bar = static_cast<Cobslidebar&>(Add(gui_type::kSlideBar, {}, 0, 2037));
  panel->RefreshObjectContent(&bar);
  EXPECT_FLOAT_EQ(bar.position, 0.75f);
}

// The quick-filter screen of department BV at the controller's quick filter opens inside the object;
// a filter past the fourth or a department without that filter hides it.
TEST_F(SelectionPanelDisplays, QuickFilterScreenOpensInsideTheObject) {
  // The name counts filters from 1 while the controller's index counts from 0, so index 2 belongs
  // to "Q3".
  CHap filterScreen(screens, "OPS1_Q3");
  auto* root = new Cobjects();
  root->name = "OPS1_Q3";
  root->owner.hap = &filterScreen;
  filterScreen.SetRoot(root);
  struct Case {
    int department;
    int filter;
    bool opens;
  };
  // Index 2 of department 5 matches the screen made above. Index 4 lies past the last valid index,
  // 3, and department 1 has no such screen, so both leave their object hidden.
  for (const Case c : {Case{5, 2, true}, Case{5, 4, false}, Case{1, 2, false}}) {
    SCOPED_TRACE(std::to_string(c.department) + "/" + std::to_string(c.filter));
    ui.quickFilterIndex = c.filter;
    // The department travels as the object's number. Each case adds a fresh object, so the hidden
    // bit and child list checked below are not left over from the case before.
    Cobjects& host = Add(gui_type::kBox, {}, c.department, 1891);
    panel->RefreshObjectContent(&host);
    EXPECT_EQ((host.state & object_state::kHidden) == 0, c.opens);
    // Checked besides the hidden bit, because an object could be visible without holding the
    // screen. In the two closed cases the root must not have moved into the new object.
    EXPECT_EQ(host.FirstChild() == root, c.opens);
  }
}

}  // namespace selection_panel_display_test
