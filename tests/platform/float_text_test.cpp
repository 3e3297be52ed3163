/*
 * Checks that converting numbers to and from text matches the C library in round-to-nearest,
 * whatever rounding mode the caller is in. Tables pin down ties, overflow and malformed input, and
 * seeded random values compare each conversion made under truncation with the same one made in the
 * default mode. The tests must start in FE_TONEAREST, because their reference values are computed
 * in it.
 */
#include "platform/float_text.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace platform;

namespace float_text_test {

// Runs `work` under truncating rounding and puts the default mode back.
template <typename Work>
auto UnderTruncation(Work work) {
  std::fesetround(FE_TOWARDZERO);
  auto result = work();
  // Sets nearest rather than the mode found on entry, so callers must start in nearest. The result
  // is already in a local, so the caller compares it in the default mode.
  std::fesetround(FE_TONEAREST);
  return result;
}

TEST(FloatTextTest, FormatFixedRoundsToNearest) {
  struct Case {
    double value;
    int decimals;
    const char* expected;
  };
  const Case cases[] = {
      {0.0, 2, "0.00"},
      {1.005, 2, "1.00"},          // 1.005 is stored just below 1.005
      {2.675, 2, "2.67"},
      {0.125, 2, "0.12"},          // an exact tie goes to the even digit, as printf does
      {0.375, 2, "0.38"},
      {-1.5, 0, "-2"},
      {0.0000005, 6, "0.000000"},  // 5e-7 is stored just below the tie
      {0.0000015, 6, "0.000002"},
      {0.002739726, 9, "0.002739726"},
      {123456789.0, 1, "123456789.0"},
      {1e20, 0, "100000000000000000000"},
      {2.5, -1, "2.500000"},      // a negative precision is printf's default of six
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.expected) << c.value;
    char printed[400];
    std::snprintf(printed, sizeof printed, "%.*f", c.decimals, c.value);
    EXPECT_EQ(FormatFixed(c.value, c.decimals), printed) << c.value;
  }
}

TEST(FloatTextTest, ConversionsDoNotDependOnTheRoundingMode) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    // The shift leaves 53 bits, as many as a double's significand holds, so the cast is exact. The
    // exponent runs from -75 to 14, giving values from 0 to just under 2^67.
    const double value = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 90) - 75);
    const int decimals = static_cast<int>(random() % 10);
    const std::string nearest = FormatFixed(value, decimals);
    EXPECT_EQ(UnderTruncation([&] { return FormatFixed(value, decimals); }), nearest);

    char text[64];
    std::snprintf(text, sizeof text, "%.*g", static_cast<int>(random() % 17) + 1, value);
    const float asFloat = ParseFloat(text);
    const double asDouble = ParseDouble(text);
    ASSERT_EQ(UnderTruncation([&] { return ParseFloat(text); }), asFloat) << text;
    ASSERT_EQ(UnderTruncation([&] { return ParseDouble(text); }), asDouble) << text;
    ASSERT_EQ(asFloat, std::strtof(text, nullptr)) << text;  // strtof under the default mode
    ASSERT_EQ(asDouble, std::strtod(text, nullptr)) << text;
  }
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

TEST(FloatTextTest, TheCallersModeSurvivesAConversion) {
  // The mode is read inside the lambda because UnderTruncation resets it before returning; read
  // later, it would be FE_TONEAREST even if a conversion had changed it.
  const int mode = UnderTruncation([] {
    ParseFloat("0.1");
    FormatFixed(0.1, 3);
    return std::fegetround();
  });
  EXPECT_EQ(mode, FE_TOWARDZERO);
}

TEST(FloatTextTest, FloatsRoundTripThroughNineDigits) {
  std::mt19937 random(3);
  for (int i = 0; i < 20000; ++i) {
    const uint32_t bits = random();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    // Random bits can form a NaN, which compares unequal even to itself and would fail the check
    // below.
    if (!std::isfinite(value)) continue;
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    ASSERT_EQ(ParseFloat(text), value) << text;
  }
}

TEST(FloatTextTest, ParseTakesWhatStrtofTakesAtTheStart) {
  struct Case {
    const char* text;
    float value;
    size_t consumed;
  };
  const Case cases[] = {
      {"1.5", 1.5f, 3},
      {"  \t-2.25,next", -2.25f, 8},
      {"+.5", 0.5f, 3},
      {"7.", 7.0f, 2},
      {"1e3x", 1000.0f, 3},
      {"2.5E-1", 0.25f, 6},
      {"3e", 3.0f, 1},      // an exponent without digits is not part of the number
      {"4e+", 4.0f, 1},
      {"", 0.0f, 0},
      {"  ", 0.0f, 0},
      {"abc", 0.0f, 0},
      {"-", 0.0f, 0},
      {"+-1", 0.0f, 0},
      {"- 1", 0.0f, 0},
      {".", 0.0f, 0},
      {"1e999", std::numeric_limits<float>::infinity(), 5},
      {"-1e39", -std::numeric_limits<float>::infinity(), 5},
      {"1e-999", 0.0f, 6},
      {"0.000000000000000000000000000000000000000000000001", 0.0f, 50},
  };
  for (const Case& c : cases) {
    // 99 matches no expected count, so leaving consumed unwritten fails even where 0 is due.
    size_t consumed = 99;
    EXPECT_EQ(ParseFloat(c.text, &consumed), c.value) << '"' << c.text << '"';
    EXPECT_EQ(consumed, c.consumed) << '"' << c.text << '"';
    char* end = nullptr;
    EXPECT_EQ(std::strtof(c.text, &end), c.value) << '"' << c.text << '"';
    // Leading blanks count when a number follows: two spaces, a tab and -2.25 make 3 + 5 = 8.
    // Without a number, strtof sets end to the start, so two blanks alone give 0.
    EXPECT_EQ(static_cast<size_t>(end - c.text), c.consumed) << '"' << c.text << '"';
  }
  size_t consumed = 0;
  EXPECT_EQ(ParseDouble("1e308", &consumed), 1e308);
  EXPECT_EQ(ParseDouble("1e309", &consumed), std::numeric_limits<double>::infinity());
  EXPECT_EQ(consumed, 5u);
}

}  // namespace float_text_test
