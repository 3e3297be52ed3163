// The host starts a player who has joined a running session: the player's region is set going
// through game commands, so that every machine applies the same changes at the same tick.
#include "regions/network_player_start.h"

#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/net_slot.h"
#include "world/world.h"

namespace {

constexpr int32_t kPlayedStatus = 3;    // the region's status word: played from a network slot
constexpr int32_t kFullControl = 100;  // the value of each control byte and of the interface command
constexpr int kControlBytes = 3;

void PostFor(CWorld& world, int region, uint32_t code, int32_t arg1, int32_t arg2) {
  std::unique_ptr<CGameCommand> command = CGameCommand::Init(world, code, region);
  command->rec.arg1 = arg1;
  command->rec.arg2 = arg2;
  CGameCommand::Post(world, std::move(command), true);
}

}  // namespace

void StartNetworkPlayer(CWorld& world, int slot) {
  if (!world.Net().isHost || slot <= 0 || slot >= kNetSlotCount) return;
  NetSlot& netSlot = world.netSlots[static_cast<size_t>(slot)];
  const int region = netSlot.region;
  PostFor(world, region, command_code::kSetRegionStatus, kPlayedStatus, 0);
  for (int control = 0; control < kControlBytes; ++control)
    PostFor(world, region, command_code::kSetControlByte, control, kFullControl);
  PostFor(world, region, command_code::kInterfaceNoEffect, 0, kFullControl);
  netSlot.state = net_slot_state::kClosed;
}
