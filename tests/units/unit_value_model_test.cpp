// What units and unit types are worth: the value against each target kind at a strength (the class
// scale's raise, the date's factor, the halved cargo kind, the stocks), the attack figure the screens
// show, the scaled value of deals, and the value of what a unit carries.
#include "units/unit_value_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "support/movement_world.h"
#include "units/unit_stack_values.h"
#include "units/unit_type_value.h"
#include "world/game_data_records.h"

namespace unit_value_model_test {

using namespace movement_world;

// A ground type of class 2 (class scale 16) worth 10 of kind 0 per element, 2, 3 and 4 of kinds 1 to
// 3, at a relative rate of 1.5; a unit of it at strength 4 with 5 supplies and 7 cargo.
class UnitValueModel : public ::testing::Test {
 protected:
  void SetUp() override {
    Build(world);
    world.economy = std::make_unique<WorldEconomyTable>();
    world.economy->battStrDefault[2] = 16.0f;
    world.economy->battStrDefault[8] = 16.0f;
    world.economy->wmRelRate = 1.5f;
    type = &world.unitTypes[kInfantry];
    type->classIndex = 2;
    type->category = 0;
    type->baseValue = 10.0f;
    type->supplyCapacity = 2.0f;
    type->productNeed = 3.0f;
    type->capacity = 4.0f;
    unit = &AddInfantry(world, 0x01800001, 1, Hex(2, 2));
    unit->rec.strength = 4.0f;
    unit->rec.stocks[1] = 5.0f;
    unit->rec.stocks[2] = 7.0f;
  }
  CWorld world;
  UnitType* type = nullptr;
  CUnitList* unit = nullptr;
};

TEST_F(UnitValueModel, CombatValueScalesEachKindByStrengthClassAndDate) {
  struct Case {
    const char* name;
    uint8_t category, classIndex;
    float unitStrength;
    int kind;
    float strength;
    bool supply, cargo;
    float value;
  };
  const Case cases[] = {
      {"kind 0 below the class scale: x sqrt(16 / 4), dated", 0, 2, 4, 0, 0, false, false,
       (10 * 4 + 0.09f) * 2 * 1.5f * 0.9f},
      {"kind 0 above the class scale: no raise", 0, 2, 4, 0, 32, false, false, (10 * 32 + 0.09f) * 1.5f * 0.9f},
      {"no strength: the class scale stands in", 0, 2, 0, 0, 0, false, false, (10 * 16 + 0.09f) * 1.5f * 0.9f},
      {"kind 1: undated", 0, 2, 4, 1, 0, false, false, (2 * 4 + 0.09f) * 0.9f},
      {"kind 3 with both stocks", 0, 2, 4, 3, 0, true, true, (4 * 4 + 0.09f) * 0.9f + 12},
      {"kind 3 with the supplies", 0, 2, 4, 3, 0, true, false, (4 * 4 + 0.09f) * 0.9f + 5},
      {"kind 1 takes no stocks", 0, 2, 4, 1, 0, true, true, (2 * 4 + 0.09f) * 0.9f},
      {"kind 3 of a ship: halved", 2, 2, 4, 3, 0, false, false, (4 * 4 + 0.09f) * 0.5f * 0.9f},
      {"kind 3 of an elite ship: whole", 2, 8, 4, 3, 0, false, false, (4 * 4 + 0.09f) * 0.9f},
      {"kind 3 of the other category: halved", 3, 2, 4, 3, 0, false, false, (4 * 4 + 0.09f) * 0.5f * 0.9f},
      {"kind 0 of a ship: whole", 2, 2, 4, 0, 0, false, false, (10 * 4 + 0.09f) * 2 * 1.5f * 0.9f},
      {"no such kind", 0, 2, 4, 4, 0, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    type->category = c.category;
    type->classIndex = c.classIndex;
    unit->rec.strength = c.unitStrength;
    EXPECT_FLOAT_EQ(CombatValue(world, *unit, c.kind, c.strength, c.supply, c.cargo), c.value);
  }
  type->category = 0;
  type->classIndex = 2;
  type->capacity = 0.0f;
  EXPECT_FLOAT_EQ(CombatValue(world, *unit, 3, 0, true, true), 12) << "no value of the kind: the stocks alone";
  type->baseValue = 0.0f;
  EXPECT_FLOAT_EQ(CombatValue(world, *unit, 0, 0, true, true), 0);
}

// kinds 1..3 at the class scale: 32.09 + 48.09 + 64.09; kind 0 dated: 160.09 x 1.5; the figure
// (W + v0) / 2 + 0.45, then sqrt(E + 1) x strength / class scale x figure + figure / 10.
TEST_F(UnitValueModel, DisplayAttackWeighsTheKindsAndTheExperience) {
  const float figure = (32.09f + 48.09f + 64.09f + 160.09f * 1.5f) * 0.5f + 0.45f;
  unit->rec.float156 = 3.0f;  // experience: sqrt(4) = 2
  EXPECT_FLOAT_EQ(DisplayAttack(world, *unit), 2 * (4 * figure / 16) + figure * 0.1f);
  unit->rec.flags |= unit_flags::kCarried;
  EXPECT_FLOAT_EQ(DisplayAttack(world, *unit), 2 * (4 * figure * 0.1f / 16) + figure * 0.01f) << "attached: a tenth";
  EXPECT_FLOAT_EQ(TypeDisplayValue(world, *type, 1), figure / 16 + figure * 0.1f) << "one element, no experience";

  // A class without a scale: the values fall back to their offsets and the strength part to 0.
  world.economy->battStrDefault[2] = 0.0f;
  unit->rec.flags = 0;
  const float bare = (0.09f * 3 + 0.09f * 1.5f) * 0.5f + 0.45f;
  EXPECT_FLOAT_EQ(DisplayAttack(world, *unit), bare * 0.1f);
  unit->rec.float156 = -5.0f;
  world.economy->battStrDefault[2] = 16.0f;
  EXPECT_TRUE(std::isfinite(DisplayAttack(world, *unit))) << "experience below -1 gives no root of a negative";
}

TEST_F(UnitValueModel, TypeValuesForScreensAndDeals) {
  EXPECT_FLOAT_EQ(UnitTypeValueAgainst(world, *type, 0, 0, 1), 160.09f) << "kind 0 at the class scale, undated";
  EXPECT_FLOAT_EQ(UnitTypeValueAgainst(world, *type, 3, 2, 1), 8.09f);
  EXPECT_FLOAT_EQ(UnitTypeValueAgainst(world, *type, 4, 2, 1), 0) << "no such kind";
  type->category = 2;
  EXPECT_FLOAT_EQ(UnitTypeValueAgainst(world, *type, 3, 2, 1), 4.045f) << "a ship's kind 3 halved";
  type->category = 0;
  EXPECT_FLOAT_EQ(type->ValueWithScale(world, 0, false, 1), 160.09f * 1.5f);
  EXPECT_FLOAT_EQ(type->ValueWithScale(world, 4, true, 1), 40.09f * 2 * 1.5f);
  EXPECT_FLOAT_EQ(unit->ValueForRegion(world, 0, 1), 40.09f * 2 * 1.5f * 0.9f);
}

// A carrier with a free member of strength 3 and an attached one of 4.
TEST_F(UnitValueModel, StackValueCountsWhatTheUnitCarries) {
  CUnitList& free = AddInfantry(world, 0x01800002, 1, Hex(2, 2));
  CUnitList& attached = AddInfantry(world, 0x01800003, 1, Hex(2, 2));
  free.rec.strength = 3.0f;
  attached.rec.strength = 4.0f;
  EXPECT_FLOAT_EQ(StackValue(world, *unit), 0) << "an empty stack";
  EXPECT_FALSE(CarriesUnits(world, *unit));
  AddToStack(world, *unit, free, false);
  AddToStack(world, *unit, attached, true);
  EXPECT_FLOAT_EQ(StackValue(world, *unit), 7);
  EXPECT_TRUE(CarriesUnits(world, *unit));
  EXPECT_FLOAT_EQ(StackValue(world, free), 0) << "a carried unit";
  free.rec.strength = 0.0f;
  attached.rec.strength = 0.0f;
  EXPECT_FALSE(CarriesUnits(world, *unit)) << "members without strength tie it to nothing";
}

}  // namespace unit_value_model_test
