// Posting a game command on this machine.
#include <algorithm>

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
  // The peers must have a whole tick window to receive the command before it is due, counted from
  // the tick it leaves at, not the tick it was built at: a poster held up between the two (a busy
  // AI or window thread) would leave them less, and a peer that has run the due tick when the
  // command arrives refuses it while this machine runs it. The next tick at the earliest.
  const uint32_t now = LoadCurrentTick(world);
  const uint32_t window = std::max<uint32_t>(world.gameState.tickWindow, 1);
  command->rec.dueTick = std::max(command->rec.dueTick, now + window);

  if (send && world.Net().multiplayer) world.Port().SendToPeers(0, command->ToMessage());
  const int steps = command->Execute(world, false);
  queue.Insert(std::make_unique<CCmdQueList>(std::move(command), steps));
  return true;
}
