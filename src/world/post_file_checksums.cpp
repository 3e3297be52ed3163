/*
 * Packs this machine's file checksums into one kJoinCheck system command and sends it.
 */
#include "world/post_file_checksums.h"

#include <cstring>
#include <memory>
#include <vector>

#include "world/file_checksums.h"
#include "world/sys_command.h"
#include "world/world.h"

void PostFileChecksums(CWorld& world, bool savedGameForm) {
  const FileChecksumBlock block = BuildFileChecksumBlock(world, savedGameForm);
  // The block travels as its raw memory, so this pins the length of the payload.
  static_assert(sizeof block == kFileChecksumBlockSize);
  std::vector<uint8_t> payload(sizeof block);
  std::memcpy(payload.data(), &block, sizeof block);
  const std::unique_ptr<SysCommand> command =
      SysCommand::SysCommandWithPayload(world, sys_command_code::kJoinCheck, payload);
  SysCommand::Send(world, *command, 0);
}
