// The zone and theatre popups' choice groups show the player's settings of the selected hex without
// choosing them again: a refresh posts no command.
#include <gtest/gtest.h>

#include <string>

#include "regions/area_settings.h"
#include "shell_support/screen_harness.h"
#include "world/region.h"

namespace area_setting_display_test {

// Builds a panel of six radio groups with four levels each, stores a setting for each group on one
// hex, and opens the panel with that hex selected. The groups must take their values from the
// world without posting commands, while a click afterwards must post one.
constexpr uint32_t kCell = 100;

TEST(AreaSettingDisplay, AGroupShowsTheSettingAndChoosesNothing) {
  ScreenHarness h;
  FixtureScreen screen{.name = "T_ZONE"};
  for (int32_t which = 0; which < 6; ++which) {
    const std::string group = "G" + std::to_string(which);
    screen.objects.push_back(
        {.name = group, .action = 2230 + which, .flags = object_flags::kGroup, .display = 2230 + which});
    for (int32_t level = 0; level < 4; ++level)
      screen.objects.push_back({.name = group + "_" + std::to_string(level),
                                .value = level,
                                .flags = object_flags::kClickable | object_flags::kRadio,
                                .parent = group});
  }
  h.Write(screen);
  const int local = h.world.localRegion->regionNumber;
  // The levels run 1, 2, 3, 0, 1, 2 over the six settings, so a group that read its neighbour's
  // setting would show a wrong level.
  for (int32_t which = 0; which < 6; ++which) SetAreaSetting(h.world, kCell, which, (which + 1) % 4, local);
  h.ui.selectedHexCell = h.world.map.Cell(kCell);
  h.Open("T_ZONE");
  for (int32_t which = 0; which < 6; ++which) {
    SCOPED_TRACE(which);
    const Cobjects& group = h.Object("T_ZONE", "G" + std::to_string(which));
    EXPECT_EQ(group.GetValue(), (which + 1) % 4);
    EXPECT_TRUE(
        Cobjects::IsChecked(&h.Object("T_ZONE", "G" + std::to_string(which) + "_" + std::to_string((which + 1) % 4))));
  }
  EXPECT_TRUE(h.sink.TakeCommands().empty());

  // A pick is the player's: it goes out.
  h.Click("T_ZONE", "G2_3");
  // Group 2 already shows level 3, as (2 + 1) % 4 = 3, so even picking the level that is on must
  // post: arg1 carries the setting, arg2 the level.
  const std::vector<CGameCommand> posted = h.sink.TakeCommands();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].rec.arg1, 2);
  EXPECT_EQ(posted[0].rec.arg2, 3);
}

}  // namespace area_setting_display_test
