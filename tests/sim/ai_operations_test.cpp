// The region AI's operations planner on a small map: the requests that guard its installations, the
// day each installation is examined, the zones' hotspots and their announcements, the peace-time
// upgrades and the one-shot attack and landing targets. The wall clock is pinned, so v is the
// region's number plus the day number plus the ids of the installations walked.
#include "sim/ai_operations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "support/movement_world.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/hotspots.h"
#include "world/region_ai_fields.h"
#include "world/theatre_area_position.h"
#include "world/world.h"

namespace ai_operations_test {

using namespace movement_world;

constexpr int kOwn = 1;
constexpr int kOther = 2;
constexpr uint16_t kInstallation = 4;
constexpr uint16_t kBase = 5;
constexpr uint32_t kInstallationId = 0x01000001;
constexpr uint32_t kCapitalDay = 13;  // day 13 mod 10 = 3: the day of hex (3, 0), since 3 XOR 0 = 3

// A plain struct and not a fixture, so that each row of a case table builds its own world and
// planner state and nothing carries over between rows.
struct OpsWorld {
  CWorld world;
  RegionAiState ai;
  CRegion* region = nullptr;

  OpsWorld() {
    Build(world);
    // Placed units hold a pointer to their type. A test that needs higher type numbers must resize
    // this table again before it places a unit, because growing it can move the entries.
    world.unitTypes.resize(6);
    UnitType& installation = world.unitTypes[kInstallation];
    installation.typeFlags = unit_type_flags::kStructure;
    installation.typeFlags2 = 0x1000;
    UnitType& base = world.unitTypes[kBase];
    base.typeFlags = unit_type_flags::kStructure;
    base.typeFlags2 = 0x10;
    base.byte13 = 4;
    region = world.playerSlots[kOwn];
    region->confirmed.defcon = 6;  // P = 10 days
    region->working.defcon = region->confirmed.defcon = 6;
    SetCapital(Hex(3, 0));
    world.gameState.currentDay = kCapitalDay;
    ai.wallMilliseconds = [] { return 0u; };
  }

  // Writes both copies of the capital, so that the outcome does not depend on which one the
  // planner reads. The hex must match the day in use: at a period of 10 its column XOR its row has
  // to equal the day mod 10, or an installation there is not examined.
  void SetCapital(uint32_t hex) {
    region->working.capitalX = region->confirmed.capitalX = static_cast<int16_t>(HexColumn(hex));
    region->working.capitalY = region->confirmed.capitalY = static_cast<int16_t>(HexRow(hex));
  }

  CUnitList& AddPlaced(uint32_t id, int owner, uint32_t hex, uint16_t type) {
    return AddStructure(world, id, owner, hex, type);
  }

  // The low pair of the region's rank of theatre area 0 (every hex's zone here).
  void SetAreaRank(uint8_t low, uint8_t high = 0) {
    // The low pair fills bits 0 and 1 and the high pair bits 2 and 3, each 0 to 3: low 3 with high
    // 3 stores 15, low 2 alone stores 2. A low value above 3 would spill into the high pair.
    world.theatreAreas[0].regionFlags[kOwn] = static_cast<uint8_t>(low | high << 2);
  }

  void Plan() { AiPlanOperations(world, kOwn, ai); }

  // Copies the requests out under the list lock before Recycle takes the nodes back, then empties
  // the head so that the next planning starts a new list. The copies keep their old next pointers,
  // which must not be followed. The vector has the list's order, head first.
  std::vector<AiRequest> TakeRequests() {
    std::lock_guard<std::recursive_mutex> lists(world.aiRequests.ListLock());
    std::vector<AiRequest> taken;
    AiRequest*& head = world.aiRequests.ListHead(kOwn);
    for (const AiRequest* r = head; r != nullptr; r = r->next) taken.push_back(*r);
    world.aiRequests.Recycle(head);
    head = nullptr;
    return taken;
  }

