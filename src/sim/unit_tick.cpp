#include "sim/unit_tick.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "units/carried_unit_turn.h"
#include "units/engagement_rules.h"
#include "units/free_unit_turn.h"
#include "units/placed_unit_turn.h"
#include "units/undeployed_unit_turn.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_schedule.h"
#include "world/world.h"

namespace {

constexpr int kPassAKinds[] = {0, 1, 2, 3, 4};
constexpr int kPassBKinds[] = {0, 1, 2, 3, 5};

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
int32_t EndDelay(CWorld& world, const CUnitList& unit, UnitTurnKind kind, bool wasUnchanged, int32_t delay) {
  // The turn of a unit in a carrier's stack applies its own end rule, without the cap.
  if (kind == UnitTurnKind::kCarried) return delay;
  const UnitRecord& rec = unit.rec;
  const bool passB = kind == UnitTurnKind::kUndeployed || kind == UnitTurnKind::kAttachedUndeployed;
  const bool topSpeed = (LoadClockFlags(world.gameState.clockFlags) & clock_flags::kTopSpeedSinglePlayer) != 0;
  if (delay > 0 && wasUnchanged && (rec.flags & unit_flags::kUnchanged) != 0 &&
      (!passB || rec.confirmedOrders.word[order_word::kKinds] == 0) && topSpeed)
    delay += kLongSleep;
  if (kind != UnitTurnKind::kAttachedUndeployed && (rec.flags & unit_flags::kFullySupplied) == 0)
    delay = std::min(delay, kIdleDelayCap);
  return delay;
}

// One due entry's turn; the list may grow during it.
void TakeTurn(CWorld& world, UnitScheduleList& list, uint32_t index, bool passA, int kind, UnitTurns& turns) {
  UnitScheduleEntry* entry = list.Entry(index);
  CUnitList* due = entry->unit;
  if (due == nullptr) return;
  CUnitList& unit = *due;
  const int elapsed = list.Countdown(index).waited + 1;
  const UnitTurnKind turn = TurnKindOf(passA, kind, unit);
  const bool wasUnchanged = (unit.rec.flags & unit_flags::kUnchanged) != 0;
  SetUnitFlags(unit.rec.flags, unit_flags::kUnchanged);
  SpendCounters(unit.rec, turn, elapsed);
  const UnitTurnEnd end = turns.Run(world, turn, unit, elapsed, wasUnchanged);
  if (!end.ended) return;
  const int32_t delay = EndDelay(world, unit, turn, wasUnchanged, end.delay);
  // Most turns leave the unit where it was filed; one that moved it finds its countdown anew.
  UnitScheduleCountdown* countdown =
      unit.scheduleEntry == list.Entry(index) ? &list.Countdown(index) : ScheduleCountdownOf(unit);
  if (countdown != nullptr) *countdown = UnitScheduleCountdown{static_cast<uint16_t>(delay), 0};
}

// One sleeping entry's tick.
void Sleep(UnitScheduleCountdown& countdown) {
  --countdown.delay;
  countdown.waited = static_cast<uint8_t>(countdown.waited + (countdown.waited < kMaxScheduleWaited ? 1 : 0));
}

// A block of entries' tick at once when none of them is due (then the order of their visits does
// not matter); false, with nothing changed, when one is. The countdowns are handled as words (delay
// in the low half, waited above it), which the compiler turns into a few vector operations.
static_assert(std::endian::native == std::endian::little && sizeof(UnitScheduleCountdown) == sizeof(uint32_t));
template <uint32_t kBlock>
bool SleepBlock(UnitScheduleCountdown* block) {
  uint32_t words[kBlock];
  std::memcpy(words, block, sizeof words);
  uint32_t due = 0;
  for (const uint32_t word : words) due |= (word & 0xFFFFu) == 0 ? 1u : 0u;
  if (due != 0) return false;
  for (uint32_t& word : words) word = word - 1 + ((word >> 16 & 0xFFu) < kMaxScheduleWaited ? 0x10000u : 0u);
  std::memcpy(block, words, sizeof words);
  return true;
}

// Counts down the sleeping entries from `index` on, in blocks of 16, then 8 and 4 for the rest of
// the list, as far as the block that holds the next due entry; returns the index reached.
uint32_t SleepAhead(UnitScheduleCountdown* countdowns, uint32_t index, uint32_t count) {
  while (index + 16 <= count && SleepBlock<16>(&countdowns[index - 1])) index += 16;
  if (index + 8 <= count && SleepBlock<8>(&countdowns[index - 1])) index += 8;
  if (index + 4 <= count && SleepBlock<4>(&countdowns[index - 1])) index += 4;
  return index;
}

// The units of the entries due in this tick a little ahead of the turn under way are fetched into the
// cache while it runs: the due units' records lie apart in memory, and each turn would otherwise
// begin by waiting for its unit's lines (the record's counters, flags and carrier link, and the
// type). The cursor only moves on, so each entry is looked at once a tick. A hint only: nothing is
// read that the turns do not read anyway.
class DueUnitFetch {
 public:
  void Before(UnitScheduleList& list, const UnitScheduleCountdown* countdowns, uint32_t turn, uint32_t count) {
    constexpr uint32_t kWindow = 12;
    next_ = std::max(next_, turn + 1);
    for (const uint32_t stop = std::min(count, turn + 1 + kWindow); next_ < stop; ++next_) {
      if (countdowns[next_ - 1].delay != 0) continue;
      const CUnitList* unit = list.Entry(next_)->unit;
      if (unit == nullptr) continue;
      __builtin_prefetch(&unit->rec.sightCountdown);
      __builtin_prefetch(&unit->rec.flags);
      __builtin_prefetch(&unit->rec.carrier);
      __builtin_prefetch(&unit->type);
    }
  }

