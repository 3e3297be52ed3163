#include "sim/ai_diplomacy.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/debug_trace.h"
#include "regions/dip_offer.h"
#include "regions/event_news.h"
#include "regions/event_table.h"
#include "sim/region_ai_state.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "world/command_outbox.h"
#include "world/game_command.h"
#include "world/loans.h"
#include "world/news_board.h"
#include "world/world.h"

namespace {

using namespace ai_diplomacy;

// The evaluation's reason that leaves the choice of news to the sender's standing.
constexpr uint32_t kNotNowReason = 4;
// A computer sender's offer counts for a little more.
constexpr float kComputerSenderBonus = 0.15f;

// The news kinds of the notices, as the event definitions mark them: a treaty notice by its sign
// byte (column 20's second byte), a cancellation notice by its news kind (column 6).
constexpr uint8_t kTreatyNoticeSign = '#';
constexpr uint8_t kCancellationKind = '$';
uint8_t NoticeSign(const EventDefinition& def) { return def.bytes52[1]; }
// The event a cancellation's news names (column 11).
int CancellationEvent(const EventDefinition& def) { return def.words22[0]; }

// An item of the news list as the walk found it. `item` only tells the item again under the news
// lock; it is never followed without it.
struct Received {
  const CNewsList* item;
  NewsRecord rec;
  std::string offerText;
};

// The answer to one item: the commands and news it sends, and the sender whose offer it accepts.
struct Reply {
  Received received;
  bool handled = true;  // false: the item stays in the list untouched
  bool send = true;     // false: a screen showed the item by the time it was to go
  int acceptedSender = 0;
  CommandOutbox commands;
  std::vector<std::unique_ptr<CNewsList>> news;

  void Command(CWorld& world, const CRegion& me, uint32_t code, int32_t a1, int32_t a2, int32_t a3) {
    auto command = CGameCommand::Init(world, code, me.regionNumber);
    command->rec.arg1 = a1;
    command->rec.arg2 = a2;
    command->rec.arg3 = a3;
    commands.Queue(std::move(command));
  }

  // News `id` from this region to the sender, naming this region, with an offer text (may be empty).
  void News(const CWorld& world, const CRegion& me, int sender, int id, std::string offerText) {
    if (id == 0) return;
    const EventNewsContent content{me.regionNumber, 0, nullptr, {me.regionNumber, 0, 0, 0}, 0, 0};
    std::unique_ptr<CNewsList> item = MakeEventNews(world, me, sender, id, content);
    if (item == nullptr) return;
    item->offerText = std::move(offerText);
    news.push_back(std::move(item));
  }
};

// The news for a refusal with `reason`; for reason 4 the sender's standing with this region picks it.
// Game data without that sharper news still tells the sender, with the plain refusal: a reply that
// names an event the game lacks would never reach the sender.
int RefusalNews(const CWorld& world, const CRegion& me, const CRegion& sender, int s, uint32_t reason) {
  const int listed = reason < kRefusalNews.size() ? kRefusalNews[reason] : kDeclinedNews;
  if (reason != kNotNowReason) return listed;
  const float regard = me.regard[s];
  int sharper = 0;
  if (regard + me.opinion[s] - me.tension[s] < -2.0f)
    sharper = kDistrustedSenderNews;
  else if (regard < 0)
    sharper = kDislikedSenderNews;
  else if (sender.treatyIntegrity + sender.internationalStanding < 1.0f)
    sharper = kUnreliableSenderNews;
  return sharper != 0 && FindEventDefinition(world, static_cast<uint32_t>(sharper)) != nullptr ? sharper : listed;
}

// The money a counter-offer asks: what the evaluation found missing, and for offered treaties a share
// of the sender's GDP that grows as the score falls; never less than kLeastCounterDemand.
float CounterDemand(const CRegion& sender, float score, const OfferEvaluation& verdict) {
  float amount = verdict.counterDemand;
  if (verdict.hasOfferedTreaty != 0) amount += sender.gdp * 0.002f * (verdict.mutualTotal + 0.01f) * (0.5f - score);
  return std::isfinite(amount) ? std::max(amount, kLeastCounterDemand) : kLeastCounterDemand;
}

// The counter-offer's text: the same offer from this region to the sender (the two lists swapped),
// marked as a reply so that it is not countered again, without the sender's message, dated today,
// asking one payment of `amount` more. Empty when the text cannot be read.
std::string CounterOfferText(CWorld& world, const CRegion& me, const CRegion& sender, const std::string& offerText,
                             float amount) {
  CDipOffer counter;
  if (!counter.ParseText(world, offerText, true)) return {};
  counter.SetMessage({});
  const uint32_t today = LoadClockWord(world.gameState.currentDay);
  counter.terms[0] = kCounterOfferKind;
  counter.terms[1] = today;
  counter.terms[2] = today + kCounterOfferLifetimeDays;
  counter.terms[3] = LoadCurrentTick(world);
  // A deal between regions at war goes ahead only when the offer says so.
  if (sender.HasRelation(false, me.regionNumber, relation_mask::kAtWar)) counter.flags |= offer_flags::kSecond;
  auto money = std::make_unique<CLoans>();
  money->rec.debtor = sender.regionNumber;
  money->rec.creditor = me.regionNumber;
  money->rec.scheduleKind = loan_schedule::kSinglePayment;
  money->rec.paymentsLeft = 1;
  money->rec.instalment = amount;
  counter.requested.trades.push_back(std::move(money));
  return counter.FormatText(world);
}

class Replier {
 public:
  Replier(CWorld& world, CRegion& me, const RegionSet& answered) : world_(world), me_(me), answered_(answered) {}

