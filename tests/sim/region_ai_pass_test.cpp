// The region AI's pass, run by calls: the day's planning phases one per pass, staggered by region
// number; the requests taken from the pending stack, entered by priority (kind-15 requests merged)
// and served with the region's units by posted move orders; the daily upkeep that drops expired and
// satisfied requests and helps allies; and units that left the game meanwhile never ordered.
#include "sim/region_ai_pass.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "sim/region_ai_requests.h"
#include "support/ai_response_rows.h"
#include "support/movement_world.h"
#include "support/recording_game_shell_port.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/simulation_tables.h"
#include "world/world.h"

namespace region_ai_pass_test {

using namespace movement_world;

constexpr int kOwn = 1;
constexpr int kAlly = 2;
constexpr int kFifth = 5;
constexpr int16_t kGroundKind = 2;
constexpr uint32_t kNow = 100000;
constexpr uint32_t kA = 0x01800001, kB = 0x01800002, kC = 0x01800003;
constexpr uint32_t kOverseasOrder = 22, kInterceptOrder = 41;

struct Order {
  uint32_t hex;
  uint32_t unit;
  int32_t kind;
  int32_t targetUnit;
  int importance;
  int region;
  bool operator==(const Order&) const = default;
};

class RegionAiPass : public ::testing::Test {
 protected:
  RegionAiPass() {
    Build(world, 20);
    auto fifth = std::make_unique<CRegion>();
    fifth->status = region_status::kActiveComputer;
    fifth->regionNumber = kFifth;
    world.playerSlots[kFifth] = world.SetRegionRecord(kFifth, std::move(fifth));
    world.gameState.highestSlot = kFifth;
    for (int slot : {kOwn, kAlly, kFifth}) {
      world.playerSlots[slot]->regionId = static_cast<uint16_t>(100 + slot);
      SetLevels(slot, 100);
    }
    world.gameState.currentTick = kNow;
    world.SetPort(&port);
    CarryOut({kInterceptOrder, kOverseasOrder});
  }
  ~RegionAiPass() override { world.SetPort(nullptr); }

  // The order table carries out the order kinds `kinds` as moves, and no other than the move.
  static void CarryOut(const std::vector<uint32_t>& kinds) {
    std::vector<OrderDefinition>& table = SimTables().orders;
    table.assign(kOverseasOrder + kInterceptOrder, OrderDefinition{});
    table[kMoveOrder].orderWord = order_word11::kGoToDestination;
    for (const uint32_t kind : kinds) table[kind].orderWord = order_word11::kGoToDestination;
  }

  CRegion& Region(int slot) { return *world.playerSlots[slot]; }
  // The response levels of command 142 (categories 0..2) in the region's working state.
  void SetLevels(int slot, uint8_t level) {
    auto* bytes = reinterpret_cast<uint8_t*>(&Region(slot).working.policyRows[0].value);
    bytes[0] = bytes[1] = bytes[2] = level;
  }
  CUnitList& Soldier(uint32_t id, int region, uint32_t hex) {
    CUnitList& unit = AddInfantry(world, id, region, hex);
    unit.rec.stocks[1] = 100.0f;  // supplied
    return unit;
  }
  static AiRequest Request(int16_t kind, int16_t priority, int16_t needed, uint32_t hex) {
    AiRequest request;
    request.tick = kNow;
    request.kind = kind;
    request.priority = priority;
    request.needed = needed;
    request.hex = hex;
    return request;
  }
  // A request entered in a region's list as the AI would have entered it.
  AiRequest& Listed(int slot, const AiRequest& values) {
    AiRequest* request = world.aiRequests.Take();
    *request = values;
    std::lock_guard<std::recursive_mutex> hold(world.aiRequests.ListLock());
    InsertAiRequest(world, slot, *request);
    return *request;
  }
  std::vector<const AiRequest*> List(int slot) {
    std::vector<const AiRequest*> list;
    std::lock_guard<std::recursive_mutex> hold(world.aiRequests.ListLock());
    for (const AiRequest* r = world.aiRequests.ListHead(slot); r != nullptr; r = r->next) list.push_back(r);
    return list;
  }
  void Pass(int slot) { RunRegionAiPass(world, slot, ai, planners); }
  std::vector<Order> Orders() {
    std::vector<Order> orders;
    world.commandQueue.ForEach([&](const CGameCommand& command) {
      const GameCommandRecord& r = command.rec;
      if (r.code == command_code::kIssueMoveOrder)
        orders.push_back({r.arg0, static_cast<uint32_t>(r.arg1), r.arg2, r.arg3, r.byte0, r.region});
      return true;
    });
    return orders;
  }

