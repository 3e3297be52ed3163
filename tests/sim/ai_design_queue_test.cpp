// The AI's research queue: the design step's 43-day rhythm, advice instead of queueing when the research
// department only advises, what the region can afford, and the choice of a technology by the minister's
// skill.
#include "sim/ai_design_queue.h"

#include <gtest/gtest.h>

#include <vector>

#include "sim/region_ai_state.h"
#include "support/event_news.h"
#include "support/movement_world.h"
#include "world/command_codes.h"
#include "world/command_queue.h"
#include "world/game_command.h"
#include "world/region.h"
#include "world/research_list.h"

namespace ai_design_queue_test {

using namespace movement_world;

constexpr int kDesign = 5;         // a class-0 design the region lacks
constexpr int kExpensiveTech = 1;  // group 1, level 10
constexpr int kCheapTech = 2;      // group 1, level 0
constexpr int kQueuedTech = 3;     // group 2, in the region's queue
constexpr int kDesignAdvice = 17;
constexpr int kTechAdvice = 18;
constexpr uint32_t kAdviseDesigns = 0x200000;
constexpr uint32_t kAdviseTechs = 1u << 22;

struct Queued {
  int kind;
  int index;
};

class AiDesignQueue : public ::testing::Test {
 protected:
  // Tests that loop over cases call this again by hand, so it has to rebuild the world and zero
  // the cursors in ai, or one case's commands and cursor moves would leak into the next.
  void SetUp() override {
    Build(world);
    ai = RegionAiState{};
    world.unitTypes.resize(8);
    world.gameState.unitTypeCount = 8;
    UnitType& design = world.unitTypes[kDesign];
    design.name = "design";
    design.strength = 10;
    design.baseValue = 100.0f;
    world.economy->wmRelRate = 1.0f;  // the design is worth its base value at today's prices
    world.techs.resize(4);
    world.gameState.techCount = 4;
    world.techs[kExpensiveTech].category = 1;
    world.techs[kExpensiveTech].cost = 100.0f;
    world.techs[kExpensiveTech].levelByte = 10;
    world.techs[kCheapTech].category = 1;
    world.techs[kCheapTech].cost = 50.0f;
    world.techs[kQueuedTech].category = 2;
    AddInfantry(world, 50, 1, Hex(1, 1));  // the region has ground units
    event_news::DefineEvents(world, {kDesignAdvice, kTechAdvice});
    CRegion& region = Region();
    region.regionId = 5;
    world.sessionSettings.sessionRandom = 100;  // the design rhythm matches on days 24, 67, ...
    region.previousFacilityCounts[0] = 2;       // room for two items in research
    region.treasury = 1e9f;
    // Day 25 is off the rhythm, since (5 + 100 + 25) mod 43 = 1. Tests that keep it get a design
    // step because nothing is in research yet.
    SetDay(25);
  }
  CRegion& Region() { return *world.PlayerRegion(1); }
  void SetDay(uint32_t day) {
    // The rhythm counts days since the start: day 24 is stored as 1024, and 5 + 100 + 24 = 129 = 3
    // x 43, while 1024 itself in the sum would leave a remainder of 11.
    world.gameState.startDay = 1000;
    world.gameState.currentDay = 1000 + day;
  }
  // Adds the item straight to the region's list without a command, so it takes up research room
  // but does not show in QueuedItems.
  void QueueTechnology() {
    Region().AddResearchItem(world, true, 0x01800001, item_kind::kTechnology, kQueuedTech, item_status::kQueued);
  }
  SettingRow& Department(int department) { return Region().working.settingRows[department]; }
  std::vector<Queued> QueuedItems() {
    std::vector<Queued> items;
    world.commandQueue.ForEach([&](const CGameCommand& command) {
      if (command.rec.code == command_code::kAddResearchItem) items.push_back({command.rec.arg1, command.rec.arg2});
      return true;
    });
    return items;
  }
  std::vector<uint32_t> News(int id) {
    std::vector<uint32_t> first;
    world.news.ForEachItem(1, [&](CNewsList& item) {
      if (item.rec.eventId == static_cast<uint32_t>(id)) first.push_back(item.rec.parameters[0]);
      return true;
    });
    return first;
  }
  CWorld world;
  RegionAiState ai;
};

TEST_F(AiDesignQueue, WithOneTryTheDesignStepKeepsTheRhythmUnlessNothingIsInResearch) {
  const struct Case {
    bool oneInResearch;
    uint32_t day;
    bool runs;
  } cases[] = {
      {false, 25, true},  // nothing in research: every day
      {true, 24, true},   // (5 + 100 + 24) mod 43 = 0
      {true, 25, false},
      {true, 67, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    SetUp();
    if (c.oneInResearch) QueueTechnology();
    SetDay(c.day);
    AiPlanTechs(world, 1, ai);
    // The class cursor moves to 1 when the step runs and stays at 0 when the rhythm holds it back.
    // The one command is the design, since the technology group cursor is left at 0 and the test's
    // technologies are in groups 1 and 2.
    EXPECT_EQ(ai.classCursor, c.runs ? 1 : 0);
    EXPECT_EQ(QueuedItems().size(), c.runs ? 1u : 0u);
  }
}

TEST_F(AiDesignQueue, AFullResearchQueueStopsThePlanning) {
  QueueTechnology();
  // One item in a room for one leaves no place, so the planner returns with both cursors where
  // they were, and the same class and group are met next time.
  Region().previousFacilityCounts[0] = 1;
  ai.techGroupCursor = 1;
  AiPlanTechs(world, 1, ai);
  EXPECT_EQ(ai.classCursor, 0);
  EXPECT_EQ(ai.techGroupCursor, 1);
  EXPECT_TRUE(QueuedItems().empty());
}

TEST_F(AiDesignQueue, ANewDesignAndATechnologyAreQueuedWithTheirEvents) {
  ai.techGroupCursor = 1;
  AiPlanTechs(world, 1, ai);
  const std::vector<Queued> items = QueuedItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].kind, item_kind::kUnitType);
  EXPECT_EQ(items[0].index, kDesign);
  EXPECT_EQ(items[1].kind, item_kind::kTechnology);
  EXPECT_EQ(items[1].index, kCheapTech) << "an unskilled minister takes the cheapest";
  EXPECT_EQ(ai.techGroupCursor, 2);
}

