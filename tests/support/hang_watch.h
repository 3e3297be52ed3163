#pragma once
// A watchdog for tests whose code under test could loop for ever on damaged input: each step names
// the case it starts, and when one step takes longer than the limit the watch names that case and
// ends the test program, so a hang fails by itself instead of waiting for the runner's timeout.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

class HangWatch {
 public:
  explicit HangWatch(std::chrono::seconds limit = std::chrono::seconds(60))
      : limit_(limit), watcher_([this] { Watch(); }) {}
  HangWatch(const HangWatch&) = delete;
  HangWatch& operator=(const HangWatch&) = delete;
  ~HangWatch() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    watcher_.join();
  }

  // Starts the next step: its deadline runs from now.
  void Step(std::string label) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      label_ = std::move(label);
      ++steps_;
    }
    changed_.notify_all();
  }

 private:
  void Watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!done_) {
      const unsigned long long step = steps_;
      if (!changed_.wait_for(lock, limit_, [&] { return done_ || steps_ != step; })) {
        std::fprintf(stderr, "hung for more than %lld s in: %s\n", static_cast<long long>(limit_.count()),
                     label_.c_str());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
      }
    }
  }

  const std::chrono::seconds limit_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string label_ = "(before the first step)";
  unsigned long long steps_ = 0;
  bool done_ = false;
  std::thread watcher_;  // last: starts once the fields above exist
};