  ScopedMoveOrder moves;
  ScopedAiResponseRows rows{0, 0};
  CWorld world;
  RecordingGameShellPort port;
  RegionAiState ai;
  RegionAiPlanners planners;
};

TEST_F(RegionAiPass, APendingRequestIsListedAndServedByTheBestUnitsWithPostedMoveOrders) {
  Soldier(kA, kOwn, Hex(2, 2));   // 6 hexes from the target
  Soldier(kB, kOwn, Hex(5, 2));   // 3
  Soldier(kC, kOwn, Hex(14, 2));  // 6, scored like A but met later
  Soldier(0x02800001, kAlly, Hex(7, 2));
  RegionAiInit(world, kOwn, ai);
  const uint32_t target = Hex(8, 2);
  world.aiRequests.Push(kOwn, Request(kGroundKind, 5000, 2, target));
  Pass(kOwn);

  // B holds entry 0 and A, displaced by B, entry 1; sending starts at entry (assigned + 1) mod 8.
  const std::vector<Order> expected = {{target, kA, 1, 0, 2, kOwn}, {target, kB, 1, 0, 2, kOwn}};
  EXPECT_EQ(Orders(), expected);
  const std::vector<const AiRequest*> list = List(kOwn);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->assigned, 2);
  EXPECT_EQ(list[0]->needed, 2);
  EXPECT_EQ(ai.availableCounts[0], 1);
  // The posting machine's working orders took the move at once; the shared record is left alone.
  EXPECT_EQ(world.FindUnitById(kA)->rec.workingOrders.word[order_word::kDestination], target);
  EXPECT_EQ(world.FindUnitById(kA)->rec.stateFlags, 0u);
  EXPECT_EQ(world.aiRequests.TakeAll(kOwn), nullptr);
}

TEST_F(RegionAiPass, ASentUnitSitsOutOneServingAfterTheArraysAreRebuilt) {
  Soldier(kA, kOwn, Hex(2, 2));
  Soldier(kB, kOwn, Hex(14, 2));
  RegionAiInit(world, kOwn, ai);
  world.aiRequests.Push(kOwn, Request(kGroundKind, 5000, 1, Hex(5, 2)));
  Pass(kOwn);
  // A holds entry 0, B entry 1, where the sending starts.
  ASSERT_EQ(Orders().size(), 1u);
  EXPECT_EQ(Orders()[0].unit, kB);

  RegionAiInit(world, kOwn, ai);  // a new day's arrays hold B again
  world.aiRequests.Push(kOwn, Request(kGroundKind, 5000, 1, Hex(4, 2)));
  Pass(kOwn);
  ASSERT_EQ(Orders().size(), 2u);
  EXPECT_EQ(Orders()[1].unit, kA) << "B sits out the serving after its send";
  // Nearer to B than the hex it is bound for.
  world.aiRequests.Push(kOwn, Request(kGroundKind, 5000, 1, Hex(11, 2)));
  Pass(kOwn);
  ASSERT_EQ(Orders().size(), 3u);
  EXPECT_EQ(Orders()[2].unit, kB) << "its mark is spent";
}

