#pragma once
// The small screens the HUD pass floats over hexes: one screen file per zoom level of a family
// ("HUD_UNIT0" .. "HUD_UNIT30"), looked up once each; a level whose file is missing is remembered as
// missing and never looked up again.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "mapview/hex_stack_summary.h"
#include "mapview/visible_hexes.h"

class CHap;
class ScreenList;

inline constexpr int kHudLevels = 31;

// The HUD level of a zoom: the first level whose threshold is at least the zoom (a zoom on a
// threshold takes that level), or -1 past the last threshold.
int HudZoomLevel(float zoom);
// The farthest zoom of a level (its threshold), for the screens sized to fit a hex there.
float HudLevelZoom(int level);

class HudScreenCache {
 public:
  explicit HudScreenCache(std::string base) : base_(std::move(base)) {}
  // The family's screen of `level` (0 .. kHudLevels - 1), or null when it has no file.
  CHap* At(ScreenList& screens, int level);
  // Every level is looked up afresh (the screens were loaded again).
  void Forget();

 private:
  std::string base_;
  std::array<CHap*, kHudLevels> screens_{};
  std::array<bool, kHudLevels> looked_{};
};

// A visible hex with the units its unit bar shows, as the HUD pass last gathered it.
struct HudStack {
  uint32_t hex = 0;  // packed
  VisibleHex place;
  HexStackSummary summary;
};
