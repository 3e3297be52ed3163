// Unit orders on two machines: the full order's meeting at a base, the reserve bookkeeping of code
// 338 and the cancel's default stance, posted from both machines, keep the digests equal after every
// tick; and orders posted and carried out on the machines' own threads while a reader thread reads
// the units as the map frame does (run it under ThreadSanitizer).
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "command_world.h"
#include "lockstep_harness.h"
#include "units/route_waypoints.h"
#include "units/unit_shared_reads.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/simulation_tables.h"
#include "world/unit_order_bits.h"
#include "world/unit_path.h"
#include "world/unit_type.h"

namespace unit_orders_lockstep_test {

namespace code = command_code;

constexpr uint32_t kMover = 0x01800001;     // region 1's ground unit
constexpr uint32_t kShip = 0x01800002;      // region 1's ship, which the mover meets
constexpr uint32_t kHeldUnit = 0x02800001;  // region 2's unit held in the reserve at its base
constexpr uint32_t kMeetOrder = 9;          // an order type that meets a unit at its base
constexpr uint32_t kMoveOrder = 1;          // the plain move the meeting gives the ship
constexpr uint16_t kGroundType = 1, kNavalType = 2, kBaseType = 3;
constexpr uint32_t kStance2 = 2u << 12;  // setting 6 = 2 of a settings word

uint32_t Hex(int column, int row) { return PackHexPosition(column, row); }
const uint32_t kMoverHex = Hex(1, 1), kShipHex = Hex(6, 6), kShipBaseHex = Hex(6, 4), kFarBaseHex = Hex(1, 6);
const uint32_t kHeldBaseHex = Hex(3, 3);

CUnitList* AddUnit(CWorld& world, uint32_t id, int region, uint32_t hex, uint16_t type, bool structure) {
  auto made = std::make_unique<CUnitList>();
  made->rec.id = id;
  made->rec.typeNumber = type;
  made->rec.owner = static_cast<uint8_t>(region);
  made->rec.column = static_cast<int16_t>(HexColumn(hex));
  made->rec.row = static_cast<int16_t>(HexRow(hex));
  made->rec.positionByte = kHexCentrePosition;
  made->rec.strength = 5.0f;
  if (structure) made->rec.flags = unit_flags::kStructure;
  made->type = &world.unitTypes[type];
  CUnitList* added = world.AddUnit(std::move(made));
  world.InsertUnitOnHex(*world.map.CellIndexOf(hex), *added);
  return added;
}

void Build(CWorld& world) {
  BuildCommandWorld(world, 3, 1000);
  world.terrainTypes.assign(1, TerrainType{});
  world.terrainTypes[0].values12[0] = 10;
  world.terrainTypes[0].values12[13] = 10;
  world.unitTypes.resize(4);
  world.unitTypes[kNavalType].group = 13;
  world.unitTypes[kGroundType].setupCounters[type_count::kAvailable] = 1;
  for (int region = 1; region <= 3; ++region) {
    CRegion& record = *world.PlayerRegion(region);
    record.confirmed.sharingFlags = record.working.sharingFlags = 0x140;
    record.confirmed.defaultOrderSettings = record.working.defaultOrderSettings = kStance2;
  }
  AddUnit(world, kMover, 1, kMoverHex, kGroundType, false);
  AddUnit(world, kShip, 1, kShipHex, kNavalType, false);
  AddUnit(world, 0x01800003, 1, kShipBaseHex, kBaseType, true);
  AddUnit(world, 0x01800004, 1, kFarBaseHex, kBaseType, true);
  CUnitList* base = AddUnit(world, 0x02800002, 2, kHeldBaseHex, kBaseType, true);
  base->rec.counters[0] = 1;
  CUnitList* held = AddUnit(world, kHeldUnit, 2, kHeldBaseHex, kGroundType, false);
  for (UnitOrders* block : {&held->rec.confirmedOrders, &held->rec.workingOrders})
    block->word[order_word::kMask] = order_word12::kRefit;
  world.PlayerRegion(2)->mapReserveCount = 1;
}

// The order-type table for the length of a test: the meeting order and the plain move.
class ScopedOrderTypes {
 public:
  ScopedOrderTypes() : saved_(SimTables().orders) {
    SimTables().orders.assign(16, OrderDefinition{});
    SimTables().orders[kMeetOrder].orderWord = order_word11::kMeetAtBase;
    SimTables().orders[kMoveOrder].orderWord = 0x800000;  // a destination kind
  }
  ~ScopedOrderTypes() { SimTables().orders = saved_; }

