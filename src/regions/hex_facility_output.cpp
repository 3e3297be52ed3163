// A facility turns the region's stocks of its input products into the products of its mask, drawing
// on what the hex's resources can still give.
#include <algorithm>
#include <array>

#include "regions/daily_map_pass_steps.h"
#include "world/unit_order_bits.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr float kPerDay = 1.0f / 365.0f;
constexpr int kFirstLateInput = 8;
constexpr int kLateInputFactor = 24;
constexpr int kRowInputUse = 21;   // + output product
constexpr int kRowUsedAsInput = 51;
constexpr int kRowInputShare = 33;  // + input product
constexpr int kRowDrawn = 52;
constexpr int kRowOutput = 48;
constexpr int kRowOutputValue = 47;
constexpr uint32_t kInputShort = 0x1;
constexpr uint32_t kOutputShort = 0x2;

}  // namespace

// Works in two passes. The first adds up in use[p] how much of each product p of the mask the
// entries of the type's table call for, and checks it against the stock of p. The second books the
// table's products as output and takes the mask products out of stock.
void RunFacility(const MapPassContext& pass, HexDay& day, CUnitList& unit) {
  const UnitType& type = *unit.type;
  // A facility without an input table makes nothing.
  if (day.development == 0 || type.production == nullptr || (unit.rec.flags & unit_flags::kCarried) != 0) return;
  CWorld& world = pass.world;
  CRegion& region = *day.region;
  const UnitProductionRow& inputs = *type.production;
  const float m = type.coefficientIndex != 0 ? RegionFactor(world, day.owner, type.coefficientIndex) : 1.0f;
  const float f = day.developmentFactor;
  std::array<float, kHexProductCount> use{};
  bool anyShort = false;
  for (int p = 0; p < kHexProductCount; ++p) {
    if ((type.productMask & (1u << p)) == 0) continue;
    for (int i = 0; i < kHexProductCount; ++i) {
      const float e = inputs[static_cast<size_t>(i)];
      if (e == 0.0f) continue;
      const WorldMarketRow& market = pass.economy.rows[i];
      float q = market.nodeProduction * e * f * region.confirmed.productBlocks[i].word[1] * m *
                market.produceFrom[p] * kPerDay;
      // Table products from 8 on take a further region factor picked by the mask product: p = 3
      // reads entry 27.
      if (i >= kFirstLateInput) q *= RegionFactor(world, day.owner, kLateInputFactor + p);
      region.productRows[i].word[kRowInputUse + p] += q;
      region.productRows[p].word[kRowUsedAsInput] += q;
      use[p] += q;
      if (use[p] > region.productRows[p].word[product_row::kStock]) {
        region.productRows[i].flags |= kInputShort;
        region.productRows[p].flags |= kOutputShort;
        anyShort = true;
        // Ends only this mask product's sum; the later ones still book their use. The sum cut
        // short here is never drawn, because anyShort stops all drawing below.
        break;
      }
    }
  }
  const bool ownDemand = (type.typeFlags2 & unit_type_flags2::kOwnDemand) != 0;
  for (int j = 0; j < kHexProductCount; ++j) {
    const float wanted = inputs[static_cast<size_t>(j)] * m;
    // Without own demand the hex's remaining resource caps the output, so facilities worked later
    // on the same hex find less.
    const float take = ownDemand ? wanted : std::min(wanted, day.resources[j]);
    if (!(take > 0.0f)) continue;
    RegionProductRow& row = region.productRows[j];
    row.word[kRowOutput] += take * f;
    // One short product holds back the whole facility: the output row above is still booked, but
    // no value is, and neither resources nor stocks go down.
    if (anyShort) continue;
    row.word[kRowOutputValue] += take * f * region.confirmed.productBlocks[j].word[1];
    if (!ownDemand) day.resources[j] -= take;
    for (int k = 0; k < kHexProductCount; ++k) {
      if (use[k] == 0.0f) continue;
      // Scales the use to the part really made: wanted 100, take 25 and use 8 give 2. Since take
      // is above 0, wanted is too.
      const float share = use[k] * take / wanted;
      row.word[kRowInputShare + k] += share;
      region.productRows[k].word[kRowDrawn] += share;
      region.productRows[k].word[product_row::kStock] -= share;
    }
  }
}
