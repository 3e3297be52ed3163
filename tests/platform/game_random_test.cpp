/*
 * Pins the generator to a known sequence for seed 1 and to the range 0 to 32767.
 */
#include "platform/game_random.h"

#include <gtest/gtest.h>

using namespace platform;

namespace game_random_test {

TEST(GameRandomTest, FollowsTheClassicSequenceOfItsSeed) {
  SeedRandom(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int value : expected) EXPECT_EQ(Random15(), value);

  SeedRandom(12345);
  const int first = Random15();
  for (int i = 0; i < 1000; ++i) {
    const int value = Random15();
    EXPECT_GE(value, 0);
    EXPECT_LE(value, 32767);
  }
  // Seeding again must restart the sequence, even after 1001 draws.
  SeedRandom(12345);
  EXPECT_EQ(Random15(), first);
}

}  // namespace game_random_test
