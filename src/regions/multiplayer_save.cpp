/*
 * Writes a multiplayer save under a name that each machine builds for itself from shared game
 * data. SaveMultiplayerGame picks the pass, MultiplayerSaveName joins the cleaned scenario name
 * with a number, and SafeSaveNamePart does the cleaning.
 */
#include "regions/multiplayer_save.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/debug_trace.h"
#include "world/command_clock.h"
#include "world/game_shell_port.h"
#include "world/saved_game.h"
#include "world/world.h"

namespace {
constexpr char kUnnamedGame[] = "Multiplayer Game";
constexpr uint32_t kEverySlot = 0xFFFFFFFF;
}  // namespace

std::string SafeSaveNamePart(std::string_view text) {
  std::string safe;
  for (const char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    // A dot is kept only after another character, so ".." becomes "_." and a name cannot start
    // with a dot.
    const bool plain = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || c == ' ' ||
                       c == '-' || c == '_' || (c == '.' && !safe.empty());
    safe += plain ? c : '_';
  }
  return safe.empty() ? kUnnamedGame : safe;
}

std::string MultiplayerSaveName(CWorld& world) {
  const char* scenario = world.gameState.scenarioName;
  // strnlen stops at the array's size, so a scenario name that fills it without a closing zero is
  // still read within bounds.
  const std::string name =
      SafeSaveNamePart(std::string_view(scenario, strnlen(scenario, sizeof world.gameState.scenarioName)));
  char text[256];
  std::snprintf(text, sizeof text, "MPSAVE-%s-%u", name.c_str(),
                world.sessionSettings.sessionRandom + LoadCurrentTick(world));
  return text;
}

void SaveMultiplayerGame(CWorld& world, bool confirmed) {
  const bool running = std::atomic_ref<int32_t>(world.gameState.gameSpeed).load(std::memory_order_relaxed) != 0;
  // The command can pass through here twice; a running game writes on the confirmed pass only, a
  // paused one on the other.
  if (confirmed != running) return;
  const std::string name = MultiplayerSaveName(world);
  if (WriteSavedGame(world, name) != kResultOk)
    DebugTrace("Multiplayer save \"%s\" could not be written\n", name.c_str());
  if (world.Net().isHost) world.Port().SendChatLine(0, kEverySlot, "SAVEGAME:  " + name);
}
