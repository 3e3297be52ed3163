// Answering, sending and deleting news items of the local region.
#include <algorithm>
#include <memory>
#include <string>

#include "gui/gui_manager.h"
#include "screens/game_interface.h"
#include "world/news_board.h"
#include "world/news_list.h"
#include "world/region.h"
#include "world/world.h"

namespace {

// The set holds one bit for each region from 0 to 255: region 10 is byte 1, bit 2 (0x04). Numbers
// outside that range are ignored, which keeps the index within the 32 bytes.
void AddRegion(uint8_t (&set)[32], int region) {
  if (region >= 0 && region <= 255) set[region >> 3] |= static_cast<uint8_t>(1u << (region & 7));
}
void RemoveRegion(uint8_t (&set)[32], int region) {
  if (region >= 0 && region <= 255) set[region >> 3] &= static_cast<uint8_t>(~(1u << (region & 7)));
}

int LocalRegionNumber(const CWorld& world) {
  return world.localRegion != nullptr ? world.localRegion->regionNumber : 0;
}

}  // namespace

void CGameInterface::DeleteNewsItem(CNewsList* item) {
  if (item == nullptr) return;
  // Several of these may name the same item, so all are checked and the result published before
  // the board removes it.
  for (CNewsList** reference : {&newsReplyOriginal, &newsPopupItem, &timedMessage, &newsItem, &newsItemSelected})
    if (*reference == item) *reference = nullptr;
  PublishShownNews();
  CWorld& game = TheWorld();
  game.news.Remove(LocalRegionNumber(game), item);
  RedrawGameRoot();
}

// An unsent reply belongs to newsPopupItem alone, so it is deleted here; an item without the fresh
// flag is left as it is.
void CGameInterface::DropUnsentNewsReply() {
  if (newsPopupItem == nullptr || (newsPopupItem->rec.flags & news_flags::kFresh) == 0) return;
  delete newsPopupItem;
  newsPopupItem = nullptr;
  PublishShownNews();
}

// Must follow a change to any of these five pointers, as the board keeps its own copy of them. The
// lock keeps its other holders from seeing a half-written set.
void CGameInterface::PublishShownNews() {
  NewsBoard& board = TheWorld().news;
  std::lock_guard<std::recursive_mutex> hold(board.Lock());
  board.shownItems = {newsItem, newsPopupItem, newsItemSelected, timedMessage, newsReplyOriginal};
}

void CGameInterface::StartNewsReply(CNewsList* item, int mode) {
  if (item == nullptr) return;
  const int local = LocalRegionNumber(TheWorld());
  auto reply = std::make_unique<CNewsList>(local);
  const int sender = item->rec.sourceRegion;
  if (mode == 0) {
    AddRegion(reply->rec.recipients[0], sender);
  } else {
    for (int set = 0; set < 2; ++set)
      std::copy(std::begin(item->rec.recipients[set]), std::end(item->rec.recipients[set]),
                std::begin(reply->rec.recipients[set]));
    AddRegion(reply->rec.recipients[0], sender);
    // The copied sets may include the local region, which would make the reply one of its own
    // incoming items.
    RemoveRegion(reply->rec.recipients[0], local);
    RemoveRegion(reply->rec.recipients[1], local);
  }
  const std::string_view prefix = kNewsReplyPrefix;
  // The prefix is added only once, so answering a reply does not pile up prefixes.
  reply->definitionText =
      item->definitionText.starts_with(prefix) ? item->definitionText : std::string(prefix) + item->definitionText;
  if (!item->composedText.empty()) {
    reply->composedText = kNewsQuoteHeader + item->composedText;
    // The limit covers the quote header too, and what is cut is the end of the quoted text.
    if (reply->composedText.size() > kNewsReplyBodyChars) reply->composedText.resize(kNewsReplyBodyChars);
  }
  // Must come before newsPopupItem is overwritten, or an earlier unsent draft would lose its only
  // owner.
  DropUnsentNewsReply();
  newsReplyOriginal = item;
  newsPopupItem = reply.release();
  PublishShownNews();
  RedrawGameRoot();
}

void CGameInterface::SendNewsReply() {
  if (newsPopupItem == nullptr || (newsPopupItem->rec.flags & news_flags::kFresh) == 0) return;
  // Takes back the ownership released in StartNewsReply; the reply is freed on return, after
  // Propagate has used it.
  const std::unique_ptr<CNewsList> reply(newsPopupItem);
  newsPopupItem = nullptr;
  PublishShownNews();
  reply->Propagate(TheWorld());
  if (newsReplyOriginal != nullptr) DeleteNewsItem(newsReplyOriginal);
  Gui().ClosePopups();
}
