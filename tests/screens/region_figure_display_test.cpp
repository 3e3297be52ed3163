// The statistics, budget and production panels' display cases against a small world: each id's
// text, its on and shown states and its slide bar, in the formats of the value formatting; a rate or
// a product setting changed by a posted command shows at the next refresh.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "binding_fixture.h"
#include "data/game_options.h"
#include "data/localized_texts.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "regions/link_upkeep.h"
#include "screens/interface_options.h"
#include "screens/posted_commands.h"
#include "screens/value_format.h"
#include "units/hex_links.h"
#include "world/command_codes.h"
#include "world/game_data_records.h"
#include "world/hex_cell.h"
#include "world/news_list.h"
#include "world/region.h"
#include "world/research_list.h"
#include "world/unit_type.h"

namespace region_figure_display_test {

using binding_world::kLocalHex;
using binding_world::kTankType;

constexpr uint8_t kFocusRegionCode = 1;
constexpr int kProduct = 3;

template <size_t N>
void Name(std::array<std::string, N>& list, const std::string& prefix) {
  for (size_t i = 0; i < N; ++i) list[i] = prefix + std::to_string(i);
}

class RegionFigureDisplays : public BindingFixture {
 protected:
  RegionFigureDisplays() : saved(LocalTexts()), savedOptions(Options()) {
    PerYear(true);
    LocalizedTexts& t = LocalTexts();
    Name(t.localphrases, "phrase");
    Name(t.localwords, "word");
    t.localwords[26] = "The state of %s";
    Name(t.politic, "politic");
    Name(t.stance, "stance");
    Name(t.govtype, "gov");
    Name(t.defcons, "defcon");
    Name(t.socials, "social");
    Name(t.produnits, "unit");
    Name(t.produnitss, "u");
    Name(t.production, "production");
    Name(t.productsl, "long");
    Name(t.prodtabsl, "tab");
    Name(t.prodimport, "import");
    Name(t.prodexport, "export");

    CRegion& r = *world.localRegion;
    r.civApproval = 0.625f;
    r.previousCivApproval = 0.625f;
    r.milApproval = 0.5f;
    r.previousMilApproval = 0.75f;
    r.treasury = -120.5f;
    r.previousTreasury = -200.0f;
    r.gdpc = 12.25f;
    r.refPopulation = 3.5f;
    r.loanPrincipal = 40.0f;
    r.territoryTotal = 12;
    r.previousTerritory = 15;
    r.govType = 3;
    r.politic = 0.6f;
    r.working.defcon = 2;
    r.working.stateFlags = 0x400;  // automation switch 2
    r.working.incomeTotal = 730.0f;
    r.working.expenseTotal = 365.0f;
    r.working.warSet.Add(2);
    r.unitCounters[1] = 7;
    r.unitsInServiceSecond[1] = 11;
    r.unitsInServiceFirst[2] = 3;
    r.unitsInServiceFirst[3] = 4;
    r.unitCountersA[3] = 9;
    r.branchManpower[2] = 30;
    r.branchCounterBytes[1] = 4;
    r.unitLimitBase = 500;
    r.programmeStock[0] = 1;
    r.programmeStock[1] = 2;
    r.programmeStock[2] = 3;
    ui.branchFilter = 1;
    ui.focusRegion = 2;

    RegionProductRow& row = r.productRows[kProduct];
    row.word[0] = 100.0f;  // stock
    row.word[1] = 4.0f;    // the region's price
    row.word[2] = 730.0f;  // capacity a year
    row.word[3] = 365.0f;  // demand a year
    row.word[4] = 365.0f;  // production a year
    row.word[5] = 730.0f;  // consumption a year
    row.word[11] = 6.0f;   // offered
    row.word[15] = -8.0f;  // the day's trade
    row.word[16] = 32.0f;
    ProductBlock& block = r.working.productBlocks[kProduct];
    block.word[0] = 0.5f;
    block.word[1] = 0.25f;
    block.word[3] = 0.75f;
    block.word[5] = 4.0f;
    block.word[6] = 2.0f;
    block.word[7] = 10.0f;
    block.word[8] = 3.0f;
    block.word[9] = 5.0f;
    world.economy = std::make_unique<WorldEconomyTable>();
    WorldMarketRow& market = world.economy->rows[kProduct];
    market.price = 6.0f;
    market.fullCost = 2.0f;
    market.buyRatio = 0.7f;   // 1.75 rounds to the second word
    market.sellRatio = 1.0f;  // 2.5 rounds past the last word: the last
  }
  ~RegionFigureDisplays() override {
    LocalTexts() = saved;
    Options() = savedOptions;
  }

