/*
 * Moves pooled records between a mutex-guarded free stack and one atomic list head per region. A
 * push takes a record, fills it and swaps it in as the new head; a take swaps the head for null,
 * and the taker holds the whole chain until it passes it to Recycle.
 */
#include "world/ai_notices.h"

#include <algorithm>

AiNotice* AiNoticeBoard::TakeFromPool() {
  std::lock_guard<std::recursive_mutex> hold(poolLock_);
  if (!freeStack_.empty()) {
    AiNotice* notice = freeStack_.back();
    freeStack_.pop_back();
    return notice;
  }
  return owned_.emplace_back(std::make_unique<AiNotice>()).get();
}

bool AiNoticeBoard::Push(int region, const AiNotice& values) {
  if (region < 0 || region >= kRegions) return false;
  AiNotice* notice = TakeFromPool();
  *notice = values;
  notice->weight = std::min(notice->weight, kAiNoticeWeightLimit);
  // The link is set before the record is published, so a taker never sees a half-linked record and
  // no concurrent push is lost.
  std::atomic<AiNotice*>& head = heads_[region];
  AiNotice* first = head.load(std::memory_order_relaxed);
  do {
    // A failed exchange loads the current head into `first`, so the link must be set again on
    // every try.
    notice->next = first;
  } while (!head.compare_exchange_weak(first, notice, std::memory_order_release, std::memory_order_relaxed));
  return true;
}

AiNotice* AiNoticeBoard::TakeAll(int region) {
  if (region < 0 || region >= kRegions) return nullptr;
  return heads_[region].exchange(nullptr, std::memory_order_acquire);
}

void AiNoticeBoard::Recycle(AiNotice* list) {
  std::lock_guard<std::recursive_mutex> hold(poolLock_);
  while (list != nullptr) {
    // Read the link before the clearing below nulls it, or the rest of the chain would be lost.
    AiNotice* next = list->next;
    *list = AiNotice{};
    freeStack_.push_back(list);
    list = next;
  }
}

void AiNoticeBoard::Reset() {
  for (int region = 0; region < kRegions; ++region) Recycle(TakeAll(region));
}

size_t AiNoticeBoard::FreeCount() const {
  std::lock_guard<std::recursive_mutex> hold(poolLock_);
  return freeStack_.size();
}
