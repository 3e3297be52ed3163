// The end of the day: its steps in their fixed order over regions of every status, under the
// simulation lock and with the end-of-day flag set throughout; the batch steps around the days; and
// the tables of the daily checks (readiness and losses, alerts, area, unrest, elections).
#include "sim/end_of_day.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "regions/event_table.h"
#include "sim/clock_steps.h"
#include "support/economy_world.h"
#include "support/recording_game_shell_port.h"
#include "support/sample_game.h"
#include "support/scoped_float_mode.h"
#include "world/world.h"

namespace end_of_day_test {

// Records each step as "Name" or "Name(slot)" ("Name(slot, a)" where the step takes a value), and
// whether the simulation lock was held by this thread and the end-of-day flag set when it ran.
class RecordingSteps : public ClockSteps {
 public:
  // Each call is written down before anything else happens, so the order of the list is the order
  // in which the steps arrived. Failures of the flag and the lock are counted instead of asserted
  // here, which lets a test judge them once after the run. The last value of a step is left
  // unnamed and never recorded.
  void Run(CWorld& world, ClockStep step, CRegion* region, int a, int) override {
    std::string call = ClockStepName(step);
    if (region != nullptr) {
      call += "(" + std::to_string(region->regionNumber);
      // For other steps the value is dropped from the text, so the expected lists say nothing
      // about it.
      if (step == ClockStep::kUpdateMilitaryCostScale || step == ClockStep::kComputeEconomyTotals)
        call += ", " + std::to_string(a);
      call += ")";
    }
    calls.push_back(call);
    if ((LoadClockFlags(world.gameState.clockFlags) & clock_flags::kEndOfDayRunning) == 0) ++runWithoutFlag;
    // The mutex is recursive: try_lock on the thread that already owns it would succeed and prove
    // nothing. A second thread has to try, and it succeeds only while nobody holds the lock.
    std::recursive_mutex& lock = world.Lock(WorldLock::kSimulation);
    bool free = false;
    std::thread([&] {
      free = lock.try_lock();
      // A mutex must be released by the thread that took it, so the probe gives it back before it
      // ends. The join that follows makes its write to the local flag visible here.
      if (free) lock.unlock();
    }).join();
    if (free) ++runUnlocked;
    // The status changes inside the step itself, after the call is recorded, so the caller's next
    // look at the region already finds it defeated.
    if (step == ClockStep::kCheckElimination && region != nullptr && region->regionNumber == eliminates)
      region->StoreStatus(region_status::kEliminated);
  }

  std::vector<std::string> calls;
  int runWithoutFlag = 0;
  int runUnlocked = 0;
  // The default of -1 matches no region, since region numbers are unsigned bytes; 0 would match
  // the placeholder.
  int eliminates = -1;  // the region that the elimination check defeats
};

// Slot 0 is the placeholder (status 1); slots 1..4 hold regions of status 1, 2, 3 and 5.
class FourRegions : public ::testing::Test {
 protected:
  FourRegions() {
    world.Reset();
    const int32_t statuses[] = {region_status::kPlaceholder, region_status::kActiveHuman,
                                region_status::kActiveComputer, region_status::kEliminated};
    // The array of statuses starts at 0 and the slots at 1, hence number - 1: slot 2 is the human
    // player, slot 3 the computer player, slot 4 the eliminated region. Slot 0 is not filled here.
    for (int number = 1; number <= 4; ++number) {
      auto region = std::make_unique<CRegion>();
      region->status = statuses[number - 1];
      region->regionNumber = static_cast<uint8_t>(number);
      world.playerSlots[static_cast<size_t>(number)] = world.SetRegionRecord(number, std::move(region));
    }
    // The highest slot is inclusive: slot 4 has to appear in the elimination pass of the expected
    // list.
    world.gameState.highestSlot = 4;
  }

