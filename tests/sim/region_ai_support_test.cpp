// What the region AI's serving reads besides the requests: the continent and area ranks that decide
// whether a ground unit too far for a direct move goes overseas (with a follow-up request for the
// unit production) or to another area, and the count of a region's units at a base by their orders.
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "sim/region_ai_pass.h"
#include "sim/region_ai_requests.h"
#include "support/ai_response_rows.h"
#include "support/movement_world.h"
#include "units/count_region_units.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/packed_two_bits.h"
#include "world/simulation_tables.h"
#include "world/world.h"

namespace region_ai_support_test {

using namespace movement_world;

constexpr int kOwn = 1;
// The top byte of a unit id matches the owner it is added with here: 0x01800001 for region 1,
// 0x02800001 for region 2.
constexpr uint32_t kUnit = 0x01800001;
constexpr int kWidth = 300;
constexpr int kContinentSplit = 150;  // columns below: theatre 1, from here: theatre 2
constexpr int kAreaSplit = 75;        // within a theatre: area 0, then area 1

TEST(RegionAiSupport, PackedTwoBitValuesAreReadPerRegionAndField) {
  TheatreAreaRecord area{};
  // Field n sits in bits 2n and 2n+1, counted from the low end. 0b11'10'01'00 therefore reads 0,
  // 1, 2, 3 for fields 0 to 3, so a reader that took the fields in reverse order would fail.
  area.regionFlags[7] = 0b11'10'01'00;
  StoredTheatre theatre{};
  theatre.regionFlags[255] = 0b00'00'00'10;
  EXPECT_EQ(GetPackedTwoBitA(area, 7, 0), 0);
  EXPECT_EQ(GetPackedTwoBitA(area, 7, 1), 1);
  EXPECT_EQ(GetPackedTwoBitA(area, 7, 2), 2);
  EXPECT_EQ(GetPackedTwoBitA(area, 7, 3), 3);
  EXPECT_EQ(GetPackedTwoBitB(theatre, 255, 0), 2);
  EXPECT_EQ(GetPackedTwoBitB(theatre, 256, 0), 0) << "a region outside";
  EXPECT_EQ(GetPackedTwoBitA(area, 7, 4), 0) << "a field outside";
}

TEST(RegionAiSupport, AGroundUnitOutOfReachGoesOverseasOrToAnotherAreaByTheRegionsRanks) {
  const ScopedMoveOrder moves;
  constexpr uint32_t kOverseasOrder = 22;  // carried out by the order table as a move
  // Index 22 must exist before the next line writes to it, so the table needs 23 entries.
  SimTables().orders.resize(kOverseasOrder + 1);
  SimTables().orders[kOverseasOrder].orderWord = order_word11::kGoToDestination;
  const ScopedAiResponseRows rows{0};
  struct Case {
    const char* name;
    int targetColumn;
    int32_t status;
    uint8_t unitRank;    // of the unit's continent (or area, for a target on its continent)
    uint8_t targetRank;  // of the target's
    int32_t orderKind;   // 0: not sent
  };
  // The rows pin where equal ranks are enough. Overseas, 1 against 1 sends for a computer-led
  // region but not for a played one, which needs 2 against 1. Towards another area even a
  // computer-led region needs the higher rank.
  const Case cases[] = {
      {"overseas, ranked as high, computer-led", 260, region_status::kActiveComputer, 1, 1, 22},
      {"overseas, ranked as high, played", 260, region_status::kActiveHuman, 1, 1, 0},
      {"overseas, ranked higher, played", 260, region_status::kActiveHuman, 1, 2, 22},
      {"overseas, ranked lower", 260, region_status::kActiveComputer, 1, 0, 0},
      {"another area, ranked higher", 120, region_status::kActiveComputer, 1, 2, 1},
      {"another area, ranked as high", 120, region_status::kActiveComputer, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh world, so no order or request from one case is counted in the next.
    CWorld world;
    Build(world, kWidth);
    for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell) {
      const int column = static_cast<int>(cell % kWidth);
      world.map.Cell(cell)->theatre = column < kContinentSplit ? 1 : 2;
      // The area split repeats in each theatre. Column 260 gives 260 % 150 = 110, so area 1 of
      // theatre 2; column 120 is area 1 of theatre 1; the unit's column 10 is area 0 of theatre 1.
      world.map.Cell(cell)->theatreArea = column % kContinentSplit < kAreaSplit ? 0 : 1;
    }
    const bool overseas = c.targetColumn >= kContinentSplit;
    if (overseas) {
      // Writing the whole byte puts the rank in field 0 and clears fields 1 to 3, which works
      // because the ranks used stay within 0 to 2.
      world.theatres[1].regionFlags[kOwn] = c.unitRank;
      world.theatres[2].regionFlags[kOwn] = c.targetRank;
    } else {
      // Areas lie in one flat array, indexed by theatre * kAreasPerTheatre + area. Both entries
      // belong to theatre 1, which holds the unit and the target at column 120.
      world.theatreAreas[kAreasPerTheatre + 0].regionFlags[kOwn] = c.unitRank;
      world.theatreAreas[kAreasPerTheatre + 1].regionFlags[kOwn] = c.targetRank;
    }
    world.unitTypes[kInfantry].group = 1;
    world.unitTypes[kInfantry].speed = 0;  // its range: 4 hexes' size
    CRegion& region = *world.playerSlots[kOwn];
    region.status = c.status;
    // The response levels are single bytes packed into the row's value, hence the byte view.
    auto* levels = reinterpret_cast<uint8_t*>(&region.working.policyRows[0].value);
    levels[0] = levels[1] = levels[2] = 100;
    CUnitList& unit = AddInfantry(world, kUnit, kOwn, Hex(10, 3));
    unit.rec.stocks[1] = 100.0f;
    RegionAiState ai;
    RegionAiInit(world, kOwn, ai);
    const uint32_t target = Hex(c.targetColumn, 3);
    AiRequest request;
    request.tick = world.gameState.currentTick;
    request.kind = 2;
    request.priority = 100;
    request.needed = 1;
    request.hex = target;
    world.aiRequests.Push(kOwn, request);
    RunRegionAiPass(world, kOwn, ai, RegionAiPlanners{});

    // Collecting the kinds, rather than noting that one was seen, makes a second move order for
    // the same request fail the comparison too.
    std::vector<int32_t> kinds;
    world.commandQueue.ForEach([&](const CGameCommand& command) {
      if (command.rec.code == command_code::kIssueMoveOrder) kinds.push_back(command.rec.arg2);
      return true;
    });
    EXPECT_EQ(kinds, c.orderKind == 0 ? std::vector<int32_t>{} : std::vector<int32_t>{c.orderKind});
    // An overseas send asks the unit production for one more unit at the target.
    std::lock_guard<std::recursive_mutex> lists(world.aiRequests.ListLock());
    int followUps = 0;
    for (const AiRequest* r = world.aiRequests.ListHead(kOwn); r != nullptr; r = r->next) {
      // The list can also hold the original request of kind 2; only kind 7 is the follow-up.
      if (r->kind != 7) continue;
      ++followUps;
      EXPECT_EQ(r->needed, 1);
      EXPECT_EQ(r->priority, 100);
      EXPECT_EQ(r->hex, target);
    }
    // A send to another area (order 1) must leave no follow-up, just like a case with no send.
    EXPECT_EQ(followUps, c.orderKind == 22 ? 1 : 0);
  }
}

TEST(RegionAiSupport, RegionUnitsAtABaseAreCountedByTheirOrders) {
  CWorld world;
  Build(world);
  const uint32_t base = Hex(3, 3);
  CUnitList& reference = AddInfantry(world, 0x01800001, kOwn, base);
  AddInfantry(world, 0x01800002, kOwn, base);  // idle
  CUnitList& refitting = AddInfantry(world, 0x01800003, kOwn, base);
  // Only the confirmed copy is set, so the refit filter finds 1 unit there and 0 in the working
  // copies.
  refitting.rec.confirmedOrders.word[order_word::kMask] = order_word12::kRefit;
  CUnitList& pending = AddInfantry(world, 0x01800004, kOwn, base);
  pending.rec.confirmedOrders.word[order_word::kDeployment] = order_word15::kUnderRepair;
  pending.rec.workingOrders.word[order_word::kDeployment] = order_word15::kUnderRepair;
  CUnitList& busy = AddInfantry(world, 0x01800005, kOwn, base);
  // This word alone decides idle or busy: the refitting and pending units leave it unset and still
  // count as idle, giving 4 idle and 1 busy.
  busy.rec.confirmedOrders.word[order_word::kKinds] = order_word11::kGoToDestination;
  // The dead unit is left out of both counts. The held-back one below is left out of the confirmed
  // count only, hence 5 against 6.
  AddInfantry(world, 0x01800006, kOwn, base).rec.flags |= unit_flags::kDead;
  AddInfantry(world, 0x01800007, kOwn, base).rec.flags |= unit_flags::kHeldBack;
  // This unit shares the base but has another owner, and the next has the right owner but stands
  // one column away; neither may be counted.
  AddInfantry(world, 0x02800001, 2, base);
  AddInfantry(world, 0x01800008, kOwn, Hex(4, 3));
  struct Case {
    const char* name;
    bool confirmed;
    // For each filter 1 keeps the units that match, 0 those that don't, and kAnyUnit switches it
    // off. The reference unit itself is counted.
    int pending, refit, flag30, idle;
    int count;
  };
  const Case cases[] = {
      {"any", true, kAnyUnit, kAnyUnit, kAnyUnit, kAnyUnit, 5},
      {"any, working copies (held back counts)", false, kAnyUnit, kAnyUnit, kAnyUnit, kAnyUnit, 6},
      {"refitting", true, kAnyUnit, 1, kAnyUnit, kAnyUnit, 1},
      {"refitting in the working copies", false, kAnyUnit, 1, kAnyUnit, kAnyUnit, 0},
      {"deployment pending", true, 1, kAnyUnit, kAnyUnit, kAnyUnit, 1},
      {"not pending", true, 0, kAnyUnit, kAnyUnit, kAnyUnit, 4},
      {"idle", true, kAnyUnit, kAnyUnit, kAnyUnit, 1, 4},
      {"busy", true, kAnyUnit, kAnyUnit, kAnyUnit, 0, 1},
      {"flag 30", true, kAnyUnit, kAnyUnit, 1, kAnyUnit, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CountRegionUnits(world, reference, c.confirmed, c.pending, c.refit, c.flag30, c.idle), c.count) << c.name;
}

}  // namespace region_ai_support_test
