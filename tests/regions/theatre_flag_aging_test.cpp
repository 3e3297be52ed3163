// The day's ageing of the theatre areas' flags, byte by byte as the rule reads, for every byte value
// at every place of an area (the ageing works on several bytes at once).
#include "regions/theatre_flag_aging.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "world/theatre_records.h"
#include "world/world.h"

namespace theatre_flag_aging_test {

uint8_t AgedByte(uint8_t flags) {
  if ((flags & 0xF0) == 0) return flags;
  return static_cast<uint8_t>((flags & 0x3F) | ((flags & 0x30) << 2));
}

TEST(TheatreFlagAging, EveryByteValueAgesByItselfAtEveryPlace) {
  CWorld world;
  // Area k holds the values shifted by k places, so each value stands at every place once and next
  // to every other.
  world.theatreAreas.resize(256);
  for (size_t area = 0; area < 256; ++area)
    for (size_t slot = 0; slot < 256; ++slot)
      world.theatreAreas[area].regionFlags[slot] = static_cast<uint8_t>(slot + area);
  AgeTheatreFlags(world);
  for (size_t area = 0; area < 256; ++area)
    for (size_t slot = 0; slot < 256; ++slot)
      ASSERT_EQ(world.theatreAreas[area].regionFlags[slot], AgedByte(static_cast<uint8_t>(slot + area)))
          << "area " << area << " slot " << slot;
}

// Areas whose bytes all have a clear high half (a new game's 0x09) are passed over; one byte with
// its high half set among them is aged, wherever it stands.
TEST(TheatreFlagAging, AnAreaOfClearHighHalvesStaysAndOneSetByteAges) {
  CWorld world;
  world.theatreAreas.resize(3);
  for (TheatreAreaRecord& area : world.theatreAreas)
    std::fill(std::begin(area.regionFlags), std::end(area.regionFlags), 0x09);
  world.theatreAreas[1].regionFlags[255] = 0x39;
  world.theatreAreas[2].regionFlags[0] = 0x90;
  AgeTheatreFlags(world);
  for (size_t area = 0; area < 3; ++area)
    for (size_t slot = 0; slot < 256; ++slot) {
      const uint8_t expected = area == 1 && slot == 255 ? 0xF9 : area == 2 && slot == 0 ? 0x50 : 0x09;
      ASSERT_EQ(world.theatreAreas[area].regionFlags[slot], expected) << "area " << area << " slot " << slot;
    }
}

}  // namespace theatre_flag_aging_test
