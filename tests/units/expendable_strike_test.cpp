// Expendable units: a rocket that reaches its destination, centred, strikes its target unit, else the
// hex or the facility at its centre; its strike class decides the news; the heaviest strikes flash and
// weigh on both regions' standing; the unit leaves the game.
#include "units/expendable_strike.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "support/event_news.h"
#include "support/movement_world.h"
#include "support/recording_game_shell_port.h"
#include "units/free_unit_turn.h"
#include "units/unit_combat_fields.h"
#include "world/region.h"
#include "world/session_settings.h"

namespace expendable_strike_test {

using namespace movement_world;
using event_news::NewsIds;

constexpr int kEnemy = 2;
constexpr uint16_t kFacility = 3;  // the air base type of the movement world, made a facility
constexpr uint16_t kRocket = 4;
const uint32_t kTarget = Hex(7, 3);
constexpr uint8_t kStrikeSound = 9;

// The movement world with the columns from 6 on held by region 2, at war with region 1; a rocket type
// that hits ground units and facilities as the infantry does.
struct StrikeWorld {
  StrikeWorld() {
    Build(world);
    world.SetPort(&shell);
    for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell)
      if (cell % world.map.Width() >= 6) world.map.Cell(cell)->owner = kEnemy;
    world.gameState.mapScaleFactors[1] = 1.0f;
    world.gameState.mapScaleFactors[2] = 0.0f;
    world.PlayerRegion(1)->confirmed.warSet.Add(kEnemy);
    world.PlayerRegion(kEnemy)->confirmed.warSet.Add(1);
    world.PlayerRegion(1)->confirmed.sharingFlags = 0x80;  // its units enter the ground of its enemies
    world.unitTypes.resize(kRocket + 1);
    for (const uint16_t number : {kInfantry, kFacility, kRocket}) {
      UnitType& type = world.unitTypes[number];
      type.statWords[0] = 2;
      for (uint16_t& rating : type.defenceRatings) rating = 1;
      type.agedValues[0] = 150.0f;
      type.typeFlags = unit_type_flags::kFixedScale;  // class scale 1: an area strike weighs each unit
    }
    world.unitTypes[kFacility].typeFlags = unit_type_flags::kStructure | unit_type_flags::kFixedScale;
    UnitType& rocket = world.unitTypes[kRocket];
    rocket.speed = 600;
    rocket.supplyCapacity = 1.0f;
    rocket.typeFlags = 0x2 | unit_type_flags::kFixedScale;  // class scale 1
    rocket.bytes184[1] = kStrikeSound;
  }

  // A rocket of region 1 on `hex` with its destination there, `offset` pixels off the centre; of
  // category 1, it takes no ground.
  CUnitList& Rocket(uint32_t hex, float offset = 0.0f) {
    CUnitList& unit = AddInfantry(world, 0x01800001, 1, hex);
    unit.rec.category = 1;
    unit.rec.typeNumber = kRocket;
    unit.type = &world.unitTypes[kRocket];
    unit.rec.attack = unit.rec.defence = 1.0f;
    unit.rec.stocks[1] = 10.0f;
    unit.rec.wordGroup72[0] = std::bit_cast<uint32_t>(offset);
    unit.rec.confirmedOrders.word[order_word::kDestination] = hex;
    unit.rec.confirmedOrders.word[order_word::kKinds] = order_word11::kGoToDestination;
    return unit;
  }
  CUnitList& Soldiers(uint32_t id, uint32_t hex) {
    CUnitList& unit = AddInfantry(world, id, kEnemy, hex);
    unit.rec.attack = unit.rec.defence = 1.0f;
    return unit;
  }
  CUnitList& Facility(uint32_t hex) {
    CUnitList& site = AddAirBase(world, 0x02000001, kEnemy, hex);
    site.rec.strength = site.rec.fullStrength = 10.0f;
    site.rec.attack = site.rec.defence = 1.0f;
    return site;
  }

  const ScopedMoveOrder orders;
  RecordingGameShellPort shell;
  CWorld world;
};

class ExpendableStrike : public ::testing::Test, protected StrikeWorld {};

