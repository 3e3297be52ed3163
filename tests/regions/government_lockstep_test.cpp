// Government, capital, world market and annexation played through commands on two machines of one
// game: both machines' digests stay equal after every tick, every applier leaves the counter of
// outstanding changes at 0, and refused changes leave no trace in either copy.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "command_world.h"
#include "lockstep_harness.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/hex_owner.h"
#include "world/hex_position.h"

namespace government_lockstep_test {

constexpr uint32_t kWidth = 6;
constexpr int kCityBase = 40;  // city band of theatre 0: town types 40..48, capital type 49
constexpr uint32_t kFirstUnitId = 0x01000100;

uint32_t Cell(int column, int row) { return static_cast<uint32_t>(row) * kWidth + static_cast<uint32_t>(column); }
uint32_t Hex(int column, int row) { return PackHexPosition(column, row); }

void AddCityUnit(CWorld& world, uint32_t id, int region, int column, int row, int type) {
  auto unit = std::make_unique<CUnitList>();
  unit->rec.id = id;
  unit->rec.typeNumber = static_cast<uint16_t>(type);
  unit->type = &world.unitTypes[static_cast<size_t>(type)];
  unit->rec.owner = static_cast<uint8_t>(region);
  unit->rec.category = 6;
  unit->rec.flags = unit_flags::kStructure;
  unit->rec.column = static_cast<int16_t>(column);
  unit->rec.row = static_cast<int16_t>(row);
  CUnitList* added = world.AddUnit(std::move(unit));
  world.InsertUnitOnHex(Cell(column, row), *added);
  world.map.Cell(Cell(column, row))->cellFlags |= hex_cell_flags::kCity;
}

// Three regions side by side on a 6 x 6 map: columns 0-1 region 1, 2-3 region 2, 4-5 region 3. Each
// has a city in row 1 of its first column; region 1's is its capital.
void BuildMap(CWorld& world) {
  world.AllocateMap(kWidth, kWidth, 0);
  for (uint32_t cell = 0; cell < kWidth * kWidth; ++cell) {
    HexCell& hex = *world.map.Cell(cell);
    hex.owner = hex.secondRegion = static_cast<uint8_t>(cell % kWidth / 2 + 1);
    hex.coverage = 5;
  }
  const int32_t base = kCityBase;
  std::memcpy(world.theatres[0].bytes16, &base, sizeof base);
  for (int type = kCityBase; type <= kCityBase + 9; ++type) {
    UnitType& city = world.unitTypes[static_cast<size_t>(type)];
    city.typeFlags = unit_type_flags::kStructure;
    city.typeFlags2 = unit_type_flags2::kCity;
    city.threshold = static_cast<float>(type - kCityBase) * 10.0f;
  }
  for (int region = 1; region <= 3; ++region) {
    CRegion& r = *world.PlayerRegion(region);
    r.treasury = 1000.0f;
    r.gdp = 2000.0f;
    r.worldIntegrity = 1.0f;
    r.refPopulation = 5000.0f;
    AddCityUnit(world, kFirstUnitId + static_cast<uint32_t>(region), region, 2 * (region - 1), 1, kCityBase);
  }
  AddCityUnit(world, kFirstUnitId + 10, 1, 1, 1, kCityBase);
  world.FindUnitById(kFirstUnitId + 1)->rec.typeNumber = kCityBase + 9;
  world.PlayerRegion(1)->confirmed.capitalX = world.PlayerRegion(1)->working.capitalX = 0;
  world.PlayerRegion(1)->confirmed.capitalY = world.PlayerRegion(1)->working.capitalY = 1;
}

void Post(CWorld& world, int region, uint32_t code, int32_t arg0, int32_t arg1) {
  auto command = CGameCommand::Init(world, code, region);
  command->rec.arg0 = arg0;
  command->rec.arg1 = arg1;
  ASSERT_TRUE(CGameCommand::Post(world, std::move(command), true));
}

class GovernmentLockstep : public ::testing::Test {
 protected:
  GovernmentLockstep() : pair_(3, 1000) {
    BuildMap(pair_.host());
    BuildMap(pair_.peer());
  }
  std::vector<CWorld*> Worlds() { return {&pair_.host(), &pair_.peer()}; }
  void ExpectSettled() {
    for (CWorld* world : Worlds())
      for (int region = 1; region <= 3; ++region) {
        const CRegion& r = *world->PlayerRegion(region);
        EXPECT_EQ(r.outstandingChanges, 0) << "region " << region;
        // What the immediate passes showed is what the confirmed passes decided.
        EXPECT_EQ(r.working.capitalX, r.confirmed.capitalX) << "region " << region;
        EXPECT_EQ(r.working.capitalY, r.confirmed.capitalY) << "region " << region;
        EXPECT_EQ(r.working.annexationTarget, r.confirmed.annexationTarget) << "region " << region;
        EXPECT_EQ(r.working.pendingGovType, r.confirmed.pendingGovType) << "region " << region;
      }
  }
  LockstepPair pair_;
};

TEST_F(GovernmentLockstep, GovernmentCapitalAndWorldMarket) {
  Post(pair_.host(), 1, command_code::kSetGovernmentChange, 0, 4);
  Post(pair_.peer(), 2, command_code::kSetCapital, static_cast<int32_t>(Hex(2, 1)), 0);
  Post(pair_.host(), 1, command_code::kSetCapital, static_cast<int32_t>(Hex(1 + kWidth * 3, 1)), 0);  // wraps to (1, 1)
  Post(pair_.host(), 1, command_code::kSetWorldMarketMember, 0, 1);
  // Working copies show the changes at once, on the posting machine only.
  EXPECT_EQ(pair_.host().PlayerRegion(1)->working.pendingGovType, 4);
  EXPECT_TRUE(pair_.host().PlayerRegion(1)->working.stateFlags & state_flags::kWorldMarketChangePending);
  EXPECT_EQ(pair_.peer().PlayerRegion(2)->working.capitalX, 2);
  ASSERT_EQ(pair_.RunTicksTo(1010), "");
  // Joining again costs nothing; a government change to 0 only counts.
  Post(pair_.host(), 1, command_code::kSetWorldMarketMember, 0, 1);
  Post(pair_.host(), 1, command_code::kSetGovernmentChange, 0, 0);
  ASSERT_EQ(pair_.RunTicksTo(1020), "");

  const float fee = 0.05f * (0.02f - 0.01f * 1.0f) * 2000.0f;
  for (CWorld* world : Worlds()) {
    const CRegion& one = *world->PlayerRegion(1);
    EXPECT_EQ(one.govType, 4);
    EXPECT_EQ(one.confirmed.pendingGovType, 0);
    EXPECT_EQ(one.confirmed.capitalX, 1);
    EXPECT_EQ(one.confirmed.capitalY, 1);
    EXPECT_FLOAT_EQ(one.treasury, 1000.0f - fee);
    EXPECT_EQ(one.confirmed.stateFlags & 0x5u, state_flags::kWorldMarketMember);
    EXPECT_EQ(world->PlayerRegion(2)->confirmed.capitalX, 2);
    // The new capitals' cities take the capital type; the old capital's a town type.
    EXPECT_EQ(world->FindUnitById(kFirstUnitId + 2)->rec.typeNumber, kCityBase + 9);
    EXPECT_EQ(world->FindUnitById(kFirstUnitId + 10)->rec.typeNumber, kCityBase + 9);
    EXPECT_EQ(world->FindUnitById(kFirstUnitId + 1)->rec.typeNumber, kCityBase);
  }
  ExpectSettled();
}

TEST_F(GovernmentLockstep, RefusedCapitalsAndAnnexationsLeaveNoTrace) {
  // Refused at once: a foreign city, an own hex that is no city, a region not in the game, itself.
  Post(pair_.host(), 1, command_code::kSetCapital, static_cast<int32_t>(Hex(2, 1)), 0);
  Post(pair_.host(), 1, command_code::kSetCapital, static_cast<int32_t>(Hex(1, 3)), 0);
  Post(pair_.host(), 1, command_code::kAnnexInto, 0, 9);
  Post(pair_.host(), 1, command_code::kAnnexInto, 0, 1);
  // Accepted when posted, refused when due: the city and the target change before the due tick.
  Post(pair_.peer(), 2, command_code::kSetCapital, static_cast<int32_t>(Hex(2, 1)), 0);
  Post(pair_.peer(), 2, command_code::kAnnexInto, 0, 3);
  EXPECT_EQ(pair_.peer().PlayerRegion(2)->working.annexationTarget, 3);
  EXPECT_EQ(pair_.peer().PlayerRegion(2)->working.capitalX, 0);
  EXPECT_GT(pair_.peer().PlayerRegion(2)->outstandingChanges, 0);
  pair_.tickWork = [](CWorld& world, uint32_t tick) {
    if (tick != 1002) return;
    SetHexOwner(world, Cell(2, 1), 3, false);
    world.PlayerRegion(3)->StoreStatus(region_status::kEliminated);
  };
  ASSERT_EQ(pair_.RunTicksTo(1015), "");

  for (CWorld* world : Worlds()) {
    const CRegion& one = *world->PlayerRegion(1);
    const CRegion& two = *world->PlayerRegion(2);
    EXPECT_EQ(one.confirmed.capitalX, 0);
    EXPECT_EQ(one.confirmed.capitalY, 1);
    EXPECT_EQ(two.confirmed.capitalX, 0);
    EXPECT_EQ(two.confirmed.capitalY, 0);
    EXPECT_EQ(two.confirmed.annexationTarget, 0);
    EXPECT_EQ(two.LoadStatus(), region_status::kActiveComputer);
  }
  ExpectSettled();
}

TEST_F(GovernmentLockstep, AnnexationHandsEverythingToTheTarget) {
  CRegion& three = *pair_.host().PlayerRegion(3);
  three.confirmed.markerSet.Add(1);
  three.confirmed.warSet.Add(1);
  pair_.host().PlayerRegion(1)->confirmed.warSet.Add(3);
  for (CRegion* r : {&three, pair_.host().PlayerRegion(1)}) r->working = r->confirmed;
  pair_.peer().PlayerRegion(3)->working = pair_.peer().PlayerRegion(3)->confirmed = three.confirmed;
  pair_.peer().PlayerRegion(1)->working = pair_.peer().PlayerRegion(1)->confirmed =
      pair_.host().PlayerRegion(1)->confirmed;

  Post(pair_.host(), 3, command_code::kAnnexInto, 0, 1);
  EXPECT_EQ(pair_.host().PlayerRegion(3)->working.capitalX, 0);
  EXPECT_EQ(pair_.host().PlayerRegion(3)->working.annexationTarget, 1);
  ASSERT_EQ(pair_.RunTicksTo(1012), "");
  // Every machine annexes; the host alone tells the players.
  const auto chat = [](CWorld& world) {
    return static_cast<RecordingGameShellPort&>(world.Port()).CallsOf("SendChatLine");
  };
  EXPECT_EQ(chat(pair_.host()).size(), 1u);
  EXPECT_TRUE(chat(pair_.peer()).empty());

  for (CWorld* world : Worlds()) {
    const CRegion& one = *world->PlayerRegion(1);
    const CRegion& annexed = *world->PlayerRegion(3);
    EXPECT_EQ(annexed.LoadStatus(), region_status::kEliminated);
    EXPECT_EQ(annexed.confirmed.capitalX | annexed.confirmed.capitalY, 0);
    EXPECT_EQ(annexed.confirmed.annexationTarget, 1);
    // The annexation joins the two in alliance; the defeat terms that close it then clear the
    // other regions' relations with the eliminated region.
    EXPECT_FALSE(one.confirmed.alliedSet.Has(3));
    EXPECT_TRUE(annexed.confirmed.alliedSet.Has(1));
    EXPECT_FALSE(one.confirmed.warSet.Has(3));
    EXPECT_FALSE(annexed.confirmed.warSet.Has(1));
    EXPECT_FALSE(annexed.confirmed.markerSet.Has(1));
    EXPECT_TRUE(one.confirmed.sharingSet13.Has(3) && one.confirmed.sharingSet15.Has(3));
    EXPECT_TRUE(annexed.confirmed.sharingSet14.Has(1));
    for (int row = 0; row < 6; ++row)
      for (int column = 4; column < 6; ++column) {
        const HexCell& hex = *world->map.Cell(Cell(column, row));
        EXPECT_EQ(hex.LoadOwner(), 1);
        EXPECT_EQ(hex.coverage, 2);
      }
    EXPECT_EQ(world->map.Cell(Cell(2, 0))->LoadOwner(), 2);
    EXPECT_EQ(world->map.Cell(Cell(2, 0))->coverage, 5);
  }
  ExpectSettled();
}

}  // namespace government_lockstep_test

