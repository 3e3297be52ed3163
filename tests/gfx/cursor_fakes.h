#pragma once
// A recording cursor device and a settable pointer for the cursor tests. Both are used from the
// test thread and the cursor thread; waits take a deadline so that a hang fails the test.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/cursor_device.h"

inline constexpr auto kHangLimit = std::chrono::seconds(10);

struct CursorImageCall {
  uint32_t hotX, hotY;
  CursorPixels pixels;
};

class RecordingCursorDevice final : public CursorDevice {
 public:
  ResultCode SetCursorProperties(uint32_t hotX, uint32_t hotY, const CursorPixels& pixels) override {
    std::lock_guard lock(mutex_);
    images_.push_back({hotX, hotY, pixels});
    return result_;
  }
  void ShowCursor(bool show) override {
    std::lock_guard lock(mutex_);
    shows_.push_back(show);
  }
  void SetCursorPosition(int x, int y) override {
    {
      std::lock_guard lock(mutex_);
      moves_.push_back({x, y});
    }
    changed_.notify_all();
  }

  std::vector<CursorImageCall> Images() const { std::lock_guard lock(mutex_); return images_; }
  std::vector<bool> Shows() const { std::lock_guard lock(mutex_); return shows_; }
  std::vector<CursorPoint> Moves() const { std::lock_guard lock(mutex_); return moves_; }
  void FailImagesWith(ResultCode result) { std::lock_guard lock(mutex_); result_ = result; }
  // True when a move to `point` was seen before the hang limit.
  bool WaitForMoveTo(CursorPoint point) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kHangLimit, [&] { return !moves_.empty() && moves_.back() == point; });
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<CursorImageCall> images_;
  std::vector<bool> shows_;
  std::vector<CursorPoint> moves_;
  ResultCode result_ = kResultOk;
};

// The pointer the cursor thread polls; counts the polls and can run an action on the polling thread.
class FakePointer {
 public:
  PointerSource Source() {
    return [this] {
      std::function<void()> action;
      CursorPoint at;
      {
        std::lock_guard lock(mutex_);
        ++polls_;
        at = at_;
        action.swap(onNextPoll_);
      }
      if (action) action();
      changed_.notify_all();
      return at;
    };
  }
  void MoveTo(CursorPoint at) { std::lock_guard lock(mutex_); at_ = at; }
  void OnNextPoll(std::function<void()> action) { std::lock_guard lock(mutex_); onNextPoll_ = std::move(action); }
  int Polls() const { std::lock_guard lock(mutex_); return polls_; }
  // True when the pointer was polled `more` more times than `since` within `limit`.
  template <typename Duration>
  bool WaitForPolls(int since, int more, Duration limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return polls_ >= since + more; });
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  CursorPoint at_;
  int polls_ = 0;
  std::function<void()> onNextPoll_;
};
