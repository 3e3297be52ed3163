// What a unit brings onto a hex besides itself: the aircraft based on it, its stack's turns, and the
// game's end when the special unit type reaches the designated hex.
#include "units/hex_entry.h"

#include <gtest/gtest.h>

#include "support/movement_world.h"
#include "support/recording_game_shell_port.h"
#include "units/unit_motion_fields.h"
#include "units/unit_removal.h"
#include "units/unit_schedule_rebuild.h"
#include "world/unit_order_bits.h"
#include "world/unit_schedule.h"

namespace hex_entry_test {

using namespace movement_world;

// The carrier test puts this flag on the infantry type, so that an ordinary infantry unit can
// stand in for a ship.
constexpr uint32_t kCarriesAircraft = 0x100;  // type flag of a ship: aircraft land on it

// An aircraft goes along when two things hold together: its kOnCarrier flag is set and its
// second-unit order word names the moving carrier. Each aircraft left behind fails exactly one of
// them.
TEST(HexEntry, ACarrierTakesTheAircraftBasedOnItAlongAndNoOthers) {
  CWorld world;
  Build(world);
  AddAirTypes(world);
  world.unitTypes[kInfantry].typeFlags |= kCarriesAircraft;
  CUnitList& carrier = AddInfantry(world, 0x01800001, 1, Hex(2, 2));
  auto based = [&](uint32_t id, bool onCarrier, uint32_t carrierId) -> CUnitList& {
    CUnitList& aircraft = AddAircraft(world, id, 1, Hex(2, 2), 10.0f, Hex(2, 2));
    if (onCarrier) aircraft.rec.flags |= unit_flags::kOnCarrier;
    aircraft.rec.confirmedOrders.word[order_word::kSecondUnit] = carrierId;
    return aircraft;
  };
  CUnitList& aboard = based(0x01800002, true, carrier.rec.storedIdentity);
  // No unit of this world bears the identity 0x01800009, so this aircraft has the flag but belongs
  // to a carrier other than the moving one.
  CUnitList& ofAnotherShip = based(0x01800003, true, 0x01800009);
  CUnitList& landed = based(0x01800004, false, carrier.rec.storedIdentity);
  LeaveHex(world, carrier);
  ASSERT_TRUE(EnterHex(world, carrier, Hex(3, 2), 0));
  // The hex's list of units and the aircraft's own position are separate records, and both have to
  // follow the carrier.
  EXPECT_TRUE(OnHex(world, aboard, Hex(3, 2)));
  EXPECT_FALSE(OnHex(world, aboard, Hex(2, 2)));
  EXPECT_EQ(aboard.Position(), Hex(3, 2));
  for (CUnitList* stays : {&ofAnotherShip, &landed}) {
    EXPECT_TRUE(OnHex(world, *stays, Hex(2, 2)));
    EXPECT_EQ(stays->Position(), Hex(2, 2));
  }
}

// A unit that moves on brings its own and its stack's turns within the 18-tick clock; a halted or
// turned-back unit leaves them as they are.
TEST(HexEntry, AUnitMovingOnBringsItsStacksTurnsWithinTheStepClock) {
  for (const uint32_t flags : {0u, motion_flags::kFatigued, motion_flags::kTurnedBack}) {
    SCOPED_TRACE(flags);
    CWorld world;
    Build(world);
    CUnitList& carrier = AddInfantry(world, 0x01800001, 1, Hex(2, 2));
    CUnitList& member = AddInfantry(world, 0x01800002, 1, Hex(2, 2));
    // The stack is linked both ways by stored identity: the carrier names its next member, and the
    // member names its carrier.
    carrier.rec.stackNext = member.rec.storedIdentity;
    member.rec.carrier = carrier.rec.storedIdentity;
    RebuildUnitSchedules(world);
    for (CUnitList* unit : {&carrier, &member}) {
      ASSERT_NE(ScheduleCountdownOf(*unit), nullptr);
      // A delay of 40 lies beyond one 18-tick round, so a shortened turn can be told from one left
      // alone.
      ScheduleCountdownOf(*unit)->delay = 40;
    }
    carrier.rec.flags |= flags;
    LeaveHex(world, carrier);
    ASSERT_TRUE(EnterHex(world, carrier, Hex(3, 2), 0));
    // The delay is reduced to its remainder, not capped at 18: 40 % 18 = 4, which keeps the unit's
    // phase within the clock.
    const uint16_t expected = flags == 0 ? 40 % 18 : 40;
    EXPECT_EQ(ScheduleCountdownOf(carrier)->delay, expected);
    EXPECT_EQ(ScheduleCountdownOf(member)->delay, expected);
  }
}

// The owner of the arriving unit is recorded as winner whichever region it is; the posted event
// alone tells a local win (99) from another region's (98).
TEST(HexEntry, TheSpecialUnitTypeWinsTheGameOnTheDesignatedHexForItsOwner) {
  struct Case {
    const char* name;
    uint16_t type;
    int owner;
    uint32_t designated;
    bool wins;
    const char* event;
  };
  const Case cases[] = {
      {"the local player's: 99", kEliminationUnitType, 1, Hex(3, 2), true, "PostGameEvent(99)"},
      {"another region's: 98", kEliminationUnitType, 2, Hex(3, 2), true, "PostGameEvent(98)"},
      {"another hex", kEliminationUnitType, 1, Hex(4, 2), false, nullptr},
      {"no designated hex", kEliminationUnitType, 1, 0, false, nullptr},
      {"another type", kInfantry, 1, Hex(3, 2), false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CWorld world;
    RecordingGameShellPort shell;
    Build(world);
    world.SetPort(&shell);
    world.gameState.designatedHex = c.designated;
    CUnitList& unit = AddInfantry(world, 0x01800001, c.owner, Hex(2, 2));
    // Only the recorded type number changes while the unit's type pointer stays as it was, so the
    // win has to be decided by that number.
    unit.rec.typeNumber = c.type;
    LeaveHex(world, unit);
    ASSERT_TRUE(EnterHex(world, unit, Hex(3, 2), 0));
    EXPECT_EQ(world.gameState.outcome, c.wins ? 3u : 0u);
    EXPECT_EQ(world.gameState.winners.Has(c.owner), c.wins);
    const std::vector<std::string> events = shell.CallsOf("PostGameEvent");
    // Comparing the whole list also proves that the end of the game is posted once, not repeated.
    if (c.wins)
      EXPECT_EQ(events, std::vector<std::string>{c.event});
    else
      EXPECT_TRUE(events.empty());
  }
}

}  // namespace hex_entry_test
