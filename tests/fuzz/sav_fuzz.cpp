// Saved games (".SAV") from outside: the header's part offsets, the game part and the map part are
// checked before use, and a refused save leaves the world reset. Whatever was taken in is then set
// up as a resumed game.
#include <cstddef>
#include <cstdint>
#include <span>

#include "sim/saved_game_load.h"
#include "world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CWorld world;
  LoadSavedGameImage(world, std::span<const uint8_t>(data, size), {}, false);
  world.SetupLoadedScenario(false);
  return 0;
}
