#include "screens/listed_deployment.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "gui/ob_list_box.h"
#include "screens/listed_units.h"
#include "units/set_deploy_mode.h"
#include "units/unit_selection_rules.h"
#include "units/unit_shared_reads.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

// A unit whose type uses supplies and that is short of them.
bool WantsSupplies(const CWorld& world, const CUnitList& unit) {
  const UnitType* type = unit_reads::Type(unit);
  return type != nullptr && type->supplyNeed > 0.0f && unit.NeedsResupply(world);
}

// The units in the order they are asked: those short of supplies first, each part in the given order.
std::vector<CUnitList*> InAskingOrder(CWorld& world, const std::vector<uint32_t>& ids) {
  std::vector<CUnitList*> units;
  {
    // The simulation thread writes the stocks the order reads while it runs the units' turns.
    std::lock_guard<std::recursive_mutex> simulation(world.Lock(WorldLock::kSimulation));
    std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kUnits));
    for (const uint32_t id : ids)
      if (CUnitList* unit = world.FindUnitById(id)) units.push_back(unit);
    std::stable_partition(units.begin(), units.end(),
                          [&](const CUnitList* unit) { return WantsSupplies(world, *unit); });
  }
  return units;
}

void SwitchDeployment(CWorld& world, const std::vector<uint32_t>& ids, bool picked) {
  const CWorld::UnitReadHold unitReaders(world);
  for (CUnitList* unit : InAskingOrder(world, ids)) {
    if (unit_reads::WorkingOrderWord(*unit, order_word::kMask) & order_word12::kDeployWhenReady) {
      if (picked) PostOrderMask(world, unit->rec.id, order_word12::kDeployWhenReady, false);
    } else if (IsInReserve(*unit)) {
      SetDeployMode(world, *unit);
    }
  }
}

}  // namespace

void ToggleListedDeployment(CWorld& world, Coblistbox* list, bool enabledRows, bool selectNext) {
  if (list == nullptr) return;
  SwitchDeployment(world, ListedUnitIds(world, *list, enabledRows), !enabledRows);
  AfterListedRows(*list, enabledRows, selectNext);
}

void ToggleDeploymentAtHex(CWorld& world, uint32_t hex) {
  if (hex == 0) return;
  const int local = LocalRegionIndex(world);
  std::vector<uint32_t> ids;
  world.ForEachUnit([&](CUnitList& unit) {
    if (IsSelectableUnit(unit, local) && unit_reads::Position(unit) == hex) ids.push_back(unit.rec.id);
    return true;
  });
  SwitchDeployment(world, ids, false);
}
