// What an offer is worth to a region: the valuation of one item list (receiving or giving), the
// score of a whole offer with its refusal reasons, and the acceptance test built on it. Used by the
// AI planners, the news delivery and the goodwill of a carried-out deal.
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/debug_trace.h"
#include "regions/deal_codes.h"
#include "regions/dip_offer.h"
#include "regions/unit_type_worth.h"
#include "world/region.h"
#include "world/world.h"

namespace {

// Weights of the schedule kinds: a single payment, daily, weekly, monthly, yearly.
constexpr std::array<float, 5> kScheduleWeights = {1.0f, 30.0f, 8.0f, 6.0f, 2.0f};

namespace reason {
// Codes start at 1 because 0 stands for no objection wherever a reason is tested.
constexpr uint32_t kTreatyNotHeld = 1;
constexpr uint32_t kClearingOffered = 2;
constexpr uint32_t kWarWithoutPeace = 3;
constexpr uint32_t kNotNow = 4;  // items at war, or too little regard for the offered treaties
constexpr uint32_t kTerritory = 5;
constexpr uint32_t kPaysMoreThanReceives = 5;
constexpr uint32_t kWarScoreLow = 6;
constexpr uint32_t kGoodsShort = 7;
constexpr uint32_t kNoBase = 8;
}  // namespace reason

constexpr uint32_t kTypeFixedScale = 0x1000;
constexpr uint32_t kTypeValuable = 0x2;
constexpr int kAllianceSlot = 1;
constexpr int kTruceSlot = 3;
constexpr int kPeaceSlot = 4;

// An unknown schedule kind weighs 0 instead of reading past the table; a received payment of such
// a kind is then worth nothing.
float ScheduleWeight(uint8_t kind) { return kind < kScheduleWeights.size() ? kScheduleWeights[kind] : 0.0f; }

// A slot without a loaded treaty row weighs 0, so offering it adds nothing to the treaty score.
float TreatyWeight(const CWorld& world, int slot) {
  return static_cast<size_t>(slot) < world.treaties.size() ? world.treaties[static_cast<size_t>(slot)].weight : 0.0f;
}

// The class scale of a unit type: its base strength for the valuation.
float ClassScale(const CWorld& world, const UnitType& type) {
  // The fixed scale is tested first, so such types get 1 even when no economy table is loaded.
  if ((type.typeFlags & kTypeFixedScale) != 0) return 1.0f;
  if (world.economy == nullptr) return 0.0f;
  const auto& scales = world.economy->battStrDefault;
  constexpr size_t kSpecialClass = 14;
  // Class 14 of group 12 counts double; class 14 in other groups takes the plain table entry.
  if (type.group == 12 && type.classIndex == kSpecialClass) return 2.0f * scales[kSpecialClass];
  return type.classIndex < std::size(scales) ? scales[type.classIndex] : 0.0f;
}

// A missing table or row yields 0, which leaves the region's own price standing when the larger of
// the two is taken.
float WorldPrice(const CWorld& world, int product) {
  return world.economy != nullptr && product < kWorldMarketRowCount ? world.economy->rows[product].price : 0.0f;
}

// A later objection overwrites an earlier one, so the caller sees the last one found.
void SetReason(uint32_t* out, uint32_t code) {
  if (out != nullptr) *out = code;
}

// a / b for a positive b; `otherwise` when b is 0 or below, where the quotient would mean nothing.
float Share(float a, float b, float otherwise) { return b > 0.0f ? a / b : otherwise; }

}  // namespace

