/*
 * Supplies a 32-bit millisecond clock and a sleep. Readers check an atomic flag first, so they
 * take the mutex only while a clock is injected; the setter changes the pointer and the flag under
 * that mutex.
 */
#include "platform/tick_count.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {
namespace {

struct TickSource {
  std::mutex mutex;
  std::shared_ptr<const std::function<uint32_t()>> injected;
  std::atomic<bool> isInjected{false};
};

TickSource& Source() {
  static TickSource source;
  return source;
}

}  // namespace

uint32_t GetTickCount() {
  TickSource& source = Source();
  if (source.isInjected.load(std::memory_order_acquire)) {
    std::shared_ptr<const std::function<uint32_t()>> injected;
    {
      // Only the pointer is copied under the lock: the function then runs unlocked, and stays
      // alive even if another thread replaces it meanwhile.
      std::lock_guard lock(source.mutex);
      injected = source.injected;
    }
    if (injected) return (*injected)();
  }
  const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
  // The cast keeps the low 32 bits, so the count wraps to 0 after 4294967296 ms, about 49.7 days.
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count());
}

void SetTickSource(std::function<uint32_t()> source) {
  TickSource& state = Source();
  std::lock_guard lock(state.mutex);
  state.injected = source ? std::make_shared<const std::function<uint32_t()>>(std::move(source)) : nullptr;
  state.isInjected.store(state.injected != nullptr, std::memory_order_release);
}

void SleepMs(uint32_t milliseconds) {
  if (milliseconds == 0) {
    std::this_thread::yield();
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
}

}  // namespace platform
