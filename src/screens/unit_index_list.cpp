// The unit department's list of the player's units: the selection's units, the active ones and the
// others, each group of rows under its header, then the hot-key groups in use.
#include <algorithm>
#include <cstdio>
#include <string>

#include "gui/gui_manager.h"
#include "gui/ob_list_box.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "screens/game_interface.h"
#include "screens/list_fill.h"
#include "screens/unit_rows.h"
#include "units/unit_shared_reads.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

// The four bucket numbers below index both the gathered rows and the counts, so they must stay
// below this.
constexpr int kBuckets = 4;
constexpr int kSelectionBucket = 0, kActiveBucket = 1, kIdleBucket = 2, kGroupBucket = 3;
// Groups are numbered from 1, as 0 on a unit means it belongs to none.
constexpr int kLastGroup = 255;
constexpr char kGroupRowScreen[] = "UNI1_LB2";

// filterMask bits: the filters, and the kinds of rows listed.
namespace index_filter {
inline constexpr uint32_t kBranch = 0x1;
inline constexpr uint32_t kOnViewCentre = 0x2;
inline constexpr uint32_t kBranchPlusOne = 0x4;
inline constexpr uint32_t kFlagged = 0x10;  // units of move flag bit 0; with grouping, the selection too
inline constexpr uint32_t kActive = 0x20;
inline constexpr uint32_t kIdle = 0x40;
inline constexpr uint32_t kGroups = 0x80;
inline constexpr uint32_t kCategory = 0x100;
inline constexpr uint32_t kTypeFigure = 0x200;
}  // namespace index_filter

constexpr uint32_t kDeploymentPending = 0x2;  // order word 15: on its way out of the reserve
constexpr uint32_t kQuarterFigure = 0x1000;   // type flag word 1: the figure counts four to one

// The value the minimum filter compares. With the quarter flag and a category other than 0, a
// figure of 10 gives 2, the fraction being dropped; in category 0 only class 8 is quartered, so
// class 3 keeps its 10.
int32_t TypeFigure(const UnitType& type) {
  const bool quartered = (type.typeFlags & kQuarterFigure) && (type.category != 0 || type.classIndex == 8);
  return quartered ? type.speedFigure / 4 : type.speedFigure;
}

bool IsActive(const CUnitList& unit) {
  return unit.IsLive() &&
         (LoadOrderWord(unit.rec.workingOrders, order_word::kDeployment) & order_word15::kReserve) == 0;
}

}  // namespace

