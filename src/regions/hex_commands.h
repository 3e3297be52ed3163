#pragma once
// Hex commands: appliers that change a hex of the issuing region or a unit standing on it. Each
// first checks that the issuing region owns the hex and otherwise does nothing. Stand-ins until the
// hex commands are built: each makes the counter steps of its full form on the hex's matching unit
// and changes nothing else. Callers hold the units lock.
#include <cstdint>
#include <optional>

class CWorld;

// The cell of a command's hex argument: column in the low, row in the high 16 bits (both signed);
// the column is taken modulo the map width. Nothing for a row off the map or an empty map.
std::optional<uint32_t> CommandHexCell(const CWorld& world, uint32_t hex);

void CommandPlaceUnit(CWorld& world, uint32_t cell, bool confirmed, uint32_t seq, int region, int type, float strength);
void CommandPlaceHexLink(CWorld& world, uint32_t cell, bool confirmed, uint32_t seq, int region, int kind,
                         int direction);
void CommandHexBuild(CWorld& world, uint32_t cell, bool confirmed, int region, int category, int flag);
void CommandHexFacilityA(CWorld& world, uint32_t cell, bool confirmed, int region, int category);
void CommandHexActivate(CWorld& world, uint32_t cell, bool confirmed, int region, int category, int on);
void CommandHexUnitFlag30(CWorld& world, uint32_t cell, bool confirmed, int region, int category, int value);
void CommandHexFlag29(CWorld& world, uint32_t cell, bool confirmed, int region);
void CommandHexField(CWorld& world, uint32_t cell, bool confirmed, int region);
void CommandHexUnitFlag30B(CWorld& world, uint32_t cell, bool confirmed, int region, int category, int value);
void CommandHexMask12(CWorld& world, uint32_t cell, bool confirmed, int region, int category, int set);
void CommandHexByte43(CWorld& world, uint32_t cell, bool confirmed, int region, int raise);
