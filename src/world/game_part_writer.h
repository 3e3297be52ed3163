#pragma once
// Writing the game part: everything of a running game but the map, laid out as a ".GAM" file (the
// game-state block as header, four compressed parts and a compressed string block). A saved game
// embeds it; "MAPS\\" + name + ".GAM" is its stand-alone form.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result_codes.h"
#include "world/game_state.h"

class CWorld;
class GamePartSink;
class LzoBuffers;

inline constexpr uint32_t kGamePartHeaderBlock = 2048;  // the game-state block, then zeros
inline constexpr uint32_t kPlaceNameTableBytes = 262144;

// The game part before compression: the game-state block as the header records it (all but the
// parts' stored sizes) and the five parts (four, then the string block) unpacked.
struct GamePartImage {
  CGameState state{};
  std::vector<uint8_t> parts[5];
};

// Runs the walk of the game part (WalkGamePart) into the sink it is given; a caller's walk may hand
// the records to a second sink as well.
using GamePartWalk = std::function<void(GamePartSink& sink)>;

// Takes the world's game part; the game-state block in memory receives what the header records but
// the parts' stored sizes: the record counts, the writing stamp, version 302 and the file flags. An
// empty `walk` is WalkGamePart.
ResultCode CaptureGamePart(CWorld& world, GamePartImage& image, const GamePartWalk& walk = {});
// Compresses a taken game part into `out` as the file lays it out, the stored sizes in its header.
// Touches no world: may run on any thread with buffers of its own.
ResultCode PackGamePart(GamePartImage& image, LzoBuffers& lzo, std::vector<uint8_t>& out);
// The packed parts' stored sizes, into the world's game-state block (as a file written whole leaves
// them).
void KeepStoredSizes(CGameState& state, const GamePartImage& packed);

// Lays out the world's game part in `out`. The game-state block in memory receives what the header
// records: the record counts, the parts' sizes, the writing stamp, version 302 and the file flags.
ResultCode BuildGamePart(CWorld& world, std::vector<uint8_t>& out);

// Writes the stand-alone game file "MAPS\\" + name + ".GAM" through a temporary file and a rename,
// so a failed write leaves an older file of that name whole. kResultFail when it cannot be written.
ResultCode WriteGamFile(CWorld& world, std::string_view name);

// The file name of a stand-alone game part.
std::string GamFilePath(std::string_view name);