  // Reads the queue without taking anything off it: after a second Plan the commands of the first
  // are still counted.
  std::vector<GameCommandRecord> Commands(uint32_t code) {
    std::vector<GameCommandRecord> found;
    world.commandQueue.ForEach([&](const CGameCommand& command) {
      if (command.rec.code == code) found.push_back(command.rec);
      return true;
    });
    return found;
  }
};

TEST(AiOperations, TheCheckPeriodFollowsDefconAndIsNeverZero) {
  struct Case {
    int32_t defcon;
    uint32_t orders;
    float treasury;
    int period;
  };
  // The results fit (7 - defcon) x 10 with a floor of 1: defcon 2 gives 50, 6 gives 10, and 7 and
  // 9 give 1. Either order bit, 0x8 or 0x10, halves the period with a treasury of 3e9; with 1e9
  // even both bits leave it at 10.
  const Case cases[] = {
      {6, 0, 0.0f, 10}, {6, 0x8, 3e9f, 5}, {6, 0x10, 3e9f, 5}, {6, 0x18, 1e9f, 10},
      {2, 0, 0.0f, 50}, {7, 0, 0.0f, 1},   {9, 0, 0.0f, 1},    {7, 0x18, 3e9f, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OperationsCheckPeriod(c.defcon, c.orders, c.treasury), c.period) << c.defcon << " " << c.orders;
  // The built-in % would give -3 here; the helper brings the result into 0 to 9, so that a
  // negative sum still names a day of the period.
  EXPECT_EQ(NonNegativeModulo(-3, 10), 7);
  EXPECT_EQ(NonNegativeModulo(13, 10), 3);
}

TEST(AiOperations, AnInstallationAskedForGuardsByItsNeedsDistanceAndRanks) {
  struct Case {
    const char* name;
    uint32_t hex;
    bool base;  // a base with 4 slots shares the hex
    uint32_t day;
    int priority;  // 0: no request
    int needed;
  };
  // The period is 10 at defcon 6. The last row uses day 11 because 11 mod 10 = 1 matches its hex,
  // and day 14 in the second row gives 4, which does not match the capital's 3.
  const Case cases[] = {
      // At the capital: n 5, w 7500, then s = 2 adds 1000.
      {"at the capital", Hex(3, 0), false, kCapitalDay, 8500, 5},
      {"not its day", Hex(3, 0), false, kCapitalDay + 1, 0, 0},
      // With a base, an installation of 4 slots: n (4 + 1) + 5 = 10, w 3500 + 7500 + 1000 = 12000,
      // raised at 10000.
      {"a base at the capital: priority capped", Hex(3, 0), true, kCapitalDay, 10000, 10},
      // Two hexes from the capital (column 1, row 0: 1 XOR 0 = 1): n 3, w 3000 + 1000.
      {"close to the capital", Hex(1, 0), false, 11, 4000, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpsWorld ops;
    ops.SetAreaRank(2);
    ops.world.gameState.currentDay = c.day;
    ops.AddPlaced(kInstallationId, kOwn, c.hex, kInstallation);
    if (c.base) {
      ops.AddPlaced(0x01000002, kOwn, c.hex, kBase);
      ops.world.unitTypes[kInstallation].byte13 = 4;
    }
    ops.Plan();
    const std::vector<AiRequest> requests = ops.TakeRequests();
    if (c.priority == 0) {
      EXPECT_TRUE(requests.empty());
      continue;
    }
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, 0);
    EXPECT_EQ(requests[0].priority, c.priority);
    EXPECT_EQ(requests[0].needed, c.needed);
    EXPECT_EQ(requests[0].assigned, 0);
    EXPECT_EQ(requests[0].hex, c.hex);
    EXPECT_EQ(requests[0].tick, LoadCurrentTick(ops.world));
  }
}

TEST(AiOperations, GuardsOnTheHexReduceTheRequestAndTheLevelFollowsTheOrders) {
  OpsWorld ops;
  ops.SetAreaRank(2);
  CUnitList& installation = ops.AddPlaced(kInstallationId, kOwn, Hex(3, 0), kInstallation);
  AddInfantry(ops.world, 0x01100001, kOwn, Hex(3, 0));
  AddInfantry(ops.world, 0x02100001, kOther, Hex(3, 0));  // not an ally: no guard
  // Light defence orders lower a raised installation: the level rule's k is negative.
  ops.region->working.settingRows[department::kDefence].orders = 0x400000;
  SetOrderByte43Value(installation.rec.workingOrders, 2);
  ops.Plan();
  const std::vector<AiRequest> requests = ops.TakeRequests();
  ASSERT_EQ(requests.size(), 1u);
  // The need of 5 at the capital falls by the region's one guard; the foreign unit does not count.
  // The priority is 1000 below the 8500 of the same installation with no guard and no orders.
  EXPECT_EQ(requests[0].needed, 4);
  EXPECT_EQ(requests[0].assigned, 1);
  EXPECT_EQ(requests[0].priority, 7500);
  const std::vector<GameCommandRecord> levels = ops.Commands(command_code::kHexByte43);
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0].arg0, Hex(3, 0));
  EXPECT_EQ(levels[0].arg1, 0);
}

