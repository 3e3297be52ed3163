// The department screens' selection changes: the department and sub-department tabs, the loan
// editor's payment, unit placement from a list, the branch filter and the cost preview store what
// their ids say; the economy's bars and steps post commands of the local region that two machines
// run alike, within their bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/list_box_slots.h"
#include "gui/ob_box.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "regions/dip_offer.h"
#include "regions/lockstep_harness.h"
#include "screens/game_interface.h"
#include "screens/object_action.h"
#include "screens/selection_change.h"
#include "shell_support/command_sink.h"
#include "shell_support/interface_rig.h"
#include "shell_support/screen_harness.h"
#include "support/sample_game.h"
#include "support/scoped_float_mode.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/hex_position.h"
#include "world/region.h"
#include "world/unit.h"
#include "world/world.h"

namespace department_selection_test {

constexpr char kScreen[] = "T_DEPT";

class DepartmentSelection : public testing::Test {
 protected:
  DepartmentSelection() {
    h.Write({.name = kScreen,
             .objects = {{.name = "G", .flags = object_flags::kGroup},
                         {.name = "S", .type = gui_type::kSlideBar, .flags = 0},
                         {.name = "L", .type = gui_type::kListBox, .flags = 0},
                         {.name = "E", .type = gui_type::kEdit, .flags = 0, .textLength = 20},
                         {.name = "C", .flags = 0}}});
    h.Open(kScreen);
  }

  Cobjects& Object(const char* name) { return h.Object(kScreen, name); }

  // The ids of the local region's live units that stand on the map (no structures).
  std::vector<uint32_t> OwnUnitsOnTheMap() {
    std::vector<uint32_t> own;
    const int local = LocalRegionIndex(h.world);
    h.world.ForEachUnit([&](CUnitList& unit) {
      if (unit.IsLive() && !unit.IsStructure() && unit.rec.owner == local && unit.Position() != 0)
        own.push_back(unit.rec.id);
      return true;
    });
    return own;
  }

  void Choose(int32_t action, int32_t value, int32_t udef = 0) {
    Cobjects& group = Object("G");
    group.action = action;
    group.udef = udef;
    group.groupValue = value;
    h.ChangeSelection(kScreen, "G");
  }
  void Slide(int32_t action, float value) {
    auto& bar = dynamic_cast<Cobslidebar&>(Object("S"));
    bar.action = action;
    bar.iMax = 1;
    bar.position = value;
    h.ChangeSelection(kScreen, "S");
  }
  void PickRow(int32_t action, int32_t value) {
    auto& list = dynamic_cast<Coblistbox&>(Object("L"));
    list.action = action;
    Cobstring* row = list.AddTextRowCopy("row", BindingValue::Number(value), 0, 0, false, true);
    list.SelectRow(row, false, false, true);
  }
  void Type(int32_t action, const std::string& text) {
    Cobjects& edit = Object("E");
    edit.action = action;
    edit.SetText(text.c_str(), false);
    h.ChangeSelection(kScreen, "E");
  }
  void Check(int32_t action, bool on) {
    Cobjects& box = Object("C");
    box.action = action;
    box.state = on ? object_state::kOn : 0;
    h.ChangeSelection(kScreen, "C");
  }

  // A payment prepared on the world market's draft, the one the editor was opened for.
  LoanRecord& PreparedPayment() {
    CDipOffer* draft = h.ui.DraftOfferFor(0);
    draft->offered.trades.push_back(std::make_unique<CLoans>());
    h.ui.lastOpenParam = BindingValue::Number(static_cast<int32_t>(draft->offered.trades.size()) - 1);
    return draft->offered.trades.back()->rec;
  }

