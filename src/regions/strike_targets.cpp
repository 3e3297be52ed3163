// The targets of a strike: every structure at the centre of a hex of a region at war with the
// striking one, scored by what stands on its hex.
#include <algorithm>

#include "regions/relation_rules.h"
#include "regions/strike_launch.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"

using namespace relation_rules;

namespace {

constexpr int kTargetList = 5;
constexpr uint8_t kHexCentre = 6;
// Indexed by the result of TypeClass, so a class number and its place here must change together.
// No weight is above zero: the more a structure is worth to the striker, the lower the score.
constexpr float kClassWeights[16] = {0, -2, -10, -25, 0, -1, -1, -10, -10, -12, -50, -15, -30, -2, -5, -35};

// The first test that matches decides, so the order of the tests is part of the rule. With 0x1000
// set the highest of the three placement bits wins: placement 0x6 gives class 3, weight -25.
int TypeClass(const UnitType& type) {
  const uint32_t flags = type.typeFlags2;
  const uint8_t placement = type.placementByte;
  if ((flags & 0x1000) != 0) return (placement & 0x4) ? 3 : (placement & 0x2) ? 2 : (placement & 0x1) ? 1 : 0;
  if ((flags & 0x40) != 0) return 1;
  if ((flags & 0x20) != 0) return 5;
  if ((flags & 0x10) != 0) {
    // Kinds 1 to 4 map to classes 9 to 12; kind 2 gives class 10, weight -50.
    if (type.hexKindByte >= 1 && type.hexKindByte <= 4) return 8 + type.hexKindByte;
    if (type.hexKindByte == 0 && type.manpowerByte != 0) return 8;
    if (type.hexKindByte == 0 && type.byte13 != 0) return 7;
    return type.prerequisiteTypes[0] != 0 ? 15 : 13;
  }
  if ((flags & 0x100) != 0) return 14;
  if ((placement & 0x1) != 0) return 6;
  if (placement == 0) return 4;
  return 0;
}

bool StandsAsTarget(const CUnitList& unit) {
  return unit.IsStructure() && unit.IsLive() && unit.type != nullptr && !unit.IsHeldBack();
}

}  // namespace

float StrikeTypeWeight(const UnitType& type) { return kClassWeights[TypeClass(type)]; }

std::vector<StrikeTarget> ChooseStrikeTargets(CWorld& world, const CRegion& region) {
  std::vector<StrikeTarget> targets;
  const RegionState& ties = region.confirmed;
  const int last = world.HighestSlot();
  for (int number = 1; number <= last; ++number) {
    if (number == region.regionNumber || ActiveRegion(world, number) == nullptr) continue;
    if (ties.alliedSet.Has(number) || !ties.warSet.Has(number)) continue;
    UnitScheduleList* list = world.schedules.List(0, number, kTargetList);
    if (list == nullptr) continue;
    for (uint32_t index = 1; index < list->Count(); ++index) {
      const UnitScheduleEntry* entry = list->Entry(index);
      CUnitList* unit = entry != nullptr ? entry->unit : nullptr;
      if (unit == nullptr || !StandsAsTarget(*unit) || unit->rec.owner != number || unit->rec.positionByte != kHexCentre ||
          (unit->rec.confirmedOrders.word[15] & order_word15::kReserve) != 0)
        continue;
      const std::optional<uint32_t> cell = world.map.CellIndexOf(unit->Position());
      if (!cell) continue;
      float score = 0;
      // The sum takes in the candidate itself and the structures around it whoever owns them, so
      // two targets on one hex get the same score.
      world.ForEachUnitOnHex(*cell, [&](CUnitList& there) {
        if (StandsAsTarget(there)) score += StrikeTypeWeight(*there.type);
        return true;
      });
      const uint32_t* value = world.map.ValueEntry(*cell);
      // The hex value mainly separates targets of equal weight: a decoded value of 500000 lowers
      // the score by 0.5.
      if (value != nullptr) score -= static_cast<float>(DecodeHexValue(HexValueCode(*value))) * 0.000001f;
      targets.push_back({unit, score});
    }
  }
  // Most negative first; ties stay in order of region number, then of place in that region's list.
  std::stable_sort(targets.begin(), targets.end(),
                   [](const StrikeTarget& a, const StrikeTarget& b) { return a.score < b.score; });
  return targets;
}
