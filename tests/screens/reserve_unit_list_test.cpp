// The reserve's units not ready yet (565, 566): the chosen branch's units being built or refitted off
// the map, the refitting ones first, each group in unit-list order, counted per group.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "binding_fixture.h"
#include "gui/gui_object_factory.h"
#include "gui/ob_box.h"
#include "gui/ob_list_box.h"
#include "list_rows.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"

namespace reserve_unit_list_test {

using namespace binding_world;

// The tests put handmade units into a world, fill a list box from them and compare its rows, group
// counts and headers. Add turns a Waiting into a unit, and the defaults of Waiting describe one
// that gets listed, so a test states only what differs. Most tests call FillReserveUnitList
// directly, while the last goes through the panel's refresh so that the display number chooses the
// filling. The counts are read from ui.groupCounts under the slot that the list is bound to.
constexpr uint8_t kSlot = 11;
constexpr size_t kHexOnlySlot = 96;
// Both bits are required together: the first test adds one unit with each bit alone, and neither
// is listed.
constexpr uint32_t kNotReady = order_word15::kReserve | order_word15::kUnderRepair;
constexpr int kColumn = 3, kRow = 2;  // where the listed units wait, unless a unit says otherwise

// A unit of the local region's ground branch waiting in the reserve, not ready.
struct Waiting {
  uint32_t id;
  // This word and word15 are written to the working orders only; the confirmed orders stay as a
  // new unit has them.
  uint32_t word12 = 0;
  uint32_t word15 = kNotReady;
  int owner = 1;
  uint8_t branch = 0;
  uint32_t flags = 0;
  int type = kTankType;
  int column = kColumn;
  uint32_t moveFlags = 0;
};

class ReserveUnitList : public BindingFixture {
 protected:
  // Region 1 and branch 0 match the default owner and branch in Waiting. Changing one side without
  // the other would leave the lists empty.
  ReserveUnitList() {
    ui.currentBindingSlot = kSlot;
    ui.boundRegion = 1;
    ui.branchFilter = 0;
  }

  // The world takes ownership and the returned pointer is only for comparing and adjusting. Type
  // number 0 still gets a pointer to entry 0 of unitTypes, not a null one.
  CUnitList* Add(const Waiting& w) {
    auto unit = std::make_unique<CUnitList>();
    unit->rec.id = w.id;
    unit->rec.typeNumber = static_cast<uint16_t>(w.type);
    unit->rec.owner = static_cast<uint8_t>(w.owner);
    unit->rec.branch = w.branch;
    unit->rec.flags = w.flags;
    unit->rec.moveFlags = w.moveFlags;
    unit->rec.column = static_cast<int16_t>(w.column);
    unit->rec.row = static_cast<int16_t>(kRow);
    unit->rec.strength = 1.0f;
    unit->rec.workingOrders.word[order_word::kMask] = w.word12;
    unit->rec.workingOrders.word[order_word::kDeployment] = w.word15;
    unit->type = &world.unitTypes[static_cast<size_t>(w.type)];
    return world.AddUnit(std::move(unit));
  }

  // Each call makes a further list box on the same slot, so lists made within one test share their
  // group counts.
  Coblistbox& List(int32_t display = 0) {
    // The base class must be named here, because this class's own Add hides the one it inherits.
    auto& list = static_cast<Coblistbox&>(BindingFixture::Add(gui_type::kListBox, {0, 0, 0, kSlot}, 0, display));
    list.flags = 0x200051;
    list.BuildParts(100, 40);
    list.rowTemplate = Template("RESERVE_ROW");
    return list;
  }

  CHap* Template(const char* name) { return list_rows::RowScreen(screens, name, templates_); }

  // Rows that carry no unit, such as group headers, are passed over. The vector keeps row order,
  // which the tests compare.
  static std::vector<const CUnitList*> Units(const Coblistbox& list) {
    std::vector<const CUnitList*> units;
    for (const Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling())
      if (const CUnitList* unit = row->BoundValue().As<CUnitList>()) units.push_back(unit);
    return units;
  }
  uint32_t Count(int group) const { return ui.groupCounts[kSlot][static_cast<size_t>(group)]; }