// Values one item list from this region's side: receiving for what it would get, otherwise for
// what it would give up. Giving is weighted more heavily than receiving for most kinds of item.
// Objections don't stop the sum; they go to reasonOut, and EvaluateOffer refuses on any of them.
// moneySum is added to, and itemsPresent is only ever raised to 1, so one variable can serve both
// lists of an offer.
float CRegion::ValueDealItems(CWorld& world, const DipOfferItems& items, bool receiving, float* moneySum, bool allied,
                              bool atWar, uint32_t* reasonOut, uint32_t* itemsPresent) {
  float total = 0;

  for (const auto& trade : items.trades) {
    if (trade == nullptr) break;
    const bool cancelsDebt = trade->rec.id != 0;
    const CLoans* named = cancelsDebt ? world.FindLoanById(trade->rec.id) : nullptr;
    // An entry with an id names an existing loan, whose stored terms count instead of the entry's
    // own. If the loan can't be found, the entry's terms are used.
    const LoanRecord& r = named != nullptr ? named->rec : trade->rec;
    const float t = ScheduleWeight(r.scheduleKind);
    const float f = allied ? t * t : t;
    const float n = r.paymentsLeft;
    float m;
    // Received instalments are discounted by a square root. Twelve monthly payments have f = 6, so
    // m = sqrt(min(6, 12)), about 2.45; for an ally f = 36 and m = sqrt(12), about 3.46. Given
    // away, the same twelve count in full as 12. A count of 0 uses the schedule alone: sqrt(f)
    // when receiving, t * t = 36 when giving monthly.
    if (receiving) m = std::sqrt(std::max(0.0f, n != 0 ? std::min(f, n) : f));
    else m = n != 0 ? n : t * t;
    const bool goods = (r.flags & loan_flags::kGoods) != 0;
    const RegionProductRow* row = goods && r.productIndex < kDealProducts ? &productRows[r.productIndex] : nullptr;
    // Money counts at face value. Goods start at 0, so a product index outside the deal's rows is
    // worth nothing.
    float price = goods ? 0.0f : 1.0f;
    if (row != nullptr) {
      const float* w = row->word;
      price = w[product_row::kUnitCost];
      // Goods given away are priced at the highest of the region's own and the world's prices;
      // received goods stay at its unit cost.
      if (!receiving) {
        if (w[product_row::kOffered] != 0) price = std::max(price, w[product_row::kCost]);
        price = std::max(price, WorldPrice(world, r.productIndex));
      }
    }
    float v = r.instalment * price * m;
    if (!goods && moneySum != nullptr) *moneySum += v;
    if (row != nullptr) {
      const float stock = row->word[product_row::kStock];
      const float demand = row->word[product_row::kTotalDemand];
      const float word2 = row->word[2];
      if (receiving) {
        // Scarcity raises the worth. With a demand of 3650, received goods count double while the
        // stock is below 10.
        if (demand / 365.0f > stock) v *= 2.0f;
        if (demand > word2) v *= 1.2f;
      } else {
        // For goods given with a demand of 3650, a stock below about 304 doubles the price, and
        // one below about 70 also raises an objection that makes EvaluateOffer refuse.
        if (demand / 52.0f > stock) SetReason(reasonOut, reason::kGoodsShort);
        if (demand / 12.0f > stock) v *= 2.0f;
        if (demand > word2) v *= 2.0f;
      }
    }
    // Cancelling a loan enters the total with the opposite sign to a new payment on the same
    // terms.
    total += cancelsDebt ? -v : v;
  }

  for (size_t i = 0; i < items.unitIds.size(); ++i) {
    const CUnitList* unit = world.FindUnitById(items.unitIds[i]);
    if (unit == nullptr) continue;
    const bool carried = (unit->rec.flags & unit_flags::kCarried) != 0;
    const float w = static_cast<float>(i < items.unitValues.size() ? items.unitValues[i] : 0);
    float x = 0;
    // A carried unit is valued by its type at the strength named in the list, any other unit as a
    // whole.
    if (carried) x = unit->type != nullptr ? unit->type->ValueWithScale(world, w, true, unit->rec.owner) : 0.0f;
    else x = unit->ValueForRegion(world, 0, 1);
    // A unit worth 100 counts 90 when received but 400 when given away.
    total += x * (receiving ? 0.9f : 4.0f);
    // War rules out units in both directions. Otherwise a received unit that isn't carried needs a
    // base hex for its branch.
    if (atWar) SetReason(reasonOut, reason::kNotNow);
    else if (receiving && !carried && FindBaseHex(world, unit->rec.branch) == kNoPosition)
      SetReason(reasonOut, reason::kNoBase);
    if (itemsPresent != nullptr) *itemsPresent = 1;
  }

  for (const int32_t raw : items.unitTypes) {
    const int32_t index = DealUnitTypeIndex(raw);
    if (index == 0) break;
    // Set before the index and availability tests, so an entry that adds no value still counts as
    // an item.
    if (itemsPresent != nullptr) *itemsPresent = 1;
    if (!receiving && atWar) SetReason(reasonOut, reason::kNotNow);
    if (index < 0 || static_cast<size_t>(index) >= world.unitTypes.size()) continue;
    if (receiving && IsUnitTypeAvailable(world, index)) continue;
    const UnitType& type = world.unitTypes[static_cast<size_t>(index)];
    float a = 1.0f, b = 1.0f;
    if (receiving) {
      a = 0.1f;
      // At a levelByte of 50 the last two factors give 0.6 * 0.5 = 0.3 for a received type, or
      // 0.006 for the categories cut to 0.01. Given away they are 1.5, or 15 for a type marked
      // kTypeValuable.
      b = type.category == 3 || (type.category == 2 && type.classIndex != 8) ? 0.01f : 0.5f;
    } else if ((type.typeFlags & kTypeValuable) != 0) {
      b = 10.0f;
    }
    total += type.ValueWithScale(world, ClassScale(world, type), false, regionNumber) * CategoryWeightOf(type.category) *
             (type.levelByte * 0.01f + a) * b;
  }

  // Hexes get no value: a single one in an enabled kind, on either side, raises an objection.
  for (int kind = 0; kind < kOfferHexKinds; ++kind) {
    const auto& hexes = items.hexes[static_cast<size_t>(kind)];
    if ((items.hexKindMask & (1u << kind)) != 0 && !hexes.empty() && hexes.front() != kNoPosition)
      SetReason(reasonOut, reason::kTerritory);
  }

  const size_t techCount = std::min<size_t>(world.gameState.techCount, world.techs.size());
  for (const int32_t index : items.techs) {
    if (index == 0) break;
    if (itemsPresent != nullptr) *itemsPresent = 1;
    const TechRecord* tech = index > 0 && static_cast<size_t>(index) < techCount ? &world.techs[static_cast<size_t>(index)] : nullptr;
    // A received technology counts only if this region lacks it, scaled by the record's third
    // value. One given away counts its full time, and in wartime it raises an objection.
    if (receiving) {
      if (tech != nullptr && tech->category != 0 && !tech->knownBy.Has(regionNumber))
        total += tech->time * tech->values36[2];
    } else {
      if (tech != nullptr) total += tech->time;
      if (atWar) SetReason(reasonOut, reason::kNotNow);
    }
  }
  return total;
}

