// Base-bound agents and their missions on the small movement world: the base check, the preparation
// that splits off what the mission does not need, the travel after half a day, each outcome of a
// visit at the mission hex from fixed inputs (found out, sabotage, a technology or a design taken,
// the hex owner shaken, the days run out), the way home, and the counter of strength out.
#include "units/base_bound_missions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/event_news.h"
#include "support/movement_world.h"
#include "units/deploy_new_units.h"
#include "units/unit_combat_fields.h"
#include "world/region.h"
#include "world/research_list.h"

namespace base_bound_missions_test {

using namespace movement_world;
using event_news::NewsIds;
namespace w = order_word;

constexpr int kOwner = 1;
constexpr int kHexOwner = 2;
constexpr uint16_t kBureau = 5;
constexpr uint8_t kKind = 6;           // the agents' kind: the position byte of their bureau
constexpr uint32_t kMissionType = 50;  // mission row 0: the visit's hash is the day number
constexpr uint32_t kAgentId = 0x01800001;
constexpr uint32_t kStartTick = 10000;
constexpr uint32_t kTypeSlots = 22000;
const uint32_t kBase = Hex(2, 3);
const uint32_t kMissionHex = Hex(7, 3);

// The movement world with columns 6 on held by region 2 (a computer region at peace with region 1),
// a bureau of region 1 on the base hex, and the mission row 0 of 5 days costing 1.0 of strength.
struct MissionWorld {
  MissionWorld() {
    Build(world);
    for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell)
      if (cell % world.map.Width() >= 6) world.map.Cell(cell)->owner = kHexOwner;
    world.unitTypes.resize(kTypeSlots);
    world.gameState.unitTypeCount = kTypeSlots;
    world.unitTypes[kBureau].typeFlags = unit_type_flags::kStructure;
    world.unitTypes[kTechnologyTheftTarget].typeFlags = unit_type_flags::kStructure;
    world.unitTypes[kFirstDesignTheftTarget].typeFlags = unit_type_flags::kStructure;
    StoreMissionRow(world.training[0], 5.0f, 1.0f);
    world.gameState.currentTick = kStartTick;
    Structure(0x01000001, kOwner, kBase, kBureau, kKind);
    HexOwner().loyalty = 0.5f;
  }

  CRegion& Owner() { return *world.PlayerRegion(kOwner); }
  CRegion& HexOwner() { return *world.PlayerRegion(kHexOwner); }

  CUnitList& Structure(uint32_t id, int region, uint32_t hex, uint16_t type, uint8_t kind) {
    CUnitList& site = AddInfantry(world, id, region, hex);
    site.rec.typeNumber = type;
    site.type = &world.unitTypes[type];
    site.rec.flags |= unit_flags::kStructure;
    site.rec.positionByte = kind;
    return site;
  }
  // A facility of every kind 0..6 on the mission hex: whatever kind a draw picks stands there.
  std::vector<CUnitList*> Facilities(uint16_t type) {
    std::vector<CUnitList*> sites;
    for (uint8_t kind = 0; kind < 7; ++kind)
      sites.push_back(&Structure(0x02000001 + kind, kHexOwner, kMissionHex, type, kind));
    return sites;
  }

