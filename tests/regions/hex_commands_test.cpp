// The hex commands: ownership, the matching unit, the layer flags and the level limits.
#include "regions/hex_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "command_world.h"
#include "regions/command_dispatch.h"
#include "regions/command_drain.h"
#include "units/hex_links.h"
#include "units/place_new_unit.h"
#include "world/cell_position.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/unit_order_bits.h"
#include "world/world.h"

namespace hex_commands_test {

// Cell numbers run row by row in a map 8 cells wide: (1, 1) is 1 + 1 * 8 = 9 and (2, 2) is 2 + 2 *
// 8 = 18.
constexpr uint32_t kOwn = 9;       // (1, 1), region 1's
constexpr uint32_t kForeign = 18;  // (2, 2), region 2's
constexpr int kFacilityType = 5;
constexpr uint32_t kFacilityId = 0x01800010;

// Gives each test a fresh world with one whole facility on region 1's hex and one on region 2's.
// Tests either call Apply, which runs a single pass directly, or post a Command and drain the
// queue to see both passes.
class HexCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildCommandWorld(world, 3, 100);
    world.map.Cell(kOwn)->owner = 1;
    world.map.Cell(kForeign)->owner = 2;
    UnitType& type = world.unitTypes[kFacilityType];
    type.typeFlags = unit_type_flags::kStructure;
    type.baseValue = 2.0f;
    type.flagByte253 = 0x80;
    type.terrainRequirement = 1;
    // The owners must be set before this loop, because Facility takes the unit's region from the
    // hex. Region 1's unit gets kFacilityId and region 2's the id after it.
    for (uint32_t cell : {kOwn, kForeign}) Facility(cell, cell == kOwn ? kFacilityId : kFacilityId + 1);
  }
  // Region 0 stands for the hex's current owner; any other value is used as given.
  CUnitList* Facility(uint32_t cell, uint32_t id, int region = 0) {
    CUnitList* unit = AddCommandUnit(world, id, region != 0 ? region : world.map.Cell(cell)->owner, cell, 6);
    unit->rec.typeNumber = kFacilityType;
    unit->type = &world.unitTypes[kFacilityType];
    // Equal strengths make the unit whole, which decides what kHexFacilityA does to it; a test
    // that wants a refit lowers strength first.
    unit->rec.strength = unit->rec.fullStrength = 1.0f;
    return unit;
  }
  std::unique_ptr<CGameCommand> Command(uint32_t code, int region, uint32_t cell, int32_t a1, int32_t a2) {
    auto command = CGameCommand::Init(world, code, region);
    command->rec.arg0 = CellPosition(world.map, cell);
    command->rec.arg1 = a1;
    command->rec.arg2 = a2;
    return command;
  }
  // Bypasses the queue, so only the pass chosen by confirmed runs and no posting is counted. The
  // sequence holds the region in its top byte and a running counter below: region 1's first call
  // gets 0x01000001. The counter is never reset within a test, so no two calls share a sequence.
  void Apply(uint32_t code, uint32_t cell, int32_t a1, int32_t a2, bool confirmed = true, int region = 1) {
    auto command = Command(code, region, cell, a1, a2);
    command->rec.sequence = static_cast<uint32_t>(region) << 24 | ++sequence;
    ApplyHexCommand(world, *command, confirmed);
  }
  // The id must exist, since the lookup result is dereferenced unchecked.
  CUnitList& Unit(uint32_t id) { return *world.FindUnitById(id); }
  // Returns a reference into the unit's own orders, so tests can set the level through it as well
  // as read it.
  uint8_t& Byte43(uint32_t id, bool confirmed = true) {
    UnitOrders& orders = confirmed ? Unit(id).rec.confirmedOrders : Unit(id).rec.workingOrders;
    return reinterpret_cast<uint8_t*>(&orders)[kOrderByte43];
  }
  CWorld world;
  uint32_t sequence = 0;
};

