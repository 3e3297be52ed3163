// The order setters on two machines: the posting one makes the working call at once and the confirmed
// call at the due tick, its peer only the confirmed call; both end with equal confirmed blocks.
#include "units/unit_order_setters.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "world/simulation_tables.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace unit_order_setters_test {

uint32_t Hex(int column, int row) { return PackHexPosition(column, row); }

// Each test builds its own worlds, one per simulated machine. The first unit is never passed to
// InsertUnitOnHex here, and its type pointer leads into this object, so a Machine must stay where
// it was built: a copy or move would leave the unit pointing at the old one.
struct Machine {
  static constexpr size_t kTypes = 4;
  Machine() {
    world.AllocateMap(8, 6, 0);
    world.terrainTypes.assign(1, TerrainType{});
    world.terrainTypes[0].values12[0] = 10;
    for (int number = 1; number <= 2; ++number) {
      auto region = std::make_unique<CRegion>();
      region->status = region_status::kActiveComputer;
      region->regionNumber = static_cast<uint8_t>(number);
      // SetRegionRecord takes over the region and its result fills the player slot. Slots 1 and 2
      // are both filled, because the tests look regions up by number through PlayerRegion.
      world.playerSlots[number] = world.SetRegionRecord(number, std::move(region));
    }
    world.gameState.highestSlot = 2;
    type.speed = 100;
    // The table gets its final size before Add stores pointers to its elements. A later resize
    // could move the elements and leave those pointers dangling.
    world.unitTypes.resize(kTypes);
    auto made = std::make_unique<CUnitList>();
    made->rec.id = 0x01800001;
    made->rec.typeNumber = 1;
    made->rec.owner = 1;
    made->rec.strength = 10.0f;
    made->rec.column = 1;
    made->rec.row = 2;
    // The first unit uses the separate type with speed 100, not entry 1 of the world's table, so a
    // test that changes the table does not change this unit's speed.
    made->type = &type;
    unit = world.AddUnit(std::move(made));
  }
  // A unit of the world's type `typeNumber` (below kTypes) on `hex`, linked into its chain.
  CUnitList& Add(uint32_t id, int owner, uint32_t hex, uint16_t typeNumber, bool structure) {
    auto made = std::make_unique<CUnitList>();
    made->rec.id = id;
    made->rec.typeNumber = typeNumber;
    made->rec.owner = static_cast<uint8_t>(owner);
    made->rec.column = static_cast<int16_t>(HexColumn(hex));
    made->rec.row = static_cast<int16_t>(HexRow(hex));
    made->rec.positionByte = kHexCentrePosition;
    if (structure) made->rec.flags = unit_flags::kStructure;
    made->type = &world.unitTypes[typeNumber];
    CUnitList* added = world.AddUnit(std::move(made));
    // The cell index is dereferenced unchecked, so the hex must lie on the 8 by 6 map.
    world.InsertUnitOnHex(*world.map.CellIndexOf(hex), *added);
    return *added;
  }
  CWorld world;
  UnitType type{};
  // Borrowed pointer: the world owns the unit once AddUnit has taken it.
  CUnitList* unit = nullptr;
};

// The order-type table for the length of a test: type 9 meets a unit at its base, type 1 moves.
class ScopedOrderTypes {
 public:
  // The member initialiser copies the global table before the body overwrites it. Entries other
  // than 1 and 9 are left at their defaults.
  ScopedOrderTypes() : saved_(SimTables().orders) {
    SimTables().orders.assign(16, OrderDefinition{});
    SimTables().orders[9].orderWord = order_word11::kMeetAtBase;
    SimTables().orders[1].orderWord = 0x800000;
  }
  // Restoring in the destructor also covers a test that leaves early, so later tests in the same
  // process see the original table.
  ~ScopedOrderTypes() { SimTables().orders = saved_; }

 private:
  std::vector<OrderDefinition> saved_;
};

using Setter = std::function<void(CWorld&, CUnitList&, bool)>;