  Reply Answer(Received received) {
    Reply reply{std::move(received)};
    const NewsRecord& rec = reply.received.rec;
    const EventDefinition* def = FindEventDefinition(world_, rec.eventId);
    if (def == nullptr || (rec.flags & news_flags::kFirstKind) == 0) return reply;
    const auto first = static_cast<int32_t>(rec.parameters[0]);
    if (IsOfferNews(*def)) {
      AnswerOffer(reply);
    } else if (NoticeSign(*def) == kTreatyNoticeSign) {
      reply.Command(world_, me_, command_code::kBreakTreatySlot, first, static_cast<int32_t>(rec.parameters[1]), 1);
    } else if (NewsKind(*def) == kCancellationKind) {
      reply.Command(world_, me_, command_code::kCancelAllTreatiesWith, first, 1, CancellationEvent(*def));
      reply.Command(world_, me_, command_code::kCancelLoansWith, first, 1, 0);
    }
    return reply;
  }

 private:
  void AnswerOffer(Reply& reply) {
    const int s = reply.received.rec.sourceRegion;
    const std::string& text = reply.received.offerText;
    if (answered_.Has(s)) {
      reply.handled = false;
      return;
    }
    CRegion* sender = s >= 1 && s <= world_.HighestSlot() ? world_.PlayerRegion(s) : nullptr;
    CDipOffer offer;
    if (sender == nullptr || s == me_.regionNumber || !offer.ParseText(world_, text, false)) {
      DebugTrace("Region %d: an offer from region %d dropped unanswered\n", me_.regionNumber, s);
      return;
    }
    // The deal would be made with the item's sender, whatever region the text names.
    offer.fromRegion = static_cast<uint8_t>(s);
    offer.toRegion = me_.regionNumber;
    OfferEvaluation verdict;
    float score = me_.EvaluateOffer(world_, offer, verdict, false);
    if (sender->LoadStatus() != region_status::kActiveHuman) score += kComputerSenderBonus;

    const bool fromParent = me_.parentRegion != 0 && sender->regionId == me_.parentRegion;
    if ((verdict.reason == 0 && score > 0) || fromParent) {
      auto accept = CGameCommand::Init(world_, command_code::kExecuteDeal, me_.regionNumber);
      accept->rec.arg1 = s;
      // The text travels with its closing zero.
      std::vector<uint8_t> payload(text.begin(), text.end());
      payload.push_back(0);
      accept->SetPayload(payload);
      reply.commands.Queue(std::move(accept));
      reply.acceptedSender = s;
      answered_.Add(s);
    } else if (verdict.reason != 0) {
      reply.News(world_, me_, s, RefusalNews(world_, me_, *sender, s, verdict.reason), {});
    } else if ((offer.flags & offer_flags::kReply) == 0 && verdict.moneyOut <= 0) {
      const float amount = CounterDemand(*sender, score, verdict);
      reply.News(world_, me_, s, kCounterOfferNews, CounterOfferText(world_, me_, *sender, text, amount));
    } else {
      reply.News(world_, me_, s, kDeclinedNews, text);
    }
  }

