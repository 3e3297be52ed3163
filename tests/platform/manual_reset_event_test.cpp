/*
 * Checks that a set event releases all its waiters and stays set until Reset, and that WaitEither
 * returns 0 or 1 for the event found set, or -1 on time-out.
 */
#include "platform/manual_reset_event.h"

#include <gtest/gtest.h>

#include <thread>

using namespace platform;

namespace manual_reset_event_test {

TEST(ManualResetEventTest, StaysSetForEveryWaiterUntilReset) {
  ManualResetEvent event;
  EXPECT_FALSE(event.IsSet());
  EXPECT_FALSE(event.Wait(0));

  // Either thread may begin waiting before or after Set; both orders pass because the event stays
  // set.
  std::thread first([&] { EXPECT_TRUE(event.Wait()); });
  std::thread second([&] { EXPECT_TRUE(event.Wait(kWaitForever)); });
  event.Set();
  first.join();
  second.join();
  EXPECT_TRUE(event.Wait(0));  // still set
  event.Reset();
  EXPECT_FALSE(event.Wait(1));

  EXPECT_TRUE(ManualResetEvent(true).IsSet());
}

TEST(ManualResetEventTest, WaitEitherReportsWhichEventWasSet) {
  ManualResetEvent quit, work;
  EXPECT_EQ(ManualResetEvent::WaitEither(quit, work, 0), -1);

  std::thread setter([&] { work.Set(); });
  EXPECT_EQ(ManualResetEvent::WaitEither(quit, work, kWaitForever), 1);
  setter.join();

  // work is still set from above, since waiting does not clear it, so both events are now set.
  quit.Set();
  EXPECT_EQ(ManualResetEvent::WaitEither(quit, work, 0), 0);  // the first wins when both are set
  quit.Reset();
  work.Reset();

  std::thread quitter([&] { quit.Set(); });
  EXPECT_EQ(ManualResetEvent::WaitEither(quit, work, kWaitForever), 0);
  quitter.join();
}

}  // namespace manual_reset_event_test