  // Facilities of `target` (a design theft target) on the mission hex, every theft certain, and the
  // design a day-7 draw picks (a type of branch 0) built by the hex owner alone.
  void OfferDesign(uint16_t target) {
    world.unitTypes[target].typeFlags = unit_type_flags::kStructure;
    Facilities(target);
    world.techs.resize(1);
    world.techs[0].cost = 1.0f;
    UnitType& design = world.unitTypes[(kAgentId + 7) % kTypeSlots];
    design.strength = 1;
    design.regionSet.Add(kHexOwner);
  }
  // An agent of region 1 on `hex`, based on the bureau, of strength `strength`, readiness 1.
  CUnitList& Agent(uint32_t hex = kBase, float strength = 3.0f, uint32_t id = kAgentId) {
    CUnitList& agent = AddInfantry(world, id, kOwner, hex);
    agent.rec.typeNumber = kMissionUnitType;
    agent.type = &world.unitTypes[kMissionUnitType];
    agent.rec.flags |= unit_flags::kBaseBound;
    agent.rec.positionByte = kKind;
    agent.rec.strength = agent.rec.fullStrength = strength;
    agent.rec.hexMoveCost = 1;
    QualityB(agent.rec) = 0.0f;
    agent.rec.confirmedOrders.word[w::kBaseHex] = agent.rec.workingOrders.word[w::kBaseHex] = kBase;
    return agent;
  }
  // Sends the agent to `destination` with `bits`, ordered at the current tick.
  void Send(CUnitList& agent, uint32_t bits, uint32_t destination = kMissionHex) {
    UnitOrders& orders = agent.rec.confirmedOrders;
    orders.word[w::kExtraFlags] = bits;
    orders.word[w::kOrderType] = kMissionType;
    orders.word[w::kDestination] = destination;
    agent.rec.orderStamp = world.gameState.currentTick;
  }
  // The agent prepared and moved to its mission hex, its order `days` whole days old.
  void AtTheMissionHex(CUnitList& agent, uint32_t bits, uint32_t days = 1) {
    Send(agent, bits);
    EXPECT_TRUE(RunBaseBoundActivities(world, agent));
    world.gameState.currentTick += 721;
    EXPECT_TRUE(RunBaseBoundActivities(world, agent));
    EXPECT_EQ(agent.Position(), kMissionHex);
    world.gameState.currentTick = agent.rec.orderStamp + days * kTicksPerDay;
  }

  const ScopedMoveOrder orders;
  CWorld world;
};

class Missions : public ::testing::Test, protected MissionWorld {};

TEST(MissionHash, IsComputedInWrappingUnsignedArithmetic) {
  EXPECT_EQ(MissionHash(7, 3, 5, 11, 0), 5u) << "row 0: the day";
  // ((14 ^ 3) x 4 + 5 + 11) x 7 x 2 + 5 = (13 x 4 + 16) x 14 + 5
  EXPECT_EQ(MissionHash(7, 3, 5, 11, 2), 957u);
  const uint32_t big = 0xFFFFFFF0u;
  EXPECT_EQ(MissionHash(big, 1, 2, 3, 19), (((big * 2u) ^ 1u) * 4u + 5u) * big * 19u + 2u);
}

