// The department screens' economy bars show the bound region's levels over their ranges: the
// spending lines and military levels over 2, a tax line over its highest rate (a slide bar's range
// is a whole number, so a rate below 1 runs over 1); the rate beside a tax line, and the readiness
// group's value. A line outside the eight leaves its bar as it was.
#include <gtest/gtest.h>

#include <string>

#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "screens/game_interface.h"
#include "shell_support/screen_harness.h"
#include "world/region.h"

namespace economy_bar_display_test {

TEST(EconomyBarDisplay, BarsShowTheRegionsLevelsOverTheirRanges) {
  ScreenHarness h;
  struct Case {
    const char* name;
    int32_t display;
    int32_t line;
    float position;
  } cases[] = {{"Tax", 926, 1, 0.325f},   {"SmallTax", 926, 6, 0.04f}, {"Social", 918, 2, 0.25f},
               {"Salary", 893, 0, 0.75f}, {"Upkeep", 900, 0, 0.1f},    {"Outside", 926, 8, 1.0f}};
  FixtureScreen screen{.name = "T_BARS"};
  for (const Case& c : cases)
    screen.objects.push_back(
        {.name = c.name, .value = c.line, .type = gui_type::kSlideBar, .flags = 0, .display = c.display});
  screen.objects.push_back(
      {.name = "Rate", .value = 1, .type = gui_type::kString, .flags = 0, .display = 925, .textLength = 20});
  screen.objects.push_back({.name = "Readiness", .flags = object_flags::kGroup, .display = 914});
  for (int32_t level = 1; level <= 5; ++level)
    screen.objects.push_back({.name = "Level" + std::to_string(level),
                              .value = level,
                              .flags = object_flags::kClickable | object_flags::kRadio,
                              .parent = "Readiness"});
  h.Write(screen);
  RegionState& working = h.world.localRegion->working;
  working.budgetRates[1] = 0.325f;
  working.budgetRates[6] = 0.04f;
  working.socialSpending[2] = 0.5f;
  working.milSpendSalary = 1.5f;
  working.milSpendMaint = 0.2f;
  working.defcon = 3;
  h.Open("T_BARS");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(dynamic_cast<Cobslidebar&>(h.Object("T_BARS", c.name)).position, c.position, 1e-5f);
  }
  EXPECT_NE(dynamic_cast<Cobstring&>(h.Object("T_BARS", "Rate")).GetText(), "");
  EXPECT_EQ(h.Object("T_BARS", "Readiness").GetValue(), 3);
}

}  // namespace economy_bar_display_test
