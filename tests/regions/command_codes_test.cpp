// Every command code: the bytes of RegionState it changes, in the copy its pass selects, and nothing
// else; how each group counts; hex and unit commands reach their unit or hex only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "command_world.h"
#include "regions/command_drain.h"
#include "world/command_codes.h"
#include "world/game_command.h"

namespace command_codes_test {

struct Change {
  size_t offset;
  std::vector<uint8_t> bytes;
};

std::vector<uint8_t> Word(uint32_t value) {
  return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
          static_cast<uint8_t>(value >> 24)};
}

struct CodeCase {
  uint32_t code;
  uint32_t a0;
  int32_t a1, a2, a3;
  uint8_t fill;  // every byte of the copy before the command
  std::vector<Change> changes;
};

constexpr int32_t kFloatBits = 0x3FC00000;        // 1.5f
constexpr int32_t kSignallingNan = 0x7FA00001;    // stored as it stands
constexpr uint32_t kWord = 0xA1B2C3D4;
constexpr int32_t kIWord = static_cast<int32_t>(kWord);
constexpr size_t kPolicyRow9 = 868 + 9 * 40;
constexpr size_t kSettingRow = 15212;

const std::vector<CodeCase>& Cases() {
  static const std::vector<CodeCase> cases = {
      // Budget and social spending levels.
      {19, 0, 3, kFloatBits, 0, 0, {{72 + 12, Word(kFloatBits)}}},
      {19, 0, 0, kSignallingNan, 0, 0, {{72, Word(kSignallingNan)}}},
      {19, 0, 8, kFloatBits, 0, 0, {}},
      {19, 0, -1, kFloatBits, 0, 0, {}},
      {20, 0, kIWord, 0, 0, 0, {{104, Word(kWord)}}},
      {21, 0, kIWord, 0, 0, 0, {{108, Word(kWord)}}},
      {25, 0, 7, kIWord, 0, 0, {{152 + 28, Word(kWord)}}},
      {25, 0, 8, kIWord, 0, 0, {}},
      // Product blocks: 304 + 44 p + 4 k.
      {51, 0, 10, kIWord, 0, 0, {{304 + 440, Word(kWord)}}},
      {51, 0, 11, kIWord, 0, 0, {}},
      {54, 0, 0, kIWord, 0, 0, {{304 + 4, Word(kWord)}}},
      {55, 0, 1, kIWord, 0, 0, {{304 + 44 + 8, Word(kWord)}}},
      {57, 0, 2, kIWord, 0, 0, {{304 + 88 + 12, Word(kWord)}}},
      {59, 0, 3, kIWord, 0, 0, {{304 + 132 + 36, Word(kWord)}}},
      {65, 0, 4, kIWord, 0, 0, {{304 + 176 + 20, Word(kWord)}}},
      {66, 0, 4, kIWord, 0, 0, {{304 + 176 + 24, Word(kWord)}}},
      {67, 0, 4, kIWord, 0, 0, {{304 + 176 + 28, Word(kWord)}}},
      {68, 0, -4, kIWord, 0, 0, {}},
      {68, 0, 4, kIWord, 0, 0, {{304 + 176 + 32, Word(kWord)}}},
      // Word 4 flags by value, as every "bit N" of the table: 61, 62 and 64 set 0x1, 0x2 and 0x4.
      {61, 0, 5, 1, 0, 0, {{304 + 220 + 16, {0x01}}}},
      {62, 0, 5, 3, 0, 0, {{304 + 220 + 16, {0x02}}}},
      {64, 0, 5, 1, 0, 0, {{304 + 220 + 16, {0x04}}}},
      {61, 0, 5, 0, 0, 0xFF, {{304 + 220 + 16, {0xFE}}}},
      {64, 0, 11, 1, 0, 0, {}},
      // Single fields and flags.
      {69, 0, 1, 0, 0, 0, {{832, {0x02}}}},
      {69, 0, 2, 0, 0, 0xFF, {{832, {0xFD}}}},
      {104, 0, 0x123, 0, 0, 0, {{300, {0x23}}}},
      {128, 0, 5, 0, 0, 0, {{216, Word(3)}}},       // at peace: at most 3
      {128, 0, 1, 0, 0, 0, {{216, Word(1)}}},
      {128, 0, 1, 0, 0, 0xFF, {{216, Word(2)}}},    // at war (the war set is full): at least 2
      {128, 0, 5, 0, 0, 0xFF, {{216, Word(5)}}},
      {132, 0, kIWord, 0, 0, 0, {{224, Word(kWord)}}},
      {133, 0, kIWord, 0, 0, 0, {{232, Word(kWord)}}},
      {134, 0, kIWord, 0, 0, 0, {{228, Word(kWord)}}},
      {135, 0, kIWord, 0, 0, 0, {{872, Word(kWord)}}},
      {136, 0, 1, kIWord, 0, 0, {{248, Word(kWord)}}},
      {136, 0, 2, kIWord, 0, 0, {{244, Word(kWord)}, {252, Word(kWord)}}},
      {136, 0, 3, kIWord, 0, 0, {}},
      {139, 0, 1, 0, 0, 0, {{212, {0x40}}}},
      {139, 0, 0, 0, 0, 0xFF, {{212, {0xBF}}}},
      {142, 0, 2, 0x1AB, 0, 0, {{870, {0xAB}}}},
      {142, 0, 4, 0x1AB, 0, 0, {}},
      // The policy word at 860.
      {144, 0, 1, 0, 0, 0, {{860, {0x20}}}},
      {145, 0, 1, 0, 0, 0, {{860, {0x40}}}},
      {146, 0, 1, 0, 0, 0, {{860, {0x80}}}},
      {147, 0, 1, 0, 0, 0, {{861, {0x01}}}},
      {148, 0, 1, 0, 0, 0, {{861, {0x04}}}},
      {149, 0, 1, 0, 0, 0, {{861, {0x02}}}},
      {151, 0, 1, 0, 0, 0, {{861, {0x20}}}},
      {152, 0, 1, 0, 0, 0, {{861, {0x10}}}},
      {153, 0, 1, 0, 0, 0, {{860, {0x08}}}},
      {154, 0, 1, 0, 0, 0, {{860, {0x10}}}},
      {156, 0, 1, 0, 0, 0, {{861, {0x08}}}},
      {161, 0, 1, 0, 0, 0, {{860, {0x02}}}},
      {162, 0, 3, 0, 0, 0, {{860, {0x04}}}},
      {162, 0, 0, 0, 0, 0xFF, {{860, {0xFB}}}},
      {150, 0, 31, 1, 0, 0, {{863, {0x80}}}},
      {150, 0, 9, 0, 0, 0xFF, {{861, {0xFD}}}},
      {150, 0, 32, 1, 0, 0, {}},
      {150, 0, -1, 1, 0, 0, {}},
      {155, 0, kIWord, 0, 0, 0, {{864, Word(kWord)}}},
      // Policy rows by region number: 868 + 40 r.
      {157, 0, static_cast<int32_t>(0x80000001), 255, 1, 0, {{868 + 255 * 40 + 8, Word(0x80000001)}}},
      {157, 0, 0x0000FF00, 9, 0, 0xFF, {{kPolicyRow9 + 8, Word(0xFFFF00FF)}}},
      {157, 0, 1, 256, 1, 0, {}},
      {191, 0, 0x1C2, 9, 0, 0, {{kPolicyRow9 + 15, {0xC2}}}},
      {192, 0, 0x1C2, 9, 0, 0, {{kPolicyRow9 + 16, {0xC2}}}},
      {193, 0, 0x1C2, 9, 0, 0, {{kPolicyRow9 + 17, {0xC2}}}},
      {193, 0, 0x1C2, -1, 0, 0, {}},
      // State flags 0x100..0x800, small bytes, region sets, base hexes.
      {158, 0, 3, 1, 0, 0, {{213, {0x08}}}},
      {158, 0, 0, 0, 0, 0xFF, {{213, {0xFE}}}},
      {158, 0, 4, 1, 0, 0, {}},
      {159, 0, 3, 0x1AA, 0x2BB, 0, {{283, {0xAA}}, {287, {0xBB}}}},
      {159, 0, 4, 0x1AA, 0x2BB, 0, {}},
      {160, 0, 0x111, 0x222, 0, 0, {{288, {0x11}}, {289, {0x22}}}},
      {164, 0, 37, 1, 0, 0, {{15460 + 4, {0x20}}}},
      {164, 0, 37, 0, 0, 0xFF, {{15460 + 4, {0xDF}}}},
      {164, 0, 37, 1, 0, 0xFF, {{36 + 4, {0xDF}}}},
      {164, 0, 256, 1, 0, 0, {}},
      {165, 0, 255, 1, 0, 0, {{15492 + 31, {0x80}}}},
      {184, 0x00050007, 15, 0, 0, 0, {{15524 + 60, Word(0x00050007)}}},
      {184, 0x00050007, 16, 0, 0, 0, {}},
      {188, 0, 3, kIWord, 0, 0, {{256 + 12, Word(kWord)}}},
      {188, 0, 4, kIWord, 0, 0, {}},
      {190, 0, 0x103, 0, 0, 0, {{291, {0x03}}}},
      // Cabinet rows: 15212 + 20 k.
      {256, 0, 5, 0x101, 0x1FF, 0, {{kSettingRow + 100, {0x01}}, {kSettingRow + 104, Word(0xFF)}}},
      {256, 0, 5, 0x101, 0x1FF, 0xFF, {{kSettingRow + 100, {0x01}}, {kSettingRow + 104, Word(0xFF)}}},
      {256, 0, 6, 1, 1, 0, {}},
      {257, 0, 0, 0x12345, 0, 0, {{kSettingRow + 2, {0x45, 0x23}}}},
      {258, 0, 1, kIWord, 0, 0, {{kSettingRow + 20 + 12, Word(kWord)}}},
      {259, 0, 1, kIWord, 0, 0, {{kSettingRow + 20 + 8, Word(kWord)}}},
      {259, 0, -6, kIWord, 0, 0, {}},
      {260, 0, kIWord, 0x55, 0, 0, {{272, Word(kWord)}, {276, Word(0x55)}}},
      {261, 0, 2, 0xF0, 1, 0, {{kSettingRow + 40 + 8, Word(0xF0)}}},
      {261, 0, 2, 0xF0, 0, 0xFF, {{kSettingRow + 40 + 8, Word(0xFFFFFF0F)}}},
      // The region appliers that change the state copy.
      {276, 0, 7, 0, 0, 0, {{295, {0x80}}}},
      {276, 0, 8, 0, 0, 0, {}},
      {277, 0, 1, 5, 0, 0, {{293, {0x05}}}},
      {277, 0, 0, -3, 0, 0, {}},                    // not below 0
      {277, 0, 2, 10, 0, 0xFF, {}},                 // nor above 255
      {277, 0, 3, -300, 0, 0xFF, {{295, {0x00}}}},
      {277, 0, 4, 1, 0, 0, {}},
      // Loans: a loan of a region without credit is refused, yet both passes mark the credit as
      // changed (0x20; the immediate pass also marks the loan pending, 0x8, set here by the fill);
      // a repayment is marked pending (0x10) in the working copy only. Closing and cancelling loans
      // change no state byte.
      {30, 0, 12, 0, 0, 0x08, {{212, {0x28}}}},
      {31, 0, 1, 0, 0, 0x10, {}},
      // Appliers of other subsystems, hex, unit and system commands change no state byte; neither do
      // codes without an effect.
      // Government type 0 is no change; the government, world market and annexation changes are
      // played through on two machines in government_lockstep_test.cpp.
      {80, 0, 0, 0, 0, 0, {}},
      {180, 0, 2, 0, 0, 0, {}},   {183, 0, 2, 0, 0, 0, {}},
      // War on region 2: the war set and "defcon" 2. Breaking the alliance (slot 1) with region 2
      // clears the slot's bit and the allied set's.
      {177, 0, 2, 0, 0, 0, {{36, {0x04}}, {216, {0x02}}}},
      {182, 0, 2, 1, 0, 0xFF, {{4, {0xFB}}, {11116 + 32, {0xFB}}}},
      {185, 0, 2, 0, 0, 0, {}},   {186, 0, 9, 0, 0, 0, {}},   {187, 0, 2, 0, 0, 0, {}},
      {189, 0, 0, 0, 0, 0, {}},   {272, 0, 3, 0, 0, 0, {}},   {273, 0, 9, 0, 0, 0, {}},
      {274, 0, 9, 0, 0, 0, {}},   {275, 0, 3, 0, 0, 0, {}},   {298, 0x00020002, 0, 0, 0, 0, {}},
      {384, 0, 1, 2, 0, 0, {}},   {385, 0, 9, 0, 0, 0, {}},   {386, 0, 9, 1, 1, 0, {}},
      {288, 0x00010001, 1, 0, 0, 0, {}}, {291, 0x00010001, 6, 1, 0, 0, {}}, {300, 0x00010001, 1, 6, 0, 0, {}},
      {304, 0x00010001, 0, 0, 0, 0, {}}, {336, 0, 9, 0, 0, 0, {}}, {356, 0, 9, 1, 2, 0, {}},
      {0x8001, 0, 0, 0, 0, 0, {}}, {0x8002, 0, 3, 0, 0, 0, {}}, {0x8004, 0, 0, 0, 0, 0, {}},
      {0, 0, 1, 1, 1, 0, {}},     {143, 0, 1, 1, 1, 0, {}},   {340, 0, 1, 1, 1, 0, {}},
      {999, 0, 1, 1, 1, 0, {}},   {0x8000, 0, 1, 1, 1, 0, {}}, {0x8005, 0, 1, 1, 1, 0, {}},
  };
  return cases;
}

