// Game events: the recurrence rules over simulated days, the "showlevels:" thresholds, pauses in
// single player only, status lines and the fan-out by relation.
#include <gtest/gtest.h>

#include "command_world.h"
#include "data/game_date.h"
#include "data/game_options.h"
#include "regions/event_recurrence.h"
#include "regions/event_table.h"
#include "support/recording_game_shell_port.h"

namespace events_test {

// Raises events in a four-region world and counts what reaches the news list, the status lines and
// the recording port. Define puts a definition into the world's table, Raise sends it to a region,
// and NewsOf counts the items that came of it. Region 1 is the local one, and much depends on
// that: recurrence, thresholds and status lines are applied to it, while another region gets an
// event only when it is forced.
constexpr uint32_t kPauseOnEventBit = 1u << 26;

class Events : public ::testing::Test {
 protected:
  // Options() is shared by the whole program, so it is copied here before a test changes it and
  // put back in the destructor; otherwise show levels and pause bits would leak into later tests.
  Events() : savedOptions(Options()) {
    world.net = &stage;
    world.SetPort(&shell);
    BuildCommandWorld(world, 4);
    world.gameState.currentDay = static_cast<uint32_t>(DateFromYmd(2030, 1, 1).dayNumber);
  }
  ~Events() override { Options() = savedOptions; }

  // Installs a fresh definition under the id, destroying any earlier one, so a reference returned
  // before for the same id must not be used again. Tests adjust the returned definition in place,
  // and the change holds from the next raise.
  EventDefinition& Define(int id, uint8_t delivery, uint8_t importance) {
    auto& def = world.eventDefinitions[static_cast<size_t>(id)];
    def = std::make_unique<EventDefinition>();
    def->id = static_cast<uint16_t>(id);
    def->level = 1;
    def->importance = importance;
    def->deliveryFlags = delivery;
    def->newsSwitch = 1;
    def->texts[2] = "event";
    return *def;
  }

  int NewsOf(int region, int id) {
    int count = 0;
    world.news.ForEachItem(region, [&](CNewsList& item) {
      count += item.rec.eventId == static_cast<uint32_t>(id);
      return true;
    });
    return count;
  }

  void Raise(int region, int id, bool force, int subject = 0) {
    world.PlayerRegion(region)->RaiseEvent(world, subject, id, nullptr, 0, 0, 0, 0, 0, force);
  }