// A base-bound unit is removed when nothing holds it at its base.
TEST_F(Missions, AUnitWithoutItsBaseOrHomeIsRemoved) {
  struct Case {
    const char* what;
    std::function<void(MissionWorld&, CUnitList&)> change;
    bool stays;
  };
  const Case cases[] = {
      {"at home", [](MissionWorld&, CUnitList&) {}, true},
      {"no base hex", [](MissionWorld&, CUnitList& a) { a.rec.confirmedOrders.word[w::kBaseHex] = 0; }, false},
      {"no bureau of its kind", [](MissionWorld&, CUnitList& a) { a.rec.positionByte = 3; }, false},
      {"the base hex lost",
       [](MissionWorld& m, CUnitList&) { m.world.map.Cell(*m.world.map.CellIndexOf(kBase))->owner = kHexOwner; },
       false},
      {"the bureau empty", [](MissionWorld& m, CUnitList&) { m.world.FindUnitById(0x01000001)->rec.strength = 0.0f; },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MissionWorld fresh;
    CUnitList& agent = fresh.Agent();
    c.change(fresh, agent);
    EXPECT_EQ(RunBaseBoundActivities(fresh.world, agent), c.stays);
    EXPECT_EQ(agent.IsLive(), c.stays);
  }
}

// The first visit prepares the mission: strength above the cost stays home as a new agent of the same
// kind and base; the counter counts the cost. The agent leaves only after half a day.
TEST_F(Missions, PreparationSplitsOffWhatTheMissionDoesNotNeedAndTravelAfterHalfADay) {
  Owner().missionCounter = 4;
  CUnitList& agent = Agent(kBase, 3.5f);
  Send(agent, mission_bits::kSabotage);
  ASSERT_TRUE(RunBaseBoundActivities(world, agent));
  EXPECT_EQ(agent.rec.strength, 1.0f);
  EXPECT_EQ(agent.rec.fullStrength, 1.0f);
  EXPECT_NE(agent.rec.confirmedOrders.word[w::kMask] & kMissionPrepared, 0u);
  EXPECT_EQ(Owner().missionCounter, 5);
  CUnitList* stays = nullptr;
  world.ForEachUnit([&](CUnitList& unit) {
    if (&unit != &agent && unit.rec.typeNumber == kMissionUnitType) stays = &unit;
    return true;
  });
  ASSERT_NE(stays, nullptr);
  EXPECT_EQ(stays->rec.strength, 2.5f);
  EXPECT_EQ(stays->rec.positionByte, kKind);
  EXPECT_EQ(stays->rec.confirmedOrders.word[w::kBaseHex], kBase) << "it stays based where the agent is";
  EXPECT_TRUE(RunBaseBoundActivities(world, *stays)) << "and is not removed for want of a base";

  world.gameState.currentTick += 720;
  ASSERT_TRUE(RunBaseBoundActivities(world, agent));
  EXPECT_EQ(agent.Position(), kBase) << "720 ticks are not more than 720";
  world.gameState.currentTick += 1;
  ASSERT_TRUE(RunBaseBoundActivities(world, agent));
  EXPECT_EQ(agent.Position(), kMissionHex);
  EXPECT_EQ(Owner().missionCounter, 5) << "prepared once";
}

TEST_F(Missions, AnAgentNoStrongerThanTheCostGoesWhole) {
  CUnitList& agent = Agent(kBase, 1.0f);
  Send(agent, mission_bits::kSabotage);
  RunBaseBoundActivities(world, agent);
  int agents = 0;
  world.ForEachUnit([&](CUnitList& unit) {
    agents += unit.rec.typeNumber == kMissionUnitType;
    return true;
  });
  EXPECT_EQ(agents, 1);
  EXPECT_EQ(agent.rec.strength, 1.0f);
  EXPECT_EQ(Owner().missionCounter, 1);
}

// Each outcome of a visit at the mission hex from fixed inputs (mission row 0: the hash is the day).
// The agent goes whole (strength 1, the cost), so nothing waits for it at home.
TEST_F(Missions, FixedInputsGiveEachOutcome) {
  // The visit at the hex falls on the tick a day after the order; the news of a sabotage follow it.
  constexpr bool kFirstSabotageNews = (kOwner + kStartTick + kTicksPerDay) % 20 < 10;
  enum class End { kGoesOn, kFoundOut, kDoneHome };
  struct Case {
    const char* what;
    uint32_t bits;
    uint32_t day;
    float readiness;
    std::function<void(MissionWorld&)> setUp;
    End end;
    std::vector<uint32_t> ownerNews, hexOwnerNews;
    std::function<void(MissionWorld&)> check;
  };
  const Case cases[] = {
      {"no watch: found out only on a remainder of 0",
       0,
       500000,
       1.0f,
       nullptr,
       End::kFoundOut,
       {29, 30},
       {25, 30},
       [](MissionWorld& m) { EXPECT_LT(m.Owner().worldIntegrity, 0.5f) << "at peace: the owner's standing suffers"; }},
      {"no watch, another day: goes on", 0, 500001, 1.0f, nullptr, End::kGoesOn, {}, {}, nullptr},
      {"watched: found out below the threshold",
       0,
       500100,
       1.0f,
       [](MissionWorld& m) { m.Agent(kMissionHex, 30.0f, 0x02800001).rec.owner = kHexOwner; },
       End::kFoundOut,
       {29, 30},
       {25, 30},
       nullptr},
      {"sabotage",
       mission_bits::kSabotage,
       7,
       5760.0f,
       [](MissionWorld& m) { m.Facilities(kBureau); },
       End::kDoneHome,
       {kFirstSabotageNews ? 856u : 857u},
       {kFirstSabotageNews ? 847u : 848u},
       [](MissionWorld& m) {
         int damaged = 0;
         m.world.ForEachUnit([&](CUnitList& u) {
           damaged += u.rec.owner == kHexOwner && u.rec.strength == 7.0f;
           return true;
         });
         EXPECT_EQ(damaged, 1) << "one facility lost 30 percent";
       }},
      {"a technology taken",
       mission_bits::kTheft,
       7,
       1.0f,
       [](MissionWorld& m) {
         m.Facilities(kTechnologyTheftTarget);
         m.world.techs.resize(3);
         m.world.gameState.techCount = 3;
         m.world.techs[0].cost = 1.0f;  // every theft succeeds
         for (TechRecord& tech : m.world.techs) {
           tech.category = 1;
           tech.knownBy.Add(kHexOwner);
         }
       },
       End::kGoesOn,
       {841},
       {833},
       [](MissionWorld& m) { EXPECT_TRUE(m.world.techs[(kAgentId + 7) % 3].knownBy.Has(kOwner)); }},
      {"a design taken",
       mission_bits::kTheft,
       7,
       1.0f,
       [](MissionWorld& m) { m.OfferDesign(kFirstDesignTheftTarget); },
       End::kDoneHome,
       {908},
       {907},
       [](MissionWorld& m) { EXPECT_TRUE(m.world.unitTypes[(kAgentId + 7) % kTypeSlots].regionSet.Has(kOwner)); }},
      {"a design of another branch is not taken",
       mission_bits::kTheft,
       7,
       1.0f,
       [](MissionWorld& m) { m.OfferDesign(kFirstDesignTheftTarget + 1); },
       End::kGoesOn,
       {},
       {},
       nullptr},
      {"the hex owner shaken",
       mission_bits::kDestabilise,
       200009 * 3,
       1.0f,
       nullptr,
       End::kDoneHome,
       {890},
       {881},
       [](MissionWorld& m) { EXPECT_FLOAT_EQ(m.HexOwner().loyalty, 0.45f); }},
      {"a steady hex owner is not",
       mission_bits::kDestabilise,
       200009 * 3,
       1.0f,
       [](MissionWorld& m) { m.HexOwner().loyalty = 0.55f; },
       End::kGoesOn,
       {},
       {},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const int watcher : {kOwner, kHexOwner}) {
      MissionWorld fresh;
      event_news::DefineEvents(fresh.world, {25, 29, 30, 818, 833, 841, 847, 848, 856, 857, 881, 890, 907, 908});
      event_news::WatchAs(fresh.world, watcher);
      fresh.Owner().worldIntegrity = 0.5f;
      if (c.setUp) c.setUp(fresh);
      CUnitList& agent = fresh.Agent(kBase, 1.0f);
      QualityA(agent.rec) = c.readiness;
      fresh.AtTheMissionHex(agent, c.bits | (c.bits == 0 ? mission_bits::kAnyHex : 0));
      fresh.world.gameState.currentDay = c.day;
      const bool stays = RunBaseBoundActivities(fresh.world, agent);
      switch (c.end) {
        case End::kGoesOn:
          EXPECT_TRUE(stays);
          EXPECT_EQ(agent.Position(), kMissionHex);
          EXPECT_NE(agent.rec.confirmedOrders.word[w::kExtraFlags], 0u);
          break;
        case End::kFoundOut:
          EXPECT_FALSE(stays);
          EXPECT_FALSE(agent.IsLive());
          break;
        case End::kDoneHome:
          EXPECT_TRUE(stays);
          EXPECT_EQ(agent.Position(), kBase) << "home again";
          EXPECT_EQ(agent.rec.confirmedOrders.word[w::kExtraFlags], 0u);
          EXPECT_GT(QualityB(agent.rec), 0.0f) << "it learned from its success";
          EXPECT_EQ(fresh.Owner().missionCounter, 0);
          break;
      }
      EXPECT_EQ(NewsIds(fresh.world, watcher), watcher == kOwner ? c.ownerNews : c.hexOwnerNews) << watcher;
      if (c.check && watcher == kOwner) c.check(fresh);
    }
  }
}

// Readiness 0 and an empty technology table are divisors of the chances: no chance, never a fault.
TEST_F(Missions, ZeroReadinessOrNoTechnologiesGiveNoChance) {
  Facilities(kTechnologyTheftTarget);
  CUnitList& agent = Agent();
  QualityA(agent.rec) = 0.0f;
  AtTheMissionHex(agent, mission_bits::kSabotage | mission_bits::kTheft);
  world.gameState.currentDay = 0;  // any divisor would take a remainder of 0 as success
  EXPECT_TRUE(RunBaseBoundActivities(world, agent));
  EXPECT_TRUE(agent.IsLive()) << "not found out";
  EXPECT_EQ(agent.Position(), kMissionHex);
  for (uint32_t kind = 0; kind < 7; ++kind) EXPECT_EQ(world.FindUnitById(0x02000001 + kind)->rec.strength, 10.0f);

  QualityA(agent.rec) = 1.0f;
  world.techs.resize(1);
  world.techs[0].cost = 1.0f;  // a certain theft, of nothing: the table in use is empty
  world.gameState.techCount = 0;
  world.gameState.currentDay = 1;
  EXPECT_TRUE(RunBaseBoundActivities(world, agent));
  EXPECT_EQ(agent.Position(), kMissionHex);
}

// When the days run out the owner hears of it, the mission is done, and the agent joins the agent
// waiting at its base; the strength out is counted back.
TEST_F(Missions, ExpiredTheAgentComesHomeAndJoinsTheOneWaiting) {
  event_news::DefineEvents(world, {818});
  event_news::WatchAs(world, kOwner);
  CUnitList& agent = Agent(kBase, 3.0f);
  QualityB(agent.rec) = 0.25f;
  AtTheMissionHex(agent, mission_bits::kDestabilise, 6);
  world.gameState.currentDay = 1;
  EXPECT_EQ(Owner().missionCounter, 1);
  EXPECT_FALSE(RunBaseBoundActivities(world, agent)) << "it joined the waiting agent";
  EXPECT_FALSE(agent.IsLive());
  EXPECT_EQ(NewsIds(world, kOwner), std::vector<uint32_t>{818});
  EXPECT_EQ(Owner().missionCounter, 0);
  float strength = 0.0f;
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.IsLive() && unit.rec.typeNumber == kMissionUnitType) strength += unit.rec.strength;
    return true;
  });
  EXPECT_EQ(strength, 3.0f) << "the whole strength is home again";
}

// A mission toward the owner's own ground is done at its first visit: it was never prepared, so the
// counter that other missions keep is left alone. Mission bit 0x80 lets it go on.
TEST_F(Missions, AMissionIntoOwnGroundEndsAtOnceAndLeavesTheCounterAlone) {
  Owner().missionCounter = 3;
  CUnitList& agent = Agent();
  Send(agent, mission_bits::kSabotage, Hex(4, 4));
  EXPECT_TRUE(RunBaseBoundActivities(world, agent));
  EXPECT_EQ(agent.rec.confirmedOrders.word[w::kExtraFlags], 0u);
  EXPECT_EQ(Owner().missionCounter, 3);

  Send(agent, mission_bits::kSabotage | mission_bits::kAnyHex, Hex(4, 4));
  EXPECT_TRUE(RunBaseBoundActivities(world, agent));
  EXPECT_NE(agent.rec.confirmedOrders.word[w::kMask] & kMissionPrepared, 0u);
  EXPECT_EQ(Owner().missionCounter, 4);
}

}  // namespace base_bound_missions_test
