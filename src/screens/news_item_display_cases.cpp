// What the news and mail pages show of the bound news item: whether it is a message the player is
// still writing (flag 0x20, which sending clears) or one that was delivered, who it is from and to,
// its headline and text, its importance and category, the marks its event definition sets and the
// answers its buttons give. The item's sender is its source region (the "second region" of the
// record's two region bytes); its first and second recipient sets name whom it went to. Items are
// freed under the news lock, so each case reads its item holding it.
#include "screens/news_item_display_cases.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>

#include "gui/ob_list_box.h"
#include "net/session_peers.h"
#include "regions/event_table.h"
#include "screens/binding_regions.h"
#include "screens/display_case_helpers.h"
#include "screens/news_lists.h"
#include "screens/panel_services.h"
#include "world/game_data_records.h"
#include "world/news_list.h"
#include "world/world.h"

namespace {

// "localwords" entry that names the player himself as a recipient.
constexpr int kMeWord = 16;
// Importance steps of "ordimportance": 22 points each, the last step open-ended.
constexpr int kImportanceStep = 22;
constexpr int kLastImportance = 3;
// Event definition flag word: bit 2 hides the event's mark, bit 3 checks it; bits 0 and 1 differ
// for an event of one side only.
constexpr uint32_t kEventMarkHidden = 0x4;
constexpr uint32_t kEventMarkChecked = 0x8;

// Whether the item is still alive: one the interface shows (a reply being written is in no list), or
// one of the player's list. A binding slot or a list's row may keep an item that expired or was
// withdrawn since; such a reference is never read. Under the news lock.
bool StillListed(CWorld& world, const CNewsList* news) {
  NewsBoard& board = world.news;
  if (std::find(board.shownItems.begin(), board.shownItems.end(), news) != board.shownItems.end()) return true;
  bool found = false;
  board.ForEachItem(binding_regions::LocalNumber(world), [&](const CNewsList& item) {
    found = &item == news;
    return !found;
  });
  return found;
}

// Runs `show(news)` under the news lock when a news item is bound and alive; `none()` otherwise.
template <typename Show, typename None>
void WithNews(DisplayCall& call, Show&& show, None&& none) {
  CNewsList* news = call.sources.news;
  CWorld& world = call.context.world;
  std::unique_lock<std::recursive_mutex> hold(world.news.Lock());
  if (news == nullptr || !StillListed(world, news)) {
    hold.unlock();
    none();
    return;
  }
  show(*news);
}

template <typename Show>
void WithNews(DisplayCall& call, Show&& show) {
  WithNews(call, std::forward<Show>(show), [&] { call.visible = false; });
}

// A message being written: not sent yet, so not delivered to anyone.
bool Draft(const CNewsList& news) { return (news.rec.flags & news_flags::kFresh) != 0; }
bool FromLocal(const DisplayCall& call, const CNewsList& news) {
  return news.rec.sourceRegion == binding_regions::LocalNumber(call.context.world);
}
bool Multiplayer(const DisplayCall& call) { return call.context.world.Net().multiplayer; }

RegionSet RecipientSet(const CNewsList& news, int which) {
  RegionSet set{};
  std::memcpy(set.words, news.rec.recipients[which], sizeof set.words);
  return set;
}

int ImportanceIndex(const CNewsList& news) { return std::min(news.rec.importance / kImportanceStep, kLastImportance); }

const EventDefinition* EventOf(const DisplayCall& call, const CNewsList& news) {
  return FindEventDefinition(call.context.world, news.rec.eventId);
}

// 999, 1002: a delivered item; 1002 dims itself when the item went to nobody listed.
void Delivered(DisplayCall& call) {
  WithNews(call, [&](const CNewsList& news) { call.visible = !Draft(news); });
}
void RecipientsEmpty(DisplayCall& call) {
  WithNews(call, [&](const CNewsList& news) {
    call.visible = !Draft(news);
    if (call.visible) call.dimmed = !RecipientSet(news, 0).Any();
  });
}

// 1001: the item names a place on the map.
void NewsValuePresent(DisplayCall& call) {
  WithNews(call, [&](const CNewsList& news) { call.visible = news.GetValue(call.context.world, 0) != 0; });
}

void AboutAnotherRegion(DisplayCall& call) {
  WithNews(call, [&](const CNewsList& news) { call.visible = !FromLocal(call, news); });
}

// 1006, 1007: whom the item went to (recipient set 0, the copies set 1); a delivered item the player
// sent names him by "localwords" 16 as its recipient and no copies. The names are put together after
// the news lock is let go: a player's name is read under the session's own lock.
template <int Set>
void Recipients(DisplayCall& call) {
  std::optional<RegionSet> recipients;
  WithNews(
      call,
      [&](const CNewsList& news) {
        if (!Draft(news) && FromLocal(call, news))
          call.HandText(Set == 0 ? LocalizedEntry(LocalTexts().localwords, kMeWord) : std::string());
        else
          recipients = RecipientSet(news, Set);
      },
      [] {});
  if (recipients) call.HandText(FormatPlayerNameList(call.context.world, &*recipients));
}

void Headline(DisplayCall& call) {
  WithNews(
      call,
      [&](const CNewsList& news) {
        call.HandText(news.GetText());
        call.disabled = !Draft(news);
      },
      [] {});
}

void DraftInMultiplayer(DisplayCall& call) {
  WithNews(call, [&](const CNewsList& news) { call.visible = Draft(news) && Multiplayer(call); });
}

// 1011: the item's whole text; laid out again only when it changed, so the reader keeps his place.
void NewsText(DisplayCall& call) {
  WithNews(
      call,
      [&](const CNewsList& news) {
        call.disabled = !Draft(news);
        call.visible = true;
        Cobwordlist* words = call.views.words;
        if (words != nullptr && words->text != news.GetText()) words->SetText(news.GetText().c_str(), 0, false);
      },
      [] {});
}

void DeliveredPresent(DisplayCall& call) {
  WithNews(call, [&](const CNewsList& news) { call.visible = !Draft(news); });
}

// 1014: the event's category picture with its "omncat" name.
void Category(DisplayCall& call) {
  WithNews(call, [&](const CNewsList& news) {
    const EventDefinition* event = EventOf(call, news);
    call.visible = event != nullptr && event->category != 0;
    if (!call.visible) return;
    ShowFrame(call, event->category);
    call.object.SetStateBit(object_state::kHidden, false);
    ShowToolTip(call, LocalizedEntry(LocalTexts().omncat, event->category));
  });
}

// 1057: the player's mail, the news that two regions share with him.
void MailList(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  list->filterMask = news_class::kPairWithBound;
  FillNewsList(call.context.ui, *list, {});
}

void EventMark(DisplayCall& call) {
  WithNews(call, [&](const CNewsList& news) {
    const EventDefinition* event = EventOf(call, news);
    call.visible = event != nullptr && (event->eventFlags & kEventMarkHidden) == 0;
    if (event != nullptr) call.checked = (event->eventFlags & kEventMarkChecked) != 0;
  });
}

void NeverExpires(DisplayCall& call) {
  WithNews(
      call, [&](const CNewsList& news) { call.checked = (news.rec.flags & news_flags::kNeverExpires) != 0; }, [] {});
}

void WithEvent(DisplayCall& call) {
  WithNews(call, [&](const CNewsList& news) { call.visible = news.rec.eventId > 0; });
}

void ImportancePicture(DisplayCall& call) {
  WithNews(
      call,
      [&](const CNewsList& news) {
        const int index = ImportanceIndex(news);
        const std::string& name = LocalizedEntry(LocalTexts().ordimportance, index + 1);
        ShowFrame(call, index);
        ShowToolTip(call, name);
        call.HandText(name);
      },
      [] {});
}

void ImportanceName(DisplayCall& call) {
  WithNews(
      call,
      [&](const CNewsList& news) {
        call.HandText(LocalizedEntry(LocalTexts().ordimportance, ImportanceIndex(news) + 1));
      },
      [] {});
}

// 1189: an event of one side only (bits 0 and 1 of its flag word differ).
void EventParity(DisplayCall& call) {
  WithNews(
      call,
      [&](const CNewsList& news) {
        const EventDefinition* event = EventOf(call, news);
        call.visible = event != nullptr;
        call.checked = event != nullptr && ((event->eventFlags ^ (event->eventFlags >> 1)) & 1u) != 0;
      },
      [&] {
        call.visible = false;
        call.checked = false;
      });
}

// The answer the event's button "obUdef" gives (news item actions 1..57); 0 for none.
int ButtonAnswer(const DisplayCall& call, const CNewsList& news) {
  const EventDefinition* event = EventOf(call, news);
  return event != nullptr ? NewsAnswer(*event, call.object.udef) : 0;
}

// 1012: the e-mail response that words the button's answer ("emailresponses"); nothing for a button
// without one.
void ResponseText(DisplayCall& call) {
  WithNews(
      call,
      [&](const CNewsList& news) {
        if (const int answer = ButtonAnswer(call, news); answer != 0)
          call.HandText(LocalizedEntry(LocalTexts().emailresponses, answer));
      },
      [] {});
}

// 1118: a reply button shows while it gives an answer; answers 55 and 56 are never the sender's own.
constexpr int kFirstAddresseeAnswer = 55, kLastAddresseeAnswer = 56;
void ReplyMark(DisplayCall& call) {
  WithNews(call, [&](const CNewsList& news) {
    const int answer = ButtonAnswer(call, news);
    const bool addresseeOnly = answer >= kFirstAddresseeAnswer && answer <= kLastAddresseeAnswer;
    call.visible = answer != 0 && !(addresseeOnly && FromLocal(call, news));
  });
}

void OwnDelivered(DisplayCall& call) {
  WithNews(call, [&](const CNewsList& news) { call.visible = !Draft(news) && FromLocal(call, news); });
}

void AboutAnotherInMultiplayer(DisplayCall& call) {
  WithNews(call,
           [&](const CNewsList& news) { call.visible = Multiplayer(call) && !Draft(news) && !FromLocal(call, news); });
}

constexpr CaseEntry kCases[] = {
    {999, Delivered},
    {1001, NewsValuePresent},
    {1002, RecipientsEmpty},
    {1004, AboutAnotherRegion},
    {1006, Recipients<0>},
    {1007, Recipients<1>},
    {1008, Headline},
    {1009, DraftInMultiplayer},
    {1011, NewsText},
    {1012, ResponseText},
    {1013, DeliveredPresent},
    {1014, Category},
    {1057, MailList},
    {1063, EventMark},
    {1064, NeverExpires},
    {1066, WithEvent},
    {1083, ImportancePicture},
    {1092, ImportanceName},
    {1118, ReplyMark},
    {1189, EventParity},
    {1198, WithEvent},
    {1207, OwnDelivered},
    {1208, AboutAnotherInMultiplayer},
};

}  // namespace

std::span<const CaseEntry> NewsItemDisplayCases() { return kCases; }
