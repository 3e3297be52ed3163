// The engagements a unit sits out after entering a hex: set by its category and quality on entry,
// counted down one engagement at a time.
#include "units/unit_cooldown.h"

#include <gtest/gtest.h>

#include "support/movement_world.h"
#include "units/free_unit_turn.h"
#include "units/hex_entry.h"

namespace unit_cooldown_test {

using namespace movement_world;

TEST(UnitCooldown, EnteringAHexSetsTheCooldownByCategoryQualityAndInitiative) {
  struct Case {
    const char* name;
    int category;
    float experience;
    uint8_t initiative;
    float supplies;
    uint8_t before;
    uint8_t after;
  };
  // Results round to the nearest whole number: 15.9 gives 16, while 4.8 halved is 2.4 and gives 2.
  // A ship adds to the cooldown it already has, so 5 becomes 7, and 249 + 2 stops at 250.
  const Case cases[] = {
      {"ground: 35 / 1.1 x 0.5 = 15.9", 0, 0.0f, 0, 1.0f, 0, 16},
      {"ground of initiative 10: halved", 0, 0.0f, 10, 1.0f, 0, 8},
      {"experienced: 31.8 - 27 = 4.8, halved", 0, 3.0f, 0, 1.0f, 0, 2},
      {"very experienced: at least 2, halved", 0, 4.0f, 0, 1.0f, 0, 1},
      {"a ship: two more", 2, 0.0f, 0, 1.0f, 5, 7},
      {"a ship: never above 250", 2, 0.0f, 0, 1.0f, 249, 250},
      {"an aircraft: as it was", 1, 0.0f, 0, 1.0f, 5, 5},
      {"a type without supplies or slots: none", 0, 0.0f, 0, 0.0f, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CWorld world;
    Build(world);
    world.unitTypes[kInfantry].initiativeByte = c.initiative;
    world.unitTypes[kInfantry].supplyCapacity = c.supplies;
    CUnitList& unit = AddInfantry(world, 0x01800001, 1, Hex(2, 2));
    unit.rec.stocks[1] = 100.0f;
    // Only the unit's own category changes; its type stays infantry, so the ship and aircraft rows
    // show that the rule goes by the record.
    unit.rec.category = static_cast<uint8_t>(c.category);
    unit.rec.float156 = c.experience;
    unit.rec.cooldown = c.before;
    // AddInfantry has already put the unit on (2, 2), so it is taken off there before it enters
    // (3, 2).
    LeaveHex(world, unit);
    ASSERT_TRUE(EnterHex(world, unit, Hex(3, 2), 0));
    EXPECT_EQ(unit.rec.cooldown, c.after);
  }
}

TEST(UnitCooldown, AUnitWithACooldownOfThreeSitsOutThreeEngagementsAndCountsAsChangedEachTime) {
  CWorld world;
  Build(world);
  CUnitList& unit = AddInfantry(world, 0x01800001, 1, Hex(2, 2));
  unit.rec.cooldown = 3;
  for (int engagement = 0; engagement < 3; ++engagement) {
    // Set again before each call, so that each of the three has to clear the mark itself.
    unit.rec.flags |= unit_flags::kUnchanged;
    EXPECT_TRUE(SitOutEngagement(unit));
    EXPECT_EQ(unit.rec.flags & unit_flags::kUnchanged, 0u);
  }
  // Three engagements used up the cooldown, so the fourth call no longer holds the unit back.
  EXPECT_FALSE(SitOutEngagement(unit));
}

TEST(UnitCooldown, AtTheThreeTickMarkATypeThatNeverEngagesDropsItsCooldownAndDoesNotCountAsChanged) {
  struct Case {
    const char* name;
    float supplies;
    uint8_t slots;
    uint8_t after;
    bool changed;
  };
  // From 7, a type with neither supplies nor slots drops straight to 0, while either one alone is
  // enough for the normal step down to 6.
  const Case cases[] = {
      {"no supplies and no slots: never engages", 0.0f, 0, 0, false},
      {"slots for units: sits one out", 0.0f, 2, 6, true},
      {"supplies: sits one out", 1.0f, 0, 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CWorld world;
    Build(world);
    world.unitTypes[kInfantry].supplyCapacity = c.supplies;
    world.unitTypes[kInfantry].byte13 = c.slots;
    CUnitList& unit = AddInfantry(world, 0x01800001, 1, Hex(2, 2));
    unit.rec.cooldown = 7;
    unit.rec.stepCountdown = 0;
    // Only the three-tick mark: the 6- and 18-tick activities (which may give up a supply-less
    // unit's stand and move it) wait.
    unit.rec.midCountdown = unit.rec.longCountdown = 5;
    unit.rec.flags |= unit_flags::kUnchanged;
    // A turn that returns no value means the unit was lost, so its record is read only after this
    // check.
    ASSERT_TRUE(RunFreeUnitTurn(world, unit, 3, false).has_value());
    EXPECT_EQ(unit.rec.cooldown, c.after);
    // The flag works the other way round: cleared means changed.
    EXPECT_EQ((unit.rec.flags & unit_flags::kUnchanged) == 0, c.changed);
  }
}

}  // namespace unit_cooldown_test
