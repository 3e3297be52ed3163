// Posting a game command on this machine.
#include "platform/debug_trace.h"
#include "regions/immediate_pass_locks.h"
#include "world/command_clock.h"
#include "world/command_queue.h"
#include "world/game_command.h"
#include "world/world.h"

bool CGameCommand::Post(CWorld& world, std::unique_ptr<CGameCommand> command, bool send) {
  if (command == nullptr) return false;
  const int index = command->rec.region;
  CRegion* region = index >= 1 && index <= world.HighestSlot() ? world.PlayerRegion(index) : nullptr;
  if (region == nullptr) {
    DebugTrace("Game command %u refused: no region %d\n", command->rec.code, index);
    return false;
  }
  if (!ActsForRegion(world, index, *region)) return false;

  CCommandQueue& queue = world.commandQueue;
  const ImmediatePassLocks passLocks(world, command->rec.code);
  std::lock_guard<std::recursive_mutex> hold(queue.Lock());
  if (region->commandSequence >= kLastSequenceCounter) {
    DebugTrace("Game command %u refused: region %d has used up its command numbers\n", command->rec.code, index);
    return false;
  }
  ++region->commandSequence;
  command->rec.sequence = static_cast<uint32_t>(index) << 24 | region->commandSequence;
  // A due tick that this machine has already reached (the poster was held up for a whole tick
  // window) would run here a tick later than on the peers: every machine runs it at the next tick.
  const uint32_t now = LoadCurrentTick(world);
  if (command->rec.dueTick <= now) command->rec.dueTick = now + 1;

  if (send && world.Net().multiplayer) world.Port().SendToPeers(0, command->ToMessage());
  const int steps = command->Execute(world, false);
  queue.Insert(std::make_unique<CCmdQueList>(std::move(command), steps));
  return true;
}