std::unique_ptr<CGameCommand> CommandOf(CWorld& world, const CodeCase& c) {
  auto command = CGameCommand::Init(world, c.code, 1);
  command->rec.sequence = 0x01000001;
  command->rec.arg0 = c.a0;
  command->rec.arg1 = c.a1;
  command->rec.arg2 = c.a2;
  command->rec.arg3 = c.a3;
  return command;
}

// Empty when `copy` holds `fill` everywhere but the expected changes.
std::string UnexpectedBytes(const RegionState& copy, const CodeCase& c) {
  std::vector<uint8_t> expected(sizeof(RegionState), c.fill);
  for (const Change& change : c.changes)
    std::copy(change.bytes.begin(), change.bytes.end(), expected.begin() + static_cast<ptrdiff_t>(change.offset));
  const auto* actual = reinterpret_cast<const uint8_t*>(&copy);
  for (size_t offset = 0; offset < expected.size(); ++offset)
    if (actual[offset] != expected[offset])
      return "byte " + std::to_string(offset) + " is " + std::to_string(actual[offset]) + ", expected " +
             std::to_string(expected[offset]);
  return {};
}

TEST(CommandCodes, EachCodeChangesOnlyItsBytesInTheCopyOfItsPass) {
  CWorld world;
  BuildCommandWorld(world, 3);
  CRegion& region = *world.PlayerRegion(1);
  for (const CodeCase& c : Cases()) {
    for (bool confirmed : {false, true}) {
      SCOPED_TRACE("code " + std::to_string(c.code) + " a1 " + std::to_string(c.a1) +
                   (confirmed ? " confirmed" : " immediate"));
      std::memset(&region.working, c.fill, sizeof(RegionState));
      std::memset(&region.confirmed, c.fill, sizeof(RegionState));
      region.outstandingChanges = 0;
      CommandOf(world, c)->Execute(world, confirmed);
      EXPECT_EQ(UnexpectedBytes(region.State(confirmed), c), "");
      if (!confirmed) {
        CodeCase untouched = c;
        untouched.changes.clear();
        EXPECT_EQ(UnexpectedBytes(region.confirmed, untouched), "");
      }
    }
  }
}

