#include "platform/manual_reset_event.h"

#include <chrono>

namespace platform {
namespace {

// WaitEither sleeps on this shared condition; every Set wakes it. Spurious wake-ups for events
// nobody waits on are cheap, and a pair of events needs no registration.
struct EitherWaiters {
  std::mutex mutex;
  std::condition_variable anySet;
};

EitherWaiters& Waiters() {
  static EitherWaiters waiters;
  return waiters;
}

std::chrono::steady_clock::time_point DeadlineAfter(uint32_t timeoutMs) {
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
}

}  // namespace

void ManualResetEvent::Set() {
  {
    std::lock_guard lock(mutex_);
    set_ = true;
  }
  changed_.notify_all();
  // Taking the shared lock orders this Set against a WaitEither that is between its check and
  // its sleep, so the wake-up cannot be lost.
  EitherWaiters& waiters = Waiters();
  { std::lock_guard lock(waiters.mutex); }
  waiters.anySet.notify_all();
}

void ManualResetEvent::Reset() {
  std::lock_guard lock(mutex_);
  set_ = false;
}

bool ManualResetEvent::IsSet() const {
  std::lock_guard lock(mutex_);
  return set_;
}

bool ManualResetEvent::Wait(uint32_t timeoutMs) {
  std::unique_lock lock(mutex_);
  if (timeoutMs == kWaitForever) {
    changed_.wait(lock, [this] { return set_; });
    return true;
  }
  return changed_.wait_until(lock, DeadlineAfter(timeoutMs), [this] { return set_; });
}

int ManualResetEvent::WaitEither(ManualResetEvent& first, ManualResetEvent& second, uint32_t timeoutMs) {
  EitherWaiters& waiters = Waiters();
  std::unique_lock lock(waiters.mutex);
  int which = -1;
  const auto ready = [&] {
    which = first.IsSet() ? 0 : (second.IsSet() ? 1 : -1);
    return which >= 0;
  };
  if (timeoutMs == kWaitForever) {
    waiters.anySet.wait(lock, ready);
  } else {
    waiters.anySet.wait_until(lock, DeadlineAfter(timeoutMs), ready);
  }
  return which;
}

}  // namespace platform
