// The screens that float over the map's hexes, one per zoom level from 0 (closest) to 30 (farthest).
// The unit bars over stacks, "HUD_UNIT0" .. "HUD_UNIT30": a column of read-only bars, one per unit
// of the stack up to six, each filled to the unit's strength and readiness, and, where the hexes lie
// far enough apart, the flag of the stack's nation beside them. Each level's screen,
// with the owner strip the pass draws left of it, fits one hex at the level's farthest zoom: as
// many bars as the hex is high and as wide as the columns are apart, so that the bars of
// neighbouring stacks (an army standing hex by hex) never cover each other; farther out the bars
// are fewer, shorter and thinner, one at least. The city labels, "HUD_COMPLEX0" .. "HUD_COMPLEX30": the hex's place
// name on a translucent panel centred under the hex; from level 21 on in smaller letters. The area badges, "HUD_BZ0" ..
// "HUD_BZ30": a small framed square on the hex centre, smaller farther out. The theatre badges, "HUD_TH0" ..
// "HUD_TH30": the theatre's name on a panel below the city label's place, on the theatre's centre hex.
#include "mapview/hud_screens.h"

#include <algorithm>
#include <string>

#include "screen_families/screen_parts.h"

using namespace layout;
using namespace screen_parts;

namespace {

constexpr int kLevels = 31;
constexpr int kMostBars = 6;
constexpr int kStripWidth = 3;  // the owner strip the pass draws left of the screen
constexpr int kNarrowestBar = 6, kWidestBar = 36;
constexpr int kEmblemWidth = 15, kEmblemHeight = 10;  // a flag's cell, quartered
constexpr float kHexHeight = 22.0f, kColumnStep = 18.0f;  // map pixels
constexpr int kHudHexByte = 2;                            // binding byte of the hex
constexpr uint8_t kHudHex = 2;                            // the hex the HUD pass is drawing
constexpr int32_t kCentred = 6;                           // a text's justification: the right and centre bits
// The label's panel starts this far below the screen's top, which the pass puts 16 pixels above
// the hex centre: the label shows under the hex, clear of the unit bars above it.
constexpr int kLabelTop = 30;
// The hex centre lies this far below the screen's top.
constexpr int kCentreBelowTop = 16;
constexpr int kTheatreTop = 52;  // under the city label's panel

// A badge's side at a level: smaller as the map zooms out.
int BadgeSide(int level) { return level <= 10 ? 12 : level <= 20 ? 10 : 8; }

}  // namespace

void HudScreens(ScreenList& list, std::deque<ScreenBuilder>& built) {
  for (int level = 0; level < kLevels; ++level) {
    const int height = level <= 10 ? 4 : level <= 20 ? 3 : 2;
    const float zoom = HudLevelZoom(level);
    const int hexHigh = static_cast<int>(kHexHeight / zoom), columnsApart = static_cast<int>(kColumnStep / zoom);
    const int bars = std::clamp((hexHigh - 1) / (height + 1), 1, kMostBars);
    const int width = std::clamp(columnsApart - kStripWidth - 2, kNarrowestBar, kWidestBar);
    const bool emblem = columnsApart >= width + 2 + kStripWidth + kEmblemWidth + 2;
    const std::string name = "HUD_UNIT" + std::to_string(level);
    ScreenBuilder& s = built.emplace_back(
        list, name, At(0, 0, width + 2 + (emblem ? kEmblemWidth + 2 : 0), bars * (height + 1) + 1), style::kNone);
    for (int i = 0; i < bars; ++i) {
      const std::string barName = "Unit" + std::to_string(i);
      Cobslidebar& bar =
          s.SlideBar(s.root(), barName.c_str(), At(1, 1 + i * (height + 1), width, height), 0, display::kStackUnitBar);
      bar.flags |= slide_bar_flags::kReadOnly;
      bar.udef = i;
      bar.toolTips[0] = "A unit here: its strength and readiness";
    }
    // Where the hexes lie far enough apart, the flag of the stack's nation beside its bars.
    if (emblem) {
      s.Picture(s.root(), "Emblem", At(width + 3, 1, kEmblemWidth, kEmblemHeight), bitmap::kFirstFlag).data =
          display::kUnitFlagEmblem;
    }
  }
  for (int level = 0; level < kLevels; ++level) {
    const bool small = level > 20;
    const int width = small ? 72 : 96, height = small ? 14 : 18;
    const std::string name = "HUD_COMPLEX" + std::to_string(level);
    ScreenBuilder& s = built.emplace_back(list, name, At(0, 0, width, kLabelTop + height), style::kNone);
    Cobbox& panel = s.Box(s.root(), "Panel", At(0, kLabelTop, width, height), style::kPanel);
    Cobstring& label =
        s.Text(panel, "Place", At(2, 1, width - 4, height - 2), small ? style::kSmallText : style::kText, "", kCentred);
    label.data = display::kHexPlaceName;
    label.udefxc[kHudHexByte] = kHudHex;
  }
  for (int level = 0; level < kLevels; ++level) {
    const int side = BadgeSide(level);
    const std::string name = "HUD_BZ" + std::to_string(level);
    ScreenBuilder& s = built.emplace_back(list, name, At(0, 0, side, kCentreBelowTop + 1 + side), style::kNone);
    Cobbox& badge = s.Box(s.root(), "Area", At(0, kCentreBelowTop + 1, side, side), style::kHighlight);
    badge.toolTips[0] = "An area of the selected theatre that we know";
  }
  for (int level = 0; level < kLevels; ++level) {
    const bool small = level > 20;
    const int width = small ? 120 : 160, height = small ? 14 : 18;  // theatres have long names
    const std::string name = "HUD_TH" + std::to_string(level);
    ScreenBuilder& s = built.emplace_back(list, name, At(0, 0, width, kTheatreTop + height), style::kNone);
    Cobbox& panel = s.Box(s.root(), "Panel", At(0, kTheatreTop, width, height), style::kPanel);
    Cobstring& label = s.Text(panel, "Theatre", At(2, 1, width - 4, height - 2),
                              small ? style::kSmallText : style::kHeading, "", kCentred);
    label.data = display::kHexTheatreName;
    label.udefxc[kHudHexByte] = kHudHex;
  }
}
