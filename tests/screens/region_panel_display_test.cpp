// The marks and values of display ids 2200 to 2510 against the binding fixture's world: the bound
// region's relations, parent and bloc marks, population values, technologies and unit types, and the
// region's levels in the bound hex's theatre and area.
#include <gtest/gtest.h>

#include <vector>

#include "binding_fixture.h"
#include "data/game_options.h"
#include "data/intrusive_list.h"
#include "data/localized_texts.h"
#include "display_case_rows.h"
#include "gui/ob_list_box.h"
#include "screens/interface_options.h"
#include "screens/value_format.h"
#include "world/game_data_records.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/theatre_records.h"

namespace region_panel_display_test {

using namespace binding_world;

// Checks a long table of display ids, each row binding an object to a region or number and stating
// the text, frame or mark expected after a refresh. The fixture's constructor sets up the hex,
// levels, technologies and texts that the rows read, and setup steps in the rows change the world
// further as the table runs. Those changes stay in place, so many rows rest on the ones above
// them. Two further tests refresh objects directly: one for the colour of a region's relation, one
// for the lists that are filled from the bound region. Region codes go in the first binding byte
// and value codes in the second.
constexpr uint8_t kFocusRegion = 1;        // region code
constexpr uint8_t kLocalRegion = 7;        // region code: the local player's region itself
// Rows with a value code leave their own value at 0, because the number then comes from the game
// or interface state, such as the focus region or the selected theatre.
constexpr uint8_t kLocalNumber = 10;       // value code: the local region's number
constexpr uint8_t kFocusNumber = 11;       // value code: the focus region's number
constexpr uint8_t kSelectedProduct = 16;   // value code
constexpr uint8_t kSelectionTheatre = 19;  // value code
constexpr int kTheatre = 3;
constexpr int kArea = 5;

class RegionPanelDisplays : public DisplayRowFixture {
 protected:
  RegionPanelDisplays() {
    // With this bit clear, daily amounts are shown per year, which is why the population rows
    // below expect a factor of 365.
    Options().flagWords[interface_option::kWord] &= ~interface_option::kDayAnnual;  // yearly values
    LocalTexts().levelword = {"None", "Low", "Mid", "High", "Top"};
    LocalTexts().thpriority = {"Ignore", "Watch", "Hold", "Take"};
    HexCell& hex = *world.map.Cell(kLocalHex);
    hex.theatre = kTheatre;
    hex.theatreArea = kArea;
    // Rows without a theatre or area number of their own take both from this cell, so they resolve
    // to theatre 3 and area 5.
    ui.selectedHexCell = &hex;
    // Region 1's levels: theatre 3 values 1, 2, 3, 0; area (3, 5) values 2, 1.
    world.theatres[kTheatre].regionFlags[1] = 1 | 2 << 2 | 3 << 4;
    // Each level takes two bits, the lowest level first: 2 | 1 << 2 is 6, which reads back as
    // level 0 = 2 and level 1 = 1. The record's index is the theatre times the areas per theatre,
    // plus the area.
    world.theatreAreas[kTheatre * kAreasPerTheatre + kArea].regionFlags[1] = 2 | 1 << 2;
    world.techs[6].category = 1;
    world.techs[6].name = "Radar";
    // Technology 6 is known to region 1 and technology 7 is not, which gives the rows of id 2446
    // one case of each.
    world.techs[6].knownBy.Add(1);
    world.techs[7].category = 1;
    LocalTexts().spherenames = {"%s bloc", "Near %s", "Between", "Near %s", "%s bloc"};
    // These leaders fill the %s of the side names: slot 0 (region 2, Borrowen) serves the first
    // two names and slot 1 (region 3, Corvale) the last two. The middle name has no placeholder.
    world.gameState.blocLeaderSlots[0] = 2;
    world.gameState.blocLeaderSlots[1] = 3;
  }
  // The number is used as the slot index without a check, so it must be a slot that the fixture
  // has filled.
  CRegion& Region(int number) { return *world.playerSlots[static_cast<size_t>(number)]; }
  // Expected texts go through the game's own number formatter with two decimals, so they match
  // rows shown with kTwoDecimals whatever separators it uses.
  static std::string Float(float value) { return NumberTextWithSuffix(value, 2, ""); }
};

TEST_F(RegionPanelDisplays, EachIdShowsItsSource) {
  const DisplayExpectation hidden{.visible = false};
  const DisplayExpectation shown{.visible = true};
  const std::array<uint8_t, 4> focus{kFocusRegion, 0, 0, 0};
  const std::array<uint8_t, 4> local{kLocalRegion, 0, 0, 0};
  // The returned setup step holds its own copy of the number, as it runs later, when the table is
  // checked and this call is long over.
  const auto focusOn = [&](int number) { return [this, number] { ui.focusRegion = static_cast<uint32_t>(number); }; };
  const auto flows = [&] {
    CRegion& local = Region(1);
    // The index is the word number: 2 is capacity 10, 3 demand 6, 4 production 4 and 5 consumption
    // 7. Unused capacity is then 10 - 4 = 6, and unmet demand 6 - 7 is negative, so it shows as 0.
    const float words[] = {0, 0, 10, 6, 4, 7};
    for (int w = 2; w <= 5; ++w) local.productRows[2].word[w] = words[w];
    // The setting's share halves the capacity before production is taken off: 10 * 0.5 - 4 = 1,
    // the figure expected from id 2221.
    local.working.productBlocks[2].word[2] = 0.5f;
  };
  // Product 2 of regions 1 to 4: traded -2, -5, 3, 0; made 5, 9, 1, 5; used 4 by every region.
  const auto tradedAndMade = [&] {
    // Negative amounts are bought. Region 1's -2 is second to -5 when the most bought comes first,
    // and third after 3 and 0 when the most sold comes first. Its production of 5 ranks second
    // after 9, because region 4's equal 5 does not count as above it.
    const float traded[] = {-2, -5, 3, 0}, made[] = {5, 9, 1, 5};
    for (int n = 1; n <= 4; ++n) {
      RegionProductRow& row = Region(n).productRows[2];
      row.word[15] = traded[n - 1];
      row.word[4] = made[n - 1];
      // Equal consumption everywhere shows that ties do not push a region down: region 1 still
      // ranks first.
      row.word[5] = 4;
    }
  };
  // The order of the rows matters, since a row without a setup step sees what earlier rows left
  // behind. "Not dimmed while neutral" needs the flag set by the row before it, and "with a
  // parent, BV 1" needs focus region 2 from the row before it. Moving or inserting a row can
  // therefore change the result of later ones.
  const std::vector<DisplayRow> rows = {
      {"allied regions",
       2201,
       {},
       0,
       [&] {
         // These two allies stay in the set and serve the later row of id 2342 that expects region
         // 2 to be shown as allied.
         Region(1).working.alliedSet.Add(2);
         Region(1).working.alliedSet.Add(3);
       },
       {.text = "2"}},
      {"regions at war", 2202, {}, 0, [&] { Region(1).working.warSet.Add(4); }, {.text = "1"}},
      {"always hidden", 2274, {}, 0, nullptr, hidden},
      {"hidden, dimmed for 0", 2268, {}, 0, nullptr, {.visible = false, .dimmed = true}},
      {"hidden, not dimmed otherwise", 2268, {}, 1, nullptr, {.visible = false, .dimmed = false}},
      {"area level 0 of the hex", 2236, {}, 0, nullptr, {.frame = 2}},
      {"area level 1 of the hex", 2237, {}, 0, nullptr, {.frame = 1}},
      {"theatre level 0", 2238, {}, 0, nullptr, {.frame = 1}},
      {"theatre level 2", 2240, {}, 0, nullptr, {.frame = 3}},
      {"theatre level 3", 2241, {}, 0, nullptr, {.frame = 0}},
      {"theatre by number, level obUdef",
       2373,
       {0, kSelectionTheatre, 0, 0},
       0,
       [&] { ui.selectionTheatre = kTheatre; },
       {.frame = 2},
       1},
      {"another region's level", 2238, focus, 0, focusOn(2), {.frame = 0}},
      {"the hex's theatre priority", 2510, {}, 0, nullptr, {.text = "Watch"}},
      {"without a parent, BV 0", 2309, {}, 0, nullptr, shown},
      {"with a parent, BV 0", 2309, focus, 0, focusOn(2), hidden},
      {"with a parent, BV 1", 2309, focus, 1, nullptr, shown},
      {"not neutral to the blocs", 2397, {}, 0, nullptr, hidden},
      {"neutral to the blocs", 2418, {}, 0, [&] { Region(1).regionFlags |= region_flags::kNeutralToBlocs; }, shown},
      {"not dimmed while neutral", 2419, {}, 0, nullptr, {.dimmed = false}},
      {"type without finished units", 2447, {}, kTankType, nullptr, {.checked = false}},
      {"type with finished units",
       2447,
       {},
       kTankType,
       [&] { world.unitTypes[kTankType].setupCounters[2] = 1; },
       {.checked = true}},
      {"unit type by number", 2427, {}, kTankType, nullptr, {.text = "Tank"}},
      {"technology by number", 2312, {}, 6, nullptr, {.text = "Radar"}},
      {"technology known", 2446, {}, 6, nullptr, {.checked = true}},
      {"technology not known", 2446, {}, 7, nullptr, {.checked = false}},
      {"the local region dims", 2452, {}, 0, nullptr, {.dimmed = true}},
      {"another region does not", 2452, focus, 0, focusOn(3), {.dimmed = false}},
      {"a dependant of the local region dims", 2453, focus, 0, focusOn(4), {.dimmed = true}},
      {"in single player it does not", 2454, focus, 0, nullptr, {.dimmed = false}},
      {"parent mark for a dependant", 2475, focus, 0, nullptr, {.visible = true}, 1},
      {"other mark hidden for it", 2475, focus, 0, nullptr, hidden, 0},
      {"no second selection", 2457, {}, 0, nullptr, {.checked = false}},
      {"units selected", 2457, {}, 0, [&] { ui.secondSelectionList.AddTail(new CLListItem()); }, {.checked = true}},
      {"real diplomatic units off", 2495, {}, 0, nullptr, {.checked = true}},
      {"real diplomatic units on",
       2495,
       {},
       0,
       [&] { world.sessionSettings.setupFlags |= session_setup::kDipUnitReal; },
       {.checked = false}},
      {"buy limit at its floor",
       2409,
       {0, kSelectedProduct, 0, 0},
       0,
       [&] {
         // The selected product stays 3 for the next row, which just raises the limit to 0.5 and
         // expects the dimming to go.
         ui.selectedProduct = 3;
         Region(1).working.productBlocks[3].word[1] = 0.005f;
       },
       {.dimmed = true},
       0},
      {"buy limit above it",
       2409,
       {0, kSelectedProduct, 0, 0},
       0,
       [&] { Region(1).working.productBlocks[3].word[1] = 0.5f; },
       {.dimmed = false},
       0},
      {"no list in the slot", 2384, {}, 0, nullptr, {.dimmed = true}},
      // The local region's working policy toward region 3.
      {"cost level",
       2321,
       {},
       3,
       [&] {
         PolicyRow& row = Region(1).working.policyRows[3];
         row.costLevel = 2;
         row.byte17 = 1;
         // Bits 21 and 22 are set and bit 20 is left clear. Id 2323 is therefore checked with
         // obUdef 1, which reads bit 21, and unchecked with obUdef 0, which reads bit 20.
         row.mask = 0x20 | 1u << 21 | 1u << 22;
       },
       {.checked = true}},
      {"third setting", 2326, {}, 3, nullptr, {.checked = true}},
      {"second setting", 2325, {}, 3, nullptr, {.checked = false}},
      {"cost flag", 2322, {}, 3, nullptr, {.checked = true}},
      {"bit 21 for obUdef 1",
       2323,
       {0, kSelectionTheatre, 0, 0},
       0,
       [&] { ui.selectionTheatre = 3; },
       {.checked = true},
       1},
      {"bit 20 otherwise", 2323, {0, kSelectionTheatre, 0, 0}, 0, nullptr, {.checked = false}, 0},
      {"bit 22 otherwise", 2324, {0, kSelectionTheatre, 0, 0}, 0, nullptr, {.checked = true}, 0},
      {"no policy mark toward region 2", 2474, focus, 0, focusOn(2), hidden},
      {"policy mark toward region 3", 2474, focus, 0,
       [&] {
         ui.focusRegion = 3;
         // The mark is set up in the confirmed state. The working row toward region 3 was already
         // filled further up, so the two copies differ here.
         Region(1).confirmed.policyRows[3].costLevel = 1;
       },
       shown},
      {"allied or neither: at war", 2342, {}, 4, nullptr, hidden},
      {"allied or neither: allied", 2342, {}, 2, nullptr, shown},
      {"allied or treaty 10: neither", 2356, {}, 5, nullptr, hidden},
      {"allied or treaty 10: treaty", 2356, {}, 5, [&] { Region(1).working.treatySets[10].Add(5); }, shown},
      {"emblem band of id 101", 2352, {}, 0, nullptr, {.frame = 1}},
      {"no parent: no emblem", 2348, {}, 0, nullptr, hidden},
      {"technology with flag 0x20", 2354, {}, 6, [&] { world.techs[6].techFlags = 0x20; }, shown},
      {"technology 0 never", 2354, {}, 0, nullptr, hidden},
      // Regions 1 and 2 have their capitals in theatre 3, with spheres -0.4 and 0.2.
      {"regions of a theatre",
       2148,
       {},
       kTheatre,
       [&] {
         world.map.Cell(kEnemyHex)->theatre = kTheatre;
         Region(1).confirmed.capitalX = 1;
         Region(1).confirmed.capitalY = 1;
         Region(2).confirmed.capitalX = 4;
         Region(2).confirmed.capitalY = 2;
         // Each average divides by both regions of the theatre, not just by those of the matching
         // sign: 0.4 / 2 gives 0.2 for the negative side and 0.2 / 2 gives 0.1 for the positive
         // one.
         Region(1).sphere = -0.4f;
         Region(2).sphere = 0.2f;
       },
       {.text = "2"}},
      {"negative spheres' average, without its sign",
       2145,
       {0, kSelectionTheatre, 0, 0},
       0,
       [&] { ui.selectionTheatre = kTheatre; },
       {.text = Float(0.2f)},
       0,
       display_format::kTwoDecimals},
      {"positive spheres' average",
       2145,
       {0, kSelectionTheatre, 0, 0},
       0,
       nullptr,
       {.text = Float(0.1f)},
       1,
       display_format::kTwoDecimals},
      {"a theatre without regions",
       2145,
       {},
       4,
       nullptr,
       {.text = Float(0.0f)},
       std::nullopt,
       display_format::kTwoDecimals},
      {"no treaty with the focus region", 1946, {}, 0, focusOn(2), {.dimmed = true}},
      // "showlevels:" 0 and below give 4, 33 gives 3, 32 gives 2.
      {"threshold 0",
       2492,
       {},
       0,
       [&] {
         // The row's value picks the threshold, so the three rows after this one need no setup. 33
         // and 32 sit on either side of a step: one gives level 3, the other level 2.
         Options().showLevels = {0, 33, 32, -5};
       },
       {.text = "Top"}},
      {"threshold 33", 2492, {}, 1, nullptr, {.text = "High"}},
      {"threshold 32", 2492, {}, 2, nullptr, {.text = "Mid"}},
      {"threshold below 0", 2492, {}, 3, nullptr, {.text = "Top"}},
      // Population of region 2 (1,000) at the local output per head (2.0), per year.
      {"a ten-thousandth",
       2372,
       {0, kFocusNumber, 0, 0},
       0,
       [&] {
         ui.focusRegion = 2;
         Region(2).refPopulation = 1000.0f;
         // Output per head is set on region 1 while the population belongs to region 2. The
         // product is 1000 * 2 = 2000 a day, so a ten-thousandth of it over 365 days comes to 73,
         // a thousandth to 730.
         Region(1).gdpc = 2.0f;
       },
       {.text = Float(1000.0f * 2.0f * 0.0001f * 365.0f)},
       0,
       display_format::kTwoDecimals},
      {"a thousandth",
       2432,
       {0, kFocusNumber, 0, 0},
       0,
       nullptr,
       {.text = Float(1000.0f * 2.0f * 0.001f * 365.0f)},
       0,
       display_format::kTwoDecimals},
      {"mode 2: half a thousandth",
       2426,
       {0, kFocusNumber, 0, 0},
       0,
       nullptr,
       {.text = Float(1000.0f * 2.0f * 0.0005f * 365.0f)},
       2,
       display_format::kTwoDecimals},
      {"mode 1: four hundredths",
       2430,
       {0, kFocusNumber, 0, 0},
       0,
       nullptr,
       {.text = Float(1000.0f * 2.0f * 0.04f * 365.0f)},
       1,
       display_format::kTwoDecimals},
      {"side of the region's sphere band", 2219, {}, 0, [&] { Region(1).sphere = 0.5f; }, {.text = "Near Corvale"}},
      {"first side by number", 2223, {}, 1, nullptr, {.text = "Near Borrowen"}},
      {"side without its leader", 2223, {}, 4, [&] { world.gameState.blocLeaderSlots[1] = 0; }, {.text = " bloc"}},
      {"no side beyond the list", 2223, {}, 5, nullptr, {.text = ""}},
      {"side at most 23 characters",
       2223,
       {},
       0,
       [&] { LocalTexts().spherenames[0] = "The bloc led by %s and its friends"; },
       {.text = "The bloc led by Borrowe"}},
      {"side as a tooltip", 2371, {}, 2, nullptr, {.tooltip = "Between"}},
      {"picture of the second scenario lobby", 2461, {}, 0, [&] { ui.Gui().sessionKind = 2; }, {.frame = 17}},
      {"picture of another lobby", 2461, {}, 0, [&] { ui.Gui().sessionKind = 3; }, {.frame = 12}},
      {"rank by the amount traded, the most bought first", 2301, local, 2, tradedAndMade, {.text = "2"}},
      {"rank by the amount traded, the most sold first", 2302, local, 2, tradedAndMade, {.text = "3"}},
      {"rank by production", 2303, local, 2, tradedAndMade, {.text = "2"}},
      {"rank by consumption, equal figures not above", 2304, local, 2, tradedAndMade, {.text = "1"}},
      {"no rank beyond the products", 2303, local, 11, nullptr, {.text = ""}},
      {"not in contact", 2349, focus, 0, focusOn(3), {.checked = false}},
      {"in contact", 2349, focus, 0, [&] { Region(1).borderSet.Add(3); }, {.checked = true}},
      {"no region, no contact", 2349, focus, 0, focusOn(0), {.checked = false}},
      // Product 2 of the local region: capacity 10, demand 6, production 4, consumption 7.
      {"unused capacity", 2220, local, 2, flows, {.text = Float(6.0f)}, 2, display_format::kTwoDecimals},
      {"unused at the setting's share", 2221, local, 2, flows, {.text = Float(1.0f)}, 2, display_format::kTwoDecimals},
      {"unmet demand never below 0", 2222, local, 2, flows, {.text = Float(0.0f)}, 2, display_format::kTwoDecimals},
      {"the local region's own",
       2432,
       {0, kLocalNumber, 0, 0},
       0,
       nullptr,
       {.text = Float(0.0f)},
       0,
       display_format::kTwoDecimals},
  };
  Check(rows);
}

// The relation colour is the local region's relation toward the bound region.
TEST_F(RegionPanelDisplays, RelationColourFollowsTheRelationClass) {
  struct Case {
    int region;
    uint32_t colour;
  };
  // Region 3 is made an ally and region 2 an enemy, region 4 is put in neither set, and region 1
  // is the local region itself, so the cases cover four different colours.
  world.localRegion->working.alliedSet.Add(3);
  world.localRegion->working.warSet.Add(2);
  for (const Case c : {Case{1, 0xFF00FF00u}, Case{3, 0xFF4FFFFFu}, Case{4, 0xFFFFFF00u}, Case{2, 0xFFFF0000u}}) {
    SCOPED_TRACE(c.region);
    ui.focusRegion = static_cast<uint32_t>(c.region);
    // A new picture is added for each case, so neither the colour nor the custom-colour flag can
    // be left over from the case before.
    Cobjects& picture = Add(gui_type::kDdBitmap, {kFocusRegion, 0, 0, 0}, 0, 2218);
    panel->RefreshObjectContent(&picture);
    EXPECT_EQ(picture.customColour, c.colour);
    EXPECT_TRUE(picture.runtimeFlags & runtime_flags::kCustomColour);
  }
}

// The region's offer list names the bound region to its filler, whatever region the list showed before.
TEST_F(RegionPanelDisplays, OfferListFillsFromTheBoundRegion) {
  ui.focusRegion = 2;
  auto& list = static_cast<Coblistbox&>(Add(gui_type::kListBox, {kFocusRegion, 0, 0, 0}, 0, 2382));
  list.BuildParts(100, 40);
  panel->RefreshObjectContent(&list);
  EXPECT_EQ(ui.boundRegion, 2);
  // The whole mask is compared, so an extra filter bit would fail the test as well as a lost one.
  EXPECT_EQ(list.filterMask, 0x820u);

  // The pick list of 2380 also lets an empty binding slot take its first pick, the hovered unit.
  ui.boundRegion = 0;
  ui.hoveredUnit = parts.enemyUnit;
  // Number 0 stands for an empty slot here, which is the condition for the list to put its first
  // pick into it.
  ui.slotValues[0] = BindingValue::Number(0);
  auto& picks = static_cast<Coblistbox&>(Add(gui_type::kListBox, {kFocusRegion, 0, 0, 0}, 0, 2380));
  picks.BuildParts(100, 40);
  panel->RefreshObjectContent(&picks);
  EXPECT_EQ(ui.boundRegion, 2);
  EXPECT_EQ(picks.filterMask, 0x245u);
  // The slot and the hovered unit are compared with the list's own first selection, so the test
  // holds whichever unit the filler happens to list first.
  EXPECT_EQ(ui.slotValues[0], picks.GetFirstSelectedData());
  EXPECT_EQ(ui.hoveredUnit, picks.GetFirstSelectedData().As<CUnitList>());
}

}  // namespace region_panel_display_test
