// 1643: the overview's word for the bound region's band on the measure the bound value names.
#include "screens/status_band_display_cases.h"

#include "screens/display_case_helpers.h"
#include "screens/status_band.h"

namespace {

void RegionStatusBand(DisplayCall& call) {
  const CRegion* region = call.sources.region;
  if (region == nullptr) return;
  const int band = GetStatusBand(call.context.world, *region, BoundNumber(call));
  call.HandText(LocalizedEntry(LocalTexts().regionoverview, band));
}

constexpr CaseEntry kCases[] = {
    {1643, RegionStatusBand},
};

}  // namespace

std::span<const CaseEntry> StatusBandDisplayCases() { return kCases; }
