// 1643: the overview's word for the bound region's band on the measure the bound value names. The
// figures and the technologies known change in a tick: they are read under the simulation lock,
// taken only when it is free at once.
#include "screens/status_band_display_cases.h"

#include "screens/display_case_helpers.h"
#include "screens/simulation_try_lock.h"
#include "screens/status_band.h"

namespace {

void RegionStatusBand(DisplayCall& call) {
  const CRegion* region = call.sources.region;
  if (region == nullptr) return;
  const std::unique_lock<std::recursive_mutex> still = TrySimulationLock(call.context.world);
  if (!still.owns_lock()) return KeepAsShown(call);
  const int band = GetStatusBand(call.context.world, *region, BoundNumber(call));
  call.HandText(LocalizedEntry(LocalTexts().regionoverview, band));
}

constexpr CaseEntry kCases[] = {
    {1643, RegionStatusBand},
};

}  // namespace

std::span<const CaseEntry> StatusBandDisplayCases() { return kCases; }