TEST_F(HexCommands, EachCommandOnAForeignHexChangesNothingButCounts) {
  // Type 30 is made a structure here so that code 288 is not turned down merely for its type.
  world.unitTypes[30].typeFlags = unit_type_flags::kStructure;
  world.unitTypes[30].typeFlags2 = unit_type_flags2::kCentreType;
  world.unitTypes[30].terrainRequirement = 1;
  world.map.Cell(kForeign)->linkCountdown = 100;
  world.map.Cell(kForeign)->confirmedLinkFlags = world.map.Cell(kForeign)->workingLinkFlags = 0x13;
  const HexCell before = *world.map.Cell(kForeign);
  const UnitRecord unitBefore = Unit(kFacilityId + 1).rec;
  const size_t units = world.UnitCount();
  struct Case {
    uint32_t code;
    int32_t a1, a2;
  };
  // 0x3F800000 is the bit pattern of 1.0f, carried in an integer argument.
  for (const Case& c : {Case{288, 30, 0x3F800000}, Case{289, kLinkKindFirst, 1}, Case{291, 6, 1}, Case{292, 6, 0},
                        Case{293, 6, 1}, Case{294, 6, 0}, Case{295, 0, 0}, Case{296, 0, 0}, Case{297, 6, 1},
                        Case{299, 6, 1}, Case{300, 1, 3}, Case{302, 1, 0}}) {
    ASSERT_TRUE(CGameCommand::Post(world, Command(c.code, 1, kForeign, c.a1, c.a2), true));
    EXPECT_EQ(world.PlayerRegion(1)->outstandingChanges, 1) << c.code;
    // Posting leaves one change outstanding. Moving the clock one tick past the window lets the
    // drain take the command, which must bring the count back to 0 even though the command is
    // refused.
    StoreCurrentTick(world, LoadCurrentTick(world) + kTestTickWindow + 1);
    DrainCommandQueue(world);
    EXPECT_EQ(world.PlayerRegion(1)->outstandingChanges, 0) << c.code;
    EXPECT_EQ(std::memcmp(world.map.Cell(kForeign), &before, sizeof before), 0) << c.code;
    EXPECT_EQ(std::memcmp(&Unit(kFacilityId + 1).rec, &unitBefore, sizeof unitBefore), 0) << c.code;
    EXPECT_EQ(world.UnitCount(), units) << c.code;
  }
}

// Code 288 builds structures: a type without the structure flag is refused in both passes, where the
// same type flagged a structure is placed.
TEST_F(HexCommands, PlacingATypeThatIsNotAStructureChangesNothingButCounts) {
  const uint32_t cell = 27;
  world.map.Cell(cell)->owner = 1;
  // The refused round comes first because the accepted one leaves its structure on the hex, and
  // the refused round expects to find the hex empty.
  for (const bool structure : {false, true}) {
    SCOPED_TRACE(structure);
    world.unitTypes[30] = world.unitTypes[kFacilityType];
    world.unitTypes[30].typeFlags = structure ? unit_type_flags::kStructure : 0;
    world.unitTypes[30].typeFlags2 = unit_type_flags2::kCentreType;
    const size_t units = world.UnitCount();
    ASSERT_TRUE(CGameCommand::Post(world, Command(288, 1, cell, 30, 0x3F800000), true));
    // The unit already stands after posting, before any drain. The same total after the drain
    // shows that the confirmed pass does not add a second one.
    EXPECT_EQ(world.UnitCount(), units + (structure ? 1 : 0)) << "the working pass";
    StoreCurrentTick(world, LoadCurrentTick(world) + kTestTickWindow + 1);
    DrainCommandQueue(world);
    EXPECT_EQ(world.PlayerRegion(1)->outstandingChanges, 0);
    EXPECT_EQ(world.UnitCount(), units + (structure ? 1 : 0)) << "the confirmed pass";
    std::vector<uint32_t> onHex;
    world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
      // Keeping the masked flag for each unit checks two things at once: how many units stand on
      // the hex and whether each is flagged a structure.
      onHex.push_back(unit.rec.flags & unit_flags::kStructure);
      return true;
    });
    EXPECT_EQ(onHex, structure ? std::vector<uint32_t>{unit_flags::kStructure} : std::vector<uint32_t>{});
  }
}

