/*
 * Decides which orders of the game data a unit or a hex may take. For a unit, its category needs a
 * permission byte and each requirement bit tested must hold if it is set; a clear bit asks
 * nothing, except that kOnHex has to match the unit's own 0x20 flag both ways. Orders given on a
 * hex have a separate test that looks at the hex and the units on it. Records are looked up by
 * kind in the shared simulation tables.
 */
#include "units/order_type_rules.h"

#include "units/base_rules.h"
#include "units/unit_numbers.h"
#include "units/unit_shared_reads.h"
#include "world/order_definition.h"
#include "world/simulation_tables.h"
#include "world/unit.h"
#include "world/unit_record.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr uint32_t kHexUnitFlag = 0x20;  // unit flags: a unit that only takes orders given on a hex

// A requirement flag and the type flag (first word) it asks for.
struct TypeFlagRequirement {
  uint32_t requirement;
  uint32_t typeFlag;
};
// Each set requirement asks for its own type flag: a flagsB of 0x18 takes only a type with both
// 0x20000 and 0x100.
constexpr TypeFlagRequirement kTypeFlagRequirements[] = {
    {0x8, 0x20000},     {0x10, 0x100},      {0x20, 0x200},   {0x800, 1u << 25},
    {0x1000, 1u << 26}, {0x4000, 1u << 27}, {1u << 21, 0x4},
};
constexpr uint32_t kFlagByteRequirement = 0x400;  // the type's flag byte bit 0
constexpr uint32_t kCirclingOnly = 0x2000;
constexpr uint32_t kWithoutTypeFlag400 = 0x8000;
constexpr uint32_t kNotCircling = 0x10000;
constexpr uint32_t kArmed = 1u << 20;             // some weapon value of the type
constexpr uint32_t kCarriesAnElement = 1u << 26;  // attached units of one whole element at least

// The strength of the attached units the unit carries, together.
float AttachedStrength(CWorld& world, const CUnitList& carrier) {
  const uint32_t identity = carrier.rec.storedIdentity;
  float total = 0.0f;
  world.ForEachUnit([&](CUnitList& unit) {
    const uint32_t flags = unit_reads::Flags(unit);
    // Only units whose carrier field names this unit are added, so what a carried unit carries
    // itself is not counted.
    if ((flags & unit_flags::kCarried) && !(flags & unit_flags::kDead) && LoadUnitField(unit.rec.carrier) == identity)
      total += LoadUnitField(unit.rec.strength);
    return true;
  });
  return total;
}

}  // namespace

bool IsNamedOrder(const OrderDefinition& order) { return !order.name.empty(); }

bool UnitMeetsOrderRequirements(CWorld& world, const OrderDefinition& order, const CUnitList& unit) {
  const UnitType* type = unit_reads::Type(unit);
  if (type == nullptr) return false;
  const uint8_t category = LoadUnitField(unit.rec.category);
  // The range test must come first, as the category indexes the permission bytes.
  if (category >= sizeof order.bytes35 || order.bytes35[category] == 0) return false;
  const uint32_t needs = order.flagsB;
  const bool hexUnit = (unit_reads::Flags(unit) & kHexUnitFlag) != 0;
  if (((needs & order_requirement::kOnHex) != 0) != hexUnit) return false;
  for (const TypeFlagRequirement& rule : kTypeFlagRequirements)
    if ((needs & rule.requirement) && !(type->typeFlags & rule.typeFlag)) return false;
  if ((needs & kFlagByteRequirement) && !(type->flagByte253 & 0x1)) return false;
  if ((needs & kCirclingOnly) && type->group != kCirclingGroup) return false;
  if ((needs & kWithoutTypeFlag400) && (type->typeFlags & 0x400)) return false;
  if ((needs & kNotCircling) && type->group == kCirclingGroup) return false;
  if (needs & kArmed) {
    bool armed = false;
    for (const float value : type->agedValues) armed |= value != 0.0f;
    if (!armed) return false;
  }
  // Left to the end because it walks the whole unit list. Strengths are summed: attached units of
  // 0.6 and 0.5 pass together, though neither would alone.
  if ((needs & kCarriesAnElement) && AttachedStrength(world, unit) < 1.0f) return false;
  return true;
}

bool HexOrderAllowed(CWorld& world, const OrderDefinition& order, std::optional<uint32_t> cell) {
  const uint32_t needs = order.flagsB;
  if (!(needs & order_requirement::kOnHex)) return false;
  // kHexOnly contains the kBaseOnHex bit (0x00400000), so an order that needs a base is refused
  // here too.
  if (!cell) return (needs & order_requirement::kHexOnly) == 0;
  if (!(needs & order_requirement::kBaseOnHex)) return true;
  bool base = false;
  world.ForEachUnitOnHex(*cell, [&](CUnitList& unit) {
    // The walk stops at the first base, so a later unit cannot overwrite the result with false.
    base = ServesAsBase(unit);
    return !base;
  });
  return base;
}

const OrderDefinition* FindOrderDefinition(int kind) {
  const std::vector<OrderDefinition>& orders = SimTables().orders;
  // Kind 0 yields none, even when the table holds an entry there.
  return kind > 0 && static_cast<size_t>(kind) < orders.size() ? &orders[static_cast<size_t>(kind)] : nullptr;
}

bool OrderAimsAtUnit(const OrderDefinition& order) { return (order.orderWord & order_aim::kAimsAtUnit) != 0; }
bool OrderNeedsUnit(const OrderDefinition& order) { return order.bytes2[order_aim::kNeedsUnitByte] != 0; }
bool OrderMayAimAtStructure(const OrderDefinition& order) {
  return order.bytes2[order_aim::kMayAimAtStructureByte] != 0;
}
