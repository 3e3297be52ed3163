#pragma once
// The world's news: one news list per region (by region number), newest first, and the status
// lines the interface draws, all under the world's news lock. The hooks connect delivery to the
// interface and to the evaluation of offers; while unset they do nothing (no screens, no sound) and
// no offer is approved automatically.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "data/intrusive_list.h"
#include "world/news_list.h"

class CDipOffer;
class CWorld;

// A news item of the local region that the interface shows for a while (the timed message).
struct TimedMessageEntry {
  CNewsList* item = nullptr;
  uint32_t shownSince = 0;  // the interface's frame tick since which it shows; 0 = not yet shown
  uint32_t queuedTick = 0;  // the game tick at which it was queued
  uint8_t importance = 0;
};

// A line of the status bar: a news item of the local region with its tick and importance.
class CStatusLines : public CLListItem {
 public:
  uint32_t tick = 0;
  int32_t importance = 0;
  std::unique_ptr<CNewsList> item;
};

class NewsBoard {
 public:
  explicit NewsBoard(std::recursive_mutex& lock) : lock_(lock) {}
  ~NewsBoard() { Clear(); }
  NewsBoard(const NewsBoard&) = delete;
  NewsBoard& operator=(const NewsBoard&) = delete;

  std::recursive_mutex& Lock() { return lock_; }

  // Links the item at the head of the region's list; the board owns it from here on.
  CNewsList* LinkAtHead(int region, std::unique_ptr<CNewsList> item);
  // Links the item at the end of the region's list (a loaded game's items, oldest last).
  CNewsList* LinkAtTail(int region, std::unique_ptr<CNewsList> item);
  void AddStatusLine(std::unique_ptr<CStatusLines> line);
  // Unlinks an item of the region's list and frees it with its timed messages. False (nothing
  // freed) when the item is not in that list.
  bool Remove(int region, const CNewsList* item);
  // Queues an item of the region's list as a timed message.
  void AddTimedMessage(const TimedMessageEntry& entry);
  // Frees every item and status line.
  void Clear();
  // Frees the status lines (each with its own copy of a news item), as a game ends.
  void FreeStatusLines();
  // The end-of-day expiry of a region's list, `today` being the current day number; the items the
  // interface shows are kept. News of the first kind goes after more than `mailDays` days (never
  // when 0, nor when marked kept); other news after more than importance / 2 + `newsDays` days.
  // Returns how many items were freed.
  int ExpireOld(int region, uint32_t today, uint32_t mailDays, int32_t newsDays);

  int32_t Count(int region);
  int32_t StatusLineCount();
  // Visits a region's items, newest first, under the lock; stop by returning false.
  template <typename Visit>
  void ForEachItem(int region, Visit&& visit) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    for (CLListItem* at = lists_[static_cast<uint8_t>(region)].first; at != nullptr; at = at->next)
      if (!visit(static_cast<CNewsList&>(*at))) return;
  }

  // The timed messages in the order queued, under the lock; an item freed takes its entries along.
  std::vector<TimedMessageEntry> timedMessages;
  // The items the interface currently shows (set and cleared under the lock): expiry skips them.
  std::array<const CNewsList*, 5> shownItems{};
  // News is made only while this is on.
  std::atomic<bool> newsOn{true};
  // The hex of the local region's last event that named one (0 = none), for the interface.
  std::atomic<uint32_t> lastEventLocation{0};

  // The evaluation of an offer that a dependent region sends: true to accept it at once.
  std::function<bool(CWorld& world, CDipOffer& offer)> approveOffer;

 private:
  CNewsList* Link(int region, std::unique_ptr<CNewsList> item, bool atHead);
  void ForgetTimedMessages(const CNewsList* item);

  std::recursive_mutex& lock_;
  std::array<CLList, 256> lists_{};
  CLList statusLines_{};
};

// Expires the old news of every active region (slots 0..N), as each day ends.
void ExpireOldNewsOfActiveRegions(CWorld& world);
