// Research, building and unit creation in a multiplayer game: the two machines' digests must be equal after
// every tick while items are queued with their prerequisites, finished with their cascade, queued again, and
// units are made by commands, by a confirmed pass drawing its own ids, and from bad input.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "command_world.h"
#include "lockstep_harness.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/research_list.h"

namespace research_lockstep_test {

constexpr int kRegions = 3;
constexpr int kUnitType = 20;      // needs technologies 3 and 5; 3 needs 2 needs 1, 5 needs 4
constexpr int kLoopUnitType = 21;  // needs technology 10; 10 and 11 need each other
constexpr int kFacility = 22;
constexpr int kLoopTech = 10;
constexpr uint32_t kStartTick = 500;

void BuildTables(CWorld& world) {
  for (int id : {1, 2, 3, 4, 5, 10, 11}) {
    world.techs[id].category = 1;
    world.techs[id].cost = 100.0f * static_cast<float>(id);
  }
  world.techs[2].prerequisites[0] = 1;
  world.techs[3].prerequisites[1] = 2;
  world.techs[5].prerequisites[0] = 4;
  world.techs[10].prerequisites[0] = 11;
  world.techs[11].prerequisites[0] = 10;
  const auto type = [&](int number, int tech0, int tech1) -> UnitType& {
    UnitType& made = world.unitTypes[number];
    made.strength = 5;
    made.baseValue = 2.5f;
    made.productNeed = 1.5f;
    made.requiredTechs[0] = static_cast<uint16_t>(tech0);
    made.requiredTechs[1] = static_cast<uint16_t>(tech1);
    for (int region = 1; region <= kRegions; ++region) made.regionSet.Add(region);
    return made;
  };
  type(kUnitType, 3, 5);
  type(kLoopUnitType, kLoopTech, 0).category = 1;
  type(kFacility, 0, 0).typeFlags = unit_type_flags::kStructure;
}

class ResearchLockstep : public ::testing::Test {
 protected:
  ResearchLockstep() : pair(kRegions, kStartTick) {
    BuildTables(pair.host());
    BuildTables(pair.peer());
  }
  static CRegion& Region(CWorld& world, int number) { return *world.PlayerRegion(number); }
  static uint32_t Post(CWorld& world, uint32_t code, int region, uint32_t a0, int32_t a1, int32_t a2, int32_t a3) {
    auto command = CGameCommand::Init(world, code, region);
    command->rec.arg0 = a0;
    command->rec.arg1 = a1;
    command->rec.arg2 = a2;
    command->rec.arg3 = a3;
    CGameCommand* posted = command.get();
    EXPECT_TRUE(CGameCommand::Post(world, std::move(command), true));
    return posted->rec.sequence;
  }
  // Every command posted so far runs on both machines.
  std::string RunAll() {
    tick += kTestTickWindow + 2;
    return pair.RunTicksTo(tick);
  }
  static uint32_t ConfirmedStatus(CWorld& world, int region, int index, int kind) {
    const CResearchList* entry = Region(world, region).FindItemEntry(world, true, index, kind);
    return entry != nullptr ? entry->rec.confirmedStatus : 0xDEAD;
  }
  // The items of the commands 384 waiting in the queue, in queue order.
  static std::vector<int> QueuedItems(CWorld& world) {
    std::vector<int> items;
    world.commandQueue.ForEach([&](const CGameCommand& command) {
      if (command.rec.code == command_code::kAddResearchItem) items.push_back(command.rec.arg2);
      return true;
    });
    return items;
  }

  LockstepPair pair;
  uint32_t tick = kStartTick;
};

TEST_F(ResearchLockstep, QueuingFinishingAndQueuingAgain) {
  Region(pair.host(), 1).QueueItemWithPrerequisites(pair.host(), kUnitType, item_kind::kUnitType);
  EXPECT_EQ(QueuedItems(pair.host()), (std::vector<int>{1, 2, 3, 4, 5, kUnitType})) << "deepest first";
  Region(pair.peer(), 2).QueueItemWithPrerequisites(pair.peer(), kLoopUnitType, item_kind::kUnitType);
  EXPECT_EQ(QueuedItems(pair.peer()), (std::vector<int>{11, kLoopTech, kLoopUnitType})) << "each once";
  // The poster's working copy sees its entries at once; the confirmed copy waits for the due tick.
  EXPECT_NE(Region(pair.host(), 1).FindItemEntry(pair.host(), false, 3, item_kind::kTechnology), nullptr);
  EXPECT_EQ(Region(pair.host(), 1).FindItemEntry(pair.host(), true, 3, item_kind::kTechnology), nullptr);
  ASSERT_EQ(RunAll(), "");

  CWorld& host = pair.host();
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    for (int tech : {1, 2, 3, 4, 5}) EXPECT_EQ(ConfirmedStatus(*world, 1, tech, 1), item_status::kQueued) << tech;
    EXPECT_EQ(ConfirmedStatus(*world, 2, kLoopUnitType, 2), item_status::kQueued);
    EXPECT_FLOAT_EQ(Region(*world, 1).FindItemEntry(*world, true, 4, 1)->rec.cost, 400.0f);
  }

