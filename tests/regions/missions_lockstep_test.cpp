// Rockets and agents on two machines: region 1's rockets fly at region 2's ground (one of them sent
// by a command the host posts) and strike a unit there; region 1's agents go on missions into region
// 2's ground and are found out, or sabotage a facility or run out their days and come home, the one
// joining the other. The units take their turns for three days and the digests are compared after
// every tick.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "command_world.h"
#include "lockstep_harness.h"
#include "sim/unit_tick.h"
#include "support/movement_world.h"
#include "support/scoped_float_mode.h"
#include "units/base_bound_missions.h"
#include "units/deploy_new_units.h"
#include "units/unit_combat_fields.h"
#include "units/unit_schedule_rebuild.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/region.h"
#include "world/unit_order_bits.h"

namespace missions_lockstep_test {

using namespace movement_world;
using movement_world::kTicksPerDay;
namespace w = order_word;

constexpr uint32_t kStartTick = 100;
constexpr uint32_t kLastTick = kStartTick + 3 * kTicksPerDay;
constexpr uint32_t kLaunchTick = kStartTick + 200;
constexpr uint16_t kBureau = 3;
constexpr uint16_t kRocket = 4;
constexpr uint32_t kBureauId = 0x01000001;
constexpr uint32_t kSentRocket = 0x01800010;
constexpr uint32_t kFirstRocket = 0x01800011, kRocketCount = 3;
constexpr uint32_t kFirstAgent = 0x01800021;
constexpr uint32_t kFirstFacility = 0x02000001;
constexpr uint32_t kStruckUnit = 0x02800001;

// Readiness of the three agents: found out at once, sure to sabotage, neither (their days run out).
constexpr float kReadiness[] = {0.0000021f, 5760.0f, 1.0f};

// The movement world with the columns from 6 on held by region 2, at war with region 1; region 1's
// bureau with three agents sent on missions into region 2's ground, where facilities of every kind
// stand, and rockets aimed at them.
void BuildMissionWorld(CWorld& world) {
  Build(world);
  world.gameState.currentDay = 2460000;
  world.gameState.tickWindow = kTestTickWindow;
  StoreCurrentTick(world, kStartTick);
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell)
    if (cell % world.map.Width() >= 6) world.map.Cell(cell)->owner = 2;
  world.PlayerRegion(1)->confirmed.warSet.Add(2);
  world.PlayerRegion(2)->confirmed.warSet.Add(1);
  world.PlayerRegion(1)->confirmed.sharingFlags = 0x80;  // its units enter the ground of its enemies
  StoreMissionRow(world.training[0], 1.0f, 1.0f);
  world.unitTypes.resize(kMissionUnitType + 1);
  world.unitTypes[kBureau].typeFlags = unit_type_flags::kStructure;
  UnitType& infantry = world.unitTypes[kInfantry];
  infantry.typeFlags = unit_type_flags::kFixedScale;  // class scale 1: a strike weighs each unit
  infantry.statWords[0] = 2;
  for (uint16_t& rating : infantry.defenceRatings) rating = 1;
  infantry.agedValues[0] = 150.0f;
  UnitType& rocket = world.unitTypes[kRocket];
  rocket = infantry;
  rocket.typeFlags |= 0x2 | 0x4;  // expendable, strikes the hex
  rocket.typeFlags2 = 0x10000;

  const auto structure = [&](uint32_t id, int region, uint32_t hex, uint8_t kind) {
    CUnitList& site = AddInfantry(world, id, region, hex);
    site.rec.typeNumber = kBureau;
    site.type = &world.unitTypes[kBureau];
    site.rec.flags |= unit_flags::kStructure;
    site.rec.positionByte = kind;
    for (uint16_t& rating : world.unitTypes[kBureau].defenceRatings) rating = 1;
    site.rec.attack = site.rec.defence = 1.0f;
  };
  structure(kBureauId, 1, Hex(2, 3), kHexCentrePosition);
  for (uint8_t kind = 0; kind < 7; ++kind) structure(kFirstFacility + kind, 2, Hex(7, 3), kind);

