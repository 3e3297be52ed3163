/*
 * Runs the fills behind the department lists, gauges and panel helpers against a small in-memory
 * world and compares the rows, captions and counts that come out. The base class gives the world
 * one centre type and wording of its own, and hands out list boxes bound to one slot. A typical
 * test alters world records, sets a list's mask, sort or open group, calls a fill and reads the
 * rows back. Tests of display cases build a DisplayCall and run the case for an id, where a pick
 * on the list reaches the interface state on the next run. Texts, options and cabinet priorities
 * outlive a test, so they are copied before a change and put back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "binding_fixture.h"
#include "data/game_options.h"
#include "data/grow_array.h"
#include "data/intrusive_list.h"
#include "data/localized_texts.h"
#include "gui/gui_object_factory.h"
#include "gui/interface_tables.h"
#include "gui/ob_box.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "list_rows.h"
#include "regions/event_table.h"
#include "screens/cabinet_lists.h"
#include "screens/defence_lists.h"
#include "screens/display_call.h"
#include "screens/item_availability.h"
#include "screens/land_lists.h"
#include "screens/loan_lists.h"
#include "screens/news_lists.h"
#include "screens/panel_layout.h"
#include "screens/panel_services.h"
#include "screens/production_lists.h"
#include "screens/relation_gauges.h"
#include "screens/research_lists.h"
#include "screens/state_lists.h"
#include "screens/unit_stats_lists.h"
#include "screens/unit_type_palette.h"
#include "world/command_clock.h"
#include "world/hex_position.h"
#include "world/hotspots.h"
#include "world/loans.h"
#include "world/news_list.h"
#include "world/research_list.h"
#include "world/simulation_tables.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"

namespace department_lists_test {

using namespace binding_world;

// The constructor makes this the current binding slot and List() binds its boxes to it, so the
// fills leave their group counts in ui.groupCounts[kSlot].
constexpr uint8_t kSlot = 9;
// Index into world.unitTypes of the type that the constructor below sets up and PlaceCentre gives
// to its units.
constexpr int kCentreType = 7;

// The binding world with department content: named hexes, placed centres, research items and
// technologies, and the row screens the department lists look up by name.
class DepartmentLists : public BindingFixture {
 protected:
  // The base fixture has built its world by the time this body runs, so the body only adds to it:
  // region 1 becomes the bound region and one unit type becomes a producing centre.
  DepartmentLists() {
    ui.currentBindingSlot = kSlot;
    ui.boundRegion = 1;
    // The copy must be taken before the first write to LocalTexts(), because the destructor puts
    // back exactly what is saved here.
    texts_ = LocalTexts();
    LocalTexts().noitems[0] = "Nothing";
    UnitType& centre = world.unitTypes[kCentreType];
    centre.name = "Works";
    centre.typeFlags2 = unit_type_flags2::kCentreType | unit_type_flags2::kProducer;
    // Bit 0x2 puts the type in land group 1. The land list tests open that group and read its
    // count at index 1.
    centre.placementByte = 0x2;
    // Entry 4 of the row is the one set above zero, which is why the production tests look for
    // their producers in productionCounts[4].
    centre.production = std::make_unique<UnitProductionRow>();
    (*centre.production)[4] = 1.0f;
  }
  // Putting the saved texts back keeps words such as "Nothing" or "w3" from leaking into tests
  // that run later in the same process.
  ~DepartmentLists() override { LocalTexts() = texts_; }

  // Each call adds a new list bound to kSlot, so two lists in one test would share the same group
  // counts. The parts are built here, before a fill puts rows in.
  Coblistbox& List() {
    auto& list = static_cast<Coblistbox&>(Add(gui_type::kListBox, {0, 0, 0, kSlot}));
    list.flags = 0x200051;
    list.BuildParts(100, 40);
    return list;
  }
  // Passes templates_ along as the place that owns the screen, so the plain pointer returned holds
  // good as long as the test object. Many tests ignore the result: making the screen is enough for
  // a fill to find it by name.
  CHap* Template(const char* name) { return list_rows::RowScreen(screens, name, templates_); }
  // A header screen whose caption says `word` until the list names the group.
  CHap* HeaderTemplate(const char* name, const char* word) {
    // The starting word lets a test tell a header that the fill has named from one it left alone:
    // the caption then still reads `word`.
    CHap* screen = Template(name);
    auto* caption = new Cobstring();
    caption->text.length = 40;
    caption->SetText(word, false);
    screen->root->AddChild(caption);
    return screen;
  }
  // Turns a cell number into a position on a map 8 columns wide: cell 47 is column 7, row 5.
  // Callers choose ids whose top byte matches the owner, as in 0x01800010 for region 1.
  CUnitList* PlaceCentre(uint32_t id, int owner, uint32_t cell) {
    auto unit = std::make_unique<CUnitList>();
    unit->rec.id = id;
    unit->rec.typeNumber = kCentreType;
    unit->rec.owner = static_cast<uint8_t>(owner);
    unit->rec.column = static_cast<int16_t>(cell % 8);
    unit->rec.row = static_cast<int16_t>(cell / 8);
    unit->rec.flags = unit_flags::kStructure;
    unit->type = &world.unitTypes[kCentreType];
    // The world takes the unit over, so the caller gets a plain pointer that it may read and
    // change but must not delete.
    return world.AddUnit(std::move(unit));
  }
  // The top byte of the id is 1, which makes the item region 1's: id 2 becomes 0x01000002. A test
  // that binds region 2 therefore finds none of these items.
  void AddItem(uint32_t id, int kind, int index, uint32_t status) {
    auto item = std::make_unique<CResearchList>();
    item->rec.id = 1u << 24 | id;
    item->rec.kind = static_cast<uint8_t>(kind);
    item->rec.itemIndex = static_cast<uint32_t>(index);
    item->rec.workingStatus = status;
    world.AddResearchItem(std::move(item));
  }
  static std::vector<int32_t> Numbers(const Coblistbox& list) { return list_rows::Numbers(list); }
  static std::vector<std::string> Texts(const Coblistbox& list) { return list_rows::Texts(list); }
  static std::vector<int16_t> Headers(const Coblistbox& list) { return list_rows::Headers(list); }
  static std::vector<std::string> Captions(Coblistbox& list) { return list_rows::HeaderCaptions(list); }

  std::vector<std::unique_ptr<CHap>> templates_;
  // Copy of the shared texts as they stood before the constructor changed them.
  LocalizedTexts texts_;
};

TEST_F(DepartmentLists, GaugesPlaceTheValueOnTheirScaleAndWordIt) {
  // Both phrases take the same three parts: the region that holds the view, the word or
  // percentage, and the region it is about.
  LocalTexts().localphrases[gauge_phrase::kWeightedOpinion] = "%s/%s/%s";
  LocalTexts().localphrases[gauge_phrase::kTension] = "%s/%s/%s";
  // Seven distinct words make the chosen index readable in the tip: "w3" can only come from entry
  // 3.
  for (int k = 0; k < 7; ++k) LocalTexts().wmopinion[static_cast<size_t>(k)] = "w" + std::to_string(k);
  struct Case {
    float regard;
    float position;
    const char* tip;
  };
  // The regard runs from -1 to 1 and is shifted and halved for the bar: 0 gives (0 + 1) / 2 = 0.5.
  // The same share of the six steps between the words picks the word, so 0.5 gives entry 3.
  const Case cases[] = {
      {-1.0f, 0.0f, "Aldmark/w0/Borrowen"}, {1.0f, 1.0f, "Aldmark/w6/Borrowen"}, {0.0f, 0.5f, "Aldmark/w3/Borrowen"}};
  auto& bar = static_cast<Cobslidebar&>(Add(gui_type::kSlideBar, {0, 0, 0, 0}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.regard);
    world.PlayerRegion(1)->regard[2] = c.regard;
    SetWeightedOpinionGauge(world, LocalTexts(), bar, 1, 2);
    // The scale is 2 wide because the regard spans -1 to 1.
    EXPECT_EQ(bar.iMax, 2);
    EXPECT_FLOAT_EQ(bar.position, c.position);
    EXPECT_EQ(bar.toolTips[0], c.tip);
  }
  // Tension is held to 1.0 and said in percent.
  world.PlayerRegion(1)->tension[3] = 1.7f;
  // The same bar is used again, so position and tip must both be overwritten by this call.
  SetTensionGauge(world, LocalTexts(), bar, 1, 3);
  EXPECT_FLOAT_EQ(bar.position, 1.0f);
  EXPECT_EQ(bar.toolTips[0], "Aldmark/100 %/Corvale");
  // A region number without a region leaves the bar alone.
  SetTensionGauge(world, LocalTexts(), bar, 1, 9);
  // The tip still names Corvale from the call before, which shows that the call for region 9 wrote
  // nothing.
  EXPECT_EQ(bar.toolTips[0], "Aldmark/100 %/Corvale");
}

TEST_F(DepartmentLists, GaugeWordsRoundToTheirTables) {
  // Index 1 is the lowest tension word used here: both 0 and a value far below 0 end there.
  EXPECT_EQ(TensionWordIndex(0.0f), 1);
  EXPECT_EQ(TensionWordIndex(0.7f), 3);
  EXPECT_EQ(TensionWordIndex(-5.0f), 1);
  // The results follow the first argument times the second, held to 6 at most: 0.5 * 8 gives 4, 2
  // * 3 gives 6, and 2 * 8 = 16 is cut to 6.
  EXPECT_EQ(RelationWordIndex(0.0f, 3.0f), 0);
  EXPECT_EQ(RelationWordIndex(2.0f, 3.0f), 6);
  EXPECT_EQ(RelationWordIndex(0.5f, 8.0f), 4);
  EXPECT_EQ(RelationWordIndex(2.0f, 8.0f), 6);
}

TEST_F(DepartmentLists, ResearchQueueListsOpenItemsAndShowsAnUnpickableRowWhenEmpty) {
  world.techs[3].category = 1;
  world.techs[3].name = "Radar";
  // Three entries for the same technology that differ in status alone, so whatever drops out does
  // so because of its status.
  AddItem(2, item_kind::kTechnology, 3, item_status::kQueued);
  AddItem(3, item_kind::kTechnology, 3, item_status::kFinished);
  AddItem(4, item_kind::kTechnology, 3, item_status::kGiven);
  Coblistbox& list = List();
  list.rowTemplate = Template("QUEUE_ROW");
  int32_t total = 0, active = 0;
  // The queued Radar and the tank entry that the base fixture brings are left; the finished and
  // the given entry are not counted. The return value and the total agree.
  EXPECT_EQ(FillResearchQueueList(ui, list, false, &total, &active), 2);
  EXPECT_EQ(total, 2);
  EXPECT_EQ(active, 1);
  std::vector<uint32_t> indexes;
  // Reads the entries back through the value bound to each row, which is the research record
  // itself and not a number.
  for (const Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling())
    indexes.push_back(row->BoundValue().As<CResearchList>()->rec.itemIndex);
  // By name: "Radar" before "Tank".
  EXPECT_EQ(indexes, (std::vector<uint32_t>{3, kTankType}));

  // Refilling the same list for a region without items also shows that the two old rows are
  // cleared.
  ui.boundRegion = 2;  // no items
  FillResearchQueueList(ui, list, false, nullptr, nullptr);
  // The word is noitems[0], set in the constructor. The placeholder is a real row, so code walking
  // the rows must expect one without a research record behind it.
  ASSERT_EQ(Texts(list), (std::vector<std::string>{"Nothing"}));
  // The list itself carries both of these bits (0x200051 includes 0x200001), so the fill has to
  // clear them on the placeholder row for it to be unpickable.
  EXPECT_EQ(list.FirstRow()->flags & 0x200001, 0u);
}

TEST_F(DepartmentLists, ResearchPageHeadsItsOpenGroup) {
  // These screens are never handed to the list. The fill looks them up by name, so the names must
  // match exactly.
  Template("RES1_LB0");
  Template("RES1_LB1");
  Coblistbox& list = List();
  FillResearchList(ui, list, nullptr, nullptr);
  EXPECT_EQ(Numbers(list), (std::vector<int32_t>{0}));  // the header alone while closed
  // The extra byte holds the open group's number plus one, and 0 means that all groups are closed.
  // Here 1 opens group 0.
  list.SetExtraByte(1);
  FillResearchList(ui, list, nullptr, nullptr);
  ASSERT_EQ(Numbers(list).size(), 2u);
  // The first row is the header, so the entry is its next sibling.
  EXPECT_EQ(list.FirstRow()->NextSibling()->BoundValue().As<CResearchList>(), parts.tankEntry);
}

TEST_F(DepartmentLists, TechnologyListShowsTechnologiesByTheirState) {
  // 1 known; 2 needs 1 (researchable); 3 needs 1 and 4 (not); 4 unknown without prerequisites
  // (researchable); 5 out of play.
  for (int i = 1; i <= 5; ++i) world.techs[static_cast<size_t>(i)].category = i == 5 ? 0 : 1;
  world.techs[1].knownBy.Add(1);
  world.techs[2].prerequisites[0] = 1;
  world.techs[3].prerequisites[0] = 1;
  world.techs[3].prerequisites[1] = 4;
  // A level of 9 does not keep technology 2 out of the researchable rows.
  world.techs[2].levelByte = 9;
  struct Case {
    uint32_t mask;
    std::vector<int32_t> rows;
  };
  const Case cases[] = {{tech_kind::kKnown, {1}},
                        {tech_kind::kResearchable, {4, 2}},
                        {tech_kind::kKnown | tech_kind::kResearchable, {4, 2, 1}}};
  Coblistbox& list = List();
  list.rowTemplate = Template("TECH_ROW");
  list.sortByValue = 2;  // by number, largest first
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    // The fill reads the mask from the list and not from an argument, so it has to be set before
    // each call.
    list.filterMask = c.mask;
    FillTechList(ui, list, false, nullptr, nullptr);
    EXPECT_EQ(Numbers(list), c.rows);
  }
  // The prerequisites, at any depth, of the selected technology.
  ui.selectedTechnology = 3;
  list.filterMask = tech_kind::kLeadsToSelected;
  FillTechList(ui, list, false, nullptr, nullptr);
  EXPECT_EQ(Numbers(list), (std::vector<int32_t>{4, 1}));
}

TEST_F(DepartmentLists, LandListNamesHexesAndListsEachPlacedUnit) {
  world.SetHexPlaceName(kLocalHex, "Harbour");
  const uint32_t farCell = 5 * 8 + 7;  // column 7, row 5, unnamed
  // The unnamed hex is filled first, yet its row is expected last, so the expected order comes
  // from the sort and not from the order of creation.
  PlaceCentre(0x01800010, 1, farCell);
  PlaceCentre(0x01800011, 1, kLocalHex);
  PlaceCentre(0x01800012, 1, kLocalHex);
  PlaceCentre(0x02800013, 2, kEnemyHex);
  HeaderTemplate("LAN1_LB0", "Places");
  Coblistbox& list = List();
  list.SetExtraByte(2);  // group 1: placement bit 0x2
  LandListRequest request;
  request.ownerFilter = 1;
  // The three rows are wanted by their text, where "Harbour" sorts before "X:007 Y:005".
  request.sortMode = 1;
  request.textRows = true;
  int32_t active = 0, total = 0;
  // This fill takes the active count before the total, the reverse of the research queue fill.
  // Both are int32_t pointers, so the compiler would not notice a swap.
  EXPECT_EQ(FillLandList(ui, list, request, &active, &total), 3);
  EXPECT_EQ(total, 3);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"Harbour", "Harbour", "X:007 Y:005"}));
  // A header's number is its group plus one, so these are groups 0 to 2. They are shown even when
  // no unit falls into them.
  EXPECT_EQ(Headers(list), (std::vector<int16_t>{1, 2, 3}));
  EXPECT_EQ(ui.groupCounts[kSlot][1], 3u);

  // The scope selector at 2 drops the owner filter: every region's placed units, the fixture's fort
  // (no placement bits: the group that never shows) too.
  ui.landListScope = 2;
  // Region 1's three centres, region 2's centre and the fort make 5. Dropping the filter needs no
  // change to the request, whose ownerFilter is still 1.
  EXPECT_EQ(FillLandList(ui, list, request, nullptr, nullptr), 5);
  EXPECT_EQ(ui.groupCounts[kSlot][3], 1u);
  // One row fewer than the count, because the fort is counted in group 3, for which no rows are
  // shown.
  EXPECT_EQ(Texts(list).size(), 4u);
  // Without the centre types in the table the headers keep their screen's word.
  EXPECT_EQ(Captions(list), (std::vector<std::string>(3, "Places")));
}

// A land group's header names the centre types its placement bits ask for.
TEST_F(DepartmentLists, LandListHeadersNameTheirGroupsCentreTypes) {
  // The highest number used is 21006, so 21007 entries are needed. The table grows before
  // PlaceCentre is called, because a unit keeps the address of its type and growing a vector can
  // move its elements.
  world.unitTypes.resize(21007);
  const std::pair<size_t, const char*> centres[] = {
      {21002, "Outpost"}, {21003, "Town hall"}, {21004, "Harbour"}, {21006, "Depot"}};
  for (const auto& [number, name] : centres) world.unitTypes[number].name = name;
  PlaceCentre(0x01800011, 1, kLocalHex);
  HeaderTemplate("LAN1_LB0", "Places");
  Coblistbox& list = List();
  LandListRequest request;
  request.ownerFilter = 1;
  FillLandList(ui, list, request, nullptr, nullptr);
  // Group 0 takes its name from 21002, group 1 from both 21003 and 21004 joined with a comma, and
  // group 2 from 21006.
  EXPECT_EQ(Captions(list), (std::vector<std::string>{"Outpost", "Town hall, Harbour", "Depot"}));
}

TEST_F(DepartmentLists, OperationsListNeverShowsItsSecondGroupAndOffersThreeFixedRows) {
  auto hotspot = std::make_unique<CHotspot>();
  hotspot->rec.position = PackHexPosition(1, 1);
  world.hotspots.Add(1, std::move(hotspot));
  Template("OPS1_LB1");
  Template("OPS1_LB5");
  Coblistbox& list = List();
  // Opens group 3, the one that holds the fixed rows.
  list.SetExtraByte(4);
  world.PlayerRegion(1)->programmeUsed[0] = 2;
  world.PlayerRegion(1)->programmeUsed[2] = 1;
  FillOperationsList(ui, list, 1, 0);
  // Number 2, which would stand for group 1, is missing: the later groups keep their own numbers
  // and do not move up.
  EXPECT_EQ(Headers(list), (std::vector<int16_t>{1, 3, 4}));
  // 0, 2 and 3 are the values of the headers. 10, 11 and 12 are the fixed rows, listed under the
  // last header because its group is open.
  EXPECT_EQ(Numbers(list), (std::vector<int32_t>{0, 2, 3, 10, 11, 12}));
  // Group 0 is closed and shows no rows, yet its count is filled in: counts do not depend on what
  // is open.
  EXPECT_EQ(ui.groupCounts[kSlot][0], 1u);
  EXPECT_EQ(ui.groupCounts[kSlot][3], 3u);
}

TEST_F(DepartmentLists, ProductionListHasElevenRowsAndCountsProducers) {
  Template("PRO1_LB1");
  PlaceCentre(0x01800020, 1, kLocalHex);
  PlaceCentre(0x02800021, 2, kEnemyHex);
  Coblistbox& list = List();
  int32_t total = 0;
  // The return value is the number of product rows, which stays 11 however few producers there
  // are. The producers are reported through the total.
  EXPECT_EQ(FillProductionList(ui, list, 1, -1, &total, nullptr), 11);
  EXPECT_EQ(Numbers(list), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  // The centre type makes product 4 alone. Region 2's centre makes it too, but the owner filter of
  // 1 keeps it out.
  EXPECT_EQ(ui.productionCounts[4], 1u);
  EXPECT_EQ(ui.productionCounts[3], 0u);
  EXPECT_EQ(total, 1);
}

// The counts are taken again when a unit is added, when the tick moves on (an owner changed by a
// tick) and when the filter changes; a refresh within the tick reads the counts it took.
TEST_F(DepartmentLists, ProductionCountsFollowNewUnitsTicksAndFilters) {
  Template("PRO1_LB1");
  // The pointer is kept so that the owner can be changed later behind the list's back.
  CUnitList* first = PlaceCentre(0x01800020, 1, kLocalHex);
  Coblistbox& list = List();
  FillProductionList(ui, list, 1, -1, nullptr, nullptr);
  EXPECT_EQ(ui.productionCounts[4], 1u);
  // The tick stays the same between these two fills, so the new unit alone has to make the counts
  // stale.
  PlaceCentre(0x01800021, 1, kLocalHex);
  FillProductionList(ui, list, 1, -1, nullptr, nullptr);
  EXPECT_EQ(ui.productionCounts[4], 2u);
  first->rec.owner = 2;
  // Writing the owner straight into the record announces nothing. Moving the tick on is what makes
  // the next fill count again; without it the old count of 2 would still stand.
  StoreCurrentTick(world, LoadCurrentTick(world) + 1);
  int32_t total = 0;
  FillProductionList(ui, list, 1, -1, &total, nullptr);
  EXPECT_EQ(ui.productionCounts[4], 1u);
  EXPECT_EQ(total, 1);
  // Same tick and same units as the call before, so the changed filter is the sole reason to count
  // again.
  FillProductionList(ui, list, 2, -1, &total, nullptr);
  EXPECT_EQ(ui.productionCounts[4], 1u);
  EXPECT_EQ(total, 1 + 2);  // the first centre and the fixture's structure of region 2
}

TEST_F(DepartmentLists, StateListSortsByTheCodesFigure) {
  // Indexed by region number, so entry 0 is a filler: region 1 has 5, region 2 has -2, region 3
  // has 5 and region 4 has 9.
  const float production[] = {0, 5, -2, 5, 9};
  for (int n = 1; n <= 4; ++n) world.PlayerRegion(n)->productRows[0].word[15] = production[n];
  // The alliance is entered in region 3's own set and names region 1, so with region 1 as
  // reference the allies code has to find region 3.
  world.PlayerRegion(3)->working.alliedSet.Add(1);
  world.PlayerRegion(2)->working.stateFlags |= state_flags::kWorldMarketMember;
  struct Case {
    int code;
    bool positiveOnly;
    std::vector<int32_t> rows;
  };
  // Code 10 sorts the figures as -2, 5, 5, 9 and code 11 as 9, 5, 5, -2. In both, region 1 comes
  // before region 3 on the shared 5, so reversing the finished ascending list would give the wrong
  // order.
  const Case cases[] = {
      {10, false, {2, 1, 3, 4}},  // smallest first; equal figures keep region order
      {11, false, {4, 1, 3, 2}},
      {11, true, {4, 1, 3}},    // 0 or less is left out
      {1, true, {1, 2, 3, 4}},  // names are always listed
      {5, true, {3}},           // the reference region's allies
      {37, true, {2}},          // the world market's members
  };
  Coblistbox& list = List();
  list.rowTemplate = Template("STATE_ROW");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    StateListRequest request;
    request.rowTemplate = list.rowTemplate;
    request.referenceRegion = 1;
    request.sortCode = c.code;
    request.positiveOnly = c.positiveOnly;
    // The same list is filled again for each case, so every fill must clear the rows of the one
    // before.
    FillStateList(ui, list, request, nullptr, nullptr);
    EXPECT_EQ(Numbers(list), c.rows);
  }
}

// Grouped by continent, a header stands for each continent of the world's table, none for the
// numbers the table leaves empty, whether regions name them or not.
TEST_F(DepartmentLists, StateListHeadsOnlyTheWorldsContinents) {
  world.continents[1].name = "Northshore";
  world.continents[3].name = "Farshore";
  // Regions 1 to 3 are on continent 1 and region 4 on continent 2, which has no name. Continent 3
  // has a name but no region.
  for (int n = 1; n <= 4; ++n) world.PlayerRegion(n)->continentNum = static_cast<uint8_t>(n == 4 ? 2 : 1);
  Coblistbox& list = List();
  list.headerScreen = HeaderTemplate("CONTINENT_HEADER", "Continent");
  StateListRequest request;
  request.rowTemplate = Template("STATE_ROW");
  request.referenceRegion = 1;
  request.sortCode = 1;
  request.grouped = true;
  FillStateList(ui, list, request, nullptr, nullptr);
  // Header numbers are the continent plus one. Continent 3 keeps its header though it is empty,
  // and continent 2 gets none though region 4 names it.
  EXPECT_EQ(Headers(list), (std::vector<int16_t>{2, 4}));
  EXPECT_EQ(Captions(list), (std::vector<std::string>{"Northshore", "Farshore"}));
}

TEST_F(DepartmentLists, StateListPutsTheReferenceRegionFirst) {
  Coblistbox& list = List();
  StateListRequest request;
  request.referenceRegion = 1;
  request.skipReference = true;
  request.textRows = true;
  // skipReference keeps region 1 out of the returned count but not out of the list: the fill
  // returns 3 and leaves 4 rows, with the reference region on top.
  EXPECT_EQ(FillStateList(ui, list, request, nullptr, nullptr), 3);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"Aldmark", "Borrowen", "Corvale", "Dunmere"}));
}

TEST_F(DepartmentLists, FixedChoicesAndSortedValues) {
  Coblistbox& list = List();
  FillFixedChoiceList(list);
  EXPECT_EQ(Numbers(list), (std::vector<int32_t>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}));
  // Three values, 0 to 2, with the largest first for the false argument. The twelve rows of the
  // first fill have to be gone.
  FillSortedValueList(list, Template("VALUE_ROW"), 3, false);
  EXPECT_EQ(Numbers(list), (std::vector<int32_t>{2, 1, 0}));
}

TEST_F(DepartmentLists, PanelServices) {
  world.SetHexPlaceName(kLocalHex, "Harbour");
  const uint32_t unnamed = PackHexPosition(5, 4);
  EXPECT_EQ(FormatHexPosition(world, PackHexPosition(1, 1), true), "Harbour");
  EXPECT_EQ(FormatHexPosition(world, unnamed, true), "X:005 Y:004");
  // With the last argument false, a hex without a name gives an empty text instead of its
  // coordinates.
  EXPECT_EQ(FormatHexPosition(world, unnamed, false), "");
  // A name passed in wins. Without one, and with position 0, the result is empty.
  EXPECT_EQ(FormatPlaceName(world, "Cape", unnamed), "Cape");
  EXPECT_EQ(FormatPlaceName(world, "", 0), "");
  // The index is padded to two places, so a one-digit number is preceded by a blank.
  EXPECT_EQ(FormatIndexedName(3, "Fleet"), "[ 3] Fleet");
  // On a map 8 columns wide, column 9 becomes column 1, and the index is 1 * 8 + 1 = 9. Rows do
  // not wrap, so row 40 gives -1.
  EXPECT_EQ(HexIndexOf(world, PackHexPosition(9, 1)), 9);  // the column wraps
  EXPECT_EQ(HexIndexOf(world, PackHexPosition(1, 40)), -1);

  struct Page {
    int department;
    int page;
  };
  // Departments 1 and 4 give their number less one, while 5 and 8 both give page 5. Department 0
  // falls back to page 0 instead of going negative.
  for (const Page p : {Page{1, 0}, Page{4, 3}, Page{5, 5}, Page{8, 5}, Page{0, 0}})
    EXPECT_EQ(GetDepartmentPage(p.department), p.page);

  world.PlayerRegion(3)->status = region_status::kEliminated;
  EXPECT_EQ(NextActiveRegion(world, 1, 1, 0), 2);
  EXPECT_EQ(NextActiveRegion(world, 2, 1, 0), 4);  // skips the eliminated region
  EXPECT_EQ(NextActiveRegion(world, 4, 1, 0), 1);  // wraps
  // Going back from 1 wraps to 4, which the last argument excludes, then meets 3, which is
  // eliminated, and ends at 2.
  EXPECT_EQ(NextActiveRegion(world, 1, 0, 4), 2);  // step 0 goes back, past the skipped region
  world.PlayerRegion(2)->status = region_status::kEliminated;
  world.PlayerRegion(4)->status = region_status::kEliminated;
  // With every other region eliminated the search comes back to where it started, so the caller
  // gets its own region and the loop ends.
  EXPECT_EQ(NextActiveRegion(world, 1, 1, 0), 1);  // nothing else qualifies

  RegionSet some{};
  some.Add(1);
  some.Add(3);
  // Names are joined in region order, with the separator between them and none at the end.
  EXPECT_EQ(FormatPlayerNameList(world, &some), "Aldmark; Corvale");
}

TEST_F(DepartmentLists, CopyListEntriesReplacesOrAppends) {
  // The values do not matter: the addresses of these two variables serve as the data by which
  // entries are found.
  int a = 0, b = 0;
  CLList source, target;
  source.AddTail(new CLListEntry(&a, 1.0f));
  source.AddTail(new CLListEntry(&b, 2.0f));
  target.AddTail(new CLListEntry(&b, 5.0f));
  // True appends: the target holds b (5.0) and then gets a (1.0) and b (2.0), which makes 3. The
  // same data may therefore occur twice.
  CopyListEntries(target, source, true);
  EXPECT_EQ(target.count, 3);
  // The copied entry for a stands right after the one the target already had.
  EXPECT_EQ(FindListItemByKey(target, &a), target.first->next);
  // False empties the target first, so the count is the source's 2 and not 5. The last entry's key
  // of 2.0 shows that the keys are copied too.
  CopyListEntries(target, source, false);
  EXPECT_EQ(target.count, 2);
  EXPECT_EQ(static_cast<CLListEntry*>(target.last)->key, 2.0f);
  EXPECT_EQ(FindListItemByKey(target, &target), nullptr);
  // The lists are freed separately, so a copy must be an entry of its own. An entry shared by both
  // lists would be freed twice.
  CLListItem::FreeAll(source);
  CLListItem::FreeAll(target);
}

TEST_F(DepartmentLists, LoanListWordsRateAndPrincipalLargestFirst) {
  // 0.05 is the rate that loan 1, whose own rate is 0, has to show as "5.0 %".
  world.economy->primeRate = 0.05f;
  struct Loan {
    uint32_t id;
    uint8_t status;
    uint8_t debtor;
    float amount;
    float rate;
    float arrears;
  };
  // Loans 3, 4 and 5 each miss one condition alone (the debtor, the open status, the least
  // amount), so each condition is tested by itself.
  const Loan loans[] = {{1, loan_status::kOpen, 1, 5000.0f, 0.0f, 0.0f},
                        {2, loan_status::kOpen, 1, 9000.0f, 0.08f, 300.0f},
                        {3, loan_status::kOpen, 2, 7000.0f, 0.08f, 0.0f},    // another region's
                        {4, loan_status::kClosed, 1, 7000.0f, 0.08f, 0.0f},  // repaid
                        {5, loan_status::kOpen, 1, 0.5f, 0.08f, 0.0f}};      // less than 1.0 owed
  for (const Loan& l : loans) {
    auto loan = std::make_unique<CLoans>();
    loan->rec.id = l.id;
    loan->rec.status = l.status;
    loan->rec.debtor = l.debtor;
    loan->rec.amount = l.amount;
    loan->rec.rate = l.rate;
    loan->rec.arrears = l.arrears;
    world.AddLoan(std::move(loan));
  }
  Coblistbox& list = List();
  int32_t counted = 0;
  EXPECT_EQ(FillLoanList(ui, list, 1, 2, true, &counted), 2);
  EXPECT_EQ(counted, 2);
  // A row's number is the loan's id: 9000 owed on loan 2 comes before 5000 on loan 1, against the
  // order in which they were added.
  EXPECT_EQ(Numbers(list), (std::vector<int32_t>{2, 1}));
  // A rate of 0 shows the prime rate; arrears follow the principal.
  const std::vector<std::string> texts = Texts(list);
  // Stops the test here if a row is missing, because the next lines index into the vector.
  ASSERT_EQ(texts.size(), 2u);
  // Row 1 is loan 1, the smaller one. Row 0 is loan 2, whose arrears of 300 bring in the " / ".
  EXPECT_EQ(texts[1].substr(0, 5), "5.0 %");
  EXPECT_NE(texts[0].find(" / "), std::string::npos);
}

TEST_F(DepartmentLists, CabinetListPutsFilledPostsFirst) {
  // A reference into the shared table, while `saved` is a full copy. The last line of the test
  // writes the copy back.
  auto& priorities = SimTables().cabinetPriorities;
  const auto saved = priorities;
  const int page = GetDepartmentPage(6);  // departments from 5 up share page 5
  for (const int post : {2, 5, 9}) {
    // Each page takes 32 entries, one per post: page 5 starts at 160, so post 9 is entry 169.
    priorities[static_cast<size_t>(page * 32 + post)].postMask = 1;
    priorities[static_cast<size_t>(page * 32 + post)].weight = 1;
  }
  priorities[static_cast<size_t>(page * 32 + 7)].postMask = 1;  // no weight: not defined
  // Bit 9 marks post 9 as filled, which moves it ahead of posts 2 and 5. Those two stay in number
  // order.
  world.PlayerRegion(1)->working.settingRows[page].orders = 1u << 9;
  Template("CAB3_LB1");
  Coblistbox& list = List();
  ui.department = 0;  // outside 1..8 the list stays as it was
  EXPECT_EQ(FillCabinetList(ui, list), 0);
  EXPECT_EQ(list.FirstRow(), nullptr);
  ui.department = 6;
  EXPECT_EQ(FillCabinetList(ui, list), 3);
  EXPECT_EQ(Numbers(list), (std::vector<int32_t>{9, 2, 5}));
  // The fill leaves a row selected although the test picked none.
  EXPECT_NE(list.currentRow, nullptr);
  ui.department = 1;  // page 0 defines no post
  FillCabinetList(ui, list);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"Nothing"}));
  priorities = saved;
}

TEST_F(DepartmentLists, EveryDepartmentListAndGaugeIdHasItsCase) {
  // Checks that a case is registered for each id, without running it. The id is added to the
  // failure message, since the loop would not otherwise say which one is missing.
  for (const int32_t id : {86,  134, 397, 399, 501, 502, 535, 580, 604, 605, 613,  614,  615,  616,  617,
                           618, 619, 686, 811, 813, 815, 816, 821, 873, 940, 1732, 1923, 1928, 2150, 2160})
    EXPECT_NE(FindDisplayCase(id), nullptr) << id;
}

TEST_F(DepartmentLists, NeutralRegionGaugeShowsOnlyForNeutralRegions) {
  // 1928 is the display id looked up below.
  auto& bar = static_cast<Cobslidebar&>(Add(gui_type::kSlideBar, {0, 0, 0, 0}, 2, 1928));
  struct Case {
    bool atWar;
    bool visible;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.atWar);
    // Assign both sets and clears, so the second case does not depend on what the first one left
    // behind.
    world.PlayerRegion(1)->working.warSet.Assign(2, c.atWar);
    // The call is built anew for each case, so its visible flag starts from the default and not
    // from the last result.
    DisplayCall call{BindingContext{ui, world, *panel, *panel}, bar, ObjectViews::Of(bar), Resolve(bar)};
    FindDisplayCase(1928)(call);
    EXPECT_EQ(call.visible, c.visible);
  }
}

TEST_F(DepartmentLists, ProductionDetailListsByKindAndSummarisesTheSelectedProduct) {
  // The first place takes the figure and the second the unit of the selected product, which is
  // produnits[2].
  LocalTexts().localphrases[product_phrase::kCivilOutput] = "out %s %s";
  LocalTexts().produnits[2] = "t";
  CRegion& region = *world.PlayerRegion(1);
  // word[16] is the figure that lists and sorts the rows: product 6 with 9.0 comes before product
  // 1 with 4.0, and the others stay at 0.
  region.productRows[1].word[16] = 4.0f;
  region.productRows[6].word[16] = 9.0f;
  region.productRows[2].word[6] = 2.0f;  // the selected product's daily output
  ui.selectedProduct = 2;
  Coblistbox& list = List();
  list.sortByValue = 1;
  struct Case {
    uint32_t mask;
    std::vector<int32_t> rows;
  };
  // A product at 0 shows under kind 0x1 only; equal figures keep product order.
  const Case cases[] = {{product_kind::kMade, {6, 1}}, {product_kind::kAny, {6, 1, 0, 2, 3, 4, 5, 7, 8, 9, 10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    list.filterMask = c.mask;
    FillProductionDetailList(ui, list, false, true, nullptr, nullptr);
    EXPECT_EQ(Numbers(list), c.rows);
  }
  // The summary row: yearly while the per-year option is off, daily while it is on.
  list.filterMask = product_kind::kMade | product_kind::kSummary;
  // A daily output of 2 gives 2 * 365 = 730 at a multiplier of 1, and plain 2 at a multiplier of
  // 365.
  for (const float perYear : {1.0f, 365.0f}) {
    ui.displayMultiplier = perYear;
    FillProductionDetailList(ui, list, false, true, nullptr, nullptr);
    EXPECT_EQ(Texts(list).back(), perYear == 1.0f ? "out 730 t" : "out 2 t");
    // The summary row has the number 11, one past the last product, so it cannot be taken for
    // products 0 to 10.
    EXPECT_EQ(Numbers(list).back(), 11);
  }
}

TEST_F(DepartmentLists, ItemAvailabilityFollowsEntryCapacityAndPrerequisites) {
  world.techs[3].category = 1;
  world.techs[4].category = 1;
  // Technology 4 is the one prerequisite of 3, so switching who knows 4 is enough to open or block
  // 3.
  world.techs[3].prerequisites[0] = 4;
  auto entry = std::make_unique<CResearchList>();
  entry->rec.kind = item_kind::kTechnology;
  entry->rec.itemIndex = 3;
  struct Case {
    uint32_t working;
    uint32_t confirmed;
    uint16_t capacity;
    bool prerequisiteKnown;
    int status;
  };
  // Each blocked case changes one thing from the first row: bit 29 of the confirmed status gives
  // 2, no capacity gives 5 and an unknown prerequisite gives 6.
  const Case cases[] = {
      {item_status::kQueued, 0, 1, true, 1},    {item_status::kQueued, 1u << 29, 1, true, 2},
      {item_status::kQueued, 0, 0, true, 5},    {item_status::kQueued, 0, 1, false, 6},
      {item_status::kUnderWay, 0, 0, false, 3},  // under way: neither capacity nor prerequisites count
      {item_status::kFinished, 0, 1, true, 0},   // a closed entry: the technology itself decides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    entry->rec.workingStatus = c.working;
    entry->rec.confirmedStatus = c.confirmed;
    // Entry 0 is the capacity that counts for technology 3, whose category is 1.
    world.PlayerRegion(1)->dayFacilityCounts[0] = c.capacity;
    world.techs[4].knownBy.Assign(1, c.prerequisiteKnown);
    // With an entry given, the technology and its kind come from the entry's record, so the two
    // trailing arguments are left at 0.
    EXPECT_EQ(GetItemAvailabilityFlags(world, entry.get(), 0, 0), c.status);
  }
  world.techs[3].knownBy.Add(1);
  // Without an entry the trailing arguments name the item. Technology 3 is now known to region 1,
  // which gives 4.
  EXPECT_EQ(GetItemAvailabilityFlags(world, nullptr, 3, item_kind::kTechnology), 4);
}

TEST_F(DepartmentLists, ArrayAndListHelpersRemoveWhatTheyFind) {
  // The argument is the size of one element in bytes, 4 here, to match PushBack4.
  CGrowArray array(sizeof(uint32_t));
  for (const uint32_t value : {7u, 8u, 9u, 8u}) array.PushBack4(value);
  // Positions count from 1 so that 0 can mean not found: the first 8 is the second element. Take 1
  // off before using the result as an index.
  EXPECT_EQ(FindArrayValue(array, 8), 2u);
  EXPECT_EQ(FindArrayValue(array, 5), 0u);
  // Removes the first match alone: 7, 8, 9, 8 becomes 7, 9, 8. Removing index 0 below then leaves
  // 9, 8.
  IntArrayRemoveValue(array, 8);
  IntArrayRemoveAt(array, 7);   // outside: nothing
  IntArrayRemoveAt(array, -1);  // outside: nothing
  IntArrayRemoveAt(array, 0);
  ASSERT_EQ(array.count, 2u);
  EXPECT_EQ(FindArrayValue(array, 9), 1u);
  EXPECT_EQ(FindArrayValue(array, 8), 2u);

  int a = 0, b = 0;
  CLList list;
  list.AddTail(new CLListEntry(&a, 1.0f));
  list.AddTail(new CLListEntry(&b, 2.0f));
  RemoveListEntryByData(list, &a);
  // The second removal finds nothing and must leave the other entry alone.
  RemoveListEntryByData(list, &a);
  EXPECT_EQ(list.count, 1);
  EXPECT_EQ(list.first->GetData(), &b);
  CLListItem::FreeAll(list);
}

TEST_F(DepartmentLists, NewsListKeepsItsOrderAndNeverShowsStatusLineEvents) {
  const GameOptions saved = Options();
  // With all thresholds at 0 no item is held back for its importance, so the cases below depend on
  // mask and category alone.
  Options().showLevels = {0, 0, 0, 0};
  world.eventDefinitions[12]->deliveryFlags = event_delivery::kSecondKind;
  world.eventDefinitions[12]->category = 3;
  // Event 13 is of the first kind and category 5, event 12 of the second kind and category 3. The
  // filters tell the items apart by these two differences.
  auto single = std::make_unique<EventDefinition>();
  single->id = 13;
  single->deliveryFlags = event_delivery::kFirstKind;
  single->category = 5;
  world.eventDefinitions[13] = std::move(single);
  auto hidden = std::make_unique<EventDefinition>();
  hidden->id = 14;
  hidden->deliveryFlags = event_delivery::kFirstKind | event_delivery::kStatusLine;
  world.eventDefinitions[14] = std::move(hidden);
  // items[0] is the news item the base fixture brings. The loop adds items 1 to 3, of which item 2
  // has the status-line event 14.
  std::vector<CNewsList*> items{parts.news};
  for (const uint32_t event : {13u, 14u, 13u}) {
    auto item = std::make_unique<CNewsList>(2);
    item->rec.eventId = event;
    item->rec.subject = 2;
    item->composedText = "item " + std::to_string(items.size());
    // The list takes the item over and returns a plain pointer, which the expected rows are
    // compared with.
    items.push_back(world.news.LinkAtTail(1, std::move(item)));
  }
  Template("NEWS_ROW");
  Coblistbox& list = List();
  list.rowTemplate = Template("NEWS_ROW");
  // Compares the records themselves and not their texts. A placeholder row would show up as a null
  // entry, so the empty case below also proves that none is added.
  const auto listed = [&] {
    std::vector<CNewsList*> shown;
    for (const Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling())
      shown.push_back(row->BoundValue().As<CNewsList>());
    return shown;
  };
  struct Case {
    uint32_t mask;
    int32_t category;
    std::vector<CNewsList*> rows;
  };
  // Class and category must both fit: items 1 and 3 have category 5 but are not of the pair class,
  // and item 0 is of that class but has category 3, so the last case is empty.
  const Case cases[] = {
      {0, 0, {items[0], items[1], items[3]}},  // the list's own order, without the status-line event
      {news_class::kPair, 0, {items[0]}},
      {news_class::kOthers, 0, {items[1], items[3]}},
      {news_filter::kCategory, 5, {items[1], items[3]}},
      {news_filter::kCategory | news_class::kPair, 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    list.filterMask = c.mask;
    NewsListRequest request;
    request.category = c.category;
    EXPECT_EQ(FillNewsList(ui, list, request), static_cast<int32_t>(c.rows.size()));
    EXPECT_EQ(listed(), c.rows);
  }
  // An importance below the threshold of its kind keeps an item out.
  Options().showLevels = {10, 0, 0, 0};
  list.filterMask = 0;
  FillNewsList(ui, list, {});
  EXPECT_EQ(listed(), (std::vector<CNewsList*>{items[0]}));
  Options() = saved;
}

TEST_F(DepartmentLists, StackedPanelPlacesItsListsUnderTheHeading) {
  CHap* row = Template("STACK_ROW");
  // Every object starts with its top at 100, a place the layout gives to none of them here, so a
  // rectangle still at 100 was not moved.
  auto add = [&](uint16_t type, const char* name, int32_t height) -> Cobjects& {
    Cobjects& object = Add(type, {0, 0, 0, 0});
    object.name = name;
    object.rect = {0, 100, 90, 100 + height};
    return object;
  };
  add(gui_type::kBox, "LB0", 20);
  auto& first = static_cast<Coblistbox&>(add(gui_type::kListBox, "LB1", 5));
  auto& hidden = static_cast<Coblistbox&>(add(gui_type::kListBox, "LB2", 5));
  Cobjects& box = add(gui_type::kBox, "BOX3", 15);
  for (Coblistbox* list : {&first, &hidden}) {
    list->BuildParts(100, 40);
    // Three rows of height 10 make 30, which has to replace the height of 5 given above.
    for (int i = 0; i < 3; ++i) list->AddHapRow(0, 0, row, BindingValue::Number(i), false, false, true);
  }
  hidden.state |= object_state::kHidden;
  // Must come after the rows and the hidden flag are in place, as the layout works from both.
  LayoutStackedPanel(*panel);
  // The heading is 20 high, so the first list runs from 20 to 50. The hidden list takes no space,
  // and the box of height 15 follows from 50 to 65.
  EXPECT_EQ(first.rect[1], 20);
  EXPECT_EQ(first.rect[3], 50);
  EXPECT_EQ(hidden.rect[1], 100);  // a hidden list other than the first stays where it was
  EXPECT_EQ(box.rect[1], 50);
  EXPECT_EQ(box.rect[3], 65);
  // The root ends under the lists; the box below them does not lengthen it.
  EXPECT_EQ(panel->root->rect[3] - panel->root->rect[1], 50);
}

TEST_F(DepartmentLists, ResearchQueuePickBecomesTheSelectedTechnologyOrUnitType) {
  world.techs[3].category = 1;
  AddItem(2, item_kind::kTechnology, 3, item_status::kQueued);
  // Built by hand instead of through List(), because the list must carry display id 613.
  auto& list = static_cast<Coblistbox&>(Add(gui_type::kListBox, {0, 0, 0, kSlot}, 0, 613));
  list.flags = 0x200051;
  list.BuildParts(100, 40);
  list.rowTemplate = Template("QUEUE_ROW");
  const auto refresh = [&] {
    DisplayCall call{BindingContext{ui, world, *panel, *panel}, list, ObjectViews::Of(list), Resolve(list)};
    FindDisplayCase(613)(call);
  };
  // The first run fills the list, so that there are rows to pick from.
  refresh();
  for (const bool technology : {true, false}) {
    SCOPED_TRACE(technology);
    // A row without a research record behind it is passed over, hence the null check before the
    // kind is read.
    for (Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling()) {
      const CResearchList* item = row->BoundValue().As<CResearchList>();
      if (item != nullptr && (item->rec.kind == item_kind::kTechnology) == technology)
        list.SelectRow(row, false, false, false);
    }
    // Picking a row changes the list alone. Running the case again carries the pick over into the
    // interface state.
    refresh();
    // A pick of one sort clears the other, so the selected technology and the chosen unit type are
    // not both set.
    EXPECT_EQ(ui.selectedTechnology, technology ? 3 : 0);
    EXPECT_EQ(ui.chosenUnitType, technology ? 0 : kTankType);
  }
}

TEST_F(DepartmentLists, DefenceTypeListGroupsTheBranchsTypesByClass) {
  struct Type {
    int id;
    uint8_t category;
    uint8_t classIndex;
  };
  // 10 and 11 ground types of class 2, 12 of class 5, 13 an air type, 14 a ground type of an air class.
  for (const Type t : {Type{10, 0, 2}, Type{11, 0, 2}, Type{12, 0, 5}, Type{13, 1, 2}, Type{14, 0, 7}}) {
    UnitType& type = world.unitTypes[static_cast<size_t>(t.id)];
    type.name = "Type " + std::to_string(t.id);
    type.strength = 1;
    type.category = t.category;
    type.classIndex = t.classIndex;
  }
  Coblistbox& list = List();
  list.headerScreen = Template("CLASS_HEADER");
  list.rowTemplate = Template("TYPE_ROW");
  list.sortByValue = 1;  // by number, largest first
  list.SetExtraByte(3);  // class 2 open
  // Branch 0 is the ground branch, which leaves out type 13 with its category of 1.
  ui.branchFilter = 0;
  int32_t counted = 0;
  // Types 10, 11, 12 and 14 make 4. Type 14 is counted, also under group 7, although its class has
  // no header here and so no row.
  EXPECT_EQ(FillDefenceTypeList(ui, list, true, &counted), 4);
  EXPECT_EQ(counted, 4);
  // Headers of classes 2 and 5 (values 2 and 5), class 2's types under its header; class 7 is no
  // class of the ground branch.
  EXPECT_EQ(Numbers(list), (std::vector<int32_t>{2, 11, 10, 5}));
  EXPECT_EQ(Headers(list), (std::vector<int16_t>{3, 6}));
  EXPECT_EQ(ui.groupCounts[kSlot][7], 1u);
}

// The types of the defence detail list: multi-group types in use, with their group masks; those the
// local region may build now and those it could develop.
struct PlatformType {
  int id;
  const char* name;
  uint8_t groups;  // the group mask
  bool available;  // buildable now, else only to develop
  // The default lets the table name this flag just for the one type that lacks it.
  bool multiGroup = true;
};
// 40 in groups 0 and 2, 41 in 0 and 2 (to develop), 42 in 2; 43 lacks the multi-group flag and 44
// serves group 5 only, outside the list's five.
constexpr PlatformType kPlatformTypes[] = {{40, "Wing", 0b101, true},
                                           {41, "anvil", 0b101, false},
                                           {42, "Battery", 0b100, true},
                                           {43, "Drone", 0b1, true, false},
                                           {44, "Relay", 0x20, true}};

class DefenceDetailList : public DepartmentLists {
 protected:
  // Builds the types so that two things alone tell them apart: the group mask, and whether region
  // 1 is in the type's region set. That set membership decides between buildable and still to be
  // developed.
  DefenceDetailList() {
    CRegion& local = *world.PlayerRegion(1);
    local.worldAvailMask = 0x1;
    for (const PlatformType& t : kPlatformTypes) {
      UnitType& type = world.unitTypes[static_cast<size_t>(t.id)];
      type.name = t.name;
      type.strength = 1;
      type.group = 1;  // a movement group a purchase takes
      type.classIndex = 8;
      // Shares bit 0x1 with the region's worldAvailMask set above, so no type is held back by this
      // mask.
      type.availabilityMask = 0x1;
      type.typeFlags = t.multiGroup ? unit_type_flags::kPooled : 0;
      type.classBits = t.groups;
      if (t.available) type.regionSet.Add(1);
    }
  }
};

TEST_F(DefenceDetailList, ListsEachMultiGroupTypeOfTheClassesInEveryGroupOfItsMask) {
  struct Case {
    uint32_t filterMask;
    std::vector<int32_t> rows;  // ungrouped, by number: group 0's, then group 2's
    int32_t counted;
    uint32_t group0, group2;
  };
  // Types 40 and 42 are buildable: group 0 lists 40 and group 2 lists 42, 40, which makes three
  // rows but a count of 2, as a type counts once however many groups it is in. Mask 0 applies
  // neither class and lists both kinds.
  const Case cases[] = {
      {defence_type_class::kBuildable, {40, 42, 40}, 2, 1, 2},
      {defence_type_class::kResearchable, {41, 41}, 1, 1, 1},
      {0, {41, 40, 42, 41, 40}, 3, 2, 3},
  };
  Coblistbox& list = List();
  CHap* rows = Template("TYPE_ROW");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filterMask);
    list.filterMask = c.filterMask;
    int32_t counter = 0;
    EXPECT_EQ(FillDefenceDetailList(ui, list, rows, 1, 2, false, &counter), c.counted);
    EXPECT_EQ(counter, c.counted);
    EXPECT_EQ(Numbers(list), c.rows);
    EXPECT_EQ(ui.groupCounts[kSlot][0], c.group0);
    EXPECT_EQ(ui.groupCounts[kSlot][2], c.group2);
  }
}

TEST_F(DefenceDetailList, GroupsUnderItsOwnHeadersAndSortsTheOpenGroup) {
  Template("DEF2_5_LB1");
  CHap* rows = Template("TYPE_ROW");
  Coblistbox& list = List();
  // Group 0 stays closed, so its header is followed directly by the header of group 2.
  list.SetExtraByte(3);  // group 2 open
  struct Case {
    int32_t sortMode;
    std::vector<int32_t> group2;
  };
  // By name in byte order (a capital before a small letter), else by number, largest first.
  for (const Case& c : {Case{1, {42, 40, 41}}, Case{2, {42, 41, 40}}, Case{7, {42, 41, 40}}}) {
    SCOPED_TRACE(c.sortMode);
    FillDefenceDetailList(ui, list, rows, 1, c.sortMode, true, nullptr);
    std::vector<int32_t> listed{0, 2};  // the headers' values, group 2's rows under its own
    listed.insert(listed.end(), c.group2.begin(), c.group2.end());
    EXPECT_EQ(Numbers(list), listed);
    // Groups 1, 3 and 4 hold no types and get no header here.
    EXPECT_EQ(Headers(list), (std::vector<int16_t>{1, 3}));
  }
  // The header screen is the fill's own: the list's stays as it was.
  EXPECT_EQ(list.headerScreen, nullptr);
}

// 501 and 397 show only while the fourth branch is selected, in the row screen the list names; 501
// makes its pick the chosen unit type, 397 keeps its open group as the defence open group.
TEST_F(DefenceDetailList, DisplayCasesShowTheFourthBranchsTypesAndKeepTheirChoice) {
  Template("DEF2_5_LB1");
  Template("TYPE_ROW");
  for (const int32_t id : {501, 397}) {
    SCOPED_TRACE(id);
    auto& list = static_cast<Coblistbox&>(Add(gui_type::kListBox, {0, 0, 0, kSlot}, 0, id));
    list.flags = 0x200051;
    list.BuildParts(100, 40);
    // The list names its row screen in its user text. No rowTemplate is set, so the case has to
    // look the name up.
    list.SetUserText("TYPE_ROW");
    list.SetExtraByte(1);  // group 0 open
    const auto refresh = [&] {
      DisplayCall call{BindingContext{ui, world, *panel, *panel}, list, ObjectViews::Of(list), Resolve(list)};
      FindDisplayCase(id)(call);
      return call.visible;
    };
    // Branches count from 0, so 0 is the first and 3 the fourth.
    ui.branchFilter = 0;
    EXPECT_FALSE(refresh());
    EXPECT_EQ(list.FirstRow(), nullptr);
    ui.branchFilter = 3;
    ui.chosenUnitType = 0;
    // A marker that no open group of this test gives, so that a 7 found later proves the value was
    // not written.
    ui.panelValues[4] = 7;
    EXPECT_TRUE(refresh());
    const bool buildable = id == 501;
    EXPECT_EQ(list.filterMask, buildable ? defence_type_class::kBuildable : defence_type_class::kResearchable);
    // The header of group 0, the one type of the wanted class in it, then the closed header of
    // group 2. Type 42 is in group 2 and therefore not shown.
    EXPECT_EQ(Numbers(list), buildable ? (std::vector<int32_t>{0, 40, 2}) : (std::vector<int32_t>{0, 41, 2}));
    // Headers have a non-zero sysUse, so the test selects just the type row.
    for (Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling())
      if (row->sysUse == 0) list.SelectRow(row, false, false, false);
    refresh();
    EXPECT_EQ(ui.chosenUnitType, buildable ? 40 : 0);
    // 397 replaces the marker with the open group, 0. It leaves the chosen unit type at 0 even
    // though a row was picked.
    EXPECT_EQ(ui.panelValues[4], buildable ? 7u : 0u);
    // The byte is the open group plus one, while panelValues[4] gets the group itself: 3 here
    // becomes 2.
    list.SetExtraByte(3);  // group 2 open
    refresh();
    EXPECT_EQ(ui.panelValues[4], buildable ? 7u : 2u);
  }
}

TEST_F(DepartmentLists, UnitStatsListListsTheStackOrExplainsItsEmptiness) {
  // Numbering the phrases makes the reason readable from the row: "why 82" can only be phrase 82.
  for (int k = unit_stats_phrase::kNoType; k <= unit_stats_phrase::kCarriesNothing; ++k)
    LocalTexts().localphrases[static_cast<size_t>(k)] = "why " + std::to_string(k);
  world.unitTypes[kTankType].capacity = 2.0f;
  CUnitList& carrier = *parts.orphanUnit;
  CUnitList& free = *parts.enemyUnit;
  auto attached = std::make_unique<CUnitList>();
  attached->rec.id = 0x01800030;
  attached->rec.typeNumber = kStructureType;
  attached->rec.strength = 1.0f;
  // This flag marks the unit as attached. The enemy unit lacks it, and so falls on the other side
  // of the two filters below.
  attached->rec.flags = unit_flags::kCarried;
  attached->type = &world.unitTypes[kStructureType];
  CUnitList& third = *world.AddUnit(std::move(attached));
  Coblistbox& list = List();
  list.rowTemplate = Template("STAT_ROW");

  // No stack: the carrier with nothing aboard is told so, after its load row.
  list.filterMask = unit_stats_filter::kLoadRow;
  // The return value counts listed units alone. The load row and the reason are both shown while
  // it is 0.
  EXPECT_EQ(FillUnitStatsList(ui, list, &carrier, false), 0);
  // The capacity of 2.0 set above is shown ten times as large, as 20.
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"0 / 20", "why 82"}));

  // The stack is chained through stored identities: the carrier names the first unit and the first
  // names the next. Each unit aboard also points back to the carrier.
  carrier.rec.stackNext = free.rec.storedIdentity;
  free.rec.carrier = carrier.rec.storedIdentity;
  free.rec.stackNext = third.rec.storedIdentity;
  third.rec.carrier = carrier.rec.storedIdentity;
  struct Case {
    uint32_t mask;
    int32_t listed;
  };
  for (const Case c : {Case{0, 2}, Case{unit_stats_filter::kAttached, 1}, Case{unit_stats_filter::kFree, 1}}) {
    SCOPED_TRACE(c.mask);
    list.filterMask = c.mask;
    EXPECT_EQ(FillUnitStatsList(ui, list, &carrier, false), c.listed);
    EXPECT_EQ(list.RowCount(), c.listed);
  }
  list.filterMask = 0;
  // Without a carrier the list is emptied and not even a reason is shown.
  EXPECT_EQ(FillUnitStatsList(ui, list, nullptr, false), 0);
  EXPECT_EQ(list.FirstRow(), nullptr);
}

TEST_F(DepartmentLists, NthSelectableUnitAtAHexMustWaitInTheReserve) {
  // The local hex holds the enemy tank; a second tank joins it, waiting in the reserve.
  auto unit = std::make_unique<CUnitList>();
  unit->rec.id = 0x02800040;
  unit->rec.typeNumber = kTankType;
  unit->rec.column = static_cast<int16_t>(kLocalHex % 8);
  unit->rec.row = static_cast<int16_t>(kLocalHex / 8);
  unit->rec.confirmedOrders.word[order_word::kDeployment] = 0x2;
  unit->type = &world.unitTypes[kTankType];
  CUnitList* waiting = world.AddUnit(std::move(unit));
  // The search goes by hex, so the unit has to be linked to its hex as well as added to the world.
  world.LinkUnitToItsHex(*waiting);
  const uint32_t hex = PackHexPosition(1, 1);
  // The index counts all units on the hex, not just those that may be picked. Index 0 is the tank
  // already there, which gives null instead of moving on to the next unit.
  EXPECT_EQ(FindNthSelectableUnitAtHex(world, hex, 0), nullptr);  // the first is not in the reserve
  EXPECT_EQ(FindNthSelectableUnitAtHex(world, hex, 1), waiting);
  EXPECT_EQ(FindNthSelectableUnitAtHex(world, hex, 2), nullptr);
  EXPECT_EQ(FindNthSelectableUnitAtHex(world, PackHexPosition(1, 40), 0), nullptr);
}

TEST_F(DepartmentLists, StructurePaletteGroupsTypesByTheirPlacementBits) {
  struct Type {
    int id;
    uint8_t placement;
  };
  // 20 first group, 21 second (bit 0x8), 22 second and third, 23 none; 24 not a structure.
  for (const Type t : {Type{20, 0x1}, Type{21, 0x8}, Type{22, 0x6}, Type{23, 0}, Type{24, 0x1}}) {
    UnitType& type = world.unitTypes[static_cast<size_t>(t.id)];
    type.name = "Site " + std::to_string(t.id);
    type.strength = 1;
    type.placementByte = t.placement;
    type.typeFlags = t.id == 24 ? 0 : unit_type_flags::kStructure;
  }
  Coblistbox& list = List();
  list.rowTemplate = Template("SITE_ROW");
  list.sortByValue = 1;
  struct Case {
    uint32_t mask;
    std::vector<int32_t> rows;
  };
  // Two bits lead to the second group: 0x8 for type 21 and the 0x2 within 0x6 for type 22. The 0x4
  // in 0x6 also puts 22 in the third group. Type 24 is missing even from kAny, as it lacks the
  // structure flag.
  const Case cases[] = {{palette_class::kFirstGroup, {20}},
                        {palette_class::kFirstGroup << 1, {22, 21}},
                        {palette_class::kNoPlacementBits, {23}},
                        {palette_class::kAny, {23, 22, 21, 20}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    list.filterMask = c.mask;
    FillUnitTypePalette(ui, list, false);
    EXPECT_EQ(Numbers(list), c.rows);
  }
  // Grouped: a type goes into each of its groups, a type without placement bits into the fourth.
  list.headerScreen = Template("SITE_HEADER");
  list.SetExtraByte(3);
  // The group classes are neighbouring bits, so multiplying the first by 0xF asks for all four at
  // once.
  list.filterMask = palette_class::kFirstGroup * 0xF;
  // Four types, although type 22 stands in two groups and is counted in both of them below.
  EXPECT_EQ(FillUnitTypePalette(ui, list, true), 4);
  // The headers have the values 0 to 3. Group 2 is open, so type 22 follows its header.
  EXPECT_EQ(Numbers(list), (std::vector<int32_t>{0, 1, 2, 22, 3}));
  EXPECT_EQ(ui.groupCounts[kSlot][1], 2u);
  EXPECT_EQ(ui.groupCounts[kSlot][2], 1u);
  EXPECT_EQ(ui.groupCounts[kSlot][3], 1u);
}

TEST_F(DepartmentLists, PlacementPickListOffersTheStructureTypesThatSuitTheOpenDepartment) {
  struct Type {
    int id;
    uint8_t kind;
    uint32_t flags2;
    uint8_t places;
    uint32_t branchWord;
    uint8_t crew;
  };
  constexpr uint32_t kBase = 0x10, kNavalSite = 0x8;
  // 30 research works, 31 state works, 32 a ground base, 33 military works, 34 a crewed base, 35 a
  // naval base, 36 a base with neither places nor crew, 37 works of kind 0 that is no base.
  const Type types[] = {{30, 1, 0, 0, 0, 0},     {31, 4, 0, 0, 0, 0},     {32, 0, kBase, 2, 0x1, 0},
                        {33, 2, 0, 0, 0, 0},     {34, 0, kBase, 0, 0, 3}, {35, 0, kBase | kNavalSite, 2, 0x8000, 0},
                        {36, 0, kBase, 0, 0, 0}, {37, 0, 0, 0, 0, 0}};
  for (const Type& t : types) {
    UnitType& type = world.unitTypes[static_cast<size_t>(t.id)];
    type.name = "Works " + std::to_string(t.id);
    type.strength = 1;
    type.typeFlags = unit_type_flags::kStructure;
    type.hexKindByte = t.kind;
    type.typeFlags2 = t.flags2;
    type.byte13 = t.places;
    type.branchWord = t.branchWord;
    type.manpowerByte = t.crew;
  }
  auto& list = static_cast<Coblistbox&>(Add(gui_type::kListBox, {0, 0, 0, kSlot}, 0, 195));
  list.flags = 0x200051;
  list.BuildParts(100, 40);
  list.rowTemplate = Template("PICK_ROW");
  list.sortByValue = 1;
  const auto refresh = [&] {
    DisplayCall call{BindingContext{ui, world, *panel, *panel}, list, ObjectViews::Of(list), Resolve(list)};
    FindDisplayCase(195)(call);
  };
  struct Case {
    int department;
    std::vector<int32_t> rows;
  };
  // The records carry no variant weights and no role bits: departments 1 and 3 offer nothing.
  const Case cases[] = {{0, {}}, {1, {}}, {2, {30}}, {3, {}}, {4, {31}}, {5, {35, 32}}, {6, {34, 33}}, {7, {36, 35}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.department);
    ui.department = c.department;
    refresh();
    EXPECT_EQ(Numbers(list), c.rows);
    // The test never sets the mask. The case itself does, even for a department that offers
    // nothing.
    EXPECT_EQ(list.filterMask, palette_class::kSuitsDepartment);
  }

  // The type being placed is the row picked; outside the placement mode no row is.
  MapPointerModes& modes = gui.pointerModes;
  // The department is still 7 from the last case above, so type 35 is among the rows and can be
  // picked.
  modes.placementUnitType = 35;
  // Mode 1 runs first, so the run with mode 0 also has to drop the row that was picked before.
  for (const int32_t mode : {1, 0}) {
    SCOPED_TRACE(mode);
    modes.placementMode = mode;
    refresh();
    // Stops the test if the row is missing, since the next check reads through the pointer.
    ASSERT_EQ(list.currentRow != nullptr, mode != 0);
    if (mode != 0) {
      EXPECT_EQ(list.currentRow->BoundValue(), BindingValue::Number(35));
    }
  }

  // On a popup menu the screen closes round the rows; elsewhere it keeps its size.
  const ObRect before = panel->root->rect;
  refresh();
  EXPECT_EQ(panel->root->rect, before);
  panel->hapFlags |= hap_flags::kPopupMenu;
  refresh();
  // Two rows of height 10 are listed, so the screen ends right under them: the list's top plus 20.
  EXPECT_EQ(panel->root->rect[3] - panel->root->rect[1], list.rect[1] + 2 * 10);
  EXPECT_EQ(list.rect[3] - list.rect[1], 2 * 10);
}

}  // namespace department_lists_test
