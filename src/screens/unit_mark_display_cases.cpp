// The bound unit's marks and its type's. The unit's flag word and the type's local counters change on
// the simulation thread: they are read whole.
#include "screens/unit_mark_display_cases.h"

#include <atomic>
#include <cstdio>
#include <optional>

#include "data/localized_texts.h"
#include "screens/display_case_helpers.h"
#include "screens/game_interface.h"
#include "units/unit_shared_reads.h"
#include "world/game_data_records.h"
#include "world/region_state.h"
#include "world/unit.h"
#include "world/unit_record.h"
#include "world/unit_type.h"

namespace {

// 1976, 1977, 1978, 2123
void ShownWithUnit(DisplayCall& call) { call.visible = call.sources.unit != nullptr; }

// 1980
void ShownForHoveredUnit(DisplayCall& call) {
  call.visible = call.sources.unit != nullptr && call.sources.unit == call.context.ui.hoveredUnit;
}

// 1947, 1948: shown while the bound unit has the flag.
template <uint32_t Flag>
void ShownWithUnitFlag(DisplayCall& call) {
  call.visible = call.sources.unit != nullptr && (unit_reads::Flags(*call.sources.unit) & Flag) != 0;
}

// 2002, 2003: in a slot with a current row, the bound unit's flag; otherwise hidden.
template <uint32_t Flag>
void CheckedWithUnitFlag(DisplayCall& call) {
  const CUnitList* unit = call.sources.unit;
  call.visible = call.sources.ownSlotFlag != 0 && unit != nullptr;
  if (call.visible) call.checked = (unit_reads::Flags(*unit) & Flag) != 0;
}

// 1958: "[%2d]" of the bound unit's group number, checked; hidden outside a group.
void GroupNumber(DisplayCall& call) {
  const int group = call.sources.unit != nullptr ? call.sources.unit->rec.groupNumber : 0;
  call.visible = group != 0;
  if (!call.visible) return;
  char text[16];
  std::snprintf(text, sizeof text, "[%2d]", group);
  call.HandText(text);
  call.checked = true;
}

// The product a structure type yields most of (the first of equal largest, strictly positive
// entries); none for other types, a type without a production row or a row without a yield.
std::optional<int> LargestYield(const UnitType* type) {
  if (type == nullptr || (type->typeFlags & unit_type_flags::kStructure) == 0 || !type->production) return std::nullopt;
  std::optional<int> largest;
  for (int p = 0; p < kProductCount; ++p) {
    const float yield = (*type->production)[static_cast<size_t>(p)];
    if (yield > 0.0f && (!largest || yield > (*type->production)[static_cast<size_t>(*largest)])) largest = p;
  }
  return largest;
}

// 1905: the largest yield of the bound type at a node's production of that product.
void LargestYieldValue(DisplayCall& call) {
  const std::optional<int> p = LargestYield(call.sources.unitType);
  const WorldEconomyTable* economy = call.context.world.economy.get();
  call.visible = p.has_value();
  if (p && economy != nullptr)
    call.HandFloat((*call.sources.unitType->production)[static_cast<size_t>(*p)] * 1.0000001f *
                   economy->rows[*p].nodeProduction);
}

// 1906: the unit of that product.
void LargestYieldUnit(DisplayCall& call) {
  const std::optional<int> p = LargestYield(call.sources.unitType);
  call.visible = p.has_value();
  if (p) call.HandText(LocalizedEntry(LocalTexts().produnitss, *p));
}

// The bound type's local counters, numbered 1..4: "obUdef" 1 and 2 the first two, else the sum of
// the last two.
int32_t TypeCounter(const DisplayCall& call) {
  const UnitType* type = call.sources.unitType;
  if (type == nullptr) return 0;
  const auto count = [&](int number) {
    return static_cast<int32_t>(std::atomic_ref<uint16_t>(const_cast<uint16_t&>(type->setupCounters[number - 1]))
                                    .load(std::memory_order_relaxed));
  };
  switch (call.object.udef) {
    case 1:
      return count(1);
    case 2:
      return count(2);
    default:
      return count(3) + count(4);
  }
}

// 2120
void TypeCounterValue(DisplayCall& call) {
  if (call.sources.unitType != nullptr) call.HandInteger(TypeCounter(call));
}
// 2138
void ShownWithTypeCounter(DisplayCall& call) { call.visible = TypeCounter(call) > 0; }

// 2447: checked while unit type BV has units finished (its third counter).
void TypeHasFinishedUnits(DisplayCall& call) {
  const auto& types = call.context.world.unitTypes;
  const auto number = static_cast<uint32_t>(BoundNumber(call));
  if (number >= types.size()) return;
  call.checked = std::atomic_ref<uint16_t>(const_cast<uint16_t&>(types[number].setupCounters[type_count::kFinished]))
                     .load(std::memory_order_relaxed) != 0;
}

constexpr CaseEntry kCases[] = {
    {1905, LargestYieldValue},
    {1906, LargestYieldUnit},
    {2120, TypeCounterValue},
    {2138, ShownWithTypeCounter},
    {2447, TypeHasFinishedUnits},
    {1976, ShownWithUnit},
    {1977, ShownWithUnit},
    {1978, ShownWithUnit},
    {2123, ShownWithUnit},
    {1980, ShownForHoveredUnit},
    {1947, ShownWithUnitFlag<unit_flags::kFullySupplied>},
    {1948, ShownWithUnitFlag<unit_flags::kLoadRequest>},
    {2002, CheckedWithUnitFlag<unit_flags::kFullySupplied>},
    {2003, CheckedWithUnitFlag<unit_flags::kLoadRequest>},
    {1958, GroupNumber},
};

}  // namespace

std::span<const CaseEntry> UnitMarkDisplayCases() { return kCases; }
