// The scenario's scheduled actions: their conditions, each action code on a small world of four
// regions (what it changes and the news it raises), the catch-up at the session's start, and a
// scheduled war breaking out alike on two machines.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "command_world.h"
#include "lockstep_harness.h"
#include "regions/area_settings.h"
#include "sim/due_scheduled_actions.h"
#include "sim/scheduled_action_run.h"
#include "support/event_news.h"
#include "support/recording_game_shell_port.h"
#include "support/sample_game.h"
#include "units/hex_links.h"
#include "units/unit_combat_fields.h"
#include "units/unit_schedule_rebuild.h"
#include "world/command_clock.h"
#include "world/hex_cell.h"
#include "world/hex_position.h"
#include "world/hotspots.h"
#include "world/region_ai_fields.h"
#include "world/scheduled_action.h"
#include "world/theatre_records.h"

namespace scheduled_actions_test {

namespace code = scheduled_action_code;

constexpr uint32_t kNow = 100;
constexpr int kRegions = 4;
constexpr int kNewsEvent = 700;
constexpr uint32_t kUnitId = 900;

int IdOf(int slot) { return slot * 10; }

// Regions 1..4 (ids 10..40), region 1 played here; a placeholder in slot 0; every action's news
// event defined.
void BuildScheduleWorld(CWorld& world, uint32_t tick = kNow) {
  BuildCommandWorld(world, kRegions, tick);
  for (int slot = 1; slot <= kRegions; ++slot) world.PlayerRegion(slot)->regionId = static_cast<uint16_t>(IdOf(slot));
  auto placeholder = std::make_unique<CRegion>();
  placeholder->status = region_status::kPlaceholder;
  world.playerSlots[0] = world.SetRegionRecord(kRegions + 1, std::move(placeholder));
  event_news::DefineEvents(world, {kNewsEvent});
}

ScheduledAction Action(uint32_t actionCode, int acting, int other, int eventId = kNewsEvent) {
  ScheduledAction action{};
  action.dueTick = kNow;
  action.actionCode = actionCode;
  action.eventId = eventId;
  action.actingRegionId = acting;
  action.otherRegionId = other;
  return action;
}

ScheduledAction With(ScheduledAction action, std::array<int32_t, 4> arguments, std::array<float, 4> values = {}) {
  std::copy(arguments.begin(), arguments.end(), action.arguments);
  std::copy(values.begin(), values.end(), action.values);
  return action;
}

class ScheduledActionsTest : public ::testing::Test {
 protected:
  ScheduledActionsTest() {
    BuildScheduleWorld(world);
    world.SetPort(&shell);
  }
  CRegion& Region(int slot) { return *world.PlayerRegion(slot); }
  bool Run(const ScheduledAction& action) { return ExecuteScheduledAction(world, action); }

