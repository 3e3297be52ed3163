// The set-up a session's start gives a new game, over four regions (slot 2 human, the others led by
// the computer): funds modes, the AI stances' moves of tension, opinion and regard with the
// variation level and the AI-activity term, their clamps, the closing dates, and the start draws,
// which follow the session's shared random number only, as does the local region's cabinet.
#include "sim/session_setup.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "data/game_date.h"
#include "platform/game_random.h"
#include "platform/message_pump.h"
#include "sim/game_session.h"
#include "support/economy_world.h"
#include "world/hex_position.h"
#include "world/mapx_header.h"
#include "world/region.h"
#include "world/scheduled_action.h"
#include "world/session_random.h"
#include "world/unit.h"
#include "world/world.h"
#include "world/world_digest.h"

namespace session_setup_test {

// Regions fill slots 1 to kRegions, so the slot loops start at 1. Slot 0 is left to the world
// region that the start stock test puts there.
constexpr int kRegions = 4;
constexpr int kHumanSlot = 2;

// A plain struct apart from the fixture, so that a test can build further worlds beside its own.
// The set-up changes values in place, and a second run on the same world would start from the
// first run's results.
struct FourRegions {
  FourRegions() {
    BuildEconomyWorld(world, kRegions);
    world.PlayerRegion(kHumanSlot)->status = region_status::kActiveHuman;
    for (int slot = 1; slot <= kRegions; ++slot) {
      CRegion& region = *world.PlayerRegion(slot);
      region.treasury = 1000.0f;
      for (int other = 0; other <= kRegions; ++other) {
        // Tension starts in the middle of its 0 to 1 range, so a stance can move it either way
        // before a clamp hides the size of the move.
        region.tension[other] = 0.5f;
        region.opinion[other] = 0.0f;
        region.regard[other] = 0.0f;
      }
    }
  }

  CRegion& Region(int slot) { return *world.PlayerRegion(slot); }