TEST(CommandCodes, EveryListedCodeIsInTheTable) {
  int setters = 0, appliers = 0, hexes = 0, units = 0, systems = 0;
  for (uint32_t code = 0; code <= 0x10000; ++code) {
    switch (GroupOfCommand(code)) {
      case CommandGroup::kRegionState: ++setters; break;
      case CommandGroup::kRegionApplier: ++appliers; break;
      case CommandGroup::kHex: ++hexes; break;
      case CommandGroup::kUnit: ++units; break;
      case CommandGroup::kSystem: ++systems; break;
      case CommandGroup::kNone: break;
    }
  }
  EXPECT_EQ(setters, 59);
  // and the screens' unit name, area setting, route waypoints and conquest choice
  EXPECT_EQ(appliers + hexes + units, 57 + 4);
  EXPECT_EQ(systems, 4);
  std::vector<uint32_t> inTable;
  for (const CodeCase& c : Cases())
    if (GroupOfCommand(c.code) == CommandGroup::kRegionState) inTable.push_back(c.code);
  for (uint32_t code = 0; code < 1000; ++code)
    if (GroupOfCommand(code) == CommandGroup::kRegionState) {
      EXPECT_NE(std::find(inTable.begin(), inTable.end(), code), inTable.end()) << code;
    }
}

