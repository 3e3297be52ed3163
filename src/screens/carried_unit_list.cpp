// The units aboard carriers (ships, air bases, transports), grouped by the platforms their types
// serve: a unit whose type serves several platforms is listed under each of them.
#include <cstdint>

#include "gui/ob_list_box.h"
#include "screens/department_list_support.h"
#include "screens/game_interface.h"
#include "screens/list_fill.h"
#include "screens/unit_rows.h"
#include "units/unit_selection_rules.h"
#include "units/unit_shared_reads.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

// The platform groups are the unit type's class bits (classBits, bit g for group g), the same
// group mask the defence detail list lists multi-group types by; the loader derives them for
// pooled types.
constexpr int kPlatformGroups = 5;
constexpr int kCountedGroups = 16;
constexpr uint32_t kClassMaskBits = 0xFF;  // the part of filterMask the class bits are matched with
constexpr uint32_t kShownGroupBits = (1u << kPlatformGroups) - 1;

// filterMask 0x200: only the types of the two class-32 flags of the second flag word.
constexpr uint32_t kFlaggedTypesOnly = 0x200;
constexpr uint32_t kFlaggedTypes = unit_type_flags2::kClassBit32a | unit_type_flags2::kClassBit32b;

// Carried units that are out of the fight or not really aboard are left out.
constexpr uint32_t kLeftOut = unit_flags::kDead | unit_flags::kHeldBack;
constexpr float kLeastStrength = 1.0f;  // a whole element at least
// Confirmed off the map, and not on its way out of the reserve.
constexpr uint32_t kAboardBits = order_word15::kReserve | order_word15::kUnderRepair;
constexpr uint32_t kAboard = order_word15::kReserve;

}  // namespace

int32_t CGameInterface::FillCarriedUnitList(Coblistbox& list, bool grouped, bool textRows, int32_t* activeCount,
                                            int32_t* totalCount) {
  CWorld& world = TheWorld();
  const CWorld::UnitReadHold unitReaders(world);
  ListFill fill(list, kPlatformGroups, true);
  auto& counts = ClearedGroupCounts(*this, kCountedGroups);
  const uint32_t mask = list.filterMask;
  int32_t counted = 0;
  world.ForEachUnit([&](CUnitList& unit) {
    const uint32_t flags = unit_reads::Flags(unit);
    if ((flags & unit_flags::kCarried) == 0 || (flags & kLeftOut) != 0) return true;
    if (LoadUnitField(unit.rec.strength) < kLeastStrength) return true;
    const UnitType* type = unit_reads::Type(unit);
    if (unit_reads::TypeNumber(unit) == 0 || type == nullptr) return true;
    if ((LoadOrderWord(unit.rec.confirmedOrders, order_word::kDeployment) & kAboardBits) != kAboard) return true;
    if (boundRegion >= 0 && boundRegion != unit_reads::Owner(unit)) return true;
    const uint32_t classBits = type->classBits;
    if ((classBits & mask & kClassMaskBits) == 0) return true;
    if ((mask & kFlaggedTypesOnly) && (type->typeFlags2 & kFlaggedTypes) == 0) return true;
    for (int group = 0; group < kPlatformGroups; ++group) {
      if ((classBits & (1u << group)) == 0) continue;
      if (ListsGroupRows(list, grouped, group))
        GatherUnitRow(world, list, fill, group, &unit, TypeNumberOrder::kDescending);
      ++counts[static_cast<size_t>(group)];
    }
    ++counted;
    if (totalCount != nullptr) ++*totalCount;
    // Alive and typed it is already; active means on the map by its working orders.
    if (activeCount != nullptr && !IsInReserve(unit)) ++*activeCount;
    return true;
  });
  EmitUnitRows(fill, grouped, textRows, mask & kShownGroupBits);
  fill.Finish(nullptr, false);
  return counted;
}
