// The fields a unit type derives when its data line has been read.
#include <gtest/gtest.h>

#include "world/unit_type.h"

namespace unit_type_test {

TEST(UnitTypeCheck, TheAvailabilityTextBecomesAMask) {
  struct Case {
    const char* text;
    uint32_t mask;
  };
  // The low five bits of a character's code choose the mask bit: A, B and C set bits 1 to 3,
  // giving 0xE, while @ sets bit 0 and _ sets bit 31. Lower case counts like upper case, a star
  // sets all bits, and the question mark is ignored.
  const Case cases[] = {{"ABC", 0xEu}, {"*", 0xFFFFFFFFu}, {"a?", 0x2u}, {"", 0u}, {"@_", 0x80000001u}};
  for (const Case& c : cases) {
    UnitType type;
    type.availabilityText = c.text;
    CheckUnitTypeRecord(type);
    EXPECT_EQ(type.availabilityMask, c.mask) << c.text;
    EXPECT_TRUE(type.availabilityText.empty());
  }
}

TEST(UnitTypeCheck, DerivesCategoryScaleAndRatios) {
  UnitType type;
  type.kindByte = 24;
  type.strength = 5;
  type.speed = 4;
  type.serviceLife = 2.0f;
  type.productNeed = 3.0f;
  type.supplyNeed = 4.0f;
  type.supplyCapacity = 10.0f;
  type.value48 = 0.5f;
  CheckUnitTypeRecord(type);
  EXPECT_EQ(type.category, 2);
  EXPECT_EQ(type.typeFlags & unit_type_flags::kFixedScale, 0u);
  // The expected numbers are 10 / 4 = 2.5, 3 * 2 = 6 and 0.5 * 1000000 = 500000. supplyNeed and
  // value48 are overwritten in place, so their raw values are gone after the check.
  EXPECT_FLOAT_EQ(type.supplyNeed, 2.5f);
  EXPECT_FLOAT_EQ(type.consumption, 6.0f);
  EXPECT_FLOAT_EQ(type.value48, 500000.0f);

  UnitType structure;
  structure.kindByte = 200;  // past the kind table
  structure.strength = 9;
  structure.typeFlags = unit_type_flags::kStructure;
  CheckUnitTypeRecord(structure);
  EXPECT_EQ(structure.category, 0);
  EXPECT_EQ(structure.strength, 1);
  EXPECT_NE(structure.typeFlags & unit_type_flags::kFixedScale, 0u);
}

TEST(UnitTypeCheck, PooledTypesTakeTheirClassBits) {
  struct Case {
    uint32_t flags;
    uint32_t flags2;
    uint16_t s, t, u;
    uint8_t bits;
  };
  // The first three rows leave the stats at 0 and still do not get 16, so the flags go before the
  // stats. Lowering s from 3 to 1, below u = 2, turns 4 into 4 + 1 = 5.
  const Case cases[] = {{0, unit_type_flags2::kManpower, 0, 0, 0, 64}, {0, unit_type_flags2::kClassBit32b, 0, 0, 0, 32},
                        {unit_type_flags::kVariantClass, 0, 0, 0, 0, 8}, {0, 0, 3, 5, 2, 4}, {0, 0, 1, 5, 2, 5},
                        {0, 0, 5, 1, 2, 2}, {0, 0, 1, 1, 3, 1}, {0, 0, 0, 0, 0, 16}};
  for (const Case& c : cases) {
    UnitType type;
    type.typeFlags = unit_type_flags::kPooled | c.flags;
    type.typeFlags2 = c.flags2;
    type.statWords[1] = c.s;
    type.statWords[2] = c.t;
    type.statWords[6] = c.u;
    CheckUnitTypeRecord(type);
    EXPECT_EQ(type.classBits, c.bits) << c.s << " " << c.t << " " << c.u;
  }
}

}  // namespace unit_type_test
