#include "screens/unit_type_palette.h"

#include "gui/gui_manager.h"
#include "gui/ob_list_box.h"
#include "regions/technology_table.h"
#include "screens/department_list_support.h"
#include "screens/game_interface.h"
#include "screens/list_fill.h"
#include "screens/unit_rows.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr int kGroups = 4;

uint32_t PlacementClasses(uint8_t placement) {
  if (placement == 0) return palette_class::kNoPlacementBits;
  uint32_t classes = 0;
  if (placement & 0x1) classes |= palette_class::kFirstGroup;
  if (placement & (0x2 | 0x8)) classes |= palette_class::kFirstGroup << 1;
  if (placement & 0x4) classes |= palette_class::kFirstGroup << 2;
  return classes;
}

}  // namespace

int32_t FillUnitTypePalette(CGameInterface& ui, Coblistbox& list, bool grouped) {
  CWorld& world = ui.TheWorld();
  const bool inGame = ui.Gui().mode == CGuiManager::kModeGame;
  const CRegion* region = ui.boundRegion >= 0 ? world.PlayerRegion(ui.boundRegion) : nullptr;
  ListFill fill(list, grouped ? kGroups : 1);
  auto& counts = ClearedGroupCounts(ui, 32);
  const uint32_t mask = list.filterMask;
  int32_t counted = 0;
  const size_t types = UnitTypeTableCount(world);
  for (size_t id = 1; id < types; ++id) {
    const UnitType& type = world.unitTypes[id];
    if (type.name.empty() || type.strength == 0 || (type.typeFlags & unit_type_flags::kStructure) == 0) continue;
    if (inGame && (type.typeFlags2 & kUnitTypeDisabledFlag2) != 0) continue;
    if (inGame && ui.boundRegion >= 0 &&
        (region == nullptr || !region->IsUnitTypeAvailable(world, static_cast<int>(id))))
      continue;
    const uint32_t classes = palette_class::kAny | PlacementClasses(type.placementByte);
    if (mask != 0 && (classes & mask) == 0) continue;
    const BindingValue value = BindingValue::Number(static_cast<int32_t>(id));
    bool countedOnce = false;
    for (int group = 0; group < (grouped ? kGroups : 1); ++group) {
      if (grouped && (classes & (palette_class::kFirstGroup << group)) == 0) continue;
      ++counts[static_cast<size_t>(group)];
      countedOnce = true;
      if (!ListsGroupRows(list, grouped, group)) continue;
      if (list.sortByValue == 0) {
        fill.AddByText(group, value, type.name, type.name);
      } else {
        fill.AddByKey(group, value, -static_cast<float>(id), type.name);
      }
    }
    if (countedOnce) ++counted;
  }
  ListFill::RowOptions options;
  options.grouped = grouped;
  options.headerForEmptyGroups = true;
  options.textRows = list.rowTemplate == nullptr;
  fill.Emit({}, options);
  fill.Finish(nullptr, false);
  return counted;
}