TEST_F(RegionAiPass, AKind0RequestTakesOneUnitUnlessItsTypeIsMissileLike) {
  Soldier(kA, kOwn, Hex(2, 2));
  Soldier(kB, kOwn, Hex(3, 2));
  Soldier(kC, kOwn, Hex(4, 2));
  struct Case {
    const char* name;
    uint32_t typeFlags;
    size_t orders;
  };
  const Case cases[] = {{"one unit", 0, 1}, {"missile-like: as many as needed", 1u << 29, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.commandQueue.Clear();
    world.aiRequests.Reset();
    world.unitTypes[kInfantry].typeFlags = c.typeFlags;
    for (const uint32_t id : {kA, kB, kC}) {
      UnitRecord& rec = world.FindUnitById(id)->rec;
      CopyOrders(rec.workingOrders, rec.confirmedOrders);
      rec.orderStamp = 0;
    }
    ai = RegionAiState{};
    RegionAiInit(world, kOwn, ai);
    world.aiRequests.Push(kOwn, Request(0, 5000, 2, Hex(8, 2)));
    Pass(kOwn);
    const std::vector<Order> orders = Orders();
    ASSERT_EQ(orders.size(), c.orders);
    for (const Order& order : orders) EXPECT_EQ(order.kind, 41) << "a type without a group intercepts";
  }
}

// The AI sends only orders the game's order table carries out: an interception the table lacks
// goes as the plain move to the same hex, and without the move too the unit is not sent (an order
// the table lacks leaves a unit where it stands, its orders cancelled).
TEST_F(RegionAiPass, AnInterceptionTheOrderTableLacksGoesAsAMove) {
  struct Case {
    const char* name;
    std::vector<uint32_t> carried;
    bool move;
    std::vector<int32_t> kinds;
  } cases[] = {
      {"interception carried out", {kInterceptOrder}, true, {41}},
      {"lacking: the move", {}, true, {1}},
      {"lacking, and no move", {}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.commandQueue.Clear();
    world.aiRequests.Reset();
    CarryOut(c.carried);
    if (!c.move) SimTables().orders[kMoveOrder].orderWord = 0;
    if (world.FindUnitById(kA) == nullptr) Soldier(kA, kOwn, Hex(2, 2));
    world.FindUnitById(kA)->rec.orderStamp = 0;
    ai = RegionAiState{};
    RegionAiInit(world, kOwn, ai);
    world.aiRequests.Push(kOwn, Request(0, 5000, 1, Hex(8, 2)));
    Pass(kOwn);
    std::vector<int32_t> kinds;
    for (const Order& order : Orders()) kinds.push_back(order.kind);
    EXPECT_EQ(kinds, c.kinds);
  }
}

TEST_F(RegionAiPass, APriorityAtTheThresholdIsKeptButNotServed) {
  Soldier(kA, kOwn, Hex(2, 2));
  RegionAiInit(world, kOwn, ai);
  SetLevels(kOwn, 10);  // answers priorities above 9,000
  world.aiRequests.Push(kOwn, Request(kGroundKind, 9000, 1, Hex(6, 2)));
  Pass(kOwn);
  EXPECT_TRUE(Orders().empty());
  ASSERT_EQ(List(kOwn).size(), 1u);
  EXPECT_EQ(List(kOwn)[0]->assigned, 0);

  world.aiRequests.Push(kOwn, Request(kGroundKind, 9001, 1, Hex(6, 3)));
  Pass(kOwn);
  ASSERT_EQ(Orders().size(), 1u);
  EXPECT_EQ(Orders()[0].importance, 3) << "importance min(priority / 2000, 3)";
  EXPECT_EQ(List(kOwn).size(), 2u);
  EXPECT_EQ(List(kOwn)[0]->priority, 9001) << "ordered by priority";
}

TEST_F(RegionAiPass, AKind15RequestNearAnEqualOneThatFollowsItAsksForNothing) {
  struct Case {
    const char* name;
    int16_t kind;
    uint32_t tickOffset;
    uint32_t hex;
    int16_t neededAfter;
  };
  const Case cases[] = {
      {"2 hexes away, same tick", 15, 0, Hex(7, 2), 0},
      {"3 hexes away", 15, 0, Hex(8, 2), 4},
      {"another tick", 15, 1, Hex(6, 2), 4},
      {"another kind", 14, 0, Hex(6, 2), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.aiRequests.Reset();
    Listed(kOwn, Request(15, 500, 4, Hex(5, 2)));
    AiRequest values = Request(c.kind, 500, 4, c.hex);
    values.tick += c.tickOffset;
    const AiRequest& later = Listed(kOwn, values);
    ASSERT_EQ(List(kOwn).front(), &later) << "a new request goes before the older ones of its priority";
    EXPECT_EQ(later.needed, c.neededAfter);
  }
}

TEST_F(RegionAiPass, ThePhasesOfADayRunOnePerPassAndStartAgainOnTheNextDay) {
  std::map<std::string, int> runs;
  const auto count = [&](const char* name) {
    return [&runs, name](CWorld&, int slot, RegionAiState&) {
      EXPECT_EQ(slot, kOwn);
      ++runs[name];
    };
  };
  planners = {count("dependent"), count("independent"), count("diplomacy"), count("operations"),
              count("military"),  count("build"),       count("reserve"),   count("techs")};
  Region(kOwn).working.stateFlags = 0x100 | 0x800;
  world.gameState.timeOfDaySlot = 2;  // region 1 plans from slot 2
  const uint32_t words[] = {0x4000, 0x4002, 0x4003, 0x4007, 0x8000, 0x8000};
  const std::map<std::string, int> after[] = {
      {{"independent", 1}, {"diplomacy", 1}},
      {{"independent", 1}, {"diplomacy", 1}, {"operations", 1}, {"military", 1}},
      {{"independent", 1}, {"diplomacy", 1}, {"operations", 1}, {"military", 1}, {"build", 1}, {"reserve", 1}},
      {{"independent", 1},
       {"diplomacy", 1},
       {"operations", 1},
       {"military", 1},
       {"build", 1},
       {"reserve", 1},
       {"techs", 1}},
  };
  for (int pass = 0; pass < 6; ++pass) {
    Pass(kOwn);
    EXPECT_EQ(ai.phaseWord, words[pass]) << "pass " << pass;
    EXPECT_EQ(runs, after[std::min(pass, 3)]) << "pass " << pass;
  }
  EXPECT_EQ(port.CallsOf("RequestFullRefresh").size(), 2u) << "after the third and fourth phases";

  ++world.gameState.currentDay;
  Pass(kOwn);
  EXPECT_EQ(ai.phaseWord, 0x4000u);
  EXPECT_EQ(runs["independent"], 2);

  // A dependent region follows its parent's strategy; a played region runs none.
  ai = RegionAiState{};
  Region(kOwn).parentRegion = 102;
  Pass(kOwn);
  EXPECT_EQ(runs["dependent"], 1);
  ai = RegionAiState{};
  Region(kOwn).status = region_status::kActiveHuman;
  Pass(kOwn);
  EXPECT_EQ(runs["dependent"], 1);
  EXPECT_EQ(runs["diplomacy"], 4);
}

TEST_F(RegionAiPass, RegionsStartTheirDayStaggeredBySlotAndThePlaceholderNever) {
  int runs = 0;
  planners.diplomacy = [&](CWorld&, int, RegionAiState&) { ++runs; };
  struct Case {
    int slot;
    uint8_t daySlot;
    bool plans;
  };
  const Case cases[] = {{kFifth, 5, false}, {kFifth, 6, true}, {kOwn, 1, false}, {kOwn, 2, true}};
  for (const Case& c : cases) {
    ai = RegionAiState{};
    world.gameState.timeOfDaySlot = c.daySlot;
    const int before = runs;
    Pass(c.slot);
    EXPECT_EQ(runs - before, c.plans ? 1 : 0) << "region " << c.slot << " in slot " << int{c.daySlot};
  }
  ai = RegionAiState{};
  Region(kAlly).status = region_status::kPlaceholder;
  world.gameState.timeOfDaySlot = 11;
  Pass(kAlly);
  EXPECT_EQ(ai.phaseWord, 0u);
}

TEST_F(RegionAiPass, TheUpkeepDropsARequestOnceItsPriorityInTicksHasPassed) {
  struct Case {
    int16_t priority;
    uint32_t now;
    bool kept;
  };
  const Case cases[] = {
      {500, kNow + 500, true}, {500, kNow + 501, false}, {-100, kNow, false}, {-100, kNow - 101, true}};
  for (const Case& c : cases) {
    world.aiRequests.Reset();
    Listed(kAlly, Request(kGroundKind, c.priority, 1, Hex(6, 2)));  // region 2 has no units to send
    const size_t free = world.aiRequests.FreeCount();
    world.gameState.currentTick = c.now;
    AiPlanMilitary(world, kAlly, ai);
    EXPECT_EQ(List(kAlly).size(), c.kept ? 1u : 0u) << c.priority << " at " << c.now - kNow;
    EXPECT_EQ(world.aiRequests.FreeCount(), c.kept ? free : free + 1);
  }
}

TEST_F(RegionAiPass, TheUpkeepHelpsAnAllyUnlessItsParentIsAnotherRegion) {
  Soldier(kA, kOwn, Hex(2, 2));
  Region(kOwn).confirmed.alliedSet.Add(kAlly);
  struct Case {
    const char* name;
    uint16_t parent;
    bool helped;
  };
  const Case cases[] = {{"no parent", 0, true}, {"this region its parent", 101, true}, {"another parent", 105, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.aiRequests.Reset();
    world.commandQueue.Clear();
    CopyOrders(world.FindUnitById(kA)->rec.workingOrders, world.FindUnitById(kA)->rec.confirmedOrders);
    ai = RegionAiState{};
    RegionAiInit(world, kOwn, ai);
    Region(kAlly).parentRegion = c.parent;
    const AiRequest& request = Listed(kAlly, Request(kGroundKind, 5000, 1, Hex(6, 2)));
    AiPlanMilitary(world, kOwn, ai);
    EXPECT_EQ(Orders().size(), c.helped ? 1u : 0u);
    EXPECT_EQ(request.assigned, c.helped ? 1 : 0);
    if (c.helped) {
      EXPECT_EQ(Orders()[0].region, kOwn) << "ordered for its owner";
    }
  }
  // Not allied: no help.
  Region(kAlly).parentRegion = 0;
  Region(kOwn).confirmed.alliedSet = RegionSet{};
  world.aiRequests.Reset();
  world.commandQueue.Clear();
  ai = RegionAiState{};
  RegionAiInit(world, kOwn, ai);
  Listed(kAlly, Request(kGroundKind, 5000, 1, Hex(6, 2)));
  AiPlanMilitary(world, kOwn, ai);
  EXPECT_TRUE(Orders().empty());
}

TEST_F(RegionAiPass, ASatisfiedRequestIsDroppedAndItsRecordServesTheNextRequest) {
  AiRequest values = Request(kGroundKind, 5000, 2, Hex(6, 2));
  values.assigned = 2;
  const AiRequest& satisfied = Listed(kOwn, values);
  AiPlanMilitary(world, kOwn, ai);
  EXPECT_TRUE(List(kOwn).empty());
  world.aiRequests.Push(kOwn, Request(7, 100, 1, Hex(3, 3)));
  AiRequest* next = world.aiRequests.TakeAll(kOwn);
  EXPECT_EQ(next, &satisfied);
  EXPECT_EQ(next->kind, 7);
  EXPECT_EQ(next->assigned, 0);
  world.aiRequests.Recycle(next);
}

TEST_F(RegionAiPass, AUnitThatLeftTheGameSinceTheArraysWereBuiltIsNeverOrdered) {
  CUnitList& gone = Soldier(kA, kOwn, Hex(5, 2));
  Soldier(kB, kOwn, Hex(14, 2));
  RegionAiInit(world, kOwn, ai);
  world.RemoveUnitFromHex(*world.map.CellIndexOf(gone.Position()), gone);
  world.RetireUnit(gone);
  world.ReclaimDeadUnits();
  ASSERT_EQ(world.FindUnitById(kA), nullptr);
  world.aiRequests.Push(kOwn, Request(kGroundKind, 5000, 2, Hex(8, 2)));
  Pass(kOwn);
  ASSERT_EQ(Orders().size(), 1u);
  EXPECT_EQ(Orders()[0].unit, kB);
}

// Under fog of war a request that names a target unit waits until the region sees it: here through
// the sight its ally shares, as the confirmed set stood when the pass read it.
TEST_F(RegionAiPass, AHiddenTargetUnitIsNotSoughtUntilSharedSightShowsIt) {
  world.sessionSettings.optionFlags |= session_options::kFogOfWar;
  Soldier(kA, kOwn, Hex(5, 2));
  CUnitList& target = Soldier(0x05800001, kFifth, Hex(8, 2));
  target.rec.spotted.Add(kAlly);
  RegionAiInit(world, kOwn, ai);
  AiRequest request = Request(kGroundKind, 5000, 1, Hex(1, 1));
  request.targetUnitId = target.rec.id;
  world.aiRequests.Push(kOwn, request);
  Pass(kOwn);
  EXPECT_TRUE(Orders().empty());

  Region(kOwn).confirmed.sharingSet30.Add(kAlly);
  world.aiRequests.Push(kOwn, request);
  Pass(kOwn);
  ASSERT_EQ(Orders().size(), 1u);
  EXPECT_EQ(Orders()[0].hex, Hex(8, 2)) << "sent to where the target stands";
}

// A unit too far away to reach the target goes only where its region ranks the target's continent
// or area higher: across to another continent (order 22, and one more unit asked of the production
// there), or to a better area of its own continent; otherwise it stays.
TEST_F(RegionAiPass, AFarUnitCrossesOnlyToAContinentOrAreaItsRegionRanksHigher) {
  struct Case {
    bool otherContinent;
    int fromRank, toRank;
    int32_t order;  // 0: no order
    bool overseasCarriedOut = true;
  } cases[] = {
      {true, 1, 2, 22}, {true, 2, 2, 22}, {true, 2, 1, 0},         // a computer region also crosses to an equal rank
      {false, 1, 2, 1}, {false, 2, 2, 0}, {true, 1, 2, 0, false},  // an overseas order the table lacks is not sent
  };
  for (const Case& c : cases) {
    world.commandQueue.Clear();
    CarryOut(c.overseasCarriedOut ? std::vector<uint32_t>{kOverseasOrder} : std::vector<uint32_t>{});
    Build(world, 260);
    Region(kOwn).regionId = 100 + kOwn;
    SetLevels(kOwn, 100);
    world.gameState.currentTick = kNow;
    world.unitTypes[kInfantry].group = 1;
    world.theatres.assign(3, TheatreRecord{});
    world.theatreAreas.assign(3 * kAreasPerTheatre, TheatreAreaRecord{});
    const uint32_t from = Hex(5, 2), to = Hex(240, 2);
    for (uint32_t cell = 0; cell < world.map.CellCount(); ++cell) {
      HexCell& hex = *world.map.Cell(cell);
      const bool east = cell % world.map.Width() >= 130;
      hex.theatre = c.otherContinent && east ? 2 : 1;
      hex.theatreArea = !c.otherContinent && east ? 1 : 0;
    }
    const HexCell& fromCell = *world.map.CellAt(from);
    const HexCell& toCell = *world.map.CellAt(to);
    if (c.otherContinent) {
      world.theatres[fromCell.theatre].regionFlags[kOwn] = static_cast<uint8_t>(c.fromRank);
      world.theatres[toCell.theatre].regionFlags[kOwn] = static_cast<uint8_t>(c.toRank);
    } else {
      world.theatreAreas[fromCell.theatre * kAreasPerTheatre + fromCell.theatreArea].regionFlags[kOwn] =
          static_cast<uint8_t>(c.fromRank);
      world.theatreAreas[toCell.theatre * kAreasPerTheatre + toCell.theatreArea].regionFlags[kOwn] =
          static_cast<uint8_t>(c.toRank);
    }
    Soldier(kA, kOwn, from);
    ai = RegionAiState{};
    RegionAiInit(world, kOwn, ai);
    world.aiRequests.Push(kOwn, Request(kGroundKind, 5000, 1, to));
    Pass(kOwn);
    const std::vector<Order> orders = Orders();
    SCOPED_TRACE(::testing::Message() << c.otherContinent << " " << c.fromRank << " -> " << c.toRank);
    if (c.order == 0) {
      EXPECT_TRUE(orders.empty());
      continue;
    }
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].kind, c.order);
    bool followUp = false;
    for (const AiRequest* r : List(kOwn)) followUp |= r->kind == 7 && r->needed == 1 && r->hex == to;
    EXPECT_EQ(followUp, c.order == 22) << "one more unit asked for across the sea";
  }
}

}  // namespace region_ai_pass_test
