// Diplomacy on two machines in lockstep: an alliance (with its slot and child-region cascades and the
// world ripple), a declaration of war and its answer, peace, a provoked declaration against an
// unprovoked one, and refused commands. Both machines' digests must stay equal after every tick.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "command_world.h"
#include "lockstep_harness.h"
#include "regions/event_table.h"
#include "world/command_codes.h"
#include "world/unit.h"
#include "world/unit_type.h"

namespace war_lockstep_test {

constexpr int kChildSlot = 40;       // parent: the alliance
constexpr int kGrandchildSlot = 41;  // parent: kChildSlot
constexpr uint32_t kIdBase = 100;    // region n has id 100 + n
constexpr int kEvents[] = {2, 3, 51, 300, 301, 381};

void DefineEvent(CWorld& world, int id) {
  auto def = std::make_unique<EventDefinition>();
  def->level = 1;
  def->importance = 50;
  def->deliveryFlags = event_delivery::kFirstKind;
  def->newsSwitch = 1;
  world.eventDefinitions[static_cast<size_t>(id)] = std::move(def);
}

// Four regions: the host plays 1 and runs 3 and 4, the peer plays 2. Region 4 is region 3's child.
// Regions 1 and 2 lead the two blocs.
void SetUpDiplomacy(CWorld& world) {
  world.treaties[1].weight = 4.0f;
  world.treaties[4].weight = 1.0f;
  world.treaties[kChildSlot].parentSlot = 1;
  world.treaties[kChildSlot].weight = 1.0f;
  world.treaties[kGrandchildSlot].parentSlot = kChildSlot;
  world.sessionSettings.setupFlags |= session_setup::kThirdPartyRel;
  world.gameState.blocLeaderSlots[0] = 1;
  world.gameState.blocLeaderSlots[1] = 2;
  const float spheres[] = {0, 0.3f, -0.4f, 0.2f, 0.1f};
  for (int n = 1; n <= 4; ++n) {
    CRegion& region = *world.PlayerRegion(n);
    region.regionId = static_cast<uint16_t>(kIdBase + n);
    region.sphere = spheres[n];
    region.civApproval = region.milApproval = 0.5f;
    region.worldIntegrity = region.creditRating = region.internationalStanding = region.domSubsidyRating = 0.5f;
    for (bool copy : {false, true}) region.State(copy).defcon = 1;
    for (int other = 1; other <= 4; ++other) {
      region.opinion[other] = 0.1f * static_cast<float>(n + other);
      region.regard[other] = 0.05f * static_cast<float>(other);
      region.tension[other] = 0.2f;
    }
  }
  world.PlayerRegion(4)->parentRegion = static_cast<uint16_t>(kIdBase + 3);
  for (int id : kEvents) DefineEvent(world, id);
}

std::set<uint32_t> NewsIds(CWorld& world, int region) {
  std::set<uint32_t> ids;
  world.news.ForEachItem(region, [&](CNewsList& item) {
    ids.insert(item.rec.eventId);
    return true;
  });
  return ids;
}

class WarLockstep : public ::testing::Test {
 protected:
  WarLockstep() : pair(4, 1000) {
    for (CWorld* world : {&pair.host(), &pair.peer()}) SetUpDiplomacy(*world);
    pair.tickWork = [this](CWorld& world, uint32_t now) {
      if (now == allianceTick) {
        // The scenario's scheduled actions: regions 1 and 3 ally.
        world.PlayerRegion(1)->SetTreatyFromScheduledAction(world, true, 3, false);
        world.PlayerRegion(3)->SetTreatyFromScheduledAction(world, true, 1, false);
      }
      if (now == peaceTick) {
        world.PlayerRegion(2)->SetTreaty(world, true, 4, true, 3, true, true, false);
        world.PlayerRegion(3)->SetTreaty(world, true, 4, true, 2, true, true, false);
      }
      // Units of the causer stood on the victim's ground (every machine runs the same unit turn).
      if (now == incidentTick)
        incidentAnswers.push_back(world.PlayerRegion(incidentVictim)->OnMilitaryIncident(world, incidentCauser, 2, 0));
    };
  }

  CWorld& Poster(int region) { return region == LockstepPair::kPeerRegion ? pair.peer() : pair.host(); }