  // Technology 1 is finished: 2 and 3 follow, and the unit type that needs 3; 4 and 5 stay open.
  const uint32_t first = Region(host, 1).FindItemEntry(host, true, 1, item_kind::kTechnology)->rec.id;
  Post(host, command_code::kMarkItemResearched, 1, 0, static_cast<int32_t>(first), 0, 0);
  ASSERT_EQ(RunAll(), "");
  const uint32_t done = item_status::kQueued | item_status::kFinished;
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    for (int tech : {1, 2, 3}) EXPECT_EQ(ConfirmedStatus(*world, 1, tech, 1), done) << tech;
    for (int tech : {4, 5}) EXPECT_EQ(ConfirmedStatus(*world, 1, tech, 1), item_status::kQueued) << tech;
    EXPECT_EQ(ConfirmedStatus(*world, 1, kUnitType, 2), done);
  }

  // The day's research makes the finished technologies known on both machines. Queued again, the unit type's
  // entry is opened by three status commands; technology 5 is still queued.
  for (CWorld* world : {&pair.host(), &pair.peer()}) Region(*world, 1).MarkTechKnown(*world, 3);
  Region(host, 1).QueueItemWithPrerequisites(host, kUnitType, item_kind::kUnitType);
  EXPECT_TRUE(QueuedItems(host).empty());
  EXPECT_EQ(host.commandQueue.Count(), 3);
  ASSERT_EQ(RunAll(), "");
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    EXPECT_EQ(ConfirmedStatus(*world, 1, kUnitType, 2), item_status::kQueued);
    for (int region = 1; region <= kRegions; ++region) EXPECT_EQ(Region(*world, region).outstandingChanges, 0);
  }
}

TEST_F(ResearchLockstep, UnitsMadeByCommandsAndByConfirmedPasses) {
  const int32_t three = std::bit_cast<int32_t>(3.0f);
  const uint32_t hex = 2u << 16 | 2;
  const uint32_t tank = Post(pair.host(), command_code::kCreateUnit, 1, hex, kUnitType, three, 0x3);
  const uint32_t depot = Post(pair.peer(), command_code::kCreateUnit, 2, hex, kFacility, three, 0);
  const uint32_t reserve = Post(pair.peer(), command_code::kCreateUnitRecord, 2, 0, kLoopUnitType, 2, 0);
  const CUnitList* early = pair.host().FindUnitById(tank);
  ASSERT_NE(early, nullptr);
  EXPECT_TRUE(early->IsHeldBack()) << "the working pass's unit waits for the confirmed pass";
  EXPECT_EQ(pair.peer().FindUnitById(tank), nullptr);

  // A confirmed pass that draws ids (as a spawn does) on both machines; a working pass cannot draw.
  EXPECT_EQ(pair.host().UnitCount(), 1u);
  Region(pair.host(), 3).CreateUnit(pair.host(), false, 0, kUnitType, 1.0f, hex, 0);
  EXPECT_EQ(pair.host().UnitCount(), 1u);
  pair.tickWork = [&](CWorld& world, uint32_t now) {
    if (now == kStartTick + 2) Region(world, 3).CreateUnit(world, true, 0, kUnitType, 1.0f, hex, 0);
  };
  ASSERT_EQ(RunAll(), "");

  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    EXPECT_EQ(world->UnitCount(), 4u);
    const CUnitList* made = world->FindUnitById(tank);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->IsHeldBack());
    EXPECT_NE(made->scheduleEntry, nullptr);
    EXPECT_EQ(made->rec.strength, 3.0f);
    EXPECT_EQ(made->rec.stocks[0], 4.5f);
    EXPECT_EQ(made->rec.confirmedOrders.word[12], 0xC000000u);
    EXPECT_EQ(made->Position(), hex);
    const CUnitList* facility = world->FindUnitById(depot);
    ASSERT_NE(facility, nullptr);
    EXPECT_EQ(facility->rec.category, 6);
    EXPECT_TRUE(facility->IsStructure());
    EXPECT_EQ(world->FindUnitById(reserve)->Position(), 0u);
    const uint32_t drawn = 3u << 24 | 0x800000 | 1;
    ASSERT_NE(world->FindUnitById(drawn), nullptr);
    EXPECT_EQ(world->FindUnitById(drawn)->rec.owner, 3);
  }
}