TEST_F(AiDesignQueue, BranchDesignsWalkTheBranchesThenTheRoles) {
  // At class cursor 8 the step picks by branch and not by class. The branch cursor moves on even
  // when the branch wants nothing, so an empty branch cannot hold up the others.
  ai.classCursor = 8;
  AiPlanTechs(world, 1, ai);
  EXPECT_TRUE(QueuedItems().empty()) << "the ground branch wants no units";
  EXPECT_EQ(ai.designBranchCursor, 1);
  EXPECT_EQ(ai.classCursor, 9);

  SetUp();
  Region().working.bytes284[0] = 100;
  ai.classCursor = 8;
  AiPlanTechs(world, 1, ai);
  ASSERT_EQ(QueuedItems().size(), 1u);
  EXPECT_EQ(QueuedItems()[0].index, kDesign);

  SetDay(24);  // one item in research now: a day of the rhythm
  ai.classCursor = 8;
  // Branch 3 and role 2 are the last of their rows: the branch wraps to 0, which moves the role
  // on, and the role wraps to 0 as well.
  ai.designBranchCursor = 3;
  ai.designRoleCursor = 2;
  AiPlanTechs(world, 1, ai);
  EXPECT_EQ(ai.designBranchCursor, 0);
  EXPECT_EQ(ai.designRoleCursor, 0);
}

TEST_F(AiDesignQueue, AnAdvisingDepartmentPostsNewsInsteadOfQueueing) {
  Department(department::kResearch).options = kAdviseDesigns | kAdviseTechs;
  ai.techGroupCursor = 1;
  AiPlanTechs(world, 1, ai);
  EXPECT_TRUE(QueuedItems().empty());
  EXPECT_EQ(News(kDesignAdvice), std::vector<uint32_t>{kDesign});
  EXPECT_EQ(News(kTechAdvice), std::vector<uint32_t>{kCheapTech});
}

