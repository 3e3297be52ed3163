#pragma once
// A bounded wait for tests of real threads: polls a condition every millisecond until it holds
// (true) or the patience runs out (false), so that a thread that never gets there fails the test
// instead of hanging it.
#include <chrono>
#include <functional>
#include <thread>

inline bool Eventually(const std::function<bool()>& condition,
                       std::chrono::seconds patience = std::chrono::seconds(120)) {
  const auto end = std::chrono::steady_clock::now() + patience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}
