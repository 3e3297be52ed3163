// The totals of the selected units that the unit panel shows.
#include <algorithm>
#include <mutex>

#include "screens/game_interface.h"
#include "units/unit_combat_fields.h"
#include "units/unit_stack_values.h"
#include "units/unit_type_value.h"
#include "world/unit.h"
#include "world/unit_type.h"
#include "world/world.h"

void CGameInterface::SumSelectedUnits() {
  // Clearing first leaves every total at 0 when no unit gets counted.
  selectionTotals.fill(0.0f);
  CWorld& world = TheWorld();
  // The tick changes strengths and stocks: the sums are read between ticks.
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
  int counted = 0;
  for (const uint32_t id : unitSelection.Selection()) {
    const CUnitList* unit = world.FindUnitById(id);
    // A skipped id adds to no sum and not to the divisor, so it cannot pull the average down.
    if (unit == nullptr || !unit->IsLive() || unit->type == nullptr) continue;
    const float strength = unit->rec.strength;
    const float load = LoadAdjustedValue(world, *unit);
    const float full = unit->type->productNeed * strength;
    selectionTotals[0] += UnitCostValue(*unit);
    selectionTotals[1] += strength;
    // A unit that needs nothing counts as fully stocked, which also avoids dividing by zero.
    selectionTotals[2] += load != 0.0f ? SupplyStock(unit->rec) / load : 1.0f;
    selectionTotals[3] += full != 0.0f ? ProductStock(unit->rec) / full : 1.0f;
    ++counted;
  }
  // Each unit adds two ratios, hence the 2: supply 0.5 and 1.0 with product 1.0 and 0.5 give 3.0 /
  // 4 = 0.75.
  if (counted > 0)
    selectionTotals[4] = (selectionTotals[2] + selectionTotals[3]) / (2.0f * static_cast<float>(counted));
}
