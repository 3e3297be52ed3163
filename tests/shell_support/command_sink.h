#pragma once
// What the screens posted, read off the world as the program leaves it: game commands from the
// world's command queue (they stay queued, so a clock run later still applies them) and system
// commands from its system-command queue (taken out: nothing else drains it in a test).
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "world/game_command.h"
#include "world/sys_command.h"

class CWorld;

class CommandSink {
 public:
  explicit CommandSink(CWorld& world);

  // The game commands queued since the last call (or since the sink was made), in queue order (due
  // tick, then sequence).
  std::vector<CGameCommand> TakeCommands();
  // The codes of those commands, for short checks.
  std::vector<uint32_t> TakeCodes();
  // The system commands queued since the last call, in post order.
  std::vector<SysCommand> TakeSysCommands();

 private:
  CWorld& world_;
  std::unordered_set<uint32_t> seen_;  // sequence numbers already taken
};