  ScreenHarness h;
};

// The tabs: a department picked from the group is the open one, one outside the nine changes
// nothing, and a tab entry's own on bit is no department; a sub-department is remembered for the
// department its strip belongs to.
TEST_F(DepartmentSelection, TheTabsOpenTheDepartmentAndRememberItsPage) {
  h.ui.cabinetOpen = 1;
  Choose(680, 3);
  EXPECT_EQ(h.ui.department, 3);
  EXPECT_EQ(h.ui.cabinetOpen, 0u);
  Choose(680, 12);
  EXPECT_EQ(h.ui.department, 3) << "no such department";
  Check(680, true);
  EXPECT_EQ(h.ui.department, 3) << "a tab's own on bit";

  struct Case {
    int32_t action, department, page;
  } cases[] = {{681, 3, 2}, {687, 6, 1}, {681, 9, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    h.ui.cabinetOpen = 1;
    Choose(c.action, c.page, c.department);
    if (c.department < CGameInterface::kDepartments) {
      EXPECT_EQ(h.ui.subDepartment[static_cast<size_t>(c.department)], c.page);
      EXPECT_EQ(h.ui.cabinetOpen, 0u);
    } else {
      EXPECT_EQ(h.ui.cabinetOpen, 1u) << "a strip of no department changes nothing";
    }
  }
}

// The loan editor's payment: the frequency brings its number of payments, another kind starts
// over, the number typed is at least one and the amount follows the bar. Without a payment being
// prepared nothing changes.
TEST_F(DepartmentSelection, TheLoanEditorSetsThePaymentBeingPrepared) {
  Choose(1136, 2);  // no payment yet: nothing to change, nothing breaks
  LoanRecord& payment = PreparedPayment();
  struct Frequency {
    int32_t value;
    uint8_t kind;
    int16_t payments;
  } frequencies[] = {{0, 0, 1}, {1, 1, 30}, {2, 2, 52}, {3, 3, 12}, {4, 4, 5}, {7, 4, 5}, {-1, 4, 5}};
  for (const Frequency& f : frequencies) {
    SCOPED_TRACE(f.value);
    Choose(1136, f.value);
    EXPECT_EQ(payment.scheduleKind, f.kind);
    EXPECT_EQ(payment.paymentsLeft, f.payments);
  }
  for (const auto& [typed, payments] : {std::pair{"25", 25}, std::pair{"", 1}, std::pair{"-4", 1}}) {
    SCOPED_TRACE(typed);
    Type(1127, typed);
    EXPECT_EQ(payment.paymentsLeft, payments);
  }
  Slide(1133, 0.75f);
  EXPECT_FLOAT_EQ(payment.amount, 0.75f);

  Choose(1095, 1);
  EXPECT_EQ(h.ui.slotValues[0], BindingValue::Number(1));
  EXPECT_EQ(payment.paymentsLeft, 1);
  EXPECT_EQ(payment.scheduleKind, 0);
  EXPECT_FLOAT_EQ(payment.amount, 0.0f);
  payment.amount = 5.0f;
  Choose(1095, 1);
  EXPECT_FLOAT_EQ(payment.amount, 5.0f) << "the same kind again keeps the payment";
}

// A unit type picked from a list waits for its hex; no row ends the placement. The map editor's
// box places its unit while checked.
TEST_F(DepartmentSelection, AUnitTypePickedWaitsForItsHex) {
  MapPointerModes& modes = h.gui.pointerModes;
  PickRow(808, 7);
  EXPECT_EQ(modes.placementMode, 1);
  EXPECT_EQ(modes.placementUnitType, 7);
  EXPECT_EQ(h.ui.slotValues[0], BindingValue::Number(7));
  PickRow(808, 0);
  EXPECT_EQ(modes.placementMode, 0);
  EXPECT_EQ(h.ui.slotValues[0], BindingValue::Number(0));

  h.ui.rankUnits.fill(12345);
  PickRow(195, 9);
  EXPECT_EQ(modes.placementUnitType, 9);
  EXPECT_EQ(h.ui.rankUnits[kPickFree], 0u) << "the type's units ranked afresh (the player has none of type 9)";
  h.gui.mapEditor.unitCode = 31;
  Check(56, true);
  EXPECT_EQ(modes.placementUnitType, 31);
  Check(56, false);
  EXPECT_EQ(modes.placementUnitType, 0);
}

// The branch filter: leaving "all" keeps the whole selection as the group, each branch picked
// narrows the selection to the group's units of that branch, and "all" again gives the group back.
TEST_F(DepartmentSelection, TheBranchFilterNarrowsTheSelectionToTheGroupsBranch) {
  const std::vector<uint32_t> own = OwnUnitsOnTheMap();
  ASSERT_FALSE(own.empty());
  h.ui.SelectUnitRows(own);
  const std::vector<uint32_t> selected = h.ui.unitSelection.Selection();
  ASSERT_FALSE(selected.empty());
  const CUnitList* first = h.world.FindUnitById(selected[0]);
  const int branch = first->rec.branch;

  Object("G").flags |= 0x40000;  // the branch by the group value
  Choose(530, branch + 1);
  EXPECT_EQ(h.ui.unitBranchFilter, static_cast<uint32_t>(branch + 1));
  EXPECT_EQ(h.ui.branchFilter, branch) << "the design lists show another branch";
  EXPECT_EQ(h.ui.unitSelection.Group(), selected);
  for (uint32_t id : h.ui.unitSelection.Selection()) EXPECT_EQ(h.world.FindUnitById(id)->rec.branch, branch);
  EXPECT_TRUE(h.ui.unitSelection.InSelection(selected[0]));
  Choose(530, 0);
  EXPECT_EQ(h.ui.unitBranchFilter, 0u);
  EXPECT_EQ(h.ui.branchFilter, branch) << "all branches has no design list of its own";
  EXPECT_EQ(h.ui.unitSelection.Selection(), selected) << "all branches give the group back";
}

// 2130: the units picked (not all listed) in the unit panel's list become the group; the selection is the group's
// units of branch n - 2 (1 all of them, 0 none), and the branch filter stays as it was.
TEST_F(DepartmentSelection, PanelRowsPickedBecomeTheGroupNarrowedToABranch) {
  const std::vector<uint32_t> own = OwnUnitsOnTheMap();
  ASSERT_GE(own.size(), 2u);
  // Two units listed, the first picked.
  auto& list = dynamic_cast<Coblistbox&>(Object("L"));
  for (uint32_t id : {own[0], own[1]})
    list.AddTextRowCopy("unit", BindingValue::Reference(h.world.FindUnitById(id)), 0, 0, false, true);
  list.SelectRow(list.FirstRow(), false, false, false);
  ListBoxSlots::Remember(h.ui.slotListBoxes, ListBoxSlots::kPanelListC, &list);
  const std::vector<uint32_t> picked{own[0]};
  const int branch = h.world.FindUnitById(own[0])->rec.branch;
  const int otherBranch = (branch + 1) % 4;

  struct Case {
    int32_t n;
    std::vector<uint32_t> selection;
  };
  const Case cases[] = {{1, picked}, {branch + 2, picked}, {otherBranch + 2, {}}, {0, {}}};
  h.ui.unitBranchFilter = 3;
  Object("G").flags |= 0x40000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    h.ui.unitSelection.Clear();
    Choose(2130, c.n);
    EXPECT_EQ(h.ui.unitSelection.Group(), picked);
    EXPECT_EQ(h.ui.unitSelection.Selection(), c.selection);
    EXPECT_EQ(h.ui.unitBranchFilter, 3u);
  }
}

// A place picked in the land list becomes the selected hex; a row of no place keeps the selection.
TEST_F(DepartmentSelection, APlacePickedInTheLandListIsTheSelectedHex) {
  const uint32_t place = PackHexPosition(5, 7);
  PickRow(811, static_cast<int32_t>(place));
  EXPECT_EQ(h.ui.selectedHexCell, h.world.map.CellAt(place));
  EXPECT_EQ(h.ui.slotValues[0], BindingValue::Number(static_cast<int32_t>(place)));
  PickRow(811, 0);
  EXPECT_EQ(h.ui.selectedHexCell, h.world.map.CellAt(place));
}

// The cost of the social line picked; a line outside the eight shows nothing.
TEST_F(DepartmentSelection, TheCostPreviewIsThePickedLinesCost) {
  Choose(901, 2);
  EXPECT_FLOAT_EQ(h.ui.costPreview, h.world.localRegion->GetSocialSpendingCost(2, false));
  Choose(901, 8);
  EXPECT_FLOAT_EQ(h.ui.costPreview, 0.0f);
}

// The economy's bars and steps on two machines of a game: each posts its command of the local
// region as the table says, and both machines run them to equal worlds.
TEST(DepartmentSelectionLockstep, EconomyBarsAndStepsPostCommandsBothMachinesRunAlike) {
  const ScopedGameFloatMode floatMode;
  LockstepPair pair{[](CWorld& world) { ASSERT_EQ(LoadSampleGame(world), kResultOk); }, kDefaultTickWindow, 44};
  InterfaceRig rig(pair.host());
  CGameInterface& game = rig.game;
  CommandSink sink(pair.host());
  CRegion& local = *pair.host().localRegion;
  const RegionState start = local.working;
  const auto bits = [](float value) { return std::bit_cast<int32_t>(value); };
  const auto word = [&](int product, int w) { return start.productBlocks[product].word[w]; };
  constexpr uint8_t kSlot = 7;

  struct Case {
    int32_t action;
    int32_t bound;  // the product or line (the slot's value)
    int32_t udef;   // down (0) or up, or the level's entry
    float scaled;
    uint32_t code;
    int32_t a1;
    int32_t a2;
  };
  const float ceiling = pair.host().GetProductPriceFactor(4);
  const Case cases[] = {
      {385, 3, 0, 0.75f, command_code::kSetProductWord5, 3, bits(0.75f - word(3, 5))},
      {391, 4, 1, 0, command_code::kSetProductWord9, 4, bits(std::clamp(word(4, 9) * 1.01f, 0.0f, ceiling))},
      {391, 5, 0, 0, command_code::kSetProductWord9, 5,
       bits(std::clamp(word(5, 9) * 0.99f, 0.0f, pair.host().GetProductPriceFactor(5)))},
      {652, 2, 1, 0, command_code::kSetProductWord3, 2, bits(std::clamp(word(2, 3) + 0.01f, 0.0f, 1.0f))},
      {893, 0, 0, 0.5f, command_code::kSetMilSpendSalary, bits(0.5f), 0},
      {900, 0, 0, 0.25f, command_code::kSetMilSpendMaint, bits(0.25f), 0},
      {918, 2, 0, 0.4f, command_code::kSetSocialSpending, 2, bits(0.4f)},
      {926, 1, 0, 0.3f, command_code::kSetBudgetRate, 1, bits(0.3f)},
      {2355, 0, 3, 0.5f, command_code::kSetRelationCostLevel, 3, bits(0.5f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    Cobslidebar bar;
    bar.action = c.action;
    bar.udef = c.udef;
    bar.iMax = 1;
    bar.position = c.scaled;
    bar.udefxc[1] = 1;  // the value code of the binding slot
    bar.udefxc[3] = kSlot;
    game.slotValues[kSlot] = BindingValue::Number(c.bound);
    ASSERT_TRUE(rig.ChangeSelection(pair.host(), bar));
    const std::vector<CGameCommand> posted = sink.TakeCommands();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].rec.code, c.code);
    EXPECT_EQ(posted[0].rec.arg1, c.a1);
    EXPECT_EQ(posted[0].rec.arg2, c.a2);
  }
  // The bars of every line at once: a command per line.
  for (const auto& [action, code] :
       {std::pair{904, command_code::kSetSocialSpending}, std::pair{912, command_code::kSetBudgetRate}}) {
    SCOPED_TRACE(action);
    Cobslidebar bar;
    bar.action = action;
    bar.iMax = 1;
    bar.position = 0.5f;
    ASSERT_TRUE(rig.ChangeSelection(pair.host(), bar));
    const std::vector<uint32_t> codes = sink.TakeCodes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), code), 8);
  }
  const uint32_t tick = LoadCurrentTick(pair.host());
  EXPECT_EQ(pair.RunTicksTo(tick + 3 * pair.tickWindow()), "");
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    const RegionState& confirmed = world->PlayerRegion(LocalRegionIndex(pair.host()))->confirmed;
    EXPECT_FLOAT_EQ(confirmed.milSpendSalary, 0.5f);
    EXPECT_FLOAT_EQ(confirmed.relationCostLevels[3], 0.5f);
  }
}