  CWorld world;
  RecordingSteps steps;
};

TEST_F(FourRegions, TheEndOfDayCallsItsStepsInTheirOrderForThePlayingRegions) {
  EndOfDay(world, steps);
  // The work runs in passes over the slots, and each pass finishes before the next one starts.
  // Only the elimination check visits all five slots; the other region steps go to 2 and 3, except
  // NeutralRegionDay, which goes to the two regions of status 1. The world steps between the
  // passes take no region, so they carry no slot.
  const std::vector<std::string> expected = {
      "ResetDailyTables",
      "CheckDailyEvents(2)", "SnapshotPreviousDay(2)", "ResetDailyFields(2)",
      "CheckDailyEvents(3)", "SnapshotPreviousDay(3)", "ResetDailyFields(3)",
      "DailyMapPass", "MilitaryDay",
      "CheckElimination(0)", "CheckElimination(1)",
      "CheckElimination(2)", "DailyTotals(2)", "UpdateProductRows(2)", "UpdateProductDemand(2)", "UpdateStocks(2)",
      "CheckElimination(3)", "DailyTotals(3)", "UpdateProductRows(3)", "UpdateProductDemand(3)", "UpdateStocks(3)",
      "CheckElimination(4)",
      "ServiceLoans", "UpdateWorldMarket", "UpdateWorldTension",
      "NeutralRegionDay(0)", "NeutralRegionDay(1)",
      "UpdateProductNews(2)", "UpdateEconomyRates(2)", "UpdateMilitaryCosts(2)", "UpdateResearchAndProjects(2)",
      "UpdateGrowthAndCredit(2)", "CommitDay(2)", "CheckPoliticalChange(2)",
      "UpdateProductNews(3)", "UpdateEconomyRates(3)", "UpdateMilitaryCosts(3)", "UpdateResearchAndProjects(3)",
      "UpdateGrowthAndCredit(3)", "CommitDay(3)", "CheckPoliticalChange(3)",
      "UpdateAlliancesAndWars"};
  EXPECT_EQ(steps.calls, expected);
  EXPECT_EQ(steps.runWithoutFlag, 0);
  EXPECT_EQ(steps.runUnlocked, 0) << "the window and AI threads read the regions while the day ends";
  // The flag has to be down again once the call returns; the count above only shows that it was up
  // during the steps.
  EXPECT_EQ(LoadClockFlags(world.gameState.clockFlags) & clock_flags::kEndOfDayRunning, 0u);
  // The recorder stands in for NeutralRegionDay, so no neutral region has had a say in this pair.
  // The lowest is left at 4 and the highest at 0, the lowest above the highest.
  EXPECT_EQ(world.gameState.lowestNeutralDefcon, 4);
  EXPECT_EQ(world.gameState.highestNeutralDefcon, 0);
}

TEST_F(FourRegions, ARegionEliminatedAtTheEndOfDayIsNoLongerRunThatDay) {
  // Region 3 is a computer player that runs in the first pass and is defeated by its own check in
  // the second. Its later steps, from DailyTotals to CheckPoliticalChange, must then be missing.
  steps.eliminates = 3;
  EndOfDay(world, steps);
  // Calls without "(3)" pass at once. The three daily steps are allowed because they come before
  // the elimination check. The search would miss a call written with a value, such as "(3, 1)",
  // but the end of the day makes none of those.
  for (const std::string& call : steps.calls)
    EXPECT_TRUE(call.find("(3)") == std::string::npos || call == "CheckElimination(3)" ||
                call.starts_with("CheckDailyEvents") || call.starts_with("SnapshotPreviousDay") ||
                call.starts_with("ResetDailyFields"))
        << call;
}

TEST_F(FourRegions, TheBatchStepsVisitThePlayingRegionsAndCountTheBatch) {
  // An odd start value shows that the counter is raised and not set: 6 becomes 7, so the two
  // functions together add exactly one.
  world.gameState.batchCounter = 6;
  ResetDailyAccumulators(world, steps);
  AfterDayBatch(world, steps);
  // Here a region finishes all its steps before the next one starts, unlike the passes of the end
  // of the day. The cost scale and the totals run as a pair twice, first with 1 and then with 0,
  // and the log comes last, after both regions.
  const std::vector<std::string> expected = {
      "ResetDailyAccumulators(2)", "ResetDailyAccumulators(3)",
      "PublishDailyAccumulators(2)", "UpdateSocialCostRates(2)", "UpdateMilitaryCostScale(2, 1)",
      "ComputeEconomyTotals(2, 1)", "UpdateMilitaryCostScale(2, 0)", "ComputeEconomyTotals(2, 0)",
      "PublishDailyAccumulators(3)", "UpdateSocialCostRates(3)", "UpdateMilitaryCostScale(3, 1)",
      "ComputeEconomyTotals(3, 1)", "UpdateMilitaryCostScale(3, 0)", "ComputeEconomyTotals(3, 0)",
      "DailyStateLog"};
  EXPECT_EQ(steps.calls, expected);
  // Only the lock is asked for here; the end-of-day flag belongs to EndOfDay and is not checked
  // for the batch steps.
  EXPECT_EQ(steps.runUnlocked, 0);
  EXPECT_EQ(world.gameState.batchCounter, 7u);
}

// The program's steps without the elimination check: the regions here hold no land and must keep
// playing.
class StepsWithoutElimination : public ClockSteps {
 public:
  void Run(CWorld& world, ClockStep step, CRegion* region, int a, int b) override {
    if (step != ClockStep::kCheckElimination) ClockSteps::Run(world, step, region, a, b);
  }
};

// The end of the day starts the hex pass's counts and sums of each playing region from 0 (the pass
// runs with no units or hexes here, so what the end of the day leaves is what the reset left), keeps
// what the day does not build, turns the day's contacts into the border set, and clears the daily
// flag 0x8000 of every region, playing or not.
TEST_F(FourRegions, TheDaysFieldsStartAgainTheContactsBecomeTheBorderAndTheDailyFlagGoes) {
  StepsWithoutElimination withoutElimination;
  // One row tests one field. The same predicate is read both ways: it must be true for the playing
  // region and false for the eliminated one, so a plant has to write something the predicate
  // rejects.
  struct Field {
    const char* name;
    std::function<void(CRegion&)> plant;
    std::function<bool(const CRegion&)> cleared;
  };
  // The expected pair is the one row that does not go to zero: a rate of 0.3 gives 0.6 and a level
  // of 0.7 stays 0.7. Exact comparison works because doubling a float only changes its exponent.
  // The product columns 21, 31, 33, 43, 47 and 52 lie around 32 and 44, which are checked further
  // down to survive, so a clear that runs too far is caught.
  const Field fields[] = {
      {"hexes of the day", [](CRegion& r) { r.dayTerritory = 7; },
       [](const CRegion& r) { return r.dayTerritory == 0; }},
      {"expected pair from the current rate and level",
       [](CRegion& r) { r.currentRate = 0.3f, r.currentLevel = 0.7f; },
       [](const CRegion& r) { return r.expectedRate == 0.6f && r.expectedLevel == 0.7f; }},
      {"special hexes of the day", [](CRegion& r) { r.daySpecialHexes = 3; },
       [](const CRegion& r) { return r.daySpecialHexes == 0; }},
      {"largest city", [](CRegion& r) { r.dayLargestCityValue = 9e4f, r.dayLargestCityPosition = 0x00030004; },
       [](const CRegion& r) { return r.dayLargestCityValue == 0.0f && r.dayLargestCityPosition == 0; }},
      {"the day's 8-byte values", [](CRegion& r) { r.dailyValues64[3][1] = 5; },
       [](const CRegion& r) { return r.dailyValues64[3][1] == 0; }},
      {"build points", [](CRegion& r) { r.buildPoints[3] = 12; },
       [](const CRegion& r) { return r.buildPoints[3] == 0; }},
      {"branch manpower", [](CRegion& r) { r.branchManpower[0] = 12; },
       [](const CRegion& r) { return r.branchManpower[0] == 0; }},
      {"branch counters", [](CRegion& r) { r.branchCounters[2] = 2; },
       [](const CRegion& r) { return r.branchCounters[2] == 0; }},
      {"branch centre counts", [](CRegion& r) { r.branchCentreCounts[1] = 2; },
       [](const CRegion& r) { return r.branchCentreCounts[1] == 0; }},
      {"branch counter bytes", [](CRegion& r) { r.branchCounterBytes[0] = 2; },
       [](const CRegion& r) { return r.branchCounterBytes[0] == 0; }},
      {"facilities of kind 2", [](CRegion& r) { r.facilitiesKind2Today = 4, r.inactiveFacilitiesKind2 = 1; },
       [](const CRegion& r) { return r.facilitiesKind2Today == 0 && r.inactiveFacilitiesKind2 == 0; }},
      {"units under repair", [](CRegion& r) { r.unitsUnderRepair = 2; },
       [](const CRegion& r) { return r.unitsUnderRepair == 0; }},
      {"extra social base", [](CRegion& r) { r.extraSocialBase = 8.0f; },
       [](const CRegion& r) { return r.extraSocialBase == 0.0f; }},
      {"links", [](CRegion& r) { r.linkUpkeep[1] = 3.0f, r.linkCount[0] = 2; },
       [](const CRegion& r) { return r.linkUpkeep[1] == 0.0f && r.linkCount[0] == 0; }},
      {"input use", [](CRegion& r) { r.productRows[4].word[21] = 1.0f, r.productRows[4].word[31] = 1.0f; },
       [](const CRegion& r) { return r.productRows[4].word[21] == 0.0f && r.productRows[4].word[31] == 0.0f; }},
      {"input shares", [](CRegion& r) { r.productRows[10].word[33] = 1.0f, r.productRows[10].word[43] = 1.0f; },
       [](const CRegion& r) { return r.productRows[10].word[33] == 0.0f && r.productRows[10].word[43] == 0.0f; }},
      {"outputs, values, use and draw",
       [](CRegion& r) { r.productRows[0].word[47] = 1.0f, r.productRows[0].word[52] = 1.0f; },
       [](const CRegion& r) { return r.productRows[0].word[47] == 0.0f && r.productRows[0].word[52] == 0.0f; }},
  };
  // The rows share one world and each ends another day in it. What earlier rows planted in region
  // 4 is still there, while region 2 starts again each time.
  for (const Field& field : fields) {
    SCOPED_TRACE(field.name);
    // Region 2 plays and region 4 is eliminated; both get the same values, so the difference
    // afterwards comes from their status.
    for (const int number : {2, 4}) field.plant(*world.PlayerRegion(number));
    EndOfDay(world, withoutElimination);
    EXPECT_TRUE(field.cleared(*world.PlayerRegion(2)));
    EXPECT_FALSE(field.cleared(*world.PlayerRegion(4))) << "an eliminated region keeps its fields";
  }

  CRegion& region = *world.PlayerRegion(2);
  // Different members in the two sets tell replacement from merging: 3 must arrive in the border
  // set, 4 must vanish from it, and the contact set must end empty.
  region.dayContactSet.Add(3);
  region.borderSet.Add(4);
  // All three low bits are set, so the result 0x4 shows that 0x1 and 0x2 are cleared and 0x4 is
  // kept.
  region.productRows[0].flags = 0x7;
  region.productRows[0].word[product_row::kStock] = 500.0f;
  region.productRows[0].word[32] = region.productRows[0].word[44] = 1.0f;  // no column of the day
  // 0x18001 is 0x10000, 0x8000 and 0x1 together. Only the middle bit may go, which leaves 0x10001,
  // and the loop includes the placeholder and the eliminated region.
  for (int number = 0; number <= 4; ++number) world.PlayerRegion(number)->dailyFlags = 0x18001;
  EndOfDay(world, withoutElimination);
  EXPECT_TRUE(region.borderSet.Has(3));
  EXPECT_FALSE(region.borderSet.Has(4));
  EXPECT_FALSE(region.dayContactSet.Any());
  EXPECT_EQ(region.productRows[0].flags, 0x4u) << "the day's short flags go; the consumption flag stays";
  EXPECT_EQ(region.productRows[0].word[32], 1.0f);
  EXPECT_EQ(region.productRows[0].word[44], 1.0f);
  for (int number = 0; number <= 4; ++number) EXPECT_EQ(world.PlayerRegion(number)->dailyFlags, 0x10001u) << number;
}

// The sample game's second day counts the map as its first did: the hex pass's counts are the day's,
// not the sum of the days run.
TEST(SampleGameDays, ASecondDayCountsTheMapAsTheFirstDid) {
  CWorld world;
  ASSERT_EQ(LoadSampleGame(world), kResultOk);
  const ScopedGameFloatMode floatMode;
  // Takes six values from each active region in slot order, so two days can be compared as plain
  // lists. If the day's counts were not started again, the second day would add to the first: 40
  // hexes would read as 80.
  const auto counts = [&] {
    std::vector<int64_t> all;
    for (int slot = 1; slot <= world.HighestSlot(); ++slot) {
      const CRegion* region = world.PlayerRegion(slot);
      if (region == nullptr || !region->IsActive(false)) continue;
      all.insert(all.end(), {region->territoryTotal, region->hexCount, region->buildPoints[0],
                             region->branchCounters[0], region->branchManpower[0], region->unitCounters[0]});
    }
    return all;
  };
  StepEconomyDay(world);
  const std::vector<int64_t> first = counts();
  // Two empty lists would compare equal, so without an active region the test would pass without
  // testing anything.
  ASSERT_FALSE(first.empty());
  // The first entry is the territory of the first active region. It must be above 0, because a
  // zero stays zero even when it is summed twice.
  ASSERT_GT(first[0], 0);
  StepEconomyDay(world);
  EXPECT_EQ(counts(), first);
}

// The day's marks start again each day: a region's mark of special hexes held in an area stays
// where the day's map pass finds them and goes where it does not; the rest of the region's byte (the
// area's settings and its "holds hexes" bit), and each unit type's counts but those of the day, stay.
TEST(SampleGameDays, TheDaysAreaMarksAndUnitTypeCountsStartAgain) {
  CWorld world;
  ASSERT_EQ(LoadSampleGame(world), kResultOk);
  const ScopedGameFloatMode floatMode;
  // The first day puts real marks into the areas; the search below needs them.
  StepEconomyDay(world);
  constexpr uint8_t kHeldSpecial = 0x20;
  // Covers two bits, 0x20 and 0x10, so it includes the held-special mark.
  constexpr uint8_t kDayMarks = 0x30;
  // The largest size_t, which no area index reaches, stands for not found.
  constexpr size_t kNone = ~size_t{0};
  size_t heldArea = kNone, emptyArea = kNone;
  int heldBy = 0;
  // Looks for two areas in one walk and stops when both are known: one where some region holds
  // special hexes, and one where region 1 has no day mark. Slots start at 1, so heldBy can use 0
  // for not found.
  for (size_t area = 0; area < world.theatreAreas.size() && (heldBy == 0 || emptyArea == kNone); ++area) {
    const auto& flags = world.theatreAreas[area].regionFlags;
    for (int slot = 1; slot <= world.HighestSlot() && heldBy == 0; ++slot)
      if ((flags[slot] & kHeldSpecial) != 0) heldArea = area, heldBy = slot;
    // This comes after the slot loop so that an area just chosen as the held one is not taken for
    // the empty one too. Only region 1's byte counts here; another region may have marks in the
    // same area.
    if (area != heldArea && (flags[1] & kDayMarks) == 0 && emptyArea == kNone) emptyArea = area;
  }
  ASSERT_NE(heldBy, 0) << "the map pass marks the special hexes a region holds";
  ASSERT_NE(emptyArea, kNone);
  // A reference into the world, so reading it after the next day shows what that day left there.
  uint8_t& marks = world.theatreAreas[emptyArea].regionFlags[1];
  // Copied before the stale marks are planted. Equality at the end then proves both that the two
  // bits went and that the other bits stayed.
  const uint8_t settings = marks;
  marks |= kDayMarks;
  // The same value in every counter makes the result readable: the counters at 2 and 3 fall to 0,
  // and those at 0 and 1 still hold 3.
  std::fill(std::begin(world.unitTypes[1].setupCounters), std::end(world.unitTypes[1].setupCounters), 3);
  StepEconomyDay(world);
  EXPECT_NE(world.theatreAreas[heldArea].regionFlags[heldBy] & kHeldSpecial, 0);
  EXPECT_EQ(marks, settings) << "the stale marks go, the rest stays";
  const uint16_t* counts = world.unitTypes[1].setupCounters;
  EXPECT_EQ(std::vector<int>(counts, counts + 4), (std::vector<int>{3, 3, 0, 0})) << "the day's two counts start again";
}

// Region 1 is played here by a person, 2 and 3 by the computer; every event makes news of the second
// kind for the regions it reaches, so the local region's news show what was raised.
class DailyChecks : public ::testing::Test {
 protected:
  DailyChecks() {
    world.Reset();
    world.SetPort(&shell);
    for (int number = 1; number <= 3; ++number) {
      auto region = std::make_unique<CRegion>();
      region->status = number == 1 ? region_status::kActiveHuman : region_status::kActiveComputer;
      region->regionNumber = static_cast<uint8_t>(number);
      region->regionId = static_cast<uint16_t>(100 + number);
      world.playerSlots[static_cast<size_t>(number)] = world.SetRegionRecord(number, std::move(region));
    }
    world.gameState.highestSlot = 3;
    world.gameState.localSlot = 1;
    // The local region is held both as a slot number and as a pointer; the two have to name the
    // same region.
    world.localRegion = world.playerSlots[1];
    world.gameState.currentDay = 2460000;
    // The area reported for hexes won or lost follows from this size: five hexes give 5 x 10 x 10
    // = 500, as the table of areas expects.
    world.header.hexSize = 10;
    // Each event from 1 up gets a definition that differs only in its id, so whichever event a
    // check raises can be told apart by its number. Entry 0 is left alone.
    for (uint32_t id = 1; id < world.eventDefinitions.size(); ++id) {
      auto event = std::make_unique<EventDefinition>();
      event->id = static_cast<uint16_t>(id);
      event->deliveryFlags = event_delivery::kSecondKind;
      event->level = 1;
      event->importance = 90;
      event->newsSwitch = 1;
      world.eventDefinitions[id] = std::move(event);
    }
  }

