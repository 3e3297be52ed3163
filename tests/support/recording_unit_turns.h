#pragma once
// Unit turns that record each dispatch (kind, unit id, elapsed ticks) and end with a fixed raw
// delay, or run a test's action inside the turn.
#include <functional>
#include <vector>

#include "sim/unit_tick.h"
#include "world/unit.h"

class RecordingUnitTurns : public UnitTurns {
 public:
  struct Turn {
    UnitTurnKind kind;
    uint32_t unit;
    int elapsed;
    bool operator==(const Turn&) const = default;
  };

  UnitTurnEnd Run(CWorld& world, UnitTurnKind kind, CUnitList& unit, int elapsed, bool /*wasUnchanged*/) override {
    turns.push_back({kind, unit.rec.id, elapsed});
    if (during) return during(world, unit);
    return {true, delay};
  }

  std::vector<Turn> turns;
  int32_t delay = 0;
  std::function<UnitTurnEnd(CWorld&, CUnitList&)> during;
};
