#pragma once
// Gauges of the relations between two regions and of a region's standing: a slide bar whose
// position shows the value on its scale and whose tooltip says it in words. Region numbers that
// name no region leave the bar as it is.
#include <cstdint>
#include <string>

class Cobslidebar;
class CWorld;
struct LocalizedTexts;

// Where the gauges' tooltip formats live among the localised phrases; each "%s" takes the next of
// the texts the gauge names.
namespace gauge_phrase {
inline constexpr int kTension = 70;          // A, the tension in percent, B
inline constexpr int kWeightedOpinion = 71;  // A, the relation word, B
inline constexpr int kOpinion = 72;          // A, the relation word, B
inline constexpr int kIntegrity = 73;        // A, the integrity in percent
inline constexpr int kRelationTension = 74;  // A, B, the tension word
inline constexpr int kWorldIntegrity = 75;   // A, the relation word
inline constexpr int kSubsidy = 76;          // A, the rating in percent
}  // namespace gauge_phrase

// The word tables: seven relation words ("wmopinion", 0..6) and the tension words ("hotrelations",
// 1..3). Rounding is to the nearest whole number, halves away from zero.
int RelationWordIndex(float value, float scale);  // round(value x scale) held to 0..6
int TensionWordIndex(float tension);              // round(tension x 2.5 + 1.25) held to 1..3

// A's tension toward B (at most 1.0) on a scale of 1.
void SetTensionGauge(CWorld& world, const LocalizedTexts& texts, Cobslidebar& bar, int a, int b);
// A's regard for B plus 1.0 on a scale of 2 (the weighted opinion).
void SetWeightedOpinionGauge(CWorld& world, const LocalizedTexts& texts, Cobslidebar& bar, int a, int b);
// A's opinion of B plus 1.0 on a scale of 2.
void SetOpinionGauge(CWorld& world, const LocalizedTexts& texts, Cobslidebar& bar, int a, int b);
// A's treaty integrity plus its international standing on a scale of 2.
void SetIntegrityGauge(CWorld& world, const LocalizedTexts& texts, Cobslidebar& bar, int a);
// The relation tension of A toward B (CRegion::GetRelationTension) on a scale of 1.
void SetRelationTensionGauge(CWorld& world, const LocalizedTexts& texts, Cobslidebar& bar, int a, int b);
// A's world integrity on a scale of 1.
void SetWorldIntegrityGauge(CWorld& world, const LocalizedTexts& texts, Cobslidebar& bar, int a);
// A's domestic subsidy rating on a scale of 1.
void SetSubsidyGauge(CWorld& world, const LocalizedTexts& texts, Cobslidebar& bar, int a);
