// The review of the hex a unit stands on, at every turn and on entry: turned back from ground its
// owner closes, the neutral owner's notice, the hex owner told once per hex, the allied base that
// makes the hex enemy ground, and a ground unit that cannot take its hex moving on.
#include "units/standing_hex_review.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "regions/event_table.h"
#include "support/movement_world.h"
#include "support/recording_game_shell_port.h"
#include "units/hex_owner_notice.h"
#include "units/unit_motion_fields.h"
#include "world/command_codes.h"
#include "world/command_queue.h"
#include "world/region.h"
#include "world/session_settings.h"

namespace standing_hex_review_test {

using namespace movement_world;

constexpr int kNeutral = 2;
constexpr int kIntrusionNotice = 127;
constexpr uint32_t kMovedOn = 0x400000;  // order word 1

// The movement world with the columns from 6 on held by region 2, at peace with region 1.
class StandingHex : public ::testing::Test {
 protected:
  StandingHex() {
    Build(world);
    world.SetPort(&shell);
    for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell)
      if (cell % world.map.Width() >= 6) world.map.Cell(cell)->owner = kNeutral;
  }

  CRegion& Own() { return *world.PlayerRegion(1); }
  CRegion& Other() { return *world.PlayerRegion(kNeutral); }

  // An infantry of region 1 standing on `hex` in region 2's ground, with an order further in.
  CUnitList& StandingInside(uint32_t hex) {
    CUnitList& unit = AddInfantry(world, 0x01800001, 1, hex);
    RebuildUnitSchedules(world);
    return unit;
  }

  // The notice of region 2 counted in its news: region 2 is this machine's player for the test.
  int NoticesOfRegion2() {
    int count = 0;
    world.news.ForEachItem(kNeutral, [&](CNewsList& item) {
      count += item.rec.eventId == static_cast<uint32_t>(kIntrusionNotice);
      return true;
    });
    return count;
  }

  void WatchNoticesAsRegion2() {
    world.eventDefinitions.resize(kEventDefinitionCapacity);
    auto& def = world.eventDefinitions[kIntrusionNotice];
    def = std::make_unique<EventDefinition>();
    def->id = kIntrusionNotice;
    def->level = 1;
    def->deliveryFlags = event_delivery::kFirstKind;
    def->newsSwitch = 1;
    def->importance = 100;
    def->texts[2] = "intrusion";
    world.SetPort(&shell);
    world.gameState.localSlot = kNeutral;
    world.localRegion = &Other();
  }

  // The kinds of the requests on a region's pending stack, oldest first; the stack is emptied.
  std::vector<int> PendingKinds(int region) {
    std::vector<int> kinds;
    AiRequest* taken = world.aiRequests.TakeAll(region);
    for (AiRequest* r = taken; r != nullptr; r = r->next) kinds.insert(kinds.begin(), r->kind);
    if (taken != nullptr) world.aiRequests.Recycle(taken);
    return kinds;
  }

  const ScopedMoveOrder orders;
  RecordingGameShellPort shell;
  CWorld world;
  ProgramUnitTurns turns;
};

