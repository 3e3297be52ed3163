/*
 * Holds each message in its sender's queue until its arrival tick, then hands it out once,
 * shuffled between senders; sending and collecting draw from one generator under one lock, so a
 * seed repeats its deliveries when the calls come in the same order.
 */
#include "delivery_schedule.h"

#include <algorithm>
#include <utility>

// At least 1, since Send takes a remainder by it.
DeliverySchedule::DeliverySchedule(uint32_t seed, uint32_t latestDelay)
    : random_(seed), latestDelay_(std::max<uint32_t>(latestDelay, 1)) {}

// Testing first keeps the unsigned subtraction from wrapping: 25 gives 23, while 3 and 0 give 1.
uint32_t DeliverySchedule::LatestDelayFor(uint32_t tickWindow) { return tickWindow > 3 ? tickWindow - 2 : 1; }

void DeliverySchedule::Send(int sender, uint32_t sentTick, std::vector<uint8_t> message) {
  std::lock_guard<std::mutex> hold(lock_);
  const uint32_t delay = 1 + static_cast<uint32_t>(random_() % latestDelay_);
  std::deque<Held>& queue = bySender_[sender];
  uint32_t arrival = sentTick + delay;
  // Never ahead of an earlier message of the same sender.
  if (!queue.empty()) arrival = std::max(arrival, queue.back().arrivalTick);
  queue.push_back({arrival, std::move(message)});
}

std::vector<std::vector<uint8_t>> DeliverySchedule::Arrived(uint32_t tick) {
  std::lock_guard<std::mutex> hold(lock_);
  std::vector<std::deque<Held>*> waiting;
  for (auto& [sender, queue] : bySender_)
    if (!queue.empty() && queue.front().arrivalTick <= tick) waiting.push_back(&queue);
  std::vector<std::vector<uint8_t>> arrived;
  // Only queue fronts compete, so a random pick keeps its sender's order; a queue stays in the
  // draw while its next message is due too.
  while (!waiting.empty()) {
    const size_t pick = random_() % waiting.size();
    std::deque<Held>& queue = *waiting[pick];
    arrived.push_back(std::move(queue.front().bytes));
    queue.pop_front();
    if (queue.empty() || queue.front().arrivalTick > tick)
      waiting.erase(waiting.begin() + static_cast<ptrdiff_t>(pick));
  }
  return arrived;
}

bool DeliverySchedule::Empty() {
  std::lock_guard<std::mutex> hold(lock_);
  return std::all_of(bySender_.begin(), bySender_.end(), [](const auto& entry) { return entry.second.empty(); });
}
