#pragma once
// Hex commands: appliers that change a hex of the issuing region or a unit standing on it. Each
// first checks that the issuing region owns the hex and otherwise does nothing. The matching unit of
// a category is the first structure of the hex's chain that is alive, typed and of the category
// (a confirmed call skips units that only the working copy has). The unit setters make the counter
// steps. The two layers of a hex are its two link slots: a level (the ends present) and two flags.
// Callers hold the units lock.
#include <cstdint>
#include <optional>

class CWorld;

// The cell of a command's hex argument: column in the low, row in the high 16 bits (both signed);
// the column is taken modulo the map width. Nothing for a row off the map or an empty map.
std::optional<uint32_t> CommandHexCell(const CWorld& world, uint32_t hex);

// Codes 288 and 289 place a structure (under construction) or a link end for the region; their
// confirmed pass discards whatever the unconfirmed pass left that it did not take over. Code 288
// refuses a type that is not a structure, in both passes.
void CommandPlaceUnit(CWorld& world, uint32_t cell, bool confirmed, uint32_t seq, int region, int type, float strength);
void CommandPlaceHexLink(CWorld& world, uint32_t cell, bool confirmed, uint32_t seq, int region, int kind,
                         int direction);
void CommandHexBuild(CWorld& world, uint32_t cell, bool confirmed, int region, int category, int flag);
void CommandHexFacilityA(CWorld& world, uint32_t cell, bool confirmed, int region, int category);
// Code 293: the matching unit goes to reserve (`reserve` not 0) or is switched on.
void CommandHexActivate(CWorld& world, uint32_t cell, bool confirmed, int region, int category, int reserve);
void CommandHexUnitFlag30(CWorld& world, uint32_t cell, bool confirmed, int region, int category, int value);
void CommandHexFlag29(CWorld& world, uint32_t cell, bool confirmed, int region);
void CommandHexField(CWorld& world, uint32_t cell, bool confirmed, int region);
void CommandHexUnitFlag30B(CWorld& world, uint32_t cell, bool confirmed, int region, int category, int value);
void CommandHexMask12(CWorld& world, uint32_t cell, bool confirmed, int region, int category, int set);
void CommandHexByte43(CWorld& world, uint32_t cell, bool confirmed, int region, int raise);