TEST(OrderSetters, ThePostersWorkingBlockHoldsUntilItsLastCommandReturnsAndThePeerCopiesAtOnce) {
  Machine poster, peer;
  const Setter first = [](CWorld& w, CUnitList& u, bool c) { SetOrderTargetHex(w, u, c, Hex(3, 3)); };
  const Setter second = [](CWorld& w, CUnitList& u, bool c) { SetOrderType(w, u, c, 7); };
  // Another machine's command, with nothing outstanding here: both copy the confirmed block at once.
  for (Machine* m : {&poster, &peer}) SetOrderByte3(m->world, *m->unit, true, 9);
  for (Machine* m : {&poster, &peer}) EXPECT_EQ(OrderByte(m->unit->rec.workingOrders, kOrderByte3), 9);

  // Two local commands go out before either is confirmed, which takes the poster's counter to 2.
  // The peer gets no call at all here, so its working block still shows no target hex.
  first(poster.world, *poster.unit, false);
  second(poster.world, *poster.unit, false);
  EXPECT_EQ(poster.unit->rec.outstandingChanges, 2);
  EXPECT_EQ(poster.unit->rec.workingOrders.word[order_word::kTargetHex], Hex(3, 3));
  EXPECT_EQ(poster.unit->rec.confirmedOrders.word[order_word::kTargetHex], 0u);
  EXPECT_EQ(peer.unit->rec.workingOrders.word[order_word::kTargetHex], 0u);

  for (Machine* m : {&poster, &peer}) first(m->world, *m->unit, true);
  // The first confirmation leaves one change outstanding. The confirmed block has not received
  // type 7 yet, so copying it now would wipe the second command from the poster's working block.
  EXPECT_EQ(poster.unit->rec.workingOrders.word[order_word::kOrderType], 7u);  // still the local value
  EXPECT_EQ(peer.unit->rec.workingOrders.word[order_word::kTargetHex], Hex(3, 3));
  for (Machine* m : {&poster, &peer}) second(m->world, *m->unit, true);
  EXPECT_EQ(poster.unit->rec.outstandingChanges, 0);
  for (Machine* m : {&poster, &peer}) {
    EXPECT_EQ(std::memcmp(&m->unit->rec.workingOrders, &m->unit->rec.confirmedOrders, sizeof(UnitOrders)), 0);
    // Together with the line above, this makes all four blocks byte for byte equal: working and
    // confirmed, on poster and peer.
    EXPECT_EQ(std::memcmp(&m->unit->rec.confirmedOrders, &poster.unit->rec.confirmedOrders, sizeof(UnitOrders)), 0);
  }
}

TEST(OrderSetters, CounterStepsAndClamps) {
  Machine m;
  // One cancel counts as three changes, and its confirmed call takes back the same three: 0, 3, 0.
  // Unequal steps would leave the working block out of step with the confirmed one.
  CancelOrders(m.world, *m.unit, false);
  EXPECT_EQ(m.unit->rec.outstandingChanges, 3);
  CancelOrders(m.world, *m.unit, true);
  EXPECT_EQ(m.unit->rec.outstandingChanges, 0);

  struct ByteCase {
    int start, delta, expected;
  };
  // The sum is formed wider than a byte and then clamped: 250 + 10 = 260 gives 255, 5 - 10 = -5
  // gives 0, and 5 + 10 = 15 passes unchanged.
  for (const ByteCase c : {ByteCase{250, 10, 255}, ByteCase{5, -10, 0}, ByteCase{5, 10, 15}}) {
    SetOrderByte43Value(m.unit->rec.confirmedOrders, static_cast<uint8_t>(c.start));
    AddOrderByte43(m.world, *m.unit, true, c.delta);
    EXPECT_EQ(OrderByte43(m.unit->rec.confirmedOrders), c.expected);
  }

  struct IntensityCase {
    uint8_t stored;
    uint32_t speedSetting;
    int percent;
    uint8_t expected;
  };
  // A percent of 0 keeps a stored value (80 stays 80) and turns a stored 0 into 100. With speed
  // setting 3, -1 gives 200. Unlike byte 43, this byte is not clamped: 300 keeps its low eight
  // bits, 300 - 256 = 44.
  for (const IntensityCase c : {IntensityCase{0, 0, 0, 100}, IntensityCase{80, 0, 0, 80}, IntensityCase{0, 3, -1, 200},
                                IntensityCase{0, 0, 300, 44}}) {
    SetOrderByteValue(m.unit->rec.confirmedOrders, kOrderByte42, c.stored);
    SetOrderSettingValue(m.unit->rec.confirmedOrders, kSpeedSetting, c.speedSetting);
    SetIntensity(m.world, *m.unit, true, c.percent);
    EXPECT_EQ(OrderByte(m.unit->rec.confirmedOrders, kOrderByte42), c.expected) << c.percent;
  }
  EXPECT_GT(m.unit->rec.tickSpeed, 0.0f);
}

