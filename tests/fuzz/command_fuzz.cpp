// Game commands received from a peer (message 0x20001): the intake rebuilds, checks and queues them
// (system commands also change the working copy at once); then the queue is drained, so every
// command that got in is applied to the confirmed copy as at its due tick.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "fuzz_world.h"
#include "regions/command_drain.h"
#include "regions/command_intake.h"
#include "world/command_clock.h"
#include "world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CWorld world;
  world.Net().multiplayer = true;
  world.Net().isHost = true;
  BuildFourRegionWorld(world);
  ReceiveCommandMessage(world, std::span<const uint8_t>(data, size));
  StoreCurrentTick(world, UINT32_MAX);
  DrainCommandQueue(world);
  return 0;
}