// Each layer has four bits, layer 0 in the low half. For a raised layer the command clears flag 8,
// then sets flag 4 if the level is below 238 and clears it otherwise.
TEST_F(HexCommands, TheLayerFlagsFollowTheLevelByte) {
  HexCell& hex = *world.map.Cell(kOwn);
  struct Case {
    uint8_t level;
    uint8_t flags;  // both layers raised, each with flag 8 set
    uint8_t expected;
  };
  // At 237, 0x99 has 8 and 1 in each half; 8 goes and 4 comes, giving 0x55. At 238 only the 1s
  // stay, giving 0x11. At 240 the 4 already in 0x5D is dropped too. 0x08 has no raised layer, so
  // it stays as it was.
  for (const Case& c : {Case{237, 0x99, 0x55}, Case{238, 0x99, 0x11}, Case{240, 0x5D, 0x11}, Case{0, 0x08, 0x08}}) {
    hex.linkCountdown = c.level;
    hex.confirmedLinkFlags = c.flags;
    // Starting from 0 shows that the working byte takes the confirmed result: worked out from its
    // own bits, it would have no raised layer.
    hex.workingLinkFlags = 0;
    Apply(command_code::kHexField, kOwn, 0, 0);
    EXPECT_EQ(hex.confirmedLinkFlags, c.expected) << int{c.level};
    EXPECT_EQ(hex.workingLinkFlags, c.expected) << "the working byte follows";
  }
  // Unconfirmed, only the working byte changes.
  hex.linkCountdown = 100;
  hex.confirmedLinkFlags = hex.workingLinkFlags = 0x01;
  Apply(command_code::kHexField, kOwn, 0, 0, false);
  EXPECT_EQ(hex.workingLinkFlags, 0x05);
  EXPECT_EQ(hex.confirmedLinkFlags, 0x01);
}

// Only a raised layer gains flag 8: 0x02 becomes 0x0A, while the upper half stays 0. The same
// command also sets the hold and reserve bits in the facility's orders.
TEST_F(HexCommands, MarkingTheHexClosesItsLayersAndHoldsItsFacility) {
  HexCell& hex = *world.map.Cell(kOwn);
  hex.confirmedLinkFlags = 0x02;  // layer 0 raised, layer 1 not
  Apply(command_code::kHexFlag29, kOwn, 0, 0);
  EXPECT_EQ(hex.confirmedLinkFlags, 0x0A);
  EXPECT_EQ(hex.workingLinkFlags, 0x0A);
  const UnitOrders& orders = Unit(kFacilityId).rec.confirmedOrders;
  EXPECT_NE(orders.word[12] & order_word12::kHold, 0u);
  EXPECT_NE(orders.word[12] & order_word12::kHoldValue, 0u);
  EXPECT_NE(orders.word[15] & order_word15::kReserve, 0u);
  EXPECT_EQ(Unit(kFacilityId).rec.outstandingChanges, 0);
}

// The level moves one step at a time between 0 and 7 and stops at either end, so lowering 0 does
// not wrap to 255. In the last case bit 0 of word 15 blocks the raise, and 3 stays 3 although 4
// would be in range.
TEST_F(HexCommands, Byte43StaysWithinItsLevels) {
  struct Case {
    uint8_t level;
    int raise;
    uint32_t word15;
    uint8_t expected;
  };
  for (const Case& c : {Case{7, 1, 0, 7}, Case{6, 1, 0, 7}, Case{0, 0, 0, 0}, Case{1, 0, 0, 0}, Case{3, 1, 1, 3}}) {
    Byte43(kFacilityId) = c.level;
    Unit(kFacilityId).rec.confirmedOrders.word[15] = c.word15;
    Apply(command_code::kHexByte43, kOwn, c.raise, 0);
    EXPECT_EQ(Byte43(kFacilityId), c.expected) << int{c.level} << " " << c.raise;
  }
}

// Both units match 6, and the held-back one comes first. The unconfirmed call takes it, while the
// confirmed call must pass over it and reach the facility behind it.
TEST_F(HexCommands, TheMatchingUnitOfAConfirmedCallIsOneTheConfirmedCopyHas) {
  CUnitList* workingOnly = Facility(kOwn, kFacilityId - 1, 1);  // first in the chain
  workingOnly->rec.flags |= unit_flags::kHeldBack;
  Apply(command_code::kHexUnitFlag30B, kOwn, 6, 1, false);
  EXPECT_NE(workingOnly->rec.workingOrders.word[12] & order_word12::kFlag30, 0u);
  Apply(command_code::kHexUnitFlag30B, kOwn, 6, 1, true);
  EXPECT_NE(Unit(kFacilityId).rec.confirmedOrders.word[12] & order_word12::kFlag30, 0u);
  EXPECT_EQ(workingOnly->rec.confirmedOrders.word[12] & order_word12::kFlag30, 0u);
  // No unit of the category: nothing.
  const UnitRecord before = Unit(kFacilityId).rec;
  Apply(command_code::kHexUnitFlag30B, kOwn, 2, 0, true);
  EXPECT_EQ(std::memcmp(&Unit(kFacilityId).rec, &before, sizeof before), 0);
}