// Columns 5 and beyond belong to region 2; the unit of region 1 stands at (1, 2). An owner that is
// neither allied nor in the unit's region's entry set counts as no owner; a closed hex pulls the
// destination back along the line toward the unit.
TEST(OrderSetters, AFullOrderTowardAClosedBorderStopsAtTheNearestOpenHexOnTheLineBack) {
  struct Case {
    const char* what;
    uint32_t sharingFlags;
    bool allied, excluded;
    uint32_t goal, end;
  };
  const uint32_t far = Hex(7, 4), line = Hex(4, 2);
  // The flags are those of the unit's own region: 0x100 opens unowned ground, 0x40 admits other
  // owners, and the marker set overrides 0x40. An open goal is returned as it is, even when hexes
  // on the way are closed: with 0x40 alone, columns 1 to 4 are closed unowned ground and the
  // result is still (7, 4). With no flags at all the walk back ends on the unit's own hex, (1, 2).
  for (const Case c : {
           Case{"unowned ground is open", 0x100, false, false, Hex(3, 4), Hex(3, 4)},
           Case{"a neutral owner outside the entry set counts as unowned: open", 0x100, false, false, far, far},
           Case{"the same where unowned ground is closed: back to the unit", 0, false, false, far, Hex(1, 2)},
           Case{"a neutral owner in the entry set", 0x40, false, false, far, far},
           Case{"an allied owner outside the entry set is closed", 0x100, true, false, far, line},
           Case{"an allied owner in the entry set", 0x140, true, false, far, far},
           Case{"an excluded allied owner", 0x140, true, true, far, line},
       }) {
    // A fresh world for each case, since the allied and marker sets are only ever added to.
    Machine m;
    CRegion& own = *m.world.PlayerRegion(1);
    own.confirmed.sharingFlags = c.sharingFlags;
    if (c.allied) own.confirmed.alliedSet.Add(2);
    if (c.excluded) own.confirmed.markerSet.Add(2);
    // The cell index is row * 8 + column, which relies on the map width of 8 given in the Machine
    // constructor.
    for (uint32_t row = 0; row < 6; ++row)
      for (uint32_t column = 5; column < 8; ++column) m.world.map.Cell(row * 8 + column)->owner = 2;
    EXPECT_EQ(PullBackDestination(m.world, *m.unit, c.goal), c.end) << c.what;
  }
}

// A carried unit's full order marks the carrier's branch in its kinds, sends the carrier toward the
// hex and sets up the unit's own movement (path, destination); without a hex nothing moves.
TEST(OrderSetters, ACarriedUnitsFullOrderMovesItsCarrierAndItself) {
  const ScopedOrderTypes orders;
  struct Case {
    const char* what;
    bool carried;
    uint8_t carrierBranch;
    uint32_t hex;
    uint32_t branchKinds;
  };
  const uint32_t goal = Hex(4, 3);
  // The branch mark depends only on being carried, so it appears even in the last case, where hex
  // 0 means no destination. A branch-0 carrier leaves no mark but is still sent to the goal.
  for (const Case c : {Case{"on a branch-1 carrier", true, 1, goal, order_word11::kCarrierBranch1},
                       Case{"on a branch-2 carrier", true, 2, goal, order_word11::kCarrierBranch2},
                       Case{"on a branch-0 carrier", true, 0, goal, 0}, Case{"free", false, 1, goal, 0},
                       Case{"on a branch-2 carrier, no hex", true, 2, 0, order_word11::kCarrierBranch2}}) {
    Machine m;
    m.world.PlayerRegion(1)->confirmed.sharingFlags = 0x140;  // unowned hexes are open
    CUnitList& carrier = m.Add(0x01800002, 1, m.unit->Position(), 2, false);
    // The carrier takes its speed from table entry 2, which the constructor leaves at its default;
    // the carried unit has its own type with speed 100.
    m.world.unitTypes[2].speed = 100;
    carrier.rec.branch = c.carrierBranch;
    // Only the carrier's identity links the two; neither the carried flag nor the carrier's stack
    // is set. In the free case the second unit stands on the same hex unlinked and must get no
    // destination.
    if (c.carried) m.unit->rec.carrier = carrier.rec.storedIdentity;
    IssueMoveOrder(m.world, *m.unit, true, 1, nullptr, 255, 0, c.hex);
    const uint32_t kinds = m.unit->rec.confirmedOrders.word[order_word::kKinds];
    EXPECT_EQ(kinds & (order_word11::kCarrierBranch1 | order_word11::kCarrierBranch2), c.branchKinds) << c.what;
    EXPECT_EQ(kinds & order_word11::kMovementKinds, c.hex != 0 ? 0x800000u : 0u) << c.what;
    EXPECT_EQ(m.unit->rec.confirmedOrders.word[order_word::kDestination], c.hex) << c.what;
    EXPECT_EQ(m.unit->paths[0] != nullptr, c.hex != 0) << c.what;
    // EXPECT does not stop the test on failure, so the path is checked again before it is read.
    if (m.unit->paths[0]) {
      EXPECT_EQ(m.unit->paths[0]->head.goal, c.hex) << c.what;
    }
    EXPECT_EQ(carrier.rec.confirmedOrders.word[order_word::kDestination], c.carried ? c.hex : 0u) << c.what;
  }
}

