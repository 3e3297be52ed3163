#pragma once
// How the screens name a unit: its full name ("[3] 2nd Infantry Rifles") and its label, the shorter
// form the unit lists and the map show. Both are returned as texts of their own, never written into
// a shared buffer, so two labels held at once (a list's key and its row) stay intact.
//
// Window thread. The unit's fields and its custom name are read under the units lock, which the
// rename command and the unit's removal also take.
#include <cstddef>
#include <cstdint>
#include <string>

class CUnitList;
class CWorld;
class Coblistbox;

// A label or name is cut to this many characters.
inline constexpr size_t kUnitLabelLimit = 35;

// Bits of the options' flag word 0 that choose how the unit lists label units.
namespace unit_label_options {
inline constexpr uint32_t kTypeNameOnly = 0x1000;  // "bshowequipinlists:": the type name alone
inline constexpr uint32_t kFullName = 0x2000;      // "bshowmixedinlists:": the full name where asked
}  // namespace unit_label_options

// No unit: "". A pooled type or a unit whose identity is hidden: the type name. Otherwise the
// serial number with its ordinal suffix, the long class name and the type name, led by "[group] "
// for a numbered unit of the local region.
std::string FormatName(CWorld& world, const CUnitList* unit);

// No unit: "". Unless `full`, a unit with a custom name shows it (led by "[group] " for a numbered
// unit of the local region). Otherwise, for a unit of a plain type whose identity is not hidden:
// the type name when the options ask for it alone or the unit waits for its deployment; for a unit
// of the local region or an ally, the full name when `full` and the options ask for it, else the
// serial number with its suffix and the short class name (led by "[group] " as above). Every other
// unit: the type name.
std::string FormatLabel(CWorld& world, const CUnitList* unit, bool full);

// The coordinate label of a hex (column low, row high 16 bits) as the list's one row,
// "X:%03d Y:%03d", keeping the list's selection.
void FormatHexCoordinates(Coblistbox& list, uint32_t hex);
