#include "units/base_rules.h"

#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"

namespace {

constexpr uint32_t kBaseType = 0x10;         // second type flag: a base units may be based on
constexpr uint32_t kServesShips = 0x100;     // second type flag: the base serves branch 2
constexpr uint32_t kServesAircraft = 0x100;  // type flag: the base serves branch 1

}  // namespace

bool ServesAsBase(const CUnitList& base) {
  const UnitRecord& rec = base.rec;
  return base.IsLive() && base.type != nullptr && (rec.flags & unit_flags::kStructure) != 0 &&
         (base.type->typeFlags2 & kBaseType) != 0 &&
         (rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kReserve) == 0;
}

bool ServesBranch(const UnitType& type, int branch) {
  if (type.hexKindByte != 0) return false;
  if ((type.typeFlags2 & kServesShips) != 0) return branch == 2;
  if ((type.typeFlags & kServesAircraft) != 0) return branch == 1;
  return branch == 0;
}

int BaseCapacity(const UnitType& type) { return (type.typeFlags2 & kBaseType) != 0 ? type.byte13 : 0; }
