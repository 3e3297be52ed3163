// The units aboard carriers (937, 2381): carried units of full strength confirmed off the map, in
// every platform group their type's class bits name, counted per group whether the list shows the
// group or not.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "binding_fixture.h"
#include "gui/gui_object_factory.h"
#include "gui/ob_box.h"
#include "gui/ob_list_box.h"
#include "list_rows.h"
#include "screens/display_call.h"
#include "world/unit.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"

namespace carried_unit_list_test {

using namespace binding_world;

constexpr uint8_t kSlot = 12;
constexpr uint8_t kHoveredUnitCode = 8;
constexpr int kZodiacType = 6, kWingType = 7, kNoPlatformType = 4;
constexpr int kRow = 2;

// A unit of the local region aboard a carrier: confirmed and working off the map.
struct Aboard {
  uint32_t id;
  int type = kTankType;
  int owner = 1;
  uint32_t flags = unit_flags::kCarried;
  float strength = 1.0f;
  uint32_t confirmed15 = order_word15::kReserve;
  uint32_t working15 = order_word15::kReserve;
  int column = 3;
};

class CarriedUnitList : public BindingFixture {
 protected:
  CarriedUnitList() {
    ui.currentBindingSlot = kSlot;
    ui.boundRegion = 1;
    // Pooled types, labelled by their type names: the tank serves platforms 0 and 2 and is flagged
    // for the carried list (0x20000), the zodiac platform 0 unflagged, the wing platform 1 flagged
    // (0x40000); a type of no platform is never listed.
    Type(kTankType, "Tank", 0b00101, unit_type_flags2::kClassBit32a);
    Type(kZodiacType, "Zodiac", 0b00001, 0);
    Type(kWingType, "Wing", 0b00010, unit_type_flags2::kClassBit32b);
    Type(kNoPlatformType, "Raft", 0, unit_type_flags2::kClassBit32a);
  }

  void Type(int number, const char* name, uint8_t classBits, uint32_t flags2) {
    UnitType& type = world.unitTypes[static_cast<size_t>(number)];
    type.name = name;
    type.typeFlags |= unit_type_flags::kPooled;
    type.typeFlags2 = flags2;
    type.classBits = classBits;
  }

  CUnitList* Add(const Aboard& a) {
    auto unit = std::make_unique<CUnitList>();
    unit->rec.id = a.id;
    unit->rec.typeNumber = static_cast<uint16_t>(a.type);
    unit->rec.owner = static_cast<uint8_t>(a.owner);
    unit->rec.flags = a.flags;
    unit->rec.strength = a.strength;
    unit->rec.column = static_cast<int16_t>(a.column);
    unit->rec.row = static_cast<int16_t>(kRow);
    unit->rec.confirmedOrders.word[order_word::kDeployment] = a.confirmed15;
    unit->rec.workingOrders.word[order_word::kDeployment] = a.working15;
    unit->type = &world.unitTypes[static_cast<size_t>(a.type)];
    return world.AddUnit(std::move(unit));
  }

  Coblistbox& List(int32_t display = 0, uint8_t valueCode = 0) {
    auto& list =
        static_cast<Coblistbox&>(BindingFixture::Add(gui_type::kListBox, {0, valueCode, 0, kSlot}, 0, display));
    list.flags = 0x200051;
    list.BuildParts(100, 40);
    list.rowTemplate = Template("CARGO_ROW");
    return list;
  }

  CHap* Template(const char* name) { return list_rows::RowScreen(screens, name, templates_); }

  // Runs the list's display case; whether it left the list shown.
  bool Refresh(Coblistbox& list) {
    DisplayCall call{BindingContext{ui, world, *panel, *panel}, list, ObjectViews::Of(list), Resolve(list)};
    FindDisplayCase(list.data)(call);
    return call.visible;
  }

  static std::vector<const CUnitList*> Units(const Coblistbox& list) {
    std::vector<const CUnitList*> units;
    for (const Cobjects* row = list.FirstRow(); row != nullptr; row = row->NextSibling())
      if (const CUnitList* unit = row->BoundValue().As<CUnitList>()) units.push_back(unit);
    return units;
  }
  std::array<uint32_t, 6> Counts() const {
    std::array<uint32_t, 6> counts{};
    for (size_t g = 0; g < counts.size(); ++g) counts[g] = ui.groupCounts[kSlot][g];
    return counts;
  }

