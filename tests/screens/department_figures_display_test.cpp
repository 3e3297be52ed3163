// The department panels' figures, words and switches (display ids 633 to 937) against the small
// binding world: the military and social costs per year, and per day while the player shows money
// per day; the tax bars with their rate as a tooltip; the localised words and pictures chosen by the
// bound value; the panel modes, options and group counts. The spending average of the tax lines, and
// a spending level changed by a command showing on the next refresh.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "binding_fixture.h"
#include "data/game_options.h"
#include "data/localized_texts.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "gui/screen.h"
#include "screens/defence_unit_lists.h"
#include "screens/interface_options.h"
#include "screens/panel_services.h"
#include "screens/posted_commands.h"
#include "screens/value_format.h"
#include "units/place_new_unit.h"
#include "world/cabinet_tables.h"
#include "world/command_codes.h"
#include "world/hex_cell.h"
#include "world/news_list.h"
#include "world/region.h"
#include "world/region_state.h"
#include "world/research_list.h"
#include "world/session_settings.h"
#include "world/simulation_tables.h"
#include "world/unit.h"
#include "world/unit_type.h"

namespace department_figures_display_test {

constexpr int kNone = -1;

struct Row {
  const char* name;
  int32_t display;
  uint16_t type;
  int32_t value;
  std::function<std::string()> text;  // the text expected, or null
  int visible = kNone;                // 0 or 1, or kNone
  int checked = kNone;
  int frame = kNone;
  std::string tip;  // the tooltip expected, when not empty
  float position = -1.0f;
};

class DepartmentFigures : public BindingFixture {
 protected:
  DepartmentFigures() : savedWords(Options().flagWords), savedTexts(LocalTexts()) {
    CRegion& local = *world.localRegion;
    local.milSalaryCostBase = 730.0f;
    local.milOperationsCostRate = 365.0f;
    local.intelligenceUnits = 2;
    local.gdpc = 3.0f;
    for (int k = 0; k < 8; ++k) {
      local.socialCostRates[k] = 100.0f * static_cast<float>(k + 1);
      local.working.socialSpending[k] = 0.5f;
    }
    local.working.milSpendSalary = 1.5f;
    local.working.milSpendMaint = 0.5f;
    local.working.budgetRates[1] = 0.25f;
    ui.costPreview = 730.0f;
    ui.unitGroups[3].unitCount = 4;
    ui.unitGroups[3].name = "Vanguard";
    ui.unitGroups[3].branch = 2;
    ui.groupCounts[0][5] = 9;
    LocalizedTexts& texts = LocalTexts();
    texts.taxest[3] = "Fuel duty";
    texts.socialst[2] = "Schools";
    texts.sattypes[1] = "Radar";
    texts.sattypes[2] = "Relay";
    texts.ordinitiative[3] = "Bold";
    texts.forcecontents[2] = "Fleet";
    texts.defnodes[1] = "Radar site";
  }
  ~DepartmentFigures() override {
    Options().flagWords = savedWords;
    LocalTexts() = savedTexts;
  }

  Cobjects& Refreshed(const Row& row) {
    Cobjects& object = Add(row.type, {0, 0, 0, 0}, row.value, row.display);
    if (row.type == gui_type::kString) {
      auto& text = static_cast<Cobstring&>(object);
      text.dataFormat = display_format::kTwoDecimals;
      text.text.length = 60;
    }
    panel->RefreshObjectContent(&object);
    return object;
  }

  void Check(const Row& row) {
    SCOPED_TRACE(row.name);
    Cobjects& object = Refreshed(row);
    if (row.text) {
      EXPECT_EQ(static_cast<Cobstring&>(object).GetText(), row.text());
    }
    if (row.visible != kNone) {
      EXPECT_EQ((object.state & object_state::kHidden) == 0, row.visible == 1);
    }
    if (row.checked != kNone) {
      EXPECT_EQ((object.state & object_state::kOn) != 0, row.checked == 1);
    }
    if (row.frame != kNone) {
      EXPECT_EQ(static_cast<Cobddbitmap&>(object).currentFrame, row.frame);
    }
    if (!row.tip.empty()) {
      EXPECT_EQ(object.toolTips[0], row.tip);
    }
    if (row.position >= 0.0f) {
      EXPECT_NEAR(static_cast<Cobslidebar&>(object).position, row.position, 1e-5f);
    }
  }