  void Post(int region, uint32_t code, int32_t a1, int32_t a2 = 0, int32_t a3 = 0) {
    CWorld& world = Poster(region);
    auto command = CGameCommand::Init(world, code, region);
    command->rec.arg1 = a1;
    command->rec.arg2 = a2;
    command->rec.arg3 = a3;
    ASSERT_TRUE(CGameCommand::Post(world, std::move(command), true));
  }

  // Runs both machines until the commands posted so far and their answers ran.
  void Settle() {
    tick += 2 * (kTestTickWindow + 1);
    ASSERT_EQ(pair.RunTicksTo(tick), "");
  }

  LockstepPair pair;
  uint32_t tick = 1000;
  uint32_t allianceTick = 1001;
  uint32_t peaceTick = 0;
  uint32_t incidentTick = 0;
  int incidentVictim = 1;
  int incidentCauser = 4;
  std::vector<int> incidentAnswers;  // one per machine
};

TEST_F(WarLockstep, AllianceWarAndPeaceRunAlikeOnBothMachines) {
  const float rippleBefore = pair.host().PlayerRegion(2)->opinion[1];
  Settle();
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    CRegion& one = *world->PlayerRegion(1);
    CRegion& three = *world->PlayerRegion(3);
    CRegion& child = *world->PlayerRegion(4);
    for (bool copy : {false, true}) {
      EXPECT_TRUE(one.State(copy).alliedSet.Has(3));
      EXPECT_TRUE(three.State(copy).alliedSet.Has(1));
      for (int slot : {1, kChildSlot, kGrandchildSlot}) {
        EXPECT_TRUE(one.State(copy).treatySets[slot].Has(3)) << slot;
        EXPECT_TRUE(three.State(copy).treatySets[slot].Has(1)) << slot;
      }
      // Region 3's child follows it into the alliance.
      for (int slot : {10, 12, 30}) EXPECT_TRUE(child.State(copy).treatySets[slot].Has(1)) << slot;
    }
    EXPECT_TRUE(one.confirmed.sharingSet30.Has(4));
    EXPECT_EQ(one.CountTreatiesWith(*world, 3), 6);
    // The other regions' view of the new allies moved with the treaties' weights.
    EXPECT_NE(world->PlayerRegion(2)->opinion[1], rippleBefore);
    EXPECT_LT(three.tension[1], 0.2f);
  }
  EXPECT_TRUE(NewsIds(pair.host(), 1).count(301));

  // Region 2 declares war on region 3, which the host runs and answers.
  Post(2, command_code::kDeclareWar, 3);
  EXPECT_TRUE(pair.peer().PlayerRegion(2)->working.warSet.Has(3));
  const float opinionBefore = pair.host().PlayerRegion(3)->opinion[2];
  const float sphereBefore = pair.host().PlayerRegion(3)->sphere;
  const float approvalBefore = pair.host().PlayerRegion(2)->civApproval;
  Settle();
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    CRegion& two = *world->PlayerRegion(2);
    CRegion& three = *world->PlayerRegion(3);
    EXPECT_TRUE(two.confirmed.warSet.Has(3));
    EXPECT_TRUE(three.confirmed.warSet.Has(2));  // the answer
    EXPECT_EQ(two.confirmed.defcon, 2);
    EXPECT_EQ(three.confirmed.defcon, 2);
    EXPECT_LE(three.opinion[2], opinionBefore - 1.0f);
    EXPECT_GE(three.tension[2], 1.0f);
    EXPECT_GT(three.sphere, sphereBefore);       // away from the second bloc leader
    EXPECT_LT(two.civApproval, approvalBefore);  // an unprovoked war costs approval
    // The answer was provoked by the declaration; both marks are spent.
    EXPECT_FALSE(three.unprovokedWarSet.Has(2));
    EXPECT_FALSE(two.unprovokedWarSet.Has(3));
  }
  // Region 1, allied with the defender, read of it; region 2 of the reason of its own war.
  EXPECT_TRUE(NewsIds(pair.host(), 1).count(3));
  EXPECT_TRUE(NewsIds(pair.peer(), 2).count(2));

  // Readiness raised during the war; peace brings it back to 3.
  Post(2, command_code::kSetDefcon, 5);
  Settle();
  EXPECT_EQ(pair.host().PlayerRegion(2)->confirmed.defcon, 5);
  peaceTick = tick + 1;
  Settle();
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    CRegion& two = *world->PlayerRegion(2);
    EXPECT_FALSE(two.confirmed.warSet.Any());
    EXPECT_FALSE(world->PlayerRegion(3)->confirmed.warSet.Any());
    EXPECT_EQ(two.confirmed.defcon, 3);
    EXPECT_EQ(two.working.defcon, 3);
  }
  EXPECT_TRUE(NewsIds(pair.peer(), 2).count(300));
}