// A cancelled destination clears the order type only with a clear type, when no other kind (but
// 0x8000) and no extra flag is left; only a clear type finishes the path.
TEST(OrderSetters, ACancelledDestinationKeepsTheOrderTypeUnlessItsClearTypeAndTheBlockLetIt) {
  struct Case {
    const char* what;
    int clearType;
    uint32_t kinds, extraFlags;
    bool typeKept;
  };
  // In the first case 0x808000 loses its destination kind and 0x8000 remains, which does not
  // count, so type 7 becomes 0. In the third, 0x100 remains and the type stays 7.
  for (const Case c :
       {Case{"clear type 1, nothing left", 1, 0x8000 | 0x800000, 0, false},
        Case{"clear type 0 keeps the type", 0, 0x8000 | 0x800000, 0, true},
        Case{"another kind left", 1, 0x100 | 0x800000, 0, true}, Case{"extra flags left", 1, 0x800000, 0x4, true}}) {
    Machine m;
    UnitOrders& block = m.unit->rec.confirmedOrders;
    block.word[order_word::kOrderType] = 7;
    block.word[order_word::kKinds] = c.kinds;
    block.word[order_word::kExtraFlags] = c.extraFlags;
    block.word[order_word::kDestination] = Hex(5, 5);
    // The route has two real points, the unit's hex and the goal; zeros fill the rest of the seven
    // entries.
    const uint32_t waypoints[7] = {m.unit->Position(), Hex(5, 5), 0, 0, 0, 0, 0};
    m.unit->paths[0] = std::make_unique<CUnitPath>();
    m.unit->paths[0]->Reset(Hex(5, 5), waypoints, false, false);
    CancelDestination(m.world, *m.unit, true, c.clearType);
    EXPECT_EQ(block.word[order_word::kOrderType], c.typeKept ? 7u : 0u) << c.what;
    EXPECT_EQ(block.word[order_word::kDestination], 0u) << c.what;
    EXPECT_EQ(block.word[order_word::kKinds] & order_word11::kDestinationKinds, 0u) << c.what;
    // The path follows the clear type alone: in the last two cases it is finished although the
    // order type is kept.
    EXPECT_EQ(m.unit->paths[0]->Finished(), c.clearType != 0) << c.what;
  }
}

// Order word 12 takes bits 29 and 30 only while the unit's deployment is pending; a mask holding
// either of them is refused whole otherwise.
TEST(OrderSetters, TheHoldBitsOfWord12NeedAPendingDeployment) {
  struct Case {
    const char* what;
    uint32_t bits;
    bool pending;
    uint32_t mask;
  };
  for (const Case c :
       {Case{"bit 29 without a pending deployment", 1u << 29, false, 0},
        Case{"bit 30 with one", 1u << 30, true, 1u << 30},
        Case{"bit 29 with the resupply bit: refused whole", 1u << 29 | order_word12::kResupply, false, 0},
        Case{"the resupply bit alone", order_word12::kResupply, false, order_word12::kResupply}}) {
    Machine m;
    UnitOrders& block = m.unit->rec.confirmedOrders;
    // This bit in the deployment word is what makes a deployment pending. It is written to the
    // confirmed block only.
    if (c.pending) block.word[order_word::kDeployment] = order_word15::kUnderRepair;
    // The working call runs first and the confirmed call second, as on a posting machine, so both
    // masks are checked after a complete round, whether the bits were taken or refused.
    for (const bool confirmed : {false, true}) SetOrderMask12(m.world, *m.unit, confirmed, c.bits, true);
    EXPECT_EQ(block.word[order_word::kMask], c.mask) << c.what;
    EXPECT_EQ(m.unit->rec.workingOrders.word[order_word::kMask], c.mask) << c.what;
  }
}

