// News items: propagation to the regions that learn of an event, and delivery into their lists.
#include <cstring>

#include "platform/debug_trace.h"
#include "data/game_options.h"
#include "world/command_clock.h"
#include "world/command_codes.h"
#include "regions/dip_offer.h"
#include "regions/event_table.h"
#include "world/game_command.h"
#include "world/news_list.h"
#include "world/sys_command.h"
#include "world/world.h"

namespace {

constexpr size_t kStatusLineLevel = 2;  // the "showlevels:" entry of the status line

void RequestRefresh(CWorld& world) { world.Port().RequestFullRefresh(); }

// The player that holds the region's network slot, else the host.
uint32_t PlayerOfRegion(const CWorld& world, const CRegion& region) {
  const uint32_t slot = region.netSlot;
  if (slot < kNetSlotCount && world.netSlots[slot].state == net_slot_state::kInUse) return world.netSlots[slot].playerId;
  return world.Net().hostPlayerId;
}

// An offer from a dependent region that the evaluation approves is accepted at once by command 180.
bool AnswerOfferAutomatically(CWorld& world, const CNewsList& item) {
  // With no evaluation function set, a text that does not parse or a refusal, the result is false
  // and Deliver treats the offer as ordinary news.
  if (!world.news.approveOffer) return false;
  CDipOffer offer;
  if (!offer.ParseText(world, item.offerText, false)) return false;
  if (!world.news.approveOffer(world, offer)) return false;
  auto accept = CGameCommand::InitLocal(world, command_code::kExecuteDeal);
  accept->rec.arg1 = item.rec.sourceRegion;
  accept->SetPayload({reinterpret_cast<const uint8_t*>(item.offerText.data()), item.offerText.size()});
  CGameCommand::Post(world, std::move(accept), true);
  return true;
}

}  // namespace

CNewsList::CNewsList(int sourceRegion) {
  rec.flags = news_flags::kFirstKind | news_flags::kFresh;
  rec.sourceRegion = static_cast<uint8_t>(sourceRegion);
}

std::unique_ptr<CNewsList> CNewsList::CopyFrom() const {
  auto copy = std::make_unique<CNewsList>();
  copy->rec = rec;
  // The links describe the original's place in a list, and the copy is in none yet.
  std::memset(copy->rec.listLinks, 0, sizeof copy->rec.listLinks);
  copy->definitionText = definitionText;
  copy->composedText = composedText;
  copy->offerText = offerText;
  return copy;
}

// Stamps the item with the current day and tick, then gives each active recipient its own version:
// a copy put straight into the list if this machine acts for the region, otherwise a system
// command to the player who holds it.
void CNewsList::Propagate(CWorld& world) {
  rec.dayNumber = world.gameState.currentDay;
  rec.tick = LoadCurrentTick(world);
  // Cleared before any copy or payload is made, so the bits do not travel on with the item.
  rec.flags &= ~news_flags::kPropagationBits;
  RegionSet recipients{};
  for (const uint8_t (&set)[32] : rec.recipients)
    for (int word = 0; word < 8; ++word) {
      uint32_t bits;
      std::memcpy(&bits, set + 4 * word, 4);
      // Merging the three sets first means that a region named in more than one of them gets the
      // item once.
      recipients.words[word] |= bits;
    }
  const int last = world.HighestSlot();
  for (int number = 1; number <= last; ++number) {
    CRegion* region = world.PlayerRegion(number);
    if (!recipients.Has(number) || !RegionIsActive(region, false)) continue;
    if (ActsForRegion(world, number, *region)) {
      std::unique_ptr<CNewsList> copy = CopyFrom();
      copy->rec.targetRegion = static_cast<uint8_t>(number);
      Deliver(world, std::move(copy), number);
      RequestRefresh(world);
      continue;
    }
    const uint8_t ownTarget = rec.targetRegion;
    // ToPayload writes this item's own record, so the target is set for the one call and put back
    // afterwards.
    rec.targetRegion = static_cast<uint8_t>(number);
    const std::vector<uint8_t> payload = ToPayload();
    rec.targetRegion = ownTarget;
    // An item too long for a system command is skipped for this region only; the loop goes on to
    // the others.
    if (payload.size() > kMaxSysCommandPayload) {
      DebugTrace("News item %u for region %d not sent: %zu bytes\n", rec.eventId, number, payload.size());
      continue;
    }
    std::unique_ptr<SysCommand> command = SysCommand::SysCommandWithPayload(world, sys_command_code::kNews, payload);
    SysCommand::Send(world, *command, PlayerOfRegion(world, *region));
  }
}

// Takes over the item and returns it once linked, or null if it was dropped. The order matters:
// the text is composed first, an item can be dropped before it makes a sound, and linking comes
// last because it gives the item away.
CNewsList* CNewsList::Deliver(CWorld& world, std::unique_ptr<CNewsList> item, int region) {
  if (item == nullptr || region < 1 || region > 255) return nullptr;
  const EventDefinition* def = FindEventDefinition(world, item->rec.eventId);
  int sound = 0;
  // An item without an event or definition keeps the texts it came with and goes on to be linked.
  if (def != nullptr && item->rec.eventId != 0) {
    if (item->definitionText.empty()) item->definitionText = DefinitionText(*def);
    item->ComposeText(world);
    sound = def->sound;
    const uint32_t flags = NewsFlags(*def);
    // Such events end here, before the refresh, the sound and the list, unless the second flag
    // overrides the first.
    if ((flags & event_news_flags::kNotLinked) != 0 && (flags & event_news_flags::kLinkAnyway) == 0) return nullptr;
  }
  const int local = LocalRegionIndex(world);
  const bool isLocal = region == local;
  if (!isLocal) sound = 0;
  if (isLocal && (item->rec.flags & news_flags::kFirstKind) != 0) {
    if (sound == 0) sound = Options().mailSoundNum;
    const CRegion* localRegion = world.PlayerRegion(local);
    // An offer accepted for a dependent region never reaches the list; the item is deleted on
    // return.
    if (def != nullptr && IsOfferNews(*def) && localRegion != nullptr &&
        localRegion->dependencySet.Has(item->rec.sourceRegion) && AnswerOfferAutomatically(world, *item))
      return nullptr;
    RequestRefresh(world);
  }
  if ((item->rec.flags & news_flags::kTwoRegions) != 0) {
    int first = 0, second = 0;
    item->GetRegions(world, &first, &second);
    // News between two regions also concerns the local player when the copy belongs to another
    // region's list, so sound 2 can be set here although it was cleared above. Importance 16 is
    // the lowest that does so.
    if (first == local || second == local) {
      if (item->rec.importance > 15) sound = 2;
      RequestRefresh(world);
    }
  }
  // The map marks where the local region's news happened when it is important enough for the status
  // line: the player's own threshold for news worth a glance.
  if (isLocal && item->rec.importance >= Options().showLevels[kStatusLineLevel])
    for (int k = 0; k < 2; ++k)
      if (const uint32_t place = item->GetValue(world, k); place != 0) world.Port().ShowNewsMark(place);
  // Read now, because the item pointer is empty after the move on the next line.
  const bool firstKind = (item->rec.flags & news_flags::kFirstKind) != 0;
  CNewsList* linked = world.news.LinkAtHead(region, std::move(item));
  if (sound > 0) world.Port().PlayInterfaceSound(sound, firstKind);
  return linked;
}
