// What building on a hex costs: the value of a unit of work, the materials it needs from the
// region's stocks of products 9 and 10, and the payment.
#include "regions/daily_map_pass_steps.h"
#include "units/unit_type_value.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr int kFirstMaterial = 9;
constexpr int kSecondMaterial = 10;
constexpr uint32_t kTypeNoCity = unit_type_flags2::kCity;

}  // namespace

// The type's full value is spread over its baseValue, so a type worth 600 with a baseValue of 200
// costs 3 a unit. A baseValue of 0 returns early because it is the divisor.
float TypeValuePerWork(const MapPassContext& pass, const UnitType& type, float scale, int regionNumber) {
  if (type.baseValue == 0.0f) return 0.0f;
  return UnitTypeValueAgainst(pass.world, type, 0, scale, regionNumber) / type.baseValue;
}

float TypeMapScale(const MapPassContext& pass, const UnitType& type) {
  const bool anyCoverage = (type.typeFlags2 & unit_type_flags2::kAnyCoverage) != 0;
  return anyCoverage && (type.typeFlags2 & kTypeNoCity) == 0 ? pass.hexSize : pass.mapScale;
}

// Raises only the day's need for both products and leaves the stocks alone, so a need is booked
// even for work that then goes without. A rate of 50, a baseValue of 100, s 2 and a map scale of
// 10 book 10 units; firstFactor weighs the first product alone.
WorkMaterials BookWorkNeeds(const MapPassContext& pass, CRegion& region, const UnitType& type, float s,
                            float firstFactor) {
  WorkMaterials materials;
  if (type.baseValue == 0.0f) return materials;
  materials.first = type.materialRates[0] / type.baseValue * s * pass.mapScale * firstFactor;
  materials.second = type.materialRates[1] / type.baseValue * s * pass.mapScale;
  region.productRows[kFirstMaterial].word[product_row::kNeededToday] += materials.first;
  region.productRows[kSecondMaterial].word[product_row::kNeededToday] += materials.second;
  return materials;
}

bool WorkMaterialsInStock(const CRegion& region, const WorkMaterials& materials) {
  // Both stocks must cover their need, and an exact match is enough.
  return materials.first <= region.productRows[kFirstMaterial].word[product_row::kStock] &&
         materials.second <= region.productRows[kSecondMaterial].word[product_row::kStock];
}

// Tests neither stock nor treasury: WorkMaterialsInStock must have held for these same materials
// if the stocks are to stay at or above 0.
void PayWork(CRegion& region, float cost, const WorkMaterials& materials) {
  region.treasury -= cost;
  region.dayConstructionSpending += cost;
  RegionProductRow& first = region.productRows[kFirstMaterial];
  RegionProductRow& second = region.productRows[kSecondMaterial];
  first.word[product_row::kStock] -= materials.first;
  first.word[product_row::kUsedToday] += materials.first;
  second.word[product_row::kStock] -= materials.second;
  second.word[product_row::kUsedToday] += materials.second;
}
