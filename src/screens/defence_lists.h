#pragma once
// The defence department's list of the unit types that can be built for a branch.
#include <cstdint>

class CGameInterface;
class Coblistbox;

// Availability classes a defence type list's filterMask selects.
namespace defence_type_class {
inline constexpr uint32_t kResearchable = 0x1;  // buildable once designed (not yet available, no entry)
inline constexpr uint32_t kBuildable = 0x2;     // buildable now, or its design is under way
}  // namespace defence_type_class

// The unit types in use of the branch filter's branch whose availability class for the bound region
// shares a bit with the list's filterMask (0: all), in 22 groups by their class; only the classes of
// the branch (its branch mask) show, each under a header when it counted a type. Keyed by the sort
// selector: 0 their worth to the player's region, 2 their rarity, 3 their name, else their number
// (numbers largest first); rows of the list's row template valued by the type number. Returns the
// number of types counted, open group or not.
int32_t FillDefenceTypeList(CGameInterface& ui, Coblistbox& list, bool grouped, int32_t* counter);