  CWorld world;
};

class SessionSetUp : public ::testing::Test, public FourRegions {};

// The modes have factors of their own, 1, 0.5, 1 and 4, and not the entries of SessionLevelScale,
// where level 0 gives 0.2 and level 3 gives 2.
TEST_F(SessionSetUp, FundsModesScaleEveryActiveRegionsTreasury) {
  const struct {
    uint8_t mode;
    float treasury;
  } cases[] = {{0, 1000.0f}, {1, 500.0f}, {2, 1000.0f}, {3, 4000.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // The set-up scales whatever the treasury holds. Without this reset mode 2 would start from
    // the 500 that mode 1 left and fail its expected 1000.
    for (int slot = 1; slot <= kRegions; ++slot) Region(slot).treasury = 1000.0f;
    world.sessionSettings.initialFunds = c.mode;
    ApplySessionSetUp(world);
    for (int slot = 1; slot <= kRegions; ++slot) EXPECT_FLOAT_EQ(Region(slot).treasury, c.treasury);
  }
}

// The start stocks by the economy and production levels: slot 0's region divided by the economy
// scale, the active regions' (services apart) multiplied by the production scale, a level more for
// the human region (slot 2) while the economy level is below 2.
TEST_F(SessionSetUp, StartStocksFollowTheEconomyAndProductionLevels) {
  auto placeholder = std::make_unique<CRegion>();
  placeholder->status = region_status::kPlaceholder;
  // The placeholder is filed as region record 5, and slot 0 is then pointed at it, so that
  // Region(0) below has a region to dereference.
  world.playerSlots[0] = world.SetRegionRecord(kRegions + 1, std::move(placeholder));
  // With economy 0 and production 2, the world stock is 100 / 0.2 = 500, the computer's 100 x 1 =
  // 100, and the human's, one level up, 100 x 2 = 200. Economy 9 divides by 4, the scale of level
  // 4, giving 25, so the economy level stops short of the table's last entry of 6. With production
  // 5 the human's extra level finds no higher entry, and both kinds of region get 600.
  const struct {
    uint8_t economy, production;
    float world, computer, human;
  } cases[] = {{2, 2, 100.0f, 100.0f, 100.0f},
               {0, 2, 500.0f, 100.0f, 200.0f},
               {1, 0, 200.0f, 20.0f, 50.0f},
               {9, 5, 25.0f, 600.0f, 600.0f},
               {0, 5, 500.0f, 600.0f, 600.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "economy " << int{c.economy} << ", production " << int{c.production});
    // Slot 0 is refilled along with the others, since the set-up changes its stock too and each
    // case counts from 100.
    for (int slot = 0; slot <= kRegions; ++slot)
      for (RegionProductRow& row : Region(slot).productRows) row.word[product_row::kStock] = 100.0f;
    world.sessionSettings.difficulty[1] = c.economy;
    world.sessionSettings.resources = c.production;
    ApplySessionSetUp(world);
    EXPECT_FLOAT_EQ(Region(0).productRows[3].word[product_row::kStock], c.world);
    EXPECT_FLOAT_EQ(Region(1).productRows[3].word[product_row::kStock], c.computer);
    EXPECT_FLOAT_EQ(Region(kHumanSlot).productRows[0].word[product_row::kStock], c.human);
    EXPECT_FLOAT_EQ(Region(1).productRows[7].word[product_row::kStock], 100.0f) << "services are not stocked";
    EXPECT_FLOAT_EQ(Region(1).productRows[11].word[product_row::kStock], 100.0f) << "only the eleven products";
  }
}

// The stance moves the values first, then the variation level scales the results, not the moves,
// and the clamps come last. Changing that order changes the expected numbers.
TEST_F(SessionSetUp, StancesMoveTheComputerRegionsRelationsScaledAndClamped) {
  // (from, toward): tension, opinion, regard after the set-up, from 0.5, 0, 0.
  struct Expected {
    int from, toward;
    float tension, opinion, regard;
  };
  struct Case {
    const char* name;
    // Activity 2 makes the term toward the human 0.2 - 2 x 0.1 = 0, so the cases that use it show
    // the stance alone.
    uint8_t stance, variation, activity;
    uint32_t optionFlags;
    std::vector<Expected> expected;
  };
  // Stance 1 takes 0.3 off tension and adds 0.5 to opinion and regard. At variation 2 the factor
  // is 1.75, so tension ends at 0.2 x 1.75 = 0.35 and opinion at 0.875; stance 3 reaches 0.75 x
  // 1.75 = 1.3125 and is cut to 1. Variation 0 leaves the values unscaled instead of using the
  // formula's 0.25. Under stance 4, slots 1, 3 and 4 get modes 2, 0 and 1, which act as stance 2,
  // no stance and stance 1.
  const Case cases[] = {
      {"no stance", 0, 0, 2, 0, {{1, 3, 0.5f, 0.0f, 0.0f}}},
      {"stance 1", 1, 0, 2, 0, {{1, 3, 0.2f, 0.5f, 0.5f}, {4, 1, 0.2f, 0.5f, 0.5f}}},
      {"stance 2", 2, 0, 2, 0, {{1, 3, 0.2f, 0.1f, 0.1f}}},
      {"stance 3", 3, 0, 2, 0, {{1, 3, 0.75f, -0.2f, -0.2f}}},
      // The variation level k scales by k x 0.75 + 0.25 before the clamps.
      {"stance 1, variation 2", 1, 2, 2, 0, {{1, 3, 0.35f, 0.875f, 0.875f}}},
      {"stance 3, variation 2 clamps", 3, 2, 2, 0, {{1, 3, 1.0f, -0.35f, -0.35f}}},
      {"option bit 31: variation 4", 1, 0, 2, 0x80000000u, {{1, 3, 0.65f, 1.0f, 1.0f}}},
      // Toward the human region tension loses 0.2 - activity x 0.1, and is clamped at 0.
      {"toward the human, activity 0", 1, 0, 0, 0, {{1, 2, 0.0f, 0.5f, 0.5f}}},
      {"toward the human, activity 3", 1, 0, 3, 0, {{1, 2, 0.3f, 0.5f, 0.5f}}},
      // Stance 4: mode = (rounded credit rating 1 + session random 0 + slot) mod 4.
      {"stance 4", 4, 0, 2, 0, {{1, 3, 0.2f, 0.1f, 0.1f}, {3, 1, 0.5f, 0.0f, 0.0f}, {4, 1, 0.2f, 0.5f, 0.5f}}},
      // The human region's own relations stay.
      {"the human region", 1, 0, 2, 0, {{2, 1, 0.5f, 0.0f, 0.0f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FourRegions fresh;
    SessionSettings& settings = fresh.world.sessionSettings;
    settings.aiStance = c.stance;
    settings.relationsEffect = c.variation;
    settings.difficulty[2] = c.activity;
    settings.optionFlags = c.optionFlags;
    // The session random number is a term of stance 4's mode, so it is pinned here; another value
    // would hand the slots other stances.
    settings.sessionRandom = 0;
    ApplySessionSetUp(fresh.world);
    for (const Expected& e : c.expected) {
      SCOPED_TRACE(testing::Message() << e.from << " toward " << e.toward);
      const CRegion& region = fresh.Region(e.from);
      // The tolerance absorbs the rounding of the float moves and scale factors; exact equality
      // would depend on the order of the arithmetic.
      EXPECT_NEAR(region.tension[e.toward], e.tension, 1e-5f);
      EXPECT_NEAR(region.opinion[e.toward], e.opinion, 1e-5f);
      EXPECT_NEAR(region.regard[e.toward], e.regard, 1e-5f);
    }
  }
}

// A closing date in the settings wins over the length: the first case also asks for 6 months, yet
// closes on the given day. Without a date, length 0 means 50 years and 255 means no closing day,
// which is stored as 0.
TEST_F(SessionSetUp, ClosingDatesAreExplicitOrTheLengthAfterTheStart) {
  const uint32_t start = static_cast<uint32_t>(DateFromYmd(2030, 1, 15).dayNumber);
  struct Case {
    const char* name;
    uint8_t gameKind, lengthMonths;
    uint32_t closingDay;  // the settings' closing date
    uint32_t expected;
  };
  const Case cases[] = {
      {"explicit", 3, 6, 2470000, 2470000},
      {"50 years", 3, 0, 0, static_cast<uint32_t>(DateFromYmd(2080, 1, 15).dayNumber)},
      {"N months", 5, 18, 0, static_cast<uint32_t>(DateFromYmd(2031, 7, 15).dayNumber)},
      {"until the victory date", 3, 255, 0, 0},
      {"a game kind without a close", 2, 6, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FourRegions fresh;
    SessionSettings& settings = fresh.world.sessionSettings;
    settings.startDay = start;
    // The game kind decides whether there is a closing day at all: kinds 3 and 5 get one here,
    // while kind 2 ends with 0 although a length of 6 months is set.
    settings.victoryType = c.gameKind;
    settings.gameLength = c.lengthMonths;
    settings.victoryDay = c.closingDay;
    ApplySessionSetUp(fresh.world);
    // No days have been run beforehand in these cases, so the current day and the start day both
    // equal the date in the settings.
    EXPECT_EQ(fresh.world.gameState.currentDay, start);
    EXPECT_EQ(fresh.world.gameState.startDay, start);
    EXPECT_EQ(fresh.world.gameState.closingDay, c.expected);
  }
}

// The date moves by whole days and the tick by the exact fraction: 2.5 days add 3 to the day
// number but 2.5 x 1440 = 3600 ticks. The start day moves with the current day, so it no longer
// equals the date in the settings.
TEST_F(SessionSetUp, DaysAlreadyRunMoveTheDateAndTheTick) {
  world.sessionSettings.startDay = 2460100;
  world.sessionSettings.fastForwardDays = 2.5f;
  world.gameState.currentTick = 10;
  ApplySessionSetUp(world);
  EXPECT_EQ(world.gameState.currentDay, 2460103u) << "2.5 rounds to 3";
  EXPECT_EQ(world.gameState.currentTick, 10u + 3600u);
  EXPECT_EQ(world.gameState.startDay, 2460103u);
}

// The human region gains d on all four ratings, and a computer region loses d on its two
// integrities. At activity 0, d is 0.2: the human's 0.9 would become 1.1 and stops at 1, and the
// computer's 0.1 would become -0.1 and stops at 0. At activity 4, d is -0.2 and the directions
// swap, so the computer's world integrity rises to 0.3.
TEST_F(SessionSetUp, TheActivityTermMovesTheHumansRatingsUpAndTheComputersIntegritiesDown) {
  // d = 0.2 - activity x 0.1; each rating clamped to 0..1 afterwards.
  struct Case {
    uint8_t activity;
    float civ, mil, world, treaty;
    float humanCiv, humanMil, humanWorld, humanTreaty;
    float computerCiv, computerWorld, computerTreaty;
  };
  const Case cases[] = {
      {0, 0.5f, 0.9f, 0.1f, 0.5f, 0.7f, 1.0f, 0.3f, 0.7f, 0.5f, 0.0f, 0.3f},
      {2, 0.5f, 0.9f, 0.1f, 0.5f, 0.5f, 0.9f, 0.1f, 0.5f, 0.5f, 0.1f, 0.5f},
      {4, 0.5f, 0.9f, 0.1f, 0.05f, 0.3f, 0.7f, 0.0f, 0.0f, 0.5f, 0.3f, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.activity));
    FourRegions fresh;
    fresh.world.sessionSettings.difficulty[2] = c.activity;
    for (int slot = 1; slot <= kRegions; ++slot) {
      CRegion& region = fresh.Region(slot);
      region.civApproval = c.civ;
      region.milApproval = c.mil;
      region.worldIntegrity = c.world;
      region.treatyIntegrity = c.treaty;
    }
    ApplySessionSetUp(fresh.world);
    const CRegion& human = fresh.Region(kHumanSlot);
    EXPECT_NEAR(human.civApproval, c.humanCiv, 1e-6f);
    EXPECT_NEAR(human.milApproval, c.humanMil, 1e-6f);
    EXPECT_NEAR(human.worldIntegrity, c.humanWorld, 1e-6f);
    EXPECT_NEAR(human.treatyIntegrity, c.humanTreaty, 1e-6f);
    const CRegion& computer = fresh.Region(1);
    EXPECT_NEAR(computer.civApproval, c.computerCiv, 1e-6f) << "the approvals of a computer region stay";
    EXPECT_NEAR(computer.worldIntegrity, c.computerWorld, 1e-6f);
    EXPECT_NEAR(computer.treatyIntegrity, c.computerTreaty, 1e-6f);
  }
}

// The debt and its ratio to output are separate stored values, so both have to be cleared. The run
// without the flag shows that the set-up otherwise leaves them as they were.
TEST_F(SessionSetUp, ADebtFreeStartClearsEveryActiveRegionsDebt) {
  for (const bool debtFree : {false, true}) {
    SCOPED_TRACE(debtFree);
    FourRegions fresh;
    for (int slot = 1; slot <= kRegions; ++slot) {
      fresh.Region(slot).nationalDebt = 5e9f;
      fresh.Region(slot).nationalDebtGdp = 0.4f;
    }
    fresh.world.sessionSettings.setupFlags = debtFree ? session_setup::kDebtFree : 0;
    ApplySessionSetUp(fresh.world);
    for (int slot = 1; slot <= kRegions; ++slot) {
      EXPECT_FLOAT_EQ(fresh.Region(slot).nationalDebt, debtFree ? 0.0f : 5e9f);
      EXPECT_FLOAT_EQ(fresh.Region(slot).nationalDebtGdp, debtFree ? 0.0f : 0.4f);
    }
  }
}

// One reason is enough to keep a unit. Each kept row differs from the first, removed one in a
// single value: its flags, its move flags or its type number.
TEST_F(SessionSetUp, AStartWithoutUnitsKeepsStructuresUnitsFlaggedToStayAndSpecialUnits) {
  struct Unit {
    const char* name;
    uint32_t flags, moveFlags;
    uint16_t type;
    bool kept;
  };
  const Unit units[] = {
      {"a unit", 0, 0, 12, false},
      {"a structure", unit_flags::kStructure, 0, 12, true},
      {"flagged to stay", 0, 0x400, 12, true},
      {"a special unit", 0, 0, 6001, true},
  };
  // The run with no flags is the control: all four units must survive it, so a loss in the second
  // run comes from the flag.
  for (const uint32_t setupFlags : {0u, session_setup::kNoUnits}) {
    SCOPED_TRACE(setupFlags);
    FourRegions fresh;
    // Ids run from 101 to 104 in table order. The check restarts at 100 and counts the same way,
    // which pairs each row with its unit; a new row needs no id of its own.
    uint32_t id = 100;
    for (const Unit& u : units) {
      auto unit = std::make_unique<CUnitList>();
      unit->rec.id = ++id;
      unit->rec.owner = 1;
      unit->rec.flags = u.flags;
      unit->rec.moveFlags = u.moveFlags;
      unit->rec.typeNumber = u.type;
      fresh.world.AddUnit(std::move(unit));
    }
    fresh.world.sessionSettings.setupFlags = setupFlags;
    ApplySessionSetUp(fresh.world);
    id = 100;
    for (const Unit& u : units) {
      SCOPED_TRACE(u.name);
      // The unit is looked up by id again because the set-up may have destroyed it, so a pointer
      // kept from before the call could dangle.
      EXPECT_EQ(fresh.world.FindUnitById(++id) != nullptr, u.kept || setupFlags == 0);
    }
  }
}

// A review is due when its day is at or before the start, so day 0 and the start day itself both
// count. The spacing is twice the slot number, not a running count of moved reviews: slot 4 gets 8
// days although slot 3 is passed over.
TEST_F(SessionSetUp, ReviewsDueByTheStartFallFourYearsOnTwoDaysApartPerSlot) {
  const uint32_t start = static_cast<uint32_t>(DateFromYmd(2030, 3, 1).dayNumber);
  const uint32_t fourYearsOn = static_cast<uint32_t>(DateFromYmd(2034, 3, 1).dayNumber);
  world.sessionSettings.startDay = start;
  Region(1).reviewDay = 0;
  Region(2).reviewDay = start;
  Region(3).reviewDay = start + 1;  // not yet due: stays
  Region(4).reviewDay = start - 30;
  ApplySessionSetUp(world);
  EXPECT_EQ(Region(1).reviewDay, fourYearsOn + 2);
  EXPECT_EQ(Region(2).reviewDay, fourYearsOn + 4);
  EXPECT_EQ(Region(3).reviewDay, start + 1);
  EXPECT_EQ(Region(4).reviewDay, fourYearsOn + 8);
}

// Rows and columns count from 0, so row `height` is the first one off the map. The second start
// word is copied even when the hex is dropped.
TEST_F(SessionSetUp, TheStartHexIsKeptOnTheMapAndDroppedOffIt) {
  const int width = static_cast<int>(world.map.Width());
  const int height = static_cast<int>(world.map.Height());
  const struct {
    const char* name;
    uint32_t hex, expected;
  } cases[] = {
      {"on the map", PackHexPosition(3, 2), PackHexPosition(3, 2)},
      {"a row off the map", PackHexPosition(3, height), kNoPosition},
      {"a column off a map that does not wrap", PackHexPosition(width + 1, 2), kNoPosition},
      {"none", kNoPosition, kNoPosition},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    world.sessionSettings.startHex = c.hex;
    world.sessionSettings.secondStartWord = 77;
    ApplySessionSetUp(world);
    EXPECT_EQ(world.gameState.startHex, c.expected);
    EXPECT_EQ(world.gameState.secondStartWord, 77u);
  }

  // The map is laid out again at the same size with only the wrap flag added, so the column that
  // was dropped above is now brought in: width + 1 becomes column 1.
  world.AllocateMap(static_cast<uint32_t>(width), static_cast<uint32_t>(height), map_flags::kWrapColumns);
  world.sessionSettings.startHex = PackHexPosition(width + 1, 2);
  ApplySessionSetUp(world);
  EXPECT_EQ(world.gameState.startHex, PackHexPosition(1, 2)) << "a wrapping map brings the column in";
}

// The draws are listed by slot and then by position within the region. The test below replays the
// generator against this list, so the order is part of what it checks.
std::vector<int> StartDraws(CWorld& world) {
  std::vector<int> draws;
  for (int slot = 1; slot <= kRegions; ++slot)
    for (uint8_t draw : world.PlayerRegion(slot)->startDraws) draws.push_back(draw);
  return draws;
}

TEST_F(SessionSetUp, StartDrawsFollowTheSessionsRandomNumberInSlotOrder) {
  world.sessionSettings.sessionRandom = 0x5EED;
  ApplySessionSetUp(world);
  const std::vector<int> draws = StartDraws(world);
  // A second generator with the same seed must give the same numbers one by one. An extra draw
  // ahead of these, or a different slot order in the set-up, would shift the sequence.
  SessionRandom random(0x5EED);
  for (int draw : draws) {
    EXPECT_EQ(draw, random.RandomInt(0, 5));
    EXPECT_LE(draw, 5);
  }

  FourRegions other;
  other.world.sessionSettings.sessionRandom = 0x5EED;
  // Each machine of a game works out these draws for itself, so a result that depended on the
  // local slot would set the machines apart from the first day.
  other.world.gameState.localSlot = 3;  // another machine of the same game
  ApplySessionSetUp(other.world);
  EXPECT_EQ(StartDraws(other.world), draws);

  FourRegions otherSession;
  otherSession.world.sessionSettings.sessionRandom = 0x5EEE;
  ApplySessionSetUp(otherSession.world);
  EXPECT_NE(StartDraws(otherSession.world), draws);
}

// Ten cabinet candidates alike in every score but the random term, so the draws decide each post.
void AddEqualCabinetCandidates(CWorld& world) {
  // The list is replaced, not extended, so the candidates take indices 1 to 10 and a post holding
  // 0 can be told from one that was filled.
  world.leaders.assign(1, LeaderRecord{});  // entry 0 is no leader
  for (int i = 0; i < 10; ++i) {
    LeaderRecord& leader = world.leaders.emplace_back();
    leader.number = static_cast<uint32_t>(world.leaders.size() - 1);
    leader.usable = 1;
  }
  // The count includes the unused entry 0: ten candidates give 11.
  world.gameState.leaderCount = static_cast<uint32_t>(world.leaders.size());
}

// Reads the posts through the world's local region pointer, which must be set before the call.
std::vector<uint32_t> LocalCabinet(const CWorld& world) {
  std::vector<uint32_t> posts;
  for (const SettingRow& row : world.localRegion->confirmed.settingRows) posts.push_back(row.leaderIndex);
  return posts;
}

TEST_F(SessionSetUp, TheLocalCabinetDrawsFromTheSessionsGeneratorNotTheMachines) {
  // The candidates have to be in the world before the set-up runs, since that is when the posts
  // are filled.
  const auto setUp = [](FourRegions& machine, uint32_t sessionRandom) {
    AddEqualCabinetCandidates(machine.world);
    machine.world.sessionSettings.sessionRandom = sessionRandom;
    ApplySessionSetUp(machine.world);
  };
  FourRegions first, again, otherSession;
  setUp(first, 0x5EED);
  // These draws fall between two set-ups of the same session. If the set-up took its numbers from
  // the machine's generator, the second cabinet would be drawn from a later part of its sequence.
  for (int i = 0; i < 7; ++i) platform::Random15();  // the machine's own generator moves on
  setUp(again, 0x5EED);
  setUp(otherSession, 0x1234);

  const std::vector<uint32_t> cabinet = LocalCabinet(first.world);
  EXPECT_EQ(cabinet, LocalCabinet(again.world));
  // The digests widen the comparison from the cabinet to whatever else they cover of the world.
  EXPECT_EQ(FirstDifference(BuildWorldDigest(first.world), BuildWorldDigest(again.world)), "");
  EXPECT_NE(LocalCabinet(otherSession.world), cabinet) << "another session draws another cabinet";
  for (const uint32_t post : cabinet) EXPECT_NE(post, 0u);
  EXPECT_EQ(first.world.localRegion->leaderIndex, 0) << "the head of state stays";
  EXPECT_EQ(first.Region(3).confirmed.settingRows[0].filled, 0) << "only the local region chooses";
}

// Ten heads of state alike in every score but the random term.
void AddEqualHeadCandidates(CWorld& world) {
  // Call this after AddEqualCabinetCandidates, which replaces the whole list. The heads then take
  // indices 11 to 20, and status 1 is what sets them apart from the cabinet candidates.
  for (int i = 0; i < 10; ++i) {
    LeaderRecord& leader = world.leaders.emplace_back();
    leader.number = static_cast<uint32_t>(world.leaders.size() - 1);
    leader.status = 1;
    leader.usable = 1;
  }
  world.gameState.leaderCount = static_cast<uint32_t>(world.leaders.size());
}

std::vector<uint16_t> Heads(CWorld& world) {
  std::vector<uint16_t> heads;
  for (int slot = 1; slot <= kRegions; ++slot) heads.push_back(world.PlayerRegion(slot)->leaderIndex);
  return heads;
}

// Host and client share a session but differ in local slot and in the state of their own
// generators. Nothing the digest covers may depend on either, or the two machines would begin with
// different worlds.
TEST_F(SessionSetUp, AFreshWorldsLeadersFollowTheSessionWhateverTheLocalPlayer) {
  const auto setUp = [](FourRegions& machine, uint32_t sessionRandom, int localSlot) {
    AddEqualCabinetCandidates(machine.world);
    AddEqualHeadCandidates(machine.world);
    machine.world.gameState.localSlot = localSlot;
    // The local slot and the local region pointer are separate fields, so both are changed
    // together; otherwise the set-up could see two different local regions.
    machine.world.localRegion = machine.world.PlayerRegion(localSlot);
    machine.world.sessionSettings.sessionRandom = sessionRandom;
    for (int i = 0; i < 5; ++i) platform::Random15();  // each machine's own generator stands elsewhere
    ApplyFreshWorldSetUp(machine.world);
  };
  FourRegions host, client, otherSession;
  setUp(host, 0xBEEF, 1);
  setUp(client, 0xBEEF, 3);
  setUp(otherSession, 0xFEED, 1);

  EXPECT_EQ(FirstDifference(BuildWorldDigest(host.world), BuildWorldDigest(client.world)), "");
  const std::vector<uint16_t> heads = Heads(host.world);
  // A set drops duplicates, so equal sizes mean four different leaders. Ten equal candidates leave
  // enough for each region to have its own.
  EXPECT_EQ(std::set<uint16_t>(heads.begin(), heads.end()).size(), heads.size()) << "no head is shared";
  for (const uint16_t head : heads) EXPECT_NE(head, 0);
  EXPECT_NE(Heads(otherSession.world), heads) << "another session draws other leaders";
}

// The set-up moves the tick on by one, from 7 to 8, but counts the day afresh: 1440 - 1 = 1439
// ticks are left, not 1440 - 8. The view centre is the middle of the map, and a batch goes back to
// one day whatever was set before.
TEST_F(SessionSetUp, AFreshWorldGetsItsClockScaleAndViewAndLosesItsEliminatedRegions) {
  world.header.hexSize = 40;
  world.gameState.currentTick = 7;
  world.gameState.daysPerBatch = 3;
  world.sessionSettings.startDay = 2460000;
  Region(4).status = region_status::kEliminated;
  ApplyFreshWorldSetUp(world);
  const CGameState& state = world.gameState;
  EXPECT_EQ(state.sweepStepsPerTick, 1) << "48 cells / 720 + 1";
  EXPECT_FLOAT_EQ(state.mapScaleFactors[0], 2.0f);
  EXPECT_FLOAT_EQ(state.mapScaleFactors[1], 2.0f);
  EXPECT_FLOAT_EQ(state.mapScaleFactors[2], 10.0f);
  EXPECT_EQ(state.daysPerBatch, 1u);
  EXPECT_EQ(state.currentDay, 2460000u);
  EXPECT_EQ(state.currentTick, 8u);
  EXPECT_EQ(state.ticksLeftInDay, 1439u);
  EXPECT_EQ(state.viewCentreColumn, 4);
  EXPECT_EQ(state.viewCentreRow, 3);
  // Only the eliminated region loses its status; the next line checks that its active neighbour is
  // left alone.
  EXPECT_EQ(Region(4).status, region_status::kNone);
  EXPECT_EQ(Region(3).status, region_status::kActiveComputer);
}

TEST_F(SessionSetUp, AGameFromAFileKeepsEveryValueUnlessAskedToBeSetUp) {
  // Each of these settings would leave a mark if the set-up ran: funds mode 3 multiplies the
  // treasury by 4, stance 1 moves the relations, and the random number feeds the start draws.
  world.sessionSettings.initialFunds = 3;
  world.sessionSettings.aiStance = 1;
  world.sessionSettings.sessionRandom = 77;
  world.gameState.currentTick = 500;
  auto late = std::make_unique<ScheduledAction>();
  // Due at tick 100 with the clock at 500, the action is overdue, so a catch-up would take it off
  // the list.
  late->dueTick = 100;
  world.scheduledActions.Add(std::move(late));
  // The cast narrows the region to its RegionRecord part, and the copy takes just those bytes.
  // Comparing them whole also covers fields that the test does not name.
  const std::vector<uint8_t> before(
      reinterpret_cast<const uint8_t*>(static_cast<RegionRecord*>(&Region(1))),
      reinterpret_cast<const uint8_t*>(static_cast<RegionRecord*>(&Region(1))) + sizeof(RegionRecord));

  ASSERT_EQ(StartGameSession(world, true, true, false, false), kResultOk);
  const std::vector<uint8_t> after(
      reinterpret_cast<const uint8_t*>(static_cast<RegionRecord*>(&Region(1))),
      reinterpret_cast<const uint8_t*>(static_cast<RegionRecord*>(&Region(1))) + sizeof(RegionRecord));
  EXPECT_EQ(after, before) << "every saved region value stands";
  EXPECT_EQ(world.scheduledActions.Count(), 1u) << "no catch-up";

  // A separate world with the same funds mode and an equally overdue action. Only the fourth
  // argument of the start differs, so the changes seen below come from it.
  FourRegions asked;
  asked.world.sessionSettings.initialFunds = 3;
  asked.world.gameState.currentTick = 500;
  auto due = std::make_unique<ScheduledAction>();
  due->dueTick = 100;
  asked.world.scheduledActions.Add(std::move(due));
  ASSERT_EQ(StartGameSession(asked.world, true, true, true, false), kResultOk);
  EXPECT_FLOAT_EQ(asked.Region(1).treasury, 4000.0f) << "keepState asks for the set-up";
  EXPECT_EQ(asked.world.scheduledActions.Count(), 0u) << "and the catch-up";
  // The main pump belongs to no world, so building a new one does not clear it; it is reset here
  // to keep the two session starts from affecting a later test.
  platform::MainPump().Reset();
}

// Level 2 is the neutral one, with scale 1. The start stocks use these scales, dividing the
// world's stock and multiplying the regions', so a change to an entry also changes the expected
// stocks above.
TEST(SessionLevelScale, LevelsAboveTheTableTakeItsLastEntry) {
  const float expected[] = {0.2f, 0.5f, 1.0f, 2.0f, 4.0f, 6.0f, 6.0f};
  for (int level = 0; level < 7; ++level) EXPECT_FLOAT_EQ(SessionLevelScale(level), expected[level]);
}

}  // namespace session_setup_test
