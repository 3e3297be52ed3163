#include "regions/command_intake.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/debug_trace.h"
#include "regions/immediate_pass_locks.h"
#include "regions/sync_error.h"
#include "world/command_queue.h"
#include "world/game_command.h"
#include "world/world.h"

namespace {

// Why a command from a peer or a file cannot be queued, or nothing when it can. Under the command-queue lock.
const char* RejectionOf(CWorld& world, const CGameCommand& command) {
  const GameCommandRecord& rec = command.rec;
  if (rec.region < 1 || rec.region > world.HighestSlot() || world.PlayerRegion(rec.region) == nullptr)
    return "no such region";
  if (rec.sequence >> 24 != rec.region) return "sequence of another region";
  const uint32_t counter = rec.sequence & kSequenceCounterMask;
  if (counter == 0 || counter > kLastSequenceCounter) return "sequence counter out of range";
  if (counter - std::min(counter, world.PlayerRegion(rec.region)->commandSequence) > kSequenceJumpLimit)
    return "sequence counter too far ahead";
  if (rec.payloadSize != command.payload.size() || rec.payloadSize > kMaxCommandPayload) return "bad payload";
  return nullptr;
}

void TraceDropped(const GameCommandRecord& rec, const char* reason) {
  DebugTrace("Game command %u of region %u (sequence %08X) dropped: %s\n", rec.code, rec.region, rec.sequence, reason);
}

// Under the command-queue lock.
CCmdQueList* Enqueue(CWorld& world, std::unique_ptr<CGameCommand> command, int immediateSteps) {
  CRegion& region = *world.PlayerRegion(command->rec.region);
  // Only this machine numbers the commands of the region it plays: no number from elsewhere may
  // use up the local player's numbers.
  if (command->rec.region != LocalRegionIndex(world))
    region.commandSequence = std::max(region.commandSequence, command->rec.sequence & kSequenceCounterMask);
  return world.commandQueue.Insert(std::make_unique<CCmdQueList>(std::move(command), immediateSteps));
}

}  // namespace

CCmdQueList* EnqueueReceivedCommand(CWorld& world, std::unique_ptr<CGameCommand> command) {
  if (command == nullptr) return nullptr;
  // The region's counter is read and raised under the lock.
  std::lock_guard<std::recursive_mutex> hold(world.commandQueue.Lock());
  if (const char* reason = RejectionOf(world, *command)) {
    TraceDropped(command->rec, reason);
    return nullptr;
  }
  return Enqueue(world, std::move(command), 0);
}

bool ReceiveCommandMessage(CWorld& world, std::span<const uint8_t> message) {
  std::string why;
  std::unique_ptr<CGameCommand> command = CGameCommand::FromMessage(message, &why);
  if (command == nullptr) {
    DebugTrace("Game command message of %zu bytes dropped: %s\n", message.size(), why.c_str());
    return false;
  }
  uint32_t drained = 0;
  {
    const ImmediatePassLocks passLocks(world, command->rec.code);
    std::lock_guard<std::recursive_mutex> hold(world.commandQueue.Lock());
    if (const char* reason = RejectionOf(world, *command)) {
      TraceDropped(command->rec, reason);
      return false;
    }
    drained = world.commandQueue.DrainedThrough();
    if (command->rec.dueTick > drained) {
      const int steps = command->IsSystem() ? command->Execute(world, false) : 0;
      return Enqueue(world, std::move(command), steps) != nullptr;
    }
  }
  // Reported holding no lock: the report pauses the game, which posts a command.
  const GameCommandRecord& rec = command->rec;
  char line[160];
  std::snprintf(line, sizeof line, "Sync Error - Late Command - From Player %u, Command %u, Due Tick %u, Ran To %u\n",
                static_cast<unsigned>(rec.region), rec.code, rec.dueTick, drained);
  world.Port().WriteLogLine(line);
  ReportSyncError(world);
  return false;
}
