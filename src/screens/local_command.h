#pragma once
// A game command of the local region with its first three arguments, posted and sent to the peers.
#include <cstdint>
#include <memory>

#include "world/game_command.h"

inline void PostLocalCommand(CWorld& world, uint32_t commandCode, uint32_t arg0, int32_t arg1, int32_t arg2) {
  std::unique_ptr<CGameCommand> command = CGameCommand::InitLocal(world, commandCode);
  command->rec.arg0 = arg0;
  command->rec.arg1 = arg1;
  command->rec.arg2 = arg2;
  CGameCommand::Post(world, std::move(command), true);
}
