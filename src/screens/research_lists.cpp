/*
 * Fills three list boxes: two with the bound region's open research items and one with the
 * technology table. Each fill sorts its entries into the buckets of a ListFill, then emits the
 * rows and finishes the list. Entries of a group whose rows are not listed are still counted, so
 * the returned number can exceed the rows shown. The group counts belong to the interface and are
 * cleared at the start of a fill, so they describe the latest one.
 */
#include "screens/research_lists.h"

#include <string>
#include <vector>

#include "gui/ob_list_box.h"
#include "screens/department_list_support.h"
#include "screens/game_interface.h"
#include "screens/list_fill.h"
#include "screens/unit_rows.h"
#include "world/region.h"
#include "world/research_list.h"
#include "world/world.h"

namespace {

constexpr int kResearchBuckets = 7;
constexpr int kTechGroups = 7;  // categories 1..6; 0 is never shown
constexpr int kLastTechGroup = 6;

// Adds to whatever the counter already holds, so the caller sets its starting value; null means
// the figure is not wanted.
void Count(int32_t* counter) {
  if (counter != nullptr) ++*counter;
}

// The open items of the region, in list order.
std::vector<CResearchList*> OpenItems(CWorld& world, int region) {
  std::vector<CResearchList*> items;
  world.ForEachResearchItem(region, [&](CResearchList& item) {
    if ((item.Status(false) & item_status::kClosed) == 0) items.push_back(&item);
  });
  return items;
}

// Gathers the bound region's open items into bucket 0; `textSelector` is the sort selector that
// keys them by name.
int32_t GatherItems(CGameInterface& ui, Coblistbox& list, ListFill& fill, bool listed, uint32_t textSelector,
                    int32_t* totalCount, int32_t* activeCount) {
  CWorld& world = ui.TheWorld();
  const CRegion* region = world.PlayerRegion(ui.boundRegion);
  auto& counts = ClearedGroupCounts(ui, 16);
  // The group counts are already cleared here, so without a region they read zero instead of
  // keeping an earlier fill's figures.
  if (region == nullptr) return 0;
  int32_t gathered = 0;
  for (CResearchList* item : OpenItems(world, ui.boundRegion)) {
    const int index = static_cast<int>(item->rec.itemIndex);
    if (listed) {
      const BindingValue value = BindingValue::Reference(item);
      if (list.sortByValue == textSelector) {
        const std::string name = region->GetItemName(world, item->rec.kind, index);
        fill.AddByText(0, value, name, name);
      } else {
        // The key is the negated item index, 12 giving -12, so keys run opposite to the indices.
        fill.AddByKey(0, value, -static_cast<float>(index), {});
      }
    }
    ++counts[0];
    ++gathered;
    Count(totalCount);
    if (item->Status(false) & item_status::kQueued) Count(activeCount);
  }
  return gathered;
}

// The kinds of technology `index` for the region, tested in the list's order of precedence.
uint32_t TechKinds(CWorld& world, const CGameInterface& ui, const CRegion* region, uint32_t mask, int index) {
  const TechRecord& tech = world.techs[static_cast<size_t>(index)];
  const int selected = ui.selectedTechnology;
  // The first of these three mask bits found set decides the answer alone: a mask that also holds
  // kKnown still yields only kLeadsToSelected or 0.
  if (mask & tech_kind::kLeadsToSelected) {
    const bool leads = region != nullptr && selected >= 0 && static_cast<size_t>(selected) < world.techs.size() &&
                       region->IsTechPrerequisiteOf(world, selected, index);
    return leads ? tech_kind::kLeadsToSelected : 0;
  }
  if (mask & tech_kind::kFollowsSelected) {
    const bool follows = tech.prerequisites[0] == selected || tech.prerequisites[1] == selected;
    return follows ? tech_kind::kFollowsSelected : 0;
  }
  if (mask & tech_kind::kUsesChosenType) {
    const int type = ui.chosenUnitType;
    if (type <= 0 || static_cast<size_t>(type) >= world.unitTypes.size()) return 0;
    const auto& required = world.unitTypes[static_cast<size_t>(type)].requiredTechs;
    return required[0] == index || required[1] == index ? tech_kind::kUsesChosenType : 0;
  }
  if (region == nullptr) return 0;
  // Tested before the prerequisites, so a technology the region has is not reported as
  // researchable too.
  if (region->HasTech(world, index)) return tech_kind::kKnown;
  // A prerequisite of 0 or less is an empty slot and counts as met, so a technology with two empty
  // slots is researchable at once.
  const auto known = [&](int prerequisite) { return prerequisite <= 0 || region->HasTech(world, prerequisite); };
  return known(tech.prerequisites[0]) && known(tech.prerequisites[1]) ? tech_kind::kResearchable : 0;
}

}  // namespace

