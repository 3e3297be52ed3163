/*
 * Copies game commands out of a world's queue once each, by sequence number, and drains its system
 * commands.
 */
#include "shell_support/command_sink.h"

#include "world/world.h"

CommandSink::CommandSink(CWorld& world) : world_(world) {
  // What was queued before the sink was made is not the test's.
  TakeCommands();
}

std::vector<CGameCommand> CommandSink::TakeCommands() {
  std::vector<CGameCommand> taken;
  world_.commandQueue.ForEach([&](const CGameCommand& command) {
    // insert yields true only for an unseen number, so commands still queued from an earlier call
    // are skipped.
    if (seen_.insert(command.rec.sequence).second) taken.push_back(command);
    return true;
  });
  return taken;
}

// Marks the commands as taken too, so a later TakeCommands omits them.
std::vector<uint32_t> CommandSink::TakeCodes() {
  std::vector<uint32_t> codes;
  for (const CGameCommand& command : TakeCommands()) codes.push_back(command.rec.code);
  return codes;
}

std::vector<SysCommand> CommandSink::TakeSysCommands() {
  std::vector<SysCommand> taken;
  world_.sysCommandQueue.Drain([&](const SysCommand& command) { taken.push_back(command); });
  return taken;
}
