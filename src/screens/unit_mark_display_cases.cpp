// The bound unit's marks. Its flag word changes on the simulation thread: it is read whole.
#include "screens/unit_mark_display_cases.h"

#include <cstdio>

#include "screens/display_case_helpers.h"
#include "screens/game_interface.h"
#include "units/unit_shared_reads.h"
#include "world/unit.h"
#include "world/unit_record.h"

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

constexpr CaseEntry kCases[] = {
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