int32_t FillResearchQueueList(CGameInterface& ui, Coblistbox& list, bool grouped, int32_t* totalCount,
                              int32_t* activeCount) {
  ListFill fill(list, kResearchBuckets);
  // Sort selector 0 orders by name here, while FillResearchList uses 1 for that.
  const int32_t gathered = GatherItems(ui, list, fill, ListsGroupRows(list, grouped, 0), 0, totalCount, activeCount);
  ListFill::RowOptions options;
  options.grouped = grouped;
  fill.Emit({}, options);
  fill.Finish(EmptyListText(), false);
  return gathered;
}

int32_t FillResearchList(CGameInterface& ui, Coblistbox& list, int32_t* totalCount, int32_t* activeCount) {
  CHap* header = ui.RowTemplate("RES1_LB0");
  CHap* rows = ui.RowTemplate("RES1_LB1");
  ListFill fill(list, kResearchBuckets);
  // The rows hang under group 1, although their items are gathered in bucket 0.
  const bool open = list.GroupOpen() && list.OpenGroup() == 1;
  const int32_t gathered = GatherItems(ui, list, fill, open, 1, totalCount, activeCount);
  // Added before the rows are emitted, and also while the group is closed.
  if (header != nullptr) {
    if (Cobjects* row = list.AddHapRow(0, 0, header, BindingValue::Number(0), false, false, false)) row->sysUse = 1;
  }
  if (open) {
    CHap* const templates[] = {rows};
    fill.Emit(templates, {});
  }
  // The header row alone makes the list non-empty, so the empty-list text appears only when
  // neither a header nor an item row was added.
  fill.Finish(list.FirstRow() == nullptr ? EmptyListText() : nullptr, false);
  return gathered;
}

int32_t FillTechList(CGameInterface& ui, Coblistbox& list, bool grouped, int32_t* totalCount, int32_t* activeCount) {
  CWorld& world = ui.TheWorld();
  const CRegion* region = world.PlayerRegion(ui.boundRegion);
  ListFill fill(list, kTechGroups);
  auto& counts = ClearedGroupCounts(ui, 16);
  const uint32_t mask = list.filterMask;
  int32_t listed = 0;
  for (size_t i = 0; i < world.techs.size(); ++i) {
    const TechRecord& tech = world.techs[i];
    const int index = static_cast<int>(i);
    // Skipped ahead of the counting, so these technologies enter no total.
    if (tech.category == 0 || tech.category > kLastTechGroup) continue;
    const uint32_t kinds = TechKinds(world, ui, region, mask, index);
    // A mask of 0 filters nothing; otherwise one shared bit is enough to keep the technology.
    if (mask != 0 && (kinds & mask) == 0) continue;
    // Ungrouped, every technology goes into bucket 1, whatever its category.
    const int group = grouped ? tech.category : 1;
    if (ListsGroupRows(list, grouped, group)) {
      const BindingValue value = BindingValue::Number(index);
      if (list.sortByValue == 0) {
        fill.AddByText(group, value, tech.name, tech.name);
      } else if (list.sortByValue == 1) {
        // Negated like the index key below: level 3 becomes -3.
        fill.AddByKey(group, value, -static_cast<float>(tech.levelByte), tech.name);
      } else {
        fill.AddByKey(group, value, -static_cast<float>(index), tech.name);
      }
    }
    ++counts[static_cast<size_t>(group)];
    ++listed;
    Count(totalCount);
    Count(activeCount);
  }
  ListFill::RowOptions options;
  options.grouped = grouped;
  // A view of the first seven counts, not a copy, so the counting has to be complete before Emit
  // reads them.
  options.headerCounts = std::span<const uint32_t>(counts.data(), kTechGroups);
  fill.Emit({}, options);
  fill.Finish(nullptr, false);
  return listed;
}
