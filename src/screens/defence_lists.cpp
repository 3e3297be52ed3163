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
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr int kClassGroups = 22;
// The group counts a detail fill clears: its five groups and the slot's others, which it never fills.
constexpr int kDetailCountedGroups = 16;
constexpr char kDetailHeaderScreen[] = "DEF2_5_LB1";
// A type flagged as pooled is a multi-group type: it serves every group its group mask names, the
// class bits the loader derives for pooled types (bit g for group g).
constexpr uint32_t kMultiGroupFlag = unit_type_flags::kPooled;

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

// Calls each(id, type) for every type in use (named, of a non-zero count, neither switched off nor a
// structure) that `wanted` takes and whose availability class for the region shares a bit with
// `mask` (0: any class, which is then not worked out).
template <class Wanted, class Each>
void ForEachListedType(CWorld& world, CRegion* region, uint32_t mask, Wanted wanted, Each each) {
  const size_t types = UnitTypeTableCount(world);
  for (size_t id = 1; id < types; ++id) {
    const UnitType& type = world.unitTypes[id];
    if (type.name.empty() || !IsBuildableType(type) || !wanted(type)) continue;
    if (mask != 0 && (AvailabilityClass(world, region, static_cast<int>(id)) & mask) == 0) continue;
    each(id, type);
  }
}

// What a type's row sorts by; numbers sort largest first.
enum class TypeKey { kWorth, kRarity, kName, kNumber };

void GatherType(ListFill& fill, const CWorld& world, int group, size_t id, const UnitType& type, TypeKey key) {
  const BindingValue value = BindingValue::Number(static_cast<int32_t>(id));
  const CRegion* local = world.localRegion;
  switch (key) {
    case TypeKey::kWorth:
      fill.AddByKey(group, value, local != nullptr ? -type.SumAttributes(world, *local) : 0.0f, type.name);
      break;
    case TypeKey::kRarity:
      fill.AddByKey(group, value, -static_cast<float>(type.rarity), type.name);
      break;
    case TypeKey::kName:
      fill.AddByText(group, value, type.name, type.name);
      break;
    case TypeKey::kNumber:
      fill.AddByKey(group, value, -static_cast<float>(id), type.name);
  }
}

}  // namespace

int32_t FillDefenceTypeList(CGameInterface& ui, Coblistbox& list, bool grouped, int32_t* counter) {
  CWorld& world = ui.TheWorld();
  // The sort by summed attributes reads the local region's confirmed state (its state flags, its
  // quality shares), which the simulation thread writes under its lock while a game runs.
  const std::lock_guard<std::recursive_mutex> simulation(world.Lock(WorldLock::kSimulation));
  CRegion* region = world.PlayerRegion(ui.boundRegion);
  const int branch = ui.branchFilter;
  ListFill fill(list, kClassGroups);
  auto& counts = ClearedGroupCounts(ui, 32);
  int32_t counted = 0;
  const uint32_t branchClasses = branch >= 0 && branch < kUnitBranchCount ? kBranchMasks[branch] : 0;
  const TypeKey key = list.sortByValue == 0   ? TypeKey::kWorth
                      : list.sortByValue == 2 ? TypeKey::kRarity
                      : list.sortByValue == 3 ? TypeKey::kName
                                              : TypeKey::kNumber;
  const auto ofBranch = [branch](const UnitType& type) {
    return BranchOfType(type) == branch && type.classIndex < kClassGroups;
  };
  ForEachListedType(world, region, list.filterMask, ofBranch, [&](size_t id, const UnitType& type) {
    const int group = type.classIndex;
    // Only the branch's classes show.
    if ((branchClasses & (1u << group)) != 0 && ListsGroupRows(list, grouped, group))
      GatherType(fill, world, group, id, type, key);
    ++counts[static_cast<size_t>(group)];
    ++counted;
    if (counter != nullptr) ++*counter;
  });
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

int32_t FillDefenceDetailList(CGameInterface& ui, Coblistbox& list, CHap* rowTemplate, int region, int32_t sortMode,
                              bool grouped, int32_t* counter) {
  CHap* const header = ui.RowTemplate(kDetailHeaderScreen);
  CWorld& world = ui.TheWorld();
  // As in the type list: the sort by summed attributes reads the local region's confirmed state.
  const std::lock_guard<std::recursive_mutex> simulation(world.Lock(WorldLock::kSimulation));
  // The header screen decides which groups gather rows, so it is the list's before the first one.
  const HeaderScreenScope headers(list, header);
  ListFill fill(list, kDefenceDetailGroups);
  auto& counts = ClearedGroupCounts(ui, kDetailCountedGroups);
  int32_t counted = 0;
  const TypeKey key = sortMode == 0 ? TypeKey::kWorth : sortMode == 1 ? TypeKey::kName : TypeKey::kNumber;
  const auto multiGroup = [](const UnitType& type) { return (type.typeFlags & kMultiGroupFlag) != 0; };
  CRegion* owner = world.PlayerRegion(region);
  ForEachListedType(world, owner, list.filterMask, multiGroup, [&](size_t id, const UnitType& type) {
    bool inAGroup = false;
    for (int group = 0; group < kDefenceDetailGroups; ++group) {
      if ((type.classBits & (1u << group)) == 0) continue;
      inAGroup = true;
      if (ListsGroupRows(list, grouped, group)) GatherType(fill, world, group, id, type, key);
      ++counts[static_cast<size_t>(group)];
    }
    if (!inAGroup) return;
    ++counted;
    if (counter != nullptr) ++*counter;
  });
  ListFill::RowOptions options;
  options.grouped = grouped;
  options.headerCounts = std::span<const uint32_t>(counts.data(), kDefenceDetailGroups);
  CHap* const templates[] = {rowTemplate};
  fill.Emit(templates, options);
  fill.Finish(nullptr, false);
  return counted;
}