// Works in three passes: the world's units, then the selection, then the groups. The result counts
// only the units accepted in the first pass; selection and group rows show up in groupCounts
// alone.
int32_t CGameInterface::FillUnitIndexList(Coblistbox& list, bool grouped, bool textRows) {
  namespace f = index_filter;
  CWorld& world = TheWorld();
  // Held until the function returns, so it covers the walk, the selection pass and EmitUnitRows.
  const CWorld::UnitReadHold unitReaders(world);
  ListFill fill(list, kBuckets);
  // The clamp keeps a slot outside the range from indexing past the array: slot -1 uses the counts
  // of slot 0.
  auto& counts = groupCounts[static_cast<size_t>(std::clamp(currentBindingSlot, 0, kBindingSlots - 1))];
  std::fill_n(counts.begin(), 16, 0u);
  // The tallies are rebuilt on each fill, with -1 for a group whose first member is yet to be met.
  // The name is left alone, as the group rows use it below.
  for (int g = 1; g <= kLastGroup; ++g) {
    UnitGroupEntry& entry = unitGroups[static_cast<size_t>(g)];
    entry.number = g;
    entry.unitCount = 0;
    entry.branch = -1;
  }
  const uint32_t mask = list.filterMask;
  const uint32_t viewCentre = SelectedHex();
  int32_t counted = 0;
  // Returning true moves on to the next unit, so each early return skips one unit and never ends
  // the walk.
  world.ForEachUnit([&](CUnitList& unit) {
    const uint32_t flags = unit_reads::Flags(unit);
    if (flags & (unit_flags::kDead | unit_flags::kStructure | unit_flags::kCarried)) return true;
    if (unit_reads::TypeNumber(unit) == 0 || unit.type == nullptr) return true;
    if (LoadOrderWord(unit.rec.confirmedOrders, order_word::kDeployment) & kDeploymentPending) return true;
    // Base-bound units are dropped only when the list asks for active or idle units.
    if ((mask & (f::kActive | f::kIdle)) && (flags & unit_flags::kBaseBound)) return true;
    if (boundRegion >= 0 && boundRegion != unit_reads::Owner(unit)) return true;
    if (const uint32_t carrier = LoadUnitField(unit.rec.carrier); carrier != 0) {
      const CUnitList* holder = world.UnitByIdentity(carrier);
      if (holder == nullptr || holder->Position() == 0) return true;
    }
    const int branch = unit.rec.branch;
    // Tallied before the list's own filters, so a group's count includes units that the filters
    // below leave out. Members of branches 1 and 1 leave the entry at 1; a further one of branch 2
    // turns it to 4, meaning mixed, and it stays so.
    if (const int group = LoadUnitField(unit.rec.groupNumber); group != 0) {
      UnitGroupEntry& entry = unitGroups[static_cast<size_t>(group)];
      ++entry.unitCount;
      if (entry.branch == -1)
        entry.branch = branch;
      else if (entry.branch < 4 && entry.branch != branch)
        entry.branch = 4;
    }
    if ((mask & f::kBranch) && branch != branchFilter) return true;
    // Here 0 means no restriction, and 3 lets only branch 2 through.
    if ((mask & f::kBranchPlusOne) && branchFilterPlusOne > 0 && branch != branchFilterPlusOne - 1) return true;
    if ((mask & f::kOnViewCentre) && unit.Position() != viewCentre) return true;
    if ((mask & f::kCategory) && categoryFilter >= 0 && unit.type->category != categoryFilter) return true;
    if ((mask & f::kTypeFigure) && TypeFigure(*unit.type) < minimumTypeValueFilter) return true;
    const bool active = IsActive(unit);
    // One shared bit is enough to be listed. An idle flagged unit has 0x50: a mask of 0x20 drops
    // it, while 0x30 keeps it through 0x10, and its row still goes to the idle bucket.
    uint32_t kinds = active ? f::kActive : f::kIdle;
    if (unit.rec.moveFlags & 0x1) kinds |= f::kFlagged;
    if ((kinds & mask) == 0) return true;
    const int bucket = active ? kActiveBucket : kIdleBucket;
    // The unit is counted even when ListsGroupRows refuses its row.
    if (ListsGroupRows(list, grouped, bucket)) GatherUnitRow(world, list, fill, bucket, &unit);
    ++counts[static_cast<size_t>(bucket)];
    ++counted;
    return true;
  });
  // The filters above don't apply to these rows, and a selected unit that passed them is gathered
  // a second time under its other bucket.
  if (grouped && (mask & f::kFlagged) && Gui().pointerModes.selectionFlags[0] != 0 && !unitSelection.Empty()) {
    for (const uint32_t id : unitSelection.Selection()) {
      CUnitList* unit = world.FindUnitById(id);
      if (unit == nullptr || !unit->IsLive()) continue;
      if (ListsGroupRows(list, grouped, kSelectionBucket)) GatherUnitRow(world, list, fill, kSelectionBucket, unit);
      ++counts[kSelectionBucket];
    }
  }
  std::vector<int> groupRows;
  if (mask & f::kGroups) {
    for (int g = 1; g <= kLastGroup; ++g) {
      // Needs the tallies of the finished walk, so this pass can't move ahead of it.
      if (unitGroups[static_cast<size_t>(g)].unitCount <= 0) continue;
      ++counts[kGroupBucket];
      if (ListsGroupRows(list, grouped, kGroupBucket)) groupRows.push_back(g);
    }
  }
  EmitUnitRows(fill, grouped, textRows);
  // The groups' rows follow their header: a row of the group template, or a text naming the group.
  CHap* owner = list.Owner();
  // Without an owner or a screen of that name the groups fall back to text rows.
  CHap* groupRow = owner != nullptr ? FindHap(owner->List(), kGroupRowScreen) : nullptr;
  for (const int g : groupRows) {
    if (groupRow != nullptr && !textRows) {
      list.AddHapRow(0, 0, groupRow, BindingValue::Number(g), false, false, false);
      continue;
    }
    const UnitGroupEntry& entry = unitGroups[static_cast<size_t>(g)];
    char text[64];
    // Group 7 without a name becomes "[ 7] Group". A longer name is cut to fit the buffer.
    std::snprintf(text, sizeof text, "[%2d] %s", g, entry.name != nullptr ? entry.name : "Group");
    list.AddTextRowCopy(text, BindingValue::Number(g), 0, 0, false, false);
  }
  fill.Finish(nullptr, false);
  return counted;
}