TEST(CommandCodes, EachPassCountsAsItsCodeSays) {
  CWorld world;
  BuildCommandWorld(world, 3);
  CRegion& region = *world.PlayerRegion(1);
  struct Count {
    uint32_t code;
    int32_t a1;
    int immediate;  // counter after the immediate pass
    int confirmed;  // counter after the confirmed pass that follows
  };
  const Count counts[] = {
      {command_code::kSetBudgetValue8, 0, 1, 0},
      {command_code::kSetNewsFlag, 9, 2, 0},          // applier and executor, even out of range
      {command_code::kTakeLoan, 12, 2, 0},
      {command_code::kCloseLoan, 77, 1, 0},           // no such loan: only the executor counts
      {command_code::kAbsorbUnitStocks, 77, 1, 0},    // runs confirmed only
      {command_code::kSetHexPlaceName, 0, 1, 0},      // runs confirmed only
      {command_code::kCancelOrders, 12345, 1, 0},     // no such unit
      {command_code::kInterfaceNoEffect, 0, 1, 0},
      {999, 0, 1, 0},
  };
  for (const Count& c : counts) {
    SCOPED_TRACE(c.code);
    region.outstandingChanges = 0;
    auto command = CGameCommand::Init(world, c.code, 1);
    command->rec.arg1 = c.a1;
    const int steps = command->Execute(world, false);
    EXPECT_EQ(region.outstandingChanges, c.immediate);
    EXPECT_EQ(steps, c.immediate);
    command->Execute(world, true, steps);
    EXPECT_EQ(region.outstandingChanges, c.confirmed);
  }
}