// Region 1 let its ground units into region 2's ground while the unit walked in; at its next turn the
// passage is gone: a ground unit is turned back (its destination cancelled, marked, the hex not
// taken); a unit of branch 3 is never turned back. Passage given again lifts the mark.
TEST_F(StandingHex, AUnitOnGroundItsOwnerClosesIsTurnedBackButNeverOneOfBranch3) {
  for (const int branch : {0, 3}) {
    SCOPED_TRACE(branch);
    CWorld fresh;
    Build(fresh);
    CUnitList& unit = AddInfantry(fresh, 0x01800001, 1, Hex(7, 2));
    unit.rec.branch = static_cast<uint8_t>(branch);
    RebuildUnitSchedules(fresh);
    OrderTo(fresh, unit, Hex(8, 2));
    for (uint32_t cell = 0; cell < fresh.map.CellCount(); ++cell)
      if (cell % fresh.map.Width() >= 6) fresh.map.Cell(cell)->owner = kNeutral;
    RunUnitTicks(fresh, turns, 1);
    const bool turnedBack = branch != 3;
    EXPECT_EQ((unit.rec.flags & motion_flags::kTurnedBack) != 0, turnedBack);
    EXPECT_EQ(unit.rec.confirmedOrders.word[order_word::kDestination] == 0, turnedBack);
    EXPECT_EQ(fresh.map.Cell(*fresh.map.CellIndexOf(Hex(7, 2)))->owner, kNeutral);
    if (!turnedBack) continue;
    CRegion& own = *fresh.PlayerRegion(1);
    own.confirmed.sharingFlags = 0x20;
    own.confirmed.sharingSet13.Add(kNeutral);
    RunUnitTicks(fresh, turns, 3);
    EXPECT_EQ(unit.rec.flags & motion_flags::kTurnedBack, 0u) << "passage lifts the mark";
  }
}

