#include "platform/float_mode.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

using namespace platform;

namespace float_mode_test {

TEST(FloatModeTest, GameModeTruncatesAndIsSeenAsSuch) {
  std::fesetround(FE_TONEAREST);
  const int defaultMode = CurrentFloatMode();
  EXPECT_FALSE(IsGameFloatMode());

  // The nearest third, divided before the switch: the build computes float expressions in the mode
  // of the moment (-frounding-math), constants included.
  volatile float one = 1.0f;
  const float nearestThird = one / 3.0f;

  SetGameFloatMode();
  EXPECT_TRUE(IsGameFloatMode());
  EXPECT_NE(CurrentFloatMode(), defaultMode);
  volatile float third = 1.0f;
  third = third / 3.0f;
  EXPECT_EQ(third, std::nextafter(nearestThird, 0.0f));  // one unit below the nearest value

  // A library that switches rounding behind the game's back is noticed and corrected.
  std::fesetround(FE_UPWARD);
  EXPECT_FALSE(IsGameFloatMode());
  SetGameFloatMode();
  EXPECT_TRUE(IsGameFloatMode());
  std::fesetround(FE_TONEAREST);
}

TEST(FloatModeTest, TruncationHasDefinedResultsEverywhere) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    int32_t asInt;
    uint32_t asUint;
  };
  const Case cases[] = {
      {0.0, 0, 0},
      {2.9, 2, 2},
      {-2.9, -2, 0},
      {-0.5, 0, 0},
      {2147483647.9, INT32_MAX, 2147483647u},
      {2147483648.0, INT32_MAX, 2147483648u},
      {-2147483648.9, INT32_MIN, 0},
      {-2147483649.0, INT32_MIN, 0},
      {4294967295.5, INT32_MAX, UINT32_MAX},
      {4294967296.0, INT32_MAX, UINT32_MAX},
      {1e300, INT32_MAX, UINT32_MAX},
      {-1e300, INT32_MIN, 0},
      {inf, INT32_MAX, UINT32_MAX},
      {-inf, INT32_MIN, 0},
      {nan, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TruncateToInt32(c.value), c.asInt) << c.value;
    EXPECT_EQ(TruncateToUint32(c.value), c.asUint) << c.value;
  }
}

}  // namespace float_mode_test