 private:
  std::vector<OrderDefinition> saved_;
};

std::unique_ptr<CGameCommand> UnitCommand(CWorld& world, uint32_t commandCode, int region, uint32_t unit) {
  auto command = CGameCommand::Init(world, commandCode, region);
  command->rec.arg1 = static_cast<int32_t>(unit);
  return command;
}

TEST(UnitOrdersLockstep, AMeetingAReserveReleaseAndACancelFromBothMachinesKeepTheDigestsEqual) {
  const ScopedOrderTypes orders;
  LockstepPair pair(Build, kTestTickWindow, 3);
  auto meet = UnitCommand(pair.host(), code::kIssueMoveOrder, 1, kMover);
  meet->rec.arg2 = static_cast<int32_t>(kMeetOrder);
  meet->rec.arg3 = static_cast<int32_t>(kShip);
  meet->rec.byte0 = 255;  // no stance: the cancel's default stays
  ASSERT_TRUE(CGameCommand::Post(pair.host(), std::move(meet), true));
  auto release = UnitCommand(pair.peer(), code::kSetOrderMask12, 2, kHeldUnit);
  release->rec.arg2 = static_cast<int32_t>(order_word12::kRefit);
  release->rec.arg3 = 0;
  ASSERT_TRUE(CGameCommand::Post(pair.peer(), std::move(release), true));
  // Before it is confirmed the poster's working block already shows the meeting and the default stance.
  const CUnitList& posted = *pair.host().FindUnitById(kMover);
  const uint32_t ship = pair.host().FindUnitById(kShip)->rec.storedIdentity;
  EXPECT_EQ(posted.rec.workingOrders.word[order_word::kSecondUnit], ship);
  EXPECT_EQ(OrderSetting(posted.rec.workingOrders, kStanceSetting), 2u);
  EXPECT_EQ(posted.rec.confirmedOrders.word[order_word::kSecondUnit], 0u);

  ASSERT_EQ(pair.RunTicksTo(1000 + 2 * kTestTickWindow), "");
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    const UnitOrders& mover = world->FindUnitById(kMover)->rec.confirmedOrders;
    EXPECT_EQ(mover.word[order_word::kSecondUnit], world->FindUnitById(kShip)->rec.storedIdentity);
    EXPECT_EQ(mover.word[order_word::kDestination], kShipBaseHex);
    EXPECT_EQ(mover.word[order_word::kKinds], order_word11::kMeetAtBase | order_word11::kMeeting);
    EXPECT_EQ(OrderSetting(mover, kStanceSetting), 2u);
    const UnitOrders& ship = world->FindUnitById(kShip)->rec.confirmedOrders;
    EXPECT_EQ(ship.word[order_word::kDestination], kShipBaseHex);
    EXPECT_EQ(ship.word[order_word::kOrderType], kMoveOrder);
    EXPECT_EQ(world->PlayerRegion(2)->mapReserveCount, 0);
    EXPECT_EQ(world->FindUnitById(0x02800002)->rec.counters[0], 0);
    EXPECT_EQ(world->FindUnitById(kHeldUnit)->rec.confirmedOrders.word[order_word::kMask], 0u);
  }
  // Only the releasing player's machine counts the type's units it deployed.
  const UnitType& hostType = pair.host().unitTypes[kGroundType];
  const UnitType& peerType = pair.peer().unitTypes[kGroundType];
  EXPECT_EQ(hostType.setupCounters[type_count::kAvailable], 1);
  EXPECT_EQ(hostType.setupCounters[type_count::kDeployed], 0);
  EXPECT_EQ(peerType.setupCounters[type_count::kAvailable], 0);
  EXPECT_EQ(peerType.setupCounters[type_count::kDeployed], 1);
}

