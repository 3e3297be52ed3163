#pragma once
// When the messages sent to one machine arrive, as a network with delays delivers them: each message
// is held for 1 to `latestDelay` ticks after the tick its sender stood at when sending, drawn from a
// seeded generator; one sender's messages arrive in the order they were sent, and messages of
// different senders that arrive by the same tick are mixed at random. A machine takes in, at the
// start of each of its ticks, every message whose arrival tick has come.
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <vector>

class DeliverySchedule {
 public:
  DeliverySchedule(uint32_t seed, uint32_t latestDelay);

  // The latest delay that keeps a command ahead of its due tick: the tick window less 2 ticks (a
  // machine may run up to that many ticks behind another, as the tick reports allow), at least 1.
  static uint32_t LatestDelayFor(uint32_t tickWindow);

  // A message of `sender`, sent while the sender's clock stood at `sentTick`.
  void Send(int sender, uint32_t sentTick, std::vector<uint8_t> message);
  // The messages that have arrived by `tick`, in their order of arrival; they leave the schedule.
  std::vector<std::vector<uint8_t>> Arrived(uint32_t tick);
  bool Empty();

 private:
  struct Held {
    uint32_t arrivalTick;
    std::vector<uint8_t> bytes;
  };

  std::mutex lock_;
  std::mt19937 random_;
  uint32_t latestDelay_;
  std::map<int, std::deque<Held>> bySender_;  // each in sending order, arrival ticks never decreasing
};
