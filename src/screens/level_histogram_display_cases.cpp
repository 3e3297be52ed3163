// 2098: of the regions CountPlayersAtLevel counts (active, without a parent region, by sphere band
// 0..4), the share at band BV or above: the bar's range is all of them, its position and its thumb
// those from BV up. The object takes style 105 + BV. The spheres change at the end of a day: they are
// read under the simulation lock, taken only when it is free at once.
#include "screens/level_histogram_display_cases.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "gui/ob_slide_bar.h"
#include "regions/count_players_at_level.h"
#include "screens/display_case_helpers.h"
#include "screens/simulation_try_lock.h"

namespace {

constexpr int kLevels = 5;
constexpr int32_t kFirstLevelStyle = 105;

void LevelHistogramBar(DisplayCall& call) {
  call.KeepText();
  Cobslidebar* bar = call.views.slideBar;
  if (bar == nullptr) return;
  const int32_t from = BoundNumber(call);
  CWorld& world = call.context.world;
  const std::unique_lock<std::recursive_mutex> still = TrySimulationLock(world);
  if (!still.owns_lock()) return;
  int32_t total = 0;
  int32_t atOrAbove = 0;
  for (int level = 0; level < kLevels; ++level) {
    const int count = CountPlayersAtLevel(world, level);
    total += count;
    if (level >= from) atOrAbove += count;
  }
  bar->SetRange(total);
  bar->SetPositionFromInt(atOrAbove);
  bar->SetTabFromInt(atOrAbove);
  // A bound number from a screen may be any: the style is held to the integers (a number outside the
  // style table draws as style 0).
  const int64_t style = int64_t{kFirstLevelStyle} + from;
  call.object.style = static_cast<int32_t>(std::clamp<int64_t>(style, INT32_MIN, INT32_MAX));
}

constexpr CaseEntry kCases[] = {
    {2098, LevelHistogramBar},
};

}  // namespace

std::span<const CaseEntry> LevelHistogramDisplayCases() { return kCases; }
