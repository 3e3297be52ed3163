#pragma once
// The cursor thread: while allowed to run it polls the pointer every 10 ms and moves the device
// cursor when the pointer has moved, so the pointer stays smooth while a frame takes long. It is
// parked (blocked on its events) while the device cursor is hidden. The window thread alone starts,
// runs, parks and stops it.
#include <atomic>
#include <cstdint>
#include <thread>

#include "platform/cursor_device.h"
#include "platform/manual_reset_event.h"

class CursorThread {
 public:
  static constexpr uint32_t kPollMs = 10;
  static constexpr uint32_t kStopWaitMs = 1000;
  static constexpr int kExitCode = 23;

  // The device and the pointer source must outlive the thread.
  CursorThread(CursorDevice& device, PointerSource pointer);
  CursorThread(const CursorThread&) = delete;
  CursorThread& operator=(const CursorThread&) = delete;
  ~CursorThread();

  // Starts the thread parked and tries to give it time-critical priority (a refusal is ignored).
  void Start();
  bool Started() const { return thread_.joinable(); }
  // Lets the thread move the cursor, or parks it.
  void Run() { runEvent_.Set(); }
  void Park() { runEvent_.Reset(); }
  // Sets the stop event and waits for the thread to end, at most `waitMs`, then joins it: a thread
  // that overruns the wait is reported and still joined, never left running. True when it ended in
  // time. Nothing to do when it was not started.
  bool Stop(uint32_t waitMs = kStopWaitMs);
  // kExitCode once the loop has ended, else 0.
  int ExitCode() const { return exitCode_.load(std::memory_order_acquire); }

 private:
  int Loop();

  CursorDevice& device_;
  PointerSource pointer_;
  platform::ManualResetEvent stopEvent_;
  platform::ManualResetEvent runEvent_;
  platform::ManualResetEvent endedEvent_;
  std::atomic<int> exitCode_{0};
  std::thread thread_;
};
