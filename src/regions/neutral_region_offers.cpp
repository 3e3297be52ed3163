// The supranational region's offers to a member: arms it cannot build yet, a technology it lacks,
// and credit when its treasury or a product runs short. The choices come from the day's number and
// the region's treasury; an index drawn from a negative treasury still falls inside its table.
#include "regions/neutral_region_offers.h"

#include <algorithm>
#include <cstring>

#include "platform/float_mode.h"
#include "regions/world_day_constants.h"
#include "world/region.h"
#include "world/world.h"

namespace {

// The twelfth value of the credit draw stands for money; the lower ones are product numbers.
constexpr int kMoneyRow = 11;
constexpr int kVariantClass = 8;
constexpr int kPairedClass = 14;
constexpr uint32_t kTypeDisabled = 0x1000000;     // flag word 2, bit 24
constexpr uint32_t kPooledSpecialBits = 0x70000;  // flag word 2, bits 16-18
// Indexed by unit category, with 6 as the highest index: category 0 sells at three times its
// value, category 2 at half, and categories from 4 up at a price of 0.
constexpr float kSaleFactor[] = {3.0f, 2.0f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f};

// A non-negative index below `count` from a value that may be negative.
int IndexWithin(int64_t value, int64_t count) { return static_cast<int>(((value % count) + count) % count); }

// What all three offers are drawn from. The two ratings wi and r are copied once at the start,
// whereas the treasuries are read through the references at each use.
struct Context {
  CWorld& world;
  CRegion& neutral;
  CRegion& region;
  int number;
  uint32_t u;
  float wi;
  float r;
};

// Branch of a type for the region's manpower and build points: its category, with category 3 as 2
// and the variant class as 3; -1 when no count is needed (category 0 of another class).
int BranchOf(const UnitType& type) {
  if (type.classIndex == kVariantClass) return 3;
  if (type.category == 0) return -1;
  // Categories above 3 share branch 3, so the result stays between 0 and 3.
  return type.category == 3 ? 2 : std::min<int>(type.category, 3);
}

float ClassScale(const CWorld& world, const UnitType& type) {
  if ((type.typeFlags & unit_type_flags::kFixedScale) != 0) return 1.0f;
  const float* scales = world.economy != nullptr ? world.economy->battStrDefault : nullptr;
  // Without an economy table, or for a class of 22 and up, the scale is 1, which keeps the index
  // inside the part of the table used here.
  if (scales == nullptr || type.classIndex >= 22) return 1.0f;
  if (type.classIndex == kPairedClass && type.group == 12) return 2.0f * scales[kPairedClass];
  return scales[type.classIndex];
}

bool QualifiesForArms(const Context& c, const UnitType& type) {
  const CRegion& R = c.region;
  if ((type.typeFlags2 & kTypeDisabled) != 0 || (type.typeFlags & unit_type_flags::kStructure) != 0) return false;
  if (type.strength == 0) return false;
  // The level window: at tech level 50 a type's level must be below 51, and its maximum level, if
  // it has one, above 40.
  if (!(type.levelByte < R.techLevel + 1.0f)) return false;
  if (type.maxLevelByte != 0 && !(type.maxLevelByte > R.techLevel - 10.0f)) return false;
  if ((type.typeFlags & unit_type_flags::kPooled) != 0 && (type.typeFlags2 & kPooledSpecialBits) != 0) return false;
  const int branch = BranchOf(type);
  if (branch >= 0 && R.branchManpower[branch] == 0) return false;
  // Bit 0 is added to the region's mask, so a type that carries this bit passes for every region.
  if (((type.availabilityMask & 0xFFFF) & (R.armsAvailMask | 1)) == 0) return false;
  // The chance in percent is the rarity squared: rarity 5 passes for 25 of 100 values, 10 and
  // above always, 0 never. The draw uses the tens and hundreds digits of u, the same digits that
  // decide the reach test in MakeNeutralRegionOffers, so the two are not independent.
  return (c.u / 10) % 100 < static_cast<uint32_t>(type.rarity) * type.rarity;
}

bool CanUse(const Context& c, const UnitType& type, int typeId) {
  return c.region.IsUnitTypeAvailable(c.world, typeId) && c.region.HasTech(c.world, type.requiredTechs[0]) &&
         c.region.HasTech(c.world, type.requiredTechs[1]);
}

// True when the region can already build a later type of the chain (each type names its successor).
bool CanUseSuccessor(const Context& c, const UnitType& type) {
  const size_t count = c.world.unitTypes.size();
  int next = type.successorType;
  // A successor of 0 or less, or one beyond the table, ends the chain. The step count stops the
  // walk if the chain runs in a circle.
  for (size_t steps = 0; next > 0 && static_cast<size_t>(next) < count && steps < count; ++steps) {
    const UnitType& successor = c.world.unitTypes[static_cast<size_t>(next)];
    if (CanUse(c, successor, next)) return true;
    next = successor.successorType;
  }
  return false;
}

// A region with at least r x 1 billion in its treasury is asked for a price, a poorer one gets the
// offer without. At r = 0.5 and a treasury of 600 million the price must stay below 1.2 billion,
// or there is no offer.
std::optional<NeutralOffer> PricedOrFree(const Context& c, NeutralOffer offer, float price) {
  const float treasury = c.region.treasury;
  if (treasury >= c.r * 1e9f) {
    if (!(price < treasury * 2.0f)) return std::nullopt;
    offer.kind = kOfferWithPrice;
    offer.price = price;
  } else {
    offer.kind = kOfferWithoutPrice;
  }
  return offer;
}

std::optional<NeutralOffer> ArmsOffer(const Context& c) {
  // Higher integrity gives more tries: 0.5 allows 10, and anything under 0.05 none.
  const int draws = platform::TruncateToInt32(c.wi * 20.0f);
  const int64_t count = static_cast<int64_t>(c.world.unitTypes.size());
  if (draws <= 0 || count == 0) return std::nullopt;
  const int64_t base = platform::TruncateToInt32(c.region.treasury * 0.0001f);
  for (int k = draws; k >= 1; --k) {
    // Each try divides the same base by a smaller k and so lands on another type. A treasury of
    // 120 million gives base 12000; with 500 types, k = 10 yields 1200 and type 200, k = 9 yields
    // 1333 and type 333.
    const int typeId = IndexWithin(base / k, count);
    const UnitType& type = c.world.unitTypes[static_cast<size_t>(typeId)];
    if (!QualifiesForArms(c, type)) continue;
    // The first type that qualifies decides the day's arms offer.
    const float scale = ClassScale(c.world, type);
    const int branch = std::max(BranchOf(type), 0);
    // The points needed grow with r: at 0.5 the product is -2.5, cut to -2, so the branch must
    // have more than 3 build points.
    const int pointsNeeded = 1 - platform::TruncateToInt32(c.r * -5.0f);
    if (!(static_cast<float>(k) * scale < c.r * 200.0f) || !(c.region.treasury > 0.0f) ||
        !(c.region.buildPoints[branch] > pointsNeeded) || CanUse(c, type, typeId) || CanUseSuccessor(c, type))
      return std::nullopt;
    // CanUse has just failed. With both technologies required here, what remains is a type that
    // the region has the knowledge for but that is not available to it.
    if (!c.region.HasTech(c.world, type.requiredTechs[0]) || !c.region.HasTech(c.world, type.requiredTechs[1]) ||
        type.group == 0)
      return std::nullopt;
    // The last factor is a discount for a high r: 2 at r = 0, 1 at 0.5, and never less than 0.1.
    const float value = type.ValueWithScale(c.world, scale, false, c.neutral.regionNumber) *
                        kSaleFactor[std::min<int>(type.category, 6)] * std::max(0.1f, 2.0f - 2.0f * c.r);
    NeutralOffer offer;
    offer.item = NeutralOffer::Item::kUnitType;
    offer.index = typeId;
    return PricedOrFree(c, offer, value);
  }
  return std::nullopt;
}

std::optional<NeutralOffer> TechnologyOffer(const Context& c) {
  const int64_t count = std::min<int64_t>(c.world.gameState.techCount, static_cast<int64_t>(c.world.techs.size()));
  // Only a u that ends in 2 brings a technology offer, one value in ten.
  if (c.region.IsNeutralToBlocs() || c.u % 10 != 2 || count <= 0) return std::nullopt;
  // A treasury of -250 million gives -2500; with 400 technologies the remainder is -100, which
  // IndexWithin lifts to 300.
  const int techId = IndexWithin(platform::TruncateToInt32(c.region.treasury * 1e-5f), count);
  const TechRecord& tech = c.world.techs[static_cast<size_t>(techId)];
  uint8_t byte52 = 0;
  std::memcpy(&byte52, &tech.value52, 1);
  const float levelRoom = tech.category == 1 ? 10.0f : 1.0f;
  // Category 1 may lie up to 10 levels ahead of the region, others only 1. The cost limit follows
  // both ratings: wi = 0.5 and r = 0.6 allow a cost below 270.
  if (tech.category == 0 || (byte52 & 1) == 0 || tech.values36[1] < 0.0f || tech.values36[0] < 0.0f ||
      !(tech.levelByte < c.region.techLevel + levelRoom) || !(tech.cost < c.wi * c.r * 900.0f) ||
      c.region.HasTech(c.world, techId) || !c.region.HasTech(c.world, tech.prerequisites[0]) ||
      !c.region.HasTech(c.world, tech.prerequisites[1]))
    return std::nullopt;
  NeutralOffer offer;
  offer.item = NeutralOffer::Item::kTechnology;
  offer.index = techId;
  return PricedOrFree(c, offer, std::max(0.1f, 1.5f - c.r) * tech.time);
}

bool NeedsCredit(const Context& c) {
  const RegionState& state = c.region.confirmed;
  // Each of the three low spending figures adds one chance in four to the basic one: with two of
  // them room is 3 and u & 3 must be 0, 1 or 2; with all three the answer is always yes.
  const uint32_t room = 1 + (state.milSpendSalary + state.milSpendMaint < 2.1f ? 1 : 0) +
                        (c.region.constructionSpending < 1e6f ? 1 : 0) + (state.researchLevels[0] < 0.8f ? 1 : 0);
  return (c.u & 3) < room;
}

std::optional<NeutralOffer> CreditOffer(const Context& c) {
  if (!NeedsCredit(c)) return std::nullopt;
  const int p = static_cast<int>((c.world.gameState.currentDay + c.u) % 12);
  NeutralOffer offer;
  offer.kind = kOfferWithoutPrice;
  offer.duration = kCreditDuration;
  if (p == kMoneyRow) {
    // With both ratings at 0.5 the loan is 1.5 billion. The region must own less than that and the
    // neutral region more.
    const float x = c.wi * 6e9f * c.r;
    if (!(c.region.treasury < x && x < c.neutral.treasury)) return std::nullopt;
    offer.item = NeutralOffer::Item::kMoney;
    offer.quantity = x;
    return offer;
  }
  if (p == kElectricityProduct || p >= kTradedProductCount) return std::nullopt;
  const RegionProductRow& row = c.region.productRows[p];
  const float x = row.word[product_row::kTotalDemand];
  const float v = x * 0.05f * c.wi * c.r;
  // A demand of 1,000,000 with both ratings at 0.5 gives v = 12,500. The stock must then be under
  // a sixtieth of the demand, about 16,667, the region too poor to pay ten times the price of v,
  // and the neutral stock above 30 x v = 375,000.
  if (!(row.word[2] < x && row.word[product_row::kStock] < x * 0.016666668f && v > 1000.0f &&
        c.region.treasury < row.word[product_row::kPrice] * v * 10.0f &&
        v * 30.0f < c.neutral.productRows[p].word[product_row::kStock]))
    return std::nullopt;
  offer.item = NeutralOffer::Item::kProduct;
  offer.index = p;
  offer.quantity = v;
  return offer;
}

void Make(const Context& c, const std::optional<NeutralOffer>& offer) {
  if (offer) c.neutral.AddLoanFromOffer(c.world, true, c.number, offer->kind, *offer);
}

}  // namespace

NeutralOffers MakeNeutralRegionOffers(CWorld& world, CRegion& neutral, CRegion& region, int number, uint32_t u) {
  const Context c{world, neutral, region, number, u, region.worldIntegrity, region.domSubsidyRating};
  NeutralOffers offers;
  // The share of days with offers follows r: at 0.6, u % 1000 must be below 300.
  const bool inReach = static_cast<float>(u % 1000) < c.r * 500.0f;
  if (!inReach) return offers;
  offers.arms = ArmsOffer(c);
  // Each offer is booked before the next is worked out, so a later one sees whatever the booking
  // changed. Changing the order can change the offers.
  Make(c, offers.arms);
  offers.technology = TechnologyOffer(c);
  Make(c, offers.technology);
  offers.credit = CreditOffer(c);
  Make(c, offers.credit);
  return offers;
}
