// 1361: dimmed without a bound unit. 1854, 1856: the hovered unit, and whether it has an order.
// 1307: the bound unit's strength over its full strength on a bar of 1. 1738 to 1740: a unit row's
// marks (an order, below full strength, always), all shown and dimmed for a row without a unit or
// outside the slot's selection. 1877: the unit's type produces something. 1758: the bound type's
// required technology ("obUdef" picks one of two), checked while the bound region lacks it. 1763:
// the bound type is available to the bound region; 1764: a successor of it is. 1767: the type's branch is (or,
// with "obUdef" 0, is not) other than land. 1769: the technologies the chosen unit type requires.
#include "screens/unit_panel_display_cases.h"

#include <mutex>
#include <string>

#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "screens/display_case_helpers.h"
#include "screens/research_lists.h"
#include "units/unit_shared_reads.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

bool HasOrder(const CUnitList& unit) {
  return static_cast<int32_t>(unit_reads::WorkingOrderWord(unit, order_word::kOrderType)) > 0;
}

void NoUnitDims(DisplayCall& call) {
  call.KeepText();
  call.dimmed = call.sources.unit == nullptr;
}

void HoveredUnit(DisplayCall& call) {
  call.KeepText();
  call.visible = call.context.ui.hoveredUnit != nullptr;
}

void HoveredUnitOrder(DisplayCall& call) {
  call.KeepText();
  const CUnitList* hovered = call.context.ui.hoveredUnit;
  call.visible = hovered != nullptr && HasOrder(*hovered);
}

void StrengthBar(DisplayCall& call) {
  call.KeepText();
  Cobslidebar* bar = call.views.slideBar;
  if (bar == nullptr) return;
  const CUnitList* unit = call.sources.unit;
  const float full = unit != nullptr ? LoadUnitField(unit->rec.fullStrength) : 0.0f;
  bar->SetRangeFromFloat(1.0f);
  bar->SetPositionFromFloat(full != 0.0f ? LoadUnitField(unit->rec.strength) / full : 0.0f);
}

enum class RowMark { kOrder, kBelowFullStrength, kAlways };

template <RowMark Mark>
void UnitRowMark(DisplayCall& call) {
  call.KeepText();
  const CUnitList* unit = call.sources.unit;
  if (unit == nullptr || call.sources.ownSlotFlag == 0) {
    call.visible = true;
    call.dimmed = true;
    return;
  }
  call.dimmed = false;
  switch (Mark) {
    case RowMark::kOrder:
      call.visible = HasOrder(*unit);
      break;
    case RowMark::kBelowFullStrength:
      call.visible = LoadUnitField(unit->rec.fullStrength) > LoadUnitField(unit->rec.strength);
      break;
    case RowMark::kAlways:
      call.visible = true;
      break;
  }
}

void UnitTypeProduces(DisplayCall& call) {
  call.KeepText();
  const CUnitList* unit = call.sources.unit;
  const UnitType* type = unit != nullptr ? unit_reads::Type(*unit) : nullptr;
  call.visible = type != nullptr && type->productMask != 0;
}

// The regions' known technologies grow as the simulation runs: their sets are read under its lock.
std::unique_lock<std::recursive_mutex> HoldSimulation(DisplayCall& call) {
  return std::unique_lock<std::recursive_mutex>(call.context.world.Lock(WorldLock::kSimulation));
}

void RequiredTechnology(DisplayCall& call) {
  const UnitType* type = call.sources.unitType;
  const int32_t which = call.object.udef;
  CWorld& world = call.context.world;
  const int32_t tech = type != nullptr && (which == 0 || which == 1) ? type->requiredTechs[which] : 0;
  if (tech <= 0 || static_cast<size_t>(tech) >= world.techs.size()) {
    call.visible = false;
    call.KeepText();
    return;
  }
  const std::string& name = world.techs[static_cast<size_t>(tech)].name;
  call.visible = !name.empty();
  call.HandText(name);
  const auto hold = HoldSimulation(call);
  call.checked = call.sources.region != nullptr && !call.sources.region->HasTech(world, tech);
}

void TypeAvailable(DisplayCall& call) {
  call.KeepText();
  const UnitType* type = call.sources.unitType;
  const CRegion* region = call.sources.region;
  const CWorld& world = call.context.world;
  const auto hold = HoldSimulation(call);
  call.visible = type != nullptr && region != nullptr &&
                 region->IsUnitTypeAvailable(world, static_cast<int>(type - world.unitTypes.data()));
}

void UpgradeAvailable(DisplayCall& call) {
  call.KeepText();
  call.visible = false;
  const UnitType* type = call.sources.unitType;
  const CRegion* region = call.sources.region;
  if (type == nullptr || region == nullptr) return;
  const CWorld& world = call.context.world;
  const auto hold = HoldSimulation(call);
  // Successor links in the data may loop: no chain is longer than the table.
  for (size_t step = 0; step < world.unitTypes.size(); ++step) {
    const uint16_t next = type->successorType;
    if (next == 0 || next >= world.unitTypes.size()) return;
    if (region->IsUnitTypeAvailable(world, next)) {
      call.visible = true;
      return;
    }
    type = &world.unitTypes[next];
  }
}

void BranchOtherThanLand(DisplayCall& call) {
  call.KeepText();
  const UnitType* type = call.sources.unitType;
  const bool otherBranch = type != nullptr && BranchOfType(*type) != 0;
  call.visible = call.object.udef != 0 ? otherBranch : !otherBranch;
}

void RequiredTechnologies(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  list->filterMask = tech_kind::kUsesChosenType;
  FillTechList(call.context.ui, *list, false, nullptr, nullptr);
}

constexpr CaseEntry kCases[] = {
    {1307, StrengthBar},
    {1361, NoUnitDims},
    {1738, UnitRowMark<RowMark::kOrder>},
    {1739, UnitRowMark<RowMark::kBelowFullStrength>},
    {1740, UnitRowMark<RowMark::kAlways>},
    {1758, RequiredTechnology},
    {1763, TypeAvailable},
    {1764, UpgradeAvailable},
    {1767, BranchOtherThanLand},
    {1769, RequiredTechnologies},
    {1854, HoveredUnit},
    {1856, HoveredUnitOrder},
    {1877, UnitTypeProduces},
};

}  // namespace

std::span<const CaseEntry> UnitPanelDisplayCases() { return kCases; }