// A war declared by a region neutral to the blocs raises the world tension to its readiness at
// once, on both machines; another region's war leaves the tension as it is.
TEST_F(WarLockstep, ANeutralRegionsWarRaisesTheWorldTensionOnBothMachines) {
  allianceTick = 0;
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    world->PlayerRegion(3)->regionFlags |= region_flags::kNeutralToBlocs;
    CGameState& state = world->gameState;
    state.worldTension = state.lowestNeutralDefcon = state.highestNeutralDefcon = 1;
  }
  Post(1, command_code::kDeclareWar, 4);
  Settle();
  for (CWorld* world : {&pair.host(), &pair.peer()}) EXPECT_EQ(world->gameState.worldTension, 1);

  Post(3, command_code::kDeclareWar, 2);
  Settle();
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    ASSERT_TRUE(world->PlayerRegion(3)->confirmed.warSet.Has(2));
    EXPECT_EQ(world->gameState.worldTension, 2);
    EXPECT_EQ(world->gameState.highestNeutralDefcon, 2);
  }
}

TEST_F(WarLockstep, AProvokedDeclarationCostsTheProvokerAndAnUnprovokedOneTheAggressor) {
  incidentTick = 1001;
  allianceTick = 0;
  Settle();
  CRegion& hostOne = *pair.host().PlayerRegion(1);
  ASSERT_TRUE(hostOne.incidentSetA.Has(4));
  const float oneBefore = hostOne.civApproval;
  const float fourBefore = pair.host().PlayerRegion(4)->civApproval;
  const float twoBefore = pair.host().PlayerRegion(2)->civApproval;
  const float threeBefore = pair.host().PlayerRegion(3)->civApproval;
  Post(1, command_code::kDeclareWar, 4);  // provoked
  Post(2, command_code::kDeclareWar, 3);  // unprovoked
  Settle();
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    EXPECT_GT(world->PlayerRegion(1)->civApproval, oneBefore);
    EXPECT_LT(world->PlayerRegion(4)->civApproval, fourBefore);
    EXPECT_LT(world->PlayerRegion(2)->civApproval, twoBefore);
    EXPECT_GT(world->PlayerRegion(3)->civApproval, threeBefore);
    EXPECT_FALSE(world->PlayerRegion(1)->incidentSetA.Has(4));
    // Region 4's parent turned against the attacker of its child.
    EXPECT_GT(world->PlayerRegion(3)->tension[1], 0.7f);
  }
  EXPECT_TRUE(NewsIds(pair.host(), 1).count(51));
}

// A region that answers intrusions by war gives the same answer on every machine, so the unit turn
// that asked raises the same news everywhere; only the machine that runs it posts the declaration.
TEST_F(WarLockstep, AnIntrusionAnsweredByWarIsAnsweredAlikeOnBothMachines) {
  constexpr uint32_t kAnswerIncidentsByWar = 0x80000000u;  // policy row mask
  allianceTick = 0;
  incidentTick = 1001;
  incidentVictim = 3;  // run by the host
  incidentCauser = LockstepPair::kPeerRegion;
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    CRegion& three = *world->PlayerRegion(3);
    for (bool copy : {false, true}) three.State(copy).policyRows[incidentCauser].mask |= kAnswerIncidentsByWar;
  }
  Settle();
  EXPECT_EQ(incidentAnswers, (std::vector<int>{1, 1}));
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    EXPECT_TRUE(world->PlayerRegion(3)->confirmed.warSet.Has(incidentCauser));
    EXPECT_TRUE(world->PlayerRegion(incidentCauser)->confirmed.warSet.Has(3));
  }
}

