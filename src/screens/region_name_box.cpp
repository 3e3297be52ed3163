/*
 * Dresses a screen object as a region: SetRegionNameBox looks up the region and its owner's
 * colour, sets the frame, the tint or both, then builds the tooltip. SetFlagFrame changes only
 * frame and tint. Both pass flag numbers through FlagFrame, which keeps the frame within one
 * sheet.
 */
#include "screens/region_name_box.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "gui/gui_object.h"
#include "gui/gui_types.h"
#include "gui/ob_bitmap.h"
#include "mapview/owner_colours.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr int kLastFlagNumber = 1599;
constexpr int kFlagsPerSheet = 160;

void ApplyColour(Cobjects& object, uint32_t colour) {
  object.customColour = colour;
  object.runtimeFlags |= runtime_flags::kCustomColour;
}

// The format with its first "%s" replaced by the name; never read as a printf format.
std::string Formatted(std::string_view format, const std::string& name) {
  if (format.empty()) return name;
  const size_t at = format.find("%s");
  // Without a "%s" the name is left out and the format shows as written.
  if (at == std::string_view::npos) return std::string(format);
  return std::string(format.substr(0, at)) + name + std::string(format.substr(at + 2));
}

}  // namespace

// Flag 1,000 gives frame 40; 2,000 is first held to 1,599 and gives 159; a negative one gives 0.
int FlagFrame(int flag) { return std::clamp(flag, 0, kLastFlagNumber) % kFlagsPerSheet; }

void SetFlagFrame(Cobddbitmap& picture, int frame, uint32_t colour) {
  picture.currentFrame = static_cast<int16_t>(FlagFrame(frame));
  if (colour != kNoFlagColour) {
    ApplyColour(picture, colour);
  } else {
    // Only the flag bit is cleared; customColour keeps its old value.
    picture.runtimeFlags &= ~runtime_flags::kCustomColour;
  }
}

void SetRegionNameBox(CWorld& world, Cobjects& object, int region, bool flagMode, std::string_view format) {
  const CRegion* shown = world.PlayerRegion(region);
  if (shown == nullptr) return;
  const uint32_t colour = OwnerColour(world, region);
  if (object.type == gui_type::kDdBitmap) {
    auto& picture = static_cast<Cobddbitmap&>(object);
    picture.currentFrame = static_cast<int16_t>(flagMode ? FlagFrame(shown->flagNum) : kPlainRegionFrame);
    if (!flagMode && colour != kNoFlagColour) ApplyColour(object, colour);
  } else {
    ApplyColour(object, colour);
  }
  std::string tip = Formatted(format, shown->GetName(world));
  if (shown->LoadStatus() == region_status::kActiveHuman) {
    const std::string player = shown->GetDisplayName(world);
    // An empty player name would otherwise leave bare brackets after the region's name.
    if (!player.empty()) tip += " (" + player + ")";
  }
  object.SetToolTip(tip.c_str(), 0);
}
