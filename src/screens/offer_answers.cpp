/*
 * Turns the player's answer to an offer in the news into its effect: a posted command, a news item
 * back to the sender, or a fresh draft. Each answer first passes CarriesOffer, so an item that
 * fails it changes nothing. The offer travels between these steps as its text, with the sender
 * taken from the item's parameters.
 */
#include "screens/offer_answers.h"

#include <memory>
#include <vector>

#include "regions/event_news.h"
#include "regions/event_table.h"
#include "screens/game_interface.h"
#include "screens/offer_drafting.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/news_list.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr int kDeclinedNews = 401;

// The region that made the offer: the item's first parameter.
int SenderOf(const CNewsList& item) { return static_cast<int>(item.rec.parameters[0]); }

bool CarriesOffer(CWorld& world, const CNewsList& item) {
  const EventDefinition* definition = FindEventDefinition(world, item.rec.eventId);
  const int sender = SenderOf(item);
  // The sender is a plain news parameter, so its range is tested before PlayerRegion is asked for
  // that slot.
  return definition != nullptr && NewsKind(*definition) == kOfferNewsKind && !item.offerText.empty() && sender >= 1 &&
         sender <= world.HighestSlot() && world.PlayerRegion(sender) != nullptr;
}

}  // namespace

bool AcceptOfferNews(CWorld& world, const CNewsList& item) {
  if (!CarriesOffer(world, item)) return false;
  auto accept = CGameCommand::InitLocal(world, command_code::kExecuteDeal);
  accept->rec.arg1 = SenderOf(item);
  // The text travels with its closing zero.
  std::vector<uint8_t> payload(item.offerText.begin(), item.offerText.end());
  payload.push_back(0);
  accept->SetPayload(payload);
  return CGameCommand::Post(world, std::move(accept), true);
}

bool DeclineOfferNews(CWorld& world, const CNewsList& item) {
  const CRegion* local = world.localRegion;
  if (local == nullptr || !CarriesOffer(world, item)) return false;
  const EventNewsContent content{local->regionNumber, 0, nullptr, {local->regionNumber, 0, 0, 0}, 0, 0};
  std::unique_ptr<CNewsList> news = MakeEventNews(world, *local, SenderOf(item), kDeclinedNews, content);
  if (news == nullptr) return false;
  // The text has to be on the item before Propagate sends it.
  news->offerText = item.offerText;
  news->Propagate(world);
  return true;
}

void CounterOfferNews(CGameInterface& ui, CNewsList& item) {
  if (!CarriesOffer(ui.TheWorld(), item)) return;
  // The item's address is kept, not a copy, so the item has to stay alive while the reply is
  // drafted.
  ui.newsReplyOriginal = &item;
  ui.PublishShownNews();
  OpenDiplomacyWithPlayer(ui, SenderOf(item), item.offerText, true);
}
