#pragma once
// The lists of structure types a player places: the land department's main list and the type
// pick lists.
#include <cstdint>

class CGameInterface;
class Coblistbox;
struct UnitType;

// Classes of a structure type that the palette's filterMask selects.
namespace palette_class {
inline constexpr uint32_t kAny = 0x10;
inline constexpr uint32_t kSuitsDepartment = 0x20;  // tested only when the filterMask asks for it
inline constexpr uint32_t kNoPlacementBits = 0x800;
inline constexpr uint32_t kFirstGroup = 0x100;  // group g: 0x100 << g
}  // namespace palette_class

// Whether a structure type suits the open department (the controller's department): research (2)
// its research works (kind byte 1), state (4) its works of kind 4, operations (5) the bases that
// serve a branch (a base of kind 0 with places, whose branch word names a branch), defence (6) its
// military works (kind 2) and the crewed sites (a base of kind 0 with a crew), the unit department
// (7) the sites of kind 0 for ships or aircraft and the other bases of kind 0 that are neither
// branch bases nor crewed. The type records carry no variant weights, no role bits and no
// technology classes: department 1 (by variant weight) and 3 (by role) match nothing, and the
// other departments test only the fields above. Any other department matches nothing.
bool UnitTypeMatchesDepartment(const CGameInterface& ui, const UnitType& type);

// Every named structure type in use (a build count above 0), in a game only those not switched off
// and, while the bound region number is 0 or more, available to that region. Its classes: kAny,
// kSuitsDepartment when the list's filterMask has it and the type suits the open department, and
// by its placement bits 0x100 (bit 0x1), 0x200 (0x2 or 0x8), 0x400 (0x4), or 0x800 without any; they
// must share a bit with the list's filterMask (0: all). Grouped, the type goes into every group
// g (0..3) whose class 0x100 << g it has (group 3: no placement bits); keyed by name (sort selector 0) or by number
// (largest first); rows of the list's row template (text rows of the name without one) valued by the type number.
// Returns the number of types counted.
int32_t FillUnitTypePalette(CGameInterface& ui, Coblistbox& list, bool grouped);
