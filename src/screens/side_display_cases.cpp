/*
 * Each case turns a side or leaning number into text, a picture frame, an object value or a
 * tooltip on its DisplayCall. The number comes from the bound region, through SphereBand or
 * GetPoliticBand, or straight from the bound number. The table ties each display id to its
 * function, and SideDisplayCases hands that table out.
 */
#include "screens/side_display_cases.h"

#include <atomic>

#include "data/localized_texts.h"
#include "regions/politic_band.h"
#include "regions/side_name.h"
#include "regions/sphere_bands.h"
#include "screens/display_case_helpers.h"
#include "world/region.h"

namespace {

// The bound region's sphere band; the sphere is read whole, as the simulation thread changes it.
int LevelBand(const DisplayCall& call) {
  // atomic_ref needs a non-const float, hence the cast; the value is only loaded. Relaxed order
  // gives no ordering with the region's other fields.
  const float& sphere = call.sources.region->sphere;
  return SphereBand(std::atomic_ref<float>(const_cast<float&>(sphere)).load(std::memory_order_relaxed));
}

// 2152
void LevelColourWord(DisplayCall& call) { call.HandText(LocalizedEntry(LocalTexts().spherecolors, LevelBand(call))); }

// 2153
void LevelPicture(DisplayCall& call) {
  // Read once, so the frame and the tooltip agree even if the sphere changes between the two
  // calls.
  const int band = LevelBand(call);
  ShowFrame(call, band);
  ShowToolTip(call, FormatSideName(call.context.world, band));
}

// 2219
void LevelName(DisplayCall& call) { call.HandText(FormatSideName(call.context.world, LevelBand(call))); }

// 2223
void SideName(DisplayCall& call) { call.HandText(FormatSideName(call.context.world, BoundNumber(call))); }

// 2371
void SideNameTip(DisplayCall& call) { ShowToolTip(call, FormatSideName(call.context.world, BoundNumber(call))); }

// 1461: the band as the picture's frame and the object's value, its word as the tooltip.
void LeaningPicture(DisplayCall& call) {
  const int band = GetPoliticBand(*call.sources.region);
  ShowFrame(call, band);
  ShowValue(call, band);
  ShowToolTip(call, LocalizedEntry(LocalTexts().politic, band));
}

// 1878
void LeaningWord(DisplayCall& call) {
  call.HandText(LocalizedEntry(LocalTexts().politic, GetPoliticBand(*call.sources.region)));
}

// Functions that dereference the bound region are wrapped in WithRegion; the two that use only the
// bound number stand bare.
constexpr CaseEntry kCases[] = {
    {1461, WithRegion<LeaningPicture>},
    {1878, WithRegion<LeaningWord>},
    {2152, WithRegion<LevelColourWord>},
    {2153, WithRegion<LevelPicture>},
    {2219, WithRegion<LevelName>},
    {2223, SideName},
    {2371, SideNameTip},
};

}  // namespace

std::span<const CaseEntry> SideDisplayCases() { return kCases; }
