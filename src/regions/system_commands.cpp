// System commands (code bit 0x8000): services of the session and the network.
#include <utility>

#include "regions/command_dispatch.h"
#include "regions/game_speed_command.h"
#include "regions/multiplayer_save.h"
#include "regions/sync_checksums.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/world.h"

void ApplySystemCommand(CWorld& world, CGameCommand& command, CRegion& region, bool confirmed) {
  namespace code = command_code;
  GameCommandRecord& rec = command.rec;
  switch (rec.code) {
    case code::kCompareSyncChecksums:
      // Argument 1 is the table's type; its entries are the payload, which the command keeps.
      if (confirmed) CompareSyncChecksums(world, rec.region, static_cast<int>(rec.arg1), command.payload);
      break;
    case code::kSetRegionStatus:
      if (confirmed) region.StoreStatus(rec.arg1);
      break;
    case code::kSetGameSpeed:
      ApplyGameSpeedCommand(world, confirmed, rec.arg1, static_cast<uint32_t>(rec.arg2));
      break;
    case code::kSaveMultiplayerGame:
      SaveMultiplayerGame(world, confirmed);
      break;
    default:
      break;
  }
}
