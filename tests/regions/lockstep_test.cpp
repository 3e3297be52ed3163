// The first lockstep check: one stream of commands posted on the host reaches the peer as messages;
// after the same ticks both machines hold byte-identical confirmed copies. The threaded run posts
// from two threads while both simulation threads drain; run it under ThreadSanitizer
// (-DVT_SANITIZER=thread) to check the working-copy protocol for races.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "command_world.h"
#include "lockstep_harness.h"
#include "regions/command_codes.h"
#include "regions/command_queue.h"

namespace {

constexpr int kRegions = 4;
constexpr uint32_t kUnitIds[] = {0x01800001, 0x01800002, 0x02800001};
constexpr uint32_t kOwnCells[] = {9, 18};  // (1, 1) of region 1, (2, 2) of region 2

// Commands of every group, with arguments in and out of their ranges.
class CommandStream {
 public:
  explicit CommandStream(uint32_t seed) : random_(seed) {}

  std::unique_ptr<CGameCommand> Next(CWorld& world, int region) {
    static const std::vector<uint32_t> codes = [] {
      std::vector<uint32_t> all;
      for (uint32_t code = 0; code < 400; ++code)
        if (GroupOfCommand(code) == CommandGroup::kRegionState) all.push_back(code);
      for (uint32_t code : {30u, 31u, 80u, 176u, 177u, 182u, 183u, 187u, 272u, 275u, 276u, 277u, 384u, 336u,
                            343u, 356u, 358u, 292u, 293u, 302u, 143u, 999u})
        all.push_back(code);
      return all;
    }();
    auto command = CGameCommand::Init(world, codes[Pick(codes.size())], region);
    command->rec.arg0 = Pick(4) == 0 ? static_cast<uint32_t>(random_()) : (Pick(3) << 16 | Pick(3));
    command->rec.arg1 = Argument();
    command->rec.arg2 = Argument();
    command->rec.arg3 = Argument();
    if (GroupOfCommand(command->rec.code) == CommandGroup::kUnit) command->rec.arg1 = static_cast<int32_t>(kUnitIds[Pick(3)]);
    return command;
  }

 private:
  uint32_t Pick(size_t count) { return static_cast<uint32_t>(random_() % count); }
  // Mostly small indexes (some out of range), sometimes whole words such as float bits.
  int32_t Argument() {
    switch (Pick(4)) {
      case 0: return static_cast<int32_t>(random_());
      case 1: return static_cast<int32_t>(Pick(40)) - 4;
      default: return static_cast<int32_t>(Pick(12));
    }
  }
  std::mt19937 random_;
};

void AddUnits(CWorld& world) {
  world.map.Cell(kOwnCells[0])->owner = 1;
  world.map.Cell(kOwnCells[1])->owner = 2;
  AddCommandUnit(world, kUnitIds[0], 1, kOwnCells[0], 6);
  AddCommandUnit(world, kUnitIds[1], 1, kOwnCells[0], 0);
  AddCommandUnit(world, kUnitIds[2], 2, kOwnCells[1], 6);
}

TEST(Lockstep, OneStreamGivesBothMachinesTheSameConfirmedState) {
  LockstepPair pair(kRegions, 1000);
  AddUnits(pair.host());
  AddUnits(pair.peer());
  CommandStream stream(7);
  uint32_t tick = 1000;
  for (int round = 0; round < 200; ++round) {
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(CGameCommand::Post(pair.host(), stream.Next(pair.host(), 1 + i % 2), true));
    pair.RunTicksTo(++tick);
  }
  pair.RunTicksTo(tick + kTestTickWindow);
  EXPECT_EQ(pair.host().commandQueue.Count(), 0);
  EXPECT_EQ(pair.peer().commandQueue.Count(), 0);
  EXPECT_EQ(pair.ConfirmedDifference(), "");
  // The confirmed copies did change, and the host's outstanding changes are all confirmed.
  EXPECT_NE(std::memcmp(&pair.host().PlayerRegion(1)->confirmed, &pair.host().PlayerRegion(3)->confirmed,
                        sizeof(RegionState)),
            0);
  for (int region = 1; region <= kRegions; ++region) EXPECT_EQ(pair.host().PlayerRegion(region)->outstandingChanges, 0);
}

TEST(Lockstep, TwoPostingThreadsAndTwoClocksStayInStep) {
  LockstepPair pair(kRegions, 1000);
  AddUnits(pair.host());
  AddUnits(pair.peer());
  pair.StartClocks();
  // The window thread posts for the local region, an AI thread for region 2 (the host runs it).
  std::vector<std::thread> posters;
  for (int region = 1; region <= 2; ++region) {
    posters.emplace_back([&pair, region] {
      CommandStream stream(static_cast<uint32_t>(region) * 101);
      for (int i = 0; i < 1500; ++i) {
        CGameCommand::Post(pair.host(), stream.Next(pair.host(), region), true);
        if (i % 16 == 0) std::this_thread::yield();
      }
    });
  }
  for (std::thread& poster : posters) poster.join();
  pair.FinishClocks();
  EXPECT_EQ(pair.host().commandQueue.Count(), 0);
  EXPECT_EQ(pair.peer().commandQueue.Count(), 0);
  EXPECT_EQ(pair.host().PlayerRegion(1)->commandSequence, 1500u);
  EXPECT_EQ(pair.peer().PlayerRegion(2)->commandSequence, 1500u);
  EXPECT_EQ(pair.ConfirmedDifference(), "");
  for (int region = 1; region <= kRegions; ++region) EXPECT_EQ(pair.host().PlayerRegion(region)->outstandingChanges, 0);
}

}  // namespace
