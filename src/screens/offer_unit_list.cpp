// The unit list of the department panels (the reserve, the forces on the map): the world's units
// that stand free or wait in the reserve, filtered by the list's filterMask, in groups by the class
// of their type.
#include <algorithm>
#include <vector>

#include "gui/ob_list_box.h"
#include "screens/game_interface.h"
#include "screens/list_fill.h"
#include "screens/unit_rows.h"
#include "units/unit_selection_rules.h"
#include "units/unit_shared_reads.h"
#include "world/unit_order_bits.h"
#include "world/unit_record.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr int kClassGroups = 22;
constexpr char kNoUnits[] = "No units";

// A unit carried, placed or dead is never listed.
constexpr uint32_t kNeverListed = unit_flags::kCarried | unit_flags::kStructure | unit_flags::kDead;

namespace filter {
inline constexpr uint32_t kBranch = 0x1;
inline constexpr uint32_t kSelectedHex = 0x2;
inline constexpr uint32_t kSecondBranch = 0x4;
inline constexpr uint32_t kDropBaseBound = 0x20 | 0x40;
inline constexpr uint32_t kCategory = 0x100;
inline constexpr uint32_t kGroupNumber = 0x400;
inline constexpr uint32_t kCarriedOffMap = 0x800;
// The kinds a unit is of: 16 marked by its state flags' bit 0, 32 on the map, 64 in the reserve
// (by its working orders). A mask naming none of them lists every kind.
inline constexpr uint32_t kMarked = 0x10;
inline constexpr uint32_t kOnMap = 0x20;
inline constexpr uint32_t kInReserve = 0x40;
inline constexpr uint32_t kKinds = kMarked | kOnMap | kInReserve;
}  // namespace filter

bool BeingBuilt(const CUnitList& unit) {
  return (LoadOrderWord(unit.rec.confirmedOrders, order_word::kDeployment) & order_word15::kUnderRepair) != 0;
}

uint32_t KindsOf(const CUnitList& unit) {
  uint32_t kinds = IsInReserve(unit) ? filter::kInReserve : filter::kOnMap;
  if (LoadUnitField(unit.rec.stateFlags) & 0x1) kinds |= filter::kMarked;
  return kinds;
}

// The unit that carries this one stands at no hex.
bool CarriedOffMap(CWorld& world, const CUnitList& unit) {
  const uint32_t carrierId = LoadUnitField(unit.rec.carrier);
  const CUnitList* carrier = carrierId != 0 ? world.UnitByIdentity(carrierId) : nullptr;
  return carrier != nullptr && unit_reads::Position(*carrier) == 0;
}

}  // namespace

int32_t CGameInterface::FillOfferUnitList(Coblistbox& list, bool grouped, bool textRows, int32_t* counterA,
                                          int32_t* counterB) {
  CWorld& world = TheWorld();
  const CWorld::UnitReadHold unitReaders(world);
  std::vector<CUnitList*> units;
  world.ForEachUnit([&](CUnitList& unit) {
    units.push_back(&unit);
    return true;
  });

  ListFill fill(list, kClassGroups);
  auto& counts = groupCounts[static_cast<size_t>(std::clamp(currentBindingSlot, 0, kBindingSlots - 1))];
  counts.fill(0);
  const uint32_t mask = list.filterMask;
  const uint32_t selectedHex = SelectedHex();
  const int32_t boundGroup = boundValueCopy.NumberOr(-1);
  int32_t passed = 0, onMap = 0;
  for (CUnitList* unit : units) {
    const uint32_t flags = unit_reads::Flags(*unit);
    const UnitType* type = unit_reads::Type(*unit);
    if ((flags & kNeverListed) != 0 || unit_reads::TypeNumber(*unit) == 0 || type == nullptr) continue;
    if (BeingBuilt(*unit)) continue;
    if (boundRegion >= 0 && boundRegion != unit_reads::Owner(*unit)) continue;
    const uint8_t branch = LoadUnitField(unit->rec.branch);
    if ((mask & filter::kBranch) && branch != branchFilter) continue;
    if ((mask & filter::kSelectedHex) && unit_reads::Position(*unit) != selectedHex) continue;
    if ((mask & filter::kSecondBranch) && branchFilterPlusOne > 0 && branch != branchFilterPlusOne - 1) continue;
    if ((mask & filter::kDropBaseBound) && (flags & unit_flags::kBaseBound)) continue;
    if ((mask & filter::kCategory) && LoadUnitField(unit->rec.category) != categoryFilter) continue;
    if ((mask & filter::kGroupNumber) && LoadUnitField(unit->rec.groupNumber) != boundGroup) continue;
    if ((mask & filter::kCarriedOffMap) && !CarriedOffMap(world, *unit)) continue;
    if ((mask & filter::kKinds) != 0 && (KindsOf(*unit) & mask) == 0) continue;

    const int group = type->classIndex < kClassGroups ? type->classIndex : -1;
    if (group < 0) continue;
    ++counts[static_cast<size_t>(group)];
    ++passed;
    if (!IsInReserve(*unit)) ++onMap;
    if (ListsGroupRows(list, grouped, group)) GatherUnitRow(world, list, fill, group, unit);
  }
  if (counterA != nullptr) *counterA = onMap;
  if (counterB != nullptr) *counterB = passed;

  ListFill::RowOptions options;
  options.grouped = grouped;
  options.headerCounts = std::span<const uint32_t>(counts.data(), kClassGroups);
  options.textRows = textRows;
  fill.Emit({}, options);
  fill.Finish(kNoUnits, false);
  return passed;
}