// The steps act on one unit in turn, so each starts from the orders left by the one before.
TEST_F(HexCommands, FacilityBuildAndMaskCommandsSwitchTheUnit) {
  CUnitList& facility = Unit(kFacilityId);
  facility.rec.strength = 0.5f;
  Apply(command_code::kHexFacilityA, kOwn, 6, 0);
  EXPECT_NE(facility.rec.confirmedOrders.word[12] & order_word12::kRefit, 0u) << "short of full strength: refit";
  facility.rec.strength = 1.0f;
  Apply(command_code::kHexFacilityA, kOwn, 6, 0);
  EXPECT_EQ(facility.rec.confirmedOrders.word[15] & order_word15::kReserve, 0u) << "whole: switched on";
  // Argument 1 sets the reserve bit, the opposite of the switched-on state checked just above.
  Apply(command_code::kHexActivate, kOwn, 6, 1);
  EXPECT_NE(facility.rec.confirmedOrders.word[15] & order_word15::kReserve, 0u);
  Apply(command_code::kHexMask12, kOwn, 6, 1);
  EXPECT_NE(facility.rec.confirmedOrders.word[12] & 0x8000000u, 0u);
  Apply(command_code::kHexMask12, kOwn, 6, 0);
  EXPECT_EQ(facility.rec.confirmedOrders.word[12] & 0x8000000u, 0u);
  // Hold is a pair of bits: kHold is set whichever way the order goes, and kHoldValue carries the
  // argument, here 0. Marking the hex sets both.
  Apply(command_code::kHexBuild, kOwn, 6, 0);
  EXPECT_NE(facility.rec.confirmedOrders.word[12] & order_word12::kHold, 0u);
  EXPECT_EQ(facility.rec.confirmedOrders.word[12] & order_word12::kHoldValue, 0u);
  EXPECT_EQ(facility.rec.outstandingChanges, 0);
}

TEST_F(HexCommands, AConfirmedPassLeavesNoUnitThatOnlyTheWorkingPassMade) {
  world.unitTypes[30] = world.unitTypes[kFacilityType];
  world.unitTypes[30].typeFlags2 = unit_type_flags2::kCentreType;
  const uint32_t cell = 27;
  world.map.Cell(cell)->owner = 1;
  const uint32_t workingId = 0x01000007;
  // The unit is placed in the working pass alone, under the same id that the confirmed command
  // uses later.
  ASSERT_EQ(PlaceNewUnit(world, cell, false, workingId, 1, 30, 1.0f, false, false, 6), 1);
  ASSERT_NE(world.FindUnitById(workingId), nullptr);
  // Another centre reaches the confirmed copy first: the working pass's placement is refused.
  ASSERT_EQ(PlaceNewUnit(world, cell, true, 0x01000006, 1, 30, 1.0f, false, true, 6), 1);
  // The hex is already taken in the confirmed copy, so this placement fails and must also remove
  // the unit the working pass left under that id.
  CommandPlaceUnit(world, cell, true, workingId, 1, 30, 1.0f);
  EXPECT_EQ(world.FindUnitById(workingId), nullptr);
  // Bad kinds and directions of a link are refused without touching the hex.
  const HexCell before = *world.map.Cell(cell);
  for (int kind : {0, 21902, 21905, -1}) CommandPlaceHexLink(world, cell, true, 0x01000008, 1, kind, 1);
  // Directions run from 0 to 5, so -1 and 6 lie just outside at either end, and 1 << 20 is far
  // beyond.
  for (int direction : {-1, 6, 7, 1 << 20})
    CommandPlaceHexLink(world, cell, true, 0x01000008, 1, kLinkKindFirst, direction);
  EXPECT_EQ(std::memcmp(world.map.Cell(cell), &before, sizeof before), 0);
}

}  // namespace hex_commands_test
