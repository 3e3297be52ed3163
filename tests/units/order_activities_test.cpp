// The order activities of a free unit, one at a time on the small worlds: the pairing of a unit
// bound for a voyage with a carrier, the landing order a loaded unit hands its stack, the occupancy
// kind a unit marks on its hex, and the pick-up of waiting units from its own and the six hexes
// around it.
#include "units/order_activities.h"

#include <gtest/gtest.h>

#include "support/two_shores_world.h"
#include "units/free_unit_turn_state.h"
#include "units/unit_numbers.h"
#include "world/region.h"
#include "world/unit_order_bits.h"

namespace order_activities_test {

using namespace two_shores_world;
namespace w = order_word;

constexpr uint16_t kAirTransport = 5;
constexpr uint32_t kVoyage = 0x10;               // order word 11: board a carrier toward the second hex
constexpr uint32_t kMarksHex = 0x20;             // order word 11
constexpr uint32_t kPickUp = 0x8000000;          // order word 11
constexpr uint32_t kBoarding = 0x10000000;       // order word 11
constexpr uint32_t kCarrierAssigned = 0x20000;   // unit flags of the paired unit
constexpr uint32_t kCarrierReserved = 0x200000;  // unit flags of its carrier
constexpr uint8_t kOccupancyKind = 0x8;

// Runs the activities as the free turn does, on a unit its owner lets stand where it is.
bool RunActivities(CWorld& world, CUnitList& unit, bool mayStay = true) {
  FreeTurnState turn{world, unit};
  turn.mayStay = mayStay;
  return RunOrderActivities(turn);
}

// Two shores with an air transport type (category 1, group 12, room for 50 per element).
void BuildWithAirTransport(CWorld& world) {
  BuildTwoShores(world);
  world.unitTypes.resize(kEmbarkationTransport + 1);
  UnitType& air = world.unitTypes[kAirTransport];
  air.category = 1;
  air.group = 12;
  air.capacity = 50.0f;
  air.speed = 600;
  world.unitTypes[kInfantry].weight = 1.0f;
  world.unitTypes[kInfantry].speed = 20;
}

CUnitList& AddOfType(CWorld& world, uint32_t id, int region, uint16_t type, uint32_t hex) {
  CUnitList& unit = AddInfantry(world, id, region, hex);
  unit.rec.typeNumber = type;
  unit.type = &world.unitTypes[type];
  unit.rec.category = unit.type->category;
  unit.rec.branch = unit.type->category;
  return unit;
}

void SetKinds(CUnitList& unit, uint32_t kinds) {
  unit.rec.confirmedOrders.word[w::kKinds] = kinds;
  CopyOrders(unit.rec.workingOrders, unit.rec.confirmedOrders);
}

// A unit bound for a voyage is paired with the nearest free air transport of its owner: both name
// each other and carry the pairing flags. A transport of another owner, a busy one or one without
// room is passed over; the search waits while the unit's long clock runs.
TEST(OrderActivities, AVoyagePairsTheUnitWithTheNearestFreeCarrierOfItsOwner) {
  struct Case {
    const char* name;
    int nearOwner;
    uint32_t nearKinds;
    float nearStrength;
    uint8_t longCountdown;
    bool pairedNear;
    bool pairedFar;
  };
  const Case cases[] = {
      {"the nearer one", 1, 0, 1.0f, 0, true, false},
      {"the nearer is another region's", 2, 0, 1.0f, 0, false, true},
      {"the nearer is on a move", 1, order_word11::kGoToDestination, 1.0f, 0, true, false},
      {"the nearer has another task", 1, kPickUp, 1.0f, 0, false, true},
      {"the nearer has no room for ten", 1, 0, 0.1f, 0, false, true},
      {"the long clock runs", 1, 0, 1.0f, 5, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CWorld world;
    BuildWithAirTransport(world);
    CUnitList& unit = AddInfantry(world, 0x20, 1, Hex(1, 3));
    unit.rec.longCountdown = c.longCountdown;
    SetKinds(unit, kVoyage);
    unit.rec.confirmedOrders.word[w::kSecondHex] = Hex(8, 3);
    CUnitList& near = AddOfType(world, 0x30, c.nearOwner, kAirTransport, Hex(2, 3));
    near.rec.strength = c.nearStrength;
    SetKinds(near, c.nearKinds);
    CUnitList& far = AddOfType(world, 0x31, 1, kAirTransport, Hex(3, 6));
    RebuildUnitSchedules(world);
    RunActivities(world, unit);
    const uint32_t word8 = unit.rec.confirmedOrders.word[w::kSecondUnit];
    for (const auto& [carrier, paired] : {std::pair{&near, c.pairedNear}, std::pair{&far, c.pairedFar}}) {
      EXPECT_EQ(word8 == carrier->rec.storedIdentity, paired) << std::hex << carrier->rec.id;
      EXPECT_EQ(carrier->rec.confirmedOrders.word[w::kSecondUnit] == unit.rec.storedIdentity, paired);
      EXPECT_EQ((carrier->rec.flags & kCarrierReserved) != 0, paired);
    }
    const bool paired = c.pairedNear || c.pairedFar;
    EXPECT_EQ((unit.rec.flags & kCarrierAssigned) != 0, paired);
    EXPECT_EQ((unit.rec.confirmedOrders.word[w::kKinds] & kBoarding) != 0, paired);
  }
}

// A pairing whose carrier has set out for another goal is dissolved on both sides.
TEST(OrderActivities, APairingWhoseGoalsPartIsDissolved) {
  CWorld world;
  BuildWithAirTransport(world);
  CUnitList& unit = AddInfantry(world, 0x20, 1, Hex(1, 3));
  unit.rec.longCountdown = 5;
  CUnitList& carrier = AddOfType(world, 0x30, 1, kAirTransport, Hex(2, 3));
  SetKinds(unit, kVoyage | kBoarding);
  unit.rec.flags |= kCarrierAssigned;
  unit.rec.confirmedOrders.word[w::kSecondUnit] = carrier.rec.storedIdentity;
  carrier.rec.flags |= kCarrierReserved;
  carrier.rec.confirmedOrders.word[w::kSecondUnit] = unit.rec.storedIdentity;
  carrier.rec.confirmedOrders.word[w::kDestination] = Hex(8, 6);
  RebuildUnitSchedules(world);
  RunActivities(world, unit);
  EXPECT_EQ(unit.rec.confirmedOrders.word[w::kSecondUnit], 0u);
  EXPECT_EQ(unit.rec.flags & kCarrierAssigned, 0u);
  EXPECT_EQ(unit.rec.confirmedOrders.word[w::kKinds] & kBoarding, 0u);
  EXPECT_EQ(carrier.rec.confirmedOrders.word[w::kSecondUnit], 0u);
  EXPECT_EQ(carrier.rec.flags & kCarrierReserved, 0u);
}

// A ship told to land its stack hands the order on to every member that is not attached: beside its
// second hex it lands them there; with no destination (or at it) it lands them where they are bound;
// a computer region's ship bound elsewhere lands them on the first neighbour at war with its owner,
// a human player's ship does not. The ship's own landing bit is cleared when it hands the order on.
TEST(OrderActivities, AShipHandsTheLandingOrderToItsStack) {
  struct Case {
    const char* name;
    uint32_t second;
    uint32_t destination;
    int32_t status;
    bool handed;
    uint32_t memberSecond;
  };
  const Case cases[] = {
      {"beside its second hex", Hex(7, 3), 0, region_status::kActiveComputer, true, Hex(7, 3)},
      {"two hexes from it", Hex(8, 3), 0, region_status::kActiveComputer, true, Hex(8, 3)},
      // Neighbours 0 and 1 of (6, 3) are sea; 2, the first enemy shore, is (7, 2).
      {"bound elsewhere, the enemy shore beside", 0, Hex(5, 0), region_status::kActiveComputer, true, Hex(7, 2)},
      {"bound elsewhere, a human player's", 0, Hex(5, 0), region_status::kActiveHuman, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CWorld world;
    BuildTwoShores(world);
    for (int row = 0; row < 8; ++row)
      for (int column = kSeaTo + 1; column < 10; ++column) world.map.CellAt(Hex(column, row))->owner = 2;
    world.PlayerRegion(1)->confirmed.warSet.Add(2);
    world.PlayerRegion(1)->status = c.status;
    CUnitList& ship = AddOfType(world, 0x30, 1, kEmbarkationTransport, Hex(6, 3));
    CUnitList& troops = AddInfantry(world, 0x20, 1, Hex(6, 3));
    CUnitList& wing = AddInfantry(world, 0x21, 1, Hex(6, 3));
    AddToStack(world, ship, troops, false);
    AddToStack(world, ship, wing, true);
    SetKinds(ship, kLandStack);
    ship.rec.confirmedOrders.word[w::kSecondHex] = c.second;
    ship.rec.confirmedOrders.word[w::kDestination] = c.destination;
    troops.rec.confirmedOrders.word[w::kSecondHex] = c.second;
    RunActivities(world, ship);
    EXPECT_EQ((troops.rec.confirmedOrders.word[w::kKinds] & kLandStack) != 0, c.handed);
    if (c.handed) {
      EXPECT_EQ(troops.rec.confirmedOrders.word[w::kSecondHex], c.memberSecond);
    }
    EXPECT_EQ(wing.rec.confirmedOrders.word[w::kKinds] & kLandStack, 0u) << "attached units stay aboard";
    EXPECT_EQ((ship.rec.confirmedOrders.word[w::kKinds] & kLandStack) == 0, c.handed);
  }
}

// A unit whose orders mark its hex sets the hex's occupancy kind, only with its type's mark, when it
// is not in the air and may stand there.
TEST(OrderActivities, AUnitMarksItsHexsOccupancyKindOnlyWithEveryCondition) {
  struct Case {
    const char* name;
    uint32_t kinds;
    uint32_t typeFlags;
    uint32_t unitFlags;
    bool mayStay;
    bool marked;
  };
  const Case cases[] = {
      {"every condition", kMarksHex, 0x2000000, 0, true, true},
      {"no order to mark", 0, 0x2000000, 0, true, false},
      {"a type without the mark", kMarksHex, 0, 0, true, false},
      {"in the air", kMarksHex, 0x2000000, 0x100, true, false},
      {"may not stand there", kMarksHex, 0x2000000, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CWorld world;
    BuildTwoShores(world);
    world.unitTypes[kInfantry].typeFlags = c.typeFlags;
    CUnitList& unit = AddInfantry(world, 0x20, 1, Hex(2, 2));
    unit.rec.flags |= c.unitFlags;
    SetKinds(unit, c.kinds);
    world.map.CellAt(Hex(2, 2))->cellFlags = 0;
    RunActivities(world, unit, c.mayStay);
    EXPECT_EQ((world.map.CellAt(Hex(2, 2))->cellFlags & kOccupancyKind) != 0, c.marked);
  }
}

// A carrier ordered to pick up gives one waiting land unit per hex, of its six neighbours and its own
// hex, a boarding step: the one on its hex comes aboard, one beside it makes for it. Not a unit with
// an order, an agent, another region's or one it has no room for. The order stays for its next
// visit; a carrier that cannot carry drops it.
TEST(OrderActivities, ACarrierPicksUpOneWaitingUnitPerHexAroundIt) {
  CWorld world;
  BuildWithAirTransport(world);
  CUnitList& carrier = AddOfType(world, 0x30, 1, kAirTransport, Hex(2, 3));
  carrier.rec.strength = 1.0f;  // room for 50
  SetKinds(carrier, kPickUp);
  CUnitList& neighbourFirst = AddInfantry(world, 0x40, 1, Hex(2, 2));
  CUnitList& neighbourSecond = AddInfantry(world, 0x41, 1, Hex(2, 2));
  CUnitList& own = AddInfantry(world, 0x42, 1, Hex(2, 3));
  CUnitList& ordered = AddInfantry(world, 0x43, 1, Hex(1, 3));
  ordered.rec.confirmedOrders.word[w::kOrderType] = 1;
  CUnitList& foreign = AddInfantry(world, 0x44, 2, Hex(3, 3));
  CUnitList& agent = AddInfantry(world, 0x45, 1, Hex(2, 4));
  agent.rec.flags |= unit_flags::kBaseBound;
  CUnitList& heavy = AddInfantry(world, 0x46, 1, Hex(1, 2));
  heavy.rec.strength = 60.0f;  // weighs more than the room
  for (uint32_t hex : {Hex(2, 2), Hex(2, 3), Hex(1, 3), Hex(3, 3), Hex(2, 4), Hex(1, 2)})
    world.map.CellAt(hex)->occupancy = 0x1;
  RebuildUnitSchedules(world);
  RunActivities(world, carrier);
  auto stepped = [&](const CUnitList& unit) {
    return unit.rec.carrier == carrier.rec.storedIdentity ||
           unit.rec.confirmedOrders.word[w::kDestination] == carrier.Position();
  };
  EXPECT_EQ(own.rec.carrier, carrier.rec.storedIdentity) << "aboard from the carrier's own hex";
  EXPECT_NE(stepped(neighbourFirst), stepped(neighbourSecond)) << "one of the two beside it makes for it";
  for (const CUnitList* passed : {&ordered, &foreign, &agent, &heavy}) EXPECT_FALSE(stepped(*passed)) << passed->rec.id;
  EXPECT_NE(carrier.rec.confirmedOrders.word[w::kKinds] & kPickUp, 0u) << "it picks up again at its next visit";

  world.unitTypes[kAirTransport].capacity = 0.0f;
  RunActivities(world, carrier);
  EXPECT_EQ(carrier.rec.confirmedOrders.word[w::kKinds] & kPickUp, 0u);
}

}  // namespace order_activities_test
