// Two machines of a game, each with its human player: the host's player drafts a treaty and a
// payment on the diplomacy screen and sends it; the offer reaches the other machine as news, whose
// player accepts it from the news popup; both machines carry the deal out at the due tick and the
// worlds stay equal after every tick. An offer whose money was spent before it was accepted is
// refused whole, with its reason, on both machines. Territory given changes hands on both machines
// alike; a hex of it lost before the answer refuses the deal whole.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/ob_box.h"
#include "regions/dip_offer.h"
#include "regions/lockstep_harness.h"
#include "screens/game_interface.h"
#include "screens/object_action.h"
#include "screens/offer_drafting.h"
#include "screens/offer_territory.h"
#include "shell_support/command_sink.h"
#include "shell_support/interface_rig.h"
#include "support/recording_game_shell_port.h"
#include "support/sample_game.h"
#include "support/scoped_float_mode.h"
#include "world/command_clock.h"
#include "world/news_list.h"
#include "world/region.h"
#include "world/region_record.h"
#include "world/sys_command.h"

namespace offer_lockstep_test {

constexpr int kHost = LockstepPair::kHostRegion;
constexpr int kPeer = LockstepPair::kPeerRegion;
constexpr float kPayment = 1'000'000.0f;
constexpr int kDealFailedNews = 403;
constexpr int32_t kMoneyReason = 2;
constexpr int32_t kTerritoryReason = 8;
// The binding slots the screen's pick, kind of item and news pick use, and the value code that binds
// a slot's value.
constexpr uint8_t kPickSlot = 16;
constexpr size_t kItemKindSlot = 15;
constexpr uint8_t kNewsSlot = 36;
constexpr uint8_t kSlotValueCode = 1;

void Press(CGameInterface& game, CWorld& world, int32_t action, int32_t udef, std::array<uint8_t, 4> bindings) {
  Cobbox object;
  object.action = action;
  object.udef = udef;
  object.udefxc = bindings;
  ActionContext context{game, world, *game.secondScreen, object};
  ResolveActionContext(context);
  const ActionBody body = FindActionBody(action);
  ASSERT_NE(body, nullptr) << action;
  body(context);
}

// A treaty of the sample that neither region holds with the other: the one offered.
int UnheldTreaty(CWorld& world) {
  for (int slot = 1; slot < kOfferTreatySlots; ++slot)
    if (static_cast<size_t>(slot) < world.treaties.size() && !world.treaties[static_cast<size_t>(slot)].name.empty() &&
        world.treaties[static_cast<size_t>(slot)].parentSlot == 0 &&
        !world.PlayerRegion(kHost)->State(true).treatySets[slot].Has(kPeer) &&
        !world.PlayerRegion(kPeer)->State(true).treatySets[slot].Has(kHost))
      return slot;
  return 0;
}

// The host's player puts a treaty and a payment into the draft toward the peer's region and
// sends it, as the diplomacy screen's buttons do.
void SendOfferFromHost(CWorld& host, int treaty) {
  InterfaceRig rig(host);
  CGameInterface& game = rig.game;
  game.focusRegion = kPeer;
  game.offerItemDefaults[0] = {1, 0, kPayment};
  const std::array<uint8_t, 4> pick{0, 0, 0, kPickSlot};
  game.slotValues[kItemKindSlot] = BindingValue::Number(offer_item_kind::kTreaty);
  game.slotValues[kPickSlot] = BindingValue::Number(treaty);
  Press(game, host, 1132, 0, pick);
  game.slotValues[kItemKindSlot] = BindingValue::Number(offer_item_kind::kTrade);
  game.slotValues[kPickSlot] = BindingValue::Number(kTradeItemMoney);
  Press(game, host, 1132, 0, pick);
  const CDipOffer* draft = game.DraftOffer(kPeer);
  ASSERT_NE(draft, nullptr);
  ASSERT_EQ(draft->offered.treaties[static_cast<size_t>(treaty)], kTreatyProposed);
  ASSERT_EQ(draft->requested.treaties[static_cast<size_t>(treaty)], kTreatyProposed);
  ASSERT_EQ(draft->offered.trades.size(), 1u);
  Press(game, host, 871, 0, {});
  EXPECT_TRUE(game.DraftOffer(kPeer)->offered.trades.empty()) << "the draft empties once sent";
}

// The first territory item the host holds land for toward the peer (0: none).
int TerritoryItem(const CWorld& world) {
  const TerritoryTable table = FillTerritoryTable(world, kHost, kPeer);
  for (int item = 1; item <= kOfferHexKinds; ++item)
    if (!table[static_cast<size_t>(item - 1)].empty()) return item;
  return 0;
}

// The host's player gives that territory, as the diplomacy screen's buttons do; its hexes.
std::vector<uint32_t> SendTerritoryFromHost(CWorld& host, int item) {
  InterfaceRig rig(host);
  CGameInterface& game = rig.game;
  game.focusRegion = kPeer;
  game.slotValues[kItemKindSlot] = BindingValue::Number(offer_item_kind::kTerritory);
  game.slotValues[kPickSlot] = BindingValue::Number(item);
  Press(game, host, 1132, 0, {0, 0, 0, kPickSlot});
  std::vector<uint32_t> hexes = game.DraftOffer(kPeer)->offered.hexes[static_cast<size_t>(item - 1)];
  Press(game, host, 871, 0, {});
  return hexes;
}

// The news items the host sent to the peer's player, delivered on the peer as its window would.
std::vector<CNewsList*> DeliverNews(CWorld& host, CWorld& peer) {
  auto& port = static_cast<RecordingGameShellPort&>(host.Port());
  std::vector<CNewsList*> delivered;
  for (const auto& sent : port.Sent()) {
    std::string why;
    std::unique_ptr<SysCommand> command = SysCommand::FromMessage(sent.message, &why);
    if (command == nullptr || command->rec.code != sys_command_code::kNews) continue;
    std::unique_ptr<CNewsList> item = CNewsList::FromPayload(command->payload, &why);
    if (item != nullptr && item->rec.targetRegion == kPeer)
      delivered.push_back(CNewsList::Deliver(peer, std::move(item), kPeer));
  }
  port.Clear();
  return delivered;
}

// The peer's player picks the item in the diplomacy popup's news list and presses its first answer
// (an offer's: accept), which reads the item from the list's slot.
void AcceptOnPeer(CWorld& peer, CNewsList* item) {
  InterfaceRig rig(peer);
  rig.game.slotValues[kNewsSlot] = BindingValue::Reference(item);
  Press(rig.game, peer, 1139, 0, {0, kSlotValueCode, 0, kNewsSlot});
}

bool HasNews(CWorld& world, int region, int event, int32_t secondParameter) {
  bool found = false;
  world.news.ForEachItem(region, [&](CNewsList& item) {
    found |= item.rec.eventId == static_cast<uint32_t>(event) &&
             static_cast<int32_t>(item.rec.parameters[1]) == secondParameter;
    return !found;
  });
  return found;
}

class OfferLockstep : public ::testing::Test {
 protected:
  OfferLockstep() : pair{[](CWorld& world) { ASSERT_EQ(LoadSampleGame(world), kResultOk); }, kDefaultTickWindow, 61} {
    for (CWorld* world : {&pair.host(), &pair.peer()}) {
      world->PlayerRegion(kHost)->treasury = 5 * kPayment;
      world->PlayerRegion(kPeer)->treasury = 0;
    }
  }