TEST(AiOperations, ZonesRankedHighGetHotspotsThatAskForUnits) {
  struct Case {
    const char* name;
    uint8_t low, high;
    int level;  // -1: no hotspot
    int priority, needed, kind, groupNeeded;
  };
  // The threshold lies between s 2 and s 3: the first gives no hotspot. The theatre's rank is
  // added to the zone's, 3 + 2 = 5, which doubles the units from 14 to 28 and adds a request for a
  // group. The high pair changes the request's kind from 0 to 1 and leaves the other values
  // checked here as they are.
  const Case cases[] = {
      {"s 2: none", 2, 0, -1, 0, 0, 0, 0},
      {"s 3: level 1, 14 units at 5000, no group", 3, 0, 1, 5000, 14, 0, 0},
      {"s 3, s2 3: kind 1", 3, 3, 1, 5000, 14, 1, 0},
      {"s 5 (3 + the theatre's 2): level 3 with a group", 3, 0, 3, 8000, 28, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpsWorld ops;
    const uint32_t reference = Hex(6, 5);
    // The position is a byte offset into the area, so its bytes are copied with memcpy; a store
    // through a uint32_t* cast would need the right alignment and type there. The planner puts the
    // zone's hotspot on this hex.
    std::memcpy(reinterpret_cast<uint8_t*>(&ops.world.theatreAreas[0]) + kAreaPositionOffset, &reference,
                sizeof reference);
    ops.SetAreaRank(c.low, c.high);
    if (c.level == 3) ops.world.theatres[0].regionFlags[kOwn] = 2;
    ops.Plan();
    const CHotspot* hotspot = ops.world.hotspots.Find(kOwn, reference);
    const std::vector<AiRequest> requests = ops.TakeRequests();
    if (c.level < 0) {
      EXPECT_EQ(hotspot, nullptr);
      EXPECT_TRUE(requests.empty());
      continue;
    }
    ASSERT_NE(hotspot, nullptr);
    EXPECT_EQ(hotspot->rec.level, c.level);
    EXPECT_EQ(hotspot->rec.owner, kOwn);
    EXPECT_EQ(hotspot->rec.hotspotFlags, 0x5) << "made by the planner and announced";
    ASSERT_EQ(requests.size(), c.groupNeeded > 0 ? 2u : 1u);
    // Of equal priority, the group request raised second stands first.
    const AiRequest& main = requests.back();
    EXPECT_EQ(main.kind, c.kind);
    EXPECT_EQ(main.priority, c.priority);
    EXPECT_EQ(main.needed, c.needed);
    EXPECT_EQ(main.hex, reference);
    EXPECT_EQ(main.flags, ai_request_flags::kNotFromTargetArea);
    if (c.groupNeeded > 0) {
      EXPECT_EQ(requests.front().kind, 4);
      EXPECT_EQ(requests.front().priority, c.priority);
      EXPECT_EQ(requests.front().needed, c.groupNeeded);
    }
  }
}

TEST(AiOperations, AHotspotIsRetiredWhenItsZoneFallsAndAnnouncedAgainAfter20000Ticks) {
  OpsWorld ops;
  const uint32_t reference = Hex(6, 5);
  std::memcpy(reinterpret_cast<uint8_t*>(&ops.world.theatreAreas[0]) + kAreaPositionOffset, &reference,
              sizeof reference);
  ops.SetAreaRank(3);
  ops.Plan();
  ASSERT_EQ(ops.TakeRequests().size(), 1u);
  // This pointer is kept and read until the end of the test, also after the hotspot is retired, so
  // retiring has to clear the record and leave the object in place.
  CHotspot* hotspot = ops.world.hotspots.Find(kOwn, reference);
  ASSERT_NE(hotspot, nullptr);

  // 20,000 ticks on, nothing; one more, the hotspot is refreshed and asks again at the next planning
  // as a single group.
  StoreCurrentTick(ops.world, 20000);
  ops.Plan();
  EXPECT_TRUE(ops.TakeRequests().empty());
  StoreCurrentTick(ops.world, 20001);
  ops.Plan();
  EXPECT_TRUE(ops.TakeRequests().empty());
  EXPECT_EQ(hotspot->rec.refreshTick, 20001u);
  ops.Plan();
  std::vector<AiRequest> requests = ops.TakeRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].needed, 7);

  // Five guards keep a refreshed hotspot quiet.
  for (uint32_t i = 0; i < 5; ++i) AddInfantry(ops.world, 0x01100001 + i, kOwn, reference);
  // The last refresh was at 20001, so 50000 is well past the next one, due at 40002. Two plannings
  // are needed, since the first refreshes and the second would ask.
  StoreCurrentTick(ops.world, 50000);
  ops.Plan();
  ops.Plan();
  EXPECT_TRUE(ops.TakeRequests().empty());

  // The zone's rank falls: the planner's hotspot is retired, the player's own stays.
  auto own = std::make_unique<CHotspot>();
  own->rec.position = Hex(2, 2);
  own->rec.owner = kOwn;
  // The planner's hotspots carry 0x5. This one lacks bit 0x4, and so it outlives the fall of the
  // rank.
  own->rec.hotspotFlags = 0x1;
  CHotspot* player = ops.world.hotspots.Add(kOwn, std::move(own));
  ops.SetAreaRank(2);
  ops.Plan();
  EXPECT_EQ(hotspot->rec.owner, 0);
  EXPECT_EQ(hotspot->rec.position, 0u);
  EXPECT_EQ(ops.world.hotspots.Find(kOwn, reference), nullptr);
  EXPECT_EQ(player->rec.owner, kOwn);
}