// Scores an offer made to this region: above 0 favours it, and -2 is an outright refusal with the
// cause in out.reason. Treaties are judged first because they can end the war state or grant ally
// terms, and both change how the items are valued afterwards. Then the offered list is weighed
// against the requested one and the result adjusted for what the treasury can bear. Scores that
// aren't refusals lie between -1 and 1.
float CRegion::EvaluateOffer(CWorld& world, const CDipOffer& offer, OfferEvaluation& out, bool confirmedSets) {
  constexpr float kRefused = -2.0f;
  const int s = offer.fromRegion;
  const CRegion* sender = world.PlayerRegion(s);
  const float opinionOfS = opinion[s];
  const RegionState& sets = State(confirmedSets);
  bool allied = sets.alliedSet.Has(s);
  bool atWar = sets.warSet.Has(s);
  out.hasOfferedTreaty = 0;
  out.mutualTotal = 0;

  // Treaties: what is asked must be given or held already; nothing may be taken away.
  float offeredTotal = 0;
  // The loop runs on after a refusal, so the treaty fields of out cover every slot and the reason
  // is that of the last failing slot.
  bool refused = false;
  for (int slot = 1; slot < kOfferTreatySlots; ++slot) {
    const int8_t asked = static_cast<int8_t>(offer.requested.treaties[static_cast<size_t>(slot)]);
    const int8_t given = static_cast<int8_t>(offer.offered.treaties[static_cast<size_t>(slot)]);
    if (asked != 0 && asked != given && !confirmed.treatySets[slot].Has(s)) {
      out.reason = reason::kTreatyNotHeld;
      refused = true;
    }
    if (given < 0) {
      out.reason = reason::kClearingOffered;
      refused = true;
    } else if (given > 0) {
      out.hasOfferedTreaty = 1;
      const float root = std::sqrt(std::max(0.0f, TreatyWeight(world, slot)));
      offeredTotal += root;
      if (asked != 0) out.mutualTotal += root;
      // Peace must be mutual: offering it without also asking for it is refused.
      if (slot == kPeaceSlot && asked == 0) {
        out.reason = reason::kTreatyNotHeld;
        refused = true;
      }
    }
  }
  if (refused) return kRefused;

  float base = 0;
  if (out.hasOfferedTreaty != 0) {
    const float a = world.sessionSettings.difficulty[2];
    // With an opinion of 0.5 and a difficulty of 2, the bracket is 0.5 and a treaty of weight 9
    // (root 3) adds 3. If it is also asked, the next line takes off 4 * 0.25 * 3 = 3 again, so
    // mutual treaties need a better opinion.
    float score = (opinionOfS + 0.5f - 0.25f * a) * 2.0f * offeredTotal + regard[s] - 2.0f * tension[s];
    if (opinionOfS < 0.75f) score += 4.0f * (opinionOfS - 0.75f) * out.mutualTotal;
    if (sender != nullptr)
      score += sender->treatyIntegrity + sender->internationalStanding + sender->worldIntegrity -
               (2.0f * a + 1.0f) * std::fabs(sphere - sender->sphere);
    if (atWar) {
      // Negative bytes were refused above, so a nonzero byte here is a real offer of truce or
      // peace.
      if (offer.offered.treaties[kTruceSlot] == 0 && offer.offered.treaties[kPeaceSlot] == 0) {
        out.reason = reason::kWarWithoutPeace;
        return kRefused;
      }
      if (sender != nullptr) {
        for (int cls = 0; cls < 2; ++cls) {
          const float theirs = sender->unitsInServiceFirst[cls];
          const float ours = unitsInServiceFirst[cls];
          // Being outnumbered makes peace more attractive: 50 units against 200 add 2.25 in the
          // first class and 1.5 in the second.
          if (theirs > ours) score += (cls == 0 ? 3.0f : 2.0f) * (1.0f - ours / theirs);
        }
      }
      score += 2.0f * ((0.75f - milApproval) + (0.5f - civApproval)) - 0.4f * (a - 2.0f);
      if (world.sessionSettings.aiStance == 0) score += 2.0f;
      else if (world.sessionSettings.aiStance == 3) score -= 2.0f;
      if (score < 0) out.reason = reason::kWarScoreLow;
      // Between -5 and 0 the reason is recorded but the evaluation goes on, so the items can still
      // tip the result.
      if (score < -5.0f) return kRefused;
      // Offsets the 2.5 subtracted below, so the war score breaks even at 0 where a peacetime one
      // needs 2.5. Clearing atWar then keeps the item lists from being refused as wartime trade.
      score += 2.5f;
      atWar = false;
    } else if (score < 1.0f) {
      out.reason = reason::kNotNow;
    }
    if (offer.offered.treaties[kAllianceSlot] != 0) {
      // An alliance needs a score of 5. Below that it costs another 2.5; from there on the items
      // are valued on ally terms.
      if (score < 5.0f) {
        out.reason = reason::kNotNow;
        score -= 2.5f;
      } else {
        allied = true;
      }
    }
    score = (score - 2.5f) * 0.5f;
    // The cap lets good treaties tip an even deal to just above 0 but hardly make up for a loss on
    // the items: a score of 4.5 gives 1.0, cut to 0.001, while 1.5 gives -0.5 in full.
    base = std::min(score, 0.001f);
  }

  out.moneyIn = 0;
  out.moneyOut = 0;
  uint32_t objection = 0;
  // Opinion shifts both sides. At 0.5, received worth counts 4.5 times and given worth 3.5 times;
  // a better opinion widens that gap in the sender's favour.
  const float vr = ValueDealItems(world, offer.offered, true, &out.moneyIn, allied, atWar, &objection,
                                  &out.itemsPresent) * (opinionOfS + 4.0f);
  if (objection != 0) {
    out.reason = objection;
    return kRefused;
  }
  const float vg = ValueDealItems(world, offer.requested, false, &out.moneyOut, allied, atWar, &objection,
                                  &out.itemsPresent) * std::max(1.0f, 4.0f - opinionOfS);
  if (objection != 0) {
    out.reason = objection;
    return kRefused;
  }

  // Balance. Negative worths are lifted by N; a sum that is still not positive leaves all the weight
  // on the side that is larger, so no quotient is taken of 0.
  const float n = std::max(vr < 0 ? -vr : 0.0f, vg < 0 ? -vg : 0.0f);
  float score = base;
  // The 1e9 keeps a gain tiny but positive, so ordinary gains only just lift the score above 0. A
  // loss weighs far more: giving 300 for 100 adds 0.5 - 0.75 = -0.25. Equal worths leave the
  // treaty base as it is.
  if (vr > vg) score = base + Share(vr + n, vr + vg + n + 1e9f, 1.0f);
  else if (vg > vr) score = base + 0.5f - Share(vg + n, vr + vg + n, 1.0f);

  if (out.moneyOut > 0 && out.moneyIn > 0 && out.moneyOut > out.moneyIn) {
    out.reason = reason::kPaysMoreThanReceives;
    return kRefused;
  }
  if (out.moneyOut > 0) {
    // With a treasury of 1000, paying 150 costs 0.5 and paying 300 costs 1, while more than 1000
    // replaces the score with -1.
    if (out.moneyOut > treasury) score = -1.0f;
    else if (out.moneyOut > treasury * 0.25f) score -= 1.0f;
    else if (out.moneyOut > treasury * 0.1f) score -= 0.5f;
  } else {
    // Worked out only when no money is asked of this region. With vg 300, vr 100 and a score of
    // -0.25 it is 0.25 * (1.25 * 300 - 100) = 68.75.
    out.counterDemand = 0.25f * std::max(0.0f, std::max(1.0f, 1.0f - score) * vg - vr);
  }
  if (offer.fromRegion == 0) score += 0.4f;
  // Tested before the clamp, which would pass a NaN through and turn an infinite score into a full
  // 1.
  if (!std::isfinite(score)) {
    DebugTrace("Region %d: the offer of region %d has no finite score\n", regionNumber, s);
    return -1.0f;
  }
  return std::clamp(score, -1.0f, 1.0f);
}

// Stamps both regions into the caller's offer, then lets the target score it. A positive score
// accepts even if a reason was noted on the way. At 0 or below, a reason or any money the target
// would pay makes it an objection; otherwise the answer is undecided. A target that names no
// region objects.
int CRegion::EvaluateDealAcceptance(CWorld& world, CDipOffer& offer, int target) const {
  offer.fromRegion = regionNumber;
  offer.toRegion = static_cast<uint8_t>(target);
  CRegion* evaluator = world.PlayerRegion(target);
  if (evaluator == nullptr) return deal_answer::kObjects;
  OfferEvaluation verdict;
  const float score = evaluator->EvaluateOffer(world, offer, verdict, false);
  if (score > 0) return deal_answer::kAccepts;
  if (verdict.reason != 0) return deal_answer::kObjects;
  return verdict.moneyOut > 0 ? deal_answer::kObjects : deal_answer::kUndecided;
}
