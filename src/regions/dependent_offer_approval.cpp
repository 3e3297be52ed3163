/*
 * Looks up the receiving region and turns its score into yes or no; no receiver, or exactly zero,
 * means no.
 */
#include "regions/dependent_offer_approval.h"

#include "regions/dip_offer.h"
#include "world/region.h"
#include "world/world.h"

bool ApproveDependentOffer(CWorld& world, CDipOffer& offer) {
  CRegion* receiver = world.PlayerRegion(offer.toRegion);
  if (receiver == nullptr) return false;
  OfferEvaluation verdict;
  return receiver->EvaluateOffer(world, offer, verdict, false) > 0.0f;
}
