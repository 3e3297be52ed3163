#include "screens/side_display_cases.h"

#include "data/localized_texts.h"
#include "regions/side_name.h"
#include "regions/sphere_bands.h"
#include "screens/display_case_helpers.h"
#include "world/region.h"

namespace {

// Leanings beyond this either way are the left's and the right's; between them the centre's.
constexpr float kLeaningLimit = 0.4f;

int LevelBand(const DisplayCall& call) { return SphereBand(call.sources.region->sphere); }

// 0 left, 1 centre, 2 right: the entries of "politic".
int LeaningBand(float politic) {
  if (politic < -kLeaningLimit) return 0;
  return politic > kLeaningLimit ? 2 : 1;
}

// 2152
void LevelColourWord(DisplayCall& call) { call.HandText(LocalizedEntry(LocalTexts().spherecolors, LevelBand(call))); }

// 2153
void LevelPicture(DisplayCall& call) {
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
  const int band = LeaningBand(call.sources.region->politic);
  ShowFrame(call, band);
  ShowValue(call, band);
  ShowToolTip(call, LocalizedEntry(LocalTexts().politic, band));
}

// 1878
void LeaningWord(DisplayCall& call) {
  call.HandText(LocalizedEntry(LocalTexts().politic, LeaningBand(call.sources.region->politic)));
}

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
