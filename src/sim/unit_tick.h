#pragma once
// The unit tick scheduler: once per minute tick it walks the player slots in a ring and, for each,
// the units on the map (kinds 0..4 of the field table) and the undeployed ones (kinds 0..3 and 5 of
// the undeployed table). Every entry counts down its own delay; a due unit takes one turn for all
// the ticks since its last, and the common end rule sets how long it sleeps next.
#include <cstdint>

#include "world/unit_schedule.h"

class CUnitList;
class CWorld;

enum class UnitTurnKind {
  kPlaced,              // field table, kind 4
  kCarried,             // field table, kinds 0..3, the unit has a carrier
  kFree,                // field table, kinds 0..3, no carrier
  kUndeployed,          // undeployed table, kinds 0..3
  kAttachedUndeployed,  // undeployed table, kind 5
};

// What a turn hands back: its raw delay, or an early exit (a removal, a disband) that skips the end
// rule, leaving the entry due at the next tick with its `waited` count.
struct UnitTurnEnd {
  bool ended = true;
  int32_t delay = 0;
};

// The turns the scheduler dispatches to. `wasUnchanged` is the unit's unchanged mark as the visit
// found it (the scheduler sets the mark anew before the turn).
class UnitTurns {
 public:
  virtual ~UnitTurns() = default;
  virtual UnitTurnEnd Run(CWorld& world, UnitTurnKind kind, CUnitList& unit, int elapsed, bool wasUnchanged) = 0;
};

// The program's turns: a free unit takes the free-unit turn, a placed unit the placed-unit turn, a
// unit in a carrier's stack the carried turn (units/carried_unit_turn.h), a reserve unit the
// undeployed turns.
class ProgramUnitTurns : public UnitTurns {
 public:
  UnitTurnEnd Run(CWorld& world, UnitTurnKind kind, CUnitList& unit, int elapsed, bool wasUnchanged) override;
};

// One minute tick of every unit; `ticksLeftInDay` is 1,440 .. 1. Simulation thread, under the
// simulation lock.
void RunUnitTick(CWorld& world, int32_t ticksLeftInDay, UnitTurns& turns);
