#pragma once
// A region's army as the battle tests weigh it: the live units it has on the map (not structures,
// not in reserve, not carried, not agents bound to a base), strength by id, and their total.
#include <cstdint>
#include <map>

#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

inline std::map<uint32_t, float> ArmyOf(CWorld& world, int slot) {
  std::map<uint32_t, float> army;
  world.ForEachUnit([&](CUnitList& unit) {
    const bool onMap = (unit.rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kReserve) == 0;
    const bool agent = (unit.rec.flags & unit_flags::kBaseBound) != 0;
    if (unit.rec.owner == slot && unit.IsLive() && !unit.IsStructure() && onMap && unit.rec.carrier == 0 && !agent)
      army[unit.rec.id] = unit.rec.strength;
    return true;
  });
  return army;
}

// Those of `after` that were in `before`: the army's units of the start still standing, without the
// waves its carriers have in the air.
inline std::map<uint32_t, float> Among(const std::map<uint32_t, float>& after,
                                       const std::map<uint32_t, float>& before) {
  std::map<uint32_t, float> kept;
  for (const auto& [id, strength] : after)
    if (before.count(id) != 0) kept[id] = strength;
  return kept;
}

inline float Total(const std::map<uint32_t, float>& army) {
  float total = 0.0f;
  for (const auto& [id, strength] : army) total += strength;
  return total;
}
