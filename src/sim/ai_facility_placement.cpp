// The operations planner's production facilities: beside an installation whose day it is, a facility
// for a product the world market pays well for (hot) or the region lacks (short), at a rhythm and
// behind treasury gates, of a type whose inputs the hex can still feed.
#include <array>
#include <bit>
#include <cstdint>

#include "sim/ai_operations_pass.h"
#include "world/command_codes.h"
#include "world/hex_cell.h"
#include "world/region.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr int kProducts = 11;
constexpr int kRetryProducts = 6;
constexpr int kUnitKinds = 6;
// The facility types by product, first and second choice (0: none).
constexpr std::array<uint16_t, kProducts> kFirstTypes = {21010, 21013, 21014, 21017, 21025, 21028, 21032, 0, 0, 0, 0};
constexpr std::array<uint16_t, kProducts> kSecondTypes = {21011, 21015, 0,     21019, 0,    21029,
                                                          0,     21042, 21050, 21055, 21060};

constexpr float kHotSellRatio = 0.7f;
constexpr float kHotPriceFactor = 1.1f;
constexpr float kLowBuyRatio = 0.9f;
constexpr float kLeastTreasury = 1.3e8f;
constexpr float kRichTreasury = 1e9f;
constexpr float kComfortableTreasury = 3e8f;
constexpr uint32_t kLandBuildOrders = 0x1008;
constexpr uint32_t kLandHotOrders = 0x10;
constexpr uint32_t kTreasuryFacilityOrders = 0x40;
constexpr uint32_t kConsumptionNotCovered = 0x4;  // product row flag
constexpr uint32_t kCityType = 0x40;              // second type flags
constexpr uint32_t kOwnDemand = 0x400;
constexpr uint32_t kFacilityUnit = 0x1000;   // unit flags
constexpr uint32_t kMarketTerrainRow = 0x1;  // a world row's flags: the lower table counts
constexpr int kLevelTable = 4;               // hexResMults: 4 lower entries, then 4 upper

// The market's view of a product and the region's.
struct ProductState {
  bool hot = false;
  bool shortOf = false;
  float price = 0.0f;
  float buyRatio = 0.0f;
  float demandBase = 0.0f;
};

ProductState StateOf(const OperationsPass& pass, int p) {
  const WorldMarketRow& market = pass.world.economy->rows[p];
  const RegionProductRow& row = pass.region.productRows[p];
  ProductState state;
  state.demandBase = row.word[product_row::kPrice];
  state.price = market.price;
  state.buyRatio = market.buyRatio;
  state.hot = market.sellRatio > kHotSellRatio && market.price > kHotPriceFactor * state.demandBase;
  state.shortOf = row.word[product_row::kProduction] < row.word[product_row::kTotalDemand];
  return state;
}

// The rhythm in days (v mod q) of facilities for the product; 0 for none.
int Period(const OperationsPass& pass, int p, const ProductState& s) {
  if (pass.region.LoadStatus() != region_status::kActiveHuman) {
    if (s.hot) return s.shortOf ? 1 : 10;
    return s.shortOf && s.price > kHotPriceFactor * s.demandBase ? 20 : 0;
  }
  const uint32_t land = pass.working.settingRows[department::kLand].orders;
  const uint32_t treasury = pass.working.settingRows[department::kTreasury].orders;
  int t = 0;
  if ((land & kLandBuildOrders) != 0 && (s.shortOf || s.hot)) t = 40;
  if ((land & kLandHotOrders) != 0 && s.hot) t += 30;
  if ((treasury & kTreasuryFacilityOrders) != 0 && (pass.region.productRows[p].flags & kConsumptionNotCovered) == 0 &&
      pass.region.confirmed.productBlocks[p].word[1] >= 1.0f)
    t += 10;
  if (t == 0) return 0;
  int q = 100 - t;
  if (s.shortOf) q /= 2;
  if (s.hot) q /= 2;
  return q;
}

bool TreasuryAllows(const CRegion& region, const ProductState& s) {
  const float t = region.treasury;
  return t >= kLeastTreasury && (t >= kRichTreasury || s.hot) &&
         (t >= kComfortableTreasury || s.buyRatio <= kLowBuyRatio);
}

