// A new game's air wings: an aircraft on the hex of a carrier of its own region that may hold it and
// has room goes aboard as the carrier's attached wing; anything else stays where the order of battle
// put it.
#include "units/starting_air_wings.h"

#include <gtest/gtest.h>

#include "support/carrier_world.h"
#include "units/transport_fields.h"
#include "units/unit_stack.h"

namespace starting_air_wings_test {

using namespace carrier_world;

constexpr uint16_t kLauncher = 1;  // a placed launcher
constexpr uint16_t kRocket = 4;    // the warship type serves as the launcher's rockets

// The carrier sea with a carrier of region 1 at (2, 3): 4 slots per element at strength 3, and the
// wing type boarding ships (one slot an element) and standing at sea as an aircraft does.
struct WingsWorld {
  WingsWorld() {
    BuildSea(world);
    world.unitTypes[kCarrier].byte13 = 4;
    world.unitTypes[kWing].byte167 = 1;
  }
  CWorld world;
};

bool Aboard(CWorld& world, const CUnitList& unit, const CUnitList& carrier) {
  return unit.rec.carrier == carrier.rec.storedIdentity && (unit.rec.flags & unit_flags::kCarried) != 0 &&
         !OnHex(world, unit, carrier.Position()) &&
         (unit.rec.confirmedOrders.word[order_word::kWord13] & kMissionMode) != 0 &&
         (unit.rec.workingOrders.word[order_word::kWord13] & kMissionMode) != 0;
}

TEST(StartingAirWings, AnAircraftOnItsRegionsCarrierGoesAboardWhenTheCarrierMayHoldItAndHasRoom) {
  struct Case {
    const char* name;
    int wingRegion;
    uint32_t wingHex;
    float wingStrength;
    uint8_t boardMask;
    bool aboard;
  };
  const Case cases[] = {
      {"on the carrier's hex", 1, Hex(2, 3), 12.0f, 1u << 2, true},
      {"all twelve slots taken", 1, Hex(2, 3), 12.4f, 1u << 2, true},
      {"one element more than the room", 1, Hex(2, 3), 13.0f, 1u << 2, false},
      {"boarding air bases only", 1, Hex(2, 3), 12.0f, 1u << 1, false},
      {"of another region", 2, Hex(2, 3), 12.0f, 1u << 2, false},
      {"a hex away", 1, Hex(3, 3), 12.0f, 1u << 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WingsWorld w;
    w.world.unitTypes[kWing].byte168 = c.boardMask;
    CUnitList& carrier = AddOfType(w.world, 0x01800001, 1, kCarrier, Hex(2, 3), 3.0f);
    CUnitList& wing = AddOfType(w.world, 0x01800002, c.wingRegion, kWing, c.wingHex, c.wingStrength);
    EXPECT_EQ(BoardStartingAirWings(w.world), c.aboard ? 1 : 0);
    EXPECT_EQ(Aboard(w.world, wing, carrier), c.aboard);
    EXPECT_EQ(carrier.rec.stackNext, c.aboard ? wing.rec.storedIdentity : 0u);
    if (!c.aboard) {
      EXPECT_TRUE(OnHex(w.world, wing, c.wingHex));
    }
  }
}

// Two wings on one carrier: the first fills its slots and the second stays on the hex; a second run
// puts nothing more aboard. Rockets go aboard a placed launcher, whose stack answers to the launcher
// bit of the board mask, not to its category.
TEST(StartingAirWings, WingsFillTheRoomInTurnAndRocketsBoardTheirLauncher) {
  WingsWorld w;
  w.world.unitTypes[kWing].byte168 = 1u << 2;
  CUnitList& carrier = AddOfType(w.world, 0x01800001, 1, kCarrier, Hex(2, 3), 3.0f);
  CUnitList& first = AddOfType(w.world, 0x01800002, 1, kWing, Hex(2, 3), 8.0f);
  CUnitList& second = AddOfType(w.world, 0x01800003, 1, kWing, Hex(2, 3), 8.0f);
  EXPECT_EQ(BoardStartingAirWings(w.world), 1);
  EXPECT_EQ(BoardStartingAirWings(w.world), 0);
  EXPECT_NE(Aboard(w.world, first, carrier), Aboard(w.world, second, carrier));

  WingsWorld l;
  UnitType& launcher = l.world.unitTypes[kLauncher];
  launcher = UnitType{};
  launcher.typeFlags = unit_type_flags::kStructure;
  launcher.hexKindByte = kLauncherHexKind;
  launcher.byte13 = 8;
  UnitType& rocket = l.world.unitTypes[kRocket];
  rocket.category = 1;
  rocket.byte167 = 1;
  rocket.byte168 = kPlacedCarrierClass;
  CUnitList& site = AddOfType(l.world, 0x01800001, 1, kLauncher, Hex(2, 3), 1.0f);
  site.rec.flags |= unit_flags::kStructure;
  CUnitList& rockets = AddOfType(l.world, 0x01800002, 1, kRocket, Hex(2, 3), 4.0f);
  EXPECT_EQ(BoardStartingAirWings(l.world), 1);
  EXPECT_TRUE(Aboard(l.world, rockets, site));
}

}  // namespace starting_air_wings_test