  // The player's "dayannual:": money and flows shown a year at a time (the per-year factor 365).
  static void PerYear(bool on) {
    uint32_t& word = Options().flagWords[interface_option::kWord];
    word = on ? (word | interface_option::kDayAnnual) : (word & ~interface_option::kDayAnnual);
  }

  // The object of display id `display` bound to value k: the local region, or the focus region.
  Cobjects& Refreshed(uint16_t type, int32_t display, int32_t k, bool focus = false) {
    Cobjects& object = Add(type, {static_cast<uint8_t>(focus ? kFocusRegionCode : 0), 0, 0, 0}, k, display);
    if (auto* text = dynamic_cast<Cobstring*>(&object)) {
      text->text.length = 60;
      text->dataFormat = display_format::kTwoDecimals;
      text->SetText("before", false);
    }
    panel->RefreshObjectContent(&object);
    return object;
  }
  std::string Shown(int32_t display, int32_t k = kProduct, bool focus = false) {
    auto& text = static_cast<Cobstring&>(Refreshed(gui_type::kString, display, k, focus));
    return text.GetText();
  }
  static std::string Two(float value) { return NumberTextWithSuffix(value, 2, ""); }

  LocalizedTexts saved;
  GameOptions savedOptions;
  std::vector<std::unique_ptr<CHap>> charts;
};

// Texts: figures in the two-decimal format, list entries by the bound value or by the region's figures.
TEST_F(RegionFigureDisplays, EachIdShowsItsFigureOrWord) {
  struct Row {
    int32_t display;
    int32_t k;
    std::string expected;
    bool focus = false;
  };
  const std::vector<Row> rows = {
      {168, 0, "The state of Aldmark"},
      {191, 0, "phrase16"},
      {191, 0, "phrase15", true},  // the focus region is at war with nobody
      {229, 0, "politic2"},
      {230, 0, "stance3", true},  // the player's region is at war with it
      {231, 0, world.localRegion->GetDisplayName(world)},
      {255, 0, "gov3"},
      {265, 0, "3"},
      {267, 0, "defcon2"},
      {291, 5, "social5"},
      {233, 0, Two(0.625f)},
      {280, 0, Two(-120.5f)},
      {259, 0, Two(12.25f)},
      {263, 0, Two(40.0f)},
      {326, 0, Two(1.0f)},  // yearly expenses in the period of one day
      {328, 0, Two(2.0f)},
      {208, kProduct, "u3"},
      {375, kProduct, "unit3"},
      {371, kProduct, "production3"},
      {373, kProduct, "long3"},
      {376, kProduct, "tab3"},
      {340, kProduct, "import2"},
      {346, kProduct, "export2"},
      {351, kProduct, Two(100.0f)},
      {343, kProduct, Two(2.0f)},
      {349, kProduct, Two(2.0f)},
      {333, kProduct, Two(0.25f * 2.0f)},
      {334, kProduct, Two(100.0f)},  // a year's demand of 365 empties a stock of 100 in 100 days
      {335, kProduct, Two(100.0f)},  // consumption 365 a year beyond production: 100 days
      {342, kProduct, Two(-8.0f)},
      {377, kProduct, Two(0.0f)},
      {383, kProduct, Two(-8.0f)},
      {364, kProduct, Two(2.0f)},
      {368, kProduct, Two(30.0f)},
      {387, kProduct, Two(10.0f)},
      {357, kProduct, Two(6.0f)},
      {351, 11, "before"},  // no product 11: the text stays
      {199, 0, "7"},
      {172, 7, "11"},  // unit counters 6..9: units in service of the second kind
      {172, 10, "before"},
      {539, 7, "11"},  // the same counters for the unit panels
      {541, 0, "7"},   // unit counters 2 and 3 together
      {176, 3, "9"},
      {193, 2, "30"},
      {186, 5, "4"},  // beyond the four branches: the branch the defence panel picked
      {197, 0, "500"},
      {201, 0, "6"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.display);
    EXPECT_EQ(Shown(row.display, row.k, row.focus), row.expected);
  }
}

TEST_F(RegionFigureDisplays, PhrasesStandForDaysThatNeverCome) {
  RegionProductRow& row = world.localRegion->productRows[kProduct];
  row.word[3] = 0.0f;
  row.word[4] = row.word[5];
  EXPECT_EQ(Shown(334), "phrase43");
  EXPECT_EQ(Shown(335), "phrase79");
}

// States: the trend markers hide while a figure is unchanged and are on when it fell; negative
// balances and the state's switches turn their objects on; 207 shows while at war with the player.
TEST_F(RegionFigureDisplays, MarkersAndSwitchesSetTheirStates) {
  struct Row {
    int32_t display;
    int32_t k;
    bool focus;
    bool on;
    bool shown;
  };
  const Row rows[] = {
      {292, 0, false, false, true},   // the treasury rose
      {295, 0, false, false, false},  // civilian approval unchanged: hidden
      {296, 0, false, true, true},    // military approval fell
      {297, 0, false, true, true},    // territory fell
      {280, 0, false, true, true},    // a treasury below 0
      {281, 2, false, true, true},    // {281, k}: switch k of the state's flags
      {281, 1, false, false, true},       {356, 1, false, false, false},      {207, 0, true, false, true},
      {207, 0, false, false, false},      {330, kProduct, false, true, true}, {337, kProduct, false, false, true},
      {363, kProduct, false, true, true},  // a price ratio below 1
      {269, 0, false, true, true},         // "dayannual:" on
      {256, 0, false, false, false},       // the borders' switch, never shown itself
      {248, 0, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.display);
    SCOPED_TRACE(row.k);
    const Cobjects& object = Refreshed(gui_type::kString, row.display, row.k, row.focus);
    EXPECT_EQ((object.state & object_state::kOn) != 0, row.on);
    EXPECT_EQ((object.state & object_state::kHidden) == 0, row.shown);
  }
}

// Slide bars: the flows over the largest flow of the period, the share over 1, an empty bar when
// every flow is below 1, a square-root scale for the supply.
TEST_F(RegionFigureDisplays, SlideBarsShowFlowsAndSettings) {
  auto bar = [&](int32_t display) -> Cobslidebar& {
    return static_cast<Cobslidebar&>(Refreshed(gui_type::kSlideBar, display, kProduct));
  };
  PerYear(false);
  Cobslidebar& output = bar(344);
  EXPECT_EQ(output.iMax, 730);
  EXPECT_NEAR(output.position, 1.0f, 1e-6f);
  EXPECT_NEAR(output.tabSize, 0.5f, 1e-6f);
  Cobslidebar& demand = bar(348);
  EXPECT_NEAR(demand.position, 0.5f, 1e-6f);
  EXPECT_NEAR(demand.tabSize, 1.0f, 1e-6f);
  EXPECT_NEAR(bar(365).position, 0.75f, 1e-6f);
  Cobslidebar& supply = bar(385);
  EXPECT_EQ(supply.expNum, 2.0f);
  EXPECT_EQ(supply.iMax, 10);  // the square root of the stock of 100
  EXPECT_NEAR(supply.position, std::sqrt(10.0f) / 10.0f, 1e-5f);

  // 258: the zoom between its limits, on a fourth-root scale, with zoom 1.0 as the second mark.
  gui.mapView.minimumZoom = 0.5f;
  gui.mapView.maximumZoom = 16.5f;
  gui.mapView.zoom = 4.5f;
  Cobslidebar& zoom = bar(258);
  EXPECT_EQ(zoom.iMax, 2);
  EXPECT_NEAR(zoom.position, std::sqrt(2.0f) / 2.0f, 1e-5f);
  EXPECT_NEAR(zoom.doubleClickPosition, std::sqrt(std::sqrt(0.5f)) / 2.0f, 1e-5f);

  PerYear(true);
  RegionProductRow& row = world.localRegion->productRows[kProduct];
  row.word[0] = row.word[2] = row.word[3] = 300.0f;  // every figure of a day below 1
  Cobslidebar& empty = bar(344);
  EXPECT_EQ(empty.iMax, 1);
  EXPECT_EQ(empty.position, 0.0f);
  EXPECT_EQ(empty.tabSize, 0.0f);
}

// A tax rate and a product's share posted as commands change the working state at once: the
// spending average and the share show the new values at the next refresh.
TEST_F(RegionFigureDisplays, ACommandsChangeShowsAtTheNextRefresh) {
  auto& average = static_cast<Cobstring&>(Add(gui_type::kString, {0, 0, 0, 0}, 0, 286));
  average.text.length = 40;
  average.dataFormat = display_format::kTwoDecimals;
  auto& share = static_cast<Cobstring&>(Add(gui_type::kString, {0, 0, 0, 0}, kProduct, 366));
  share.text.length = 40;
  share.dataFormat = display_format::kTwoDecimals;
  panel->RefreshObjectContent(&average);
  panel->RefreshObjectContent(&share);
  const std::string before = average.GetText();
  EXPECT_EQ(share.GetText(), Two(0.75f));

  ASSERT_TRUE(PostLocalCommand(world, command_code::kSetBudgetRate, {.a1 = 0, .a2 = FloatArgument(0.6f)}));
  ASSERT_TRUE(PostLocalCommand(world, command_code::kSetProductWord3, {.a1 = kProduct, .a2 = FloatArgument(0.25f)}));
  panel->RefreshObjectContent(&average);
  panel->RefreshObjectContent(&share);
  EXPECT_NE(average.GetText(), before);
  EXPECT_EQ(average.GetText(), Two(world.localRegion->GetSpendingAverage(false)));
  EXPECT_EQ(share.GetText(), Two(0.25f));
}

// Research entries, technologies, news, unit types and the end of the game: the entry's state by
// its working status word, the pictures' frames and tooltips, the words of the game's outcome.
TEST_F(RegionFigureDisplays, EntriesNewsUnitTypesAndTheGamesEnd) {
  LocalizedTexts& t = LocalTexts();
  Name(t.techcategory, "cat");
  Name(t.departments, "dept");
  Name(t.milclass, "class");
  Name(t.losetext, "lost");
  Name(t.wintext, "won");
  Name(t.uitext, "ui");
  t.wintext[11] = "won by %s.";
  world.techs.resize(4);
  world.techs[2].name = "Radar";
  world.techs[2].category = 4;
  world.techs[3].description = "Sees far";
  UnitType& tank = world.unitTypes[kTankType];
  tank.requiredTechs[0] = 2;
  tank.classIndex = 7;
  tank.costWord = 12;

  // The tank's entry (obUdef = the type) by its status: open, under way, done, queued.
  struct Status {
    uint32_t word;
    bool open, started, unfinished, queueChoice;
  };
  const Status statuses[] = {{0, true, false, true, true},
                             {0x2, false, true, true, true},
                             {0x80000002u, false, false, false, true},
                             {0x1, true, false, true, false}};
  for (const Status& status : statuses) {
    SCOPED_TRACE(status.word);
    parts.tankEntry->rec.workingStatus = status.word;
    auto shown = [&](int32_t display) {
      return (Refreshed(gui_type::kBox, display, kTankType).state & object_state::kHidden) == 0;
    };
    EXPECT_EQ(shown(215), status.open);
    EXPECT_EQ(shown(216), status.started);
    EXPECT_EQ(shown(217), status.unfinished);
    EXPECT_EQ(shown(222), status.queueChoice);
  }
  EXPECT_TRUE(Refreshed(gui_type::kBox, 217, 0x7FFF0).state & object_state::kHidden) << "no entry: hidden";
  EXPECT_FALSE(Refreshed(gui_type::kBox, 222, 0x7FFF0).state & object_state::kHidden) << "no entry: shown";

  auto& classPicture = static_cast<Cobddbitmap&>(Refreshed(gui_type::kDdBitmap, 212, kTankType));
  EXPECT_EQ(classPicture.currentFrame, 7);
  EXPECT_TRUE(Refreshed(gui_type::kDdBitmap, 211, kTankType).state & object_state::kHidden) << "not a technology";
  auto& category = static_cast<Cobddbitmap&>(Refreshed(gui_type::kDdBitmap, 206, 2));
  EXPECT_EQ(category.currentFrame, 4);
  EXPECT_EQ(category.toolTips[0], "cat4");
  // 209: the bound type (value code 4, the selected hex's placed type) needs technology obUdef.
  ui.selectedPlacedType = &tank;
  auto required = [&] {
    auto& text = static_cast<Cobstring&>(Add(gui_type::kString, {0, 4, 0, 0}, 0, 209));
    text.text.length = 40;
    panel->RefreshObjectContent(&text);
    return (text.state & object_state::kHidden) != 0 ? std::string("hidden") : text.GetText();
  };
  EXPECT_EQ(required(), "Radar");
  tank.requiredTechs[0] = 0;
  EXPECT_EQ(required(), "hidden");
  EXPECT_EQ(Shown(285, kTankType), "class7");
  EXPECT_EQ(Shown(310, kTankType), "12");

  ui.selectedTechnology = 3;
  auto& words = static_cast<Cobwordlist&>(Refreshed(gui_type::kWordList, 223, 0));
  EXPECT_EQ(words.text, "Sees far");
  ui.selectedTechnology = 0;
  EXPECT_TRUE(Refreshed(gui_type::kWordList, 223, 0).state & object_state::kHidden);

  // The news item of value code 13: its department, value and text.
  ui.newsItem = parts.news;
  parts.news->rec.category = 3;
  parts.news->rec.value = 0;
  auto news = [&](uint16_t type, int32_t display) -> Cobjects& {
    Cobjects& object = Add(type, {0, 13, 0, 0}, 0, display);
    if (auto* text = dynamic_cast<Cobstring*>(&object)) text->text.length = 60;
    panel->RefreshObjectContent(&object);
    return object;
  };
  auto& department = static_cast<Cobddbitmap&>(news(gui_type::kDdBitmap, 202));
  EXPECT_EQ(department.currentFrame, 2);
  EXPECT_EQ(department.toolTips[0], "dept2");
  EXPECT_TRUE(news(gui_type::kString, 204).state & object_state::kHidden) << "no value: hidden";
  EXPECT_EQ(static_cast<Cobstring&>(news(gui_type::kString, 205)).GetText(), "Borrowen and Corvale sign a pact");

  // The end of the game: a defeat without its ending, and a technology victory of the local region.
  auto ending = [&] { return static_cast<Cobwordlist&>(Refreshed(gui_type::kWordList, 173, 0)).text; };
  world.gameState.outcome = 96;
  EXPECT_EQ(ending(), "lost6");
  world.gameState.outcome = 92;
  EXPECT_EQ(ending(), "lost2ui9");
  world.gameState.outcome = 11;
  world.gameState.winners.Add(1);
  world.sessionSettings.victoryTech = 2;
  EXPECT_EQ(ending(), "won by Radar.ui8");
}

// The placement panel: the type being placed, a link's yearly upkeep for the bound region (as the
// daily map pass charges it a day), the links that count on a hex and the distance they span.
TEST_F(RegionFigureDisplays, PlacementShowsTheTypeAndTheUpkeepOfLinks) {
  world.unitTypes.resize(kLinkKindSecond + 1);
  world.header.hexSize = 30;
  world.header.scale = 8.0f;
  world.economy->wmRelRate = 0.5f;
  for (const int kind : {kLinkKindFirst, kLinkKindSecond}) world.unitTypes[static_cast<size_t>(kind)].baseValue = 4.0f;
  world.unitTypes[kLinkKindSecond].typeFlags2 = unit_type_flags2::kAnyCoverage;

  gui.pointerModes.placementMode = 1;
  gui.pointerModes.placementUnitType = kLinkKindSecond;
  EXPECT_FALSE(Refreshed(gui_type::kBox, 246, 0).state & object_state::kOn);
  EXPECT_TRUE(Refreshed(gui_type::kBox, 250, 0).state & object_state::kOn);

  const LinkScales scales = LinkScalesOf(world);
  const float first = LinkUpkeepPerDay(world, scales, world.unitTypes[kLinkKindFirst], 1) * 365.0f;
  const float second = LinkUpkeepPerDay(world, scales, world.unitTypes[kLinkKindSecond], 1) * 365.0f;
  ASSERT_GT(first, 0.0f);
  EXPECT_EQ(Shown(315, kLinkKindFirst), Two(first));

  // The hovered hex (hex code 1): a finished link of the second kind in slot 0, one being built in
  // slot 1; then both finished.
  HexCell& hex = *world.map.Cell(kLocalHex);
  ui.hoveredHexCell = &hex;
  ui.selectedHexCell = &hex;
  hex.linkCountdown = 240;
  hex.linkSlots[0] = hex_link_bits::kSecondKind;
  hex.workingLinkFlags = hex_link_bits::kEndsPresent | (hex_link_bits::kEndsPresent | hex_link_bits::kUnderConstruction)
                                                           << 4;
  auto onHex = [&](int32_t display) {
    auto& text = static_cast<Cobstring&>(Add(gui_type::kString, {0, 0, 1, 0}, 0, display));
    text.text.length = 40;
    text.dataFormat = display_format::kTwoDecimals;
    panel->RefreshObjectContent(&text);
    return text.GetText();
  };
  EXPECT_EQ(onHex(262), Two(second));
  EXPECT_EQ(onHex(264), "30");
  hex.workingLinkFlags = hex_link_bits::kEndsPresent | hex_link_bits::kEndsPresent << 4;
  EXPECT_EQ(onHex(262), Two(second + first));
  EXPECT_EQ(onHex(264), "60");
  hex.linkCountdown = 0;
  EXPECT_EQ(onHex(262), Two(0.0f)) << "links not yet built";

  // 178: the centre the tank's placement byte asks for (0x4: type 21006), 0 where a centre stands.
  world.unitTypes[kTankType].placementByte = 0x4 | 0x1;
  world.unitTypes[21006].baseValue = 12.0f;
  auto centre = [&](uint32_t cell, int32_t type) {
    ui.hoveredHexCell = world.map.Cell(cell);
    auto& text = static_cast<Cobstring&>(Add(gui_type::kString, {0, 0, 1, 0}, type, 178));
    text.text.length = 40;
    text.dataFormat = display_format::kTwoDecimals;
    panel->RefreshObjectContent(&text);
    return (text.state & object_state::kHidden) != 0 ? std::string("hidden") : text.GetText();
  };
  EXPECT_EQ(centre(kLocalHex, kTankType), Two(12.0f));
  EXPECT_EQ(centre(binding_world::kEnemyHex, kTankType), Two(0.0f)) << "the enemy's fort stands at its centre";
  EXPECT_EQ(centre(kLocalHex, 0x7FFF0), "hidden") << "no unit type";

  // 309: the enemy hex's positions; its fort stands at the centre; position 2 is the selected value.
  ui.hoveredHexCell = world.map.Cell(binding_world::kEnemyHex);
  ui.selectedValue = BindingValue::Number(2);
  auto position = [&](int32_t k) -> const Cobjects& {
    Cobjects& box = Add(gui_type::kBox, {0, 0, 1, 0}, k, 309);
    panel->RefreshObjectContent(&box);
    return box;
  };
  EXPECT_TRUE(position(kHexCentrePosition).state & object_state::kHidden);
  EXPECT_FALSE(position(2).state & object_state::kHidden);
  EXPECT_TRUE(position(2).state & object_state::kOn);
  EXPECT_FALSE(position(3).state & object_state::kOn);
}

// 308: a producing type opens the chart of what it makes, or the empty chart when it makes nothing.
TEST_F(RegionFigureDisplays, AProducingTypeOpensItsProductionChart) {
  for (const char* name : {"LAN2_1_LB_ETTA", "LAN2_1_LB_ETTB"}) {
    charts.push_back(std::make_unique<CHap>(screens, name));
    auto* root = new Cobjects();
    root->name = name;
    root->rect = {0, 0, 40, 20};
    root->owner.hap = charts.back().get();
    charts.back()->SetRoot(root);
  }
  UnitType& tank = world.unitTypes[kTankType];
  tank.typeFlags2 |= unit_type_flags2::kProducer;
  tank.production = std::make_unique<UnitProductionRow>();
  auto opened = [&] {
    Cobjects& host = Refreshed(gui_type::kBox, 308, kTankType);
    return host.FirstChild() != nullptr ? host.FirstChild()->name : std::string("nothing");
  };
  EXPECT_EQ(opened(), "LAN2_1_LB_ETTA");
  (*tank.production)[4] = 2.0f;
  EXPECT_EQ(opened(), "LAN2_1_LB_ETTB");
  tank.typeFlags2 &= ~unit_type_flags2::kProducer;
  EXPECT_EQ(opened(), "nothing");
}

// The day's change of territory shows in area units (hexes by the hex size squared), on when it
// shrank.
TEST_F(RegionFigureDisplays, TerritoryChangeIsInAreaUnits) {
  world.header.hexSize = 10;
  CRegion& local = *world.localRegion;
  local.previousTerritory = 9;
  for (const auto& [now, text, shrank] : {std::tuple{7, "-200", true}, std::tuple{12, "300", false}}) {
    local.territoryTotal = now;
    auto& change = static_cast<Cobstring&>(Refreshed(gui_type::kString, 240, 0, false));
    EXPECT_EQ(change.GetText(), text);
    EXPECT_EQ(Cobjects::IsChecked(&change), shrank);
  }
}

// The facility page of the open department (1 to 3) opens inside the object; other departments
// open none.
TEST_F(RegionFigureDisplays, FacilityPageFollowsTheOpenDepartment) {
  CHap page(screens, "FAC2_B2");
  auto* root = new Cobjects();
  root->owner.hap = &page;
  page.SetRoot(root);
  for (const int department : {2, 4}) {
    SCOPED_TRACE(department);
    ui.department = department;
    Cobjects& host = Add(gui_type::kBox, {}, 0, 196);
    panel->RefreshObjectContent(&host);
    EXPECT_EQ(host.FirstChild() == root, department == 2);
  }
}

}  // namespace region_figure_display_test