// Where the strike lands: the target unit when it can be fired at, else the whole hex for a type
// with flag 0x4, else the facility at the hex centre, else nothing. The rocket leaves every time.
TEST_F(ExpendableStrike, TheStrikeHitsTheTargetUnitElseTheHexElseTheFacility) {
  struct Case {
    const char* what;
    bool target, targetGone, hexStrike;
    bool targetHit, bystanderHit, facilityHit;
  };
  const Case cases[] = {
      {"the target unit", true, false, false, true, false, false},
      {"a target gone: the facility", true, true, false, false, false, true},
      {"no target, flag 0x4: the hex", false, false, true, true, true, true},
      {"no target: the facility only", false, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StrikeWorld fresh;
    fresh.world.unitTypes[kRocket].typeFlags = (c.hexStrike ? 0x6u : 0x2u) | unit_type_flags::kFixedScale;
    CUnitList& target = fresh.Soldiers(0x02800001, kTarget);
    CUnitList& bystander = fresh.Soldiers(0x02800002, kTarget);
    CUnitList& facility = fresh.Facility(kTarget);
    CUnitList& rocket = fresh.Rocket(kTarget);
    if (c.target) rocket.rec.confirmedOrders.word[order_word::kTargetUnit] = target.rec.storedIdentity;
    if (c.targetGone) target.rec.flags |= unit_flags::kDead;
    EXPECT_FALSE(RunFreeUnitTurn(fresh.world, rocket, 1, false).has_value()) << "the turn ends with the rocket";
    EXPECT_FALSE(rocket.IsLive());
    if (!c.targetGone) {
      EXPECT_EQ(target.rec.strength < 10.0f, c.targetHit);
    }
    EXPECT_EQ(bystander.rec.strength < 10.0f, c.bystanderHit);
    EXPECT_EQ(facility.rec.strength < 10.0f, c.facilityHit);
  }
}

// Only a unit of a type with flag 0x2 strikes, and only within 3 pixels of the centre of its
// destination; until then it stays and moves on.
TEST_F(ExpendableStrike, OnlyAnExpendableTypeCentredOnItsDestinationStrikes) {
  struct Case {
    const char* what;
    uint32_t typeFlags;
    float offset;
    bool strikes;
  };
  for (const Case& c : {Case{"centred", 0x2, 2.9f, true}, Case{"3 pixels off", 0x2, 3.0f, false},
                        Case{"not expendable", 0x4, 0.0f, false}}) {
    SCOPED_TRACE(c.what);
    StrikeWorld fresh;
    fresh.world.unitTypes[kRocket].typeFlags = c.typeFlags;
    CUnitList& facility = fresh.Facility(kTarget);
    CUnitList& rocket = fresh.Rocket(kTarget, c.offset);
    EXPECT_EQ(RunFreeUnitTurn(fresh.world, rocket, 1, false).has_value(), !c.strikes);
    EXPECT_EQ(rocket.IsLive(), !c.strikes);
    EXPECT_EQ(facility.rec.strength < 10.0f, c.strikes);
  }
}

// Ordered to a hex four columns on, the rocket flies there with the unit ticks and strikes the
// facility on arrival, then is gone.
TEST_F(ExpendableStrike, ARocketFliesToItsDestinationAndStrikesThere) {
  CUnitList& facility = Facility(kTarget);
  CUnitList& rocket = Rocket(Hex(3, 3));
  const uint32_t id = rocket.rec.id;
  RebuildUnitSchedules(world);
  OrderTo(world, rocket, kTarget);
  ProgramUnitTurns turns;
  bool seenOnTheWay = false;
  for (int tick = 0; tick < 4 * int(kTicksPerDay) && world.FindUnitById(id) != nullptr; ++tick) {
    const CUnitList* flying = world.FindUnitById(id);
    if (flying->IsLive() && flying->Position() != Hex(3, 3) && flying->Position() != kTarget) seenOnTheWay = true;
    if (!flying->IsLive()) break;
    RunUnitTicks(world, turns, 1);
  }
  const CUnitList* spent = world.FindUnitById(id);
  EXPECT_TRUE(spent == nullptr || !spent->IsLive()) << "the rocket is spent";
  EXPECT_TRUE(seenOnTheWay);
  EXPECT_LT(facility.rec.strength, 10.0f);
}

// The news of a strike by its class: one event on the struck hex's owner, one to every other region
// by relation (region 1, the striker, is at war with the hex owner). A type without a class raises
// none.
TEST_F(ExpendableStrike, EachStrikeClassRaisesItsNewsOnTheHexOwnerAndTheOthers) {
  struct Case {
    uint32_t typeFlags2;
    std::vector<uint32_t> hexOwnerNews, strikerNews;
  };
  const Case cases[] = {
      {0x20000, {190}, {11}}, {0x40000, {366}, {368}}, {0x10000, {365}, {367}}, {0x30000, {190}, {11}}, {0, {}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typeFlags2);
    for (const int watcher : {1, kEnemy}) {
      StrikeWorld fresh;
      event_news::DefineEvents(fresh.world, {11, 190, 365, 366, 367, 368});
      event_news::WatchAs(fresh.world, watcher);
      fresh.world.unitTypes[kRocket].typeFlags2 = c.typeFlags2;
      fresh.Facility(kTarget);
      RunFreeUnitTurn(fresh.world, fresh.Rocket(kTarget), 1, false);
      EXPECT_EQ(NewsIds(fresh.world, watcher), watcher == kEnemy ? c.hexOwnerNews : c.strikerNews) << watcher;
    }
  }
}

// What the player is shown: a light strike on ground the player cannot see shows nothing, one it sees
// a burst of size 1; a heavy strike of yield 256 always shows, 6 times the size with a flash of
// 1,000, and the last-event hex follows a strike of or on the player.
TEST_F(ExpendableStrike, AHeavyStrikeAlwaysShowsWithItsFlashALightOneWhereSeen) {
  struct Case {
    const char* what;
    uint32_t typeFlags2;
    bool fog;
    std::vector<std::string> shown;
  };
  const std::string hex = std::to_string(kTarget);
  const std::string sound = std::to_string(kStrikeSound);
  const Case cases[] = {
      {"light, fog off", 0, false, {"ShowStrike(" + hex + ", 1.00, 50, 0, " + sound + ", 1, 2)"}},
      {"light, unseen", 0, true, {}},
      {"heavy, unseen", 0x20000, true, {"ShowStrike(" + hex + ", 6.00, 200, 1000, " + sound + ", 1, 2)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StrikeWorld fresh;
    event_news::WatchAs(fresh.world, kEnemy);  // the hex owner's machine: the rocket is not its own
    if (c.fog) {
      fresh.world.sessionSettings.optionFlags |= session_options::kFogOfWar;
      fresh.world.fogOfWarHexes.assign(fresh.world.map.CellCount(), 0);
    }
    fresh.world.unitTypes[kRocket].typeFlags2 = c.typeFlags2;
    fresh.world.unitTypes[kRocket].value76 = 256.0f;
    RunFreeUnitTurn(fresh.world, fresh.Rocket(kTarget), 1, false);
    EXPECT_EQ(fresh.shell.CallsOf("ShowStrike"), c.shown);
    EXPECT_EQ(fresh.world.news.lastEventLocation.load(), c.shown.empty() ? 0u : kTarget);
  }
}

// The heaviest strikes cost the striker standing and rally the world to the struck region, the more
// the higher the session's strike setting; a light strike changes neither.
TEST_F(ExpendableStrike, HeavyStrikesShiftStandingByTheSessionSetting) {
  struct Result {
    float striker, struck;
  };
  const auto strike = [](uint32_t typeFlags2, uint8_t setting) {
    StrikeWorld fresh;
    fresh.world.sessionSettings.wmdEffect = setting;
    fresh.world.unitTypes[kRocket].typeFlags2 = typeFlags2;
    for (const int region : {1, kEnemy}) fresh.world.PlayerRegion(region)->worldIntegrity = 0.5f;
    RunFreeUnitTurn(fresh.world, fresh.Rocket(kTarget), 1, false);
    return Result{fresh.world.PlayerRegion(1)->worldIntegrity, fresh.world.PlayerRegion(kEnemy)->worldIntegrity};
  };
  const Result light = strike(0x10000, 255);
  EXPECT_EQ(light.striker, 0.5f);
  EXPECT_EQ(light.struck, 0.5f);
  const Result low = strike(0x40000, 0);
  const Result high = strike(0x40000, 255);
  EXPECT_LT(low.striker, 0.5f);
  EXPECT_GT(low.struck, 0.5f);
  EXPECT_LT(high.striker, low.striker);
  EXPECT_GT(high.struck, low.struck);
}

}  // namespace expendable_strike_test