  std::vector<std::unique_ptr<CHap>> templates_;
};

TEST_F(CarriedUnitList, ListsTheUnitsAboardUnderEveryPlatformOfTheirTypeAndCountsThem) {
  const CUnitList* tank = Add({.id = 0x01800101});
  const CUnitList* zodiac = Add({.id = 0x01800102, .type = kZodiacType});
  // Aboard by its confirmed orders, already on the map by its working ones: the one active unit.
  const CUnitList* wing = Add({.id = 0x01800103, .type = kWingType, .working15 = 0});
  // Left out: not carried, below full strength, dead, held back, without a type, confirmed on the
  // map (though its working orders say off), leaving the reserve, of another region, of no platform.
  Add({.id = 0x01800104, .flags = 0});
  Add({.id = 0x01800105, .strength = 0.99f});
  Add({.id = 0x01800106, .flags = unit_flags::kCarried | unit_flags::kDead});
  Add({.id = 0x01800107, .flags = unit_flags::kCarried | unit_flags::kHeldBack});
  Add({.id = 0x01800108, .type = 0});
  Add({.id = 0x01800109, .confirmed15 = 0});
  Add({.id = 0x0180010A, .confirmed15 = order_word15::kReserve | order_word15::kUnderRepair});
  const CUnitList* foreign = Add({.id = 0x0280010B, .owner = 2});
  Add({.id = 0x0180010C, .type = kNoPlatformType});

  Coblistbox& list = List();
  list.filterMask = 0x1F;
  ui.groupCounts[kSlot][5] = 7;
  int32_t active = 0, total = 0;
  EXPECT_EQ(ui.FillCarriedUnitList(list, false, false, &active, &total), 3);
  // Platform 0 by type number, largest first, then platform 1, then platform 2.
  EXPECT_EQ(Units(list), (std::vector<const CUnitList*>{zodiac, tank, wing, tank}));
  EXPECT_EQ(Counts(), (std::array<uint32_t, 6>{2, 1, 1, 0, 0, 0}));
  EXPECT_EQ(total, 3) << "a unit of two platforms is one unit";
  EXPECT_EQ(active, 1);

  ui.boundRegion = -1;
  EXPECT_EQ(ui.FillCarriedUnitList(list, false, false, &active, &total), 4) << "every region's when none is bound";
  EXPECT_EQ(Units(list), (std::vector<const CUnitList*>{zodiac, tank, foreign, wing, tank, foreign}));
  EXPECT_EQ(total, 7) << "the counters are added to";
}

TEST_F(CarriedUnitList, TheFilterMaskPicksTypesByPlatformAndFlagButCountsEveryPlatformOfThem) {
  const CUnitList* tank = Add({.id = 0x01800201});
  const CUnitList* zodiac = Add({.id = 0x01800202, .type = kZodiacType});
  const CUnitList* wing = Add({.id = 0x01800203, .type = kWingType});
  Coblistbox& list = List();
  struct Case {
    uint32_t mask;
    std::vector<const CUnitList*> units;
    std::array<uint32_t, 6> counts;
  };
  const Case cases[] = {
      // The tank is counted under platform 2 too, though the list does not show it.
      {0x1, {zodiac, tank}, {2, 0, 1, 0, 0, 0}},
      // Only the tank serves platform 2; it is counted under platform 0 as well.
      {0x4, {tank}, {1, 0, 1, 0, 0, 0}},
      // 0x200: only the types flagged 0x20000 or 0x40000 in their second flag word.
      {0x21F, {tank, wing, tank}, {1, 1, 1, 0, 0, 0}},
      {0x201, {tank}, {1, 0, 1, 0, 0, 0}},
      {0x200, {}, {}},
      {0x0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.mask);
    list.filterMask = c.mask;
    ui.FillCarriedUnitList(list, false, false);
    EXPECT_EQ(Units(list), c.units);
    EXPECT_EQ(Counts(), c.counts);
  }
}

TEST_F(CarriedUnitList, SortsByTheListsSortSelector) {
  const CUnitList* zodiac = Add({.id = 0x01800301, .type = kZodiacType, .column = 2});
  const CUnitList* tankEast = Add({.id = 0x01800302, .column = 4});
  const CUnitList* tankWest = Add({.id = 0x01800303, .column = 1});
  Coblistbox& list = List();
  list.filterMask = 0x1;
  struct Case {
    uint32_t selector;
    std::vector<const CUnitList*> units;
  };
  const Case cases[] = {
      {0, {zodiac, tankEast, tankWest}},  // type number, largest first; equal ones as gathered
      {2, {zodiac, tankEast, tankWest}},
      {1, {tankEast, tankWest, zodiac}},  // the label: "Tank" before "Zodiac"
      {4, {tankWest, zodiac, tankEast}},  // the position, west to east
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    list.sortByValue = c.selector;
    ui.FillCarriedUnitList(list, false, false);
    EXPECT_EQ(Units(list), c.units);
  }
}

TEST_F(CarriedUnitList, AGroupedListHeadsThePlatformsOfItsMaskAndListsTheOpenOneOnly) {
  const CUnitList* tank = Add({.id = 0x01800401});
  const CUnitList* zodiac = Add({.id = 0x01800402, .type = kZodiacType});
  Coblistbox& list = List();
  list.headerScreen = Template("CARGO_HEADER");
  struct Case {
    uint32_t mask;
    uint8_t openGroup;
    std::vector<int16_t> headers;
    std::vector<const CUnitList*> units;
  };
  const Case cases[] = {
      {0x1F, 3, {1, 2, 3, 4, 5}, {tank}},
      {0x15, 1, {1, 3, 5}, {zodiac, tank}},
      {0x14, 1, {3, 5}, {}},  // the open platform is not among those the mask shows
      {0x8, 4, {4}, {}},      // an empty platform keeps its header
      {0x20, 1, {}, {}},      // bit 5 is no platform
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.mask);
    list.filterMask = c.mask;
    list.SetExtraByte(c.openGroup);
    ui.FillCarriedUnitList(list, true, false);
    EXPECT_EQ(list_rows::Headers(list), c.headers);
    EXPECT_EQ(Units(list), c.units);
  }
  // Closed platforms still count their units.
  list.filterMask = 0x1F;
  list.SetExtraByte(2);
  ui.FillCarriedUnitList(list, true, false);
  EXPECT_EQ(Counts(), (std::array<uint32_t, 6>{2, 0, 1, 0, 0, 0}));
}

