#pragma once
// Writing the game part: everything of a running game but the map, laid out as a ".GAM" file (the
// game-state block as header, four compressed parts and a compressed string block). A saved game
// embeds it; "MAPS\\" + name + ".GAM" is its stand-alone form.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result_codes.h"

class CWorld;

inline constexpr uint32_t kGamePartHeaderBlock = 2048;  // the game-state block, then zeros
inline constexpr uint32_t kPlaceNameTableBytes = 262144;

// Lays out the world's game part in `out`. The game-state block in memory receives what the header
// records: the record counts, the parts' sizes, the writing stamp, version 302 and the file flags.
ResultCode BuildGamePart(CWorld& world, std::vector<uint8_t>& out);

// Writes the stand-alone game file "MAPS\\" + name + ".GAM" through a temporary file and a rename,
// so a failed write leaves an older file of that name whole. kResultFail when it cannot be written.
ResultCode WriteGamFile(CWorld& world, std::string_view name);

// The file name of a stand-alone game part.
std::string GamFilePath(std::string_view name);
