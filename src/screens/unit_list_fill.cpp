// The unit lists of the map's popups and the hex and selection panels: the units of a hex or of the
// player's selection, labelled, sorted and grouped as the list asks.
#include <algorithm>
#include <mutex>
#include <vector>

#include "gui/ob_list_box.h"
#include "screens/game_interface.h"
#include "screens/list_fill.h"
#include "screens/unit_rows.h"
#include "units/unit_shared_reads.h"
#include "world/hex_unit_queries.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

constexpr int kBuckets = 4;

namespace kind {
inline constexpr uint32_t kField = 0x1;
inline constexpr uint32_t kPlaced = 0x2;
inline constexpr uint32_t kCarried = 0x4;
// A unit an aimed order may aim at: one of a region the local region is at war with. The order
// records of the sample carry no allowance by relation of their own, so war decides.
inline constexpr uint32_t kOrderTarget = 0x8;
}  // namespace kind
constexpr uint32_t kSkipBaseBound = 0x40;  // filterMask option

uint32_t KindsOf(uint32_t flags) {
  if (flags & unit_flags::kStructure) return kind::kPlaced;
  return (flags & unit_flags::kCarried) ? kind::kCarried : kind::kField;
}

// A hex list groups by branch with the air branch first; a selection list by category.
int BucketOf(const CUnitList& unit, bool fromHex) {
  if (!fromHex) return unit.rec.category;
  constexpr int kHexBucketOfBranch[] = {1, 0, 2, 3};
  return unit.rec.branch < 4 ? kHexBucketOfBranch[unit.rec.branch] : kBuckets;
}

// The units the list looks at, in chain order or in the order the group list gathered them.
std::vector<CUnitList*> SourceUnits(CWorld& world, const UnitSelection& selection, std::optional<uint32_t> cell) {
  std::vector<CUnitList*> units;
  if (cell) {
    world.ForEachUnitOnHex(*cell, [&](CUnitList& unit) {
      units.push_back(&unit);
      return true;
    });
  } else {
    for (const uint32_t id : selection.Group())
      if (CUnitList* unit = world.FindUnitById(id)) units.push_back(unit);
  }
  return units;
}

}  // namespace

int32_t CGameInterface::FillUnitList(Coblistbox& list, std::optional<uint32_t> cell, bool grouped, bool textRows) {
  CWorld& world = TheWorld();
  const CWorld::UnitReadHold unitReaders(world);
  ListFill fill(list, kBuckets);
  auto& counts = groupCounts[static_cast<size_t>(std::clamp(currentBindingSlot, 0, kBindingSlots - 1))];
  std::fill_n(counts.begin(), 16, 0u);
  const CRegion* local = world.localRegion;
  const bool fog = local != nullptr && (world.sessionSettings.optionFlags & session_options::kFogOfWar) != 0;
  const uint32_t mask = list.filterMask;
  int32_t counted = 0;
  for (CUnitList* unit : SourceUnits(world, unitSelection, cell)) {
    const uint32_t flags = unit_reads::Flags(*unit);
    const int owner = unit_reads::Owner(*unit);
    if ((flags & unit_flags::kDead) != 0 || unit_reads::TypeNumber(*unit) == 0) continue;
    if (fog && owner != local->regionNumber && !SeenBy(*local, *unit)) continue;
    if ((flags & unit_flags::kBaseBound) && (mask & kSkipBaseBound)) continue;
    if (boundRegion >= 0 && boundRegion != owner) continue;
    uint32_t kinds = KindsOf(flags);
    if ((kinds != kind::kPlaced || (mask & kind::kPlaced)) && (mask & kind::kOrderTarget) && local != nullptr &&
        owner != local->regionNumber && local->HasRelation(true, owner, relation_mask::kAtWar))
      kinds |= kind::kOrderTarget;
    if (mask != 0 && (kinds & mask) == 0) continue;
    const int bucket = BucketOf(*unit, cell.has_value());
    if (bucket >= kBuckets) continue;
    if (ListsGroupRows(list, grouped, bucket)) GatherUnitRow(world, list, fill, bucket, unit);
    ++counts[static_cast<size_t>(bucket)];
    ++counted;
  }
  EmitUnitRows(fill, grouped, textRows);
  fill.Finish(nullptr, false);
  return counted;
}