TEST(OrderSetters, ClearingTheReserveBitCountsTheUnitOutOfTheReserveOnce) {
  struct Case {
    const char* what;
    bool attached, local, held;
    int hexCounter, mapReserve, attachedReserve, available, deployed;
  };
  // Starting from a hex counter of 2, one unit in each region count, one available and none deployed.
  for (const Case c :
       {Case{"at a base", false, true, true, 1, 0, 1, 0, 1}, Case{"attached", true, true, true, 2, 1, 0, 0, 1},
        Case{"another machine's player", false, false, true, 1, 0, 1, 1, 0},
        Case{"not held", false, true, false, 2, 1, 1, 1, 0}}) {
    Machine m;
    // The base shares the unit's hex, because the counter to be lowered is found on the structure
    // standing there.
    CUnitList& base = m.Add(0x01800002, 1, m.unit->Position(), 2, true);
    base.rec.counters[0] = 2;
    CUnitList& held = m.Add(0x01800003, 1, m.unit->Position(), 3, false);
    if (c.attached) held.rec.flags |= unit_flags::kCarried;
    if (c.held) held.rec.confirmedOrders.word[order_word::kMask] = order_word12::kRefit | order_word12::kResupply;
    m.world.localRegion = m.world.PlayerRegion(c.local ? 1 : 2);
    CRegion& owner = *m.world.PlayerRegion(1);
    owner.mapReserveCount = owner.attachedReserveCount = 1;
    m.world.unitTypes[3].setupCounters[type_count::kAvailable] = 1;

    SetOrderMask12(m.world, held, false, order_word12::kRefit, false);  // the working call counts nothing
    EXPECT_EQ(owner.mapReserveCount + owner.attachedReserveCount, 2) << c.what;
    // The second call finds the bit already clear and must count nothing; without that check the
    // hex counter would drop from 2 to 0.
    for (int call = 0; call < 2; ++call) SetOrderMask12(m.world, held, true, order_word12::kRefit, false);
    EXPECT_EQ(base.rec.counters[0], c.hexCounter) << c.what;
    EXPECT_EQ(owner.mapReserveCount, c.mapReserve) << c.what;
    EXPECT_EQ(owner.attachedReserveCount, c.attachedReserve) << c.what;
    EXPECT_EQ(m.world.unitTypes[3].setupCounters[type_count::kAvailable], c.available) << c.what;
    EXPECT_EQ(m.world.unitTypes[3].setupCounters[type_count::kDeployed], c.deployed) << c.what;
    EXPECT_EQ(held.rec.confirmedOrders.word[order_word::kMask], c.held ? order_word12::kResupply : 0u) << c.what;
  }
  // Counts already at 0 stay there.
  Machine m;
  // No base stands on this hex, so the call must also work without a hex counter to lower. The
  // deployed count still rises to 1 although the available count had nothing to give.
  CUnitList& held = m.Add(0x01800003, 1, m.unit->Position(), 3, false);
  held.rec.confirmedOrders.word[order_word::kMask] = order_word12::kRefit;
  m.world.localRegion = m.world.PlayerRegion(1);
  SetOrderMask12(m.world, held, true, order_word12::kRefit, false);
  EXPECT_EQ(m.world.PlayerRegion(1)->mapReserveCount, 0);
  EXPECT_EQ(m.world.unitTypes[3].setupCounters[type_count::kAvailable], 0);
  EXPECT_EQ(m.world.unitTypes[3].setupCounters[type_count::kDeployed], 1);
}