TEST(AiOperations, AProductionFacilityGoesBesideAnInstallationForAHotAndShortProduct) {
  // Installation 0x01000003 on day 13: v = 1 + 13 + its id, so the product is v mod 11 = 0 (type 21010)
  // and the unit kind that would keep it off the hex is 4.
  constexpr uint32_t kId = 0x01000003;
  // The id is 16777219, so v = 16777219 + 14 = 16777233 = 11 x 1525203, and the remainder is 0.
  // Another id or day may pick another product and so another facility type.
  constexpr uint16_t kFacility = 21010;
  constexpr uint16_t kProducer = 21011;
  struct Case {
    const char* name;
    bool hot;
    bool shortOf;
    float treasury;
    bool inputs;     // the facility takes product 0 from the hex
    bool saturated;  // a facility on the hex takes all of it already
    bool placed;
  };
  // The second row has ten times the money, so that its refusal comes from the product and not
  // from the treasury. 2e8 is enough to build, 1e8 is not.
  const Case cases[] = {
      {"hot and short", true, true, 2e8f, false, false, true},
      {"neither hot nor short", false, false, 2e9f, false, false, false},
      {"too poor", true, true, 1e8f, false, false, false},
      {"its inputs on offer", true, true, 2e8f, true, false, true},
      {"its inputs taken", true, true, 2e8f, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpsWorld ops;
    CWorld& world = ops.world;
    world.unitTypes.resize(21100);
    world.gameState.unitTypeCount = 21100;
    world.economy = std::make_unique<WorldEconomyTable>();
    world.economy->hexResMults[4] = 2.0f;  // the most a hex of level 0 gives of a product
    // All eleven products get the same figures, so that those of the chosen one are right whatever
    // v picks. Short means a demand of 10 with no production; not short means 10 produced with no
    // demand.
    for (int p = 0; p < 11; ++p) {
      world.economy->rows[p].sellRatio = c.hot ? 0.8f : 0.5f;
      world.economy->rows[p].price = 2.0f;
      RegionProductRow& row = ops.region->productRows[p];
      row.word[product_row::kPrice] = 1.0f;
      row.word[product_row::kTotalDemand] = c.shortOf ? 10.0f : 0.0f;
      row.word[product_row::kProduction] = c.shortOf ? 0.0f : 10.0f;
    }
    ops.region->treasury = c.treasury;
    world.unitTypes[kInstallation].availabilityMask = 0x1;
    UnitType& facility = world.unitTypes[kFacility];
    facility.typeFlags = unit_type_flags::kStructure;
    facility.strength = 1;
    facility.availabilityMask = 0x1;
    facility.regionSet.Add(kOwn);
    if (c.inputs) {
      facility.production = std::make_unique<UnitProductionRow>();
      (*facility.production)[0] = 1.0f;
    }
    ops.AddPlaced(kId, kOwn, Hex(3, 0), kInstallation);
    // The producer already takes 5.0 of product 0 where the hex gives at most 2.0, so nothing is
    // left for the 1.0 the facility needs. Without it the 2.0 covers that 1.0 and the facility is
    // placed.
    if (c.saturated) {
      UnitType& producer = world.unitTypes[kProducer];
      producer.production = std::make_unique<UnitProductionRow>();
      (*producer.production)[0] = 5.0f;
      ops.AddPlaced(0x01100001, kOwn, Hex(3, 0), kProducer).rec.flags |= 0x1000;
    }
    ops.Plan();
    const std::vector<GameCommandRecord> placed = ops.Commands(command_code::kPlaceUnit);
    ASSERT_EQ(placed.size(), c.placed ? 1u : 0u);
    if (!c.placed) continue;
    EXPECT_EQ(placed[0].arg0, Hex(3, 0));
    EXPECT_EQ(placed[0].arg1, kFacility);
  }
}

TEST(AiOperations, AClaimedUnpopularHexIsHandedBackToAHostileClaimant) {
  // The installation at the capital asks for 3 guards (5 at the capital, s = 0); its id makes
  // (id + day 13 + 3) a multiple of 80, the rhythm at difficulty 1.
  constexpr uint32_t kId = 16777264;
  struct Case {
    const char* name;
    int difficulty;
    bool atWar;
    float opinion;  // the claimant's of the region
    bool handedBack;
  };
  // 16777264 + 13 + 3 = 16777280 = 80 x 209716, so day 13 is a hand-over day at difficulty 1,
  // where (5 - 1) x 20 = 80. At difficulty 0 the same formula gives 100 and the remainder is 80,
  // so nothing is handed over.
  const Case cases[] = {
      {"at war, hostile", 1, true, -0.6f, true},
      {"difficulty 0", 0, true, -0.6f, false},
      // (5 - 5) x 20 leaves no rhythm: every day is a hand-over day; x = 0.3 asks for a worse opinion.
      {"difficulty 5", 5, true, -0.9f, true},
      {"not at war", 1, false, -0.6f, false},
      {"the claimant thinks well of the region", 1, true, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpsWorld ops;
    ops.world.sessionSettings.difficulty[0] = static_cast<uint8_t>(c.difficulty);
    HexCell& cell = *ops.world.map.CellAt(Hex(3, 0));
    cell.secondRegion = kOther;
    cell.level = 240;
    CRegion& claimant = *ops.world.playerSlots[kOther];
    // The war is entered with the claimant, against the region, in the confirmed copy; the
    // region's own war set is left alone.
    if (c.atWar) claimant.confirmed.warSet.Add(kOwn);
    claimant.opinion[kOwn] = c.opinion;
    ops.region->civApproval = 0.2f;
    ops.region->worldIntegrity = 0.5f;
    ops.AddPlaced(kId, kOwn, Hex(3, 0), kInstallation);
    ops.Plan();
    const std::vector<GameCommandRecord> handed = ops.Commands(command_code::kSpawnFormerOwnerUnit);
    ASSERT_EQ(handed.size(), c.handedBack ? 1u : 0u);
    if (!c.handedBack) continue;
    EXPECT_EQ(handed[0].arg0, Hex(3, 0));
    EXPECT_EQ(handed[0].arg1, kOther);
    EXPECT_EQ(handed[0].region, kOwn);
  }
}

TEST(AiOperations, AnotherRegionsNearestIdleAgentIsSentAgainstAClaimedInstallation) {
  // v = 14 + the installation's odd id: the agent's region is (id + 13 + v) mod 2 + 1 = 2 and
  // column 3 + v is even.
  constexpr uint16_t kAgent = 349;
  OpsWorld ops;
  ops.world.unitTypes.resize(400);
  ops.world.map.CellAt(Hex(3, 0))->secondRegion = kOther;
  CRegion& other = *ops.world.playerSlots[kOther];
  other.intelligenceUnits = 1;
  other.opinion[kOwn] = -0.1f;
  // With the id 16777217, v = 16777231. Then (16777217 + 13 + 16777231) mod 2 + 1 = 33554461 mod 2
  // + 1 = 2, the other region, and 3 + 16777231 is even.
  ops.AddPlaced(kInstallationId, kOwn, Hex(3, 0), kInstallation);
  // The unit is made as infantry and turned into an agent. Both the type number and the type
  // pointer have to change, or the two would name different types.
  auto addAgent = [&](uint32_t id, uint32_t hex) -> CUnitList& {
    CUnitList& agent = AddInfantry(ops.world, id, kOther, hex);
    agent.rec.typeNumber = kAgent;
    agent.type = &ops.world.unitTypes[kAgent];
    return agent;
  };
  // Three agents compete: one far off, one idle and near, and one at (4, 0) that is nearest of all
  // but already has orders to go somewhere. The middle one must be chosen, which shows that
  // idleness counts as well as distance.
  addAgent(0x02000001, Hex(9, 7));
  CUnitList& near = addAgent(0x02000002, Hex(5, 1));
  addAgent(0x02000003, Hex(4, 0)).rec.workingOrders.word[order_word::kKinds] = order_word11::kGoToDestination;
  ops.Plan();
  const std::vector<GameCommandRecord> sent = ops.Commands(command_code::kIssueMoveOrder);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].region, kOther);
  EXPECT_EQ(sent[0].arg0, Hex(3, 0));
  EXPECT_EQ(static_cast<uint32_t>(sent[0].arg1), near.rec.id);
  EXPECT_EQ(sent[0].arg2, 61);
  EXPECT_EQ(sent[0].byte0, 0xFF);
  EXPECT_NE(other.working.stateFlags & 0x1000, 0u) << "an agent of the region is under way";

  // Without intelligence units in service the region sends none.
  OpsWorld quiet;
  quiet.world.map.CellAt(Hex(3, 0))->secondRegion = kOther;
  quiet.AddPlaced(kInstallationId, kOwn, Hex(3, 0), kInstallation);
  quiet.Plan();
  EXPECT_TRUE(quiet.Commands(command_code::kIssueMoveOrder).empty());
}

