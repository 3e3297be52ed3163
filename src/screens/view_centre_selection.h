#pragma once
// The interface's hex selection, which follows the view centre that the game state keeps
// (world/view_centre.h). Window thread only.
class CRegion;
class CWorld;

// The name of the in-game root screen; while it exists a new centre refreshes the open screens.
inline constexpr char kGameRootScreen[] = "GAM_ROOT";

// Stores a new view centre (0, 0 meaning none) with its cell index, selects that cell (none for
// no centre) and the structure at its centre, and takes the selection's region (the cell's
// owner, else the local region) and theatre from the cell. A centre whose row is off the map
// selects no cell and stores index 0.
void SetViewCenter(CWorld& world, int column, int row);

// Stores the hex under the map pointer (0, 0 meaning none) and its cell, none off the map.
void SetHoverHex(CWorld& world, int column, int row);

// Clears the hex selection and the view-follow state and sets the map zoom back to 1. With
// `keepCentre` the selected cell becomes the cell of the stored centre; without it the stored centre
// and its cell index are cleared.
void RecenterView(CWorld& world, bool keepCentre);

// Centres the map view on a region's capital (the working copy's for the local region, the
// confirmed copy's for others); nothing for a region without one.
void CentreViewOnCapital(CWorld& world, const CRegion& region);
