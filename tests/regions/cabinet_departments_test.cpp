// The cabinet's daily steps: the defence department (readiness, spending, conscription, advice), the
// research department (the three research levels, its rare news) and the state averages, each after
// one daily call; a department that is not filled or whose minister is not in charge changes nothing.
#include <gtest/gtest.h>

#include <vector>

#include "cabinet_world.h"
#include "support/event_news.h"
#include "world/region_set.h"

namespace cabinet_departments_test {

// The region's record bytes, to show that a call changed nothing.
std::vector<uint8_t> RecordBytes(const CRegion& region) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(static_cast<const RegionRecord*>(&region));
  return {bytes, bytes + sizeof(RegionRecord)};
}

void SetDefenceSpending(CRegion& region, float salary, float maintenance, float intelligence) {
  for (RegionState* state : {&region.confirmed, &region.working}) {
    state->milSpendSalary = salary;
    state->milSpendMaint = maintenance;
    state->milSpendIntelligence = intelligence;
  }
}

void SetDefcon(CRegion& region, int32_t level) { region.confirmed.defcon = region.working.defcon = level; }

void SetResearchLevels(CRegion& region, float first, float second, float third) {
  for (RegionState* state : {&region.confirmed, &region.working}) {
    state->researchLevels[0] = first;
    state->researchLevels[1] = second;
    state->researchLevels[2] = third;
  }
}

// Region 1 of a cabinet world with its defence department under `orders` and `options`, at `level`,
// at war with region 2 or not.
CRegion& DefenceRegion(CWorld& world, bool war, uint32_t orders, uint32_t options, int32_t level) {
  BuildCabinetWorld(world, 2);
  CRegion& region = *world.PlayerRegion(1);
  SetDepartment(region, department::kDefence, 1, 10000, orders, options);
  SetDefcon(region, level);
  if (war) region.confirmed.warSet.Add(2);
  return region;
}

constexpr float kTolerance = 1e-6f;
constexpr uint32_t kRaise = 1u << 3;
constexpr uint32_t kEconomise = 1u << 5;

// The defence level after one call, from the level, war or peace, and the standing orders (the
// manpower reserve is large enough to give no advice that moves the level).
TEST(DefenceDepartment, MovesTheDefenceLevelOneStepByWarAndOrders) {
  const struct {
    const char* name;
    bool war;
    uint32_t orders;
    int32_t level;
    int32_t expected;
  } cases[] = {
      {"peace, no orders: stands down", false, 0, 2, 1},
      {"peace, no orders, at 0: stays", false, 0, 0, 0},
      {"peace, ordered up", false, kRaise, 1, 2},
      {"peace, ordered up, at 3: stays (3 is peace's highest)", false, kRaise, 3, 3},
      {"peace, economising", false, kEconomise, 3, 2},
      {"war: goes up", true, 0, 1, 2},
      {"war: goes up to 4", true, 0, 3, 4},
      {"war, economising above 2: goes down", true, kEconomise, 3, 2},
      {"war, economising at 2: stays", true, kEconomise, 2, 2},
      {"war, economising but ordered up, below 2: goes up", true, kEconomise | kRaise, 1, 2},
      {"war, economising but ordered up, at 3: stays", true, kEconomise | kRaise, 3, 3},
      {"war, at 4: stays", true, 0, 4, 4},
      {"war, at 4, economising: goes down", true, kEconomise, 4, 3},
  };
  for (const auto& c : cases) {
    CWorld world;
    CRegion& region = DefenceRegion(world, c.war, c.orders, 0, c.level);
    region.UpdateDefence(world);
    EXPECT_EQ(region.confirmed.defcon, c.expected) << c.name;
    EXPECT_EQ(region.working.defcon, c.expected) << c.name;
  }
}

TEST(DefenceDepartment, ARegionNeutralToTheBlocsTakesTheWorldTension) {
  CWorld world;
  BuildCabinetWorld(world, 1);
  CRegion& region = *world.PlayerRegion(1);
  region.regionFlags |= region_flags::kNeutralToBlocs;
  world.gameState.worldTension = 3;
  region.UpdateDefence(world);
  EXPECT_EQ(region.confirmed.defcon, 3);
}