TEST_F(WarLockstep, RefusedCommandsChangeNothingAndBalanceTheCounter) {
  allianceTick = 0;
  Settle();
  // A war on a region that left the game is refused too.
  Post(4, command_code::kSetRegionStatus, region_status::kEliminated);
  Settle();
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    CRegion& one = *world->PlayerRegion(1);
    one.working = one.confirmed;
  }
  const RegionState before = pair.host().PlayerRegion(1)->confirmed;
  Post(1, command_code::kDeclareWar, 1);    // itself
  Post(1, command_code::kDeclareWar, 0);    // region 0
  Post(1, command_code::kDeclareWar, 4);    // not in play
  Post(1, command_code::kDeclareWar, 300);  // no region
  Post(1, command_code::kBreakTreatySlot, 3, 128, 0);
  Post(1, command_code::kBreakTreatySlot, 3, -1, 1);
  Post(1, command_code::kCancelAllTreatiesWith, 999, 0, 246);
  EXPECT_EQ(std::memcmp(&pair.host().PlayerRegion(1)->working, &before, sizeof before), 0);
  Settle();
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    CRegion& one = *world->PlayerRegion(1);
    EXPECT_EQ(std::memcmp(&one.confirmed, &before, sizeof before), 0);
    EXPECT_EQ(std::memcmp(&one.working, &before, sizeof before), 0);
  }
  EXPECT_EQ(pair.host().PlayerRegion(1)->outstandingChanges, 0);
}

TEST_F(WarLockstep, AStrikeWithoutAStrategicForceRunsAlikeAndChangesNothing) {
  allianceTick = 0;
  Post(1, command_code::kDeclareWar, 2);
  Settle();
  const RegionState before = pair.host().PlayerRegion(1)->confirmed;
  Post(1, command_code::kStrikeOpposingBlocLeader, 0);
  Post(LockstepPair::kPeerRegion, command_code::kStrikeOpposingBlocLeader, 0);
  Settle();
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    EXPECT_EQ(std::memcmp(&world->PlayerRegion(1)->confirmed, &before, sizeof before), 0);
    EXPECT_EQ(world->PlayerRegion(1)->outstandingChanges, 0);
  }
}

// A region whose command unit holds a force strikes alike on both machines: at war with the opposing
// leader, the force's unit launched off the command unit's stack with its stock for the flight.
TEST_F(WarLockstep, AStrikeWithAStrategicForceLaunchesItAlikeOnBothMachines) {
  allianceTick = 0;
  constexpr uint32_t kCommandUnit = 0x01000100;
  constexpr uint32_t kLauncher = 0x01000101;
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    world->unitTypes.assign(2, UnitType{});
    world->unitTypes[1].supplyCapacity = 0.5f;
    auto command = std::make_unique<CUnitList>();
    command->rec.id = kCommandUnit;
    command->rec.owner = 1;
    CUnitList* force = world->AddUnit(std::move(command));
    auto made = std::make_unique<CUnitList>();
    made->rec.id = kLauncher;
    made->rec.typeNumber = 1;
    made->type = &world->unitTypes[1];
    made->rec.owner = 1;
    made->rec.strength = 10.0f;
    made->rec.column = 2;
    made->rec.row = 1;
    made->rec.carrier = force->rec.storedIdentity;
    CUnitList* launcher = world->AddUnit(std::move(made));
    force->rec.stackNext = launcher->rec.storedIdentity;
    world->PlayerRegion(1)->commandUnitId = kCommandUnit;
  }
  Post(1, command_code::kStrikeOpposingBlocLeader, 0);
  Settle();
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    EXPECT_TRUE(world->PlayerRegion(1)->confirmed.warSet.Has(2));
    const CUnitList* launcher = world->FindUnitById(kLauncher);
    ASSERT_NE(launcher, nullptr);
    EXPECT_FLOAT_EQ(launcher->rec.stocks[0], 4 * 10.0f * 0.5f);
    EXPECT_EQ(launcher->rec.confirmedOrders.word[6], launcher->Position());
    EXPECT_EQ(world->FindUnitById(kCommandUnit)->rec.stackNext, 0u);
  }
}

}  // namespace war_lockstep_test
