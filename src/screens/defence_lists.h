#pragma once
// The defence department's lists of the unit types that can be built: by branch and class, and the
// types that serve several groups (the multi-group types), in each of their groups.
#include <cstdint>

class CGameInterface;
class CHap;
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

// The groups of the defence detail list: bits 0..4 of a multi-group type's group mask.
inline constexpr int kDefenceDetailGroups = 5;

// The unit types in use with the multi-group flag whose availability class for `region` (as the type
// list's) shares a bit with the list's filterMask (0: all), each once in every group 0..4 of its
// group mask, each group under a "DEF2_5_LB1" header when it counted a type (only the open group's
// rows show when grouped). Keyed by `sortMode`: 0 their worth to the player's region, 1 their name,
// else their number (numbers largest first); rows of the list's row template, else of `rowTemplate`,
// valued by the type number. Returns the number of types counted, each once however many groups it
// is in, open group or not (a type in none of the five groups is not counted).
int32_t FillDefenceDetailList(CGameInterface& ui, Coblistbox& list, CHap* rowTemplate, int region, int32_t sortMode,
                              bool grouped, int32_t* counter);
