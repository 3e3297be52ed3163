/*
 * Checks the text formatters, the dword hash and the random helpers. The formatters write into a
 * caller's buffer of kNumberTextChars + 1 characters, cut longer text to fit and return the text.
 * FormatNumberText picks its layout from the magnitude of the value and the millions and rough
 * flags, and then surrounds it with prefix, currency sign and suffix. Its tests run under the
 * game's floating-point mode, set by the fixture; the other tests do not need it.
 */
#include "data/number_text.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/float_mode.h"
#include "platform/game_random.h"

namespace number_text_test {

// The program formats numbers under its truncating floating-point mode.
class NumberTextTest : public testing::Test {
 protected:
  // The rounding mode belongs to the thread, not the test, so TearDown puts back rounding to
  // nearest for the tests that follow.
  void SetUp() override { platform::SetGameFloatMode(); }
  void TearDown() override { std::fesetround(FE_TONEAREST); }
};

struct NumberCase {
  double value;
  int decimals;
  bool millions;
  bool rough;
  const char* expected;
};

std::string Format(double value, int decimals, bool millions, bool rough) {
  char buffer[kNumberTextChars + 1];
  // Returning std::string copies the text before the local buffer goes away.
  return FormatNumberText(buffer, value, false, decimals, "", millions, "", false, rough);
}

TEST_F(NumberTextTest, EachMagnitudeBranchAndItsEdges) {
  // The value before rounding chooses the branch: 999.5 stays below 1,000 and prints "1000"
  // without a comma. Decimals round to nearest despite the truncating mode (12.3456 gives
  // "12.35"), while the billions branch drops what is below a thousand: 1234567890 gives
  // "1,234,567,000". From 10^12 on, the leading group may exceed three digits, as in
  // "3000,000,000,000,000".
  const NumberCase cases[] = {
      // below 1,000: "%.*f", or the rough millions texts
      {0, 0, false, false, "0"},
      {999.5, 0, false, false, "1000"},
      {999.94, 1, false, false, "999.9"},
      {-999.96, 1, false, false, "-1000.0"},
      {12.3456, 2, false, false, "12.35"},
      {0, 0, true, true, " - "},
      {500, 0, true, true, "< 1 M"},
      {-3, 0, true, true, "< 1 M"},
      {500, 1, true, false, "500.0"},
      // thousands
      {1000, 0, false, false, "1,000"},
      {-1500, 0, false, false, "-1,500"},
      {1005.96, 0, false, false, "1,006"},
      {999999, 0, false, false, "999,999"},
      {999999, 0, true, true, "< 1 M"},
      {1500, 0, true, false, "1,500"},
      // millions
      {1000000, 0, false, false, "1,000,000"},
      {1234567, 0, false, false, "1,234,567"},
      {-7004002, 0, false, false, "-7,004,002"},
      {2500000, 0, true, false, "2.50 M"},
      {-2500000, 0, true, false, "-2.50 M"},
      {1234567, 0, true, true, "1 M"},
      {999999999, 0, true, true, "1000 M"},
      // billions: the value in thousands followed by ",000"
      {3000000000.0, 0, false, false, "3,000,000,000"},
      {-3000000000.0, 0, false, false, "-3,000,000,000"},
      {1234567890.0, 0, false, false, "1,234,567,000"},
      {500000000000.0, 0, true, false, "500,000 M"},
      {1234567890.0, 0, true, true, "1,234 M"},
      // 10^12 and beyond: millions followed by ",000,000", far past the 32-bit range
      {1.5e12, 0, false, false, "1,500,000,000,000"},
      {1.5e12, 0, true, false, "1,500,000 M"},
      {3e15, 0, false, false, "3000,000,000,000,000"},
      {-4.25e18, 0, true, true, "-4250000,000,000 M"},
      {1e20, 0, false, false, "100000000,000,000,000,000"},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(Format(c.value, c.decimals, c.millions, c.rough), c.expected)
        << c.value << " decimals " << c.decimals << " millions " << c.millions << " rough " << c.rough;
  }
}

TEST_F(NumberTextTest, PrefixPaddingCurrencyAndSuffixSurroundTheNumber) {
  char buffer[kNumberTextChars + 1];
  // The flag before the last puts a space after the prefix and before the suffix. In the next case
  // it is off, and the spaces in "[ - ]" belong to the " - " text itself.
  EXPECT_STREQ(FormatNumberText(buffer, 1000, true, 0, "Cost:", false, "ea", true, false), "Cost: $ 1,000 ea");
  EXPECT_STREQ(FormatNumberText(buffer, 0, false, 0, "[", true, "]", false, true), "[ - ]");
  EXPECT_STREQ(FormatNumberText(buffer, 2500000, true, 0, nullptr, true, nullptr, false, false), "$ 2.50 M");
}

TEST_F(NumberTextTest, TextIsCutAtTheLimitAndOutOfRangeValuesAreSafe) {
  char buffer[kNumberTextChars + 1];
  const std::string longPrefix(60, 'p');
  FormatNumberText(buffer, 1234567, false, 0, longPrefix.c_str(), false, "", false, false);
  EXPECT_EQ(std::strlen(buffer), kNumberTextChars);

  // Only the length is checked here, not the wording. NaN compares false with every threshold, and
  // 1e300 written out in full has 301 digits.
  for (double value : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN(), 1e300, -1e300}) {
    for (bool millions : {false, true}) {
      FormatNumberText(buffer, value, false, 2, "", millions, "", false, false);
      EXPECT_GT(std::strlen(buffer), 0u) << value;
      EXPECT_LE(std::strlen(buffer), kNumberTextChars) << value;
    }
  }
  // 500 decimals ask for 502 characters, "1." and 500 zeros, so the cut must also hold for the
  // precision.
  FormatNumberText(buffer, 1.0, false, 500, "", false, "", false, false);
  EXPECT_EQ(std::strlen(buffer), kNumberTextChars);
}

