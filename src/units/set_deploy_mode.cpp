/*
 * Judges the request while holding the units lock, then releases it before building and posting
 * the command. A refusal ends the call before any command exists.
 */
#include "units/set_deploy_mode.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>

#include "units/deploy_from_reserve.h"
#include "units/unit_numbers.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/world.h"

namespace {

bool MayAsk(CWorld& world, CUnitList& unit) {
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
  if (unit.deploymentPending) return false;
  CRegion* owner = world.PlayerRegion(unit.rec.owner);
  if (owner == nullptr) return false;
  {
    // Taken while the units lock is held; code that needs both must keep this order.
    std::lock_guard<std::recursive_mutex> money(owner->WorkingCopyLock());
    // The comparison is strict: with 100 in the treasury and 40 pending, a unit costing 60 is
    // refused.
    if (!(owner->treasury - owner->pendingDeploymentCost > DeploymentCost(unit))) return false;
  }
  return unit.rec.branch == kAirBranch || DeployStackOnHex(world, unit, unit.Position(), true) < kDeployStackLimit;
}

}  // namespace

bool SetDeployMode(CWorld& world, CUnitList& unit) {
  if (!MayAsk(world, unit)) return false;
  std::unique_ptr<CGameCommand> command = CGameCommand::Init(world, command_code::kDeployFromReserve, unit.rec.owner);
  command->rec.arg1 = static_cast<int32_t>(unit.rec.id);
  return CGameCommand::Post(world, std::move(command), true);
}
