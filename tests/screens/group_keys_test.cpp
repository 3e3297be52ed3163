// The hot-key groups' keys as the game's hot-key table runs them: Ctrl+digit puts the selection on
// the group, the digit recalls it, Shift+digit adds the group to the selection and Ctrl+Shift+digit
// the selection to the group.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "screens/game_interface.h"
#include "shell_support/screen_harness.h"
#include "world/game_command.h"
#include "world/unit.h"
#include "world/world.h"

namespace group_keys_test {

// Drives the group hot keys through the screen harness and compares the selection after each key
// with the expected unit ids. The fixture gathers four units of the local region, and the test
// walks one table of steps over them. All steps share one world, so the groups and selection a
// step leaves behind are the next one's starting point, and reordering rows changes the results.
constexpr int32_t kSelectGroup = 1154, kAddGroup = 1155, kSelectionToGroup = 1156, kAddSelectionToGroup = 1157;

class GroupKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    const int local = LocalRegionIndex(h.world);
    h.world.ForEachUnit([&](CUnitList& unit) {
      if (unit.IsLive() && !unit.IsStructure() && unit.rec.owner == local && unit.Position() != 0 &&
          (unit.rec.workingOrders.word[15] & 0x3) == 0)
        units.push_back(unit.rec.id);
      // Returns false once four ids are held, which ends the walk; the check below wants exactly
      // four.
      return units.size() < 4;
    });
    // A fatal failure here keeps the test body from running, so its unchecked indexes 0 to 3
    // always find an id.
    ASSERT_EQ(units.size(), 4u);
  }
  void Select(const std::vector<size_t>& picks) {
    h.ui.ClearSelection();
    for (size_t pick : picks) h.ui.SelectUnit(units[pick], false, false);
  }
  // Sorted, as Of() is, so the comparison ignores the order of selection.
  std::vector<uint32_t> Selected() const {
    std::vector<uint32_t> ids = h.ui.unitSelection.Selection();
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  std::vector<uint32_t> Of(std::initializer_list<size_t> picks) const {
    std::vector<uint32_t> ids;
    for (size_t pick : picks) ids.push_back(units[pick]);
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  ScreenHarness h;
  std::vector<uint32_t> units;
};

TEST_F(GroupKeys, TheDigitsPutTheSelectionOnAGroupAndRecallIt) {
  struct Step {
    const char* what;
    std::vector<size_t> selectFirst;  // empty: the selection stays
    int32_t action;
    int32_t group;
    std::vector<uint32_t> expected;
  };
  const std::vector<Step> steps = {
      {"Ctrl+1 makes units 0 and 1 group 1", {0, 1}, kSelectionToGroup, 1, Of({0, 1})},
      {"something else is selected", {3}, 0, 0, Of({3})},
      {"1 recalls group 1", {}, kSelectGroup, 1, Of({0, 1})},
      {"Ctrl+1 again: unit 2 alone is group 1, the others leave it", {2}, kSelectionToGroup, 1, Of({2})},
      {"1 recalls unit 2", {3}, kSelectGroup, 1, Of({2})},
      {"Ctrl+Shift+1 adds unit 0 to group 1", {0}, kAddSelectionToGroup, 1, Of({0})},
      {"1 recalls both", {3}, kSelectGroup, 1, Of({0, 2})},
      {"Ctrl+2 makes unit 3 group 2", {3}, kSelectionToGroup, 2, Of({3})},
      {"Shift+1 adds group 1 to the selection", {}, kAddGroup, 1, Of({0, 2, 3})},
      {"an empty group selects nothing", {1}, kSelectGroup, 9, Of({})},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // With no picks the last selection stays: Shift+1 starts from unit 3 and ends with units 0, 2
    // and 3.
    if (!step.selectFirst.empty()) Select(step.selectFirst);
    if (step.action != 0) h.HotKey(step.action, step.group);
    EXPECT_EQ(Selected(), step.expected);
  }
  EXPECT_EQ(LoadUnitField(h.world.FindUnitById(units[1])->rec.groupNumber), 0) << "left group 1";
  // Being selected together with group 1 did not move unit 3 out of group 2.
  EXPECT_EQ(LoadUnitField(h.world.FindUnitById(units[3])->rec.groupNumber), 2);
}

}  // namespace group_keys_test