  // Keeps the row and header screens alive, since Template hands them out as plain pointers that
  // the lists then hold.
  std::vector<std::unique_ptr<CHap>> templates_;
};

TEST_F(ReserveUnitList, ListsTheBranchsUnitsNotReadyRefittingOnesFirstInUnitListOrder) {
  const CUnitList* refitA = Add({.id = 0x01800101, .word12 = order_word12::kRefit});
  // It is added between the two refitting units on purpose: the ids ending 101, 102, 103 must come
  // out as 101, 103, 102.
  const CUnitList* building = Add({.id = 0x01800102, .moveFlags = 0x1});
  const CUnitList* refitB = Add({.id = 0x01800103, .word12 = order_word12::kRefit});
  // Left out: ready in the reserve, under repair on the map, held back, of another branch or region,
  // dead, placed, without a type.
  Add({.id = 0x01800104, .word15 = order_word15::kReserve});
  Add({.id = 0x01800105, .word15 = order_word15::kUnderRepair});
  // The hold bit wins over the refit bit, which alone would have put the unit in the first group.
  Add({.id = 0x01800106, .word12 = order_word12::kHold | order_word12::kRefit});
  Add({.id = 0x01800107, .branch = 1});
  Add({.id = 0x02800108, .owner = 2});
  Add({.id = 0x01800109, .flags = unit_flags::kDead});
  Add({.id = 0x0180010A, .flags = unit_flags::kStructure});
  Add({.id = 0x0180010B, .type = 0});
  // Only the confirmed orders say it waits: the list reads the working ones.
  CUnitList* confirmedOnly = Add({.id = 0x0180010C, .word15 = 0});
  confirmedOnly->rec.confirmedOrders.word[order_word::kDeployment] = kNotReady;

  Coblistbox& list = List();
  list.filterMask = 0x1;
  // A stale count in a group this list does not use; filling must reset it to 0.
  ui.groupCounts[kSlot][5] = 7;
  EXPECT_EQ(ui.FillReserveUnitList(list, false, false), 3);
  EXPECT_EQ(Units(list), (std::vector<const CUnitList*>{refitA, refitB, building}));
  // The marked unit counts in its own group and once more in the first.
  EXPECT_EQ(Count(0), 3u);
  // Two refitting units plus the marked one make 3 in the first group. With 1 in the second, the
  // counts add up to 4 although there are three rows.
  EXPECT_EQ(Count(1), 1u);
  EXPECT_EQ(Count(5), 0u);

  ui.boundRegion = -1;
  // The fourth unit is the one owned by region 2, which was left out while region 1 was bound.
  EXPECT_EQ(ui.FillReserveUnitList(list, false, false), 4) << "every region's when none is bound";
}

TEST_F(ReserveUnitList, TheFilterMaskPicksUnitsOnTheViewCentre) {
  const CUnitList* there = Add({.id = 0x01800201});
  // Being refitted, this unit leads the list although it was added second.
  const CUnitList* elsewhere = Add({.id = 0x01800202, .word12 = order_word12::kRefit, .column = kColumn + 1});
  world.gameState.viewCentreColumn = kColumn;
  world.gameState.viewCentreRow = kRow;
  Coblistbox& list = List();
  struct Case {
    uint32_t mask;
    std::vector<const CUnitList*> units;
  };
  // Masks 0x0 and 0x1 both let every unit through, 0x2 keeps only the one on the view centre, and
  // 0x4 alone matches nothing here.
  const Case cases[] = {{0x0, {elsewhere, there}}, {0x1, {elsewhere, there}}, {0x2, {there}}, {0x4, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    list.filterMask = c.mask;
    ui.FillReserveUnitList(list, false, false);
    EXPECT_EQ(Units(list), c.units);
    // The sum equals the number of rows only because no unit here has moveFlags set, so none is
    // counted twice.
    EXPECT_EQ(Count(0) + Count(1), c.units.size()) << "only the units listed are counted";
  }
}

TEST_F(ReserveUnitList, AGroupedListHeadsBothGroupsAndListsTheOpenOneOnly) {
  Add({.id = 0x01800301, .word12 = order_word12::kRefit});
  const CUnitList* building = Add({.id = 0x01800302});
  Coblistbox& list = List();
  list.headerScreen = Template("RESERVE_HEADER");
  list.filterMask = 0x1;
  list.SetExtraByte(2);  // the units being built
  // The result counts units, including those of the closed group, and not rows: there are two
  // units, but the list shows two headers and one unit.
  EXPECT_EQ(ui.FillReserveUnitList(list, true, false), 2);
  // Headers are numbered from 1 while Count starts at 0, so header 2 stands over the group that
  // Count(1) reports.
  EXPECT_EQ(list_rows::Headers(list), (std::vector<int16_t>{1, 2}));
  EXPECT_EQ(Units(list), std::vector<const CUnitList*>{building});
  EXPECT_EQ(Count(0), 1u) << "a closed group still counts its units";

  // An empty group keeps its header.
  list.SetExtraByte(1);
  // Both units belong to branch 0, so this filter leaves both groups empty.
  ui.branchFilter = 2;
  EXPECT_EQ(ui.FillReserveUnitList(list, true, false), 0);
  EXPECT_EQ(list_rows::Headers(list), (std::vector<int16_t>{1, 2}));
}

TEST_F(ReserveUnitList, ItsDisplayCasesListTheUnitsOnTheSelectedHexOnlyWhileSlot96AsksIt) {
  const CUnitList* there = Add({.id = 0x01800401});
  const CUnitList* elsewhere = Add({.id = 0x01800402, .column = kColumn + 1});
  world.gameState.viewCentreColumn = kColumn;
  world.gameState.viewCentreRow = kRow;
  struct Case {
    int32_t display;
    int32_t slot96;
    std::vector<const CUnitList*> units;
  };
  // Only display 565 heeds slot 96: with 1 there it drops the unit one column away, while 566
  // lists both units either way.
  const Case cases[] = {
      {565, 0, {there, elsewhere}}, {565, 1, {there}}, {566, 0, {there, elsewhere}}, {566, 1, {there, elsewhere}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.display << " slot 96 " << c.slot96);
    ui.slotValues[kHexOnlySlot] = BindingValue::Number(c.slot96);
    Coblistbox& list = List(c.display);
    list.filterMask = 0xFF;
    panel->RefreshObjectContent(&list);
    EXPECT_EQ(Units(list), c.units);
  }
}

}  // namespace reserve_unit_list_test
