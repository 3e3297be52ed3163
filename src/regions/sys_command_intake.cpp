/*
 * Turns received bytes into an owned system command and queues it; bytes that do not parse are
 * traced with the reason and never posted.
 */
#include "regions/sys_command_intake.h"

#include <string>

#include "platform/debug_trace.h"
#include "world/sys_command.h"

bool ReceiveSysCommandMessage(CWorld& world, std::span<const uint8_t> message) {
  std::string why;
  std::unique_ptr<SysCommand> record = SysCommand::FromMessage(message, &why);
  if (record == nullptr) {
    DebugTrace("System command message of %zu bytes dropped: %s\n", message.size(), why.c_str());
    return false;
  }
  return SysCommand::Post(world, std::move(record), false);
}
