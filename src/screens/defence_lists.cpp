#include "screens/defence_lists.h"

#include <array>
#include <mutex>
#include <span>
#include <string>

#include "gui/ob_list_box.h"
#include "regions/technology_table.h"
#include "regions/unit_type_buildable.h"
#include "screens/department_list_support.h"
#include "screens/game_interface.h"
#include "screens/list_fill.h"
#include "screens/unit_rows.h"
#include "units/unit_branch_masks.h"
#include "world/region.h"
#include "world/research_list.h"
#include "world/world.h"

namespace {

constexpr int kClassGroups = 22;

// A type of movement group 0 is refused by a purchase (BuildUnits), so it is never listed as one to
// build, only as one to develop.
uint32_t AvailabilityClass(CWorld& world, CRegion* region, int type) {
  if (region == nullptr) return 0;
  BuildableQuery query;
  query.region = region->regionNumber;
  uint32_t classes = 0;
  const bool purchasable = world.unitTypes[static_cast<size_t>(type)].group != 0;
  if (purchasable &&
      (IsBuildable(world, type, query) || region->IsItemEntryOpen(world, false, type, item_kind::kUnitType)))
    classes |= defence_type_class::kBuildable;
  query.wantAvailable = false;
  if (IsBuildable(world, type, query)) classes |= defence_type_class::kResearchable;
  return classes;
}

}  // namespace

int32_t FillDefenceTypeList(CGameInterface& ui, Coblistbox& list, bool grouped, int32_t* counter) {
  CWorld& world = ui.TheWorld();
  // The sort by summed attributes reads the local region's confirmed state (its state flags, its
  // quality shares), which the simulation thread writes under its lock while a game runs.
  const std::lock_guard<std::recursive_mutex> simulation(world.Lock(WorldLock::kSimulation));
  CRegion* region = world.PlayerRegion(ui.boundRegion);
  const CRegion* local = world.localRegion;
  const int branch = ui.branchFilter;
  ListFill fill(list, kClassGroups);
  auto& counts = ClearedGroupCounts(ui, 32);
  const uint32_t mask = list.filterMask;
  int32_t counted = 0;
  const uint32_t branchClasses = branch >= 0 && branch < kUnitBranchCount ? kBranchMasks[branch] : 0;
  const size_t types = UnitTypeTableCount(world);
  for (size_t id = 1; id < types; ++id) {
    const UnitType& type = world.unitTypes[id];
    if (type.name.empty() || !IsBuildableType(type) || BranchOfType(type) != branch) continue;
    if (type.classIndex >= kClassGroups) continue;
    const uint32_t classes = AvailabilityClass(world, region, static_cast<int>(id));
    if (mask != 0 && (classes & mask) == 0) continue;
    const int group = type.classIndex;
    // Only the branch's classes show.
    if ((branchClasses & (1u << group)) != 0 && ListsGroupRows(list, grouped, group)) {
      const BindingValue value = BindingValue::Number(static_cast<int32_t>(id));
      switch (list.sortByValue) {
        case 0:
          fill.AddByKey(group, value, local != nullptr ? -type.SumAttributes(world, *local) : 0.0f, type.name);
          break;
        case 2:
          fill.AddByKey(group, value, -static_cast<float>(type.rarity), type.name);
          break;
        case 3:
          fill.AddByText(group, value, type.name, type.name);
          break;
        default:
          fill.AddByKey(group, value, -static_cast<float>(id), type.name);
      }
    }
    ++counts[static_cast<size_t>(group)];
    ++counted;
    if (counter != nullptr) ++*counter;
  }
  std::array<uint32_t, kClassGroups> headed{};
  for (int group = 0; group < kClassGroups; ++group)
    if (branchClasses & (1u << group)) headed[static_cast<size_t>(group)] = counts[static_cast<size_t>(group)];
  ListFill::RowOptions options;
  options.grouped = grouped;
  options.headerCounts = headed;
  fill.Emit({}, options);
  fill.Finish(nullptr, false);
  return counted;
}
