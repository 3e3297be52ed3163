// What a region knows and may build, and its research and build entries applied directly (the lockstep check
// of the same commands is research_lockstep_test.cpp).
#include <gtest/gtest.h>

#include <tuple>

#include "command_world.h"
#include "world/region.h"
#include "world/research_list.h"

namespace research_items_test {

// Builds a small world of two regions and eight technologies, then calls the region's research
// methods directly, with no command queue between. The tables hold a plain chain, a technology not
// in play and a two-way loop, so knowledge, availability and the finishing cascade meet each case.
// A flag on most of these methods picks the confirmed or the working copy, and the tests check
// that the other copy stays as it was. Each test starts from a fresh world.
constexpr int kBasic = 1;     // no prerequisites
constexpr int kAdvanced = 2;  // needs kBasic
constexpr int kDisabled = 3;  // not in play
constexpr int kLoopA = 4;     // kLoopA and kLoopB need each other
constexpr int kLoopB = 5;
constexpr int kRifles = 10;  // needs kAdvanced and kDisabled
constexpr int kTanks = 11;   // needs kLoopA; not buildable by region 2

class ResearchItems : public ::testing::Test {
 protected:
  ResearchItems() {
    BuildCommandWorld(world, 2);
    world.gameState.techCount = 8;
    world.gameState.unitTypeCount = 16;
    // kDisabled is left out here and keeps no category of its own, which the knowledge test relies
    // on when it expects that technology to count as known.
    for (int id : {kBasic, kAdvanced, kLoopA, kLoopB}) world.techs[id].category = 1;
    world.techs[kBasic].cost = 50.0f;
    world.techs[kAdvanced].prerequisites[0] = kBasic;
    world.techs[kLoopA].prerequisites[0] = kLoopB;
    // This link sits in the second slot on purpose: a search that stopped at an empty first slot
    // would miss it and the loop would not close.
    world.techs[kLoopB].prerequisites[1] = kLoopA;
    UnitType& rifles = world.unitTypes[kRifles];
    rifles.strength = 10;
    rifles.requiredTechs[0] = kAdvanced;
    // Since kDisabled counts as known, kAdvanced is the requirement that really holds kRifles
    // back.
    rifles.requiredTechs[1] = kDisabled;
    UnitType& tanks = world.unitTypes[kTanks];
    tanks.strength = 4;
    tanks.requiredTechs[0] = kLoopA;
    for (int type : {kRifles, kTanks}) world.unitTypes[type].regionSet.Add(1);
    // Region 2 may build kRifles but not kTanks, so a refusal of kRifles there must come from
    // missing technologies, not from the region set.
    world.unitTypes[kRifles].regionSet.Add(2);
  }
  CRegion& Region(int number) { return *world.PlayerRegion(number); }
  // The entry must exist, because the lookup result is dereferenced at once; tests for absent ids
  // call the world's lookup themselves.
  CResearchList& Entry(uint32_t id) { return *world.FindResearchItemById(id); }

