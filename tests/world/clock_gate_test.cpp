// The clock's gate: open exactly while the stored speed is above 0, and a speed chosen at any moment
// wakes a thread that waits for it, even one that has just read a speed of 0 (a thread that reset a
// run event after reading the speed would sleep through that choice while the game runs).
#include "world/clock_gate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "world/game_state.h"

namespace clock_gate_test {

using namespace std::chrono_literals;

TEST(ClockGate, OpenExactlyWhileTheSpeedIsAboveZero) {
  CGameState state{};
  ClockGate gate;
  EXPECT_FALSE(gate.IsOpen());
  for (const int32_t speed : {5, 0, 12, -3, 1}) {
    gate.StoreSpeed(state, speed);
    EXPECT_EQ(LoadGameSpeed(state), speed);
    EXPECT_EQ(gate.IsOpen(), speed > 0) << speed;
  }
}

TEST(ClockGate, ASpeedChosenAfterTheWaiterSawAPauseStillWakesIt) {
  CGameState state{};
  ClockGate gate;
  platform::ManualResetEvent quit;
  for (int round = 0; round < 200; ++round) {
    gate.StoreSpeed(state, 0);
    std::promise<void> sawPause;
    std::future<bool> woke = std::async(std::launch::async, [&] {
      EXPECT_EQ(LoadGameSpeed(state), 0);
      sawPause.set_value();  // the chooser may choose now, before this thread waits or while it does
      return gate.WaitUntilOpen(quit);
    });
    sawPause.get_future().wait();
    gate.StoreSpeed(state, 1 + round % 5);
    if (woke.wait_for(10s) != std::future_status::ready) {
      quit.Set();  // let the lost waiter go before failing
      FAIL() << "round " << round << ": the waiter slept through the speed";
    }
    EXPECT_TRUE(woke.get());
  }
}

TEST(ClockGate, QuitEndsTheWaitAndWinsOverAnOpenGate) {
  CGameState state{};
  ClockGate gate;
  platform::ManualResetEvent quit;
  std::future<bool> parked = std::async(std::launch::async, [&] { return gate.WaitUntilOpen(quit); });
  quit.Set();
  ASSERT_EQ(parked.wait_for(10s), std::future_status::ready);
  EXPECT_FALSE(parked.get());
  gate.StoreSpeed(state, 4);
  EXPECT_FALSE(gate.WaitUntilOpen(quit));
}

}  // namespace clock_gate_test