TEST(FormatTextN, CutsAtTheLimit) {
  char buffer[kNumberTextChars + 1];
  EXPECT_STREQ(FormatTextN(buffer, "%d units", 12), "12 units");
  const std::string longText(100, 'x');
  EXPECT_EQ(std::strlen(FormatTextN(buffer, "%s", longText.c_str())), kNumberTextChars);
}

TEST(HashDwords, SumsWholeLittleEndianWordsTimesThree) {
  const unsigned char eight[] = {1, 0, 0, 0, 2, 0, 0, 0};
  // Each word is added to three times the sum so far: 1, then 1 * 3 + 2 = 5. With 7 bytes the
  // incomplete second word is ignored, leaving 1.
  EXPECT_EQ(HashDwords(eight, 8), 5u);
  EXPECT_EQ(HashDwords(eight, 7), 1u);
  EXPECT_EQ(HashDwords(eight, 3), 0u);
  const unsigned char wrapping[] = {0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x02, 0x03, 0x04};
  EXPECT_EQ(HashDwords(wrapping, 8), 0xFFFFFFFFu * 3u + 0x04030201u);
}

TEST(RandomHelpers, StayInTheirRanges) {
  platform::SeedRandom(12345);
  EXPECT_EQ(RandomInt(5, 5), 5);
  // An empty or reversed range gives the lower bound. Otherwise the upper bound is excluded for
  // integers, but allowed for floats.
  EXPECT_EQ(RandomInt(7, 3), 7);
  for (int i = 0; i < 1000; ++i) {
    const int32_t n = RandomInt(-3, 4);
    EXPECT_GE(n, -3);
    EXPECT_LT(n, 4);
    const float f = RandomFloat(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
  }
  // The width of this range, 4294967295, does not fit in int32_t. The result must still lie less
  // than 32768 above the lower bound, so a wide range is not covered in full.
  EXPECT_LT(RandomInt(INT32_MIN, INT32_MAX), INT32_MIN + 32768);
}

}  // namespace number_text_test