  // Sends the offer, takes it to the peer, has the peer accept it, and runs both clocks on.
  CNewsList* SendAndDeliver() {
    SendOfferFromHost(pair.host(), treaty);
    std::vector<CNewsList*> news = DeliverNews(pair.host(), pair.peer());
    EXPECT_EQ(news.size(), 1u) << "one offer for the peer's player";
    return news.empty() ? nullptr : news.front();
  }
  std::string AcceptAndRun(CNewsList* offer) {
    CommandSink peerSink(pair.peer());
    AcceptOnPeer(pair.peer(), offer);
    EXPECT_EQ(peerSink.TakeCodes(), std::vector<uint32_t>{180}) << "the deal goes out as a game command";
    return pair.RunTicksTo(LoadCurrentTick(pair.host()) + 3 * pair.tickWindow());
  }

  const ScopedGameFloatMode floatMode;
  LockstepPair pair;
  int treaty = UnheldTreaty(pair.host());
};

TEST_F(OfferLockstep, AnOfferSentFromTheScreenIsAcceptedOnTheOtherMachineAndCarriedOutOnBoth) {
  ASSERT_FALSE(pair.host().PlayerRegion(kHost)->State(true).warSet.Has(kPeer));
  ASSERT_NE(treaty, 0);
  CNewsList* offer = SendAndDeliver();
  ASSERT_NE(offer, nullptr);
  EXPECT_FALSE(offer->offerText.empty());
  ASSERT_EQ(AcceptAndRun(offer), "");
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    SCOPED_TRACE(world == &pair.host() ? "host" : "peer");
    const CRegion& host = *world->PlayerRegion(kHost);
    const CRegion& peer = *world->PlayerRegion(kPeer);
    EXPECT_TRUE(host.State(true).treatySets[treaty].Has(kPeer));
    EXPECT_TRUE(peer.State(true).treatySets[treaty].Has(kHost));
    EXPECT_NEAR(host.treasury, 4 * kPayment, 1.0f);
    EXPECT_NEAR(peer.treasury, kPayment, 1.0f);
  }
}