// Orders and the manpower reserve give the advice; the advice moves spending and conscription, one
// step per call, in both copies.
TEST(DefenceDepartment, AdviceSpendingAndConscriptionAfterOneCall) {
  const struct {
    const char* name;
    bool war;
    uint32_t orders;
    uint32_t options;
    int32_t level;
    float reserve, army;
    float salaryRate;  // milSalaryCostBase against an income of 1e9
    float salary;
    bool conscription;
    // expected
    uint32_t advice;
    float salaryAfter, maintenanceAfter, intelligenceAfter;
    bool conscriptionAfter;
  } cases[] = {
      // Economise at peace: target 1 x 0.1 + 0.5 + s 0.1 + m 0.5 x 0.1 = 0.75 after the level falls to 1.
      {"economise", false, kEconomise, 0, 2, 1e6f, 1e6f, 0.0f, 1.0f, true, 0x81040044u, 0.996f, 0.996f, 0.996f, false},
      {"economise, below the target", false, kEconomise, 0, 2, 1e6f, 1e6f, 0.0f, 0.5f, false, 0x81040044u, 0.5f, 0.996f,
       0.996f, false},
      // Salaries costing more than a tenth of the income aim at a fifth of the target (0.15).
      {"economise, heavy salaries", false, kEconomise, 0, 2, 1e6f, 1e6f, 1e9f, 0.5f, false, 0x81040044u, 0.498f, 0.996f,
       0.996f, false},
      {"economise, spending kept (option bit 1)", false, kEconomise, 0x2, 2, 1e6f, 1e6f, 0.0f, 1.0f, true, 0x81040044u,
       1.0f, 1.0f, 1.0f, false},
      {"economise, conscription kept (option bit 0)", false, kEconomise, 0x1, 2, 1e6f, 1e6f, 0.0f, 1.0f, true,
       0x81040044u, 0.996f, 0.996f, 0.996f, true},
      // At 4 in a war the department spends more: target 4 x 0.25 + 1 + 0.4 + 0.125.
      {"war at the top", true, 0, 0, 4, 1e6f, 1e6f, 0.0f, 1.0f, false, 0, 1.004f, 1.004f, 1.0f, false},
      // A thin reserve (5,000) calls conscription up and warns; salaries step toward (s + 1) x 2.
      {"thin reserve", false, 0, 0, 1, 5000.0f, 0.0f, 0.0f, 1.0f, false, 0x420000u, 1.004f, 1.0f, 1.0f, true},
      {"thin reserve, warning held by order bit 21", false, 1u << 21, 0, 1, 5000.0f, 0.0f, 0.0f, 1.0f, false, 0x20000u,
       1.004f, 1.0f, 1.0f, true},
      // A large reserve beside a small army stands conscription down, unless order bit 17 forbids.
      {"large reserve", false, 0, 0, 1, 2e6f, 1e5f, 0.0f, 1.0f, true, 0x80000000u, 1.0f, 1.0f, 1.0f, false},
      {"large reserve, order bit 17", false, 1u << 17, 0, 1, 2e6f, 1e5f, 0.0f, 1.0f, true, 0, 1.004f, 1.0f, 1.0f, true},
  };
  for (const auto& c : cases) {
    CWorld world;
    CRegion& region = DefenceRegion(world, c.war, c.orders, c.options, c.level);
    region.popMinReserve = c.reserve;
    region.popTotalArmy = c.army;
    region.milSalaryCostBase = c.salaryRate;
    SetDefenceSpending(region, c.salary, 1.0f, 1.0f);
    if (c.conscription) region.confirmed.stateFlags = region.working.stateFlags = state_flags::kConscription;
    region.UpdateDefence(world);
    for (const RegionState* state : {&region.confirmed, &region.working}) {
      const char* copy = state == &region.confirmed ? " (confirmed)" : " (working)";
      EXPECT_EQ(state->settingRows[department::kDefence].advice, c.advice) << c.name << copy;
      EXPECT_NEAR(state->milSpendSalary, c.salaryAfter, kTolerance) << c.name << copy;
      EXPECT_NEAR(state->milSpendMaint, c.maintenanceAfter, kTolerance) << c.name << copy;
      EXPECT_NEAR(state->milSpendIntelligence, c.intelligenceAfter, kTolerance) << c.name << copy;
      EXPECT_EQ((state->stateFlags & state_flags::kConscription) != 0, c.conscriptionAfter) << c.name << copy;
    }
  }
}

