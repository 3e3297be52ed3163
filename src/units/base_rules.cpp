#include "units/base_rules.h"

#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"

namespace {

constexpr uint32_t kBaseType = 0x10;         // second type flag: a base units may be based on
constexpr uint32_t kServesShips = 0x8;       // second type flag: a harbour
constexpr uint32_t kServesAircraft = 0x100;  // type flag: an air base

}  // namespace

bool ServesAsBase(const CUnitList& base) {
  const UnitRecord& rec = base.rec;
  return base.IsLive() && base.type != nullptr && (rec.flags & unit_flags::kStructure) != 0 &&
         (base.type->typeFlags2 & kBaseType) != 0 &&
         (rec.confirmedOrders.word[order_word::kDeployment] & order_word15::kReserve) == 0;
}

int BranchServedBy(const UnitType& type) {
  if ((type.typeFlags2 & kServesShips) != 0) return 2;
  if ((type.typeFlags & kServesAircraft) != 0) return 1;
  return 0;
}

bool ServesBranch(const UnitType& type, int branch) { return type.hexKindByte == 0 && BranchServedBy(type) == branch; }

int BaseCapacity(const UnitType& type) { return (type.typeFlags2 & kBaseType) != 0 ? type.byte13 : 0; }
