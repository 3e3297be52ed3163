// The unit detail panels: the bound unit's strength, stocks, qualities, supply and condition, its
// stack's load, where it stands, and the worth of the bound hex's units and of the selected unit.
// Without a bound unit the values show nothing and the rows that say so hide. A unit's values
// change with each tick, so they are read under the simulation lock.
#include "screens/unit_detail_display_cases.h"

#include <mutex>

#include "gui/ob_slide_bar.h"
#include "screens/display_case_helpers.h"
#include "screens/panel_services.h"
#include "units/unit_shared_reads.h"
#include "units/unit_stack_values.h"
#include "units/unit_type_value.h"
#include "world/unit.h"
#include "world/unit_record.h"
#include "world/unit_type.h"

namespace {

constexpr int32_t kPercentFormat = 12;
constexpr int32_t kPlainFormat = 13;
constexpr float kQualityRange = 5.0f;
constexpr float kSupplyMargin = 0.99f;
constexpr uint32_t kLeftOutOfTotals = 0x1;  // unit flag bit 0: not counted in a hex's worth

// Runs `show(world, unit)` under the simulation lock when a unit is bound; `visible` follows the
// unit's presence.
template <typename Show>
void WithUnit(DisplayCall& call, Show&& show) {
  CUnitList* unit = call.sources.unit;
  call.visible = unit != nullptr;
  if (unit == nullptr) return;
  CWorld& world = call.context.world;
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
  show(world, *unit);
}

template <auto Read>
void UnitFloat(DisplayCall& call) {
  WithUnit(call, [&](CWorld&, CUnitList& unit) { call.HandFloat(Read(unit.rec)); });
}

void Strength(DisplayCall& call) {
  WithUnit(call, [&](CWorld&, CUnitList& unit) {
    call.HandFloat(unit.rec.strength);
    const bool oneElement = unit.type != nullptr && (unit.type->typeFlags & unit_type_flags::kFixedScale) != 0;
    call.object.dataFormat = oneElement ? kPercentFormat : kPlainFormat;
  });
}

void QualityBar(DisplayCall& call) {
  CUnitList* unit = call.sources.unit;
  Cobslidebar* bar = call.views.slideBar;
  if (unit == nullptr || bar == nullptr) return;
  std::lock_guard<std::recursive_mutex> hold(call.context.world.Lock(WorldLock::kSimulation));
  bar->SetRangeFromFloat(kQualityRange);
  bar->SetPositionFromFloat(unit->rec.qualityFactors[1]);
}

void StackCargo(DisplayCall& call) {
  WithUnit(call, [&](CWorld& world, CUnitList& unit) { call.HandFloat(StackLoad(world, unit, true, false, false)); });
}

// Supplies held over what the unit's strength needs, 0 for a type that needs none.
void SupplyRatio(DisplayCall& call) {
  CUnitList* unit = call.sources.unit;
  if (unit == nullptr) {
    call.visible = false;
    call.HandFloat(0.0f);
    return;
  }
  WithUnit(call, [&](CWorld&, CUnitList& held) {
    const float need = held.type != nullptr ? held.type->supplyNeed : 0.0f;
    call.HandFloat(need == 0.0f ? 0.0f : held.rec.stocks[1] / (need * held.rec.strength * kSupplyMargin));
  });
}

void UnitPresent(DisplayCall& call) { call.visible = call.sources.unit != nullptr; }

// The share of the unit's base value it has lost.
void ConditionBar(DisplayCall& call) {
  CUnitList* unit = call.sources.unit;
  Cobslidebar* bar = call.views.slideBar;
  if (unit == nullptr || unit->type == nullptr || bar == nullptr) return;
  CWorld& world = call.context.world;
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
  const float base = ScaledBaseValue(world, *unit->type, unit->rec.fullStrength);
  bar->SetRangeFromFloat(1.0f);
  bar->SetPositionFromFloat(1.0f - unit->rec.damageFraction / base);
}

void UnitPlace(DisplayCall& call) {
  CUnitList* unit = call.sources.unit;
  if (unit == nullptr) return;
  CWorld& world = call.context.world;
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
  call.HandText(FormatHexPosition(world, unit_reads::Position(*unit), true));
}

bool CountsInWorth(const CUnitList& unit) {
  return (unit.rec.flags & kLeftOutOfTotals) == 0 && (unit.rec.flags & unit_flags::kDead) == 0 && unit.type != nullptr;
}

void HexUnitsWorth(DisplayCall& call) {
  CWorld& world = call.context.world;
  const std::optional<uint32_t> cell =
      call.sources.hex != nullptr ? world.map.IndexOfCell(call.sources.hex) : std::nullopt;
  float worth = 0.0f;
  if (cell) {
    std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
    world.ForEachUnitOnHex(*cell, [&](CUnitList& unit) {
      if (CountsInWorth(unit)) worth += UnitCostValue(unit);
      return true;
    });
  }
  call.HandFloat(worth);
}

void SelectedUnitWorth(DisplayCall& call) {
  CUnitList* unit = call.context.ui.selectedPlacedUnit;
  CWorld& world = call.context.world;
  std::lock_guard<std::recursive_mutex> hold(world.Lock(WorldLock::kSimulation));
  const bool counts = unit != nullptr && CountsInWorth(*unit) && unit->rec.carrier == 0;
  call.HandFloat(counts ? UnitCostValue(*unit) : 0.0f);
}

constexpr CaseEntry kCases[] = {
    {452, QualityBar},
    {465, Strength},
    {467, UnitFloat<[](const UnitRecord& rec) { return rec.stocks[0]; }>},
    {469, UnitFloat<[](const UnitRecord& rec) { return rec.stocks[1]; }>},
    {489, UnitPlace},
    {491, UnitFloat<[](const UnitRecord& rec) { return rec.qualityFactors[0]; }>},
    {493, StackCargo},
    {495, SupplyRatio},
    {499, UnitPresent},
    {576, ConditionBar},
    {611, HexUnitsWorth},
    {612, SelectedUnitWorth},
};

}  // namespace

std::span<const CaseEntry> UnitDetailDisplayCases() { return kCases; }
