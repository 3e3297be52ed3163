// A region's units by branch as the units panel counts them (1388 the second kind, 1389 the first).
#include <gtest/gtest.h>

#include "binding_fixture.h"
#include "gui/ob_text.h"
#include "screens/display_call.h"
#include "screens/value_format.h"
#include "world/region.h"

namespace branch_unit_count_display_test {

class BranchUnitCounts : public BindingFixture {
 protected:
  // The figures are all distinct within a kind, so the text shown tells its source; the counters
  // total 100 + 200 + 300 + 400 = 1000 in A and ten times that in B.
  BranchUnitCounts() {
    CRegion& r = *world.localRegion;
    for (int b = 0; b < 4; ++b) {
      r.unitsInServiceFirst[b] = static_cast<uint16_t>(10 + b);
      r.unitsInServiceSecond[b] = static_cast<uint16_t>(20 + b);
      r.unitCountersA[b] = 100 * (b + 1);
      r.unitCountersB[b] = 1000 * (b + 1);
    }
  }
  std::string Shown(int32_t display, int32_t v) {
    auto& text = static_cast<Cobstring&>(Add(gui_type::kString, {}, v, display));
    text.text.length = 40;
    panel->RefreshObjectContent(&text);
    return text.GetText();
  }
  // Builds the expected text with the formatter itself, so the cases check which number is picked
  // and not how it is written.
  static std::string Number(int32_t n) {
    Cobstring expected;
    expected.text.length = 40;
    FormatValueWithUnit(expected, n, kNoFloat, nullptr, false);
    return expected.GetText();
  }
};

TEST_F(BranchUnitCounts, TheBoundNumberPicksABranchTwoBranchesOrTheTotals) {
  struct Case {
    int32_t display, v, branchFilter, expected;  // -1: no value
  };
  // A bound 0 or 1 picks that branch, 2 adds branches 2 and 3 (22 + 23 = 45 for 1388) and 3 takes
  // the counters' total. The 7, 9 and 5 give way to ui.branchFilter: 7 with filter 1 reads branch
  // 1, while 5 with filter 9 shows nothing.
  const Case cases[] = {
      {1389, 0, 0, 10},   {1389, 1, 0, 11},  {1389, 2, 0, 12 + 13}, {1389, 3, 0, 1000},
      {1388, 1, 0, 21},   {1388, 2, 0, 45},  {1388, 3, 0, 10000},   {1388, 7, 1, 21},
      {1389, 9, 3, 1000}, {1389, -1, 0, -1}, {1389, 5, 9, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.display << " v " << c.v);
    ui.branchFilter = c.branchFilter;
    EXPECT_EQ(Shown(c.display, c.v), c.expected >= 0 ? Number(c.expected) : "");
  }
}

}  // namespace branch_unit_count_display_test