TEST(CommandCodes, ARefusedImmediatePassChangesNothingButASystemCommandStillRuns) {
  CWorld world;
  BuildCommandWorld(world, 3);
  CRegion& region = *world.PlayerRegion(2);
  region.status = region_status::kEliminated;
  auto setter = CGameCommand::Init(world, command_code::kSetReligionState, 2);
  setter->rec.arg1 = 4;
  EXPECT_EQ(setter->Execute(world, false), 0);
  EXPECT_EQ(region.working.religionState, 0);
  EXPECT_EQ(region.outstandingChanges, 0);
  auto speed = CGameCommand::Init(world, command_code::kSetGameSpeed, 2);
  speed->rec.arg1 = 16;
  EXPECT_EQ(speed->Execute(world, false), 1);
  EXPECT_EQ(world.gameState.gameSpeed, 16);
  // 0x8002 sets the status word, confirmed only.
  auto status = CGameCommand::Init(world, command_code::kSetRegionStatus, 2);
  status->rec.arg1 = region_status::kActiveHuman;
  status->Execute(world, false);
  EXPECT_EQ(region.status, region_status::kEliminated);
  status->Execute(world, true);
  EXPECT_EQ(region.status, region_status::kActiveHuman);
}

TEST(CommandCodes, UnitAndHexCommandsCountOnTheirUnitAndReachOnlyOwnHexes) {
  CWorld world;
  BuildCommandWorld(world, 3);
  const uint32_t ownCell = 2 * 8 + 3;
  world.map.Cell(ownCell)->owner = 1;
  CUnitList* facility = AddCommandUnit(world, 0x01800001, 1, ownCell, 6);
  facility->rec.confirmedOrders.word[13] = 77;
  CUnitList* other = AddCommandUnit(world, 0x02800001, 2, 5, 6);

  auto post = [&](uint32_t code, uint32_t a0, int32_t a1, int32_t a2 = 0) {
    auto command = CGameCommand::InitLocal(world, code);
    command->rec.arg0 = a0;
    command->rec.arg1 = a1;
    command->rec.arg2 = a2;
    ASSERT_TRUE(CGameCommand::Post(world, std::move(command), true));
  };
  post(command_code::kCancelOrders, 0, 0x01800001);
  post(command_code::kHexFacilityA, 0x00020003, 6);        // column 3, row 2: own hex
  post(command_code::kHexFacilityA, 0x00020003 + 8, 6);    // column 11 wraps to 3 on a width of 8
  post(command_code::kHexFacilityA, 0x00000005, 6);        // region 2's hex
  post(command_code::kHexFacilityA, 0x00080003, 6);        // row 8 is off the map
  EXPECT_EQ(facility->rec.outstandingChanges, 5);  // a cancel makes three counter steps
  EXPECT_EQ(other->rec.outstandingChanges, 0);
  EXPECT_EQ(world.PlayerRegion(1)->outstandingChanges, 5);  // every command counts for its region

  StoreCurrentTick(world, 105);
  DrainCommandQueue(world);
  EXPECT_EQ(facility->rec.outstandingChanges, 0);
  EXPECT_EQ(facility->rec.workingOrders.word[13], 77u);  // the confirmed block was copied at 0
  EXPECT_EQ(world.PlayerRegion(1)->outstandingChanges, 0);
}

// Every machine names the hex at the due tick (the confirmed pass), the poster's included, so that
// all hold the same names.
TEST(CommandCodes, APlaceNameChangesInTheConfirmedPassAndNeedsNoTerminator) {
  CWorld world;
  BuildCommandWorld(world, 3);
  world.map.Cell(9)->owner = 1;
  auto command = CGameCommand::InitLocal(world, command_code::kSetHexPlaceName);
  command->rec.arg0 = 0x00010001;
  const std::string name = "Kelvane Ford";
  command->SetPayload(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(name.data()), name.size()));
  command->Execute(world, false);
  EXPECT_EQ(world.map.Cell(9)->placeName, 0);
  command->Execute(world, true);
  ASSERT_NE(world.map.Cell(9)->placeName, 0);
  EXPECT_STREQ(world.PlaceName(world.map.Cell(9)->placeName), "Kelvane Ford");
}

}  // namespace command_codes_test
