#pragma once
// The defence department's main list: the placed defence units of a region, in three groups.
#include <cstdint>

class CGameInterface;
class Coblistbox;

// Groups of the defence list (a group's bit in the list's filterMask lists it).
namespace defence_group {
inline constexpr int kBases = 0;  // bases with places for units of the branch
inline constexpr int kSites = 1;  // sites that serve the branch (a third task)
inline constexpr int kOther = 2;  // the other defence units
}  // namespace defence_group

// The placed, live, typed units on the map of `owner` (-1: anyone's) whose type carries the defence
// mark, each in its group for `branch` (-1: any branch), listed when the list's filterMask holds the
// group's bit; with a branch, a base or site that serves another branch is left out. Keyed by the
// list's sortByValue: 1 the hex's place name ("~~~" without one), 3 the hex's level (highest first),
// 4 the position (column x 10000 + row), else the type number (largest first). Grouped: a header per
// group that counted a unit, rows of the open group; the unit's row is selected when it stands on
// the selected hex. The binding slot's group counts take the numbers; returns the units counted.
int32_t FillDefenceList(CGameInterface& ui, Coblistbox& list, int32_t owner, int32_t branch, bool grouped);