TEST(AiOperations, PooledEscortsAreOrderedToTheCommandUnit) {
  // Slot 5 was filled as kBase by the constructor. Both flag words are written anew below, so in
  // this test the type is an escort and no longer a base.
  constexpr uint16_t kEscort = 5;
  OpsWorld ops;
  ops.world.unitTypes[kEscort].typeFlags = 0x2;
  ops.world.unitTypes[kEscort].typeFlags2 = 0x20000;
  ops.region->commandUnitId = 0x01000009;
  CUnitList& escort = AddInfantry(ops.world, 0x01000005, kOwn, Hex(5, 5));
  escort.rec.typeNumber = kEscort;
  escort.type = &ops.world.unitTypes[kEscort];
  ops.Plan();
  const std::vector<GameCommandRecord> target = ops.Commands(command_code::kSetSecondaryTargetUnit);
  const std::vector<GameCommandRecord> level = ops.Commands(command_code::kSetOrderByte43);
  const std::vector<GameCommandRecord> flags = ops.Commands(command_code::kAddOrderFlags);
  ASSERT_EQ(target.size(), 1u);
  ASSERT_EQ(level.size(), 1u);
  ASSERT_EQ(flags.size(), 1u);
  EXPECT_EQ(static_cast<uint32_t>(target[0].arg1), escort.rec.id);
  EXPECT_EQ(static_cast<uint32_t>(target[0].arg2), 0x01000009u);
  EXPECT_EQ(level[0].arg2, 255);
  EXPECT_EQ(flags[0].arg2, 0);
  EXPECT_EQ(static_cast<uint32_t>(flags[0].arg3), 0x80000000u);

  // A played region's escorts get no standing orders.
  OpsWorld played;
  played.region->status = region_status::kActiveHuman;
  played.world.unitTypes[kEscort] = ops.world.unitTypes[kEscort];
  played.region->commandUnitId = 0x01000009;
  CUnitList& own = AddInfantry(played.world, 0x01000005, kOwn, Hex(5, 5));
  own.rec.typeNumber = kEscort;
  own.type = &played.world.unitTypes[kEscort];
  played.Plan();
  EXPECT_TRUE(played.Commands(command_code::kSetSecondaryTargetUnit).empty());
}

