// The late deliveries of the lockstep check: bounded delays, each sender's order kept, senders mixed
// at random, and the same draws from the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "delivery_schedule.h"

namespace delivery_schedule_test {

constexpr uint32_t kSent = 100;
constexpr uint32_t kLatest = 23;

// Message n of a sender is the bytes {sender, n}.
std::vector<uint8_t> Message(int sender, int n) { return {static_cast<uint8_t>(sender), static_cast<uint8_t>(n)}; }

struct Arrival {
  uint32_t tick;
  int sender;
  int n;
};

// Three senders send 40 messages each at tick kSent, in turn; returns every arrival tick by tick.
std::vector<Arrival> SendAndCollect(uint32_t seed) {
  DeliverySchedule schedule(seed, kLatest);
  for (int n = 0; n < 40; ++n)
    for (int sender = 1; sender <= 3; ++sender) schedule.Send(sender, kSent, Message(sender, n));
  std::vector<Arrival> arrivals;
  for (uint32_t tick = kSent; tick <= kSent + kLatest + 1; ++tick)
    for (const std::vector<uint8_t>& message : schedule.Arrived(tick))
      arrivals.push_back({tick, message[0], message[1]});
  EXPECT_TRUE(schedule.Empty());
  return arrivals;
}

TEST(DeliverySchedule, MessagesArriveLateWithinTheLatestDelayInEachSendersOrder) {
  const std::vector<Arrival> arrivals = SendAndCollect(7);
  ASSERT_EQ(arrivals.size(), 120u);
  std::map<int, int> nextOf;
  uint32_t latest = 0;
  for (const Arrival& arrival : arrivals) {
    EXPECT_GE(arrival.tick, kSent + 1);
    EXPECT_LE(arrival.tick, kSent + kLatest);
    EXPECT_EQ(arrival.n, nextOf[arrival.sender]++) << "sender " << arrival.sender;
    latest = std::max(latest, arrival.tick);
  }
  EXPECT_GT(latest, kSent + kLatest / 2) << "some arrive late in the window";
  // Senders mixed: within a tick the arrivals do not come sender by sender.
  bool mixed = false;
  for (size_t i = 2; i < arrivals.size(); ++i)
    if (arrivals[i].tick == arrivals[i - 2].tick && arrivals[i].sender == arrivals[i - 2].sender &&
        arrivals[i - 1].sender != arrivals[i].sender)
      mixed = true;
  EXPECT_TRUE(mixed);
}

TEST(DeliverySchedule, TheSameSeedDrawsTheSameDeliveriesAndAnotherSeedOthers) {
  const auto key = [](const std::vector<Arrival>& arrivals) {
    std::vector<uint32_t> words;
    for (const Arrival& arrival : arrivals) words.push_back(arrival.tick << 16 | arrival.sender << 8 | arrival.n);
    return words;
  };
  EXPECT_EQ(key(SendAndCollect(7)), key(SendAndCollect(7)));
  EXPECT_NE(key(SendAndCollect(7)), key(SendAndCollect(8)));
}

TEST(DeliverySchedule, TheTickWindowLessTwoBoundsTheDelay) {
  struct Case {
    uint32_t window;
    uint32_t latestDelay;
  };
  for (const Case& c : {Case{25, 23}, Case{5, 3}, Case{3, 1}, Case{0, 1}})
    EXPECT_EQ(DeliverySchedule::LatestDelayFor(c.window), c.latestDelay) << "window " << c.window;
}

}  // namespace delivery_schedule_test
