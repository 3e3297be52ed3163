// Hex and unit command codes: the hex of argument 0 or the unit with id argument 1. Both run under
// the units lock, on the posting thread as on the simulation thread: it keeps the units they reach
// alive and makes their order blocks and counters change one command at a time.
#include <algorithm>
#include <string>

#include "platform/debug_trace.h"
#include "regions/area_settings.h"
#include "regions/command_dispatch.h"
#include "regions/hex_commands.h"
#include "units/deploy_from_reserve.h"
#include "units/route_waypoints.h"
#include "units/unit_order_setters.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/world.h"

namespace {

// Id 0 names no unit (and a lookup of 0 would only empty the lookup cache).
CUnitList* UnitById(CWorld& world, int32_t id) {
  return id != 0 ? world.FindUnitById(static_cast<uint32_t>(id)) : nullptr;
}

// The text of codes 304 and 0x401: the payload up to its first zero byte, which it need not contain.
std::string PayloadText(const CGameCommand& command) {
  const std::vector<uint8_t>& bytes = command.payload;
  return std::string(bytes.begin(), std::find(bytes.begin(), bytes.end(), uint8_t{0}));
}

// Command 274: a region deploys its own units only, since the deployment spends the owner's money. At
// the due tick, what the posting machine reserved for the request goes back even when the unit is
// gone or changed hands meanwhile.
void ApplyDeployment(CWorld& world, const GameCommandRecord& rec, CUnitList* unit, bool confirmed) {
  if (unit != nullptr && unit->rec.owner == rec.region) {
    DeployFromReserve(world, *unit, confirmed);
    return;
  }
  if (confirmed) EndDeploymentRequest(world, rec.region, static_cast<uint32_t>(rec.arg1), unit);
}

}  // namespace

void ApplyHexCommand(CWorld& world, CGameCommand& command, bool confirmed) {
  namespace code = command_code;
  const GameCommandRecord& rec = command.rec;
  const std::optional<uint32_t> hex = CommandHexCell(world, rec.arg0);
  if (!hex) {
    DebugTrace("Hex command %u of region %u: hex %08X is off the map\n", rec.code, rec.region, rec.arg0);
    return;
  }
  const uint32_t cell = *hex;
  const int region = rec.region;
  const int32_t a1 = rec.arg1;
  const int32_t a2 = rec.arg2;

  if (rec.code == code::kSetHexPlaceName) {
    // Every machine names the hex at the due tick, so all hold the same names and the same saves.
    if (confirmed) world.SetHexPlaceNameIfOwner(cell, region, PayloadText(command).c_str());
    return;
  }
  if (rec.code == code::kSetAreaSetting) {
    // The theatres' records have no working copy: every machine sets the field at the due tick.
    if (confirmed) SetAreaSetting(world, cell, a1, a2, rec.arg3);
    return;
  }
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  switch (rec.code) {
    case code::kPlaceUnit:
      CommandPlaceUnit(world, cell, confirmed, rec.sequence, region, a1, command.Arg2AsFloat());
      break;
    case code::kPlaceHexLink: CommandPlaceHexLink(world, cell, confirmed, rec.sequence, region, a1, a2); break;
    case code::kHexBuild: CommandHexBuild(world, cell, confirmed, region, a1, a2); break;
    case code::kHexFacilityA: CommandHexFacilityA(world, cell, confirmed, region, a1); break;
    case code::kHexActivate: CommandHexActivate(world, cell, confirmed, region, a1, a2); break;
    case code::kHexUnitFlag30: CommandHexUnitFlag30(world, cell, confirmed, region, a1, a2); break;
    case code::kHexFlag29: CommandHexFlag29(world, cell, confirmed, region); break;
    case code::kHexField: CommandHexField(world, cell, confirmed, region); break;
    case code::kHexUnitFlag30B: CommandHexUnitFlag30B(world, cell, confirmed, region, a1, a2); break;
    case code::kHexMask12: CommandHexMask12(world, cell, confirmed, region, a1, a2); break;
    case code::kSetHexUnitByte: {
      const HexCell* target = world.map.Cell(cell);
      if (target != nullptr && target->LoadOwner() == region)
        world.SetHexUnitByte(cell, confirmed, static_cast<uint32_t>(a1), static_cast<uint8_t>(a2));
      break;
    }
    case code::kHexByte43: CommandHexByte43(world, cell, confirmed, region, a1); break;
    default: break;
  }
}

