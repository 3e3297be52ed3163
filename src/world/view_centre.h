#pragma once
// The map view's centre kept in the game state, and the interface's hex selection that follows it.
// Window thread only.
#include <cstdint>
#include <optional>

class CWorld;
class HexMap;

// The name of the in-game root screen; while it exists a new centre refreshes the open screens.
inline constexpr char kGameRootScreen[] = "GAM_ROOT";

// A centre as one word: the column in the low, the row in the high 16 bits.
constexpr uint32_t PackCentre(int column, int row) {
  return static_cast<uint16_t>(column) | static_cast<uint32_t>(static_cast<uint16_t>(row)) << 16;
}

// What the previous centre becomes when the centre `stored` moves to (column, row): the stored
// centre, unless it is set and stays where it is.
uint32_t PreviousCentreAfterMove(uint32_t stored, uint32_t previous, int column, int row);

// The cell of a centre: row x width + the column wrapped into 0..width-1 (any column, however far
// off, wraps). Nothing on a map without cells or for a row off the map.
std::optional<uint32_t> CentreCellIndex(const HexMap& map, int column, int row);

// Stores a new view centre (0, 0 meaning none) with its cell index, selects that cell (the first
// cell for no centre) and the structure at its centre, and takes the selection's region (the cell's
// owner, else the local region) and theatre from the cell. A centre whose row is off the map
// selects no cell and stores index 0.
void SetViewCenter(CWorld& world, int column, int row);

// Clears the hex selection and the view-follow state and sets the map zoom back to 1. With
// `keepCentre` the selected cell becomes the cell of the stored centre; without it the stored centre
// and its cell index are cleared.
void RecenterView(CWorld& world, bool keepCentre);
