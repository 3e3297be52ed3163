#include "regions/theatre_flag_aging.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "world/theatre_records.h"
#include "world/world.h"

namespace {

// Eight bytes are aged at a time, as the areas hold a byte for each of the 256 slots.
uint64_t AgeEightFlags(uint64_t flags) {
  constexpr uint64_t kLowBits = 0x0101010101010101ull;
  const uint64_t high = (flags >> 4) & (kLowBits * 0x0F);
  const uint64_t set = (((high + kLowBits * 0x7F) & (kLowBits * 0x80)) >> 7) * 0xFF;  // 0xFF where high != 0
  const uint64_t aged = (flags & (kLowBits * 0x3F)) | ((flags & (kLowBits * 0x30)) << 2);
  return (aged & set) | (flags & ~set);
}

}  // namespace

void AgeTheatreFlags(CWorld& world) {
  static_assert(sizeof(TheatreAreaRecord::regionFlags) % sizeof(uint64_t) == 0);
  for (TheatreAreaRecord& area : world.theatreAreas) {
    for (size_t at = 0; at < sizeof(area.regionFlags); at += sizeof(uint64_t)) {
      uint64_t eight;
      std::memcpy(&eight, area.regionFlags + at, sizeof eight);
      if (eight == 0) continue;
      eight = AgeEightFlags(eight);
      std::memcpy(area.regionFlags + at, &eight, sizeof eight);
    }
  }
}
