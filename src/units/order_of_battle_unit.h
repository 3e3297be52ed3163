#pragma once
// Finishing an order-of-battle line ("OOB", "OOF") once the section reader has filled its unit: the
// line becomes one or more units on the world's unit list, a queued-unit line adds to its hex's
// centre structure, and a structure at the centre of its hex names the hex. Units reach their hexes
// when the scenario is set up.
#include <cstdint>

class CWorld;
struct OrderOfBattleEntry;

inline constexpr uint16_t kQueuedUnitType = 352;
// A line never makes more units than this, whatever its count says.
inline constexpr int kMaxUnitsPerOrderOfBattleLine = 1000;

// Takes the entry's unit: enters it (and its copies) in the world, or frees it.
void FinishOrderOfBattleUnit(CWorld& world, OrderOfBattleEntry& entry);
