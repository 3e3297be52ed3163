#include "sim/daily_tables_reset.h"

#include <atomic>
#include <cstdint>

#include "world/theatre_records.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr uint8_t kDayMarks = 0x30;
constexpr int kFirstDayCount = type_count::kFinished;
constexpr int kDayCounts = 2;

}  // namespace

void ResetDailyTables(CWorld& world) {
  // The screens read the counts and the region AI threads the area bytes meanwhile. Only what holds
  // a mark is written: a day marks few of the 22,000 type slots and of the 2,048 areas' 256 region
  // bytes, and a locked read-modify-write of every byte took most of a millisecond and a half.
  for (UnitType& type : world.unitTypes) {
    for (int counter = kFirstDayCount; counter < kFirstDayCount + kDayCounts; ++counter) {
      std::atomic_ref<uint16_t> count(type.setupCounters[counter]);
      if (count.load(std::memory_order_relaxed) != 0) count.store(0, std::memory_order_relaxed);
    }
  }
  // Every writer of the area bytes runs on this thread (confirmed commands, the map pass, scheduled
  // actions), so a byte read without its marks stays so until this pass is over.
  for (TheatreAreaRecord& area : world.theatreAreas)
    for (uint8_t& flags : area.regionFlags) {
      std::atomic_ref<uint8_t> byte(flags);
      const uint8_t value = byte.load(std::memory_order_relaxed);
      if ((value & kDayMarks) != 0) byte.store(static_cast<uint8_t>(value & ~kDayMarks), std::memory_order_relaxed);
    }
}