  CWorld world;
  RecordingGameShellPort shell;
};

// ---- Conditions ----------------------------------------------------------------------------------

TEST_F(ScheduledActionsTest, ConditionsSkipTheActionOrLetItRun) {
  Region(1).confirmed.alliedSet.Add(3);
  Region(1).confirmed.warSet.Add(4);
  Region(2).status = region_status::kActiveHuman;
  struct Case {
    const char* name;
    int acting;
    int other;
    uint32_t flags;
    uint32_t dueTick;
    bool runs;
  };
  const Case cases[] = {
      {"allied with the other, flag 0x01", 10, 30, 0x01, kNow, false},
      {"not allied with the other, flag 0x01", 10, 20, 0x01, kNow, true},
      {"neutral to the other, flag 0x02", 10, 20, 0x02, kNow, false},
      {"at war with the other, flag 0x04", 10, 40, 0x04, kNow, false},
      {"at war with the other, flag 0x02", 10, 40, 0x02, kNow, true},
      {"no other: slot 0 has neither allies nor enemies, flag 0x02", 10, 0, 0x02, kNow, false},
      {"no other: slot 0 has no allies, flag 0x01", 10, 0, 0x01, kNow, true},
      {"human acting region on its due tick, flag 0x08", 20, 30, 0x08, kNow, false},
      {"human acting region caught up late, flag 0x08", 20, 30, 0x08, kNow - 5, true},
      {"human other region on its due tick, flag 0x10", 30, 20, 0x10, kNow, false},
      {"human other region, flag 0x08 only", 30, 20, 0x08, kNow, true},
      {"no such acting region", 55, 20, 0, kNow, false},
      {"no such other region", 10, 55, 0, kNow, false},
      {"the local region", -1, 20, 0, kNow, true},
  };
  for (const Case& c : cases) {
    ScheduledAction action = Action(code::kNews, c.acting, c.other, 0);
    action.actionFlags = c.flags;
    action.dueTick = c.dueTick;
    EXPECT_EQ(Run(action), c.runs) << c.name;
  }
}

TEST_F(ScheduledActionsTest, InactiveAndDependentRegionsActOnlyWhenTheFlagsAllow) {
  Region(3).status = region_status::kEliminated;
  Region(4).regionFlags |= region_flags::kDependent;
  ScheduledAction action = Action(code::kTreasury, 30, 0, 0);
  action.values[0] = 5.0f;
  EXPECT_FALSE(Run(action));
  action.actionFlags = 0x20;
  EXPECT_TRUE(Run(action));
  EXPECT_FALSE(Run(Action(code::kNews, 10, 30, 0))) << "the other region must be active too";

  action = Action(code::kTreasury, 40, 0, 0);
  EXPECT_FALSE(Run(action));
  action.actionFlags = 0x40;
  EXPECT_TRUE(Run(action));
}

TEST_F(ScheduledActionsTest, TheLocalRegionNamesNoRegionInAMultiplayerGame) {
  // Every machine has its own local region: acting for it would change a different region on each.
  ScopedSession session(world.Net(), true, true);
  ScheduledAction action = Action(code::kTreasury, -1, 0, 0);
  action.values[0] = 5.0f;
  EXPECT_FALSE(Run(action));
  EXPECT_FLOAT_EQ(Region(1).treasury, 0.0f);
}

// ---- News ------------------------------------------------------------------------------------------

TEST_F(ScheduledActionsTest, NewsGoesToTheActingRegionOnTimeAndNeverWhenLate) {
  ASSERT_TRUE(Run(With(Action(code::kNews, 10, 20), {0, 7, 0, 0}, {2.5f, 0, 0, 0})));
  std::vector<uint32_t> parameters;
  world.news.ForEachItem(1, [&](CNewsList& item) {
    parameters.assign(std::begin(item.rec.parameters), std::end(item.rec.parameters));
    return true;
  });
  EXPECT_EQ(parameters, (std::vector<uint32_t>{std::bit_cast<uint32_t>(2.5f), 7, 0, 0}))
      << "an argument of 0 takes its value";

  ScheduledAction late = Action(code::kNews, 10, 20);
  late.dueTick = kNow - 2;
  ASSERT_TRUE(Run(late));
  ScheduledAction noEvent = Action(code::kTreasury, 10, 0, 0);
  ASSERT_TRUE(Run(noEvent));
  ScheduledAction oneTickLate = Action(code::kNews, 10, 20);
  oneTickLate.dueTick = kNow - 1;
  ASSERT_TRUE(Run(oneTickLate));
  EXPECT_EQ(event_news::NewsIds(world, 1), (std::vector<uint32_t>{kNewsEvent, kNewsEvent}))
      << "a tick late still raises news, two ticks late none, event 0 none";
}

TEST_F(ScheduledActionsTest, NewsForTheOtherRegionWhenTheDefinitionSendsItThere) {
  world.eventDefinitions[kNewsEvent]->bytes57[0] = 2;
  event_news::WatchAs(world, 2);
  ASSERT_TRUE(Run(Action(code::kNews, 10, 20)));
  EXPECT_EQ(event_news::NewsIds(world, 2), std::vector<uint32_t>{kNewsEvent});
}

// ---- Action codes ------------------------------------------------------------------------------------

struct CodeCase {
  const char* name;
  ScheduledAction action;
  std::function<void(CWorld&)> setUp;
  std::function<void(CWorld&)> check;
  bool news;  // region 1 (acting, played here) gets the action's news
};

CRegion& R(CWorld& world, int slot) { return *world.PlayerRegion(slot); }

void PlaceUnit(CWorld& world, uint32_t id, int owner, uint32_t cell, float strength) {
  CUnitList* unit = AddCommandUnit(world, id, owner, cell, 0);
  unit->rec.flags = 0;
  unit->rec.column = static_cast<int16_t>(cell % 8);
  unit->rec.row = static_cast<int16_t>(cell / 8);
  unit->rec.strength = strength;
}

// An offer from `from` waiting in the news of `holder`.
void ReceiveOffer(CWorld& world, int holder, int from) {
  auto item = std::make_unique<CNewsList>(from);
  item->offerText = "offer";
  world.news.LinkAtHead(holder, std::move(item));
}

// The senders of the offers waiting in the news of `holder`.
std::vector<int> OfferSenders(CWorld& world, int holder) {
  std::vector<int> senders;
  world.news.ForEachItem(holder, [&](CNewsList& item) {
    if (!item.offerText.empty()) senders.push_back(static_cast<int>(item.rec.sourceRegion));
    return true;
  });
  return senders;
}

std::vector<CodeCase> CodeCases() {
  std::vector<CodeCase> cases;
  cases.push_back({"17 regime change: treaties cancelled and offers withdrawn both ways, a third's offer kept",
                   Action(code::kRegimeChange, 10, 20),
                   [](CWorld& w) {
                     for (bool confirmed : {false, true})
                       R(w, 1).SetTreaty(w, confirmed, 7, true, 2, true, false, true);
                     ReceiveOffer(w, 1, 2);
                     ReceiveOffer(w, 2, 1);
                     ReceiveOffer(w, 2, 3);
                   },
                   [](CWorld& w) {
                     EXPECT_FALSE(R(w, 1).confirmed.treatySets[7].Has(2));
                     EXPECT_FALSE(R(w, 1).working.treatySets[7].Has(2));
                     EXPECT_TRUE(OfferSenders(w, 1).empty());
                     EXPECT_EQ(OfferSenders(w, 2), std::vector<int>{3});
                   },
                   true});
  cases.push_back({"2 war: both at war on both copies, the AI's attack target named", Action(code::kWar, 10, 20),
                   nullptr,
                   [](CWorld& w) {
                     for (bool confirmed : {false, true}) {
                       EXPECT_TRUE(R(w, 1).State(confirmed).warSet.Has(2));
                       EXPECT_TRUE(R(w, 2).State(confirmed).warSet.Has(1));
                     }
                     EXPECT_EQ(AiAttackTarget(R(w, 1)).load(), 2);
                     EXPECT_NE(AiFlags(R(w, 1)).load() & region_ai_flags::kSmallAttack, 0u);
                     EXPECT_EQ(R(w, 1).outstandingChanges, 0);
                   },
                   true});
  cases.push_back({"4 alliance both ways", Action(code::kAlliance, 10, 30), nullptr,
                   [](CWorld& w) {
                     EXPECT_TRUE(R(w, 1).confirmed.alliedSet.Has(3));
                     EXPECT_TRUE(R(w, 3).confirmed.alliedSet.Has(1));
                     EXPECT_TRUE(R(w, 1).working.alliedSet.Has(3));
                   },
                   true});
  cases.push_back({"3 breaks the alliance", Action(code::kBreakAlliance, 10, 30),
                   [](CWorld& w) {
                     for (bool confirmed : {false, true}) {
                       R(w, 1).SetTreatyFromScheduledAction(w, confirmed, 3, true);
                       R(w, 3).SetTreatyFromScheduledAction(w, confirmed, 1, true);
                     }
                   },
                   [](CWorld& w) {
                     EXPECT_FALSE(R(w, 1).confirmed.alliedSet.Has(3));
                     EXPECT_FALSE(R(w, 3).confirmed.alliedSet.Has(1));
                   },
                   true});
  cases.push_back({"5 treaty of the event id's slot, both ways when C is 0",
                   With(Action(code::kTreaty, 10, 20, 7), {1, 0, 0, 0}), nullptr,
                   [](CWorld& w) {
                     EXPECT_TRUE(R(w, 1).confirmed.treatySets[7].Has(2));
                     EXPECT_TRUE(R(w, 2).confirmed.treatySets[7].Has(1));
                   },
                   false});
  cases.push_back({"5 treaty one way when C is set", With(Action(code::kTreaty, 10, 20, 7), {1, 0, 1, 0}), nullptr,
                   [](CWorld& w) {
                     EXPECT_TRUE(R(w, 1).confirmed.treatySets[7].Has(2));
                     EXPECT_FALSE(R(w, 2).confirmed.treatySets[7].Has(1));
                   },
                   false});
  cases.push_back({"6 deal carried out at once: money from the acting region",
                   With(Action(code::kDeal, 10, 20, 0), {0, 0, 1, 1}, {300.0f, 0, 0, 0}),
                   [](CWorld& w) { R(w, 1).treasury = 1000.0f; },
                   [](CWorld& w) {
                     EXPECT_FLOAT_EQ(R(w, 1).treasury, 700.0f);
                     EXPECT_FLOAT_EQ(R(w, 2).treasury, 300.0f);
                   },
                   false});
  cases.push_back({"13 readiness at peace: at most 3, both copies, no news", Action(code::kReadiness, 10, 0, 5),
                   nullptr,
                   [](CWorld& w) {
                     EXPECT_EQ(R(w, 1).confirmed.defcon, 3);
                     EXPECT_EQ(R(w, 1).working.defcon, 3);
                   },
                   false});
  cases.push_back({"13 readiness at war: at least 2", Action(code::kReadiness, 10, 0, 1),
                   [](CWorld& w) { R(w, 1).confirmed.warSet.Add(4); },
                   [](CWorld& w) { EXPECT_EQ(R(w, 1).confirmed.defcon, 2); }, false});
  cases.push_back({"14 relations: set with a switch, shifted without; both ways with D",
                   With(Action(code::kRelations, 10, 20), {1, 0, 0, 1}, {0.7f, 0.1f, 0.2f, 0}),
                   [](CWorld& w) { R(w, 1).regard[2] = 0.3f; },
                   [](CWorld& w) {
                     EXPECT_FLOAT_EQ(R(w, 1).opinion[2], 0.7f);
                     EXPECT_FLOAT_EQ(R(w, 1).regard[2], 0.4f);
                     EXPECT_FLOAT_EQ(R(w, 1).tension[2], 0.2f);
                     EXPECT_FLOAT_EQ(R(w, 2).opinion[1], 0.7f);
                   },
                   true});
  cases.push_back({"15 treasury, no news", With(Action(code::kTreasury, 10, 0), {}, {250.0f, 0, 0, 0}), nullptr,
                   [](CWorld& w) { EXPECT_FLOAT_EQ(R(w, 1).treasury, 250.0f); }, false});
  cases.push_back({"16 product row of the event id, no news",
                   With(Action(code::kProductStock, 10, 0, 5), {}, {40.0f, 0, 0, 0}), nullptr,
                   [](CWorld& w) { EXPECT_FLOAT_EQ(R(w, 1).productRows[5].word[0], 40.0f); }, false});
  cases.push_back({"11 start hex on the map", With(Action(code::kStartHex, 10, 0), {3, 4, 0, 0}), nullptr,
                   [](CWorld& w) { EXPECT_EQ(w.gameState.startHex, PackHexPosition(3, 4)); }, true});
  cases.push_back({"11 start hex off the map", With(Action(code::kStartHex, 10, 0), {3, 40, 0, 0}),
                   [](CWorld& w) { w.gameState.startHex = 5; }, [](CWorld& w) { EXPECT_EQ(w.gameState.startHex, 0u); },
                   true});
  cases.push_back({"21 alignment shifted", With(Action(code::kAlignmentShift, 10, 0), {}, {0.25f, 0, 0, 0}),
                   [](CWorld& w) { R(w, 1).sphere = 0.5f; }, [](CWorld& w) { EXPECT_FLOAT_EQ(R(w, 1).sphere, 0.75f); },
                   true});
  cases.push_back({"53 alignment set by VB", With(Action(code::kAlignment, 10, 0), {}, {0.25f, -0.4f, 0, 0}),
                   [](CWorld& w) { R(w, 1).sphere = 0.5f; }, [](CWorld& w) { EXPECT_FLOAT_EQ(R(w, 1).sphere, -0.4f); },
                   true});
  cases.push_back({"53 alignment cleared by two zero values", Action(code::kAlignment, 10, 0),
                   [](CWorld& w) { R(w, 1).sphere = 0.5f; }, [](CWorld& w) { EXPECT_FLOAT_EQ(R(w, 1).sphere, 0.0f); },
                   true});
  for (uint32_t nothing : {23u, 27u, 28u, 37u, 47u, 49u, 50u, 51u, 52u})
    cases.push_back({"23, 27, 28, 37, 47, 49..52 change nothing but raise their news", Action(nothing, 10, 0), nullptr,
                     nullptr, true});
  cases.push_back({"7 deal between the regions of ids A and B, carried out at once",
                   With(Action(code::kDealBetween, 10, 0, 0), {20, 30, 1, 1}, {40.0f, 0, 0, 0}),
                   [](CWorld& w) { R(w, 2).treasury = 100.0f; },
                   [](CWorld& w) {
                     EXPECT_FLOAT_EQ(R(w, 2).treasury, 60.0f);
                     EXPECT_FLOAT_EQ(R(w, 3).treasury, 40.0f);
                   },
                   false});
  cases.push_back({"18 political status: government A",
                   With(Action(code::kStatusTowardBlocLeader, 10, 0), {3, 0, 0, 0}), nullptr,
                   [](CWorld& w) { EXPECT_EQ(R(w, 1).govType, 3); }, true});
  cases.push_back({"19 government 4 leaving the bloc, the other's alignment added",
                   Action(code::kStatusJoiningOther, 10, 20),
                   [](CWorld& w) {
                     R(w, 1).sphere = 0.25f;
                     R(w, 2).sphere = 0.5f;
                   },
                   [](CWorld& w) {
                     EXPECT_EQ(R(w, 1).govType, 4);
                     EXPECT_FLOAT_EQ(R(w, 1).sphere, 0.25f);  // turned by leaving the bloc, then +0.5
                   },
                   true});
  cases.push_back({"31 government B, the other's alignment and VA added",
                   With(Action(code::kStatusWithAlignment, 10, 20), {0, 5, 0, 0}, {0.1f, 0, 0, 0}),
                   [](CWorld& w) { R(w, 2).sphere = 0.5f; },
                   [](CWorld& w) {
                     EXPECT_EQ(R(w, 1).govType, 5);
                     EXPECT_FLOAT_EQ(R(w, 1).sphere, 0.6f);
                   },
                   true});
  cases.push_back({"20 leader A and VA on the alignment", With(Action(code::kLeader, 10, 0), {}, {0.2f, 0, 0, 0}),
                   nullptr, [](CWorld& w) { EXPECT_FLOAT_EQ(R(w, 1).sphere, 0.2f); }, true});
  cases.push_back({"32 leader A, the next election B days on",
                   With(Action(code::kLeaderWithTerm, 10, 0), {0, 30, 0, 0}),
                   [](CWorld& w) { w.gameState.currentDay = 2460000; },
                   [](CWorld& w) { EXPECT_EQ(R(w, 1).electionDay, 2460030u); }, true});
  cases.push_back({"22 technology A known, unit type C open with the technologies it needs",
                   With(Action(code::kTechnologies, 10, 0), {2, 0, 1, 0}),
                   [](CWorld& w) {
                     w.techs.resize(5);
                     w.gameState.techCount = 5;
                     w.unitTypes[1].requiredTechs[0] = 3;
                   },
                   [](CWorld& w) {
                     EXPECT_TRUE(w.techs[2].knownBy.Has(1));
                     EXPECT_TRUE(w.techs[3].knownBy.Has(1));
                     EXPECT_FALSE(w.techs[4].knownBy.Has(1));
                     EXPECT_TRUE(w.unitTypes[1].regionSet.Has(1));
                   },
                   true});
  cases.push_back({"24 rate and level scaled by VA and VB, never above 1",
                   With(Action(code::kRateAndLevel, 10, 0), {}, {1.5f, 4.0f, 0, 0}),
                   [](CWorld& w) {
                     R(w, 1).currentRate = 0.4f;
                     R(w, 1).currentLevel = 0.5f;
                   },
                   [](CWorld& w) {
                     EXPECT_FLOAT_EQ(R(w, 1).currentRate, 0.6f);
                     EXPECT_FLOAT_EQ(R(w, 1).currentLevel, 1.0f);
                   },
                   true});
  cases.push_back({"24 a value of 0 leaves its field", Action(code::kRateAndLevel, 10, 0),
                   [](CWorld& w) { R(w, 1).currentLevel = 0.5f; },
                   [](CWorld& w) { EXPECT_FLOAT_EQ(R(w, 1).currentLevel, 0.5f); }, true});
  cases.push_back({"12 map marker: a hotspot of the acting region at (C, D) of kind A and level B, no news",
                   With(Action(code::kMapMarker, 20, 0), {3, 2, 5, 6}), nullptr,
                   [](CWorld& w) {
                     const CHotspot* marker = w.hotspots.Find(2, PackHexPosition(5, 6));
                     ASSERT_NE(marker, nullptr);
                     EXPECT_EQ(marker->rec.owner, 2);
                     EXPECT_EQ(marker->rec.requestKind, 3);
                     EXPECT_EQ(marker->rec.level, 2);
                     EXPECT_GE(marker->rec.refreshTick, kNow);
                   },
                   false});
  cases.push_back({"12 map marker off the map makes none", With(Action(code::kMapMarker, 20, 0), {3, 2, 5, 60}),
                   nullptr,
                   [](CWorld& w) {
                     int markers = 0;
                     w.hotspots.ForEach(2, [&](CHotspot&) { ++markers; });
                     EXPECT_EQ(markers, 0);
                   },
                   false});
  cases.push_back({"30 the region's two peoples", With(Action(code::kPeoples, 10, 0), {3, 4, 1, 0}), nullptr,
                   [](CWorld& w) {
                     EXPECT_EQ(R(w, 1).racePrimary, 3);
                     EXPECT_EQ(R(w, 1).raceSecondary, 4);
                   },
                   true});
  cases.push_back({"35 opinion effects: VA scales the weights VB..VD",
                   With(Action(code::kOpinionEffects, 10, 0), {}, {0.5f, 1.0f, 0, 0}),
                   [](CWorld& w) { R(w, 1).worldIntegrity = 0.5f; },
                   [](CWorld& w) { EXPECT_GT(R(w, 1).worldIntegrity, 0.5f) << "the world's standing rose"; }, true});
  cases.push_back({"26 flag picture", With(Action(code::kFlagNumber, 10, 0), {6, 0, 0, 0}), nullptr,
                   [](CWorld& w) { EXPECT_EQ(R(w, 1).flagNum, 6); }, true});
  cases.push_back({"44 returns one hex to its region of origin", With(Action(code::kReturnHex, 10, 20), {2, 2, 0, 0}),
                   [](CWorld& w) {
                     for (uint32_t cell : {18u, 19u}) {
                       w.map.Cell(cell)->owner = 1;
                       w.map.Cell(cell)->secondRegion = 2;
                     }
                   },
                   [](CWorld& w) {
                     EXPECT_EQ(w.map.Cell(18)->owner, 2);
                     EXPECT_EQ(w.map.Cell(19)->owner, 1);
                   },
                   true});
  cases.push_back({"40 returns every hex of the other's origin that the acting region holds",
                   Action(code::kReturnLand, 10, 20),
                   [](CWorld& w) {
                     for (uint32_t cell : {18u, 19u, 20u}) {
                       w.map.Cell(cell)->owner = cell == 20 ? 3 : 1;
                       w.map.Cell(cell)->secondRegion = 2;
                     }
                   },
                   [](CWorld& w) {
                     EXPECT_EQ(w.map.Cell(18)->owner, 2);
                     EXPECT_EQ(w.map.Cell(19)->owner, 2);
                     EXPECT_EQ(w.map.Cell(20)->owner, 3) << "a third region's hex stays";
                   },
                   true});
  cases.push_back({"43 returns only the hexes of the area of hex (A, B)",
                   With(Action(code::kReturnLandOfArea, 10, 20), {2, 2, 0, 0}),
                   [](CWorld& w) {
                     for (uint32_t cell : {18u, 19u, 40u}) {
                       w.map.Cell(cell)->owner = 1;
                       w.map.Cell(cell)->secondRegion = 2;
                       w.map.Cell(cell)->theatreArea = cell == 40 ? 2 : 1;
                     }
                   },
                   [](CWorld& w) {
                     EXPECT_EQ(w.map.Cell(18)->owner, 2);
                     EXPECT_EQ(w.map.Cell(19)->owner, 2);
                     EXPECT_EQ(w.map.Cell(40)->owner, 1);
                   },
                   true});
  cases.push_back({"36 strike at a hex keeps 1 - VA of every unit's strength",
                   With(Action(code::kStrikeAtHex, 10, 0), {2, 2, 0, 0}, {0.25f, 0, 0, 0}),
                   [](CWorld& w) {
                     PlaceUnit(w, kUnitId, 2, 18, 8.0f);
                     PlaceUnit(w, kUnitId + 1, 3, 18, 4.0f);
                   },
                   [](CWorld& w) {
                     EXPECT_FLOAT_EQ(w.FindUnitById(kUnitId)->rec.strength, 6.0f);
                     EXPECT_FLOAT_EQ(w.FindUnitById(kUnitId + 1)->rec.strength, 3.0f);
                   },
                   true});
  cases.push_back({"36 strike with a negative share adds no strength",
                   With(Action(code::kStrikeAtHex, 10, 0), {2, 2, 0, 0}, {-1.0f, 0, 0, 0}),
                   [](CWorld& w) { PlaceUnit(w, kUnitId, 2, 18, 8.0f); },
                   [](CWorld& w) { EXPECT_FLOAT_EQ(w.FindUnitById(kUnitId)->rec.strength, 8.0f); }, true});
  cases.push_back({"41 strike on the acting region's unit of category 4 nearest to the hex",
                   With(Action(code::kStrikeOnUnit, 10, 0, 0), {1, 2, 0, 0}, {0.5f, 0, 0, 0}),
                   [](CWorld& w) {
                     w.unitTypes[1].category = 4;
                     for (uint32_t id : {kUnitId, kUnitId + 1u, kUnitId + 2u}) {
                       PlaceUnit(w, id, id == kUnitId + 2u ? 2 : 1, id == kUnitId ? 21 : 18, 8.0f);
                       w.FindUnitById(id)->type = &w.unitTypes[1];
                     }
                   },
                   [](CWorld& w) {
                     EXPECT_FLOAT_EQ(w.FindUnitById(kUnitId)->rec.strength, 8.0f) << "farther";
                     EXPECT_FLOAT_EQ(w.FindUnitById(kUnitId + 1)->rec.strength, 4.0f) << "nearest";
                     EXPECT_FLOAT_EQ(w.FindUnitById(kUnitId + 2)->rec.strength, 8.0f) << "another region's";
                   },
                   false});  // its event id (0) is the type filter here
  cases.push_back({"29 capital moved to a city of the region", With(Action(code::kCapital, 10, 0), {3, 3, 0, 0}),
                   [](CWorld& w) {
                     w.map.Cell(27)->owner = 1;
                     w.map.Cell(27)->cellFlags |= hex_cell_flags::kCity;
                   },
                   [](CWorld& w) {
                     EXPECT_EQ(R(w, 1).confirmed.capitalX, 3);
                     EXPECT_EQ(R(w, 1).confirmed.capitalY, 3);
                     EXPECT_EQ(R(w, 1).working.capitalX, 3);
                   },
                   true});
  cases.push_back({"48 resets the treaties with every region and moves the capital when A or B is set",
                   With(Action(code::kResetTreatiesAndCapital, 10, 0), {3, 3, 0, 0}),
                   [](CWorld& w) {
                     w.map.Cell(27)->owner = 1;
                     w.map.Cell(27)->cellFlags |= hex_cell_flags::kCity;
                     for (bool confirmed : {false, true}) {
                       R(w, 1).SetTreaty(w, confirmed, 7, true, 2, true, false, true);
                       R(w, 3).SetTreaty(w, confirmed, 5, true, 1, true, false, true);
                     }
                   },
                   [](CWorld& w) {
                     EXPECT_FALSE(R(w, 1).confirmed.treatySets[7].Has(2));
                     EXPECT_FALSE(R(w, 3).confirmed.treatySets[5].Has(1));
                     EXPECT_EQ(R(w, 1).confirmed.capitalX, 3);
                   },
                   true});
  // Hex 18 lies in theatre 1, area 3; the acting region is 2.
  const auto inTheatre = [](CWorld& w) {
    w.theatres.resize(kTheatreCount);
    w.theatreAreas.resize(kTheatreAreaCount);
    w.map.Cell(18)->theatre = 1;
    w.map.Cell(18)->theatreArea = 3;
    w.theatreAreas[kAreasPerTheatre + 3].regionFlags[2] = 0x01;
    w.theatres[1].regionFlags[2] = 0x40;
  };
  const auto areaByte = [](CWorld& w) { return RegionAreaByte(w, 18, 2, false); };
  const auto theatreByte = [](CWorld& w) { return RegionAreaByte(w, 18, 2, true); };
  cases.push_back({"25 ors A into the acting region's byte of the hex's area, no news",
                   With(Action(code::kHexMarks, 20, 0), {0x10, 0x77, 2, 2}), inTheatre,
                   [=](CWorld& w) {
                     EXPECT_EQ(areaByte(w), 0x11);
                     EXPECT_EQ(theatreByte(w), 0x40);
                   },
                   false});
  cases.push_back({"25 with A of 0 sets the byte to B", With(Action(code::kHexMarks, 20, 0), {0, 0x04, 2, 2}),
                   inTheatre, [=](CWorld& w) { EXPECT_EQ(areaByte(w), 0x04); }, false});
  cases.push_back({"33 the same for the hex's theatre", With(Action(code::kTheatreMarks, 20, 0), {0x02, 0, 2, 2}),
                   inTheatre,
                   [=](CWorld& w) {
                     EXPECT_EQ(theatreByte(w), 0x42);
                     EXPECT_EQ(areaByte(w), 0x01);
                   },
                   false});
  cases.push_back({"8 annexation: the land handed over, the region out of play",
                   With(Action(code::kAnnex, 20, 30), {0, 0, 0, 0}), [](CWorld& w) { w.map.Cell(18)->owner = 2; },
                   [](CWorld& w) {
                     EXPECT_EQ(w.map.Cell(18)->owner, 3);
                     EXPECT_EQ(R(w, 2).status, region_status::kEliminated);
                     EXPECT_EQ(R(w, 2).outstandingChanges, 0);
                   },
                   false});
  cases.push_back({"8 with A = 2 joins: land (its origin kept), units, money and knowledge go, treaties end",
                   With(Action(code::kAnnex, 20, 30), {2, 0, 0, 0}),
                   [](CWorld& w) {
                     for (uint32_t cell : {18u, 19u}) {
                       w.map.Cell(cell)->owner = 2;
                       w.map.Cell(cell)->secondRegion = 2;
                     }
                     PlaceUnit(w, kUnitId, 2, 18, 8.0f);
                     PlaceUnit(w, kUnitId + 1, 2, 40, 8.0f);  // on another region's ground
                     PlaceUnit(w, kUnitId + 2, 2, 18, 8.0f);
                     w.FindUnitById(kUnitId + 2)->rec.confirmedOrders.word[15] |= 0x1;  // in the reserve
                     for (uint32_t id : {kUnitId, kUnitId + 1, kUnitId + 2}) w.FindUnitById(id)->type = &w.unitTypes[1];
                     w.map.Cell(40)->owner = 4;
                     RebuildUnitSchedules(w);
                     R(w, 2).treasury = 120.0f;
                     w.unitTypes[1].regionSet.Add(2);
                     for (bool confirmed : {false, true})
                       R(w, 2).SetTreaty(w, confirmed, 7, true, 4, true, false, true);
                   },
                   [](CWorld& w) {
                     for (uint32_t cell : {18u, 19u}) {
                       EXPECT_EQ(w.map.Cell(cell)->owner, 3);
                       EXPECT_EQ(w.map.Cell(cell)->secondRegion, 2) << "the land can be given back";
                     }
                     EXPECT_EQ(w.FindUnitById(kUnitId + 2)->rec.owner, 3) << "the reserve";
                     // Every unit follows (to the new owner's base, or removed without one).
                     w.ForEachUnit([](CUnitList& unit) {
                       EXPECT_FALSE(unit.IsLive() && unit.rec.owner == 2) << unit.rec.id;
                       return true;
                     });
                     EXPECT_FLOAT_EQ(R(w, 3).treasury, 120.0f);
                     EXPECT_TRUE(w.unitTypes[1].regionSet.Has(3));
                     EXPECT_FALSE(R(w, 2).confirmed.treatySets[7].Has(4));
                     EXPECT_TRUE(R(w, 2).confirmed.alliedSet.Has(3));
                     EXPECT_EQ(R(w, 2).status, region_status::kEliminated);
                     EXPECT_EQ(R(w, 2).outstandingChanges, 0);
                   },
                   false});
  cases.push_back({"38 strike entry: the strike setting of both copies, nothing struck without a force",
                   With(Action(code::kStrikeEntry, 10, 0), {2, 0, 0, 0}), nullptr,
                   [](CWorld& w) {
                     EXPECT_EQ(R(w, 1).confirmed.strikeSetting, 2);
                     EXPECT_EQ(R(w, 1).working.strikeSetting, 2);
                     EXPECT_FALSE(R(w, 1).confirmed.warSet.Any());
                     EXPECT_EQ(R(w, 1).outstandingChanges, 0);
                   },
                   true});
  cases.push_back({"42 traces a link of the event id's kind from (A, B) to (C, D), no news",
                   With(Action(code::kHexLine, 10, 0, kLinkKindFirst), {2, 1, 2, 4}, {1.0f, 0, 0, 0}),
                   [](CWorld& w) {
                     w.terrainTypes[1].values12[0] = 1;  // every hex a site
                     for (uint32_t i = 0; i < w.map.CellCount(); ++i) w.map.Cell(i)->terrain = 1;
                   },
                   [](CWorld& w) {
                     for (int row = 1; row <= 4; ++row)
                       EXPECT_NE(w.map.CellAt(PackHexPosition(2, row))->confirmedLinkFlags, 0) << row;
                     EXPECT_EQ(w.map.CellAt(PackHexPosition(2, 5))->confirmedLinkFlags, 0);
                   },
                   false});
  cases.push_back({"45 condition check that holds: the relation class toward the other",
                   With(Action(code::kConditionCheck, 10, 20), {0, 2, 0, 0}), nullptr, nullptr, false});
  return cases;
}

TEST_F(ScheduledActionsTest, EveryCodeChangesWhatItNamesAndRaisesItsNews) {
  for (const CodeCase& c : CodeCases()) {
    BuildScheduleWorld(world);
    if (c.setUp) c.setUp(world);
    EXPECT_TRUE(Run(c.action)) << c.name;
    if (c.check) {
      SCOPED_TRACE(c.name);
      c.check(world);
    }
    const bool news = !event_news::NewsIds(world, 1).empty() &&
                      event_news::NewsIds(world, 1).front() == static_cast<uint32_t>(kNewsEvent);
    EXPECT_EQ(news, c.news) << c.name;
  }
}

// Every code of the table on two machines: each carries out its action on the same tick, and the
// worlds stay equal after every tick.
TEST(ScheduledActionList, EveryCodeRunsAlikeOnTwoMachines) {
  for (const CodeCase& c : CodeCases()) {
    SCOPED_TRACE(c.name);
    LockstepPair pair(
        [&](CWorld& world) {
          BuildScheduleWorld(world);
          if (c.setUp) c.setUp(world);
          auto action = std::make_unique<ScheduledAction>(c.action);
          action->dueTick = kNow + 1;
          world.scheduledActions.Add(std::move(action));
        },
        4, 35);
    pair.tickWork = [](CWorld& world, uint32_t) { RunDueScheduledActions(world, false); };
    ASSERT_EQ(pair.RunTicksTo(kNow + 2), "");
    for (CWorld* world : {&pair.host(), &pair.peer()}) {
      EXPECT_EQ(world->scheduledActions.Count(), 0u);
      if (c.check) c.check(*world);
    }
  }
}

TEST_F(ScheduledActionsTest, AFailedConditionCheckCountsAsNotRun) {
  EXPECT_FALSE(Run(With(Action(code::kConditionCheck, 10, 20), {0, 3, 0, 0})));
  EXPECT_FALSE(Run(With(Action(code::kConditionCheck, 10, 20), {13, 0, 0, 0}))) << "an unknown test fails";
}

TEST_F(ScheduledActionsTest, CodesOutsideTheTableDoNothing) {
  Region(1).treasury = 5.0f;
  for (uint32_t actionCode : {0u, 54u}) EXPECT_FALSE(Run(Action(actionCode, 10, 20))) << actionCode;
  EXPECT_TRUE(event_news::NewsIds(world, 1).empty());
}

// A human region's markers live on its player's machine: another machine of a multiplayer game
// makes none for it, while its own player's machine and any computer region get theirs.
TEST_F(ScheduledActionsTest, AMapMarkerOfAnotherMachinesHumanRegionIsNotMade) {
  world.Net().multiplayer = true;
  Region(1).status = region_status::kActiveHuman;
  Region(2).status = region_status::kActiveHuman;
  for (int acting : {1, 2, 3}) ASSERT_TRUE(Run(With(Action(code::kMapMarker, IdOf(acting), 0), {1, 1, 2, 2})));
  EXPECT_NE(world.hotspots.Find(1, PackHexPosition(2, 2)), nullptr) << "this machine's region";
  EXPECT_EQ(world.hotspots.Find(2, PackHexPosition(2, 2)), nullptr) << "another machine's human region";
  EXPECT_NE(world.hotspots.Find(3, PackHexPosition(2, 2)), nullptr) << "a computer region";
}

TEST_F(ScheduledActionsTest, GameEndPostsNinetyNineOnlyWhenThisMachinesRegionWins) {
  Region(1).confirmed.alliedSet.Add(2);
  ASSERT_TRUE(Run(With(Action(code::kGameEnd, 20, 0), {4, 0, 0, 0})));
  EXPECT_EQ(world.gameState.outcome, 4u);
  EXPECT_TRUE(world.gameState.winners.Has(2));
  EXPECT_EQ(shell.CallsOf("PostGameEvent"), std::vector<std::string>{"PostGameEvent(98)"})
      << "an ally of the local region winning is not this machine's win";
  shell.Clear();
  ASSERT_TRUE(Run(With(Action(code::kGameEnd, 10, 0), {4, 0, 0, 0})));
  EXPECT_EQ(shell.CallsOf("PostGameEvent"), std::vector<std::string>{"PostGameEvent(99)"});
}

// ---- Unit codes on the sample game -------------------------------------------------------------------

struct UnitCounts {
  int onMap = 0;
  int inReserve = 0;
};

UnitCounts CountOfType(CWorld& world, int slot, int type) {
  UnitCounts counts;
  world.ForEachUnit([&](CUnitList& unit) {
    if (unit.rec.owner != slot || !unit.IsLive() || unit.rec.typeNumber != type) return true;
    (InReserve(unit.rec) ? counts.inReserve : counts.onMap) += 1;
    return true;
  });
  return counts;
}

TEST(ScheduledUnitActions, NewUnitsHandedOverAtABaseOrOnAHexAndTheReserveMobilised) {
  constexpr int kInfantry = 10;
  constexpr int kCalvessa = 10, kOrunTal = 20;
  CWorld world;
  ASSERT_EQ(LoadSampleGame(world), kResultOk);
  const int calvessa = world.FindRegionById(kCalvessa)->regionNumber;
  const int orunTal = world.FindRegionById(kOrunTal)->regionNumber;
  const auto run = [&](ScheduledAction action) {
    action.dueTick = LoadCurrentTick(world);
    return ExecuteScheduledAction(world, action);
  };
  const UnitCounts before = CountOfType(world, calvessa, kInfantry);
  const UnitCounts theirs = CountOfType(world, orunTal, kInfantry);

  ASSERT_TRUE(run(With(Action(code::kUnitsHandedOver, kCalvessa, kOrunTal, kInfantry), {2, 0, 0, 0})));
  EXPECT_EQ(CountOfType(world, orunTal, kInfantry).inReserve, theirs.inReserve + 2) << "handed over, in reserve";
  EXPECT_EQ(CountOfType(world, calvessa, kInfantry).inReserve, before.inReserve);

  ASSERT_TRUE(run(With(Action(code::kUnitsAtBase, kCalvessa, 0, kInfantry), {3, 0, 0, 1})));
  EXPECT_EQ(CountOfType(world, calvessa, kInfantry).onMap, before.onMap + 3) << "on the land base";
  ASSERT_TRUE(run(With(Action(code::kUnitsAtBase, kCalvessa, 0, kInfantry), {2, 1, 0, 0})));
  EXPECT_EQ(CountOfType(world, calvessa, kInfantry).inReserve, before.inReserve + 2) << "B set: into the reserve";

  const RegionState& state = world.FindRegionById(kCalvessa)->confirmed;
  const uint32_t capital = PackHexPosition(state.capitalX, state.capitalY);
  ASSERT_TRUE(
      run(With(Action(code::kUnitsAtHex, kCalvessa, 0, kInfantry), {2, 0, HexColumn(capital), HexRow(capital)})));
  EXPECT_EQ(CountOfType(world, calvessa, kInfantry).onMap, before.onMap + 5) << "two more at the capital";

  ASSERT_TRUE(run(Action(code::kMobilisation, kCalvessa, 0, 0)));
  EXPECT_EQ(state.forcesPlan, 2);
  EXPECT_EQ(CountOfType(world, calvessa, kInfantry).inReserve, 0) << "every reserve unit deployed";
}

// ---- The list and its catch-up ----------------------------------------------------------------------

TEST(ScheduledActionList, CatchUpRunsTheOverdueAndLeavesTheStartTickToTheFirstTick) {
  LockstepPair pair(kRegions, 1000);
  int ran[2] = {};
  uint32_t firstLeft[2] = {};
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    for (int slot = 1; slot <= kRegions; ++slot)
      world->PlayerRegion(slot)->regionId = static_cast<uint16_t>(IdOf(slot));
    event_news::DefineEvents(*world, {kNewsEvent});
    for (uint32_t due : {990u, 1001u, 1003u, 1005u, 1009u}) {
      auto action = std::make_unique<ScheduledAction>(Action(code::kNews, 10, 20));
      action->dueTick = due;
      world->scheduledActions.Add(std::move(action));
    }
  }
  pair.tickWork = [&](CWorld& world, uint32_t tick) {
    const int machine = &world == &pair.host() ? 0 : 1;
    // The session starts at tick 1001 with its catch-up, then runs that tick; the ticks 1004 to 1006
    // are skipped (as a clock that jumped).
    if (tick == 1001) {
      ran[machine] += RunDueScheduledActions(world, true);
      firstLeft[machine] = world.scheduledActions.First()->dueTick;
    }
    if (tick < 1004 || tick > 1006) ran[machine] += RunDueScheduledActions(world, false);
  };
  ASSERT_EQ(pair.RunTicksTo(1001), "");
  EXPECT_EQ(firstLeft[0], 1001u) << "the catch-up leaves the action of its own tick";
  EXPECT_EQ(firstLeft[1], 1001u);
  EXPECT_EQ(ran[0], 2);  // 990 in the catch-up, 1001 on its tick
  EXPECT_EQ(event_news::NewsIds(pair.host(), 1), std::vector<uint32_t>{kNewsEvent})
      << "the overdue action raises no news, the one on time does";
  ASSERT_EQ(pair.RunTicksTo(1008), "");
  EXPECT_EQ(ran[0], 3);  // 1003 ran; 1005 was taken off unrun at 1007
  EXPECT_EQ(pair.host().scheduledActions.Count(), 1u);
  ASSERT_EQ(pair.RunTicksTo(1009), "");
  EXPECT_EQ(ran[0], 4);
  EXPECT_EQ(ran[1], 4);
  EXPECT_EQ(pair.peer().scheduledActions.Count(), 0u);
}

TEST(ScheduledActionList, AScheduledWarBreaksOutOnBothMachinesOnItsTick) {
  LockstepPair pair(kRegions, 1000);
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    for (int slot = 1; slot <= kRegions; ++slot)
      world->PlayerRegion(slot)->regionId = static_cast<uint16_t>(IdOf(slot));
    auto war = std::make_unique<ScheduledAction>(Action(code::kWar, 30, 40));
    war->dueTick = 1004;
    world->scheduledActions.Add(std::move(war));
  }
  pair.tickWork = [](CWorld& world, uint32_t) { RunDueScheduledActions(world, false); };
  ASSERT_EQ(pair.RunTicksTo(1003), "");
  EXPECT_FALSE(pair.peer().PlayerRegion(3)->confirmed.warSet.Has(4));
  ASSERT_EQ(pair.RunTicksTo(1006), "");
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    EXPECT_TRUE(world->PlayerRegion(3)->confirmed.warSet.Has(4));
    EXPECT_TRUE(world->PlayerRegion(4)->confirmed.warSet.Has(3));
  }
}

}  // namespace scheduled_actions_test
