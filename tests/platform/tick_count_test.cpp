#include "platform/tick_count.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace platform;

namespace tick_count_test {

TEST(TickCountTest, AnInjectedClockReplacesTheRealOneUntilCleared) {
  std::atomic<uint32_t> now{0xFFFFFFF0u};
  SetTickSource([&] { return now.load(); });
  const uint32_t before = GetTickCount();
  now += 0x20;  // wraps past zero
  EXPECT_EQ(before, 0xFFFFFFF0u);
  EXPECT_EQ(GetTickCount(), 0x10u);
  EXPECT_EQ(GetTickCount() - before, 0x20u);  // the elapsed time survives the wrap

  SetTickSource({});
  const uint32_t first = GetTickCount();
  SleepMs(2);
  EXPECT_GE(GetTickCount() - first, 2u);  // the monotonic clock moves forward again
}

}  // namespace tick_count_test