TEST(DefenceDepartment, AWeaponsOrderAdvisesTheResearchDepartmentToo) {
  CWorld world;
  BuildCabinetWorld(world, 1);
  CRegion& region = *world.PlayerRegion(1);
  SetDepartment(region, department::kDefence, 1, 10000, 1u << 27);
  region.confirmed.settingRows[department::kResearch].advice = 0x1;
  region.working.settingRows[department::kResearch].advice = 0x1;
  region.UpdateDefence(world);
  EXPECT_EQ(region.confirmed.settingRows[department::kDefence].advice, 0x10020000u);
  EXPECT_EQ(region.confirmed.settingRows[department::kResearch].advice, 0x20C0001u);
  EXPECT_EQ(region.working.settingRows[department::kResearch].advice, 0x20C0001u);
}

TEST(DefenceDepartment, AveragesAfterOneCall) {
  CWorld world;
  BuildCabinetWorld(world, 1);
  CRegion& region = *world.PlayerRegion(1);
  SetDepartment(region, department::kDefence, 1, 10000, kEconomise);
  SetDefcon(region, 2);
  SetDefenceSpending(region, 1.0f, 1.0f, 1.0f);
  region.UpdateDefence(world);
  // (0.5 x 45 + alert 0.5 + 2 x 0.5 + 0.5 x 0.996 + 0.5 x 0.996) x 0.02 and (0.5 x 48 + 0.5 + 0.996) x 0.02.
  EXPECT_NEAR(region.departmentAverages[0][department_average::kDefence], 0.49992f, kTolerance);
  EXPECT_NEAR(region.departmentAverages[1][department_average::kDefence], 0.50992f, kTolerance);
  region.departmentAverages[0][department_average::kDefence] = 1.0f;
  region.alertLevel = region.milApproval = 1.0f;
  SetDefenceSpending(region, 3.0f, 3.0f, 3.0f);
  region.UpdateDefence(world);
  EXPECT_NEAR(region.departmentAverages[0][department_average::kDefence], 1.0f, kTolerance) << "at most 1.0";
}

constexpr uint32_t kResearchEconomise = 0x2;
constexpr uint32_t kResearchPush = 0x4;
constexpr uint32_t kHandsOff = 1u << 20;

// The three levels after one call (m = (0.4 + 0.1) x 0.1 = 0.05; rate 0.8, so no balancing).
TEST(ResearchDepartment, LevelsAfterOneCall) {
  const struct {
    const char* name;
    uint32_t orders, options;
    float treasury;
    uint16_t parent;
    float first, second, third;
    float firstAfter, secondAfter, thirdAfter;
  } cases[] = {
      // Targets 0.2 + 0.05 = 0.25 for all three: below it a level grows by x 1.004 + 0.001.
      {"grow toward 0.25", 0, 0, 5e8f, 0, 0.1f, 0.1f, 0.1f, 0.1014f, 0.1014f, 0.1014f},
      {"above the target: kept", 0, 0, 5e8f, 0, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f},
      // Pushed with a treasury above 1e10 (t = 4); order bit 2 adds 0.002 to the first level.
      {"pushed and rich", kResearchPush, 0, 2e10f, 0, 0.5f, 0.5f, 0.5f, 0.505f, 0.503f, 0.503f},
      {"economise in deep debt", kResearchEconomise, 0, -2e9f, 0, 0.6f, 0.6f, 0.6f, 0.05f, 0.1f, 0.1f},
      {"economise, a dependent below 1e9", kResearchEconomise, 0, 5e8f, 5, 0.6f, 0.6f, 0.6f, 0.05f, 0.1f, 0.1f},
      {"economise in debt: halved", kResearchEconomise, 0, -1.0f, 0, 0.6f, 0.6f, 0.6f, 0.3f, 0.3f, 0.3f},
      // Targets 0.1 + 0.05 = 0.15: above it a level falls by x 0.996.
      {"economise", kResearchEconomise, 0, 5e8f, 0, 0.6f, 0.6f, 0.1f, 0.5976f, 0.5976f, 0.1f},
      {"hands off (option bit 20)", kResearchEconomise, kHandsOff, -2e9f, 0, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f},
  };
  for (const auto& c : cases) {
    CWorld world;
    BuildCabinetWorld(world, 1);
    CRegion& region = *world.PlayerRegion(1);
    SetDepartment(region, department::kResearch, 1, 10000, c.orders, c.options);
    region.treasury = c.treasury;
    region.parentRegion = c.parent;
    SetResearchLevels(region, c.first, c.second, c.third);
    region.UpdateResearch(world);
    for (const RegionState* state : {&region.confirmed, &region.working}) {
      EXPECT_NEAR(state->researchLevels[0], c.firstAfter, kTolerance) << c.name;
      EXPECT_NEAR(state->researchLevels[1], c.secondAfter, kTolerance) << c.name;
      EXPECT_NEAR(state->researchLevels[2], c.thirdAfter, kTolerance) << c.name;
    }
  }
}

