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
  // The screens read the counts and the region AI threads the area bytes meanwhile. A type slot that
  // holds no type has counts of 0 already.
  for (UnitType& type : world.unitTypes) {
    for (int counter = kFirstDayCount; counter < kFirstDayCount + kDayCounts; ++counter)
      std::atomic_ref<uint16_t>(type.setupCounters[counter]).store(0, std::memory_order_relaxed);
  }
  for (TheatreAreaRecord& area : world.theatreAreas)
    for (uint8_t& flags : area.regionFlags)
      std::atomic_ref<uint8_t>(flags).fetch_and(static_cast<uint8_t>(~kDayMarks), std::memory_order_relaxed);
}