  for (uint32_t i = 0; i < std::size(kReadiness); ++i) {
    CUnitList& agent = AddInfantry(world, kFirstAgent + i, 1, Hex(2, 3));
    agent.rec.typeNumber = kMissionUnitType;
    agent.type = &world.unitTypes[kMissionUnitType];
    agent.rec.flags |= unit_flags::kBaseBound;
    agent.rec.positionByte = kHexCentrePosition;
    agent.rec.strength = agent.rec.fullStrength = 1.0f;  // the mission's cost: nothing stays home
    QualityA(agent.rec) = kReadiness[i];
    UnitOrders& orders = agent.rec.confirmedOrders;
    orders.word[w::kBaseHex] = Hex(2, 3);
    orders.word[w::kExtraFlags] = mission_bits::kSabotage | mission_bits::kDestabilise;
    orders.word[w::kOrderType] = 50;
    orders.word[w::kDestination] = Hex(7, 3);
    agent.rec.orderStamp = kStartTick;
    agent.rec.workingOrders = orders;
  }
  for (uint32_t i = 0; i <= kRocketCount; ++i) {
    CUnitList& unit = AddInfantry(world, kSentRocket + i, 1, Hex(3, 1 + i));
    unit.rec.typeNumber = kRocket;
    unit.type = &world.unitTypes[kRocket];
    unit.rec.category = 1;  // it takes no ground
    unit.rec.attack = unit.rec.defence = 1.0f;
    unit.rec.stocks[1] = 10.0f;
  }
  CUnitList& struck = AddInfantry(world, kStruckUnit, 2, Hex(8, 3));
  struck.rec.attack = struck.rec.defence = 1.0f;
  RebuildUnitSchedules(world);
  for (uint32_t i = 1; i <= kRocketCount; ++i) OrderTo(world, *world.FindUnitById(kSentRocket + i), Hex(8, 2 + i));
}

TEST(MissionsLockstep, RocketsAndAgentsOnMissionsRunAlikeOnBothMachines) {
  const ScopedGameFloatMode floatMode;
  const ScopedMoveOrder orders;
  LockstepPair pair(BuildMissionWorld, kTestTickWindow, 13);
  ProgramUnitTurns turns;
  pair.tickWork = [&](CWorld& world, uint32_t tick) {
    if (&world == &pair.host() && tick == kLaunchTick) {
      auto order = CGameCommand::Init(world, command_code::kIssueMoveOrder, LockstepPair::kHostRegion);
      order->rec.arg1 = static_cast<int32_t>(kSentRocket);
      order->rec.arg2 = static_cast<int32_t>(kMoveOrder);
      order->rec.byte0 = 255;  // no stance
      order->rec.arg0 = static_cast<int32_t>(Hex(8, 3));
      ASSERT_TRUE(CGameCommand::Post(world, std::move(order), true));
    }
    RunUnitTick(world, static_cast<int32_t>(kTicksPerDay - tick % kTicksPerDay), turns);
  };
  ASSERT_EQ(pair.RunTicksTo(kLastTick), "");
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    for (uint32_t i = 0; i <= kRocketCount; ++i) {
      const CUnitList* rocket = world->FindUnitById(kSentRocket + i);
      EXPECT_TRUE(rocket == nullptr || !rocket->IsLive()) << "rocket " << i << " was spent";
    }
    float facilities = 0.0f;
    for (uint8_t kind = 0; kind < 7; ++kind) facilities += world->FindUnitById(kFirstFacility + kind)->rec.strength;
    EXPECT_LT(facilities, 70.0f) << "sabotaged";
    const CUnitList* struck = world->FindUnitById(kStruckUnit);
    EXPECT_TRUE(struck == nullptr || struck->rec.strength < 10.0f) << "struck";
    const CUnitList* foundOut = world->FindUnitById(kFirstAgent);
    EXPECT_TRUE(foundOut == nullptr || !foundOut->IsLive());
    // The saboteur came home first; the third agent, its day run out, joined it there.
    const CUnitList* saboteur = world->FindUnitById(kFirstAgent + 1);
    ASSERT_TRUE(saboteur != nullptr && saboteur->IsLive());
    EXPECT_EQ(saboteur->Position(), Hex(2, 3));
    EXPECT_EQ(saboteur->rec.confirmedOrders.word[w::kExtraFlags], 0u);
    EXPECT_EQ(saboteur->rec.strength, 2.0f);
    const CUnitList* expired = world->FindUnitById(kFirstAgent + 2);
    EXPECT_TRUE(expired == nullptr || !expired->IsLive());
  }
}

}  // namespace missions_lockstep_test
