// Which branch a base or depot serves, read from its type's flags: the one rule behind hex entry,
// the base searches, the replenishment and the daily production of units.
#include <gtest/gtest.h>

#include "units/base_rules.h"
#include "world/unit_type.h"

namespace base_rules_test {

constexpr uint32_t kHarbour = 0x8;    // second type flag
constexpr uint32_t kAirBase = 0x100;  // type flag

TEST(BaseRules, ABaseServesTheBranchItsFlagsNameAndNoOther) {
  struct Case {
    uint32_t flags;
    uint32_t flags2;
    uint8_t hexKind;
    int serves;  // -1: none
  };
  const Case cases[] = {
      {0, 0x10, 0, 0},                       // a plain base: ground units
      {kAirBase, 0x10, 0, 1},                // an air base
      {0, 0x10 | kHarbour, 0, 2},            // a harbour
      {kAirBase, 0x10 | kHarbour, 0, 2},     // both flags: the harbour's
      {0, 0x10 | 0x100, 0, 0},               // the second flag's 0x100 is no harbour
      {kAirBase, 0x10, 1, -1},               // a type with a no-base byte serves none
      {0, 0x10 | kHarbour, 2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.flags << " " << c.flags2 << " " << int{c.hexKind});
    UnitType type;
    type.typeFlags = c.flags;
    type.typeFlags2 = c.flags2;
    type.hexKindByte = c.hexKind;
    for (int branch = 0; branch <= 3; ++branch) EXPECT_EQ(ServesBranch(type, branch), branch == c.serves) << branch;
    if (c.serves >= 0) {
      EXPECT_EQ(BranchServedBy(type), c.serves);
    }
  }
}

}  // namespace base_rules_test