// Region 1 enters the ground of regions it neither shares knowledge with nor is at war with. A neutral
// owner that knows of the unit, or whose ground it may take, reacts: one that answers intrusions by
// war declares it, else it raises its notice. An owner that neither sees the unit nor could lose the
// hex to it says nothing.
TEST_F(StandingHex, ANeutralOwnerRaisesItsNoticeWhenItKnowsOfTheUnitOrCouldLoseTheHex) {
  constexpr uint32_t kAnswerIncidentsByWar = 0x80000000u;  // policy row mask
  struct Case {
    const char* name;
    bool fog;
    bool holdsGround;  // order word 13 0x4000: the unit may not take the hex
    bool answersByWar;
    bool notice;
    bool war;
  };
  const Case cases[] = {
      {"fog off: the owner knows", false, true, false, true, false},
      {"fog on, unseen, may take the hex", true, false, false, true, false},
      {"fog on, unseen, may not take it", true, true, false, false, false},
      {"fog off, the owner answers by war", false, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CWorld& w = world;
    Build(w);
    for (uint32_t cell = 0; cell < w.map.CellCount(); ++cell)
      if (cell % w.map.Width() >= 6) w.map.Cell(cell)->owner = kNeutral;
    WatchNoticesAsRegion2();
    w.sessionSettings.optionFlags = c.fog ? session_options::kFogOfWar : 0;
    Own().confirmed.sharingFlags = 0x40;
    CUnitList& unit = StandingInside(Hex(7, 2));
    if (c.holdsGround) unit.rec.confirmedOrders.word[order_word::kWord13] = 0x4000;
    if (c.answersByWar)
      for (bool copy : {false, true}) Other().State(copy).policyRows[1].mask |= kAnswerIncidentsByWar;
    RunUnitTicks(w, turns, 1);
    EXPECT_EQ(NoticesOfRegion2() > 0, c.notice);
    bool declared = false;
    w.commandQueue.ForEach([&](const CGameCommand& command) {
      declared |=
          command.rec.code == command_code::kDeclareWar && command.rec.region == kNeutral && command.rec.arg1 == 1;
      return true;
    });
    EXPECT_EQ(declared, c.war);
    EXPECT_EQ(unit.rec.flags & motion_flags::kTurnedBack, 0u) << "its owner lets it in";
    EXPECT_EQ(w.map.Cell(*w.map.CellIndexOf(Hex(7, 2)))->owner, kNeutral) << "a neutral hex is never taken";
  }
}

// An idle unit on its owner's ground marks the hex with the capabilities its type brings; a unit with
// an order under way, or one that turned or moved last turn, does not.
TEST_F(StandingHex, AnIdleUnitOnItsOwnGroundMarksTheHexWithWhatItsTypeBrings) {
  struct Case {
    const char* name;
    uint32_t typeFlags;
    uint32_t kinds;  // order word 11
    uint32_t flags;
    uint8_t marks;
  };
  const Case cases[] = {
      {"type bit 27", 1u << 27, 0, 0, 0x10},
      {"type bit 26", 1u << 26, 0, 0, 0x20},
      {"both", 3u << 26, 0, 0, 0x30},
      {"an order under way", 1u << 27, order_word11::kGoToDestination, 0, 0},
      {"turned last turn", 1u << 27, 0, motion_flags::kTurned, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CWorld fresh;
    Build(fresh);
    fresh.unitTypes[kInfantry].typeFlags = c.typeFlags;
    fresh.PlayerRegion(1)->confirmed.sharingSet13.Add(1);  // as a game's set-up has it
    CUnitList& unit = AddInfantry(fresh, 0x01800001, 1, Hex(2, 2));
    unit.rec.confirmedOrders.word[order_word::kKinds] = c.kinds;
    unit.rec.flags |= c.flags;
    ASSERT_TRUE(ReviewStandingHex(fresh, unit, 0, nullptr));
    EXPECT_EQ(fresh.map.Cell(*fresh.map.CellIndexOf(Hex(2, 2)))->cellFlags & hex_cell_flags::kCapabilities, c.marks);
  }
}

// The hex owner's AI hears of a unit once per hex: on enemy ground, or where the owner asks to hear
// of every entry; a unit the owner does not see is not reported.
// The owner also marks the intruder's region as a target region whenever it knows of the unit.
TEST_F(StandingHex, TheHexOwnerIsToldOncePerHexOnEnemyGroundOrWhenItAsksToBeTold) {
  struct Case {
    const char* name;
    bool atWar;
    uint32_t ownerFlags;
    bool fogUnseen;
    bool told;
    bool marked;
  };
  const Case cases[] = {
      {"at war", true, 0, false, true, true},
      {"neutral, not asking", false, 0, false, false, true},
      {"neutral, asking to be told", false, 0x8, false, true, true},
      {"at war, unseen under fog", true, 0, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(world);
    for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell)
      if (cell % world.map.Width() >= 6) world.map.Cell(cell)->owner = kNeutral;
    Own().confirmed.sharingFlags = 0x40 | 0x80;
    if (c.atWar) {
      Own().confirmed.warSet.Add(kNeutral);
      Other().confirmed.warSet.Add(1);
    }
    Other().confirmed.sharingFlags = c.ownerFlags;
    world.sessionSettings.optionFlags = c.fogUnseen ? session_options::kFogOfWar : 0;
    CUnitList& unit = StandingInside(Hex(7, 2));
    unit.rec.confirmedOrders.word[order_word::kWord13] = 0x4000;  // it holds and takes no ground
    RunUnitTicks(world, turns, 1);
    EXPECT_EQ((unit.rec.moveFlags & motion_flags::kOwnerAlerted) != 0, c.told);
    EXPECT_EQ(Other().targetRegionSet.Has(1), c.marked);
    // Told, the owner's AI is asked for units against the intruder, kinds 2 and then 4.
    const std::vector<int> asked = c.told ? std::vector<int>{2, 4} : std::vector<int>{};
    EXPECT_EQ(PendingKinds(kNeutral), asked);
  }
}

// The hex owner's AI is asked by the intruder's category, each request naming it and asking for 24;
// a naval intruder is reported at the neighbours too when the notice option is 2 or more.
TEST_F(StandingHex, TheHexOwnersAiIsAskedForUnitsByTheIntrudersCategory) {
  struct Case {
    uint8_t category;
    uint8_t noticeOption;
    std::vector<int> kinds;
  };
  const Case cases[] = {
      {0, 0, {2, 4}}, {4, 0, {2, 4}}, {1, 0, {11}}, {2, 0, {7}}, {2, 2, {7, 7, 7, 7, 7, 7, 7}}, {3, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.category));
    CUnitList& unit = AddInfantry(world, 0x01800002, 1, Hex(7, 3));
    unit.rec.category = c.category;
    world.sessionSettings.difficulty[0] = c.noticeOption;
    NotifyHexOwnerAi(world, unit, &Other(), true);
    NotifyHexOwnerAi(world, unit, &Other(), false);  // not told: nothing asked
    AiRequest* taken = world.aiRequests.TakeAll(kNeutral);
    std::vector<int> kinds;
    for (AiRequest* r = taken; r != nullptr; r = r->next) {
      kinds.insert(kinds.begin(), r->kind);  // the stack holds the newest first
      EXPECT_EQ(r->targetUnitId, unit.rec.id);
      EXPECT_EQ(r->needed, 24);
    }
    if (taken != nullptr) world.aiRequests.Recycle(taken);
    EXPECT_EQ(kinds, c.kinds);
    world.RemoveUnitFromHex(*world.map.CellIndexOf(unit.Position()), unit);
    world.RetireUnit(unit);
    world.ReclaimDeadUnits();
  }
}

// An aircraft's base belongs to region 3, allied with region 1 and at war with region 2: region 2's
// ground counts as enemy ground taken for region 3, though region 1 is at peace with region 2.
TEST_F(StandingHex, AnAllyHoldingTheBaseAndAtWarWithTheHexOwnerMakesTheHexEnemyGroundTakenForIt) {
  auto ally = std::make_unique<CRegion>();
  ally->status = region_status::kActiveComputer;
  ally->regionNumber = 3;
  world.playerSlots[3] = world.SetRegionRecord(3, std::move(ally));
  world.gameState.highestSlot = 3;
  CRegion& third = *world.PlayerRegion(3);
  Own().confirmed.alliedSet.Add(3);
  third.confirmed.alliedSet.Add(1);
  third.confirmed.warSet.Add(kNeutral);
  CUnitList& unit = StandingInside(Hex(7, 2));
  const uint32_t cell = *world.map.CellIndexOf(Hex(7, 2));
  const StandingHexView plain = ClassifyStandingHex(world, unit, Hex(7, 2), cell, kNeutral);
  EXPECT_EQ(plain.relationClass, relation_class::kNeutral);
  EXPECT_EQ(plain.actingRegion, 1);
  const StandingHexView allied = ClassifyStandingHex(world, unit, Hex(7, 2), cell, 3);
  EXPECT_EQ(allied.relationClass, relation_class::kAtWar);
  EXPECT_EQ(allied.actingRegion, 3);
  EXPECT_TRUE(allied.mayOccupy);
  third.regionFlags = region_flags::kNoCapitalLand;
  EXPECT_EQ(ClassifyStandingHex(world, unit, Hex(7, 2), cell, 3).relationClass, relation_class::kNeutral)
      << "an ally that takes no ground changes nothing";
}

// A ground unit that cannot take the unowned hex it stands on moves on (its step is planned and word 1
// marked) unless its orders hold it there or it is under way.
TEST_F(StandingHex, AGroundUnitThatCannotTakeItsHexMovesOnUnlessItsOrdersHoldIt) {
  struct Case {
    const char* name;
    uint32_t typeFlags;
    uint32_t word13;
    bool movesOn;
  };
  const Case cases[] = {
      {"a type that takes no ground", 1u << 29, 0, true},
      {"held by its orders", 1u << 29, 0x40000000, false},
      {"a type that may take ground", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(world);
    world.map.Cell(*world.map.CellIndexOf(Hex(3, 3)))->owner = 0;
    world.unitTypes[kInfantry].typeFlags = c.typeFlags;
    CUnitList& unit = StandingInside(Hex(3, 3));
    unit.rec.confirmedOrders.word[order_word::kWord13] = c.word13;
    RunUnitTicks(world, turns, 1);
    EXPECT_EQ((unit.rec.confirmedOrders.word[order_word::kExtraFlags] & kMovedOn) != 0, c.movesOn);
  }
}

}  // namespace standing_hex_review_test
