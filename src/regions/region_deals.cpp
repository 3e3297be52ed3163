// Agreed deals (command 180): the accepting region carries out an offer, read from its text form, in
// the confirmed pass. Both item lists are tested first (what this region was asked for, what the
// partner offered); only when both pass is anything handed over. Then the deal's goodwill moves the
// two regions' opinions and tensions.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/debug_trace.h"
#include "regions/deal_codes.h"
#include "regions/dip_offer.h"
#include "world/game_command.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr int kDealExpiredEvent = 165;
constexpr int kDealWithEnemyEvent = 166;
constexpr int kDealDoneEvent = 402;
constexpr int kDealFailedEvent = 403;
constexpr int kDealPartnerFailedEvent = 404;

void RequestRefresh(CWorld& world) { world.Port().RequestFullRefresh(); }

// The worth of the treaties both lists set or clear: each slot's row weight plus 0.01, taken away for
// a clearing.
float TreatyWorth(const CWorld& world, const CDipOffer& offer) {
  float total = 0;
  for (const DipOfferItems* list : {&offer.offered, &offer.requested}) {
    for (int slot = 1; slot < kOfferTreatySlots; ++slot) {
      const int8_t value = static_cast<int8_t>(list->treaties[static_cast<size_t>(slot)]);
      if (value == 0) continue;
      const float w = static_cast<size_t>(slot) < world.treaties.size() ? world.treaties[static_cast<size_t>(slot)].weight : 0.0f;
      total += value > 0 ? w + 0.01f : -w - 0.01f;
    }
  }
  return total;
}

}  // namespace

void CRegion::ExecuteDeal(CWorld& world, bool confirmedPass, uint32_t dealId, int partnerNumber,
                          std::span<const uint8_t> offerText, bool quiet) {
  if (!confirmedPass) return;
  CDipOffer offer;
  const std::string_view text(reinterpret_cast<const char*>(offerText.data()), offerText.size());
  if (!offer.ParseText(world, text, false)) {
    DebugTrace("Deal %08x of region %d: the offer text cannot be read\n", dealId, regionNumber);
    return;
  }
  CRegion* partner = world.PlayerRegion(partnerNumber);
  if (!IsActive(false) || !RegionIsActive(partner, false) || partnerNumber == regionNumber) {
    DebugTrace("Deal %08x: region %d and region %d cannot trade (inactive or the same)\n", dealId, regionNumber,
               partnerNumber);
    return;
  }
  const auto p = static_cast<uint32_t>(partnerNumber);
  const auto self = static_cast<uint32_t>(regionNumber);
  if ((offer.flags & offer_flags::kSecond) == 0 && !confirmed.alliedSet.Has(partnerNumber) &&
      confirmed.warSet.Has(partnerNumber)) {
    if (!quiet) RaiseEvent(world, regionNumber, kDealWithEnemyEvent, nullptr, p, 0, 0, 0, 0, false);
    return;
  }
  if (world.gameState.currentDay > offer.ExpiryDay()) {
    if (!quiet) RaiseEvent(world, regionNumber, kDealExpiredEvent, nullptr, p, 0, 0, 0, 0, false);
    return;
  }

  // A unit that the text names but that no longer exists cannot be handed over.
  const auto test = [&](CRegion& giver, const DipOfferItems& items, int receiver) {
    const int32_t code = giver.CarryOutDealItems(world, dealId, items, receiver, true);
    if (code != deal_failure::kPassed || items.droppedUnits == 0) return code;
    DebugTrace("Deal %08x: %u units of region %d no longer exist\n", dealId, items.droppedUnits, giver.regionNumber);
    return deal_failure::kUnit;
  };
  const int32_t ours = test(*this, offer.requested, partnerNumber);
  const int32_t theirs = test(*partner, offer.offered, regionNumber);
  if (ours != deal_failure::kPassed || theirs != deal_failure::kPassed) {
    if (!quiet) {
      if (ours < 0) PostEventNews(world, true, kDealPartnerFailedEvent, regionNumber, 0, nullptr, p, 0, 0, 0, 0, 0);
      else PostEventNews(world, true, kDealFailedEvent, regionNumber, 0, nullptr, p, static_cast<uint32_t>(ours), 0, 0, 0, 0);
      if (theirs < 0)
        partner->PostEventNews(world, true, kDealPartnerFailedEvent, partnerNumber, 0, nullptr, self, 0, 0, 0, 0, 0);
      else
        partner->PostEventNews(world, true, kDealFailedEvent, partnerNumber, 0, nullptr, self,
                               static_cast<uint32_t>(theirs), 0, 0, 0, 0);
    }
    RequestRefresh(world);
    return;
  }

  CarryOutDealItems(world, dealId, offer.requested, partnerNumber, false);
  partner->CarryOutDealItems(world, dealId, offer.offered, regionNumber, false);
  if (!quiet) {
    PostEventNews(world, true, kDealDoneEvent, regionNumber, 0, nullptr, p, 0, 0, 0, 0, 0);
    partner->PostEventNews(world, true, kDealDoneEvent, partnerNumber, 0, nullptr, self, 0, 0, 0, 0, 0);
  }

  // Goodwill, from the confirmed state alone: every machine computes the same.
  const float treaties = TreatyWorth(world, offer);
  const float received = ValueDealItems(world, offer.offered, true, nullptr, false, false, nullptr, nullptr);
  OfferEvaluation verdict;
  const float score = EvaluateOffer(world, offer, verdict, true);
  const float g = gdp / 1500.0f;
  const float x = 2.0f * g * treaties + received;
  // Without a positive GDP the deal's size cannot be weighed against it: no goodwill.
  if (g > 0 && std::isfinite(g) && x > g) {
    const float q = std::sqrt(x / g);
    const float d = std::min(q, 8.0f) * 0.015f * (score >= 0 ? score + 1.0f : score);
    AddOpinion(world, partnerNumber, d);
    if (d > 0) {
      partner->opinion[regionNumber] += d;
      partner->tension[regionNumber] *= 1.0f - d / 2.0f;
    }
    tension[partnerNumber] *= 1.0f - d / 2.0f;
  }
  RequestRefresh(world);
}