  CWorld world;
};

TEST_F(ResearchItems, KnowledgeAndAvailability) {
  CRegion& one = Region(1);
  // Empty prerequisite slots hold 0, so 0 has to count as known or an item without requirements
  // could not start.
  EXPECT_TRUE(one.HasTech(world, 0));
  EXPECT_TRUE(one.HasTech(world, kDisabled)) << "not in play counts as known";
  EXPECT_TRUE(one.HasTech(world, 4000)) << "outside the table";
  EXPECT_FALSE(one.HasTech(world, kBasic));

  EXPECT_TRUE(one.CanStartItem(world, item_kind::kTechnology, kBasic)) << "prerequisites 0";
  EXPECT_FALSE(one.CanStartItem(world, item_kind::kTechnology, kAdvanced));
  // Unknown numbers are treated in opposite ways: technology 4000 is known, yet unit type 4000
  // cannot be started.
  EXPECT_FALSE(one.CanStartItem(world, item_kind::kUnitType, 4000));
  EXPECT_FALSE(one.CanStartItem(world, 7, kBasic));
  EXPECT_FALSE(one.IsUnitTypeAvailable(world, kRifles));
  one.MarkTechKnown(world, kAdvanced);  // and kBasic with it
  EXPECT_TRUE(one.HasTech(world, kBasic));
  EXPECT_TRUE(one.CanStartItem(world, item_kind::kUnitType, kRifles));

  EXPECT_TRUE(one.IsUnitTypeAvailable(world, 0));
  EXPECT_TRUE(one.IsUnitTypeAvailable(world, kRifles));
  EXPECT_FALSE(Region(2).IsUnitTypeAvailable(world, kRifles)) << "its technologies are region 1's";
  EXPECT_FALSE(one.IsUnitTypeAvailable(world, 12)) << "build count 0";
  EXPECT_FALSE(one.IsUnitTypeAvailable(world, 16)) << "beyond the types in use";
  EXPECT_FALSE(one.IsUnitTypeAvailable(world, -3));
}

TEST_F(ResearchItems, PrerequisiteSearchEndsOnLoops) {
  CRegion& one = Region(1);
  EXPECT_TRUE(one.IsTechPrerequisiteOf(world, kAdvanced, kBasic));
  EXPECT_FALSE(one.IsTechPrerequisiteOf(world, kBasic, kAdvanced));
  // Following kLoopA to kLoopB leads back to kLoopA, so a technology in a loop is its own
  // prerequisite.
  EXPECT_TRUE(one.IsTechPrerequisiteOf(world, kLoopA, kLoopA));
  // kBasic lies outside the loop, so the search has to notice that it has come round and answer no
  // rather than go on.
  EXPECT_FALSE(one.IsTechPrerequisiteOf(world, kLoopA, kBasic));
  one.MarkTechKnown(world, kLoopA);
  EXPECT_TRUE(one.HasTech(world, kLoopB));
}

TEST_F(ResearchItems, AddingAnEntryTwiceOnlyQueuesItInTheConfirmedCopy) {
  CRegion& one = Region(1);
  // The region number sits in the top byte and a counter below it, here 0x01000007 for region 1.
  const uint32_t id = 1u << 24 | 7;
  one.AddResearchItem(world, true, id, item_kind::kTechnology, kBasic, item_status::kUnderWay);
  CResearchList& entry = Entry(id);
  EXPECT_EQ(entry.rec.confirmedStatus, item_status::kUnderWay | item_status::kQueued);
  EXPECT_EQ(entry.rec.workingStatus, item_status::kUnderWay | item_status::kQueued);
  EXPECT_FLOAT_EQ(entry.rec.cost, 50.0f);
  // Clearing the confirmed status shows which of the next two calls writes to it: the working pass
  // leaves 0, the confirmed pass sets the queued bit.
  entry.rec.confirmedStatus = 0;
  one.AddResearchItem(world, false, id, item_kind::kUnitType, kRifles, 0);
  EXPECT_EQ(entry.rec.confirmedStatus, 0u);
  one.AddResearchItem(world, true, id, item_kind::kUnitType, kRifles, 0);
  EXPECT_EQ(entry.rec.confirmedStatus, item_status::kQueued);
  EXPECT_EQ(entry.rec.kind, item_kind::kTechnology) << "the existing entry is used as it is";

  // Refused, with no counter step: another region's id, unknown kinds, indexes outside the tables.
  const int16_t changes = one.outstandingChanges;
  // The counter is compared with a snapshot because the calls above were not matched pairs of
  // passes. Index 8 is the first one refused, as techCount is 8 and valid numbers end at 7.
  for (const auto& [itemId, kind, index] : {std::tuple{2u << 24 | 1, 1, kBasic}, std::tuple{1u << 24 | 8, 3, kBasic},
                                            std::tuple{1u << 24 | 9, 1, 8}, std::tuple{1u << 24 | 10, 2, -1}}) {
    one.AddResearchItem(world, false, itemId, kind, index, 0);
    EXPECT_EQ(world.FindResearchItemById(itemId), nullptr) << std::hex << itemId;
  }
  one.AddResearchItem(world, false, 0, 1, kBasic, 0);
  EXPECT_EQ(one.outstandingChanges, changes);
}

TEST_F(ResearchItems, FinishingATechnologyCascadesThroughQueuedDependants) {
  CRegion& one = Region(1);
  const auto add = [&](uint32_t counter, int kind, int index, uint32_t status) {
    one.AddResearchItem(world, true, 1u << 24 | counter, kind, index, status);
    // Adding an entry also sets its queued bit, so the confirmed status is overwritten to give the
    // cascade exactly the bits under test. The working status keeps what the add gave it.
    Entry(1u << 24 | counter).rec.confirmedStatus = status;
    return 1u << 24 | counter;
  };
  const uint32_t basic = add(1, item_kind::kTechnology, kBasic, item_status::kFinished);
  const uint32_t advanced = add(2, item_kind::kTechnology, kAdvanced, item_status::kUnderWay);
  const uint32_t rifles = add(3, item_kind::kUnitType, kRifles, item_status::kQueued);
  const uint32_t loopA = add(4, item_kind::kTechnology, kLoopA, item_status::kQueued);
  const uint32_t loopB = add(5, item_kind::kTechnology, kLoopB, item_status::kQueued);
  const uint32_t tanks = add(6, item_kind::kUnitType, kTanks, 0);

  // An entry that is already finished still passes the cascade on: kBasic leads to kAdvanced, and
  // kAdvanced to kRifles. The finished bit is added to the queued or under way bit, not put in its
  // place.
  one.MarkItemResearched(world, true, basic, true);
  EXPECT_EQ(Entry(basic).rec.confirmedStatus, item_status::kFinished) << "already finished: unchanged";
  EXPECT_EQ(Entry(advanced).rec.confirmedStatus, item_status::kUnderWay | item_status::kFinished);
  EXPECT_EQ(Entry(rifles).rec.confirmedStatus, item_status::kQueued | item_status::kFinished);
  EXPECT_EQ(Entry(advanced).rec.workingStatus & item_status::kFinished, 0u) << "only the selected copy";

  one.MarkItemResearched(world, true, loopA, true);  // the loop ends
  // kLoopB needs kLoopA, so it is finished in turn; kLoopA, reached again from there, is already
  // done and stops the cascade.
  EXPECT_NE(Entry(loopB).rec.confirmedStatus & item_status::kFinished, 0u);
  EXPECT_EQ(Entry(tanks).rec.confirmedStatus, 0u) << "neither queued nor under way";
  one.MarkItemResearched(world, true, 1u << 24 | 99,
                         true);  // no such entry: nothing
}

TEST_F(ResearchItems, GivenEntriesAndStatusBits) {
  CRegion& two = Region(2);
  auto made = std::make_unique<CResearchList>();
  // The status and cost are deliberately unlike those of a given entry, so the checks below prove
  // that InitItemEntry overwrites them.
  made->rec = {.itemIndex = kTanks, .kind = item_kind::kUnitType, .workingStatus = 3, .cost = 9.0f, .id = 2u << 24 | 1};
  // The world takes ownership here, so the test goes on through the returned pointer and not
  // through the moved one.
  CResearchList& entry = *world.AddResearchItem(std::move(made));
  two.InitItemEntry(world, entry);
  EXPECT_EQ(entry.rec.confirmedStatus, item_status::kGiven);
  EXPECT_EQ(entry.rec.workingStatus, item_status::kGiven);
  EXPECT_EQ(entry.rec.cost, 0.0f);
  // The fixture left region 2 out of the set for kTanks, so its presence comes from InitItemEntry.
  EXPECT_TRUE(world.unitTypes[kTanks].regionSet.Has(2));
  EXPECT_FALSE(two.IsItemEntryOpen(world, true, kTanks, item_kind::kUnitType));

  // A given entry is not open. Clearing the bit in the confirmed copy opens it there, while the
  // working copy still has the bit and stays closed.
  two.SetItemStatusBits(world, entry, true, item_status::kGiven, false);
  EXPECT_TRUE(two.IsItemEntryOpen(world, true, kTanks, item_kind::kUnitType));
  EXPECT_FALSE(two.IsItemEntryOpen(world, false, kTanks, item_kind::kUnitType));
  // The entry's id begins with region 2's number, so region 1's attempt to finish it has to leave
  // it open.
  Region(1).SetItemStatusBits(world, entry, true, item_status::kFinished, true);
  EXPECT_TRUE(two.IsItemEntryOpen(world, true, kTanks, item_kind::kUnitType)) << "not region 1's entry";
}

TEST_F(ResearchItems, StocksOfAUnitGoToItsRegion) {
  const uint32_t id = 1u << 24 | 0x800001;
  Region(1).CreateUnitRecord(world, true, id, kRifles, 2, 0);
  CUnitList& unit = *world.FindUnitById(id);
  unit.rec.stocks[0] = 6.0f;
  // The receiving region is the last argument, not the one the method is called on: region 1's
  // unit gives its 6.0 to region 2 and is left with 0, so the stock is not counted twice.
  Region(1).AbsorbUnitStocks(world, id, 2);
  EXPECT_FLOAT_EQ(Region(2).productRows[0].word[0], 6.0f);
  EXPECT_EQ(unit.rec.stocks[0], 0.0f);
  Region(1).AbsorbUnitStocks(world, 0x12345, -1);  // no such unit: nothing
}

}  // namespace research_items_test