TEST_F(OfferLockstep, AnOfferWhoseMoneyWasSpentIsRefusedWholeWithItsReason) {
  ASSERT_NE(treaty, 0);
  CNewsList* offer = SendAndDeliver();
  ASSERT_NE(offer, nullptr);
  // Before the answer, the money is gone on both machines.
  for (CWorld* world : {&pair.host(), &pair.peer()}) world->PlayerRegion(kHost)->treasury = 0.5f * kPayment;
  ASSERT_EQ(AcceptAndRun(offer), "");
  for (CWorld* world : {&pair.host(), &pair.peer()}) {
    SCOPED_TRACE(world == &pair.host() ? "host" : "peer");
    EXPECT_FALSE(world->PlayerRegion(kHost)->State(true).treatySets[treaty].Has(kPeer)) << "nothing in part";
    EXPECT_FALSE(world->PlayerRegion(kPeer)->State(true).treatySets[treaty].Has(kHost));
    EXPECT_FLOAT_EQ(world->PlayerRegion(kHost)->treasury, 0.5f * kPayment);
    EXPECT_FLOAT_EQ(world->PlayerRegion(kPeer)->treasury, 0.0f);
  }
  EXPECT_TRUE(HasNews(pair.host(), kHost, kDealFailedNews, kMoneyReason)) << "the sender reads why";
}

TEST_F(OfferLockstep, TerritoryGivenChangesHandsOnBothMachinesUnlessAHexOfItWasLost) {
  constexpr int kThirdRegion = 3;
  for (const bool lost : {false, true}) {
    SCOPED_TRACE(lost ? "a hex lost" : "all held");
    const int item = TerritoryItem(pair.host());
    ASSERT_NE(item, 0) << "the host holds land toward the peer";
    const std::vector<uint32_t> hexes = SendTerritoryFromHost(pair.host(), item);
    ASSERT_FALSE(hexes.empty());
    std::vector<CNewsList*> news = DeliverNews(pair.host(), pair.peer());
    ASSERT_EQ(news.size(), 1u);
    // Before the answer the third region takes the first hex, on both machines.
    if (lost)
      for (CWorld* world : {&pair.host(), &pair.peer()})
        world->map.Cell(*world->map.CellIndexOf(hexes.front()))->StoreOwner(kThirdRegion);
    ASSERT_EQ(AcceptAndRun(news.front()), "");
    for (CWorld* world : {&pair.host(), &pair.peer()}) {
      SCOPED_TRACE(world == &pair.host() ? "host" : "peer");
      for (size_t i = lost ? 1 : 0; i < hexes.size(); ++i)
        EXPECT_EQ(world->map.Cell(*world->map.CellIndexOf(hexes[i]))->LoadOwner(), lost ? kHost : kPeer) << i;
    }
    if (lost) {
      EXPECT_TRUE(HasNews(pair.host(), kHost, kDealFailedNews, kTerritoryReason)) << "the sender reads why";
    }
  }
}

}  // namespace offer_lockstep_test
