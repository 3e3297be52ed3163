// The unit filter: which units pass each condition, the hex walk, the sight rule under the fog of
// war, and the list it fills (no unit twice; sorted by category, then type).
#include "units/unit_filter.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "regions/command_world.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/unit.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace unit_filter_test {

constexpr int kPlain = 20;       // category 0
constexpr int kShips = 21;       // category 2
constexpr int kPooled = 22;      // open to region 1 whoever holds the unit
constexpr int kStructures = 23;  // a structure type
constexpr uint32_t kCellA = 10;
constexpr uint32_t kCellB = 11;

class UnitFilterTest : public testing::Test {
 protected:
  // Units 1 to 5 can pass a default filter; 6, 7 and 8 never do, being a placed structure, a dead
  // unit and a unit of a structure type. The types are set up first because Add copies the
  // category from them. Each test gets a fresh fixture, so changes to fog or sharing do not carry
  // over.
  UnitFilterTest() {
    BuildCommandWorld(world, 2);
    world.unitTypes[kShips].category = 2;
    world.unitTypes[kPooled].typeFlags |= unit_type_flags::kPooled;
    world.unitTypes[kPooled].regionSet.Add(1);
    world.unitTypes[kStructures].typeFlags |= unit_type_flags::kStructure;
    Add(1, 1, kShips, kCellA);
    Add(2, 2, kPlain, kCellA);  // unseen by region 1
    Add(3, 2, kPlain, kCellB).rec.spotted.Add(1);
    // Region 2 holds this unit, but its type is open to region 1. It is also the only listed unit
    // without strength, so the strength condition drops just this one.
    Add(4, 2, kPooled, kCellB).rec.strength = 0.0f;
    Add(5, 1, kPlain, kCellB).rec.branch = 1;
    Add(6, 1, kPlain, kCellA).rec.flags |= unit_flags::kStructure;  // placed: never listed
    Add(7, 1, kPlain, kCellA).rec.flags |= unit_flags::kDead;
    Add(8, 1, kStructures, kCellA);
  }

  CUnitList& Add(uint32_t id, int owner, int type, uint32_t cell) {
    auto unit = std::make_unique<CUnitList>();
    unit->rec.id = id;
    unit->rec.owner = static_cast<uint8_t>(owner);
    unit->rec.typeNumber = static_cast<uint16_t>(type);
    unit->rec.category = world.unitTypes[type].category;
    unit->rec.strength = 1.0f;
    // This points into world.unitTypes, which must not be resized once units have been added.
    unit->type = &world.unitTypes[type];
    // The move leaves the local pointer empty, so the unit is reached through the returned pointer
    // from here on.
    CUnitList* added = world.AddUnit(std::move(unit));
    world.InsertUnitOnHex(cell, *added);
    return *added;
  }

  // The list starts empty here, so the returned count must equal its length. The ids keep the
  // order in which the filter listed them.
  std::vector<uint32_t> Ids(const UnitFilter& filter) {
    std::vector<CUnitList*> list;
    const int passed = FilterUnits(world, filter, &list);
    std::vector<uint32_t> ids;
    for (const CUnitList* unit : list) ids.push_back(unit->rec.id);
    EXPECT_EQ(passed, static_cast<int>(ids.size()));
    return ids;
  }
  static std::set<uint32_t> Set(const std::vector<uint32_t>& ids) { return {ids.begin(), ids.end()}; }

  CWorld world;
};

TEST_F(UnitFilterTest, EachConditionLetsThroughOnlyItsUnits) {
  struct Case {
    const char* what;
    UnitFilter filter;
    std::set<uint32_t> ids;
  };
  const Case cases[] = {
      {"any", {}, {1, 2, 3, 4, 5}},
      {"owner; a pooled unit by its type's regions", {.owner = 1}, {1, 4, 5}},
      {"pooled only", {.pooled = 1}, {4}},
      {"not pooled", {.pooled = 0}, {1, 2, 3, 5}},
      {"relation toward region 1", {.relationRegion = 1, .relationMask = 1}, {1, 5}},
      {"with strength left", {.withStrength = true}, {1, 2, 3, 5}},
      {"unit type", {.unitType = kShips}, {1}},
      {"branch", {.branch = 1}, {5}},
      {"category", {.category = 2}, {1}},
      {"one hex", {.cell = kCellA}, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Set(Ids(c.filter)), c.ids);
  }
  // Without a list the filter only counts. Region 2 gets units 2 and 3; unit 4 is left out
  // although region 2 holds it, because its type is open to region 1.
  EXPECT_EQ(FilterUnits(world, {.owner = 2}, nullptr), 2);
}

TEST_F(UnitFilterTest, UnderTheFogOnlyUnitsTheLocalRegionSeesPass) {
  world.sessionSettings.optionFlags |= session_options::kFogOfWar;
  EXPECT_EQ(Set(Ids({})), (std::set<uint32_t>{1, 3, 5})) << "2 and 4 are region 2's and unseen";
  world.PlayerRegion(1)->confirmed.sharingSet30.Add(2);
  EXPECT_EQ(Set(Ids({})), (std::set<uint32_t>{1, 2, 3, 4, 5})) << "region 2 shares its sight";
  // Sharing is withdrawn first, so that only the switched-off sight rule can let units 2 and 4
  // through.
  world.PlayerRegion(1)->confirmed.sharingSet30.Remove(2);
  EXPECT_EQ(Set(Ids({.sight = false})), (std::set<uint32_t>{1, 2, 3, 4, 5}));
}

TEST_F(UnitFilterTest, TheListGetsEachUnitOnceInCategoryThenTypeOrder) {
  std::vector<CUnitList*> list;
  EXPECT_EQ(FilterUnits(world, {.owner = 1, .sorted = true}, &list), 3);
  // The list still holds the first call's three units: the count is 3 again, yet nothing is added
  // a second time.
  EXPECT_EQ(FilterUnits(world, {.owner = 1, .sorted = true}, &list), 3) << "counted again";
  std::vector<uint32_t> ids;
  for (const CUnitList* unit : list) ids.push_back(unit->rec.id);
  // Category comes before type: the ship has type 21, lower than the pooled unit's 22, but
  // category 2 puts it last.
  EXPECT_EQ(ids, (std::vector<uint32_t>{5, 4, 1})) << "plain, pooled (category 0, types 20, 22), then ships";
  std::vector<uint32_t> chain;
  // The comma expression records the id and then returns true, which keeps the walk going along
  // the chain.
  world.ForEachUnitOnHex(kCellB, [&](CUnitList& unit) { return chain.push_back(unit.rec.id), true; });
  EXPECT_EQ(Ids({.cell = kCellB}), chain) << "unsorted: chain order";
}

}  // namespace unit_filter_test
