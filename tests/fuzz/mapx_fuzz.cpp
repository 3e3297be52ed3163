// ".MAPX" images from outside: the map reader checks every size and offset before use.
#include <cstddef>
#include <cstdint>
#include <span>

#include "world/mapx_file.h"
#include "world/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CWorld world;  // a load replaces the whole map, and a refused one leaves none
  LoadMapxImage(world, std::span<const uint8_t>(data, size));
  return 0;
}
