#pragma once
// Hex links: line features that join a hex to its neighbours, up to two per hex (slots 0 and 1),
// each of one kind with up to two ends (the directions of the neighbours it joins). All link state
// lives in the cell's link bytes. `confirmed` selects the copy: false changes the working flags only;
// true changes the confirmed flags and then copies the confirmed flag byte over the working one.
// Cells outside the map are refused and never touched.
#include <cstdint>

class CWorld;
struct HexCell;

inline constexpr int kLinkKindFirst = 21903;   // slot byte bit 6 clear
inline constexpr int kLinkKindSecond = 21904;  // slot byte bit 6 set
inline constexpr uint8_t kLinkCountdownFull = 240;

// Outside the map editor a region may build on its own hexes, on unowned ones and on those of the
// regions it controls (whose parent region is it).
bool RegionMayBuildOnHex(CWorld& world, const HexCell& hex, int region);

// Places one end of a link of `kind` toward `direction`: on a link of that kind with a free end, or
// as a new link in an empty slot (which may create a junction structure on a hex without a site).
// Returns 1 when the end was (or, with checkOnly, could be) placed, else 0.
int PlaceHexLink(CWorld& world, uint32_t cell, bool confirmed, uint32_t id, int region, int kind, int direction,
                 bool checkOnly, bool complete);
// Writes end 0 (A) or 1 (B) of a slot; without force an end already present stays as it is.
void SetHexLinkEnd(CWorld& world, uint32_t cell, bool confirmed, int slot, int end, int direction, bool force);
// Starts a link of `kind` in a slot that has no end in either copy: under construction, not closed.
void StartHexLink(CWorld& world, uint32_t cell, bool confirmed, int slot, int kind);
// Removes a slot at once from both copies.
void ClearHexLink(CWorld& world, uint32_t cell, int slot);
void SetHexLinkPending(CWorld& world, uint32_t cell, bool confirmed, int slot, bool on);
// The wear rate of what stands on the hex (links and structures), from its development and level.
float HexWearRate(const HexCell& hex);
// One day's wear of a finished link; a link worn to 0 is removed.
void WearHexLink(CWorld& world, uint32_t cell, int slot);
// Removes a slot and opens the ends of the neighbours' links that pointed back at it.
void RemoveHexLink(CWorld& world, uint32_t cell, int slot);
