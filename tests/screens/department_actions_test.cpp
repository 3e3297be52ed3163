// The department actions: each id posts its game command with its arguments (computed from the
// region's working values and held within their ranges), or changes the interface's own choices,
// or opens its screen; with nothing to act on, nothing is posted.
#include "screens/department_actions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <mutex>
#include <tuple>
#include <vector>

#include "gui/gui_types.h"
#include "platform/window_messages.h"
#include "regions/region_values.h"
#include "screens/action_fixture.h"
#include "screens/diplomacy_actions.h"
#include "screens/game_interface.h"
#include "shell_support/command_sink.h"
#include "world/command_codes.h"
#include "world/region.h"
#include "world/region_record.h"
#include "world/research_list.h"
#include "world/world.h"

namespace department_actions_test {

namespace code = command_code;
// code, arg1, arg2, arg3, hex (arg0), region
using Posted = std::tuple<uint32_t, int32_t, int32_t, int32_t, uint32_t, int>;

// Commands carry a float as its raw bits in an integer argument. Comparing those bits is exact,
// with no tolerance, so an expected value must be computed with the same float steps as the
// action's.
int32_t F(float value) { return std::bit_cast<int32_t>(value); }

// Each test acts on the sample game through the interface and compares the commands left in the
// sink. The local region issues them and a second region, found in SetUp, is their target.
class DepartmentActions : public ActionTest {
 protected:
  // Done here and not in a constructor because the fatal assertions return from the function,
  // which a constructor doesn't allow.
  void SetUp() override {
    local = h.world.localRegion;
    ASSERT_NE(local, nullptr);
    localNumber = local->regionNumber;
    // Stops at the first foreign region in play; 0 means none was found, as slot 0 is never tried.
    for (int n = 1; n < kPlayerSlotCount && other == 0; ++n) {
      const CRegion* region = h.world.PlayerRegion(n);
      if (n != localNumber && region != nullptr && region->status >= region_status::kActiveHuman &&
          region->status != region_status::kEliminated)
        other = n;
    }
    ASSERT_NE(other, 0);
    // Actions bound to the focus region, with a first binding byte of 1, therefore reach this
    // region unless a test changes the focus.
    h.ui.focusRegion = static_cast<uint32_t>(other);
    // Empties the sink, so the first case sees only what its own action posts.
    sink.TakeCommands();
  }
  // Changes the local region's working copy, as the screens would find it.
  template <typename Change>
  void Working(Change change) {
    // The working copy is shared, so its lock is held for the whole change. State(false) is that
    // copy; State(true) is the confirmed one, which these helpers leave alone.
    std::lock_guard<std::recursive_mutex> hold(local->WorkingCopyLock());
    change(local->State(false));
  }
  // Taking the commands empties the sink, so each case starts with none. Note the order: arg0
  // comes fifth in the tuple, after the three arguments that most cases use.
  std::vector<Posted> Taken() {
    std::vector<Posted> posted;
    for (const CGameCommand& command : sink.TakeCommands())
      posted.emplace_back(command.rec.code, command.rec.arg1, command.rec.arg2, command.rec.arg3, command.rec.arg0,
                          command.rec.region);
    return posted;
  }
  // The expected list is copied into the returned check, which runs later, after the action. An
  // empty list demands that nothing was posted.
  std::function<void()> Posts(std::vector<Posted> expected) {
    return [this, expected] { EXPECT_EQ(Taken(), expected); };
  }
  // Reads the region's number when called, so tables that use it must be built in a test's body,
  // after SetUp has found the region.
  Posted Local(uint32_t commandCode, int32_t a1 = 0, int32_t a2 = 0, int32_t a3 = 0, uint32_t hex = 0) const {
    return {commandCode, a1, a2, a3, hex, localNumber};
  }
  void Slot(int slot, BindingValue value) { h.ui.slotValues[static_cast<size_t>(slot)] = value; }

