/*
 * Makes the same search twice with the roles swapped, removing from each region's news the items
 * that carry an offer text and come from the other.
 */
#include "sim/offer_withdrawal.h"

#include <utility>
#include <vector>

#include "world/news_board.h"
#include "world/world.h"

void WithdrawOffersBetween(CWorld& world, int a, int b) {
  for (const std::pair<int, int>& direction : {std::pair{a, b}, std::pair{b, a}}) {
    // Plain names, not a structured binding: the lambda below captures them.
    const int holder = direction.first, sender = direction.second;
    // Gathered first and removed afterwards, so the news list isn't altered while ForEachItem
    // walks it.
    std::vector<const CNewsList*> offers;
    world.news.ForEachItem(holder, [&](CNewsList& item) {
      if (!item.offerText.empty() && item.rec.sourceRegion == sender) offers.push_back(&item);
      return true;
    });
    for (const CNewsList* offer : offers) world.news.Remove(holder, offer);
  }
}
