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

// A byte whose high half is clear stays as it is, and most areas hold none other (a new game sets
// every byte to 0x09): such an area is found by one pass over its words and left unwritten.
void AgeTheatreFlags(CWorld& world) {
  constexpr size_t kWords = sizeof(TheatreAreaRecord::regionFlags) / sizeof(uint64_t);
  static_assert(sizeof(TheatreAreaRecord::regionFlags) % sizeof(uint64_t) == 0);
  constexpr uint64_t kHighHalves = 0xF0F0F0F0F0F0F0F0ull;
  for (TheatreAreaRecord& area : world.theatreAreas) {
    uint64_t words[kWords];
    std::memcpy(words, area.regionFlags, sizeof words);
    uint64_t any = 0;
    for (const uint64_t word : words) any |= word;
    if ((any & kHighHalves) == 0) continue;
    for (uint64_t& word : words)
      if ((word & kHighHalves) != 0) word = AgeEightFlags(word);
    std::memcpy(area.regionFlags, words, sizeof words);
  }
}
