/*
 * Keeps request records in circulation: from the pool to a region's lock-free pending stack, then
 * out with the taker, and back to the pool through Recycle. The locked request lists are a second
 * place where records can rest, so a reset has to drain both.
 */
#include "world/ai_requests.h"

#include <algorithm>
#include <utility>

AiRequest* AiRequestBoard::Take() {
  std::lock_guard<std::recursive_mutex> hold(poolLock_);
  if (!freeStack_.empty()) {
    AiRequest* request = freeStack_.back();
    freeStack_.pop_back();
    return request;
  }
  // Growing `owned_` moves the owning pointers, not the records, so addresses already handed out
  // stay valid.
  return owned_.emplace_back(std::make_unique<AiRequest>()).get();
}

bool AiRequestBoard::Push(int region, const AiRequest& values) {
  if (region < 0 || region >= kRegions) return false;
  AiRequest* request = Take();
  *request = values;
  // The cap is one-sided: 12,000 becomes 10,000, while a negative priority stays as it is.
  request->priority = std::min(request->priority, kAiRequestPriorityLimit);
  // The link is set before the record is published, so a taker never sees a half-linked record and
  // no concurrent push is lost.
  std::atomic<AiRequest*>& head = heads_[region];
  AiRequest* first = head.load(std::memory_order_relaxed);
  do {
    request->next = first;
  } while (!head.compare_exchange_weak(first, request, std::memory_order_release, std::memory_order_relaxed));
  return true;
}

AiRequest* AiRequestBoard::TakeAll(int region) {
  if (region < 0 || region >= kRegions) return nullptr;
  return heads_[region].exchange(nullptr, std::memory_order_acquire);
}

void AiRequestBoard::Recycle(AiRequest* list) {
  std::lock_guard<std::recursive_mutex> hold(poolLock_);
  while (list != nullptr) {
    AiRequest* next = list->next;
    *list = AiRequest{};
    freeStack_.push_back(list);
    list = next;
  }
}

void AiRequestBoard::Reset() {
  // The list lock is taken first and Recycle takes the pool lock inside it; taking them in the
  // opposite order elsewhere could deadlock.
  std::lock_guard<std::recursive_mutex> hold(listLock_);
  for (int region = 0; region < kRegions; ++region) {
    Recycle(TakeAll(region));
    Recycle(std::exchange(lists_[region], nullptr));
  }
}

size_t AiRequestBoard::FreeCount() const {
  std::lock_guard<std::recursive_mutex> hold(poolLock_);
  return freeStack_.size();
}
