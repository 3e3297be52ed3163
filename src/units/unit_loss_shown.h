#pragma once
// What this machine's player is shown of a unit's loss on the map: an effect at its hex and, where
// the player can see the hex, the type's loss sound. It reads this machine's own view (the local
// player, the sight grid) and changes no state the game computes, so peers may differ in it.
class CUnitList;
class CWorld;

// Whether the local player can see the unit's hex: its own unit, no sight grid kept (fog of war
// off), a sight level above 0 there, the hex owner sharing its sightings with the player, or the
// player among those who spot the unit.
bool LocalPlayerSeesLoss(const CWorld& world, const CUnitList& unit);

// Tells the world's port of the loss of `unit` (before it is removed), fought over with
// `otherRegion` (0 for none). With `onlyWhenSeen` nothing is shown unless the player sees the hex;
// otherwise the effect always shows and only the sound waits on sight.
void ShowUnitLoss(CWorld& world, const CUnitList& unit, int otherRegion, bool onlyWhenSeen);
