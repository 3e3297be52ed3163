/*
 * Both entry points differ only in whether the command is made for the local region or a numbered
 * one; they share the filling and posting.
 */
#include "screens/posted_commands.h"

#include <memory>
#include <utility>

#include "world/game_command.h"
#include "world/world.h"

namespace {

bool Send(CWorld& world, std::unique_ptr<CGameCommand> command, const CommandArgs& args) {
  command->rec.arg0 = args.hex;
  command->rec.arg1 = args.a1;
  command->rec.arg2 = args.a2;
  command->rec.arg3 = args.a3;
  // The arguments must be set before this move, which gives up the command.
  return CGameCommand::Post(world, std::move(command), true);
}

}  // namespace

bool PostLocalCommand(CWorld& world, uint32_t code, const CommandArgs& args) {
  return Send(world, CGameCommand::InitLocal(world, code), args);
}

bool PostRegionCommand(CWorld& world, int region, uint32_t code, const CommandArgs& args) {
  return Send(world, CGameCommand::Init(world, code, region), args);
}
