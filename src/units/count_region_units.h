#pragma once
// The units a region keeps at a unit's hex (a base and the units it hosts), counted by their orders:
// what the AI's procurement asks before it fills a base or a carrier.
class CUnitList;
class CWorld;

// A filter that lets every unit through.
inline constexpr int kAnyUnit = -1;

// The units of the unit list with the owner and the hex of `reference` that are neither dead nor
// placed as structures, have a type, are not held back (with `confirmed`), and whose confirmed (or
// working) order block matches each filter that is not kAnyUnit: `pending` bit 1 of order word 15,
// `refit` bit 31 and `flag30` bit 30 of order word 12, `idle` no movement or target kind in word 11
// (1 idle, 0 busy). The reference unit counts when it matches. Takes the units lock; an AI thread
// holds the simulation lock around the call, so the records do not change under it.
int CountRegionUnits(CWorld& world, const CUnitList& reference, bool confirmed, int pending, int refit, int flag30,
                     int idle);
