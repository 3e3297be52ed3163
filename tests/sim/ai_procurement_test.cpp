// The AI's purchase of units: the choice of a type by weighted attributes, the filling of free places at
// the region's bases from the role table (command 272), and the reserve purchase within its budget
// (command 275); nothing without the automation bits.
#include "sim/ai_procurement.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "sim/ai_unit_choice.h"
#include "sim/region_ai_state.h"
#include "support/movement_world.h"
#include "world/command_codes.h"
#include "world/command_queue.h"
#include "world/game_command.h"
#include "world/region.h"
#include "world/research_list.h"
#include "world/simulation_tables.h"

namespace ai_procurement_test {

using namespace movement_world;

// Runs the unit-choice function and the two purchase planners against a small world and reads the
// outcome from the command queue. A scoped guard empties the global weight and role tables, and
// each test writes back just the rows it needs, so a handful of unit types with set speeds decides
// the result. The derived fixtures add either a depot with places to fill or a reserve with a
// budget. The commands are not carried out here: the tests check what was posted and how far the
// cursors in the AI state moved, and that state lives on from one planner call to the next within
// a test.
constexpr int kClass = 3;
constexpr int kSpeedAttribute = 4;        // speed x 0.5
constexpr int kSpeedFigureAttribute = 6;  // the type's 16-bit word 17
constexpr int kRoleRows = 4;
// Offset from a class's table A row to its table B row in the same vector: class 3 has its A
// weights in row 3 and its B weights in row 22 + 3 = 25.
constexpr int kClassRows = 22;
constexpr uint16_t kDepot = 3;  // movement_world's air base type, made a ground base here

// The AI's tables for the length of a test, emptied.
class ScopedAiTables {
 public:
  // The old contents are copied before the fill. The fill overwrites the rows but keeps the vector
  // sizes, so indexing a row such as 25 stays valid in the tests.
  ScopedAiTables() {
    SimulationTables& tables = SimTables();
    savedSequences_ = tables.buildSequences;
    savedUnits_ = tables.unitWeightings;
    savedBranches_ = tables.missileWeightings;
    std::fill(tables.buildSequences.begin(), tables.buildSequences.end(), BuildSequenceRow{});
    std::fill(tables.unitWeightings.begin(), tables.unitWeightings.end(), AiWeightRow{});
    std::fill(tables.missileWeightings.begin(), tables.missileWeightings.end(), AiWeightRow{});
  }
  // The tables are shared by the whole test program. Restoring them in the destructor also covers
  // a test that leaves early through a failed ASSERT.
  ~ScopedAiTables() {
    SimulationTables& tables = SimTables();
    tables.buildSequences = savedSequences_;
    tables.unitWeightings = savedUnits_;
    tables.missileWeightings = savedBranches_;
  }
  ScopedAiTables(const ScopedAiTables&) = delete;
  ScopedAiTables& operator=(const ScopedAiTables&) = delete;