 private:
  uint32_t next_ = 1;
};

void RunPass(CWorld& world, int table, int slot, const int (&kinds)[5], UnitTurns& turns) {
  const bool passA = table == kFieldTable;
  for (const int kind : kinds) {
    // The list object stays where it is; its entries and countdowns move when a turn files units
    // and grows it, so after each turn they are found anew by index. A sleeping entry costs one
    // decrement of its countdown (a free entry's countdown is 0: it is never counted down, and its
    // visit finds no unit).
    UnitScheduleList& list = *world.schedules.List(table, slot, kind);
    const uint32_t count = list.Count();
    uint32_t index = 1;
    DueUnitFetch fetch;
    while (index < count) {
      UnitScheduleCountdown* countdowns = &list.Countdown(1);
      index = SleepAhead(countdowns, index, count);
      const uint32_t stop = std::min(count, index + 16);
      for (; index < stop && countdowns[index - 1].delay != 0; ++index) Sleep(countdowns[index - 1]);
      if (index < stop) {
        fetch.Before(list, countdowns, index, count);
        TakeTurn(world, list, index++, passA, kind, turns);
      }
    }
  }
}

}  // namespace

UnitTurnEnd ProgramUnitTurns::Run(CWorld& world, UnitTurnKind kind, CUnitList& unit, int elapsed, bool wasUnchanged) {
  if (kind == UnitTurnKind::kFree) {
    const std::optional<int32_t> delay = RunFreeUnitTurn(world, unit, elapsed, wasUnchanged);
    return delay ? UnitTurnEnd{true, *delay} : UnitTurnEnd{false, 0};
  }
  if (kind == UnitTurnKind::kPlaced)
    return {true, RunPlacedUnitTurn(world, unit, elapsed, wasUnchanged, ProgramEngagementRules())};
  std::optional<int32_t> delay;
  switch (kind) {
    case UnitTurnKind::kUndeployed:
      delay = RunUndeployedUnitTurn(world, unit, elapsed, wasUnchanged);
      break;
    case UnitTurnKind::kAttachedUndeployed:
      delay = RunAttachedUndeployedUnitTurn(world, unit, wasUnchanged);
      break;
    case UnitTurnKind::kCarried:
      delay = RunCarriedUnitTurn(world, unit, elapsed, wasUnchanged);
      break;
    case UnitTurnKind::kFree:
    case UnitTurnKind::kPlaced:
      break;
  }
  return delay ? UnitTurnEnd{true, *delay} : UnitTurnEnd{false, 0};
}

void RunUnitTick(CWorld& world, int32_t ticksLeftInDay, UnitTurns& turns) {
  const int slots = std::min<int>(world.gameState.highestSlot, UnitScheduleTables::kRegions - 1);
  if (slots <= 0 || ticksLeftInDay < 0) return;  // no player slot: nothing to run, and no division by 0
  // No turn is under way between two ticks: the units removed in the last one can be freed.
  world.ReclaimDeadUnits();
  const int first = ticksLeftInDay % slots + 1;
  int slot = first;
  do {
    RunPass(world, kFieldTable, slot, kPassAKinds, turns);
    RunPass(world, kUndeployedTable, slot, kPassBKinds, turns);
    slot = slot == slots ? 1 : slot + 1;
  } while (slot != first);
}
