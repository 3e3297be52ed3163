#pragma once
// A manual-reset event: stays set until reset; every waiter wakes while it is set.
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace platform {

inline constexpr uint32_t kWaitForever = 0xFFFFFFFFu;

class ManualResetEvent {
 public:
  explicit ManualResetEvent(bool initiallySet = false) : set_(initiallySet) {}
  void Set();
  void Reset();
  bool IsSet() const;
  // True when the event was set within the time.
  bool Wait(uint32_t timeoutMs = kWaitForever);

  // Waits until either event is set; returns 0 for the first, 1 for the second, -1 on timeout.
  static int WaitEither(ManualResetEvent& first, ManualResetEvent& second, uint32_t timeoutMs);

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool set_;
};

}  // namespace platform