  CWorld& world_;
  CRegion& me_;
  RegionSet answered_;  // the senders accepted today, this walk's among them
};

bool IsShown(const NewsBoard& board, const CNewsList* item) {
  return std::find(board.shownItems.begin(), board.shownItems.end(), item) != board.shownItems.end();
}

// Under the news lock: takes the item off the list when it is still there as it was read.
void TakeOff(NewsBoard& board, int slot, const Received& received) {
  bool listed = false;
  board.ForEachItem(slot, [&](CNewsList& item) {
    listed = &item == received.item && std::memcmp(&item.rec, &received.rec, sizeof(NewsRecord)) == 0 &&
             item.offerText == received.offerText;
    return !listed && &item != received.item;
  });
  if (listed) board.Remove(slot, received.item);
}

}  // namespace

void AiPlanDiplomacy(CWorld& world, int slot, RegionAiState& ai) {
  CRegion* me = world.PlayerRegion(slot);
  // Only a computer-led region answers for itself: a player's news is the player's to answer.
  if (me == nullptr || slot < 1 || me->LoadStatus() != region_status::kActiveComputer ||
      !ActsForRegion(world, slot, *me))
    return;
  const uint32_t today = LoadClockWord(world.gameState.currentDay);
  if (ai.answeredDay != today) {
    ai.answeredSenders.Clear();
    ai.answeredDay = today;
  }
  NewsBoard& board = world.news;

  // The items are copied under the news lock and answered without it: reading an offer looks its
  // units up and valuing it looks loans up, under locks that come before the news lock in the lock
  // order, and a post takes the command-queue lock, which does too. An item a screen shows is left
  // alone: it waits for a later day.
  std::vector<Received> received;
  {
    std::lock_guard<std::recursive_mutex> hold(board.Lock());
    board.ForEachItem(slot, [&](CNewsList& item) {
      if (!IsShown(board, &item)) received.push_back({&item, item.rec, item.offerText});
      return true;
    });
  }
  Replier replier(world, *me, ai.answeredSenders);
  std::vector<Reply> replies;
  replies.reserve(received.size());
  for (Received& item : received) replies.push_back(replier.Answer(std::move(item)));

  // The answered items leave the list; one that a screen has shown meanwhile stays, unanswered.
  {
    std::lock_guard<std::recursive_mutex> hold(board.Lock());
    for (Reply& reply : replies) {
      if (!reply.handled) continue;
      reply.send = !IsShown(board, reply.received.item);
      if (reply.send) TakeOff(board, slot, reply.received);
    }
  }
  for (Reply& reply : replies) {
    if (!reply.handled || !reply.send) continue;
    reply.commands.Flush(world);
    for (std::unique_ptr<CNewsList>& item : reply.news) item->Propagate(world);
    if (reply.acceptedSender != 0) ai.answeredSenders.Add(reply.acceptedSender);
  }
}
