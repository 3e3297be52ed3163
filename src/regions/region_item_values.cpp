// Data of the items a region researches or builds: technologies (kind 1) and unit types (kind 2).
#include <cstddef>
#include <iterator>

#include "regions/region_values.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr int kTechKind = 1;
constexpr int kUnitTypeKind = 2;
constexpr char kUnknownTechName[] = "Unknown";

const TechRecord* TechAt(const CWorld& world, int kind, int index) {
  if (kind != kTechKind || index <= 0 || static_cast<size_t>(index) >= world.techs.size()) return nullptr;
  return &world.techs[static_cast<size_t>(index)];
}

const UnitType* UnitTypeAt(const CWorld& world, int kind, int index) {
  if (kind != kUnitTypeKind || index <= 0 || static_cast<size_t>(index) >= world.unitTypes.size()) return nullptr;
  return &world.unitTypes[static_cast<size_t>(index)];
}

// The strength at which a unit type's value is quoted: one element for a fixed-scale type, else the
// world's default strength of its class (twice class 14's for the group-12 types of that class).
float BaseStrength(const CWorld& world, const UnitType& type) {
  if ((type.typeFlags & unit_type_flags::kFixedScale) != 0) return 1.0f;
  if (!world.economy) return 0.0f;
  constexpr uint8_t kDoubledGroup = 12;
  constexpr uint8_t kDoubledClass = 14;
  const auto& strengths = world.economy->battStrDefault;
  if (type.group == kDoubledGroup && type.classIndex == kDoubledClass) return 2.0f * strengths[kDoubledClass];
  return type.classIndex < std::size(strengths) ? strengths[type.classIndex] : 0.0f;
}

// A unit type's value at a strength: its base value per unit of strength.
float UnitTypeValueAt(const UnitType& type, float strength) { return type.baseValue * strength; }

}  // namespace

std::string CRegion::GetTechName(const CWorld& world, int techId) const {
  const TechRecord* tech = TechAt(world, kTechKind, techId);
  return tech != nullptr && tech->category != 0 ? tech->name : kUnknownTechName;
}

std::string CRegion::GetItemName(const CWorld& world, int kind, int index) const {
  if (const TechRecord* tech = TechAt(world, kind, index)) return tech->name;
  if (const UnitType* type = UnitTypeAt(world, kind, index)) return type->name;
  return {};
}

int CRegion::GetItemPrerequisite(const CWorld& world, int kind, int index, int k) const {
  if (k < 0 || k >= 2) return 0;
  if (const TechRecord* tech = TechAt(world, kind, index)) return tech->prerequisites[k];
  if (const UnitType* type = UnitTypeAt(world, kind, index)) return type->requiredTechs[k];
  return 0;
}

float CRegion::GetTechResearchValue(const CWorld& world, int kind, int index, int k) const {
  const TechRecord* tech = TechAt(world, kind, index);
  constexpr int kValueColumns = static_cast<int>(std::size(StoredTech{}.values36));
  return tech != nullptr && k >= 0 && k < kValueColumns ? tech->values36[k] : 0.0f;
}

float CRegion::GetItemValue(const CWorld& world, int kind, int index) const {
  if (const TechRecord* tech = TechAt(world, kind, index)) return tech->cost;
  if (const UnitType* type = UnitTypeAt(world, kind, index))
    return UnitTypeValueAt(*type, BaseStrength(world, *type)) * UnitCategoryWeight(type->category);
  return 0.0f;
}

float CRegion::GetItemCostRatio(const CWorld& world, int kind, int index, float x) const {
  float numerator = 0.0f;
  float denominator = 0.0f;
  if (const TechRecord* tech = TechAt(world, kind, index)) {
    numerator = tech->time;
    denominator = tech->cost;
  } else if (const UnitType* type = UnitTypeAt(world, kind, index)) {
    const float weight = UnitCategoryWeight(type->category);
    numerator = UnitTypeValueAt(*type, x) * weight;
    denominator = UnitTypeValueAt(*type, BaseStrength(world, *type)) * weight;
  }
  // An item of no cost (or no value at base strength) has no ratio.
  return denominator != 0.0f ? numerator / denominator : 0.0f;
}