  static std::function<std::string()> Number(float value) {
    return [value] { return NumberTextWithSuffix(value, 2, ""); };
  }
  static std::function<std::string()> Text(std::string text) {
    return [text] { return text; };
  }

  std::array<uint32_t, 4> savedWords;
  LocalizedTexts savedTexts;
};

TEST_F(DepartmentFigures, CostsShowPerYearAndPerDayWhileThePlayerShowsMoneyPerDay) {
  const float intelligence = world.localRegion->GetIntelligenceFixedCost();
  for (const float factor : {1.0f, 365.0f}) {
    SCOPED_TRACE(factor);
    uint32_t& word = Options().flagWords[interface_option::kWord];
    word = factor == 1.0f ? (word & ~interface_option::kDayAnnual) : (word | interface_option::kDayAnnual);
    const float allSocial = 0.5f * 100.0f * (1 + 2 + 3 + 4 + 5 + 6 + 7 + 8);
    const Row rows[] = {
        {"salary rate", 888, gui_type::kString, 0, Number(730.0f / factor)},
        {"salaries", 889, gui_type::kString, 0, Number(1.5f * 730.0f / factor)},
        {"upkeep rate", 898, gui_type::kString, 0, Number(365.0f / factor)},
        {"upkeep", 899, gui_type::kString, 0, Number(0.5f * 365.0f / factor)},
        {"intelligence", 776, gui_type::kString, 0, Number(intelligence / factor)},
        {"all social", 902, gui_type::kString, 0, Number(allSocial / factor)},
        {"schools", 919, gui_type::kString, 2, Number(150.0f / factor)},
        {"schools again", 932, gui_type::kString, 2, Number(150.0f / factor)},
        {"picked line per period", 916, gui_type::kString, 0, Number(730.0f / factor)},
        {"picked line", 924, gui_type::kString, 0, Number(730.0f)},
    };
    for (const Row& row : rows) Check(row);
  }
}

TEST_F(DepartmentFigures, WordsPicturesAndSwitchesFollowTheBoundValue) {
  Options().flagWords[player_option::kDistanceHexes.word] |= player_option::kDistanceHexes.bit;
  Options().flagWords[player_option::kPauseOnEvent.word] &= ~player_option::kPauseOnEvent.bit;
  ui.panelMode = 2;
  const Row rows[] = {
      {"tax bar", 913, gui_type::kSlideBar, 1, nullptr, kNone, kNone, kNone, " 25 %", 0.25f},
      {"tax name", 923, gui_type::kString, 3, Text("Fuel duty")},
      {"tax picture", 927, gui_type::kDdBitmap, 3, nullptr, kNone, kNone, 3, "Fuel duty"},
      {"social name", 931, gui_type::kString, 2, Text("Schools")},
      {"defence node", 890, gui_type::kDdBitmap, 1, nullptr, kNone, kNone, 1, "Radar site"},
      {"satellite 17", 773, gui_type::kString, 17, Text("Relay")},
      {"satellite 11", 773, gui_type::kString, 11, Text("Radar")},
      {"satellite picture", 774, gui_type::kDdBitmap, 17, nullptr, kNone, kNone, 2},
      {"initiative", 664, gui_type::kString, 1, Text("Bold")},
      {"page digit", 809, gui_type::kDdBitmap, 10, nullptr, 1, kNone, 0},
      {"no page digit", 809, gui_type::kDdBitmap, 11, nullptr, 0},
      {"frame by value", 874, gui_type::kDdBitmap, 4, nullptr, kNone, kNone, 4},
      {"last mode", 650, gui_type::kString, 0, nullptr, 1},
      {"technologies", 648, gui_type::kListBox, 0, nullptr, 0},
      {"always hidden", 657, gui_type::kString, 0, nullptr, 0},
      {"no value", 659, gui_type::kString, 0, nullptr, 0},
      {"a value", 698, gui_type::kString, 5, nullptr, 1},
      {"distance option", 718, gui_type::kString, 0, nullptr, kNone, 1},
      {"pause option", 861, gui_type::kString, 0, nullptr, kNone, 0},
      {"foreign region", 785, gui_type::kString, 0, nullptr, 0},
      {"own region", 786, gui_type::kString, 0, nullptr, 1},
      {"group size", 812, gui_type::kString, 3, Text("4")},
      {"group label", 791, gui_type::kString, 3, Text("[ 3] Vanguard")},
      {"group branch", 789, gui_type::kDdBitmap, 3, nullptr, 1, kNone, 2, "Fleet"},
      {"group without units", 789, gui_type::kDdBitmap, 4, nullptr, 0},
      {"group count", 892, gui_type::kString, 5, Text("9")},
      {"no hex", 872, gui_type::kString, 0, Text(""), kNone, 1},
  };
  for (const Row& row : rows) Check(row);
}

// The research icon of the bound entry, the orders mark and state icon of the hovered unit, and the
// regions a news item names.
TEST_F(DepartmentFigures, MarksOfItemsUnitsAndNewsFollowTheirState) {
  using binding_world::kTankType;
  LocalTexts().resstate[1] = "Under way";
  CResearchList& entry = *parts.tankEntry;
  Check({"can start", 759, gui_type::kDdBitmap, kTankType, nullptr, 1, kNone, 3});
  Check({"may start", 757, gui_type::kString, kTankType, nullptr, 1});
  world.unitTypes[kTankType].typeFlags |= unit_type_flags::kFixedScale;
  world.unitTypes[kTankType].baseValue = 400.0f;
  const float value = world.localRegion->GetItemValue(world, entry.rec.kind, static_cast<int>(entry.rec.itemIndex));
  ASSERT_GT(value, 0.0f);
  entry.rec.cost = 0.25f * value;
  auto& progress = static_cast<Cobslidebar&>(Refreshed({"progress", 752, gui_type::kSlideBar, kTankType, nullptr}));
  EXPECT_FALSE(progress.state & object_state::kHidden);
  EXPECT_NEAR(progress.tabSize, 0.75f * value / std::round(value), 1e-4f) << "three quarters paid";
  auto& bar = static_cast<Cobslidebar&>(Refreshed({"item progress", 213, gui_type::kSlideBar, kTankType, nullptr}));
  EXPECT_NEAR(bar.position, 0.75f * value / std::round(value), 1e-4f) << "the thumb where the work done stands";
  entry.rec.workingStatus = 0x2;
  Check({"under way", 759, gui_type::kDdBitmap, kTankType, nullptr, 1, kNone, 1, "Under way"});
  entry.rec.workingStatus = item_status::kGiven;
  Check({"known without research", 759, gui_type::kDdBitmap, kTankType, nullptr, 0});
  Check({"no progress to show", 752, gui_type::kSlideBar, kTankType, nullptr, 0});

  constexpr uint8_t kHoveredUnit = 8;
  auto unitMark = [&](int32_t display, uint16_t type) -> Cobjects& {
    Cobjects& object = Add(type, {0, kHoveredUnit, 0, 0}, 0, display);
    panel->RefreshObjectContent(&object);
    return object;
  };
  ui.hoveredUnit = parts.enemyUnit;
  parts.enemyUnit->rec.qualityFactors[0] = 0.6f;
  auto& quality = static_cast<Cobslidebar&>(unitMark(658, gui_type::kSlideBar));
  EXPECT_NEAR(quality.position, 0.6f, 1e-5f) << "a bar over 1.2 rounds to one whole";
  EXPECT_FALSE(unitMark(795, gui_type::kString).state & object_state::kOn) << "another region's unit";
  EXPECT_TRUE(unitMark(792, gui_type::kDdBitmap).state & object_state::kHidden) << "a unit in action";
  parts.enemyUnit->rec.workingOrders.word[15] |= 1u;
  Cobjects& icon = unitMark(792, gui_type::kDdBitmap);
  EXPECT_FALSE(icon.state & object_state::kHidden);
  EXPECT_EQ(static_cast<Cobddbitmap&>(icon).currentFrame, 3) << "stood down";
  ui.hoveredUnit = parts.orphanUnit;
  EXPECT_FALSE(unitMark(795, gui_type::kString).state & object_state::kOn);
  parts.orphanUnit->rec.workingOrders.word[1] = 7;
  EXPECT_TRUE(unitMark(795, gui_type::kString).state & object_state::kOn) << "a destination given";

  Cobjects& second = Add(gui_type::kString, {0, 0, 0, 0}, 0, 880);
  second.SetBoundValue(BindingValue::Reference(parts.news));
  panel->RefreshObjectContent(&second);
  EXPECT_FALSE(second.state & object_state::kHidden) << "the item names a second region";

  ui.newsItem = parts.news;
  parts.news->rec.flags &= ~news_flags::kFresh;
  Cobjects& text = Add(gui_type::kWordList, {0, 0, 0, 0}, 0, 820);
  panel->RefreshObjectContent(&text);
  EXPECT_TRUE(text.state & object_state::kDisabled) << "an item no longer fresh";
  parts.news->rec.flags |= news_flags::kFresh;
  panel->RefreshObjectContent(&text);
  EXPECT_FALSE(text.state & object_state::kDisabled);
}

// The selected hex's panels: its position (no place name), the kinds placed on it, the types that
// can be built there, and the capital marker of a city of the player's.
TEST_F(DepartmentFigures, HexPanelsShowTheSelectedHex) {
  using namespace binding_world;
  ui.selectedHexCell = world.map.Cell(kEnemyHex);
  world.unitTypes[kStructureType].strength = 0;
  const Row rows[] = {
      {"position", 872, gui_type::kString, 0, Text("X:004 Y:002"), kNone, 0},
      {"no place name", 710, gui_type::kString, 0, Text("")},
      {"nobody lives there", 711, gui_type::kString, 0, nullptr, 0},
      {"kinds placed", 894, gui_type::kString, 0, Text("1"), 1},
      {"type not built", 729, gui_type::kString, kStructureType, nullptr, 0},
      {"can build", 727, gui_type::kString, kStructureType, nullptr, 1},
  };
  for (const Row& row : rows) Check(row);
  *world.map.ValueEntry(kEnemyHex) = EncodeHexValue(70000);
  Check({"people live there", 711, gui_type::kString, 0, nullptr, 1});
  world.unitTypes[kStructureType].strength = 5;
  Check({"type built", 729, gui_type::kString, kStructureType, Text("Fort"), 1});
  ui.selectedValue = BindingValue::Number(6);
  Check({"every kind on a built hex", 727, gui_type::kString, kStructureType, nullptr, 0});

  ui.selectedHexCell = world.map.Cell(kLocalHex);
  world.gameState.viewCentreColumn = kLocalHex % 8;
  world.gameState.viewCentreRow = kLocalHex / 8;
  world.map.Cell(kLocalHex)->cellFlags |= hex_cell_flags::kCity;
  world.localRegion->working.capitalX = static_cast<int16_t>(kLocalHex % 8);
  world.localRegion->working.capitalY = static_cast<int16_t>(kLocalHex / 8);
  Cobjects& marker = Refreshed({"capital", 654, gui_type::kString, 0, nullptr});
  EXPECT_FALSE(marker.state & object_state::kHidden);
  EXPECT_TRUE(marker.state & object_state::kDimmed) << "the capital stands there";

  // A structure type: shown, and marked as the placement rule answers for the player's region.
  const bool placeable = PlaceNewUnit(world, kLocalHex, false, 0, 1, kStructureType, 1.0f, true, false, 0) != 0;
  Cobjects& place = Refreshed({"placeable", 857, gui_type::kString, kStructureType, nullptr, 1});
  EXPECT_FALSE(place.state & object_state::kHidden);
  EXPECT_EQ((place.state & object_state::kDimmed) != 0, !placeable);
  world.unitTypes[kTankType].typeFlags |= 0x80;
  Check({"not a structure", 857, gui_type::kString, kTankType, nullptr, 0});

  world.sessionSettings.optionFlags |= session_options::kNoCapitalMove;
  panel->RefreshObjectContent(&marker);
  EXPECT_TRUE(marker.state & object_state::kHidden) << "the capital may not move";
}

// The treaty page opened into its object: the list of all for no treaty (-1), one treaty's for any.
TEST_F(DepartmentFigures, TheTreatyPageOpensByTheBoundTreaty) {
  auto page = [&](const char* name) {
    auto screen = std::make_unique<CHap>(screens, name);
    auto* root = new Cobjects();
    root->rect = {0, 0, 50, 50};
    root->owner.hap = screen.get();
    screen->SetRoot(root);
    return screen;
  };
  const auto all = page("TRE2_1B");
  const auto one = page("TRE2_1B1");
  Cobjects& forAll = Refreshed({"all treaties", 929, gui_type::kBox, -1, nullptr});
  EXPECT_EQ(all->root->parent, &forAll);
  Cobjects& forOne = Refreshed({"one treaty", 929, gui_type::kBox, 0, nullptr});
  EXPECT_EQ(one->root->parent, &forOne);
}

// The "All taxes" average weighs the four first lines as one and the three small ones whole, so
// every line at its highest rate reads just under 100 %, and every line at 50 % (which the lines'
// bars cannot set: three of them stop below 10 %) reads 202 %, over the bar's end.
TEST_F(DepartmentFigures, TheTaxAverageStaysWithinItsBarWhileEveryLineIsWithinItsOwn) {
  RegionState& working = world.localRegion->working;
  const float maxima[] = {0.65f, 0.65f, 0.65f, 0.65f, 0.5f, 0.099f, 0.08f, 0.099f};
  for (int k = 0; k < 8; ++k) working.budgetRates[k] = maxima[k];
  working.budgetValue8 = 0.0f;
  const float average = world.localRegion->GetSpendingAverage(false);
  EXPECT_LT(average, 1.0f);
  EXPECT_NEAR(average, 0.65f + 0.5f / 26.0f + 0.278f, 1e-5f);
  Check({"average", 911, gui_type::kString, 0, Number(average)});
  Check({"bar", 912, gui_type::kSlideBar, 0, nullptr, kNone, kNone, kNone, "", average});
  for (float& rate : working.budgetRates) rate = 0.5f;
  EXPECT_NEAR(world.localRegion->GetSpendingAverage(false), 2.019231f, 1e-5f);
}

// The region record's figures by the bound number: statistics (the departments' averages, then the
// social effects), the social cost rates, the tax lines' income, the intelligence and military
// costs, the land controls' marks and the product rows' trade.
TEST_F(DepartmentFigures, RegionFiguresAndProductRowsShowTheRecord) {
  Options().flagWords[interface_option::kWord] &= ~interface_option::kDayAnnual;
  CRegion& local = *world.localRegion;
  local.departmentAverages[1][2] = 0.4f;
  local.socialEffects[3] = 1.25f;
  local.intelligenceYearlyCost = 2.0f;
  local.facilityUpkeep = 1.0f;
  local.structureUpkeep = 2.0f;
  local.working.militaryCostScale = 50.0f;
  for (int k = 0; k < 8; ++k) local.working.budgetLines[k] = 10.0f * static_cast<float>(k + 1);
  ControlBytes(local.working)[0] = 132;
  ControlBytes(local.working)[1] = 99;
  LocalTexts().landinit[4] = "Total";
  RegionProductRow& oil = local.productRows[2];
  oil.word[4] = 5.0f;
  oil.word[5] = 7.0f;
  oil.word[15] = -3.0f;
  oil.word[16] = -12.0f;
  const float military = local.GetMilitarySalariesCost(false) + local.GetMilitaryIntelligenceCost(false) +
                         local.GetMilitaryOperationsCost(false) + 50.0f + 3.0f * 365.0f;
  const Row rows[] = {
      {"department average", 633, gui_type::kString, 8, Number(0.4f)},
      {"social effect as a statistic", 633, gui_type::kString, 15, Number(1.25f)},
      {"no such statistic", 633, gui_type::kString, 20, Text("")},
      {"social effect", 915, gui_type::kString, 3, Number(1.25f)},
      // The bar's range of 1.5 rounds to whole 2.
      {"social effect bar", 905, gui_type::kSlideBar, 3, nullptr, kNone, kNone, kNone, "125 %", 0.625f},
      {"social cost rate", 917, gui_type::kString, 2, Number(300.0f)},
      {"social cost rates", 906, gui_type::kString, 0, Number(3600.0f)},
      {"tax income", 928, gui_type::kString, 2, Number(30.0f)},
      {"tax income total", 910, gui_type::kString, 0, Number(360.0f)},
      {"intelligence units", 724, gui_type::kString, 0, Text("2")},
      {"intelligence by the day", 780, gui_type::kString, 0, Number(730.0f)},
      {"military total", 908, gui_type::kString, 0, Number(military)},
      {"land control at its top", 922, gui_type::kDdBitmap, 0, nullptr, kNone, kNone, 4, "Total"},
      {"land control at 99", 922, gui_type::kDdBitmap, 1, nullptr, kNone, kNone, 3},
      {"production short", 814, gui_type::kString, 2, nullptr, kNone, 0},
      {"amount bought", 878, gui_type::kString, 2, Number(3.0f)},
      {"bought", 879, gui_type::kString, 2, nullptr, kNone, 1},
      {"value paid", 887, gui_type::kString, 2, Number(-12.0f), kNone, 1},
  };
  for (const Row& row : rows) Check(row);
  ControlBytes(local.working)[1] = 0;
  Check({"land control at 0", 922, gui_type::kDdBitmap, 1, nullptr, kNone, kNone, 0});
  oil.word[4] = 7.0f;
  oil.word[15] = 3.0f;
  Check({"production covers", 814, gui_type::kString, 2, nullptr, kNone, 1});
  Check({"sold", 879, gui_type::kString, 2, nullptr, kNone, 0});
}

// The open department page's posts as tabs: the title, the help chosen by obUdef, and the tab shown
// while the player keeps the post.
TEST_F(DepartmentFigures, DepartmentTabsShowTheOpenPagesPosts) {
  auto& priorities = SimTables().cabinetPriorities;
  const auto saved = priorities;
  ui.department = 3;
  const int page = GetDepartmentPage(ui.department);
  priorities[static_cast<size_t>(page * 32 + 4)].texts = {"Budget", "Short help", "Long help", "Advice"};
  world.localRegion->working.settingRows[page].orders = 1u << 4;
  Check({"title", 643, gui_type::kString, 4, Text("Budget")});
  Check({"kept", 644, gui_type::kString, 4, nullptr, 1});
  Check({"not kept", 644, gui_type::kString, 5, nullptr, 0});
  Check({"no such post", 644, gui_type::kString, 40, nullptr, 0});
  // The help's choice is obUdef, which plain binding bytes also bind as the post.
  for (int post = 0; post < 3; ++post)
    priorities[static_cast<size_t>(page * 32 + post)].texts = {"", "Short help", "Long help", "Advice"};
  for (const auto& [udef, help] : {std::pair{0, "Short help"}, {1, "Long help"}, {2, "Advice"}}) {
    Cobjects& words = Add(gui_type::kWordList, {0, 0, 0, 0}, udef, 699);
    panel->RefreshObjectContent(&words);
    EXPECT_EQ(static_cast<Cobwordlist&>(words).text, help);
  }
  priorities = saved;
}

// The defence list counts the player's placed defence units by group for the branch viewed: a base
// with places for the branch's units, and the other defence units; a base of another branch is left
// out, as are other regions' units and units not on the map.
TEST_F(DepartmentFigures, TheDefenceListCountsThePlayersDefenceUnitsByGroup) {
  using namespace binding_world;
  UnitType& fort = world.unitTypes[kStructureType];
  fort.flagByte253 |= 0x4;
  fort.typeFlags2 |= 0x10;
  fort.byte13 = 2;
  fort.branchWord = 0x1;  // a ground branch's base
  world.unitTypes[kTankType].flagByte253 |= 0x4;
  auto base = std::make_unique<CUnitList>();
  base->rec.id = 0x01800009;
  base->rec.typeNumber = kStructureType;
  base->rec.owner = 1;
  base->rec.column = kLocalHex % 8;
  base->rec.row = kLocalHex / 8;
  base->rec.flags = unit_flags::kStructure;
  base->type = &fort;
  world.AddUnit(std::move(base));
  parts.orphanUnit->rec.flags |= unit_flags::kStructure;
  ui.currentBindingSlot = 0;
  // The department's list shows every group; the quick lists the bases (2133) or the sites (2134)
  // alone, and count only what they show.
  struct Case {
    int32_t display, branch;
    uint32_t mask, bases, others;
  };
  for (const Case& c : {Case{810, 0, 7, 1, 1}, Case{810, 1, 7, 0, 1}, Case{810, -1, 7, 1, 1},
                        Case{2133, 0, 0x101, 1, 0}, Case{2133, 1, 0x101, 0, 0}, Case{2134, 0, 0x102, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.display << " branch " << c.branch);
    ui.branchFilter = c.branch;
    Cobjects& list = Add(gui_type::kListBox, {0, 0, 0, 0}, 0, c.display);
    panel->RefreshObjectContent(&list);
    EXPECT_EQ(static_cast<Coblistbox&>(list).filterMask, c.mask);
    EXPECT_EQ(ui.groupCounts[0][defence_group::kBases], c.bases);
    EXPECT_EQ(ui.groupCounts[0][defence_group::kSites], 0u);
    EXPECT_EQ(ui.groupCounts[0][defence_group::kOther], c.others);
  }
}

// The share mark is dimmed at the end of the range its "obUdef" names: a share of 1 or more with
// one, a share of 0 or less without.
TEST_F(DepartmentFigures, ShareMarkDimsAtTheEndOfItsRange) {
  constexpr uint8_t kSelectedProduct = 16;  // value code
  ui.selectedProduct = 2;
  struct Case {
    float share;
    int32_t udef;
    bool dimmed;
  };
  for (const Case c : {Case{1.0f, 1, true}, Case{0.5f, 1, false}, Case{0.0f, 0, true}, Case{0.5f, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.share) + "/" + std::to_string(c.udef));
    world.localRegion->working.productBlocks[2].word[3] = c.share;
    Cobjects& mark = Add(gui_type::kString, {0, kSelectedProduct, 0, 0}, 0, 652);
    mark.udef = c.udef;
    panel->RefreshObjectContent(&mark);
    EXPECT_EQ((mark.state & object_state::kDimmed) != 0, c.dimmed);
  }
}

// A salary level posted by this machine lands in the working copy, and the next refresh shows it.
TEST_F(DepartmentFigures, ASalaryLevelPostedShowsOnTheNextRefresh) {
  Options().flagWords[interface_option::kWord] &= ~interface_option::kDayAnnual;
  Cobjects& salaries = Refreshed({"salaries", 889, gui_type::kString, 0, nullptr});
  const std::string before = static_cast<Cobstring&>(salaries).GetText();
  ASSERT_TRUE(PostLocalCommand(world, command_code::kSetMilSpendSalary, {.a1 = FloatArgument(2.0f)}));
  panel->RefreshObjectContent(&salaries);
  EXPECT_NE(static_cast<Cobstring&>(salaries).GetText(), before);
  EXPECT_EQ(static_cast<Cobstring&>(salaries).GetText(), NumberTextWithSuffix(2.0f * 730.0f, 2, ""));
}

}  // namespace department_figures_display_test