TEST(ResearchDepartment, ASlowResearchRateShiftsMoneyToTheThirdLevel) {
  CWorld world;
  BuildCabinetWorld(world, 1);
  CRegion& region = *world.PlayerRegion(1);
  region.researchRate = 0.5f;
  SetResearchLevels(region, 0.5f, 0.5f, 0.3f);
  region.UpdateResearch(world);
  EXPECT_NEAR(region.confirmed.researchLevels[0], 0.495f, kTolerance);
  EXPECT_NEAR(region.confirmed.researchLevels[1], 0.495f, kTolerance);
  EXPECT_NEAR(region.confirmed.researchLevels[2], 0.31f, kTolerance);
}

TEST(ResearchDepartment, AdviceAndAveragesAfterOneCall) {
  CWorld world;
  BuildCabinetWorld(world, 1);
  CRegion& region = *world.PlayerRegion(1);
  SetDepartment(region, department::kResearch, 1, 10000, 0x800);
  region.UpdateResearch(world);
  EXPECT_EQ(region.confirmed.settingRows[department::kResearch].advice, 0x80000u);
  EXPECT_EQ(region.working.settingRows[department::kResearch].advice, 0x80000u);
  // (0.5 x 48 + civilian approval 0.5 + rate 0.8) x 0.02 and (0.5 x 48 + 2 x 0.5 + 0.8) x 0.02.
  EXPECT_NEAR(region.departmentAverages[0][department_average::kResearch], 0.506f, kTolerance);
  EXPECT_NEAR(region.departmentAverages[1][department_average::kResearch], 0.516f, kTolerance);
}

// Event 16 comes when a hands-off department is told to economise while research lags, on the days
// when territory + the session's start value + the days since the first day is 9 mod 500.
TEST(ResearchDepartment, RaisesItsLaggingNewsOnItsRhythmDays) {
  for (const uint32_t days : {9u, 10u}) {
    CWorld world;
    BuildCabinetWorld(world, 1);
    event_news::DefineEvents(world, {16});
    event_news::WatchAs(world, 1);
    CRegion& region = *world.PlayerRegion(1);
    SetDepartment(region, department::kResearch, 1, 10000, kResearchEconomise, kHandsOff);
    region.researchRate = 0.4f;
    SetResearchLevels(region, 0.3f, 0.6f, 0.3f);
    region.territoryTotal = 100;
    world.sessionSettings.sessionRandom = 400;
    world.gameState.startDay = 2460000;
    world.gameState.currentDay = 2460000 + days;
    region.UpdateResearch(world);
    const std::vector<uint32_t> expected = days == 9 ? std::vector<uint32_t>{16} : std::vector<uint32_t>{};
    EXPECT_EQ(event_news::NewsIds(world, 1), expected) << days << " days in";
  }
}

