#pragma once
// A region's army as the battle tests weigh it: the live units it has on the map (not structures,
// not in reserve, not carried), strength by id, and their total.
#include <cstdint>
#include <map>

#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

inline std::map<uint32_t, float> ArmyOf(CWorld& world, int slot) {
  std::map<uint32_t, float> army;
  world.ForEachUnit([&](CUnitList& unit) {
    const bool onMap = (unit.rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kReserve) == 0;
    if (unit.rec.owner == slot && unit.IsLive() && !unit.IsStructure() && onMap && unit.rec.carrier == 0)
      army[unit.rec.id] = unit.rec.strength;
    return true;
  });
  return army;
}

inline float Total(const std::map<uint32_t, float>& army) {
  float total = 0.0f;
  for (const auto& [id, strength] : army) total += strength;
  return total;
}
