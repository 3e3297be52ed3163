#pragma once
// Which order types of the game data ("ORDERS") can be given: to a unit, by the permission its
// category has and the requirements the order sets, and on a hex. The record's columns as these
// rules read them: the availability flags are `flagsA` (bit 0 for the unit lists, bit 1 for the
// second list mode), the permission bytes by unit category `bytes35`, the requirement flags `flagsB`.
#include <cstddef>
#include <cstdint>
#include <optional>

class CUnitList;
class CWorld;
struct OrderDefinition;

namespace order_requirement {
inline constexpr uint32_t kOnHex = 0x20000;       // an order given on a hex; needs a unit flagged 0x20
inline constexpr uint32_t kHexOnly = 0x80C00000;  // needs a hex to be given at all
inline constexpr uint32_t kBaseOnHex = 1u << 22;  // needs a base on the hex
}  // namespace order_requirement

// Whether an order type of that record has a name, so that it can be listed at all.
bool IsNamedOrder(const OrderDefinition& order);

// Whether the live unit may take the order: its category's permission byte is not 0 and every
// requirement flag set holds for the unit and its type (a unit flagged 0x20 only takes orders given
// on a hex). Reads the unit's shared fields atomically; the units lock is taken for the attached
// units it carries.
bool UnitMeetsOrderRequirements(CWorld& world, const OrderDefinition& order, const CUnitList& unit);

// Whether the order is one given on a hex and may be given there: without a cell, none that needs
// a hex; with one, an order that needs a base only where a base stands.
bool HexOrderAllowed(CWorld& world, const OrderDefinition& order, std::optional<uint32_t> cell);

// What a map order reads of an order type's record: whether it aims at a unit (bit 31 of its order
// word, which the unit's order words never take as a kind of work), whether it needs a unit to aim
// at (byte 1 of column 2) and whether a structure standing at a hex's centre may be that unit (byte
// 2 of column 2). Byte 0 of column 2 stays the movement the order asks for.
namespace order_aim {
inline constexpr uint32_t kAimsAtUnit = 0x80000000u;
inline constexpr size_t kNeedsUnitByte = 1;
inline constexpr size_t kMayAimAtStructureByte = 2;
}  // namespace order_aim
// The order type's record of the program's tables, none for a kind outside them.
const OrderDefinition* FindOrderDefinition(int kind);
bool OrderAimsAtUnit(const OrderDefinition& order);
bool OrderNeedsUnit(const OrderDefinition& order);
bool OrderMayAimAtStructure(const OrderDefinition& order);