  CRegion& Region(int number) { return *world.PlayerRegion(number); }

  // The local region's news in the order raised: "id", or "id:p1" when the first parameter is not 0.
  // The news is forgotten afterwards.
  std::vector<std::string> LocalNews() {
    // Items are put in at the front, which turns the order of the walk around and gives the order
    // in which they were raised. Returning true keeps the walk going.
    std::vector<std::string> news;
    world.news.ForEachItem(1, [&](CNewsList& item) {
      news.insert(news.begin(), std::to_string(item.rec.eventId) + (item.rec.parameters[0] != 0
                                                                        ? ":" + std::to_string(item.rec.parameters[0])
                                                                        : ""));
      return true;
    });
    // The cases of a table share one world, so news left here would show up in the next case.
    world.news.Clear();
    return news;
  }

  // Declared before the world, which keeps a pointer to it: members are destroyed in reverse
  // order, so the shell outlives the world.
  RecordingGameShellPort shell;
  CWorld world;
};

TEST_F(DailyChecks, ReadinessChangesAfterTheFirstBatchAndLossesAbove1000AreNews) {
  CRegion& local = Region(1);
  // The parameter of event 59 is the readiness before the change, 2 and not 3. The limit for
  // losses is strict, since exactly 1,000 is silent, and amounts are rounded to the nearest whole
  // number: 1200.6 becomes 1201 and 1500.2 becomes 1500.
  const struct {
    const char* name;
    uint32_t batch;
    int32_t before, now;
    float manpowerLost, combatLost;
    std::vector<std::string> news;
  } cases[] = {
      {"the first batch keeps quiet about readiness", 0, 2, 3, 0, 0, {}},
      {"readiness changed", 1, 2, 3, 0, 0, {"59:2"}},
      {"readiness kept", 4, 3, 3, 0, 0, {}},
      {"losses of 1,000 are no news", 1, 3, 3, 1000.0f, 1000.0f, {}},
      {"losses above, rounded", 1, 3, 3, 1200.6f, 1500.2f, {"103:1201", "104:1500"}},
  };
  for (const auto& c : cases) {
    // Every input is written again for each case, because the region keeps its values from one
    // case to the next.
    world.gameState.batchCounter = c.batch;
    local.previousDefcon = c.before;
    local.confirmed.defcon = c.now;
    local.manpowerLosses[6] = c.manpowerLost;
    local.combatTotals[3] = c.combatLost;
    local.CheckDailyEvents(world);
    EXPECT_EQ(LocalNews(), c.news) << c.name;
  }
}

TEST_F(DailyChecks, AlertsAreasAndUnrestRaiseTheirEvents) {
  // The quiet row puts the values on their limits at once: strains of 1.0, a demand of 4.0 against
  // supplies of 2 + 2, four hexes won and unrest of 0.8. The later rows go past a limit, with 1.1,
  // 4.5, five hexes or 0.81, and expect the event. A loss reports its area as a positive number
  // under another event.
  const struct {
    const char* name;
    float strain0, strain1;
    float demand;  // of the second demand, against supplies of 2 and 2
    int32_t territoryChange;
    float unrest;
    std::vector<std::string> news;
  } cases[] = {
      {"quiet", 1.0f, 1.0f, 4.0f, 4, 0.8f, {}},
      {"strains", 1.1f, 1.5f, 0.0f, 0, 0.0f, {"9", "296"}},
      {"a demand above its supplies", 0.0f, 0.0f, 4.5f, 0, 0.0f, {"295"}},
      {"five hexes won: their area", 0.0f, 0.0f, 0.0f, 5, 0.0f, {"55:500"}},
      {"five hexes lost", 0.0f, 0.0f, 0.0f, -5, 0.0f, {"105:500"}},
      {"four hexes lost: no news", 0.0f, 0.0f, 0.0f, -4, 0.0f, {}},
      {"unrest", 0.0f, 0.0f, 0.0f, 0, 0.81f, {"86"}},
  };
  CRegion& local = Region(1);
  for (const auto& c : cases) {
    local.strainValues[0] = c.strain0;
    local.strainValues[1] = c.strain1;
    // Within a demand's row, entry 0 is the demand and entries 1 and 2 are the supplies it is
    // compared with as a sum.
    local.demandAlerts[1][0] = c.demand;
    local.demandAlerts[1][1] = local.demandAlerts[1][2] = 2.0f;
    // The check sees only the difference between the two totals; with 100 as the base, a loss of
    // five hexes is 95 against 100.
    local.previousTerritory = 100;
    local.territoryTotal = 100 + c.territoryChange;
    local.unrest = c.unrest;
    local.CheckPoliticalChange(world);
    EXPECT_EQ(LocalNews(), c.news) << c.name;
  }
}

TEST_F(DailyChecks, ElectionsFallDueAndAreAnnouncedAsTheDayComes) {
  const uint32_t today = world.gameState.currentDay;
  // Event 270 announces the local region's own election and 279 also reports one elsewhere; at
  // sixty days each appears alone, at fourteen both do, and at a hundred none. A computer player's
  // defeat still reaches the local news. Losing in single player posts a window event, while in
  // multiplayer the region changes status and its date moves on twice.
  const struct {
    const char* name;
    int region;
    int32_t status;
    uint16_t regionId;
    uint8_t govType;
    int32_t daysToElection;  // negative: past
    float approval;          // of the priority category 0: 0.9 wins clearly, 0.35 narrowly
    uint8_t band;            // 0 wins; another band in power loses
    bool multiplayer;
    std::vector<std::string> news;
    int termsOn;  // terms of four years the election date moved on
    std::vector<std::string> windowEvents;
  } cases[] = {
      {"won clearly", 1, region_status::kActiveHuman, 101, 1, -1, 0.9f, 0, false, {"331", "338"}, 1, {}},
      {"won narrowly", 1, region_status::kActiveHuman, 101, 1, -1, 0.35f, 0, false, {"330", "338"}, 1, {}},
      {"lost, single player", 1, region_status::kActiveHuman, 101, 1, -1, 0.9f, 2, false, {"332"}, 1,
       {"PostGameEvent(97)"}},
      // The region's status changes, with its own news and the new government's term.
      {"lost, multiplayer", 1, region_status::kActiveHuman, 101, 1, -1, 0.9f, 2, true,
       {"332", "757:1", "484", "485"}, 2, {}},
      {"lost by the computer", 2, region_status::kActiveComputer, 102, 1, -1, 0.9f, 2, false, {"332"}, 1, {}},
      {"election day", 1, region_status::kActiveHuman, 101, 1, 0, 0.9f, 0, false, {"339"}, 0, {}},
      {"three days ahead", 1, region_status::kActiveHuman, 101, 1, 3, 0.9f, 0, false, {"270:3"}, 0, {}},
      {"fourteen days ahead", 1, region_status::kActiveHuman, 101, 1, 14, 0.9f, 0, false, {"270:14", "279:14"}, 0,
       {}},
      {"sixty days ahead", 1, region_status::kActiveHuman, 101, 1, 60, 0.9f, 0, false, {"270:60"}, 0, {}},
      {"sixty days ahead elsewhere", 2, region_status::kActiveComputer, 102, 1, 60, 0.9f, 0, false, {"279:60"}, 0,
       {}},
      {"a hundred days ahead", 1, region_status::kActiveHuman, 101, 1, 100, 0.9f, 0, false, {}, 0, {}},
      {"no elections in another government", 1, region_status::kActiveHuman, 101, 2, -1, 0.9f, 0, false, {}, 0, {}},
      {"none for region 2989 run by the computer", 2, region_status::kActiveComputer, 2989, 1, -1, 0.9f, 0, false,
       {}, 0, {}},
      {"region 2989 played by a person", 1, region_status::kActiveHuman, 2989, 1, 0, 0.9f, 0, false, {"339"}, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the calls recorded in the previous case, so the window events compared below belong to
    // this one.
    shell.Clear();
    world.Net().multiplayer = c.multiplayer;
    CRegion& region = Region(c.region);
    region.status = c.status;
    region.regionId = c.regionId;
    region.govType = c.govType;
    // The sum is made in signed 64 bits because the offset can be negative: -1 gives 2459999, a
    // day already past.
    region.electionDay = static_cast<uint32_t>(static_cast<int64_t>(today) + c.daysToElection);
    region.spendingPriority = 0;
    region.civApproval = c.approval;
    // Military approval and unemployment are held still, so the outcome depends on the civil
    // approval and the band of the case.
    region.milApproval = 0.65f;
    region.unemployment = 0.1f;
    region.band = c.band;
    // Read before the check, which may move the date itself.
    const uint32_t due = region.electionDay;
    region.CheckPoliticalChange(world);
    EXPECT_EQ(LocalNews(), c.news);
    // A term is 4 x 365 + 1 = 1461 days. For the multiplayer defeat two terms are added, 2922
    // days, which takes 2459999 to 2462921.
    EXPECT_EQ(region.electionDay, due + static_cast<uint32_t>(c.termsOn) * (4 * 365 + 1));
    EXPECT_EQ(shell.CallsOf("PostGameEvent"), c.windowEvents);
    // Puts back what the case changed, including the status that a multiplayer defeat changes by
    // itself, so that the next case starts from the fixture's regions.
    region.status = c.region == 1 ? region_status::kActiveHuman : region_status::kActiveComputer;
    region.regionId = static_cast<uint16_t>(100 + c.region);
    region.electionDay = 0;
  }
  world.Net().multiplayer = false;
}

}  // namespace end_of_day_test
