/*
 * Builds a command for the region, overwrites its argument fields and hands ownership to Post,
 * whose result is returned; the moved pointer must not be used afterwards.
 */
#include "sim/ai_command_post.h"

#include <memory>

#include "world/game_command.h"

bool PostAiCommand(CWorld& world, int region, uint32_t code, uint32_t arg0, int32_t arg1, int32_t arg2, int32_t arg3,
                   uint8_t byte0, uint8_t byte1) {
  std::unique_ptr<CGameCommand> command = CGameCommand::Init(world, code, region);
  command->rec.arg0 = arg0;
  command->rec.arg1 = arg1;
  command->rec.arg2 = arg2;
  command->rec.arg3 = arg3;
  command->rec.byte0 = byte0;
  command->rec.byte1 = byte1;
  return CGameCommand::Post(world, std::move(command), true);
}
