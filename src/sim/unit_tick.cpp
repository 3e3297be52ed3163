#include "sim/unit_tick.h"

#include <algorithm>

#include "units/unit.h"
#include "units/unit_order_bits.h"
#include "world/world.h"

namespace {

constexpr int kPassAKinds[] = {0, 1, 2, 3, 4};
constexpr int kPassBKinds[] = {0, 1, 2, 3, 5};
constexpr int kPlacedKind = 4;
constexpr int kAttachedKind = 5;

uint8_t Spend(uint8_t counter, int elapsed) { return static_cast<uint8_t>(std::max(counter - elapsed, 0)); }
uint16_t Spend(uint16_t counter, int elapsed) { return static_cast<uint16_t>(std::max(counter - elapsed, 0)); }

// The start of a turn: the counters the kind of turn spends.
void SpendCounters(UnitRecord& rec, UnitTurnKind kind, int elapsed) {
  switch (kind) {
    case UnitTurnKind::kPlaced:
    case UnitTurnKind::kFree:
      rec.stepCountdown = Spend(rec.stepCountdown, elapsed);
      rec.midCountdown = Spend(rec.midCountdown, elapsed);
      rec.longCountdown = Spend(rec.longCountdown, elapsed);
      rec.threatCountdown = Spend(rec.threatCountdown, elapsed);
      rec.sightCountdown = Spend(rec.sightCountdown, elapsed);
      break;
    case UnitTurnKind::kCarried:
      rec.stepCountdown = Spend(rec.stepCountdown, elapsed);
      break;
    case UnitTurnKind::kAttachedUndeployed:
      rec.midCountdown = Spend(rec.midCountdown, elapsed);
      break;
    case UnitTurnKind::kUndeployed:
      rec.longCountdown = Spend(rec.longCountdown, elapsed);
      break;
  }
}

UnitTurnKind TurnKindOf(bool passA, int kind, const CUnitList& unit) {
  if (!passA) return kind == kAttachedKind ? UnitTurnKind::kAttachedUndeployed : UnitTurnKind::kUndeployed;
  if (kind == kPlacedKind) return UnitTurnKind::kPlaced;
  return unit.rec.carrier != 0 ? UnitTurnKind::kCarried : UnitTurnKind::kFree;
}

// The common end rule: the long sleep of a unit unchanged at two turns running at the single
// player's top speed (undeployed units only without order kinds), then the cap of an idle unit
// unless it is fully supplied.
void EndTurn(CWorld& world, CUnitList& unit, UnitTurnKind kind, bool wasUnchanged, int32_t delay) {
  const UnitRecord& rec = unit.rec;
  const bool passB = kind == UnitTurnKind::kUndeployed || kind == UnitTurnKind::kAttachedUndeployed;
  const bool topSpeed = (LoadClockFlags(world.gameState.clockFlags) & clock_flags::kTopSpeedSinglePlayer) != 0;
  if (delay > 0 && wasUnchanged && (rec.flags & unit_flags::kUnchanged) != 0 &&
      (!passB || rec.confirmedOrders.word[order_word::kKinds] == 0) && topSpeed)
    delay += kLongSleep;
  if (kind != UnitTurnKind::kAttachedUndeployed && (rec.flags & unit_flags::kFullySupplied) == 0)
    delay = std::min(delay, kIdleDelayCap);
  if (UnitScheduleCountdown* countdown = ScheduleCountdownOf(unit)) {
    countdown->delay = static_cast<uint16_t>(delay);
    countdown->waited = 0;
  }
}

void RunPass(CWorld& world, int table, int slot, const int (&kinds)[5], UnitTurns& turns) {
  const bool passA = table == kFieldTable;
  for (const int kind : kinds) {
    // The list object stays where it is; its entries and countdowns move when a turn files units
    // and grows it, so each is found by index. A sleeping entry costs one decrement of its countdown
    // (a free entry's countdown is 0, so it is never counted down).
    UnitScheduleList& list = *world.schedules.List(table, slot, kind);
    const uint32_t count = list.Count();
    for (uint32_t index = 1; index < count; ++index) {
      UnitScheduleCountdown& countdown = list.Countdown(index);
      if (countdown.delay > 0) {
        --countdown.delay;
        countdown.waited = static_cast<uint8_t>(countdown.waited + (countdown.waited < kMaxScheduleWaited ? 1 : 0));
        continue;
      }
      CUnitList* due = list.Entry(index)->unit;
      if (due == nullptr) continue;
      CUnitList& unit = *due;
      const int elapsed = countdown.waited + 1;
      const UnitTurnKind turn = TurnKindOf(passA, kind, unit);
      const bool wasUnchanged = (unit.rec.flags & unit_flags::kUnchanged) != 0;
      SetUnitFlags(unit.rec.flags, unit_flags::kUnchanged);
      SpendCounters(unit.rec, turn, elapsed);
      const UnitTurnEnd end = turns.Run(world, turn, unit, elapsed);
      if (end.ended) EndTurn(world, unit, turn, wasUnchanged, end.delay);
    }
  }
}

}  // namespace

int32_t WakeForCoverage(const CUnitList& unit, int32_t delay) {
  return unit.rec.threatCountdown != 0 ? unit.rec.threatCountdown - 1 : delay;
}

UnitTurnEnd IdleUnitTurns::Run(CWorld&, UnitTurnKind kind, CUnitList& unit, int) {
  const bool passA = kind == UnitTurnKind::kPlaced || kind == UnitTurnKind::kCarried || kind == UnitTurnKind::kFree;
  const int32_t delay = kIdleDelayCap;
  return {true, passA ? WakeForCoverage(unit, delay) : delay};
}

void RunUnitTick(CWorld& world, int32_t ticksLeftInDay, UnitTurns& turns) {
  const int slots = std::min<int>(world.gameState.highestSlot, UnitScheduleTables::kRegions - 1);
  if (slots <= 0 || ticksLeftInDay < 0) return;  // no player slot: nothing to run, and no division by 0
  const int first = ticksLeftInDay % slots + 1;
  int slot = first;
  do {
    RunPass(world, kFieldTable, slot, kPassAKinds, turns);
    RunPass(world, kUndeployedTable, slot, kPassBKinds, turns);
    slot = slot == slots ? 1 : slot + 1;
  } while (slot != first);
}
