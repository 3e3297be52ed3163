// The order of the game-command queue and the drain by the tick loop.
#include <gtest/gtest.h>

#include <vector>

#include "command_world.h"
#include "regions/command_drain.h"
#include "regions/command_intake.h"
#include "world/command_codes.h"
#include "world/command_queue.h"

namespace command_queue_test {

struct Queued {
  uint32_t dueTick;
  uint32_t sequence;
  int32_t tag;  // argument 3, to tell equal keys apart
};

std::unique_ptr<CGameCommand> Received(const Queued& entry) {
  auto command = std::make_unique<CGameCommand>();
  command->rec.messageType = kGameCommandMessageType;
  command->rec.messageSize = kGameCommandRecordSize;
  command->rec.code = command_code::kInterfaceNoEffect;
  command->rec.region = static_cast<uint8_t>(entry.sequence >> 24);
  command->rec.dueTick = entry.dueTick;
  command->rec.sequence = entry.sequence;
  command->rec.arg3 = entry.tag;
  return command;
}

std::vector<int32_t> TagsInQueueOrder(CWorld& world) {
  std::vector<int32_t> tags;
  world.commandQueue.ForEach([&](const CGameCommand& command) {
    tags.push_back(command.rec.arg3);
    return true;
  });
  return tags;
}

TEST(CommandQueue, OrdersByDueTickThenUnsignedSequenceThenArrival) {
  CWorld world;
  BuildCommandWorld(world, 200);
  // Arrival order is the table's order; the queue order is by due tick, then sequence (compared
  // unsigned: region 200's numbers are above region 1's), equal keys in arrival order.
  const std::vector<Queued> arrivals = {
      {110, 0x01000005, 0}, {105, 0x01000009, 1}, {110, 0xC8000001, 2}, {105, 0x01000002, 3},
      {110, 0x01000005, 4}, {0xFFFFFFF0, 0x01000001, 5}, {104, 0xC8000003, 6}, {110, 0x01000005, 7},
  };
  for (const Queued& entry : arrivals) ASSERT_NE(EnqueueReceivedCommand(world, Received(entry)), nullptr);
  EXPECT_EQ(TagsInQueueOrder(world), (std::vector<int32_t>{6, 3, 1, 0, 4, 7, 2, 5}));
  EXPECT_EQ(world.commandQueue.Count(), 8);
}

TEST(CommandQueue, DrainRunsWhatIsDueAndALateArrivalAtTheNextDrain) {
  CWorld world;
  BuildCommandWorld(world, 2, 100);
  EnqueueReceivedCommand(world, Received({100, 0x01000001, 0}));
  EnqueueReceivedCommand(world, Received({101, 0x01000002, 1}));
  EXPECT_EQ(DrainCommandQueue(world), 1);
  EXPECT_EQ(TagsInQueueOrder(world), (std::vector<int32_t>{1}));
  // Arrives at tick 100 already drained, due at 95: it runs first at the next drain.
  EnqueueReceivedCommand(world, Received({95, 0x02000001, 2}));
  EXPECT_EQ(TagsInQueueOrder(world), (std::vector<int32_t>{2, 1}));
  StoreCurrentTick(world, 101);
  EXPECT_EQ(DrainCommandQueue(world), 2);
  EXPECT_EQ(world.commandQueue.Count(), 0);
}

}  // namespace command_queue_test