// The asking price's step stays between nothing and the product's price ceiling, and the share's
// between the least share and the shortfall ratio, whatever the region asked before.
TEST_F(DepartmentSelection, PriceAndShareStepsStayWithinTheirBounds) {
  CRegion& local = *h.world.localRegion;
  const float ceiling = h.world.GetProductPriceFactor(4);
  Object("S").udefxc[1] = 1;
  Object("S").udefxc[3] = 7;
  h.ui.slotValues[7] = BindingValue::Number(4);
  struct Case {
    int32_t action;
    int word;
    float before;
    int32_t udef;
    float expected;
  } cases[] = {
      {391, 9, 1e9f, 1, ceiling}, {391, 9, -5.0f, 0, 0.0f},
      {2409, 0, 0.0f, 0, 0.01f},  {2409, 0, 1e9f, 1, std::max(0.01f, local.GetProductShortfallRatio(h.world, 4))},
      {652, 3, 1.0f, 1, 1.0f},    {652, 3, 0.0f, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.action << " from " << c.before);
    local.working.productBlocks[4].word[c.word] = c.before;
    Object("S").udef = c.udef;
    Slide(c.action, 0.0f);
    const std::vector<CGameCommand> posted = h.sink.TakeCommands();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].rec.arg1, 4);
    EXPECT_FLOAT_EQ(std::bit_cast<float>(posted[0].rec.arg2), c.expected);
  }
}

}  // namespace department_selection_test