// Whether the region's finances run a deficit: the working state's income lines below its outlays.
bool BalanceFails(const RegionState& working) {
  return working.consumptionValue + working.incomeTotal < working.productionValue + working.expenseTotal;
}

bool KindOnHex(OperationsPass& pass, uint32_t cell, uint32_t kind) {
  bool found = false;
  pass.world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    found = unit.IsStructure() && unit.IsLive() && unit.type != nullptr && unit.rec.category == kind;
    return !found;
  });
  return found;
}

// Whether the hex can still feed a facility of `type`: a product it takes whose supply at the hex (the
// level's share plus the inputs of the facilities standing there, up to the level's cap) is below the cap.
bool HexFeeds(OperationsPass& pass, uint32_t cell, const UnitType& type) {
  std::array<float, kProducts> shared{};
  std::array<float, kProducts> own{};
  pass.world.ForEachUnitOnHex(cell, [&](CUnitList& unit) {
    if (!unit.IsLive() || unit.type == nullptr || (unit.rec.flags & kFacilityUnit) == 0 || !unit.type->production)
      return true;
    std::array<float, kProducts>& sum = (unit.type->typeFlags2 & kOwnDemand) != 0 ? own : shared;
    for (int j = 0; j < kProducts; ++j) sum[j] += (*unit.type->production)[j];
    return true;
  });
  const uint32_t* entry = pass.world.map.ValueEntry(cell);
  const uint16_t levels = entry != nullptr ? HexResourceLevels(*entry) : 0;
  const WorldEconomyTable& economy = *pass.world.economy;
  for (int j = 0; j < kProducts; ++j) {
    const int level = j < 8 ? (levels >> (2 * j)) & 0x3 : 0;
    const float cap = economy.hexResMults[kLevelTable + level];
    const float base = (economy.rows[j].terrainFlags & kMarketTerrainRow) != 0 ? economy.hexResMults[level] : 0.0f;
    const float supply = (shared[j] <= cap ? base + shared[j] : cap) + own[j];
    if ((*type.production)[j] > 0.0f && supply < cap) return true;
  }
  return false;
}

int FacilityType(OperationsPass& pass, uint32_t cell, int p, const ProductState& s) {
  int k = kFirstTypes[p];
  if (k != 0 && static_cast<size_t>(k) < pass.world.unitTypes.size()) {
    const UnitType& type = pass.world.unitTypes[static_cast<size_t>(k)];
    if ((type.typeFlags2 & kOwnDemand) == 0 && (type.typeFlags & unit_type_flags::kStructure) != 0 && type.production &&
        !HexFeeds(pass, cell, type))
      k = 0;
  }
  if (k == 0 && s.hot && pass.v % 7 == 0) k = kSecondTypes[p];
  return k;
}

}  // namespace

void PlaceProductionFacility(OperationsPass& pass, const UnitType& installation, uint32_t hex, uint32_t cell) {
  if (pass.world.economy == nullptr) return;
  int p = static_cast<int>(pass.v % kProducts);
  ProductState s = StateOf(pass, p);
  if (!s.hot && !s.shortOf) {
    p = static_cast<int>(pass.v % kRetryProducts);
    s = StateOf(pass, p);
  }
  int q = Period(pass, p, s);
  if (q == 0 || !TreasuryAllows(pass.region, s)) return;
  if (BalanceFails(pass.working)) q *= 4;
  if ((installation.typeFlags2 & kCityType) != 0) q *= 4;
  pass.v += static_cast<uint32_t>(static_cast<int64_t>(pass.region.refPopulation)) + pass.now;
  if (pass.v % static_cast<uint32_t>(q) != 0) return;
  pass.v += pass.region.commandSequence + pass.day;
  if (KindOnHex(pass, cell, pass.v % kUnitKinds)) return;
  const int k = FacilityType(pass, cell, p, s);
  if (k == 0 || static_cast<size_t>(k) >= pass.world.unitTypes.size()) return;
  const UnitType& type = pass.world.unitTypes[static_cast<size_t>(k)];
  if (pass.region.IsUnitTypeAvailable(pass.world, k) && (installation.availabilityMask & type.availabilityMask) != 0)
    pass.Post(command_code::kPlaceUnit, hex, k, std::bit_cast<int32_t>(1.0f));
}