// A new unit takes the number after the highest of its region's units of its class; a structure
// takes none. The number is drawn by the confirmed pass, so both machines draw the same.
TEST_F(ResearchLockstep, NewUnitsAreNumberedWithinTheirRegionAndClass) {
  const int32_t one = std::bit_cast<int32_t>(1.0f);
  const uint32_t hex = 2u << 16 | 2;
  const uint32_t first = Post(pair.host(), command_code::kCreateUnit, 1, hex, kUnitType, one, 0);
  const uint32_t second = Post(pair.host(), command_code::kCreateUnit, 1, hex, kLoopUnitType, one, 0);
  const uint32_t other = Post(pair.peer(), command_code::kCreateUnit, 2, hex, kUnitType, one, 0);
  const uint32_t depot = Post(pair.peer(), command_code::kCreateUnit, 2, hex, kFacility, one, 0);
  EXPECT_EQ(pair.host().FindUnitById(first)->rec.serial, 0) << "numbered only when confirmed";
  ASSERT_EQ(RunAll(), "");
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    EXPECT_EQ(world->FindUnitById(first)->rec.serial, 1);
    EXPECT_EQ(world->FindUnitById(second)->rec.serial, 2) << "the same class, another type";
    EXPECT_EQ(world->FindUnitById(other)->rec.serial, 1) << "another region counts its own";
    EXPECT_EQ(world->FindUnitById(depot)->rec.serial, 0);
  }
}

TEST_F(ResearchLockstep, BadInputIsRefusedAlikeOnBothMachines) {
  CWorld& host = pair.host();
  CWorld& peer = pair.peer();
  Region(peer, 2).QueueItemWithPrerequisites(peer, 4, item_kind::kTechnology);
  ASSERT_EQ(RunAll(), "");
  const uint32_t peerItem = Region(peer, 2).FindItemEntry(peer, true, 4, item_kind::kTechnology)->rec.id;

  Region(host, 1).QueueItemWithPrerequisites(host, 4000, item_kind::kTechnology);
  Region(host, 1).QueueItemWithPrerequisites(host, kUnitType, 9);
  EXPECT_EQ(host.commandQueue.Count(), 0) << "nothing queued for unknown items";
  const int32_t nan = std::bit_cast<int32_t>(std::nanf(""));
  Post(host, command_code::kAddResearchItem, 1, 0, item_kind::kTechnology, 4000, 0);
  Post(host, command_code::kAddResearchItem, 1, 0, 9, 1, 0);
  Post(host, command_code::kMarkItemResearched, 1, 0, 0x01FFFFFF, 0, 0);
  Post(host, command_code::kMarkItemResearched, 1, 0, static_cast<int32_t>(peerItem), 0, 0);
  Post(host, command_code::kSetItemStatusBits, 1, 0, static_cast<int32_t>(peerItem), 0x80000000, 1);
  Post(host, command_code::kCreateUnit, 1, 0x00020002, kUnitTypeCapacity, std::bit_cast<int32_t>(1.0f), 0);
  Post(host, command_code::kCreateUnit, 1, 0x00020002, kUnitType, nan, 0);
  Post(host, command_code::kCreateUnit, 1, 0x00400040, kUnitType, std::bit_cast<int32_t>(1.0f), 0);
  Post(host, command_code::kAbsorbUnitStocks, 1, 0, 0x12345678, 0, 0);
  ASSERT_EQ(RunAll(), "");
  for (CWorld* world : {&host, &peer}) {
    EXPECT_EQ(world->UnitCount(), 0u);
    EXPECT_EQ(ConfirmedStatus(*world, 2, 4, 1), item_status::kQueued) << "region 1 cannot change region 2's items";
  }
}

}  // namespace research_lockstep_test
