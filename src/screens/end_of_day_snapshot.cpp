#include "screens/end_of_day_snapshot.h"

#include <atomic>
#include <mutex>
#include <span>

#include "world/region.h"
#include "world/world.h"

EndOfDaySnapshot::EndOfDaySnapshot() : region_(std::make_unique<CRegion>()) {}
EndOfDaySnapshot::~EndOfDaySnapshot() = default;

CRegion* EndOfDaySnapshot::Update(CWorld& world) {
  // The simulation thread sets and clears the flag: read it as a whole word.
  const uint32_t clock = std::atomic_ref<uint32_t>(world.gameState.clockFlags).load(std::memory_order_acquire);
  CRegion* live = world.localRegion;
  if ((clock & clock_flags::kEndOfDayRunning) == 0 || live == nullptr) {
    taken_ = usable_ = false;
    return nullptr;
  }
  if (!taken_) {
    std::lock_guard<std::recursive_mutex> hold(live->WorkingCopyLock());
    const std::vector<uint8_t>& image = world.previousDayRecord;
    usable_ = image.size() == kRegionImageSize;
    if (usable_) {
      region_->LoadImage(std::span<const uint8_t, kRegionImageSize>(image.data(), kRegionImageSize));
      // An image never stored (all zero) names no region: the live record is bound instead.
      usable_ = region_->regionNumber == live->regionNumber && region_->status != 0;
    }
    region_->name = live->name;
    taken_ = true;
  }
  if (!usable_) return nullptr;
  live->CopyWorkingStateTo(region_->working);
  return region_.get();
}