 private:
  std::vector<BuildSequenceRow> savedSequences_;
  std::vector<AiWeightRow> savedUnits_;
  std::vector<AiWeightRow> savedBranches_;
};

// The part of a queued command that the tests compare. The arguments are raw words: where a
// command carries a float, as in arg2 of the base purchase, the test must bit_cast it back.
struct Posted {
  uint32_t code;
  uint8_t region;
  uint32_t arg0;
  int32_t arg1, arg2, arg3;
};

class AiProcurement : public ::testing::Test {
 protected:
  void SetUp() override {
    Build(world);
    // Ids 0 to 11 are the ones Type() may fill, as it does no range check. The resize comes before
    // any Type() call because a later one could invalidate the references Type() returns.
    world.unitTypes.resize(12);
    world.gameState.unitTypeCount = static_cast<uint32_t>(world.unitTypes.size());
    CRegion& region = Region();
    region.popMinReserve = 1e6f;  // manpower is plenty: no weight moves for it
  }
  CRegion& Region() { return *world.PlayerRegion(1); }
  // A change of both state copies: a confirmed change copies the confirmed state over the working one.
  template <typename Change>
  void SetState(Change&& change) {
    change(Region().working);
    change(Region().confirmed);
  }
  // A type of `unitClass` and category 0 that the region may buy (or, not `available`, design), moving
  // `speed`.
  UnitType& Type(int id, int unitClass, uint16_t speed, bool available = true) {
    // Region 1 in the set below is the region that Region() returns. The category is not written
    // here, so a test that needs another one sets it on the returned reference.
    UnitType& type = world.unitTypes[static_cast<size_t>(id)];
    type.name = "type";
    type.classIndex = static_cast<uint8_t>(unitClass);
    type.strength = 10;
    type.baseValue = 100.0f;
    type.speed = speed;
    if (available) type.regionSet.Add(1);
    return type;
  }
  // Copies the queue without emptying it. A second call therefore also returns the commands of
  // earlier runs, unless the test clears the queue in between.
  std::vector<Posted> Commands() {
    std::vector<Posted> posted;
    world.commandQueue.ForEach([&](const CGameCommand& command) {
      const GameCommandRecord& r = command.rec;
      posted.push_back({r.code, r.region, r.arg0, r.arg1, r.arg2, r.arg3});
      return true;
    });
    return posted;
  }
  // Declared before the world, so the tables are emptied before the world is constructed and
  // restored after it is destroyed.
  ScopedAiTables tables;
  CWorld world;
  RegionAiState ai;
};

// ---- The choice of a type ------------------------------------------------------------------------

TEST_F(AiProcurement, ChooseUnitTypeKeepsTheBestScoringTypeTheQueryAllows) {
  // Table A weighs speed, table B the 16-bit word 17.
  SimTables().unitWeightings[kClass].weights[kSpeedAttribute] = 1.0f;
  SimTables().unitWeightings[kClassRows + kClass].weights[kSpeedFigureAttribute] = 1.0f;
  Type(1, kClass, 100).speedFigure = 50;
  Type(2, kClass, 200).speedFigure = 10;
  // Types 3, 4 and 5 are all faster than type 2. At half a point per unit of speed they would
  // score 450, 300 and 200 against its 100, so a filter that let one through would change the
  // answer.
  Type(3, kClass + 1, 900);                                      // another class
  Type(4, kClass, 600).typeFlags = unit_type_flags::kStructure;  // hidden
  Type(5, kClass, 400, false);                                   // a design the region lacks
  Region().AddResearchItem(world, false, 0x01800001, item_kind::kUnitType, 5, item_status::kQueued);

  const struct Case {
    const char* what;
    float quality;
    UnitChoiceMode mode;
    bool favourite;
    int expected;
    float score;
  } cases[] = {
      {"the fastest type of the class", 0.0f, UnitChoiceMode::kAvailable, false, 2, 100.0f},
      // Less the top quality's price weight: 1.5 x attribute 28, which is 100 for a type without a price.
      {"table B alone: the larger word 17", 1.0f, UnitChoiceMode::kAvailable, false, 1, 50.0f - 150.0f},
      {"the design in research counts too", 0.0f, UnitChoiceMode::kAvailableOrInResearch, false, 5, 200.0f},
      {"a design in research is no new design", 0.0f, UnitChoiceMode::kNewDesign, false, 0, 0.0f},
      {"the local player's favourite gets 1.4 times its score", 0.0f, UnitChoiceMode::kAvailable, true, 1, 105.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both fields are set on each pass, so the favourite case leaves nothing behind. At speed 150
    // type 1 scores 75 and would lose to type 2's 100; times 1.4 it reaches 105 and wins.
    world.unitTypes[1].flagByte253 = c.favourite ? 32 : 0;
    world.unitTypes[1].speed = c.favourite ? 150 : 100;
    UnitChoiceQuery query;
    query.classOrBranch = kClass;
    query.quality = c.quality;
    query.mode = c.mode;
    // Only an output here, as mustBeatBest is not set: the table B case returns type 1 with 50 -
    // 150 = -100, below this starting value. Type 2 gets 10 - 150 = -140 there.
    float score = -1.0f;
    EXPECT_EQ(ChooseUnitType(world, Region(), query, &score), c.expected);
    if (c.expected != 0) {
      EXPECT_NEAR(score, c.score, 0.01f);
    }
  }
}

TEST_F(AiProcurement, ABranchChoiceTakesTypesOfTheMaskedCategoriesWithinTheSizeLimit) {
  SimTables().missileWeightings[2].weights[kSpeedAttribute] = 1.0f;  // role 2, table A
  Type(1, 1, 100);
  Type(2, 5, 300).value48 = 30e6f;  // size value 30
  // The fastest of the three, but in category 2, so it can win only once the mask has bit 2.
  UnitType& ship = Type(3, 6, 500);
  ship.category = 2;
  UnitChoiceQuery query;
  query.classOrBranch = kBranchChoice;
  query.role = 2;
  query.categoryMask = 1u << 0;
  query.sizeLimit = 100.0f;
  EXPECT_EQ(ChooseUnitType(world, Region(), query), 2) << "any class of category 0";
  query.sizeLimit = 20.0f;
  EXPECT_EQ(ChooseUnitType(world, Region(), query), 1) << "the larger one is over the limit";
  query.categoryMask = 1u << 2;
  EXPECT_EQ(ChooseUnitType(world, Region(), query), 3);
  // Type 3's speed of 500 is worth 250 at weight 1, far below 1000. A failed search returns 0 and
  // leaves the caller's score as it was.
  float best = 1000.0f;
  query.mustBeatBest = true;
  EXPECT_EQ(ChooseUnitType(world, Region(), query, &best), 0) << "nothing beats the score given";
  EXPECT_EQ(best, 1000.0f);
}

// ---- Filling the bases ---------------------------------------------------------------------------

class AiBaseFilling : public AiProcurement {
 protected:
  void SetUp() override {
    AiProcurement::SetUp();
    UnitType& depot = world.unitTypes[kDepot];
    depot.typeFlags = unit_type_flags::kStructure;  // a ground base
    depot.typeFlags2 = 0x10;
    depot.byte13 = 4;
    AddAirBase(world, 90, 1, Hex(2, 2));
    Type(5, kClass, 100);
    // Differs from the strength of 10 that Type() writes, so the 12 found in the commands must
    // come from this class default.
    world.economy->battStrDefault[kClass] = 12.0f;
    // Ground, top quality tier: entries of class 3; entry 1 of an empty class.
    SimTables().buildSequences[2].steps[0] = kClass;
    SimTables().buildSequences[2].steps[1] = 0;
    // Both purchases in the test below are type 5, so the added 0x20 does not stop this entry from
    // standing for class 3.
    SimTables().buildSequences[2].steps[2] = kClass | 0x20;
    SimTables().buildSequences[2].steps[3] = kClass;
    SetState([](RegionState& state) { state.bytes280[0] = 100; });
  }
  // A unit held in the reserve at the depot's hex.
  void Host(uint32_t id) { Region().CreateUnit(world, true, id, 5, 10.0f, Hex(2, 2), 0); }
};

TEST_F(AiBaseFilling, NothingIsBoughtWithoutTheAutomationBits) {
  // Capacity, masks and bytes284 are filled in so that the reserve purchase lacks nothing but its
  // automation bit.
  Region().attachedReserveCapacity = 10;
  Region().working.byte288 = 0x1F;
  Region().working.byte289 = 0xF;
  Region().working.bytes284[0] = 100;
  AiPlanBuildQueue(world, 1, ai);
  AiPlanReservePurchase(world, 1, ai);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(AiBaseFilling, FreePlacesAreBoughtFromTheRoleTable) {
  SetState([](RegionState& state) { state.stateFlags = 0x100; });
  Host(201);
  Host(202);
  AiPlanBuildQueue(world, 1, ai);
  const std::vector<Posted> posted = Commands();
  ASSERT_EQ(posted.size(), 2u) << "4 places, 2 held; the empty entry 1 lets entry 2 be tried";
  for (const Posted& p : posted) {
    EXPECT_EQ(p.code, command_code::kCreateUnit);
    EXPECT_EQ(p.region, 1);
    EXPECT_EQ(p.arg0, Hex(2, 2));
    EXPECT_EQ(p.arg1, 5);
    EXPECT_EQ(std::bit_cast<float>(p.arg2), 12.0f) << "the class scale";
    EXPECT_EQ(p.arg3, 0);
  }
  // Entry 0 buys, entry 1 finds no type, entry 2 buys, and the cursor rests on entry 3 for the
  // next purchase.
  EXPECT_EQ(ai.roleTableCursor[0], 3);

  AiPlanBuildQueue(world, 1, ai);
  // The queue was not cleared, so 2 is the total of both runs: the second one added nothing.
  EXPECT_EQ(Commands().size(), 2u) << "the units just bought hold the places before their commands are due";
}

TEST_F(AiBaseFilling, ARoleTableWithoutATypeEndsAfterSixteenEntries) {
  SetState([](RegionState& state) { state.stateFlags = 0x100; });
  SimTables().buildSequences[2] = BuildSequenceRow{};
  AiPlanBuildQueue(world, 1, ai);
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(ai.roleTableCursor[0], 0) << "all 16 entries tried once";
}

TEST_F(AiBaseFilling, ABaseWhosePlacesAreAllHeldBuysNothing) {
  SetState([](RegionState& state) { state.stateFlags = 0x100; });
  for (uint32_t id = 201; id <= 204; ++id) Host(id);
  AiPlanBuildQueue(world, 1, ai);
  EXPECT_TRUE(Commands().empty());
  // No place was free, so no entry was used up; in the test before, the 0 comes from a full turn
  // through 16 entries.
  EXPECT_EQ(ai.roleTableCursor[0], 0);
}

// ---- The reserve ---------------------------------------------------------------------------------

class AiReservePurchase : public AiProcurement {
 protected:
  // The weight tables stay empty, so scores do not matter: each category has one type, and arg1 of
  // a command shows which category was served.
  void SetUp() override {
    AiProcurement::SetUp();
    CRegion& region = Region();
    region.working.stateFlags = 0x800;
    region.attachedReserveCapacity = 10;
    region.working.byte288 = 0x3;  // categories 0 and 1
    region.working.byte289 = 0x1;  // role 0
    region.working.bytes284[0] = region.working.bytes284[1] = 100;
    Type(1, 1, 100).value48 = 2e6f;  // small: size value 2
    UnitType& aircraft = Type(2, 2, 100);
    aircraft.category = 1;
    aircraft.value48 = 16e6f;
    aircraft.typeFlags = 0x80000;
  }
};

TEST_F(AiReservePurchase, AFullReserveOrABlockedPurchaseBuysNothing) {
  // The budget sum used below would still give 10 - 10 + 3 = 3 here, so a full reserve has to stop
  // the purchase by itself.
  Region().attachedReserveCount = 10;
  AiPlanReservePurchase(world, 1, ai);
  EXPECT_TRUE(Commands().empty());
  // The reserve is emptied first, which leaves the limit flag as the only thing that can stop the
  // second run.
  Region().attachedReserveCount = 0;
  Region().unitLimitFlags = 0x1;
  AiPlanReservePurchase(world, 1, ai);
  EXPECT_TRUE(Commands().empty());
}

TEST_F(AiReservePurchase, AComputerRegionBuysOneUnitPerCandidateWithinTheBudget) {
  Region().attachedReserveCount = 9;  // budget 10 - 9 + 3 = 4
  AiPlanReservePurchase(world, 1, ai);
  std::vector<Posted> posted = Commands();
  ASSERT_EQ(posted.size(), 4u) << "four candidates of category 0 use the budget up";
  for (const Posted& p : posted) {
    EXPECT_EQ(p.code, command_code::kCreateUnitRecord);
    EXPECT_EQ(p.arg1, 1);
    EXPECT_EQ(p.arg2, 5) << "five elements of a small type";
    EXPECT_EQ(p.arg3, 5);
  }
  EXPECT_EQ(ai.reserveBranchCursor, 0);
  EXPECT_EQ(ai.reserveRoleCursor, 1) << "the next purchase goes on after the pair that used the budget";

  world.commandQueue.Clear();
  // Starts the search at category 1, role 0. The reserve count is still 9, since the queued
  // commands were not carried out, so the budget is 4 again.
  ai.reserveBranchCursor = 1;
  ai.reserveRoleCursor = 0;
  AiPlanReservePurchase(world, 1, ai);
  posted = Commands();
  EXPECT_EQ(posted.size(), 4u);
  for (const Posted& p : posted) {
    EXPECT_EQ(p.arg1, 2) << "from the saved cursor: the aircraft first";
    EXPECT_EQ(p.arg2, 1);
    EXPECT_EQ(p.arg3, 5) << "refuelled, with none of the flags 0x70000";
  }
}

TEST_F(AiReservePurchase, AHumanPlayersRegionBuysOneElementUnitsTwiceOverForSmallTypes) {
  Region().StoreStatus(region_status::kActiveHuman);
  Region().attachedReserveCount = 9;
  Region().working.byte288 = 0x2;  // the aircraft only
  AiPlanReservePurchase(world, 1, ai);
  std::vector<Posted> posted = Commands();
  ASSERT_EQ(posted.size(), 4u);
  for (const Posted& p : posted) {
    EXPECT_EQ(p.arg1, 2);
    EXPECT_EQ(p.arg2, 1);
    EXPECT_EQ(p.arg3, 5) << "a type that may be refuelled";
  }

  world.commandQueue.Clear();
  // The count is still 9 and the budget 4, which two candidates at two units each use up. The same
  // type carries 5 in arg3 for a computer region but 0 here.
  Region().working.byte288 = 0x1;  // the small type: two at a time, two candidates use the budget
  AiPlanReservePurchase(world, 1, ai);
  posted = Commands();
  ASSERT_EQ(posted.size(), 4u);
  for (const Posted& p : posted) EXPECT_EQ(p.arg3, 0);
}

}  // namespace ai_procurement_test
