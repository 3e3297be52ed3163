// The unit bar screens that float over the map's stacks, "HUD_UNIT0" (closest) to "HUD_UNIT30"
// (farthest): a column of read-only bars, one per unit of the stack up to six, each filled to the
// unit's strength and readiness. Farther out the bars are shorter and thinner.
#include <string>

#include "screen_families/screen_parts.h"

using namespace layout;
using namespace screen_parts;

namespace {

constexpr int kLevels = 31;
constexpr int kBarsShown = 6;

}  // namespace

void HudScreens(ScreenList& list, std::deque<ScreenBuilder>& built) {
  for (int level = 0; level < kLevels; ++level) {
    const int width = level <= 10 ? 36 : level <= 20 ? 28 : 20;
    const int height = level <= 10 ? 4 : level <= 20 ? 3 : 2;
    const std::string name = "HUD_UNIT" + std::to_string(level);
    ScreenBuilder& s = built.emplace_back(list, name, At(0, 0, width + 2, kBarsShown * (height + 1) + 1), style::kNone);
    for (int i = 0; i < kBarsShown; ++i) {
      const std::string barName = "Unit" + std::to_string(i);
      Cobslidebar& bar =
          s.SlideBar(s.root(), barName.c_str(), At(1, 1 + i * (height + 1), width, height), 0, display::kStackUnitBar);
      bar.flags |= slide_bar_flags::kReadOnly;
      bar.udef = i;
    }
  }
}