  GameOptions savedOptions;
  NetworkRole stage;
  RecordingGameShellPort shell;
  CWorld world;
};

TEST_F(Events, RecurrenceKindsOverFortyDaysForTheLocalAForcedAndAnUnforcedRegion) {
  const uint32_t first = world.gameState.currentDay;
  // Gives 1 to 7 and matches the first day, so the weekday rule passes on days 0, 7, 14, 21, 28
  // and 35: six times in forty days.
  const uint8_t weekday = static_cast<uint8_t>((first + 2) % 7 + 1);
  const struct {
    uint8_t kind, n;
    int localNews;
  } rules[] = {
      {0, 0, 80},  {2, 4, 8},   {4, 4, 8},   {10, 0, 40}, {11, 0, 20}, {12, 0, 20}, {20, weekday, 6},
      {30, 15, 1}, {31, 15, 1}, {32, 15, 0}, {40, 1, 0},  {50, 2, 20}, {99, 0, 0},
  };
  int id = 100;
  for (const auto& rule : rules) {
    SCOPED_TRACE("kind " + std::to_string(rule.kind));
    // A new id for each rule keeps its news count apart from those of the other rules.
    EventDefinition& def = Define(++id, event_delivery::kFirstKind, 50);
    def.recurrenceKind = rule.kind;
    def.recurrenceParameter = rule.n;
    // The days run from 1 January to 9 February, so a rule for the 15th can pass only once.
    for (uint32_t day = first; day < first + 40; ++day) {
      world.gameState.currentDay = day;
      // Raising twice a day separates a rule that passes each time, 80 items, from one that passes
      // once a day, 40. With parameter 4, kinds 2 and 4 give 8: the gap must exceed four days, so
      // they pass every fifth day.
      for (int twice = 0; twice < 2; ++twice) {
        Raise(1, id, false);
        Raise(2, id, true);
        Raise(3, id, false);
      }
    }
    world.gameState.currentDay = first;
    EXPECT_EQ(NewsOf(1, id), rule.localNews);
    EXPECT_EQ(NewsOf(2, id), 80);  // other regions always pass
    EXPECT_EQ(NewsOf(3, id), 0);   // and only when forced
  }
}

TEST_F(Events, RecurrenceRulesByDate) {
  // On 3 March the day and the month are both 3, so one parameter serves the rules for either.
  const uint32_t mar3 = static_cast<uint32_t>(DateFromYmd(2031, 3, 3).dayNumber);
  EXPECT_TRUE(RecurrencePasses(40, 3, mar3, 0, 0));   // March: month 3
  EXPECT_TRUE(RecurrencePasses(31, 3, mar3, 0, 0));
  EXPECT_FALSE(RecurrencePasses(32, 3, mar3, 0, 0));
  EXPECT_FALSE(RecurrencePasses(10, 0, mar3, mar3, 0));  // already today
  EXPECT_TRUE(RecurrencePasses(50, 0, mar3, mar3, 1));   // kind 50 ignores the day
  // The gap is 256 days, one more than the parameter, with both day numbers at the top of the
  // unsigned range.
  EXPECT_TRUE(RecurrencePasses(2, 255, UINT32_MAX, UINT32_MAX - 256, 0));  // no overflow
}

TEST_F(Events, ShowLevelsDecideTheNewsAndAPauseOnlyInSinglePlayer) {
  // Importance 29 fails and 30 passes below, so reaching the level is enough. For the second kind,
  // 15 + 10 = 25 can reach only the level 21.
  Options().showLevels = {21, 30, 40, 50};
  Define(200, event_delivery::kFirstKind, 29);
  Raise(1, 200, false);
  EXPECT_EQ(NewsOf(1, 200), 0);
  Define(201, event_delivery::kFirstKind, 30);
  Raise(1, 201, false);
  EXPECT_EQ(NewsOf(1, 201), 1);
  // Second kind: the subject's own events gain 10.
  Define(202, event_delivery::kSecondKind, 15);
  Raise(1, 202, false, 2);
  EXPECT_EQ(NewsOf(1, 202), 0);
  Raise(1, 202, false, 1);
  EXPECT_EQ(NewsOf(1, 202), 1);

  EventDefinition& pause = Define(203, event_delivery::kFirstKind, 5);
  pause.pauseFlags = 0x1;
  Options().flagWords[3] |= kPauseOnEventBit;
  world.gameState.gameSpeed = 5;
  Raise(1, 203, false);
  // Importance 5 is far below the level, yet an event that pauses the game is put in the news, so
  // the player can see why it stopped.
  EXPECT_EQ(NewsOf(1, 203), 1);
  EXPECT_EQ(world.gameState.gameSpeed, 0);
  stage.multiplayer = true;
  world.gameState.gameSpeed = 5;
  Raise(1, 203, false);
  EXPECT_EQ(NewsOf(1, 203), 1);  // below the threshold and no pause
  EXPECT_EQ(world.gameState.gameSpeed, 5);
  pause.pauseFlags = 0x3;  // both bits: no pause
  stage.multiplayer = false;
  Raise(1, 203, false);
  EXPECT_EQ(NewsOf(1, 203), 1);
}

TEST_F(Events, AFollowUpMakesAStatusLineAndASound) {
  EventDefinition& def = Define(210, event_delivery::kStatusLine, 40);
  def.followUpSwitch = 1;
  def.newsSwitch = 0;
  def.sound = 7;
  def.texts[1] = "status";
  Raise(1, 210, false);
  EXPECT_EQ(world.news.StatusLineCount(), 1);
  // The whole list is compared, so a second sound would fail the test too.
  EXPECT_EQ(shell.CallsOf("PlayInterfaceSound"), std::vector<std::string>{"PlayInterfaceSound(7, 0)"});
  def.texts[1].clear();  // no text: no line
  Raise(1, 210, false);
  EXPECT_EQ(world.news.StatusLineCount(), 1);
  Raise(2, 210, true);  // status lines are the local region's only
  EXPECT_EQ(world.news.StatusLineCount(), 1);
}

TEST_F(Events, FanOutRaisesTheIdOfEachRelation) {
  for (int id = 600; id <= 603; ++id) Define(id, event_delivery::kFirstKind, 50);
  CRegion& actor = *world.PlayerRegion(2);
  // The ids stand, in order, for the actor itself, its allies, regions with no tie to it and its
  // enemies.
  auto fanOut = [&](CRegion& from) { from.RaiseEventForAll(world, 600, 601, 602, 603, nullptr, 0, 0, 0, 0, 0); };
  fanOut(actor);  // no allies
  EXPECT_EQ(NewsOf(1, 602), 1);
  actor.confirmed.alliedSet.Add(1);
  fanOut(actor);
  EXPECT_EQ(NewsOf(1, 601), 1);
  actor.confirmed.alliedSet.Remove(1);
  actor.confirmed.warSet.Add(1);
  fanOut(actor);
  EXPECT_EQ(NewsOf(1, 603), 1);
  fanOut(*world.PlayerRegion(1));
  EXPECT_EQ(NewsOf(1, 600), 1);
  // The other regions were reached by the same calls, but the fan-out is not forced, so only the
  // local region keeps news.
  for (int region = 2; region <= 4; ++region) EXPECT_EQ(world.news.Count(region), 0);
}

TEST_F(Events, UnknownUndefinedAndSwitchedOffIdsAreIgnored) {
  Define(300, event_delivery::kFirstKind, 50).level = 0;
  // These raises are forced, so forcing must not get past the checks. Negative and huge ids have
  // to be refused before the table is indexed, and id 300 is defined but has level 0.
  for (int id : {-1, 0, 300, 700, 1499, 1500, 5000, INT32_MAX}) Raise(1, id, true);
  EXPECT_EQ(world.news.Count(1), 0);
  world.news.newsOn = false;
  Define(301, event_delivery::kFirstKind, 50);
  Raise(1, 301, false);
  EXPECT_EQ(world.news.Count(1), 0);
}

}  // namespace events_test