TEST_F(AiDesignQueue, ADesignDearerThanTheTreasuryNeedsABalanceAndTheTreasuryOrders) {
  // The design costs 100 against a treasury of 0. It is queued when the balance is not negative
  // and one of the order bits 0x200 and 0x010 is set: -1 fails with both bits, 5 fails with
  // neither.
  const struct Case {
    float balance;
    uint32_t treasuryOrders;
    bool queued;
  } cases[] = {
      {-1.0f, 0x210, false},
      {0.0f, 0x200, true},
      {0.0f, 0x010, true},
      {5.0f, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.treasuryOrders);
    SetUp();
    CRegion& region = Region();
    region.treasury = 0.0f;
    region.working.budgetBalance = c.balance;
    Department(department::kTreasury).orders = c.treasuryOrders;
    AiPlanTechs(world, 1, ai);
    EXPECT_EQ(QueuedItems().size(), c.queued ? 1u : 0u);
    if (c.queued) continue;

    Department(department::kResearch).options = kAdviseDesigns;
    ai.classCursor = 0;
    AiPlanTechs(world, 1, ai);
    EXPECT_TRUE(News(kDesignAdvice).empty()) << "no advice of what the region cannot afford";
  }
}

TEST_F(AiDesignQueue, AComputerLedRegionLeavesTechnologiesMeantForPlayersAndSaysSo) {
  world.techs[kCheapTech].techFlags = 0x20;
  world.techs[kExpensiveTech].category = 0;  // not in play
  ai.techGroupCursor = 1;
  ai.classCursor = 1;  // a class without types: no design
  AiPlanTechs(world, 1, ai);
  EXPECT_TRUE(QueuedItems().empty());
  EXPECT_EQ(News(kTechAdvice), std::vector<uint32_t>{kCheapTech});
}

TEST_F(AiDesignQueue, ChooseTechWeighsTheLevelByTheMinistersSkill) {
  world.leaders.resize(2);
  // The minister is found through the department's leader index. Until politics is set below, the
  // minister counts as unskilled and the cost decides, 50 against 100.
  Department(department::kResearch).leaderIndex = 1;
  EXPECT_EQ(ChooseTech(world, Region(), 1, nullptr, false), kCheapTech);
  world.leaders[1].politics = 10.0f;
  float score = 0.0f;
  EXPECT_EQ(ChooseTech(world, Region(), 1, &score, false), kExpensiveTech);
  // 11 / 101 is (level 10 + 1) over (cost 100 + 1), about 0.109; the same ratio for the cheap one
  // is 1 / 51, about 0.020.
  EXPECT_NEAR(score, 11.0f / 101.0f, 1e-6f);
  world.techs[kExpensiveTech].prerequisites[0] = kQueuedTech;
  EXPECT_EQ(ChooseTech(world, Region(), 1, nullptr, true), kCheapTech) << "its prerequisite is not known";
  EXPECT_EQ(ChooseTech(world, Region(), 2, nullptr, false), kQueuedTech);
  // An index of 0 means no choice: the one technology of group 2 is now in the region's list.
  QueueTechnology();
  EXPECT_EQ(ChooseTech(world, Region(), 2, nullptr, false), 0) << "in research already";
}

TEST_F(AiDesignQueue, HasStateFlagReadsTheChosenCopysOptionWord) {
  Department(department::kLand).options = 0x4;
  // One shared bit is enough: 0x4 and 0x6 have bit 0x4 in common. The same question to the other
  // copy of the rows, to another department or to number 6 gets false.
  EXPECT_TRUE(HasStateFlag(Region(), false, department::kLand, 0x6));
  EXPECT_FALSE(HasStateFlag(Region(), true, department::kLand, 0x6));
  EXPECT_FALSE(HasStateFlag(Region(), false, department::kState, 0x4));
  EXPECT_FALSE(HasStateFlag(Region(), false, 6, 0x4));
}

}  // namespace ai_design_queue_test