namespace government_lockstep_test {

// Region 2 holds a city of region 1's (its second region byte) and the two are at war.
void OccupyCity(CWorld& world, int column, int row) {
  HexCell& hex = *world.map.Cell(Cell(column, row));
  hex.owner = 2;
  hex.secondRegion = 1;
  hex.cellFlags |= hex_cell_flags::kCity;
  for (const auto& [region, other] : {std::pair{1, 2}, std::pair{2, 1}}) {
    CRegion& r = *world.PlayerRegion(region);
    r.confirmed.warSet.Add(other);
    r.working = r.confirmed;
  }
}

int UnitsOfType(CWorld& world, int type, int owner, uint32_t position) {
  int count = 0;
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.rec.typeNumber == type && unit.rec.owner == owner && unit.Position() == position) ++count;
    return true;
  });
  return count;
}

TEST_F(GovernmentLockstep, TheFormerOwnerRisesOnAnEmptyOccupiedCityOnBothMachines) {
  constexpr int kRisingType = 353;
  for (CWorld* world : Worlds()) OccupyCity(*world, 3, 4);
  // The occupier's own city and a hex of a former owner at peace are not for rising.
  Post(pair_.peer(), 2, command_code::kSpawnFormerOwnerUnit, static_cast<int32_t>(Hex(3, 4)), 1);
  Post(pair_.peer(), 2, command_code::kSpawnFormerOwnerUnit, static_cast<int32_t>(Hex(2, 1)), 1);
  Post(pair_.peer(), 2, command_code::kSpawnFormerOwnerUnit, static_cast<int32_t>(Hex(3, 4)), 3);
  // The immediate pass on the posting machine makes nothing.
  EXPECT_EQ(UnitsOfType(pair_.peer(), kRisingType, 1, Hex(3, 4)), 0);
  ASSERT_EQ(pair_.RunTicksTo(1010), "");
  for (CWorld* world : Worlds()) {
    EXPECT_EQ(UnitsOfType(*world, kRisingType, 1, Hex(3, 4)), 1);
    EXPECT_EQ(UnitsOfType(*world, kRisingType, 1, Hex(2, 1)), 0);
  }
  ExpectSettled();
}

}  // namespace government_lockstep_test
