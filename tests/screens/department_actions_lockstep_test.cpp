// Two machines of a game: a tax rate raised, a research level raised, a technology queued, a loan
// taken, a unit bought and war declared from the host's department screens go out as game commands
// that both machines carry out at the due tick; the worlds stay equal after every tick and show the
// changes (the region's values, its loans, units and research, the war and its news).
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "gui/ob_box.h"
#include "regions/lockstep_harness.h"
#include "screens/game_interface.h"
#include "screens/object_action.h"
#include "shell_support/command_sink.h"
#include "shell_support/interface_rig.h"
#include "support/sample_game.h"
#include "support/scoped_float_mode.h"
#include "support/world_units.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/region.h"
#include "world/region_record.h"
#include "world/research_list.h"
#include "world/unit_type.h"

namespace department_actions_lockstep_test {

// What a screen object hands to its action: the id, a number and four binding bytes. In the clicks
// below the last byte names an interface slot and a first byte of 1 stands for the focus region.
struct Click {
  int32_t action;
  int32_t udef = 0;
  std::array<uint8_t, 4> bindings{};
};

// Runs an action's body directly on a temporary box, so no screen has to be opened or drawn for
// the click.
void Press(CGameInterface& game, CWorld& world, const Click& click) {
  Cobbox object;
  object.action = click.action;
  object.udef = click.udef;
  object.udefxc = click.bindings;
  ActionContext context{game, world, *game.secondScreen, object};
  // Must come before the body, which works from the resolved context and not from the raw binding
  // bytes.
  ResolveActionContext(context);
  const ActionBody body = FindActionBody(click.action);
  // A failure returns from this helper only; the caller goes on with its next click, and the count
  // of commands then falls short.
  ASSERT_NE(body, nullptr) << click.action;
  body(context);
}

// Repaid or otherwise closed loans don't count, so one new loan raises the result by exactly one.
int OpenLoansOf(CWorld& world, int region) {
  int count = 0;
  world.ForEachLoan([&](CLoans& loan) { count += loan.rec.debtor == region && loan.IsOpen() ? 1 : 0; });
  return count;
}

int UnitsOfType(CWorld& world, int region, int type) {
  int count = 0;
  for (CUnitList* unit : UnitsOf(world)) count += unit->rec.owner == region && unit->rec.typeNumber == type ? 1 : 0;
  return count;
}

TEST(DepartmentActionsLockstep, ScreenChangesReachBothWorldsAtTheDueTick) {
  // Declared first, so it is in force before the worlds load and ends only after they are gone.
  const ScopedGameFloatMode floatMode;
  LockstepPair pair{[](CWorld& world) { ASSERT_EQ(LoadSampleGame(world), kResultOk); }, kDefaultTickWindow, 57};
  CWorld& host = pair.host();
  // Listens on the host alone. The peer has no interface here and can learn of the changes only
  // through the lockstep run.
  CommandSink sink(host);
  CRegion& local = *host.localRegion;
  const int me = local.regionNumber;
  // 0 serves as "none found", which works because the search starts at slot 1. It takes the first
  // region in play that is not yet at war with the player, so the war declared later is a real
  // change.
  int enemy = 0;
  for (int n = 1; n < kPlayerSlotCount && enemy == 0; ++n) {
    const CRegion* region = host.PlayerRegion(n);
    if (n != me && region != nullptr && region->status >= region_status::kActiveHuman &&
        region->status != region_status::kEliminated && !local.State(true).warSet.Has(n))
      enemy = n;
  }
  ASSERT_NE(enemy, 0);
  // Takes a technology that can be started now and is not yet owned; otherwise its click would
  // leave nothing in the queue to find.
  int tech = 0;
  for (size_t t = 1; t < host.techs.size() && tech == 0; ++t)
    if (!local.HasTech(host, static_cast<int>(t)) && !host.techs[t].name.empty() &&
        local.CanStartItem(host, item_kind::kTechnology, static_cast<int>(t)))
      tech = static_cast<int>(t);
  int unitType = 0;
  for (size_t t = 1; t < host.unitTypes.size() && unitType == 0; ++t) {
    const UnitType& type = host.unitTypes[t];
    if (!type.name.empty() && type.group != 0 && (type.typeFlags2 & 0x2) == 0 && BranchOfType(type) == 0)
      unitType = static_cast<int>(t);
  }
  ASSERT_NE(tech, 0);
  ASSERT_NE(unitType, 0);

  // Copies taken before the clicks. The checks at the end are differences from these, so they
  // don't depend on the sample game's figures.
  const float rate = local.State(true).budgetRates[1];
  const float research = local.State(true).researchLevels[1];
  const int loans = OpenLoansOf(host, me);
  const int units = UnitsOfType(host, me, unitType);
  const int ownNews = host.news.Count(me);

  {
    // The interface lives only in this block and is gone before the ticks run, so the posted
    // commands alone carry the changes.
    InterfaceRig rig(host);
    CGameInterface& game = rig.game;
    game.focusRegion = static_cast<uint32_t>(enemy);
    game.orderPage = 5;
    // The technology click names slot 4 and the unit click slot 8 in its last binding byte, so
    // these two values decide what is queued and bought.
    game.slotValues[4] = BindingValue::Number(tech);
    game.slotValues[8] = BindingValue::Number(unitType);
    for (const Click& click : {Click{2026, 1}, Click{2085, 1}, Click{222, 0, {0, 0, 0, 4}}, Click{938},
                               Click{442, 1, {0, 0, 0, 8}}, Click{2439, 0, {1, 0, 0, 0}}})
      Press(game, host, click);
  }
  // One command for each of the six clicks; a click that was turned down would show here, before
  // the ticks.
  ASSERT_EQ(sink.TakeCommands().size(), 6u);
  EXPECT_EQ(local.State(true).budgetRates[1], rate) << "the confirmed value waits for the due tick";

  const uint32_t start = LoadCurrentTick(host);
  // Three tick windows leave time for the commands to fall due on both machines. An empty result
  // means the run ended without a complaint.
  ASSERT_EQ(pair.RunTicksTo(start + 3 * pair.tickWindow()), "");
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    SCOPED_TRACE(world == &pair.host() ? "host" : "peer");
    // Looked up again in each world, because the region used above belongs to the host.
    CRegion& region = *world->PlayerRegion(me);
    const RegionState& confirmed = region.State(true);
    // One click without Shift moves a tax rate by 0.01 and a research level by 0.02: 0.30 becomes
    // 0.31, 0.50 becomes 0.52.
    EXPECT_FLOAT_EQ(confirmed.budgetRates[1], rate + 0.01f);
    EXPECT_FLOAT_EQ(confirmed.researchLevels[1], research + 0.02f);
    const CResearchList* entry = region.FindItemEntry(*world, true, tech, item_kind::kTechnology);
    ASSERT_NE(entry, nullptr) << "the technology is queued";
    EXPECT_NE(entry->Status(true) & item_status::kQueued, 0u);
    EXPECT_EQ(OpenLoansOf(*world, me), loans + 1);
    EXPECT_EQ(UnitsOfType(*world, me, unitType), units + 1);
    EXPECT_TRUE(confirmed.warSet.Has(enemy));
    // A single command puts the war into both regions' sets, not just the declarer's.
    EXPECT_TRUE(world->PlayerRegion(enemy)->State(true).warSet.Has(me));
  }
  // Each machine keeps the news of its own player's region: the host's player reads of the war.
  EXPECT_GT(host.news.Count(me), ownNews);
}

}  // namespace department_actions_lockstep_test