// A move order followed by its waypoints on two machines: at the due tick both give the mover the
// route from its hex through the waypoints to its goal; a region's waypoints for another region's
// unit change nothing. The digests stay equal after every tick.
TEST(UnitOrdersLockstep, AMoveOrdersWaypointsReachBothMachines) {
  const ScopedOrderTypes orders;
  LockstepPair pair(Build, kTestTickWindow, 7);
  const uint32_t goal = Hex(5, 1);
  const std::vector<uint32_t> via = {Hex(3, 4), Hex(5, 4)};
  auto move = UnitCommand(pair.host(), code::kIssueMoveOrder, 1, kMover);
  move->rec.arg0 = goal;
  move->rec.arg2 = static_cast<int32_t>(kMoveOrder);
  move->rec.byte0 = 255;
  ASSERT_TRUE(CGameCommand::Post(pair.host(), std::move(move), true));
  auto route = UnitCommand(pair.host(), code::kSetRouteWaypoints, 1, kMover);
  route->SetPayload(RouteWaypointsPayload(via));
  ASSERT_TRUE(CGameCommand::Post(pair.host(), std::move(route), true));
  auto foreign = UnitCommand(pair.peer(), code::kSetRouteWaypoints, 2, kMover);
  foreign->SetPayload(RouteWaypointsPayload(std::vector<uint32_t>{Hex(1, 6)}));
  ASSERT_TRUE(CGameCommand::Post(pair.peer(), std::move(foreign), true));

  ASSERT_EQ(pair.RunTicksTo(1000 + kTestTickWindow + 1), "");
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    const CUnitPath* path = world->FindUnitById(kMover)->paths[0].get();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->head.waypoints[0], kMoverHex);
    EXPECT_EQ(path->head.waypoints[1], via[0]);
    EXPECT_EQ(path->head.waypoints[2], via[1]);
    EXPECT_EQ(path->head.waypoints[3], path->head.goal);
    EXPECT_EQ(path->head.waypoints[4], 0u);
  }
}

// The waypoints' payload: whole hexes, at most a route's worth; anything else reads as none.
TEST(RouteWaypointsPayload, ReadsBackWholeHexesOnly) {
  const std::vector<uint32_t> five = {Hex(1, 1), Hex(2, 2), Hex(3, 3), Hex(4, 4), Hex(5, 5)};
  EXPECT_EQ(RouteWaypointsOfPayload(RouteWaypointsPayload(five)), five);
  std::vector<uint8_t> six = RouteWaypointsPayload(five);
  six.insert(six.end(), 4, 1);
  std::vector<uint8_t> ragged = RouteWaypointsPayload(five);
  ragged.pop_back();
  for (const std::vector<uint8_t>& bad : {six, ragged, std::vector<uint8_t>{}})
    EXPECT_TRUE(RouteWaypointsOfPayload(bad).empty()) << bad.size();
}

// What the map frame reads of every unit on the map, each field whole.
uint64_t ReadAsTheFrameDoes(CWorld& world) {
  uint64_t sum = 0;
  for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell) {
    world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
      sum += unit_reads::Flags(unit) + unit_reads::Owner(unit) + unit_reads::TypeNumber(unit) +
             unit_reads::Position(unit) + LoadUnitField(unit.rec.moveFlags) + LoadUnitField(unit.rec.carrier) +
             LoadUnitField(unit.rec.positionByte) + (unit_reads::Type(unit) != nullptr);
      for (int word = 0; word < 16; ++word)
        sum += unit_reads::WorkingOrderWord(unit, word) + LoadOrderWord(unit.rec.confirmedOrders, word);
      return true;
    });
  }
  return sum;
}

TEST(UnitOrdersLockstep, OrdersPostedAndCarriedOutWhileTheFrameReadsTheUnits) {
  const ScopedOrderTypes orders;
  LockstepPair pair(Build, kTestTickWindow, 5);
  std::atomic<bool> posting{true};
  std::thread frame([&] {
    uint64_t sink = 0;
    // At least one read, however late the thread starts on a loaded machine.
    do sink += ReadAsTheFrameDoes(pair.host());
    while (posting.load());
    EXPECT_NE(sink, 0u);
  });
  pair.StartClocks();
  std::mt19937 random(17);
  for (int i = 0; i < 600; ++i) {
    uint32_t commandCode = 336 + random() % 23;
    if (commandCode == 340 || commandCode == 355) commandCode = code::kIssueMoveOrder;
    auto command = UnitCommand(pair.host(), commandCode, 1, random() % 2 == 0 ? kMover : kShip);
    command->rec.arg0 = Hex(static_cast<int>(random() % 8), static_cast<int>(random() % 8));
    command->rec.arg2 = commandCode == code::kIssueMoveOrder
                            ? static_cast<int32_t>(random() % 2 == 0 ? kMeetOrder : kMoveOrder)
                            : static_cast<int32_t>(random() % 16);
    command->rec.arg3 =
        commandCode == code::kIssueMoveOrder ? static_cast<int32_t>(kShip) : static_cast<int32_t>(random() % 2);
    command->rec.byte0 = static_cast<uint8_t>(random() % 4);
    CGameCommand::Post(pair.host(), std::move(command), true);
    if (i % 8 == 0) std::this_thread::yield();
  }
  pair.FinishClocks();
  posting.store(false);
  frame.join();
  EXPECT_EQ(pair.DigestDifference(), "");
}

}  // namespace unit_orders_lockstep_test
