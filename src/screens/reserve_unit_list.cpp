// The reserve's units that are not ready yet: those of the chosen branch being built or refitted
// off the map, the refitting ones in the first group, the others in the second, each in the order
// of the world's unit list.
#include "gui/ob_list_box.h"
#include "screens/department_list_support.h"
#include "screens/game_interface.h"
#include "screens/list_fill.h"
#include "screens/unit_labels.h"
#include "screens/unit_rows.h"
#include "units/unit_shared_reads.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace {

constexpr int kBuckets = 2;
constexpr int kRefitBucket = 0, kBuildingBucket = 1;

// Kinds the list's filterMask picks from: every unit listed is of the first, one standing on the
// view centre of the second too.
namespace reserve_kind {
inline constexpr uint32_t kAny = 0x1;
inline constexpr uint32_t kOnViewCentre = 0x2;
}  // namespace reserve_kind

// Off the map and not finished: a new unit being built or one in refit.
constexpr uint32_t kNotReady = order_word15::kReserve | order_word15::kUnderRepair;
// A marked unit (bit 0 of the move flags) counts once more in the first group's count.
constexpr uint32_t kMarked = 0x1;

}  // namespace

int32_t CGameInterface::FillReserveUnitList(Coblistbox& list, bool grouped, bool textRows) {
  CWorld& world = TheWorld();
  const CWorld::UnitReadHold unitReaders(world);
  ListFill fill(list, kBuckets);
  auto& counts = ClearedGroupCounts(*this, 16);
  const uint32_t mask = list.filterMask;
  const uint32_t viewCentre = SelectedHex();
  int32_t counted = 0;
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit_reads::Flags(unit) & (unit_flags::kDead | unit_flags::kStructure)) return true;
    if (unit_reads::TypeNumber(unit) == 0) return true;
    const uint32_t word12 = unit_reads::WorkingOrderWord(unit, order_word::kMask);
    if (word12 & order_word12::kHold) return true;
    if (LoadUnitField(unit.rec.branch) != branchFilter) return true;
    if (boundRegion >= 0 && boundRegion != unit_reads::Owner(unit)) return true;
    if ((unit_reads::WorkingOrderWord(unit, order_word::kDeployment) & kNotReady) != kNotReady) return true;
    uint32_t kinds = reserve_kind::kAny;
    if (unit_reads::Position(unit) == viewCentre) kinds |= reserve_kind::kOnViewCentre;
    if (mask != 0 && (kinds & mask) == 0) return true;
    const int bucket = (word12 & order_word12::kRefit) ? kRefitBucket : kBuildingBucket;
    if (ListsGroupRows(list, grouped, bucket))
      fill.AddInOrder(bucket, BindingValue::Reference(&unit), FormatLabel(world, &unit, true));
    ++counts[static_cast<size_t>(bucket)];
    if (LoadUnitField(unit.rec.moveFlags) & kMarked) ++counts[kRefitBucket];
    ++counted;
    return true;
  });
  EmitUnitRows(fill, grouped, textRows);
  fill.Finish(nullptr, false);
  return counted;
}
