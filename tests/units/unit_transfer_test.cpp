// Units going aboard a carrier: whole units on the map, element pools one element at a time, and
// strength handed back to the reserve; then a carrier's loading of waiting pools during its turn.
#include "units/unit_transfer.h"

#include <gtest/gtest.h>

#include <array>

#include "support/movement_world.h"
#include "units/carrier_loading.h"
#include "units/free_unit_turn_state.h"
#include "units/transport_fields.h"
#include "units/unit_combat_fields.h"
#include "units/unit_stack.h"
#include "world/unit_order_bits.h"
#include "world/unit_schedule.h"

namespace unit_transfer_test {

using namespace movement_world;
namespace w = order_word;

constexpr uint16_t kShip = 2;
constexpr uint16_t kPool = 3;
constexpr uint32_t kBoarding = 0x10000000;
constexpr uint32_t kForced = 0x80000000u;
constexpr uint32_t kLoadRequest = 0x8000000;
constexpr int kAttachedKind = 5;

class UnitTransfer : public ::testing::Test {
 protected:
  void SetUp() override {
    Build(world);
    world.unitTypes.resize(4);
    UnitType& ship = world.unitTypes[kShip];
    ship.speed = 300;
    ship.capacity = 100.0f;  // load by weight, per element
    ship.supplyCapacity = 1.0f;
    ship.byte13 = 4;  // slots per element
    ship.category = 2;
    UnitType& pool = world.unitTypes[kPool];
    pool.byte167 = 1;    // room one element takes
    pool.byte168 = 0x4;  // carried by category-2 carriers
    world.unitTypes[kInfantry].weight = 1.0f;
  }
  CUnitList& Ship(uint32_t id, uint32_t hex, float strength = 1.0f) {
    CUnitList& ship = AddInfantry(world, id, 1, hex);
    ship.rec.typeNumber = kShip;
    ship.type = &world.unitTypes[kShip];
    ship.rec.category = ship.rec.branch = 2;
    ship.rec.strength = ship.rec.fullStrength = strength;
    return ship;
  }
  // An element pool of `owner` waiting in its reserve (filed with the attached units).
  CUnitList& Pool(uint32_t id, float strength, int owner = 1) {
    CUnitList& pool = AddInfantry(world, id, owner, Hex(1, 1));
    world.RemoveUnitFromHex(*world.map.CellIndexOf(pool.Position()), pool);
    pool.rec.column = pool.rec.row = 0;
    pool.rec.typeNumber = kPool;
    pool.type = &world.unitTypes[kPool];
    pool.rec.category = kAttachedKind;
    pool.rec.flags |= unit_flags::kCarried;
    pool.rec.strength = pool.rec.fullStrength = strength;
    pool.rec.confirmedOrders.word[w::kDeployment] = order_word15::kReserve;
    FileUnit(world, pool);
    return pool;
  }
  void OrderToBoard(CUnitList& unit, const CUnitList& carrier, uint8_t count) {
    UnitOrders& orders = unit.rec.confirmedOrders;
    orders.word[w::kKinds] |= kBoarding;
    orders.word[w::kSecondUnit] = carrier.rec.storedIdentity;
    SetOrderByte43Value(orders, count);
  }
  std::vector<CUnitList*> Aboard(const CUnitList& carrier) { return StackMembers(world, carrier); }
  CWorld world;
};

// A unit standing with the ship boards it whole: off its hex, first in the ship's stack, its cargo
// taken over; its boarding order is done. A carrier that is the unit itself, gone or in the reserve
// ends the order, also when the order is forced past the position and room tests.
TEST_F(UnitTransfer, AUnitAtTheShipBoardsWholeAndAnUnusableCarrierEndsTheOrder) {
  CUnitList& ship = Ship(0x100, Hex(3, 3));
  CUnitList& infantry = AddInfantry(world, 0x200, 1, Hex(3, 3));
  CargoStock(infantry.rec) = 5.0f;
  OrderToBoard(infantry, ship, 0);
  TransferWithTargetUnit(world, infantry, nullptr, false);
  EXPECT_EQ(infantry.rec.carrier, ship.rec.storedIdentity);
  EXPECT_EQ(Aboard(ship), std::vector<CUnitList*>{&infantry});
  EXPECT_FALSE(OnHex(world, infantry, Hex(3, 3)));
  EXPECT_EQ(infantry.Position(), 0u);
  EXPECT_EQ(infantry.rec.confirmedOrders.word[w::kKinds] & kBoarding, 0u);
  EXPECT_EQ(CargoStock(infantry.rec), 0.0f);
  EXPECT_FLOAT_EQ(CargoStock(ship.rec) + SupplyStock(ship.rec), 5.0f);

  struct Case {
    const char* what;
    bool self, dead, reserve, forced;
  };
  for (const Case& c :
       {Case{"itself", true, false, false, false}, Case{"dead", false, true, false, false},
        Case{"dead, forced", false, true, false, true}, Case{"in reserve", false, false, true, false}}) {
    CUnitList& other = Ship(0x300 + c.dead * 2 + c.reserve * 4 + c.forced, Hex(5, 5));
    if (c.reserve) other.rec.confirmedOrders.word[w::kDeployment] = order_word15::kReserve;
    CUnitList& unit = AddInfantry(world, 0x400 + other.rec.id, 1, Hex(5, 5));
    OrderToBoard(unit, c.self ? unit : other, 0);
    if (c.forced) unit.rec.confirmedOrders.word[w::kExtraFlags] |= kForced;
    if (c.dead) other.rec.flags |= unit_flags::kDead;
    TransferWithTargetUnit(world, unit, c.self ? &unit : &other, false);
    EXPECT_EQ(unit.rec.carrier, 0u) << c.what;
    EXPECT_EQ(unit.rec.confirmedOrders.word[w::kKinds] & kBoarding, 0u) << c.what;
    EXPECT_TRUE(OnHex(world, unit, Hex(5, 5))) << c.what;
  }
}

// Away from the ship the unit heads for it; the order stays on. Without room (by weight) it ends.
// A passenger with a follow-up hex sends its ship there; the ship asks its AI for six escorts of kind 7
// at the follow-up hex and at its own hex, naming itself there.
TEST_F(UnitTransfer, AShipSettingOutWithTroopsAsksItsAiForEscorts) {
  CUnitList& ship = Ship(0x100, Hex(3, 3));
  CUnitList& infantry = AddInfantry(world, 0x200, 1, Hex(3, 3));
  OrderToBoard(infantry, ship, 0);
  infantry.rec.confirmedOrders.word[w::kKinds] |= 0x10;  // a follow-up hex (by air: no harbour search)
  infantry.rec.confirmedOrders.word[w::kSecondHex] = Hex(7, 3);
  TransferWithTargetUnit(world, infantry, nullptr, false);
  EXPECT_EQ(ship.rec.confirmedOrders.word[w::kDestination], Hex(7, 3));
  std::vector<std::array<uint32_t, 4>> asked;  // kind, hex, unit, needed; the stack holds the newest first
  AiRequest* taken = world.aiRequests.TakeAll(1);
  for (AiRequest* r = taken; r != nullptr; r = r->next) {
    EXPECT_EQ(r->priority, 8000);
    asked.insert(asked.begin(),
                 {static_cast<uint32_t>(r->kind), r->hex, r->targetUnitId, static_cast<uint32_t>(r->needed)});
  }
  if (taken != nullptr) world.aiRequests.Recycle(taken);
  const std::vector<std::array<uint32_t, 4>> expected = {{7, Hex(7, 3), 0, 6}, {7, Hex(3, 3), ship.rec.id, 6}};
  EXPECT_EQ(asked, expected);
}

TEST_F(UnitTransfer, AUnitAwayFromTheShipHeadsForItAndOneTooHeavyIsRefused) {
  CUnitList& ship = Ship(0x100, Hex(6, 3));
  CUnitList& infantry = AddInfantry(world, 0x200, 1, Hex(2, 3));
  OrderToBoard(infantry, ship, 0);
  TransferWithTargetUnit(world, infantry, nullptr, false);
  EXPECT_EQ(infantry.rec.carrier, 0u);
  EXPECT_EQ(infantry.rec.confirmedOrders.word[w::kDestination], Hex(6, 3));
  EXPECT_NE(infantry.rec.confirmedOrders.word[w::kKinds] & kBoarding, 0u);

  CUnitList& heavy = AddInfantry(world, 0x300, 1, Hex(6, 3));
  heavy.rec.strength = 200.0f;  // weighs 200 against the ship's 100
  OrderToBoard(heavy, ship, 0);
  TransferWithTargetUnit(world, heavy, nullptr, false);
  EXPECT_EQ(heavy.rec.carrier, 0u);
  EXPECT_EQ(heavy.rec.confirmedOrders.word[w::kKinds] & kBoarding, 0u);
  TransferWithTargetUnit(world, heavy, &ship, true);
  EXPECT_EQ(heavy.rec.carrier, ship.rec.storedIdentity) << "forced past the room test";
}

// A pool with no limit (255) hands over one element per call onto the ship's unit of its type, until
// it has fewer than two left: the call that finds it so ends the order, and its element still goes.
TEST_F(UnitTransfer, APoolHandsOverOneElementPerCallUntilBelowTwo) {
  CUnitList& ship = Ship(0x100, Hex(3, 3), 4.0f);  // 16 slots
  CUnitList& pool = Pool(0x200, 3.0f);
  OrderToBoard(pool, ship, 255);
  TransferWithTargetUnit(world, pool, nullptr, false);
  ASSERT_EQ(Aboard(ship).size(), 1u);
  CUnitList& element = *Aboard(ship)[0];
  EXPECT_EQ(element.rec.typeNumber, kPool);
  EXPECT_FLOAT_EQ(element.rec.strength, 1.0f);
  EXPECT_EQ(element.rec.carrier, ship.rec.storedIdentity);
  EXPECT_FLOAT_EQ(pool.rec.strength, 2.0f);
  for (const float left : {1.0f, 0.0f}) {
    EXPECT_NE(pool.rec.confirmedOrders.word[w::kKinds] & kBoarding, 0u) << left;
    TransferWithTargetUnit(world, pool, nullptr, false);
    EXPECT_EQ(Aboard(ship).size(), 1u) << "the element joins the one aboard";
    EXPECT_FLOAT_EQ(pool.rec.strength, left);
  }
  EXPECT_FLOAT_EQ(element.rec.strength, 3.0f);
  EXPECT_EQ(pool.rec.confirmedOrders.word[w::kKinds] & kBoarding, 0u) << "below two: the order is over";
  EXPECT_EQ(pool.rec.confirmedOrders.word[w::kSecondUnit], 0u);
}

// Strength handed back joins the owner's reserve unit of the type; the unit's orders end.
TEST_F(UnitTransfer, StrengthHandedBackJoinsTheReserveUnitOfTheType) {
  CUnitList& reserve = Pool(0x200, 3.0f);
  CUnitList& ship = Ship(0x100, Hex(3, 3), 4.0f);
  CUnitList& aboard = Pool(0x300, 5.0f);
  AddToStack(world, ship, aboard, true);
  aboard.rec.confirmedOrders.word[w::kDeployment] = 0;
  aboard.rec.confirmedOrders.word[w::kDestination] = Hex(2, 2);
  SetOrderByte43Value(aboard.rec.confirmedOrders, 2);
  ReleaseStrengthToReserve(world, aboard);
  EXPECT_FLOAT_EQ(reserve.rec.strength, 5.0f);
  EXPECT_FLOAT_EQ(aboard.rec.strength, 3.0f);
  EXPECT_EQ(aboard.rec.confirmedOrders.word[w::kDestination], 0u);
}

// Whole elements of a unit go into another region's reserve (a deal's hand-over): joining that
// region's reserve unit of the type, or making one; never more than the rounded strength (a count
// read unsigned from a negative value asks for all), a rest below one element kept as none.
TEST_F(UnitTransfer, ElementsReturnedToAReserveJoinOrMakeThatRegionsUnitOfTheType) {
  struct Case {
    float strength;
    uint32_t most;
    bool receiverHasOne;
    float left;
    float received;  // the receiver's reserve strength of the type afterwards (0: no unit)
  };
  const Case cases[] = {
      {5.4f, 2, true, 3.4f, 5.0f},  {5.4f, 9, false, 0.0f, 5.0f}, {5.4f, 0xFFFFFFFFu, true, 0.0f, 8.0f},
      {6.0f, 5, false, 1.0f, 5.0f}, {0.4f, 3, false, 0.4f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.strength << " asked " << c.most);
    SetUp();
    if (c.receiverHasOne) Pool(0x200, 3.0f, 2);
    CUnitList& ship = Ship(0x100, Hex(3, 3), 4.0f);
    CUnitList& aboard = Pool(0x300, c.strength);
    AddToStack(world, ship, aboard, true);
    aboard.ReturnToReserve(world, 2, c.most);
    EXPECT_FLOAT_EQ(aboard.rec.strength, c.left);
    float received = 0.0f;
    int units = 0;
    world.ForEachUnit([&](CUnitList& unit) {
      if (unit.IsLive() && unit.rec.owner == 2 && unit.rec.typeNumber == kPool && InReserve(unit.rec)) {
        received += unit.rec.strength;
        ++units;
      }
      return true;
    });
    EXPECT_FLOAT_EQ(received, c.received);
    EXPECT_LE(units, 1) << "the elements join the one reserve unit";
  }
}

class CarrierLoading : public UnitTransfer {
 protected:
  bool Load(CUnitList& carrier) {
    FreeTurnState turn{world, carrier};
    turn.type = carrier.type;
    turn.mayStay = true;
    turn.supplyLevel = 2;
    carrier.rec.longCountdown = 0;
    LoadWaitingUnits(turn);
    return (carrier.rec.flags & kLoadRequest) != 0;
  }
};

// The room left is truncated: 4 slots less 1.4 in use leave 2, so a pool whose element takes 3 stays
// behind (rounded it would have fitted) while one whose element takes 2 goes aboard.
TEST_F(CarrierLoading, TheFreeRoomIsTruncated) {
  for (const uint8_t size : {3, 2}) {
    SetUp();
    world.unitTypes[kInfantry].byte167 = 1;
    CUnitList& ship = Ship(0x100, Hex(3, 3));
    CUnitList& aboard = AddInfantry(world, 0x150, 1, Hex(3, 3));
    aboard.rec.strength = 1.4f;
    AddToStack(world, ship, aboard, false);
    CUnitList& pool = Pool(0x200, 5.0f);
    world.unitTypes[kPool].byte167 = size;
    pool.rec.confirmedOrders.word[w::kKinds] |= kBoarding;
    EXPECT_EQ(Load(ship), size == 2) << "size " << int{size};
    EXPECT_FLOAT_EQ(pool.rec.strength, size == 2 ? 4.0f : 5.0f);
  }
}

// Order byte 3 of 0x80 alone loads nothing, and 0 only a pool whose boarding order is on (one element:
// its count of 1 is then spent). With a loading mask (0x84) the carrier takes, visit by visit, one
// element of the lowest waiting pool of a matching kind, asking to be visited again, until its room is
// full; then its request is cleared.
TEST_F(CarrierLoading, TheMaskSelectsThePoolsAndOneElementPerVisitFillsTheRoom) {
  CUnitList& ship = Ship(0x100, Hex(3, 3));  // 4 slots
  world.unitTypes[kPool].byte153 = 0x1;      // answers to mask 9
  CUnitList& idle = Pool(0x180, 5.0f);
  CUnitList& asked = Pool(0x200, 5.0f);
  asked.rec.confirmedOrders.word[w::kKinds] |= kBoarding;
  SetOrderByteValue(ship.rec.confirmedOrders, kOrderByte3, 0x80);
  EXPECT_FALSE(Load(ship));
  SetOrderByteValue(ship.rec.confirmedOrders, kOrderByte3, 0x00);
  EXPECT_TRUE(Load(ship));
  EXPECT_FLOAT_EQ(asked.rec.strength, 4.0f);
  EXPECT_FLOAT_EQ(idle.rec.strength, 5.0f);
  EXPECT_FALSE(Load(ship)) << "no pool has its boarding order on";
  SetOrderByteValue(ship.rec.confirmedOrders, kOrderByte3, 0x84);
  int visits = 0;
  while (Load(ship)) ++visits;
  EXPECT_EQ(visits, 3);
  EXPECT_FLOAT_EQ(idle.rec.strength, 2.0f);
  float aboard = 0.0f;
  for (CUnitList* member : Aboard(ship)) aboard += member->rec.strength;
  EXPECT_FLOAT_EQ(aboard, 4.0f);
  EXPECT_EQ(ship.rec.flags & kLoadRequest, 0u);
}

}  // namespace unit_transfer_test
