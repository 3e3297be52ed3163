#include "regions/multiplayer_save.h"

#include <atomic>
#include <cstring>
#include <string>

#include "platform/debug_trace.h"
#include "world/saved_game.h"
#include "world/world.h"

namespace {
constexpr char kUnnamedGame[] = "Multiplayer Game";
}  // namespace

void SaveMultiplayerGame(CWorld& world, bool confirmed) {
  const bool running = std::atomic_ref<int32_t>(world.gameState.gameSpeed).load(std::memory_order_relaxed) != 0;
  if (confirmed != running) return;
  const char* scenario = world.gameState.scenarioName;
  std::string name(scenario, strnlen(scenario, sizeof world.gameState.scenarioName));
  if (name.empty()) name = kUnnamedGame;
  if (WriteSavedGame(world, name) != kResultOk)
    DebugTrace("Multiplayer save of \"%s\" could not be written\n", name.c_str());
}