TEST_F(CarriedUnitList, ItsDisplayCasesSetTheirMasks) {
  CUnitList* tank = Add({.id = 0x01800501});
  const CUnitList* zodiac = Add({.id = 0x01800502, .type = kZodiacType});
  const CUnitList* wing = Add({.id = 0x01800503, .type = kWingType});

  // 2381: the flagged types on all five platforms, whatever the defence view.
  Coblistbox& flagged = List(2381);
  EXPECT_TRUE(Refresh(flagged));
  EXPECT_EQ(flagged.filterMask, 0x21Fu);
  EXPECT_EQ(Units(flagged), (std::vector<const CUnitList*>{tank, wing, tank}));

  // 937: shown in the special branch's view only; the first four platforms, or with a bound unit
  // the platform of its category; its open platform kept as the defence open group.
  Coblistbox& platforms = List(937, kHoveredUnitCode);
  platforms.SetExtraByte(3);
  for (const int32_t branch : {0, 1, 2}) {
    ui.branchFilter = branch;
    EXPECT_FALSE(Refresh(platforms)) << branch;
    EXPECT_EQ(platforms.FirstRow(), nullptr) << branch;
  }
  ui.branchFilter = 3;
  ui.hoveredUnit = nullptr;
  EXPECT_TRUE(Refresh(platforms));
  EXPECT_EQ(platforms.filterMask, 0xFu);
  EXPECT_EQ(Units(platforms), (std::vector<const CUnitList*>{zodiac, tank, wing, tank}));
  EXPECT_EQ(ui.panelValues[CGameInterface::kDefenceOpenGroupPanel], 2u);
  for (const uint8_t category : {0, 1, 2, 4}) {
    SCOPED_TRACE(static_cast<int>(category));
    tank->rec.category = category;
    ui.hoveredUnit = tank;
    EXPECT_TRUE(Refresh(platforms));
    EXPECT_EQ(platforms.filterMask, 1u << category);
  }
}

}  // namespace carried_unit_list_test
