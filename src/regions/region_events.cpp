// Game events: raising an event for a region, its news item, its status line, and the fan-out to
// every region by its relation to the actor. Events are raised in confirmed passes; a region that
// another machine runs gets its events on that machine.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>

#include "data/game_options.h"
#include "platform/debug_trace.h"
#include "regions/event_news.h"
#include "regions/event_recurrence.h"
#include "regions/event_table.h"
#include "regions/news_text.h"
#include "world/command_clock.h"
#include "world/game_command.h"
#include "world/game_speed.h"
#include "world/hex_position.h"
#include "world/world.h"

namespace {

constexpr uint32_t kSoundMuteStatusBit = 1u << 25;  // "bsoundmutestatus:", options word 2
constexpr uint32_t kPauseOnEventBit = 1u << 26;     // "bpauseonevent:", options word 3

bool IsMultiplayer(const CWorld& world) { return world.Net().multiplayer; }

// The pause flags ask for a pause when exactly one of their two bits is set.
bool PausesGame(const CWorld& world, const EventDefinition& def) {
  // A value of 1 or 2 asks for a pause; 0 and 3 do not. The player's option must also be on, and a
  // multiplayer game is not paused from here.
  const bool one = (def.pauseFlags & 0x1) != 0;
  const bool two = (def.pauseFlags & 0x2) != 0;
  return one != two && (Options().flagWords[3] & kPauseOnEventBit) != 0 && !IsMultiplayer(world);
}

// The last place an event of the local region happened at: a hex parameter, or a unit's hex.
void NoteEventLocation(CWorld& world, const EventDefinition& def, int region, const uint32_t (&p)[4]) {
  // The first parameter that is a place or a unit decides, and later ones are not looked at. If
  // that unit is gone or belongs to another region, the stored location stays as it was.
  for (size_t i = 0; i < 4; ++i) {
    const uint8_t kind = def.parameterKinds[i];
    if (kind == news_parameter::kPlace) {
      world.news.lastEventLocation.store(p[i], std::memory_order_relaxed);
      return;
    }
    if (kind == news_parameter::kUnit) {
      const CUnitList* unit = p[i] != 0 ? world.FindUnitById(p[i]) : nullptr;
      if (unit != nullptr && unit->rec.owner == region)
        world.news.lastEventLocation.store(PackHexPosition(unit->rec.column, unit->rec.row), std::memory_order_relaxed);
      return;
    }
  }
}

// News records keep importance in one byte. Without the clamp, 250 plus a bonus of 10 would wrap
// to 4 instead of being stored as 255.
uint8_t ClampImportance(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace

// Passes an event through its gates in order: a known definition, a region this machine may raise
// it for, the recurrence rule, and then the show levels of the options. News and the status line
// are decided separately, so one may appear without the other.
void CRegion::RaiseEvent(CWorld& world, int subject, int id, const char* text, uint32_t p1, uint32_t p2, uint32_t p3,
                         uint32_t p4, uint8_t tag, bool force) {
  // The sign is tested before the cast, since -1 as unsigned would become a huge id.
  EventDefinition* def = id >= 0 ? FindEventDefinition(world, static_cast<uint32_t>(id)) : nullptr;
  if (def == nullptr || def->level == 0) {
    if (id < 0 || id >= static_cast<int>(kEventDefinitionCapacity)) DebugTrace("Event %d ignored: no such id\n", id);
    return;
  }
  const bool isLocal = regionNumber == LocalRegionIndex(world);
  // For a region other than the local one, the raise goes on only when it is forced, the region is
  // active and this machine acts for it. RaiseEventForAll passes false for force, so of its
  // fan-out only the local region's raise gets past this line.
  if (!isLocal && (!IsActive(false) || !ActsForRegion(world, regionNumber, *this) || !force)) return;
  const uint32_t p[4] = {p1, p2, p3, p4};
  if (isLocal) NoteEventLocation(world, *def, regionNumber, p);
  // A region counts events about itself as 10 more important: one of importance 45 passes a show
  // level of 50 for its own subject only. News of the first kind ignores this bonus.
  const int bonus = subject == regionNumber ? 10 : 0;
  bool passes = true;
  // Recurrence is applied for the local region only. A forced raise for another region keeps
  // passes at true.
  if (isLocal) {
    // A forced raise may come from a posting thread while the simulation thread raises another.
    std::lock_guard<std::recursive_mutex> hold(world.news.Lock());
    passes = ApplyRecurrence(*def, world.gameState.currentDay);
  }
  const std::array<int32_t, 4>& levels = Options().showLevels;
  if (passes && def->newsSwitch != 0) {
    // An event with both kind flags is handled as the first kind; the second is tried only in the
    // else branch.
    if ((def->deliveryFlags & event_delivery::kFirstKind) != 0) {
      const bool pause = PausesGame(world, *def);
      // An event that pauses is posted however low its importance, so the show level cannot hide
      // the reason for the stop.
      if (pause || def->importance >= levels[1]) {
        PostEventNews(world, true, id, def->level > 2 ? regionNumber : 0, 0, text, p1, p2, p3, p4, 0, tag);
        // A raise on behalf of another region posts its news but leaves this machine's speed
        // alone.
        if (pause && isLocal) SetGameSpeed(world, 0, true);
      }
    } else if ((def->deliveryFlags & event_delivery::kSecondKind) != 0) {
      if (def->importance + bonus >= levels[0]) PostEventNews(world, true, id, 0, 0, text, p1, p2, p3, p4, bonus, tag);
    }
  }
  // Recurrence kind 4 still reaches the status line and sound on days when the recurrence rule
  // holds back the news.
  const bool followUp = passes || def->recurrenceKind == 4;
  // Either flag is enough to get in. With kFollowUp alone ShowEventStatusLine makes no line but
  // may still play the sound.
  if (followUp && def->followUpSwitch != 0 &&
      (def->deliveryFlags & (event_delivery::kFollowUp | event_delivery::kStatusLine)) != 0)
    ShowEventStatusLine(world, id, p1, p2, p3, p4, bonus);
}

// Each active region raises the id for its relation to this one, with this region as the subject.
// The importance bonus in RaiseEvent therefore goes only to the actor's own copy.
void CRegion::RaiseEventForAll(CWorld& world, int idSelf, int idAllied, int idNeutral, int idWar, const char* text,
                               uint32_t p1, uint32_t p2, uint32_t p3, uint32_t p4, uint8_t tag) {
  const int last = world.HighestSlot();
  for (int number = 1; number <= last; ++number) {
    CRegion* other = world.PlayerRegion(number);
    if (!RegionIsActive(other, false)) continue;
    // Relation classes without a case of their own get the neutral id.
    int id = idNeutral;
    switch (GetRelationClass(true, number)) {
      case relation_class::kSelf:
        id = idSelf;
        break;
      case relation_class::kAllied:
        id = idAllied;
        break;
      case relation_class::kAtWar:
        id = idWar;
        break;
      default:
        break;
    }
    // An id of 0 means that this relation gets no event, which lets a caller leave out a whole
    // group.
    if (id != 0) other->RaiseEvent(world, regionNumber, id, text, p1, p2, p3, p4, tag, false);
  }
}

std::unique_ptr<CNewsList> MakeEventNews(const CWorld& world, const CRegion& source, int target, int id,
                                         const EventNewsContent& content) {
  const EventDefinition* def = id >= 0 ? FindEventDefinition(world, static_cast<uint32_t>(id)) : nullptr;
  // The range keeps the recipient bit below within bytes 0 to 31.
  if (!world.news.newsOn.load() || def == nullptr || def->level == 0 || target < 0 || target > 255) return nullptr;
  auto item = std::make_unique<CNewsList>(source.regionNumber);
  NewsRecord& rec = item->rec;
  rec.eventId = static_cast<uint32_t>(id);
  // One bit per region: target 19 sets bit 3 of byte 2.
  rec.recipients[0][target >> 3] |= static_cast<uint8_t>(1u << (target & 7));
  rec.subject = static_cast<uint8_t>(content.subject);
  uint32_t value = content.value;
  // A value given by the caller wins. Otherwise, news about the region itself in category 2 or
  // higher names the leader of a cabinet post.
  if (value == 0 && content.subject == source.regionNumber && def->category > 1) {
    // Category 2 reads row 0 and category 7 row 5; higher categories share row 5, the last of the
    // six posts.
    const int row = std::min(def->category - 2, 5);
    value = static_cast<uint16_t>(source.confirmed.settingRows[row].leaderIndex);
  }
  rec.value = static_cast<uint16_t>(value);
  rec.category = def->category;
  rec.level = def->level;
  rec.importance = ClampImportance(def->importance + content.importanceBonus);
  rec.tag = content.tag;
  rec.flags = (def->deliveryFlags & (event_delivery::kFirstKind | event_delivery::kSecondKind)) | news_flags::kFresh;
  if (content.text != nullptr) item->definitionText = content.text;
  std::copy(content.parameters.begin(), content.parameters.end(), std::begin(rec.parameters));
  return item;
}

// Addresses the item to this region alone. With checkRemote false the caller vouches that this
// machine may post for the region.
void CRegion::PostEventNews(CWorld& world, bool checkRemote, int id, int subject, uint32_t value, const char* text,
                            uint32_t p1, uint32_t p2, uint32_t p3, uint32_t p4, int importanceBonus, uint8_t tag) {
  if (checkRemote && regionNumber != LocalRegionIndex(world) &&
      (!IsActive(false) || !ActsForRegion(world, regionNumber, *this)))
    return;
  const EventNewsContent content{subject, value, text, {p1, p2, p3, p4}, importanceBonus, tag};
  if (std::unique_ptr<CNewsList> item = MakeEventNews(world, *this, regionNumber, id, content)) item->Propagate(world);
}

void CRegion::ShowEventStatusLine(CWorld& world, int id, uint32_t p1, uint32_t p2, uint32_t p3, uint32_t p4,
                                  int importanceBonus) {
  const EventDefinition* def = id >= 0 ? FindEventDefinition(world, static_cast<uint32_t>(id)) : nullptr;
  if (def == nullptr || regionNumber != LocalRegionIndex(world)) return;
  const int importance = def->importance + importanceBonus;
  // The status line has its own show level, separate from the two used for news, and here the
  // bonus counts.
  if (importance >= Options().showLevels[2] && (def->deliveryFlags & event_delivery::kStatusLine) != 0) {
    auto item = std::make_unique<CNewsList>(regionNumber);
    item->rec.flags = news_flags::kAlternateText;
    item->rec.eventId = static_cast<uint32_t>(id);
    item->rec.importance = ClampImportance(importance);
    item->rec.parameters[0] = p1;
    item->rec.parameters[1] = p2;
    item->rec.parameters[2] = p3;
    item->rec.parameters[3] = p4;
    item->ComposeText(world);
    // An item whose text comes out empty is dropped, so no blank line is shown.
    if (!item->composedText.empty()) {
      auto line = std::make_unique<CStatusLines>();
      line->tick = LoadCurrentTick(world);
      // The line keeps the unclamped importance, while the item's record holds the one-byte value.
      line->importance = importance;
      line->item = std::move(item);
      world.news.AddStatusLine(std::move(line));
    }
  }
  const bool news = (def->deliveryFlags & (event_delivery::kFirstKind | event_delivery::kSecondKind)) != 0;
  // The sound belongs to events that are not delivered as news. It does not depend on the show
  // level, so it can play when no line was added.
  if (!news && def->sound != 0 && (Options().flagWords[2] & kSoundMuteStatusBit) == 0)
    world.Port().PlayInterfaceSound(def->sound, false);
}