// A minister with negative skills sets targets below 0: the "x 0.996 while above" rules still take
// one step and return.
TEST(CabinetDepartments, ARuleWithATargetBelowZeroTakesOneStep) {
  CWorld world;
  BuildCabinetWorld(world, 1);
  SetMinisterSkills(world, -100.0f, -10.0f);
  CRegion& region = *world.PlayerRegion(1);
  SetDepartment(region, department::kResearch, 1, 10000, kResearchEconomise);
  SetDepartment(region, department::kDefence, 1, 10000, kEconomise);
  SetResearchLevels(region, 0.5f, 0.5f, 0.5f);
  SetDefenceSpending(region, 1.0f, 1.0f, 1.0f);
  region.UpdateResearch(world);
  region.UpdateDefence(world);
  EXPECT_NEAR(region.confirmed.researchLevels[0], 0.498f, kTolerance);
  EXPECT_NEAR(region.confirmed.researchLevels[1], 0.498f, kTolerance);
  EXPECT_NEAR(region.confirmed.milSpendSalary, 0.996f, kTolerance);
  EXPECT_NEAR(region.confirmed.milSpendIntelligence, 0.996f, kTolerance);
}

TEST(StateAverages, FollowIntegrityPeaceAndAlliesWhileTheTreasuryActs) {
  const struct {
    const char* name;
    bool war, allied;
    float rating;  // each of the three integrity ratings
    float old;     // both averages before
    float first, second;
  } cases[] = {
      // (0.5 x 45 + peace 1 + allies 1 + 2.7) x 0.02, (0.5 x 47 + 2.7) x 0.02
      {"at peace with allies", false, true, 0.9f, 0.5f, 0.544f, 0.524f},
      {"at war without allies", true, false, 0.9f, 0.5f, 0.504f, 0.524f},
      {"at most 1.0", false, true, 2.0f, 1.0f, 1.0f, 1.0f},
  };
  for (const auto& c : cases) {
    CWorld world;
    BuildCabinetWorld(world, 3);
    CRegion& region = *world.PlayerRegion(1);
    if (c.war) region.confirmed.warSet.Add(2);
    if (c.allied) region.confirmed.alliedSet.Add(3);
    region.internationalStanding = region.worldIntegrity = region.treatyIntegrity = c.rating;
    region.departmentAverages[0][department_average::kState] = c.old;
    region.departmentAverages[1][department_average::kState] = c.old;
    region.UpdateStateAverages();
    EXPECT_NEAR(region.departmentAverages[0][department_average::kState], c.first, kTolerance) << c.name;
    EXPECT_NEAR(region.departmentAverages[1][department_average::kState], c.second, kTolerance) << c.name;
  }
}

// A post left empty, or a minister not in charge, leaves the whole region record as it was.
TEST(CabinetDepartments, ADepartmentNotFilledOrNotInChargeChangesNothing) {
  const struct {
    const char* name;
    int department;
    void (*step)(CWorld& world, CRegion& region);
  } steps[] = {
      {"defence", department::kDefence, [](CWorld& world, CRegion& region) { region.UpdateDefence(world); }},
      {"research", department::kResearch, [](CWorld& world, CRegion& region) { region.UpdateResearch(world); }},
      {"state averages (the treasury's post)", department::kTreasury,
       [](CWorld&, CRegion& region) { region.UpdateStateAverages(); }},
  };
  for (const auto& step : steps) {
    for (const bool filled : {false, true}) {
      CWorld world;
      BuildCabinetWorld(world, 2);
      CRegion& region = *world.PlayerRegion(1);
      region.confirmed.warSet.Add(2);
      SetDefcon(region, 2);
      SetResearchLevels(region, 0.1f, 0.1f, 0.1f);
      SetDepartment(region, step.department, filled ? 1 : 0, filled ? 0 : 10000, 0x2 | kEconomise | kRaise);
      const std::vector<uint8_t> before = RecordBytes(region);
      step.step(world, region);
      EXPECT_TRUE(RecordBytes(region) == before) << step.name << (filled ? ": not in charge" : ": not filled");
    }
  }
}

}  // namespace cabinet_departments_test
