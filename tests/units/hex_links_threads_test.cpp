#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "units/hex_links.h"
#include "units/place_new_unit.h"
#include "world/world.h"

namespace hex_links_threads_test {

// A posting thread lays working-copy links while the simulation thread lays, wears and removes
// confirmed ones on the same hexes and a screen reads the link bytes: every byte stays well formed.
TEST(HexLinkThreads, WorkingAndConfirmedPassesRunSideBySide) {
  CWorld world;
  world.Reset();
  world.AllocateMap(6, 6, 0);
  world.unitTypes[kLinkKindFirst].baseValue = 1.0f;
  world.unitTypes[kJunctionUnitType].typeFlags = unit_type_flags::kStructure;
  world.unitTypes[kJunctionUnitType].terrainRequirement = 1;  // it stands on open land
  constexpr int kRounds = 300;
  std::atomic<bool> done{false};

  std::thread posting([&] {
    for (int round = 0; round < kRounds; ++round)
      for (uint32_t cell = 7; cell < 11; ++cell)
        PlaceHexLink(world, cell, false, 0x01800000u + cell, 0, kLinkKindFirst, round % 6, false, false);
  });
  std::thread simulation([&] {
    for (int round = 0; round < kRounds; ++round) {
      for (uint32_t cell = 7; cell < 11; ++cell) {
        PlaceHexLink(world, cell, true, 0x01800000u + cell, 0, kLinkKindFirst, round % 6, false, true);
        WearHexLink(world, cell, round & 1);
      }
    }
    done = true;
  });
  uint32_t malformed = 0;
  while (!done) {
    for (uint32_t cell = 7; cell < 11; ++cell) {
      const HexCell& hex = *world.map.Cell(cell);
      for (int slot = 0; slot < 2; ++slot) {
        const uint8_t slotByte = hex.LoadLinkSlot(slot);
        if (slotByte != 0 && ((slotByte & 7) == 7 || (slotByte >> 3 & 7) == 7)) ++malformed;
      }
      (void)hex.LoadLinkFlags(false);
      (void)hex.LoadLinkCountdown();
    }
  }
  posting.join();
  simulation.join();
  EXPECT_EQ(malformed, 0u);
}

}  // namespace hex_links_threads_test