  CommandSink sink{h.world};
  CRegion* local = nullptr;
  int localNumber = 0;
  int other = 0;
};

// Budget, social, research, military and relation cost lines: a step from the working value, held
// within the line's range; the page flag bits, the defence level and the control bytes.
TEST_F(DepartmentActions, EconomyLinesPostTheirSteppedValues) {
  const std::vector<Case> cases = {
      {.what = "a tax rate up by a hundredth",
       .object = {.action = 2026, .value = 2},
       .before = [&] { Working([](RegionState& s) { s.budgetRates[2] = 0.3f; }); },
       .expect = Posts({Local(code::kSetBudgetRate, 2, F(0.3f + 0.01f))})},
      {.what = "a rate at its full value posts the full value again",
       .object = {.action = 2026, .value = 5},
       .before = [&] { Working([](RegionState& s) { s.budgetRates[5] = kDefaultBudgetRates[5]; }); },
       .expect = Posts({Local(code::kSetBudgetRate, 5, F(kDefaultBudgetRates[5]))})},
      {.what = "social level up stops at 2",
       .object = {.action = 2030, .value = 1},
       .before = [&] { Working([](RegionState& s) { s.socialSpending[1] = 1.995f; }); },
       .expect = Posts({Local(code::kSetSocialSpending, 1, F(2.0f))})},
      {.what = "social level down",
       .object = {.action = 2031, .value = 7},
       .before = [&] { Working([](RegionState& s) { s.socialSpending[7] = 0.5f; }); },
       .expect = Posts({Local(code::kSetSocialSpending, 7, F(0.5f - 0.01f))})},
      {.what = "a line outside the eight posts nothing", .object = {.action = 2026, .value = 8}, .expect = Posts({})},
      {.what = "research level 2 may reach 2",
       .object = {.action = 2085, .value = 2},
       .before = [&] { Working([](RegionState& s) { s.researchLevels[2] = 1.99f; }); },
       .expect = Posts({Local(code::kSetResearchLevel, 2, F(2.0f))})},
      {.what = "research level 1 stops at 1",
       .object = {.action = 2085, .value = 1},
       .before = [&] { Working([](RegionState& s) { s.researchLevels[1] = 0.99f; }); },
       .expect = Posts({Local(code::kSetResearchLevel, 1, F(1.0f))})},
      {.what = "research level down stops at 0",
       .object = {.action = 2086, .value = 0},
       .before = [&] { Working([](RegionState& s) { s.researchLevels[0] = 0.01f; }); },
       .expect = Posts({Local(code::kSetResearchLevel, 0, F(0.0f))})},
      {.what = "salary: bound number 0 lowers",
       .object = {.action = 2091, .value = 0},
       .before = [&] { Working([](RegionState& s) { s.milSpendSalary = 1.0f; }); },
       .expect = Posts({Local(code::kSetMilSpendSalary, F(1.0f - 0.02f))})},
      {.what = "operations: any other number raises, up to 2",
       .object = {.action = 2093, .value = 3},
       .before = [&] { Working([](RegionState& s) { s.milSpendMaint = 1.99f; }); },
       .expect = Posts({Local(code::kSetMilSpendMaint, F(2.0f))})},
      {.what = "relation cost level up",
       .object = {.action = 2361, .value = 3},
       .before = [&] { Working([](RegionState& s) { s.relationCostLevels[3] = 0.5f; }); },
       .expect = Posts({Local(code::kSetRelationCostLevel, 3, F(0.5f + 0.02f))})},
      {.what = "relation cost level down stops at 0",
       .object = {.action = 2362, .value = 0},
       .before = [&] { Working([](RegionState& s) { s.relationCostLevels[0] = 0.01f; }); },
       .expect = Posts({Local(code::kSetRelationCostLevel, 0, F(0.0f))})},
      {.what = "page 3's bit 4 set in its word",
       .object = {.action = 2080, .value = 304},
       .checked = true,
       .before = [&] { Working([](RegionState& s) { s.settingRows[3].orders = 0x1; }); },
       .expect = Posts({Local(code::kSetCabinetWord12, 3, 0x11)})},
      {.what = "page 1's bit 0 cleared",
       .object = {.action = 2080, .value = 100},
       .before = [&] { Working([](RegionState& s) { s.settingRows[1].orders = 0x3; }); },
       .expect = Posts({Local(code::kSetCabinetWord12, 1, 0x2)})},
      {.what = "defence level from the bound number",
       .object = {.action = 139, .value = 2},
       .expect = Posts({Local(code::kSetDefcon, 2)})},
      {.what = "control byte in steps of 25",
       .object = {.action = 922, .value = 1},
       .value = 3,
       .expect = Posts({Local(code::kSetControlByte, 1, 75)})},
      {.what = "automation switch",
       .object = {.action = 281, .value = 2},
       .checked = true,
       .expect = Posts({Local(code::kSetAutomation, 2, 1)})},
      {.what = "the product row's flag",
       .object = {.action = 337, .bindings = {0, 0, 0, 4}},
       .before = [&] { Slot(4, BindingValue::Number(6)); },
       .expect = Posts({Local(code::kSetProductFlag4, 6, 0)})},
  };
  // The page flag rows pack page and bit into one number, page * 100 + bit: 304 is page 3, bit 4.
  // The action posts the whole word with that bit changed, so 0x1 becomes 0x11, and 100 without a
  // check turns 0x3 into 0x2. The control byte row posts 3 * 25 = 75. The military rows have no
  // line number, so their value goes into the first argument.
  RunTable(cases);
}

// With Shift a line moves by a tenth; a rate of 0.05 then reaches 0.
TEST_F(DepartmentActions, ShiftMovesATaxRateByATenth) {
  // 0.05 - 0.1 is -0.05, which is held to 0. Without Shift the same click would post 0.04, so the
  // result shows that the key was read.
  Working([](RegionState& s) { s.budgetRates[4] = 0.05f; });
  h.Hold({VK_SHIFT});
  Act({.action = 2027, .value = 4});
  EXPECT_EQ(Taken(), std::vector<Posted>{Local(code::kSetBudgetRate, 4, F(0.0f))});
}

// The all-lines buttons scale every rate toward the new average: eight rates, none above its line's
// full rate, and the ninth value.
TEST_F(DepartmentActions, AllTaxRatesMoveTogether) {
  Act({.action = 2028});
  const std::vector<Posted> posted = Taken();
  // Must hold before the entries are read by index below.
  ASSERT_EQ(posted.size(), 9u);
  // The rates arrive in line order, so an entry's place in the list is also its line number.
  for (size_t k = 0; k < 8; ++k) {
    EXPECT_EQ(std::get<0>(posted[k]), code::kSetBudgetRate);
    EXPECT_EQ(std::get<1>(posted[k]), static_cast<int32_t>(k));
    // The reverse of F: turns the argument's bits back into the rate so that it can be compared
    // with its bound.
    EXPECT_LE(std::bit_cast<float>(std::get<2>(posted[k])), kDefaultBudgetRates[k]);
  }
  EXPECT_EQ(std::get<0>(posted[8]), code::kSetBudgetValue8);
}

// War, broken relations, loans, the masks toward the focus region and the offer's popup.
TEST_F(DepartmentActions, DiplomacyPostsItsCommands) {
  // A one-object screen is enough for the popup to open, and its content plays no part here.
  h.Write({.name = "POP_DIP", .objects = {{.name = "X"}}});
  // The mask travels in a signed argument. The cast keeps its bits, so 0x80000000 is sent as the
  // lowest negative number and still matches. The last argument is the box's state, 1 when checked
  // and 0 when not.
  const auto focusRow = [&](uint32_t mask, int32_t checked) {
    return Local(code::kSetRelationMask, static_cast<int32_t>(mask), other, checked);
  };
  // The paired masks choose by the bound number: with 1 the first pair gives 0x200000 and the
  // second 0x800000, with another number 0x100000 and 0x400000. A row without a check expects a 0
  // at the end, which clears the mask instead of setting it.
  const std::vector<Case> cases = {
      {.what = "war on the bound (focus) region",
       .object = {.action = 138, .bindings = {1, 0, 0, 0}},
       .expect = Posts({Local(code::kDeclareWar, other)})},
      {.what = "war from the region screen",
       .object = {.action = 2439, .bindings = {1, 0, 0, 0}},
       .expect = Posts({Local(code::kDeclareWar, other)})},
      {.what = "relations broken: four commands, each side's own, treaties or not",
       .object = {.action = 1946},
       .expect =
           [&] {
             // Two commands go out in the player's name and two in the other region's, each naming
             // the opposite side as its target. The second argument is 0 for the player's pair and
             // 1 for the other's. Taken is called once, since a second call would find the sink
             // empty.
             std::vector<Posted> posted = Taken();
             std::vector<Posted> expected = {Local(code::kCancelAllTreatiesWith, other, 0, 246),
                                             {code::kCancelAllTreatiesWith, localNumber, 1, 246, 0u, other},
                                             Local(code::kCancelLoansWith, other, 0, 0),
                                             {code::kCancelLoansWith, localNumber, 1, 0, 0u, other}};
             // Sorting both lists leaves the order of the four commands open; what counts is that
             // exactly these four are posted.
             std::ranges::sort(posted);
             std::ranges::sort(expected);
             EXPECT_EQ(posted, expected);
           }},
      {.what = "a loan for a year", .object = {.action = 938}, .expect = Posts({Local(code::kTakeLoan, 12)})},
      {.what = "the picked loan repaid",
       .object = {.action = 939, .bindings = {0, 0, 0, 5}},
       .before = [&] { Slot(5, BindingValue::Number(77)); },
       .expect = Posts({Local(code::kRepayLoan, 77)})},
      {.what = "no loan picked, nothing repaid",
       .object = {.action = 939, .bindings = {0, 0, 0, 5}},
       .before = [&] { Slot(5, BindingValue::Number(0)); },
       .expect = Posts({})},
      {.what = "the trade entry",
       .object = {.action = 2437},
       .expect = Posts({Local(code::kStrikeOpposingBlocLeader)})},
      {.what = "trade mask", .object = {.action = 2322}, .checked = true, .expect = Posts({focusRow(0x20, 1)})},
      {.what = "first pair, parameter 1",
       .object = {.action = 2323, .value = 1},
       .checked = true,
       .expect = Posts({focusRow(0x200000, 1)})},
      {.what = "first pair, other parameter",
       .object = {.action = 2323, .value = 0},
       .expect = Posts({focusRow(0x100000, 0)})},
      {.what = "second pair", .object = {.action = 2324, .value = 1}, .expect = Posts({focusRow(0x800000, 0)})},
      {.what = "second pair low", .object = {.action = 2324, .value = 2}, .expect = Posts({focusRow(0x400000, 0)})},
      {.what = "focus mask A", .object = {.action = 1656}, .checked = true, .expect = Posts({focusRow(0x80000000, 1)})},
      {.what = "focus mask B", .object = {.action = 1657}, .expect = Posts({focusRow(0x80000, 0)})},
      {.what = "a mask toward the bound region",
       .object = {.action = 1048, .bindings = {1, 0, 0, 0}, .value = 8},
       .checked = true,
       .expect = Posts({focusRow(8, 1)})},
      {.what = "a policy bit",
       .object = {.action = 1047, .value = 9},
       .checked = true,
       .expect = Posts({Local(code::kSetPolicyBit, 9, 1)})},
      {.what = "the focus region marked",
       .object = {.action = 1655},
       .checked = true,
       .expect = Posts({Local(code::kSetMarker, other, 1)})},
      {.what = "the other region flagged by this player alone",
       .object = {.action = 2349, .bindings = {1, 0, 0, 0}},
       .checked = true,
       .expect =
           [&] {
             // The flag lives in the interface only. Posting nothing is part of the rule, as a
             // command would carry the mark into the game itself.
             EXPECT_TRUE(h.ui.flaggedRegions.Has(other));
             EXPECT_EQ(Taken(), std::vector<Posted>{});
           }},
      {.what = "a new game starts with no region flagged",
       .object = {.action = 2349, .bindings = {1, 0, 0, 0}},
       .checked = true,
       .expect =
           [&] {
             // The case's own action has just set the flag again, so the reset has something to
             // clear.
             h.ui.ResetInterfaceTables();
             EXPECT_FALSE(h.ui.flaggedRegions.Has(other));
             EXPECT_EQ(Taken(), std::vector<Posted>{});
           }},
      {.what = "the diplomacy department and its popup",
       .object = {.action = 1900},
       .expect =
           [&] {
             // The popup needs a foreign focus region, which SetUp has provided.
             EXPECT_EQ(h.ui.department, 4);
             EXPECT_TRUE(h.IsOpen("POP_DIP"));
           }},
  };
  RunTable(cases);
}

// Without a foreign focus region the diplomacy popup stays shut.
TEST_F(DepartmentActions, TheDiplomacyPopupNeedsAnotherRegion) {
  // Written although it must stay shut: if the screen didn't exist, the test would pass whatever
  // the focus was.
  h.Write({.name = "POP_DIP", .objects = {{.name = "X"}}});
  // No region at all, and the player's own: the two values for which there is nobody to deal with.
  for (const uint32_t focus : {0u, static_cast<uint32_t>(localNumber)}) {
    h.ui.focusRegion = focus;
    // Both ids that lead to the popup run before the check, so neither may open it.
    Act({.action = 1953});
    Act({.action = 1900});
    EXPECT_FALSE(h.IsOpen("POP_DIP"));
  }
}

// The focus region steps through the regions in play, round, never to the player's own.
TEST_F(DepartmentActions, TheFocusRegionStepsOverThePlayersOwn) {
  // Filled in rising order, so its front and back are the lowest and highest regions that the step
  // may land on.
  std::vector<int> active;
  for (int n = 1; n < kPlayerSlotCount; ++n) {
    const CRegion* region = h.world.PlayerRegion(n);
    if (n != localNumber && region != nullptr && region->status != region_status::kNone &&
        region->status != region_status::kEliminated)
      active.push_back(n);
  }
  // With a single region front and back would be the same, and a step that went nowhere would
  // pass.
  ASSERT_GE(active.size(), 2u);
  // Starting at the end makes both steps cross the border. With regions 2, 5 and 7 in play, 1 goes
  // from 7 to 2 and 0 goes from 2 back to 7.
  h.ui.focusRegion = static_cast<uint32_t>(active.back());
  Act({.action = 1281, .value = 1});
  EXPECT_EQ(h.ui.focusRegion, static_cast<uint32_t>(active.front())) << "past the last comes the first";
  Act({.action = 1281, .value = 0});
  EXPECT_EQ(h.ui.focusRegion, static_cast<uint32_t>(active.back())) << "0 steps back";
}

// Department tabs, the panels' choices, the open page's bits and options, the hidden pages, and the
// bound region's reserve and procurement bytes.
TEST_F(DepartmentActions, DepartmentPagesAndPanels) {
  // The page is the department less one, which is why commands for the open page below carry 2.
  h.ui.department = 3;  // page 2
  // Known starting bits, so that a posted word shows both the changed bit and the ones that had to
  // be kept.
  Working([](RegionState& s) {
    s.settingRows[2].orders = 0x1;
    s.byte288 = 0x1;
    s.byte289 = 0x80;
    s.bytes280[1] = 7;
    s.bytes284[1] = 9;
  });
  // The order of these rows matters, as the interface and the working copy carry over from one to
  // the next. The 210 rows move to departments 5 and 0; the 1659 row returns to 3, and the later
  // rows for the open page rely on that. Moving a row that changes the department would change the
  // page in their commands.
  const std::vector<Case> cases = {
      {.what = "panel value C below 0 wraps to 4",
       .object = {.action = 135, .value = 0},
       .before = [&] { h.ui.panelValues[2] = 0; },
       .expect = [&] { EXPECT_EQ(h.ui.panelValues[2], 4u); }},
      {.what = "panel value C above 4 wraps to 0",
       .object = {.action = 135, .value = 1},
       .before = [&] { h.ui.panelValues[2] = 4; },
       .expect = [&] { EXPECT_EQ(h.ui.panelValues[2], 0u); }},
      {.what = "53 opens department 5, sub-department 3",
       .object = {.action = 210, .value = 53},
       .expect =
           [&] {
             // The number's tens give the department and its ones the sub-department, so 53 splits
             // into 5 and 3.
             EXPECT_EQ(h.ui.department, 5);
             EXPECT_EQ(h.ui.subDepartment[5], 3);
           }},
      {.what = "7 opens department 0, sub-department 7",
       .object = {.action = 210, .value = 7},
       .expect =
           [&] {
             // A number below 10 has no tens, which gives department 0.
             EXPECT_EQ(h.ui.department, 0);
             EXPECT_EQ(h.ui.subDepartment[0], 7);
           }},
      {.what = "a department with its remembered sub-department",
       .object = {.action = 1659, .value = 3},
       .expect =
           [&] {
             // The earlier jumps wrote only their own departments' entries, so department 3 comes
             // back with its untouched 0.
             EXPECT_EQ(h.ui.department, 3);
             EXPECT_EQ(h.ui.subDepartment[3], 0);
           }},
      {.what = "a sub-department of the open department",
       .object = {.action = 1660, .value = 2},
       .expect = [&] { EXPECT_EQ(h.ui.subDepartment[3], 2); }},
      {.what = "panel mode", .object = {.action = 400, .value = 6}, .expect = [&] { EXPECT_EQ(h.ui.panelMode, 6u); }},
      {.what = "panel choice",
       .object = {.action = 1404, .value = 2},
       .expect = [&] { EXPECT_EQ(h.ui.panelChoice, 2u); }},
      {.what = "panel switch", .object = {.action = 1058}, .expect = [&] { EXPECT_EQ(h.ui.panelToggle, 1); }},
      {.what = "placed kind held within 0..6",
       .object = {.action = 309, .value = 9},
       .expect = [&] { EXPECT_EQ(h.ui.selectedPlacedKind, 6); }},
      {.what = "the open page's row bit 3 set",
       .object = {.action = 581, .bindings = {0, 0, 0, 6}},
       .before = [&] { Slot(6, BindingValue::Number(3)); },
       .expect = Posts({Local(code::kSetCabinetWord12, 2, 0x9)})},
      {.what = "and bit 0 cleared",
       .object = {.action = 582, .bindings = {0, 0, 0, 6}},
       .before = [&] { Slot(6, BindingValue::Number(0)); },
       .expect = Posts({})},
      {.what = "the open page's option bit",
       .object = {.action = 584, .value = 5},
       .checked = true,
       .expect = Posts({Local(code::kSetCabinetWord8Bits, 2, 0x20, 1)})},
      {.what = "the first page's option bit",
       .object = {.action = 1749, .bindings = {0, 0, 0, 6}},
       .before = [&] { Slot(6, BindingValue::Number(4)); },
       .expect = Posts({Local(code::kSetCabinetWord8Bits, 0, 0x10, 0)})},
      {.what = "an unchecked box hides the open page",
       .object = {.action = 586},
       .expect = [&] { EXPECT_EQ(h.ui.hiddenPages, 0x4); }},
      {.what = "a checked one shows it again",
       .object = {.action = 586},
       .checked = true,
       .expect = [&] { EXPECT_EQ(h.ui.hiddenPages, 0); }},
      {.what = "reserve byte 288's bit 2, 289 kept",
       .object = {.action = 1384, .value = 2},
       .checked = true,
       .expect = Posts({Local(code::kSetReserveBytes, 0x5, 0x80)})},
      {.what = "reserve byte 289's bit 7 cleared, 288 kept as the last change left it",
       .object = {.action = 1385, .value = 7},
       .expect = Posts({Local(code::kSetReserveBytes, 0x5, 0)})},
      {.what = "procurement: the second byte takes the value",
       .object = {.action = 1386, .value = 1},
       .value = 2,
       .expect = Posts({Local(code::kSetProcurementBytes, 1, 7, 100)})},
      {.what = "procurement: the first byte takes the value, the second kept",
       .object = {.action = 1387, .value = 1},
       .value = 3,
       .expect = Posts({Local(code::kSetProcurementBytes, 1, 150, 100)})},
      {.what = "slot 12 counts satellite kind 2 up",
       .object = {.action = 1415, .bindings = {0, 0, 0, 6}, .value = 1},
       .before = [&] { Slot(6, BindingValue::Number(12)); },
       .expect = Posts({Local(code::kAddToStateByte, 2, 1)})},
      {.what = "and down",
       .object = {.action = 1415, .bindings = {0, 0, 0, 6}, .value = 0},
       .expect = Posts({Local(code::kAddToStateByte, 2, -1)})},
      {.what = "the slot's news flag",
       .object = {.action = 1418, .bindings = {0, 0, 0, 6}},
       .expect = Posts({Local(code::kSetNewsFlag, 2)})},
  };
  // Bits count from 0: row bit 3 turns 0x1 into 0x9, option bit 5 posts 0x20, and page 2 hides as
  // 0x4. Reserve bit 2 turns 0x1 into 0x5, which the next row finds still in place. Procurement
  // values move in steps of 50, so 2 posts 100 and 3 posts 150, each with the other byte as it
  // stands. Slot 6 keeps its 12 through the last three rows, and all of them post kind 2 for it.
  RunTable(cases);
}


}  // namespace department_actions_test
