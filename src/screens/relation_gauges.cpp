/*
 * Turns one region's figures, or its attitude toward a second region, into a slide bar's range,
 * position and tooltip. Each setter looks up its regions by number, derives a value, picks a
 * phrase and its fillers, and passes them to ShowOnGauge, which alone touches the bar. When a
 * region isn't found, the setter returns early and the bar keeps its former range, position and
 * tooltip. The two index helpers choose the word in the tooltip and never move the bar.
 */
#include "screens/relation_gauges.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "data/localized_texts.h"
#include "data/number_text.h"
#include "gui/ob_slide_bar.h"
#include "regions/news_text.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr size_t kTooltipChars = 255;

// Clamping comes before the cast, so huge or infinite values end at a bound. NaN would pass
// through the clamp and has no defined int conversion, hence the early return of low.
int RoundedIndex(double value, int low, int high) {
  if (std::isnan(value)) return low;
  return static_cast<int>(std::clamp(std::round(value), static_cast<double>(low), static_cast<double>(high)));
}

// A whole percentage with the " %" suffix, as the gauges word it.
std::string Percent(double value) {
  // Callers scale the value to hundredths first, so 37 gives 37 %.
  char buffer[kNumberTextChars + 1];
  return FormatNumberText(buffer, value, false, 0, "", false, " %", false, false);
}

// The common steps: the scale, the position, the tooltip.
void ShowOnGauge(Cobslidebar& bar, float value, float scale, const std::string& format,
                 const std::array<std::string, 4>& texts) {
  bar.SetRangeFromFloat(scale);
  bar.SetPositionFromFloat(value);
  const std::string tip = FillNewsTemplate(format, texts, kTooltipChars);
  bar.SetToolTip(tip.c_str(), 0);
}

// The record of a region number, or null.
const CRegion* Region(CWorld& world, int number) { return world.PlayerRegion(number); }

// An index outside the array reads as 0: no tension, but the middle of the bar for feelings, which
// get 1.0 added.
float Towards(const float (&values)[256], int other) { return other >= 0 && other < 256 ? values[other] : 0.0f; }

// A's feeling toward B (one of its per-region arrays, -1..1) plus 1.0 on a scale of 2, worded.
void SetFeelingGauge(CWorld& world, const LocalizedTexts& texts, Cobslidebar& bar, int a, int b,
                     float (RegionRecord::*feelings)[256], int phrase) {
  const CRegion* from = Region(world, a);
  const CRegion* to = Region(world, b);
  if (from == nullptr || to == nullptr) return;
  // A feeling of -0.5 becomes 0.5, a quarter of the bar, and word round(0.5 * 3) = 2; a feeling of
  // 0 gives the middle word, 3.
  const float value = Towards(from->*feelings, b) + 1.0f;
  ShowOnGauge(
      bar, value, 2.0f, LocalizedEntry(texts.localphrases, phrase),
      {from->GetName(world), LocalizedEntry(texts.wmopinion, RelationWordIndex(value, 3.0f)), to->GetName(world), {}});
}

}  // namespace

// The scale sets how soon the top word, 6, is reached: at 3 from a value of about 1.83, at 8 from
// 0.6875.
int RelationWordIndex(float value, float scale) { return RoundedIndex(static_cast<double>(value) * scale, 0, 6); }

// Tension 0 gives 1.25 and so word 1, 0.2 gives 1.75 and word 2, and from 0.5 on it is word 3.
int TensionWordIndex(float tension) { return RoundedIndex(static_cast<double>(tension) * 2.5 + 1.25, 1, 3); }

void SetTensionGauge(CWorld& world, const LocalizedTexts& texts, Cobslidebar& bar, int a, int b) {
  const CRegion* from = Region(world, a);
  const CRegion* to = Region(world, b);
  if (from == nullptr || to == nullptr) return;
  // Only the top is capped, so bar and percentage agree at 100 % for larger tensions.
  const float value = std::min(Towards(from->tension, b), 1.0f);
  ShowOnGauge(bar, value, 1.0f, LocalizedEntry(texts.localphrases, gauge_phrase::kTension),
              {from->GetName(world), Percent(value * 100.0), to->GetName(world), {}});
}

void SetWeightedOpinionGauge(CWorld& world, const LocalizedTexts& texts, Cobslidebar& bar, int a, int b) {
  SetFeelingGauge(world, texts, bar, a, b, &CRegion::regard, gauge_phrase::kWeightedOpinion);
}

void SetOpinionGauge(CWorld& world, const LocalizedTexts& texts, Cobslidebar& bar, int a, int b) {
  SetFeelingGauge(world, texts, bar, a, b, &CRegion::opinion, gauge_phrase::kOpinion);
}

void SetIntegrityGauge(CWorld& world, const LocalizedTexts& texts, Cobslidebar& bar, int a) {
  const CRegion* region = Region(world, a);
  if (region == nullptr) return;
  // Two ratings are added on a scale of 2, hence the factor 50: 0.8 + 0.6 = 1.4 reads 70 %.
  const float value = region->treatyIntegrity + region->internationalStanding;
  ShowOnGauge(bar, value, 2.0f, LocalizedEntry(texts.localphrases, gauge_phrase::kIntegrity),
              {region->GetName(world), Percent(value * 50.0), {}, {}});
}

void SetRelationTensionGauge(CWorld& world, const LocalizedTexts& texts, Cobslidebar& bar, int a, int b) {
  const CRegion* from = Region(world, a);
  const CRegion* to = Region(world, b);
  if (from == nullptr || to == nullptr) return;
  const float value = from->GetRelationTension(world, b);
  // Here the fillers are both names and then the word, unlike SetTensionGauge, which puts its
  // percentage between the names.
  ShowOnGauge(
      bar, value, 1.0f, LocalizedEntry(texts.localphrases, gauge_phrase::kRelationTension),
      {from->GetName(world), to->GetName(world), LocalizedEntry(texts.hotrelations, TensionWordIndex(value)), {}});
}

void SetWorldIntegrityGauge(CWorld& world, const LocalizedTexts& texts, Cobslidebar& bar, int a) {
  const CRegion* region = Region(world, a);
  if (region == nullptr) return;
  const float value = region->worldIntegrity;
  ShowOnGauge(bar, value, 1.0f, LocalizedEntry(texts.localphrases, gauge_phrase::kWorldIntegrity),
              {region->GetName(world), LocalizedEntry(texts.wmopinion, RelationWordIndex(value, 8.0f)), {}, {}});
}

void SetSubsidyGauge(CWorld& world, const LocalizedTexts& texts, Cobslidebar& bar, int a) {
  const CRegion* region = Region(world, a);
  if (region == nullptr) return;
  const float value = region->domSubsidyRating;
  ShowOnGauge(bar, value, 1.0f, LocalizedEntry(texts.localphrases, gauge_phrase::kSubsidy),
              {region->GetName(world), Percent(value * 100.0), {}, {}});
}
