#pragma once
// What the game says about units that a player picks and orders: which units a player may select,
// where a unit stands for an order's formation, and the intensity that moves a unit at a chosen
// speed. Pure reads of units and their types; the selection itself is the interface's.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class CUnitList;
class CWorld;

// A unit the player of `localRegion` may select: not dead, of a type other than 0, and owned by
// that region.
bool IsSelectableUnit(const CUnitList& unit, int localRegion);

// Held back in the reserve (working order word 15, bit 0): not moved by a group's double press and
// left out of a group's selection.
bool IsInReserve(const CUnitList& unit);

// Whether a selection made with Shift leaves the unit out, so that Shift picks the units free for
// an order: a unit already at work (working order type 2 or more), and an aircraft that has come
// back to its base idle (order type 0 or 1, category 1, flag 0x1000000, not on a mission by its
// confirmed order word 11 bit 0x8000, without flag 0x100, and of a group other than the circling
// one unless it stands on a carrier). Reads the unit's shared fields atomically.
bool LeftOutOfShiftSelection(const CUnitList& unit);

// The hex a unit stands on for an order: its carrier's hex while carried, else its own; 0 when
// neither is set or the carrier is gone.
uint32_t StandingHex(CWorld& world, const CUnitList& unit);

// The intensity in percent (command 358) that makes a unit of base speed `baseSpeed` move at
// `speed`: speed / base speed x 100, rounded to nearest. Nothing for a speed of 0 or below, and for
// a type without a base speed (there is nothing to scale).
std::optional<int32_t> IntensityForSpeed(int32_t speed, uint16_t baseSpeed);

// The smallest base speed (the type's speed) among the live units of `ids` that the world still
// holds; 0 when none is left.
int32_t SlowestBaseSpeed(CWorld& world, std::span<const uint32_t> ids);

// The ids of the units of `localRegion` that a player may select on the given map cells (a band
// dragged over the map), cell by cell in chain order, each once; structures placed on a hex and
// carried units are left out (they are picked through their hex or carrier).
std::vector<uint32_t> SelectableUnitsOnCells(CWorld& world, std::span<const uint32_t> cells, int localRegion);