TEST(OrderSetters, ACancelTakesTheStanceFromTheOwnersDefaultsOfItsCopy) {
  Machine m;
  CRegion& owner = *m.world.PlayerRegion(1);
  // The stance sits at bit 12, so the confirmed defaults hold stance 1 and the working ones stance
  // 3. The differing values show which copy each cancel reads.
  owner.confirmed.defaultOrderSettings = 1u << 12;
  owner.working.defaultOrderSettings = 3u << 12 | 0x3;  // other settings are not taken
  SetOrderSettingValue(m.unit->rec.confirmedOrders, kSpeedSetting, 2);
  CancelOrders(m.world, *m.unit, false);
  EXPECT_EQ(OrderSetting(m.unit->rec.workingOrders, kStanceSetting), 3u);
  EXPECT_EQ(OrderSetting(m.unit->rec.workingOrders, kSpeedSetting), 0u);
  CancelOrders(m.world, *m.unit, true);
  EXPECT_EQ(OrderSetting(m.unit->rec.confirmedOrders, kStanceSetting), 1u);
  // The speed setting of 2 was written straight into the confirmed block and survives the cancel,
  // which replaces only the stance here. The final copy then brings both stance 1 and speed 2 into
  // the working block.
  EXPECT_EQ(OrderSetting(m.unit->rec.confirmedOrders, kSpeedSetting), 2u);
  EXPECT_EQ(std::memcmp(&m.unit->rec.workingOrders, &m.unit->rec.confirmedOrders, sizeof(UnitOrders)), 0);
}

TEST(OrderSetters, AMeetingNeedsABaseOtherThanWhereTheUnitStandsAndATargetThatIsNotItself) {
  const ScopedOrderTypes orders;
  struct Case {
    const char* what;
    bool naval, base, baseAtUnit, self;
    uint32_t unitDestination, targetDestination;
  };
  const uint32_t shipHex = Hex(6, 4), baseHex = Hex(6, 2), unitHex = Hex(1, 2), oldTarget = Hex(7, 5);
  // With a base at (6, 2), both units are sent there. When the base is on the unit's own hex, only
  // the ship gets a destination, (1, 2), and the unit stays without one.
  for (const Case c : {Case{"a ship and its base", true, true, false, false, baseHex, baseHex},
                       Case{"no base: neither moves", true, false, false, false, 0, oldTarget},
                       Case{"a land unit of category 0 meets no one", false, true, false, false, 0, oldTarget},
                       Case{"the unit stands at the base", true, true, true, false, 0, unitHex},
                       Case{"the target is the unit itself", true, true, false, true, 0, 0}}) {
    Machine m;
    // Index 13 matches the group given to the ship's type below.
    m.world.terrainTypes[0].values12[13] = 10;
    m.world.PlayerRegion(1)->confirmed.sharingFlags = 0x140;  // unowned hexes are open
    CUnitList& ship = m.Add(0x01800002, 1, shipHex, 2, false);
    if (c.naval) m.world.unitTypes[2].group = 13;
    // The ship starts with another destination, so a target left alone, which keeps (7, 5), can be
    // told from one whose destination was cleared.
    ship.rec.confirmedOrders.word[order_word::kDestination] = oldTarget;
    if (c.base) m.Add(0x01800003, 1, c.baseAtUnit ? unitHex : baseHex, 3, true);
    CUnitList& target = c.self ? *m.unit : ship;
    // The order names no hex: order type 9 has to take the destinations from the base.
    IssueMoveOrder(m.world, *m.unit, true, 9, &target, 255, 0, 0);
    const UnitOrders& block = m.unit->rec.confirmedOrders;
    // The second unit is recorded in every case, even when no meeting comes about, so its presence
    // alone does not mean that the unit is on its way.
    EXPECT_EQ(block.word[order_word::kSecondUnit], target.rec.storedIdentity) << c.what;
    EXPECT_EQ(block.word[order_word::kDestination], c.unitDestination) << c.what;
    EXPECT_EQ((block.word[order_word::kKinds] & order_word11::kMeeting) != 0, c.unitDestination != 0) << c.what;
    // When the unit targets itself the ship is a bystander, and the 0 listed for it in the table
    // is not compared.
    if (!c.self) {
      EXPECT_EQ(ship.rec.confirmedOrders.word[order_word::kDestination], c.targetDestination) << c.what;
    }
  }
}

}  // namespace unit_order_setters_test
