// Leader names, political leaning and age, and dates counted from the first game day.
#include <gtest/gtest.h>

#include "data/game_date.h"
#include "data/game_options.h"
#include "world/game_data_records.h"
#include "world/game_state.h"
#include "world/leader_details.h"
#include "world/start_dates.h"

namespace leader_and_date_services_test {

// Sets the two name parts alone, so the other fields keep whatever a new LeaderRecord starts with.
LeaderRecord Leader(const char* first, const char* second) {
  LeaderRecord leader;
  leader.names[0] = first;
  leader.names[1] = second;
  return leader;
}

// The limit counts the space between the parts. In given order, 20 characters, a space and the
// first 9 of "Kellerhausen" make 30; reversed, 12, a space and 17 make 30. If either part is
// empty, the default name replaces the whole name, not just the missing half.
TEST(LeaderNames, JoinTheTwoPartsInTheChosenOrderAndCutTo30Characters) {
  const struct {
    const char* first;
    const char* second;
    bool reversed;
    const char* name;
  } cases[] = {
      {"Ilse", "Varn", false, "Ilse Varn"},
      {"Ilse", "Varn", true, "Varn Ilse"},
      {"Bartholomew-Augustin", "Kellerhausen", false, "Bartholomew-Augustin Kellerhau"},
      {"Bartholomew-Augustin", "Kellerhausen", true, "Kellerhausen Bartholomew-Augus"},
      {"", "Varn", false, kDefaultLeaderName},
      {"Ilse", "", true, kDefaultLeaderName},
  };
  GameOptions options;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The options object is shared by all the cases, so the bit is set or cleared every time;
    // otherwise a reversed case would leak into the next one.
    if (c.reversed) options.flagWords[3] |= GameOptions::kReverseNameBit;
    else options.flagWords[3] &= ~GameOptions::kReverseNameBit;
    const std::string name = JoinLeaderName(Leader(c.first, c.second), options);
    EXPECT_EQ(name, c.name);
    EXPECT_LE(name.size(), kLeaderNameLimit);
  }
}

// Both limits belong to the middle band: -0.4 and 0.4 give 1, and only values beyond them give 0
// or 2.
TEST(LeaderNames, PoliticsFallIntoThreeBands) {
  const struct {
    float politics;
    int band;
  } cases[] = {{-1.0f, 0}, {-0.41f, 0}, {-0.4f, 1}, {0.0f, 1}, {0.4f, 1}, {0.41f, 2}, {3.0f, 2}};
  for (const auto& c : cases) {
    LeaderRecord leader;
    leader.politics = c.politics;
    EXPECT_EQ(ClassifySign(leader), c.band) << c.politics;
  }
}

class StartDates : public ::testing::Test {
 protected:
  // Starting on the last day of a year makes a single day's step change day, month and year
  // together.
  StartDates() { state.startDay = static_cast<uint32_t>(DateFromYmd(1999, 12, 31).dayNumber); }
  CGameState state{};
};

// Leap days are ignored: 364 days add nothing, 365 add one year and 730 add two.
TEST_F(StartDates, ALeadersAgeGrowsByWholeYearsOf365Days) {
  LeaderRecord leader;
  leader.baseYear = 40;
  const struct {
    uint32_t daysPlayed;
    int age;
  } cases[] = {{0, 40}, {364, 40}, {365, 41}, {366, 41}, {730, 42}};
  for (const auto& c : cases) {
    state.currentDay = state.startDay + c.daysPlayed;
    EXPECT_EQ(GetYearsSinceStart(state, leader), c.age) << c.daysPlayed;
  }
}

// Part of a day is dropped, so minute 1439 is still the first day. Sixty days on is 31 days of
// January plus 29 of February; 367 days are the 366 of 2000 and one more.
TEST_F(StartDates, MinutesCountWholeDaysFromTheFirstDayAcrossTheYear) {
  const struct {
    uint32_t minutes;
    int year, month, day;
  } cases[] = {
      {0, 1999, 12, 31},
      {1439, 1999, 12, 31},
      {1440, 2000, 1, 1},
      {1440 * 60, 2000, 2, 29},
      {1440 * 367, 2001, 1, 1},  // 2000 is a leap year
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.minutes);
    const GameDate date = GetDateAfterMinutes(state, c.minutes);
    EXPECT_EQ(date.dayNumber, DateFromYmd(c.year, c.month, c.day).dayNumber);
    EXPECT_EQ(date.year, c.year);
    EXPECT_EQ(date.month, c.month);
    EXPECT_EQ(date.day, c.day);
  }
}

}  // namespace leader_and_date_services_test
