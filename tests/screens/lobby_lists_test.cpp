/*
 * Drives the lobby's region pick list, its start and ready conditions and the tutorial's chapter
 * list, and checks the rows or the visibility that come out. The tests set up the fixture's world,
 * session options or interface tables, then either call the fill and check functions directly or
 * refresh an object whose display id leads to the same content. Rows are read back in list order
 * by their bound value, and header rows are told from region rows by a second field. A setting has
 * to be in place before the fill, because the rows are built at that moment.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "binding_fixture.h"
#include "gui/interface_tables.h"
#include "gui/ob_box.h"
#include "gui/ob_list_box.h"
#include "gui/ob_text.h"
#include "screens/list_fill.h"
#include "screens/tutorial.h"

namespace lobby_lists_test {

// Last binding byte of the lists made here; the grouped tests make it the current slot as well, so
// the group counts land in a row they can read back.
constexpr uint8_t kSlot = 7;

// The binding world's four regions as a lobby sees them: 1 Aldmark (in the scenario, continent 1),
// 2 Borrowen (in the scenario, parent region Corvale, continent 2), 3 Corvale (nonplayable,
// continent 1), 4 Dunmere (continent 20, beyond the continent table).
class LobbyLists : public BindingFixture {
 protected:
  // The continent array is indexed by region number, so its entry 0 is a filler. Dunmere's parent
  // is cleared so that mask 0xE drops Borrowen alone for having a parent.
  LobbyLists() {
    const uint8_t continents[] = {0, 1, 2, 1, 20};
    for (int slot = 1; slot <= 4; ++slot) world.PlayerRegion(slot)->continentNum = continents[slot];
    world.PlayerRegion(1)->regionFlags = region_flags::kInScenario;
    world.PlayerRegion(2)->regionFlags = region_flags::kInScenario;
    world.PlayerRegion(3)->regionFlags = region_flags::kNonPlayable;
    world.PlayerRegion(4)->parentRegion = 0;
  }
  // Adds a new list to the panel on each call. With the default display 0 a test fills the list
  // itself; with a real id the panel's refresh does it.
  Coblistbox& List(int32_t display = 0) {
    auto& list = static_cast<Coblistbox&>(Add(gui_type::kListBox, {0, 0, 0, kSlot}, 0, display));
    list.flags = 0x200051;
    list.BuildParts(100, 40);
    return list;
  }
  // Smallest screen usable for a row or header: a 90 by 10 box as its root. Lists keep a plain
  // pointer to it, so the caller must hold the returned pointer for as long as the list is filled.
  std::unique_ptr<CHap> Template(const char* name) {
    auto made = std::make_unique<CHap>(screens, name);
    auto* top = new Cobbox();
    top->rect = {0, 0, 90, 10};
    top->owner.hap = made.get();
    made->SetRoot(top);
    return made;
  }
  // Header rows are included, and their value is a continent number, so a 1 in the result may be
  // Aldmark or the header of continent 1.
  static std::vector<int32_t> RowValues(const Coblistbox& list) {
    std::vector<int32_t> values;
    for (const Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling()) values.push_back(row->udef);
    return values;
  }
  // Touches one option bit and leaves the other session options as they were.
  void LimitToScenario(bool on) {
    if (on)
      world.sessionSettings.optionFlags |= session_options::kLimitInScenario;
    else
      world.sessionSettings.optionFlags &= ~session_options::kLimitInScenario;
  }
};

// The limit matters only together with mask bit 0x2: masks 0x0 and 0x1 list all four regions even
// with it on. For 0xE, Corvale goes as nonplayable and Borrowen for its parent, leaving 1 and 4;
// with the limit on, 4 goes too, being outside the scenario.
TEST_F(LobbyLists, PickListFiltersByMaskAndScenarioLimit) {
  struct Case {
    uint32_t mask;
    bool limit;
    std::vector<int32_t> rows;
  };
  const Case cases[] = {
      {0x0, false, {1, 2, 3, 4}}, {0x0, true, {1, 2, 3, 4}},  // 0: every region
      {0xE, false, {1, 4}},       {0xE, true, {1}},           // no nonplayable region, none with a parent
      {0x2, false, {1, 2, 3, 4}}, {0x2, true, {1, 2}},        // the scenario's regions
      {0x1, true, {1, 2, 3, 4}},
  };
  // One list serves all cases, so a fill must also replace the rows of the one before.
  Coblistbox& list = List();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask << " limit " << c.limit);
    LimitToScenario(c.limit);
    list.filterMask = c.mask;
    EXPECT_EQ(ui.FillRegionPickList(list, false, true), static_cast<int32_t>(c.rows.size()));
    EXPECT_EQ(RowValues(list), c.rows);
  }
  // Text rows show the names, sorted by them.
  EXPECT_EQ(static_cast<Cobstring*>(list.FirstRow())->GetText(), "Aldmark");
}

// Selector 24 sorts by gdpc: 9, 7 and 5 give regions 3, 4, 1, and region 2 drops out at 0.
// Selector 25 sorts by population, where region 3 drops out at -1. With equal tech levels, 26
// leaves the order 1 to 4.
TEST_F(LobbyLists, PickListSortsByAFigureDescendingWithoutRegionsAtZero) {
  const float gdpc[] = {0, 5, 0, 9, 7};
  const float population[] = {0, 10, 20, -1, 30};
  for (int slot = 1; slot <= 4; ++slot) {
    world.PlayerRegion(slot)->gdpc = gdpc[slot];
    world.PlayerRegion(slot)->refPopulation = population[slot];
    world.PlayerRegion(slot)->techLevel = 1.0f;
  }
  struct Case {
    uint32_t selector;
    std::vector<int32_t> rows;
  };
  const Case cases[] = {{24, {3, 4, 1}}, {25, {4, 2, 1}}, {26, {1, 2, 3, 4}}, {7, {4, 3, 2, 1}}};
  Coblistbox& list = List();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    list.sortByValue = c.selector;
    ui.FillRegionPickList(list, false, true);
    EXPECT_EQ(RowValues(list), c.rows);
  }
}

TEST_F(LobbyLists, GroupedPickListHeadsEveryCountedContinentAndListsTheOpenOne) {
  const std::unique_ptr<CHap> header = Template("HEADER");
  Coblistbox& list = List();
  list.headerScreen = header.get();
  // The open group is stored as continent plus one, the same numbering the header rows carry in
  // sysUse.
  list.SetExtraByte(2);  // continent 1 open
  ui.currentBindingSlot = kSlot;
  // The result counts regions, including those in closed groups: four here, although the list
  // holds five rows.
  EXPECT_EQ(ui.FillRegionPickList(list, true, true), 4);
  // Dunmere's continent 20 lies beyond the table: it counts with the regions of no continent.
  EXPECT_EQ(RowValues(list), (std::vector<int32_t>{0, 1, 1, 3, 2}));
  std::vector<int32_t> headerIds;
  for (const Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling())
    headerIds.push_back(row->sysUse);
  // Zero marks a region row. Headers 1, 2 and 3 stand for continents 0, 1 and 2, and regions 1 and
  // 3 follow the header of the open continent 1.
  EXPECT_EQ(headerIds, (std::vector<int32_t>{1, 2, 0, 0, 3}));
  EXPECT_EQ(ui.groupCounts[kSlot][0], 1u);
  EXPECT_EQ(ui.groupCounts[kSlot][1], 2u);
  EXPECT_EQ(ui.groupCounts[kSlot][2], 1u);
}

// Without header rows no group could be opened: every region is listed, continent by continent.
TEST_F(LobbyLists, AGroupedPickListWithoutHeadersListsEveryContinent) {
  Coblistbox& list = List();
  ui.currentBindingSlot = kSlot;
  EXPECT_EQ(ui.FillRegionPickList(list, true, true), 4);
  // The regions of no continent (Dunmere's continent 20 lies beyond the table) come first.
  EXPECT_EQ(RowValues(list), (std::vector<int32_t>{4, 1, 3, 2}));
  EXPECT_EQ(ui.groupCounts[kSlot][1], 2u);
}

// Fills the same grouped list as host and as client: region rows lose their selectable flags for
// the client, while header rows keep identical flags.
TEST_F(LobbyLists, AClientOfANetworkSessionCannotPickARow) {
  const std::unique_ptr<CHap> header = Template("HEADER");
  Coblistbox& list = List();
  list.headerScreen = header.get();
  list.SetExtraByte(2);
  world.Net().multiplayer = true;
  // Indexed by the host flag: entry 0 collects the client's header flags, entry 1 the host's.
  std::vector<uint32_t> headerFlags[2];
  for (const bool host : {true, false}) {
    SCOPED_TRACE(host);
    world.Net().isHost = host;
    ui.FillRegionPickList(list, true, true);
    int regionRows = 0;
    for (const Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling()) {
      if (row->sysUse != 0) {
        headerFlags[host].push_back(row->flags);
        continue;
      }
      ++regionRows;
      EXPECT_EQ((row->flags & kSelectableRowFlags) != 0, host) << row->udef;
    }
    // Continent 1 is open and holds Aldmark and Corvale; this also proves that the flag check
    // above ran.
    EXPECT_EQ(regionRows, 2);
  }
  EXPECT_EQ(headerFlags[0], headerFlags[1]);  // a client still opens and closes the groups
}

// Session kind 3 is hosting and 4 joining; an unready player blocks the start for the host alone.
// Slot 31 must be looked at, while an unready slot 0 does not block.
TEST_F(LobbyLists, StartNeedsSlotsAndWhileHostingEveryPlayerInUseReady) {
  struct Slot {
    int number;
    uint8_t state;
    uint8_t ready;
  };
  struct Case {
    const char* what;
    int highestSlot;
    int32_t startState;
    int32_t sessionKind;
    std::vector<Slot> slots;
    bool canStart;
  };
  constexpr uint8_t kInUse = net_slot_state::kInUse;
  const Case cases[] = {
      {"no player slots", 0, 0, 0, {}, false},
      {"a start under way", 4, 3, 0, {}, false},
      {"single player", 4, 2, 0, {{1, kInUse, 0}}, true},
      {"hosting, all ready", 4, 0, 3, {{1, kInUse, 1}, {31, kInUse, 1}}, true},
      {"hosting, one not ready", 4, 0, 3, {{1, kInUse, 1}, {5, kInUse, 0}}, false},
      {"hosting, the last slot not ready", 4, 0, 3, {{31, kInUse, 0}}, false},
      {"hosting, free and closed slots",
       4,
       0,
       3,
       {{2, net_slot_state::kFree, 0}, {3, net_slot_state::kClosed, 0}, {0, kInUse, 0}},
       true},
      {"joining", 4, 0, 4, {{5, kInUse, 0}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cases share one world, so slots left by the case before would otherwise count here.
    world.netSlots.fill(NetSlot{});
    for (const Slot& slot : c.slots) {
      world.netSlots[static_cast<size_t>(slot.number)].state = slot.state;
      world.netSlots[static_cast<size_t>(slot.number)].ready = slot.ready;
    }
    world.gameState.highestSlot = c.highestSlot;
    ui.startState = c.startState;
    gui.sessionKind = c.sessionKind;
    EXPECT_EQ(ui.CanStartGame(), c.canStart);
  }
}

// The prompt (1517) needs a local slot with a country that is not ready yet. The start object
// (1518) needs the host, ready himself, with the other players ready.
TEST_F(LobbyLists, ReadyPromptAndStartObjectFollowTheLocalSlot) {
  struct Case {
    const char* what;
    bool host;
    int localSlot;
    uint8_t ready;
    uint8_t country;
    uint8_t otherReady;
    bool promptShown;
    bool startShown;
  };
  const Case cases[] = {
      {"host ready, all ready", true, 1, 1, 1, 1, false, true},
      {"host ready, a player not", true, 1, 1, 1, 0, false, false},
      {"host not ready", true, 1, 0, 1, 1, true, false},
      {"client ready", false, 2, 1, 2, 1, false, false},
      {"no country yet", false, 2, 0, 0, 1, false, false},
      {"slot beyond the table", true, 40, 1, 1, 1, false, false},
  };
  gui.sessionKind = 3;
  world.Net().multiplayer = true;
  Cobjects& prompt = Add(gui_type::kBox, {0, 0, 0, 0}, 0, 1517);
  Cobjects& start = Add(gui_type::kBox, {0, 0, 0, 0}, 0, 1518);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.netSlots.fill(NetSlot{});
    world.Net().isHost = c.host;
    world.Net().localSlot = c.localSlot;
    // Slot 40 has no entry to fill; the case checks that both objects stay hidden for it.
    if (c.localSlot < kNetSlotCount) {
      NetSlot& own = world.netSlots[static_cast<size_t>(c.localSlot)];
      own = NetSlot{net_slot_state::kInUse, c.ready, 0, c.country};
    }
    // The other player sits in slot 3, and only his readiness differs between cases.
    world.netSlots[3] = NetSlot{net_slot_state::kInUse, c.otherReady, 0, 3};
    panel->RefreshObjectContent(&prompt);
    panel->RefreshObjectContent(&start);
    EXPECT_EQ((prompt.state & object_state::kHidden) == 0, c.promptShown);
    EXPECT_EQ((start.state & object_state::kHidden) == 0, c.startShown);
  }
}

TEST_F(LobbyLists, PickListDisplaysSetTheirMaskAndFillFromTheRowTemplate) {
  const std::unique_ptr<CHap> row = Template("ROW");
  LimitToScenario(true);
  struct Case {
    int32_t display;
    uint32_t mask;
    std::vector<int32_t> rows;
  };
  // 1520 is grouped; without header rows to open its groups it lists every group.
  const Case cases[] = {{1520, 0xE, {1}}, {1676, 0x2, {1, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    Coblistbox& list = List(c.display);
    list.rowTemplate = row.get();
    panel->RefreshObjectContent(&list);
    // The test never sets the mask; the refresh writes it according to the display id.
    EXPECT_EQ(list.filterMask, c.mask);
    EXPECT_EQ(RowValues(list), c.rows);
  }
  Coblistbox& grouped = List(1520);
  grouped.rowTemplate = row.get();
  grouped.SetExtraByte(2);
  panel->RefreshObjectContent(&grouped);
  EXPECT_EQ(RowValues(grouped), (std::vector<int32_t>{1}));
}

// A chapter's first step decides its title. Chapters 2, 3 and 6 stay out for a text number past
// the table, an empty title and -1, whereas number 0 is valid and brings in chapter 29.
TEST_F(LobbyLists, TutorialListShowsChaptersWithStepsAndATitle) {
  InterfaceTables& tables = UiTables();
  auto step = [&](int chapter, int32_t textNumber) {
    auto made = std::make_unique<CTutorial>();
    made->values[kTutorialTextColumn] = textNumber;
    tables.tutorial.Append(chapter, std::move(made));
  };
  step(1, 5);    // "Basics"
  step(2, 600);  // beyond the texts
  // This step has a title, yet chapter 2 stays out because of the step before it.
  step(2, 5);
  step(3, 7);   // an empty title
  step(29, 0);  // "Last"
  step(6, -1);
  tables.tutorialTexts[5].texts[0] = "Basics";
  tables.tutorialTexts[0].texts[0] = "Last";
  Coblistbox& list = List(1605);
  panel->RefreshObjectContent(&list);
  // The tables are shared beyond this test, so they are emptied before the checks, where a failed
  // ASSERT would return early. The rows must hold their own titles by now.
  tables.tutorial.Clear();
  tables.tutorialTexts.assign(kTutorialTextCount, TutorialTextRow{});
  EXPECT_EQ(RowValues(list), (std::vector<int32_t>{1, 29}));
  ASSERT_EQ(list.RowCount(), 2);
  EXPECT_EQ(static_cast<Cobstring*>(list.FirstRow())->GetText(), "Basics");
}

}  // namespace lobby_lists_test
