// Game commands received from a peer (message 0x20001): the intake rebuilds, checks and queues them
// (system commands also change the working copy at once); then the queue is drained, so every
// command that got in is applied to the confirmed copy as at its due tick.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "regions/command_drain.h"
#include "regions/command_intake.h"
#include "world/command_clock.h"
#include "world/world.h"

namespace {

constexpr int kRegions = 4;

// Four active regions on an 8 x 8 map, region 1 played here, in a hosted multiplayer session.
void BuildWorld(CWorld& world) {
  world.commandQueue.Clear();
  world.Reset();
  world.AllocateMap(8, 8, 0);
  for (int number = 1; number <= kRegions; ++number) {
    auto region = std::make_unique<CRegion>();
    region->status = region_status::kActiveComputer;
    region->regionNumber = static_cast<uint8_t>(number);
    world.playerSlots[number] = world.SetRegionRecord(number, std::move(region));
  }
  world.gameState.highestSlot = kRegions;
  world.gameState.localSlot = 1;
  world.localRegion = world.playerSlots[1];
  world.gameState.tickWindow = 5;
  StoreCurrentTick(world, 100);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CWorld world;
  world.Net().multiplayer = true;
  world.Net().isHost = true;
  BuildWorld(world);
  ReceiveCommandMessage(world, std::span<const uint8_t>(data, size));
  StoreCurrentTick(world, UINT32_MAX);
  DrainCommandQueue(world);
  return 0;
}