TEST(AiOperations, IdleUnitsAreRetiredForUpgradesInPeaceTimeUnlessAPlayedRegionsOrdersForbidIt) {
  struct Case {
    const char* name;
    int32_t status;
    uint32_t defenceOrders;
    bool atWar;
    size_t retired;
  };
  // A computer-led region retires units without orders; a played one needs order bit 0x40 for it.
  // War stops it even for a computer-led region.
  const Case cases[] = {
      {"computer-led", region_status::kActiveComputer, 0, false, 1},
      {"played, no planning orders", region_status::kActiveHuman, 0, false, 0},
      {"played, planning orders", region_status::kActiveHuman, 0x40, false, 1},
      {"at war", region_status::kActiveComputer, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpsWorld ops;
    ops.region->status = c.status;
    ops.region->working.settingRows[department::kDefence].orders = c.defenceOrders;
    if (c.atWar) ops.region->working.warSet.Add(kOther);
    ops.region->unitsInServiceFirst[0] = 201;
    // (tick 0 + id) mod 31 = 0: the unit's turn; the other unit's is not.
    AddInfantry(ops.world, 31 * 1000, kOwn, Hex(5, 5));
    // This unit differs from the first in its id alone: 31001 mod 31 = 1, so its turn comes on
    // another tick and the single command must name 31000.
    AddInfantry(ops.world, 31 * 1000 + 1, kOwn, Hex(5, 5));
    ops.Plan();
    const std::vector<GameCommandRecord> retired = ops.Commands(command_code::kAddOrderFlags);
    ASSERT_EQ(retired.size(), c.retired);
    if (c.retired == 0) continue;
    EXPECT_EQ(retired[0].arg1, 31 * 1000);
    EXPECT_EQ(retired[0].arg2, 4);
    EXPECT_EQ(static_cast<uint32_t>(retired[0].arg3), 0x8000000u);
  }
}

TEST(AiOperations, AttackAndLandingTargetsBecomeRequestsOnceAndAreConsumed) {
  struct Case {
    const char* name;
    bool small;
    bool landing;
    bool owned;  // the target still holds its capital hex
    std::vector<int> kinds;
    int needed;  // of the first request
  };
  // An attack asks for 35 plus the 12 units set in unitsInServiceFirst, 47 in all, and a small
  // attack for 7, with the same row of kinds.
  const Case cases[] = {
      {"attack", false, false, true, {8, 8, 8, 8, 8, 8, 8, 4}, 35 + 12},
      {"small attack", true, false, true, {8, 8, 8, 8, 8, 8, 8, 4}, 7},
      {"landing", false, true, true, {7, 6, 4}, 35},
      {"capital lost", false, false, false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpsWorld ops;
    CRegion& target = *ops.world.playerSlots[kOther];
    const uint32_t capital = Hex(6, 4);
    target.confirmed.capitalX = 6;
    target.confirmed.capitalY = 4;
    // The owner of the capital hex decides: with that hex in the region's own hands no request is
    // raised. The cell must be the one at the capital set just above.
    ops.world.map.CellAt(capital)->owner = c.owned ? kOther : kOwn;
    ops.region->unitsInServiceFirst[0] = 12;
    if (c.landing) {
      AiLandingTarget(*ops.region).store(kOther);
      AiFlags(*ops.region).store(region_ai_flags::kLanding);
    } else {
      AiAttackTarget(*ops.region).store(kOther);
      AiFlags(*ops.region).store(c.small ? region_ai_flags::kSmallAttack : 0);
    }
    ops.Plan();
    const std::vector<AiRequest> requests = ops.TakeRequests();
    std::vector<int> kinds;
    for (const AiRequest& r : requests) {
      kinds.push_back(r.kind);
      EXPECT_EQ(r.priority, 10000);
    }
    // All at priority 10000: the later ones go before the earlier.
    std::reverse(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, c.kinds);
    if (!requests.empty()) {
      EXPECT_EQ(requests.back().needed, c.needed);
    }
    if (c.landing && !requests.empty()) {
      // The landing list reads 4, 6, 7 from the head, so index 1 is the request of kind 6.
      EXPECT_EQ(requests[1].flags, ai_request_flags::kTransportWanted);
    }
    // Targets and flags are cleared in each row, also where the capital was lost and no request
    // came of them, so a later planning does not act on them again.
    EXPECT_EQ(AiAttackTarget(*ops.region).load(), 0);
    EXPECT_EQ(AiLandingTarget(*ops.region).load(), 0);
    EXPECT_EQ(AiFlags(*ops.region).load(), 0u);
  }
}

}  // namespace ai_operations_test
