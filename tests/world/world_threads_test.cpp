// Structures that other threads read while one thread changes them: hex chains and lookup caches.
// Run under ThreadSanitizer (-DVT_SANITIZER=thread) to check that they are race-free.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "world/world.h"

namespace world_threads_test {

CUnitList* AddUnit(CWorld& world, uint32_t id, uint8_t category) {
  auto unit = std::make_unique<CUnitList>();
  unit->rec.id = id;
  unit->rec.typeNumber = 1;
  unit->rec.category = category;
  return world.AddUnit(std::move(unit));
}

// Two writers put units on one hex and take them off while two readers walk its chain. Ids must
// never descend during a walk, even when it overlaps a change.
TEST(WorldThreads, ChainsStaySortedWhileTwoThreadsChangeThem) {
  CWorld world;
  world.Reset();
  world.AllocateMap(8, 8, 0);
  constexpr uint32_t kCell = 12;
  std::vector<CUnitList*> mine[2];
  // Writer 0 gets the even ids from 100 with categories 0 and 2, writer 1 the odd ids with 1 and
  // 3. Their ids interleave, so each inserts between the other's units.
  for (uint32_t i = 0; i < 16; ++i) mine[i % 2].push_back(AddUnit(world, 100 + i, static_cast<uint8_t>(i % 4)));

  std::atomic<bool> stop{false};
  std::atomic<int> badOrders{0};
  std::vector<std::thread> threads;
  for (int r = 0; r < 2; ++r) {
    threads.emplace_back([&] {
      while (!stop.load()) {
        // Starts again at zero for each walk, as order holds only within one.
        uint32_t last = 0;
        world.ForEachUnitOnHex(kCell, [&](CUnitList& unit) {
          if (unit.rec.id < last) badOrders.fetch_add(1);
          last = unit.rec.id;
          return true;
        });
        (void)world.map.Cell(kCell)->LoadOccupancy();
      }
    });
  }
  std::vector<std::thread> writers;
  for (int w = 0; w < 2; ++w) {
    writers.emplace_back([&, w] {
      for (int round = 0; round < 300; ++round) {
        for (CUnitList* unit : mine[w]) world.InsertUnitOnHex(kCell, *unit);
        for (CUnitList* unit : mine[w]) world.RemoveUnitFromHex(kCell, *unit);
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  // Set only after the writers have finished, so the readers keep walking through all the changes.
  stop.store(true);
  for (std::thread& reader : threads) reader.join();
  EXPECT_EQ(badOrders.load(), 0);
  int left = 0;
  world.ForEachUnitOnHex(kCell, [&](CUnitList&) { return ++left, true; });
  EXPECT_EQ(left, 0);
  // The mask leaves out other occupancy bits. With the last unit gone, no category may still be
  // marked.
  EXPECT_EQ(world.map.Cell(kCell)->LoadOccupancy() & hex_occupancy::kCategoryBits, 0);
}

TEST(WorldThreads, LookupCachesServeSeveralThreads) {
  CWorld world;
  world.Reset();
  std::vector<CUnitList*> units;
  for (uint32_t i = 1; i <= 8; ++i) units.push_back(AddUnit(world, 0x01800000 + i, 0));
  for (uint32_t i = 1; i <= 8; ++i) {
    auto loan = std::make_unique<CLoans>();
    loan->rec.id = i;
    world.AddLoan(std::move(loan));
  }
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 2000; ++round) {
        // The offset t makes the threads ask for different ids in the same round: in round 7,
        // thread 0 asks for 8 and thread 2 for 2.
        const uint32_t i = static_cast<uint32_t>((round + t) % 8 + 1);
        CUnitList* unit = world.FindUnitById(0x01800000 + i);
        // Comparing the id also catches a lookup that returns another unit.
        if (unit == nullptr || unit->rec.id != 0x01800000 + i) wrong.fetch_add(1);
        CLoans* loan = world.FindLoanById(i);
        if (loan == nullptr || loan->rec.id != i) wrong.fetch_add(1);
      }
    });
  }
  // Meanwhile units come and go under other ids.
  for (int round = 0; round < 500; ++round) {
    CUnitList* passing = AddUnit(world, 0x01900000, 0);
    // Looked up between adding and removing, so that the final lookup of this id would reveal an
    // entry that outlived its unit.
    world.FindUnitById(0x01900000);
    world.RemoveUnit(passing);
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(world.FindUnitById(0x01900000), nullptr);
}

}  // namespace world_threads_test