void ApplyUnitCommand(CWorld& world, const CGameCommand& command, bool confirmed) {
  namespace code = command_code;
  const GameCommandRecord& rec = command.rec;
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  CUnitList* unit = UnitById(world, rec.arg1);
  if (rec.code == code::kDeployFromReserve) {
    ApplyDeployment(world, rec, unit, confirmed);
    return;
  }
  if (unit == nullptr) return;
  if (rec.code == code::kRenameUnit) {
    // A name is no order: every machine renames the unit at the due tick, its owner only.
    if (confirmed && unit->rec.owner == rec.region) unit->ownedText = PayloadText(command);
    return;
  }
  if (rec.code == code::kSetRouteWaypoints) {
    if (confirmed && unit->rec.owner == rec.region)
      SetRouteWaypoints(world, *unit, RouteWaypointsOfPayload(command.payload));
    return;
  }
  const uint32_t a0 = rec.arg0;
  const int32_t a2 = rec.arg2;
  const int32_t a3 = rec.arg3;
  const uint32_t u2 = static_cast<uint32_t>(a2);
  switch (rec.code) {
    case code::kCancelOrders: CancelOrders(world, *unit, confirmed); break;
    case code::kAddOrderFlags: AddOrderFlags(world, *unit, confirmed, u2, static_cast<uint32_t>(a3)); break;
    case code::kSetOrderMask12: SetOrderMask12(world, *unit, confirmed, u2, a3 != 0); break;
    case code::kSetDestinationHex: SetDestinationHex(world, *unit, confirmed, a0); break;
    case code::kConfirmSpeed: ConfirmSpeed(world, *unit, confirmed); break;
    case code::kSetOrderTargetHex: SetOrderTargetHex(world, *unit, confirmed, a0); break;
    case code::kSetOrderTargetUnit: SetOrderTargetUnit(world, *unit, confirmed, UnitById(world, a2)); break;
    case code::kSetSecondaryTargetUnit:
      SetSecondaryTargetUnit(world, *unit, confirmed, UnitById(world, a2));
      break;
    case code::kCancelDestination: CancelDestination(world, *unit, confirmed, 1); break;
    case code::kCancelTargetOrder: CancelTargetOrder(world, *unit, confirmed); break;
    case code::kSetOrderSecondHex: SetOrderSecondHex(world, *unit, confirmed, a0); break;
    case code::kSetOrderMask13: SetOrderMask13(world, *unit, confirmed, u2, a3 != 0); break;
    case code::kSetOrderWord13: SetOrderWord13(world, *unit, confirmed, u2); break;
    case code::kSetOrderSetting: SetOrderSetting(world, *unit, confirmed, a2, a3); break;
    case code::kSetOrderByte43: SetOrderByte43(world, *unit, confirmed, a2); break;
    case code::kAddOrderByte43: AddOrderByte43(world, *unit, confirmed, a2); break;
    case code::kSetOrderType: SetOrderType(world, *unit, confirmed, u2); break;
    case code::kSetOrderSettings: SetOrderSettings(world, *unit, confirmed, u2); break;
    case code::kIssueMoveOrder:
      IssueMoveOrder(world, *unit, confirmed, u2, UnitById(world, a3), rec.byte0, rec.byte1, a0);
      break;
    case code::kSetOrderByte3: SetOrderByte3(world, *unit, confirmed, a2); break;
    case code::kSetIntensity: SetIntensity(world, *unit, confirmed, a2); break;
    default: break;
  }
}
