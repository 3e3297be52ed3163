#pragma once
// Reading a game part (".GAM" layout), from a saved game's image or a stand-alone file. Nothing
// read is trusted: every size, offset and count is checked against the bytes present and the
// tables' capacities, and parts unpack only through the safe decoder to exactly their length.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/result_codes.h"

class CWorld;

// Resets the world and fills it from a game part; with `headerOnly` only the game-state block, the
// economy table and the regions. A refused part (kResultFail) leaves the world reset.
ResultCode LoadGamePart(CWorld& world, std::span<const uint8_t> image, bool headerOnly);

// Loads "MAPS\\" + name + ".GAM". A missing or empty file fails and leaves the world as it was;
// a loaded one records the file's checksum in the game state and clears the scenario folder and
// the closing day.
ResultCode LoadGamFile(CWorld& world, std::string_view name, bool headerOnly);
