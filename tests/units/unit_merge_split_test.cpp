// Merges, splits and the other 6-tick order requests of a free unit: the merge limit of 1.75 size
// units, the weighted qualities and capped full strength, the split into halves, the stand given up
// with no enemy near, and disbanding at a base.
#include "units/unit_merge_split.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/movement_world.h"
#include "support/sample_war.h"
#include "units/free_unit_turn_state.h"
#include "units/unit_combat_fields.h"
#include "world/game_data_records.h"

namespace unit_merge_split_test {

using namespace movement_world;
namespace w = order_word;

constexpr uint32_t kMerge = 0x4000000;
constexpr uint32_t kSplit = 0x2000000;
constexpr uint32_t kStandDown = 0x400000;

class MergeSplit : public ::testing::Test {
 protected:
  // Infantry of class 0, whose units count as whole at strength 1.
  void SetUp() override {
    Build(world);
    world.economy = std::make_unique<WorldEconomyTable>();
    world.economy->battStrDefault[0] = 1.0f;
  }
  CUnitList& Unit(uint32_t id, float strength, uint32_t hex = Hex(3, 3), int region = 1) {
    CUnitList& unit = AddInfantry(world, id, region, hex);
    unit.rec.strength = strength;
    unit.rec.fullStrength = strength;
    return unit;
  }
  void Run(CUnitList& unit) {
    FreeTurnState turn{world, unit};
    ReviewStandingValues(turn);
    MergeSplitOrStandDown(turn);
  }
  static void Ask(CUnitList& unit, uint32_t extra, const CUnitList* partner = nullptr) {
    unit.rec.confirmedOrders.word[w::kExtraFlags] = extra;
    if (partner != nullptr) unit.rec.confirmedOrders.word[w::kSecondUnit] = partner->rec.storedIdentity;
    CopyOrders(unit.rec.workingOrders, unit.rec.confirmedOrders);
  }
  size_t LiveUnitsOn(uint32_t hex) {
    size_t live = 0;
    world.ForEachUnitOnHex(*world.map.CellIndexOf(hex), [&](CUnitList& unit) {
      live += unit.IsLive() ? 1 : 0;
      return true;
    });
    return live;
  }
  CWorld world;
};

// Two units of a type of size 1 merge while together they hold no more than 1.75: 1.0 and 0.75 do,
// 1.0 and 0.8 do not, and neither do two on different hexes. Two units without strength merge
// without a division by zero.
TEST_F(MergeSplit, TwoUnitsMergeUpToOneAndThreeQuartersSizeUnits) {
  struct Case {
    float strength;
    float partnerStrength;
    bool sameHex;
    bool merges;
  };
  uint32_t id = 0x10;
  for (const Case& c : {Case{1.0f, 0.75f, true, true}, Case{1.0f, 0.8f, true, false}, Case{0.5f, 0.5f, false, false},
                        Case{0.0f, 0.0f, true, true}}) {
    CUnitList& unit = Unit(id++, c.strength);
    CUnitList& partner = Unit(id++, c.partnerStrength, c.sameHex ? Hex(3, 3) : Hex(5, 5));
    Ask(unit, kMerge, &partner);
    SCOPED_TRACE(testing::Message() << c.strength << " + " << c.partnerStrength);

    Run(unit);

    EXPECT_EQ(!partner.IsLive(), c.merges);
    EXPECT_FLOAT_EQ(unit.rec.strength, c.merges ? c.strength + c.partnerStrength : c.strength);
    EXPECT_EQ(unit.rec.confirmedOrders.word[w::kExtraFlags], c.merges ? 0u : kMerge) << "merged: orders end";
    EXPECT_FALSE(std::isnan(QualityA(unit.rec)));
  }
}

// The merged unit's qualities are the strength-weighted means, its stocks the sums, and its full
// strength at most 1.5 size units; the partner's stack joins its own.
TEST_F(MergeSplit, AMergedUnitWeighsQualitiesAddsStocksAndCapsFullStrength) {
  CUnitList& unit = Unit(0x10, 1.0f);
  CUnitList& partner = Unit(0x11, 0.5f);
  unit.rec.fullStrength = partner.rec.fullStrength = 1.0f;
  QualityA(unit.rec) = 1.0f;
  QualityA(partner.rec) = 0.4f;
  SupplyStock(unit.rec) = 3.0f;
  SupplyStock(partner.rec) = 2.0f;
  CUnitList& carried = Unit(0x12, 1.0f);
  AddToStack(world, partner, carried, false);
  Ask(unit, kMerge, &partner);

  Run(unit);

  ASSERT_FALSE(partner.IsLive());
  EXPECT_FLOAT_EQ(QualityA(unit.rec), 0.8f);
  EXPECT_FLOAT_EQ(SupplyStock(unit.rec), 5.0f);
  EXPECT_FLOAT_EQ(unit.rec.fullStrength, 1.5f);
  EXPECT_TRUE(carried.IsLive());
  EXPECT_EQ(carried.rec.carrier, unit.rec.storedIdentity);
  EXPECT_EQ(unit.rec.stackNext, carried.rec.storedIdentity);
}

// A partner gone, of another owner or of another type ends the merge order.
TEST_F(MergeSplit, AnInvalidPartnerCancelsTheMerge) {
  CUnitList& unit = Unit(0x10, 1.0f);
  CUnitList& foreign = Unit(0x11, 0.5f, Hex(3, 3), 2);
  Ask(unit, kMerge, &foreign);
  Run(unit);
  EXPECT_TRUE(foreign.IsLive());
  EXPECT_EQ(unit.rec.confirmedOrders.word[w::kExtraFlags], 0u);
}

// A unit of 0.9 size units splits into two of 0.45 on its hex, both without orders; a weaker one
// keeps its order while its full strength could still reach 0.9, and drops it otherwise. A type of
// no size never splits.
TEST_F(MergeSplit, AUnitSplitsIntoHalvesFromNineTenthsOfASizeUnit) {
  struct Case {
    float strength;
    float fullStrength;
    float classScale;
    bool splits;
    bool keepsOrder;
  };
  world.unitTypes[kInfantry].classIndex = 2;
  uint32_t id = 0x10;
  uint32_t column = 1;
  for (const Case& c :
       {Case{0.9f, 1.0f, 1.0f, true, false}, Case{0.8f, 0.95f, 1.0f, false, true}, Case{0.8f, 0.8f, 1.0f, false, false},
        Case{1.8f, 2.0f, 2.0f, true, false}, Case{5.0f, 5.0f, 0.0f, false, false}}) {
    world.economy->battStrDefault[2] = c.classScale;
    const uint32_t hex = Hex(static_cast<int>(column++), 2);
    CUnitList& unit = Unit(id++, c.strength, hex);
    unit.rec.fullStrength = c.fullStrength;
    Ask(unit, kSplit);
    SCOPED_TRACE(testing::Message() << "strength " << c.strength << " of scale " << c.classScale);

    Run(unit);

    EXPECT_EQ(LiveUnitsOn(hex), c.splits ? 2u : 1u);
    EXPECT_FLOAT_EQ(unit.rec.strength, c.splits ? c.strength / 2 : c.strength);
    EXPECT_EQ(unit.rec.confirmedOrders.word[w::kExtraFlags], c.keepsOrder ? kSplit : 0u);
    if (!c.splits) continue;
    world.ForEachUnitOnHex(*world.map.CellIndexOf(hex), [&](CUnitList& half) {
      EXPECT_FLOAT_EQ(half.rec.strength, c.strength / 2);
      EXPECT_FLOAT_EQ(half.rec.fullStrength, c.fullStrength / 2);
      EXPECT_EQ(half.rec.typeNumber, kInfantry);
      return true;
    });
  }
}

// A unit holding a stand (order word 1 bit 0x400000) gives it up when no enemy stands on its hex or
// around it, and keeps it while one does.
TEST_F(MergeSplit, AStandIsGivenUpOnlyWithNoEnemyAround) {
  sample_war::SetAtWar(world, 1, 2);
  CUnitList& calm = Unit(0x10, 1.0f, Hex(2, 2));
  CUnitList& threatened = Unit(0x11, 1.0f, Hex(6, 5));
  Unit(0x20, 1.0f, world.map.Neighbour(Hex(6, 5), 3), 2);
  for (CUnitList* unit : {&calm, &threatened}) {
    Ask(*unit, kStandDown);
    Run(*unit);
  }
  EXPECT_EQ(calm.rec.confirmedOrders.word[w::kExtraFlags], 0u);
  EXPECT_EQ(calm.rec.confirmedOrders.word[w::kDestination], Hex(2, 2));
  EXPECT_EQ(threatened.rec.confirmedOrders.word[w::kExtraFlags], kStandDown);
}

// Disbanding at a base takes a based unit of a branch other than 0.
TEST_F(MergeSplit, OnlyABasedUnitOfABranchOtherThanGroundIsDisbandedAtItsBase) {
  struct Case {
    int branch;
    bool based;
    bool disbanded;
  };
  uint32_t id = 0x10;
  for (const Case& c : {Case{1, true, true}, Case{2, true, true}, Case{0, true, false}, Case{1, false, false}}) {
    CUnitList& unit = Unit(id++, 1.0f);
    unit.rec.branch = static_cast<uint8_t>(c.branch);
    if (c.based) unit.rec.flags |= unit_flags::kOnCarrier;
    Ask(unit, 0x8000000);
    EXPECT_EQ(DisbandAtBase(world, unit), c.disbanded) << "branch " << c.branch << " based " << c.based;
    EXPECT_EQ(unit.IsLive(), !c.disbanded);
  }
}

}  // namespace unit_merge_split_test
