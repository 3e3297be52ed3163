/*
 * Lists the structure types a player can place and decides which of them suit the open department.
 * FillUnitTypePalette walks the type table, drops types that are unusable or unavailable, and
 * turns each remaining one into class bits that are matched against the list's filterMask. Matches
 * are tallied per group and gathered in a ListFill, which makes the rows at Emit.
 * UnitTypeMatchesDepartment is consulted only when the filterMask asks for it.
 */
#include "screens/unit_type_palette.h"

#include "gui/gui_manager.h"
#include "gui/ob_list_box.h"
#include "regions/technology_table.h"
#include "screens/department_list_support.h"
#include "screens/game_interface.h"
#include "screens/list_fill.h"
#include "screens/unit_rows.h"
#include "units/unit_branch_masks.h"
#include "world/region.h"
#include "world/world.h"

namespace {

// Group g stands for class 0x100 << g, so group 3 is 0x800, the same bit as kNoPlacementBits.
constexpr int kGroups = 4;

// The open departments whose structure types the pick lists offer.
namespace open_department {
inline constexpr int kResearch = 2, kState = 4, kOperations = 5, kDefence = 6;
inline constexpr int kUnits = CGameInterface::kUnitDepartment;
}  // namespace open_department

// Kind bytes of the works the departments run.
namespace works_kind {
inline constexpr uint8_t kBase = 0, kResearch = 1, kMilitary = 2, kState = 4;
}  // namespace works_kind

constexpr uint32_t kBaseFlag2 = 0x10;      // a base units draw on
constexpr uint32_t kNavalSiteFlag2 = 0x8;  // a site for ships
constexpr uint32_t kAirSiteFlag = 0x100;   // a site for aircraft (the first flag word)

bool ServesAnyBranch(const UnitType& type) {
  for (int branch = 0; branch < kUnitBranchCount; ++branch)
    if (TypeWorksForBranch(type, branch)) return true;
  return false;
}

// Bits 0x2 and 0x8 share a group: placement 0x6 gives 0x200 and 0x400, and 0xA gives 0x200 alone.
// A value with none of the four low bits set, but not zero, gives no class.
uint32_t PlacementClasses(uint8_t placement) {
  if (placement == 0) return palette_class::kNoPlacementBits;
  uint32_t classes = 0;
  if (placement & 0x1) classes |= palette_class::kFirstGroup;
  if (placement & (0x2 | 0x8)) classes |= palette_class::kFirstGroup << 1;
  if (placement & 0x4) classes |= palette_class::kFirstGroup << 2;
  return classes;
}

}  // namespace

bool UnitTypeMatchesDepartment(const CGameInterface& ui, const UnitType& type) {
  const bool base = type.hexKindByte == works_kind::kBase && (type.typeFlags2 & kBaseFlag2) != 0;
  const bool branchBase = base && type.byte13 != 0 && ServesAnyBranch(type);
  const bool crewed = base && type.manpowerByte != 0;
  switch (ui.department) {
    case open_department::kResearch:
      return type.hexKindByte == works_kind::kResearch;
    case open_department::kState:
      return type.hexKindByte == works_kind::kState;
    case open_department::kOperations:
      return branchBase;
    case open_department::kDefence:
      return type.hexKindByte == works_kind::kMilitary || crewed;
    case open_department::kUnits: {
      const bool site = (type.typeFlags2 & kNavalSiteFlag2) != 0 || (type.typeFlags & kAirSiteFlag) != 0;
      // A ship or aircraft site matches here even if it also suits operations or defence; other
      // bases match only when those two departments don't claim them.
      return base && (site || (!branchBase && !crewed));
    }
    default:
      return false;
  }
}

int32_t FillUnitTypePalette(CGameInterface& ui, Coblistbox& list, bool grouped) {
  CWorld& world = ui.TheWorld();
  const bool inGame = ui.Gui().mode == CGuiManager::kModeGame;
  // A negative bound region skips the availability test below, while a number without a region
  // rejects every type in a game.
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
    uint32_t classes = palette_class::kAny | PlacementClasses(type.placementByte);
    if ((mask & palette_class::kSuitsDepartment) && UnitTypeMatchesDepartment(ui, type))
      classes |= palette_class::kSuitsDepartment;
    if (mask != 0 && (classes & mask) == 0) continue;
    const BindingValue value = BindingValue::Number(static_cast<int32_t>(id));
    bool countedOnce = false;
    for (int group = 0; group < (grouped ? kGroups : 1); ++group) {
      if (grouped && (classes & (palette_class::kFirstGroup << group)) == 0) continue;
      // Tallied before the row test, so groups that list no rows still have a count. Placement 0x3
      // adds one to groups 0 and 1, but only one to the returned total.
      ++counts[static_cast<size_t>(group)];
      countedOnce = true;
      if (!ListsGroupRows(list, grouped, group)) continue;
      if (list.sortByValue == 0) {
        fill.AddByText(group, value, type.name, type.name);
      } else {
        // The negated number puts later types first: 40 gets -40, ahead of 12 with -12.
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
