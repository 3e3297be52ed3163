#pragma once
// A stack of the player's units under the unit popup, for its tests and benchmark: the popup's
// screens laid out as the content's ("LB1", display and action 1926, a label row per unit, the all
// row), and a hex of the local region's brought to a number of units and selected.
#include <cstdint>
#include <vector>

class CUnitList;
class ScreenHarness;

void WriteUnitPopupScreens(ScreenHarness& h);

// The first live unit of the local region on the map that is not a structure, or null.
CUnitList* FirstOwnUnitOnMap(ScreenHarness& h);

// The first hex holding a live unit of the local region (not a structure) gets more of that unit's
// type until it holds `count` of the region's units, and becomes the selected hex. Returns the ids
// of the region's units there (empty when the region has no unit on the map).
std::vector<uint32_t> StackOwnUnits(ScreenHarness& h, int count);
