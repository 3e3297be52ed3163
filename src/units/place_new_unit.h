#pragma once
// Placing a new structure unit on a hex. Stand-in until structures are built in full: it places
// centre structures only (the link junction among them), with the centre-structure and ownership
// tests; side structures, site and supply tests and automatic centres are refused until then.
#include <cstdint>

class CWorld;

inline constexpr int kJunctionUnitType = 21902;

// Returns 1 when the structure was placed (or, with checkOnly, could be), else 0. In the confirmed
// pass a unit that the working pass made with the same id on the hex is taken over.
int PlaceNewUnit(CWorld& world, uint32_t cell, bool confirmed, uint32_t id, int region, int typeNumber,
                 float strength, bool checkOnly, bool complete, uint8_t position);
