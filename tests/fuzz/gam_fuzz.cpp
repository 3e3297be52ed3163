// Game parts (".GAM" layout) from outside: every size, offset, count and text offset is checked
// before use, and a refused part leaves the world reset.
#include <cstddef>
#include <cstdint>
#include <span>

#include "sim/game_part_reader.h"
#include "world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CWorld world;  // a load resets the world first
  const std::span<const uint8_t> image(data, size);
  LoadGamePart(world, image, false);
  LoadGamePart(world, image, true);
  return 0;
}
