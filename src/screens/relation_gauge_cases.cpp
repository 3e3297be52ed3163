#include "screens/relation_gauge_cases.h"

#include "data/localized_texts.h"
#include "gui/ob_slide_bar.h"
#include "screens/relation_gauges.h"
#include "world/region.h"
#include "world/world.h"

namespace {

using PairGauge = void (*)(CWorld&, const LocalizedTexts&, Cobslidebar&, int, int);
using RegionGauge = void (*)(CWorld&, const LocalizedTexts&, Cobslidebar&, int);

int BoundNumber(const DisplayCall& call) { return call.sources.value.NumberOr(0); }

// The shown region toward the bound region number; on while they differ.
template <PairGauge Gauge>
void TowardBound(DisplayCall& call) {
  call.checked = call.sources.shownRegion != BoundNumber(call);
  if (call.views.slideBar != nullptr)
    Gauge(call.context.world, LocalTexts(), *call.views.slideBar, call.sources.shownRegion, BoundNumber(call));
}

template <RegionGauge Gauge>
void OfShown(DisplayCall& call) {
  if (call.views.slideBar != nullptr)
    Gauge(call.context.world, LocalTexts(), *call.views.slideBar, call.sources.shownRegion);
}

int BoundRegionNumber(const DisplayCall& call) {
  return call.sources.region != nullptr ? call.sources.region->regionNumber : 0;
}

// The bound region's relation tension toward the bound value's region, shown while they differ.
void RelationTension(DisplayCall& call) {
  const int region = BoundRegionNumber(call);
  call.visible = region != BoundNumber(call);
  if (call.visible && call.views.slideBar != nullptr)
    SetRelationTensionGauge(call.context.world, LocalTexts(), *call.views.slideBar, region, BoundNumber(call));
}

// A neutral region's panel: the bound value's region's tension toward the bound region, shown only
// while the bound region neither is it nor is allied with it or at war with it.
void NeutralRegionTension(DisplayCall& call) {
  const CRegion* region = call.sources.region;
  call.visible = region != nullptr && region->GetRelationClass(false, BoundNumber(call)) == 2;
  if (call.visible && call.views.slideBar != nullptr)
    SetTensionGauge(call.context.world, LocalTexts(), *call.views.slideBar, BoundNumber(call), region->regionNumber);
}

constexpr CaseEntry kGaugeCases[] = {
    {614, TowardBound<SetOpinionGauge>},
    {615, TowardBound<SetWeightedOpinionGauge>},
    {616, TowardBound<SetTensionGauge>},
    {617, OfShown<SetIntegrityGauge>},
    {618, OfShown<SetWorldIntegrityGauge>},
    {619, OfShown<SetSubsidyGauge>},
    {1732, RelationTension},
    {1928, NeutralRegionTension},
};

}  // namespace

std::span<const CaseEntry> RelationGaugeCases() { return kGaugeCases; }
