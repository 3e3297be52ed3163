/*
 * Follows notice records round their cycle: Push adds one to the list of a given index, TakeAll
 * detaches that whole list for the caller, and Recycle hands the records back to the pool that
 * FreeCount measures. Reset makes the same return for lists nobody took. The last test has four
 * threads pushing while the main thread takes and recycles, and counts what comes through.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "world/ai_notices.h"

namespace ai_notices_test {

int Length(const AiNotice* list) {
  int count = 0;
  for (; list != nullptr; list = list->next) ++count;
  return count;
}

TEST(AiNotices, TakeAllReturnsTheNewestFirstAndEmptiesTheList) {
  std::recursive_mutex pool;
  AiNoticeBoard board(pool);
  for (uint32_t tick = 1; tick <= 3; ++tick) {
    AiNotice notice;
    notice.tick = tick;
    // Set so that the stored weight can be checked against kAiNoticeWeightLimit below: Push limits
    // it rather than refusing the notice.
    notice.weight = 20000;
    EXPECT_TRUE(board.Push(7, notice));
  }
  // 256 and -1 lie just outside the accepted indexes. The later count of 3 free records also shows
  // that a refused push adds nothing to the pool.
  EXPECT_FALSE(board.Push(256, AiNotice{}));
  EXPECT_FALSE(board.Push(-1, AiNotice{}));
  AiNotice* list = board.TakeAll(7);
  ASSERT_EQ(Length(list), 3);
  EXPECT_EQ(list->tick, 3u);
  EXPECT_EQ(list->next->next->tick, 1u);
  EXPECT_EQ(list->weight, kAiNoticeWeightLimit);
  EXPECT_EQ(board.TakeAll(7), nullptr);
  board.Recycle(list);
  EXPECT_EQ(board.FreeCount(), 3u);
  // Pooled records are used again, cleared.
  board.Push(8, AiNotice{});
  EXPECT_EQ(board.FreeCount(), 2u);
  EXPECT_EQ(board.TakeAll(8)->tick, 0u);
}

TEST(AiNotices, ResetReturnsEveryListToThePool) {
  std::recursive_mutex pool;
  AiNoticeBoard board(pool);
  board.Push(1, AiNotice{});
  board.Push(200, AiNotice{});
  board.Reset();
  EXPECT_EQ(board.TakeAll(1), nullptr);
  EXPECT_EQ(board.FreeCount(), 2u);
}

TEST(AiNotices, ConcurrentPushesAreNeverLost) {
  std::recursive_mutex pool;
  AiNoticeBoard board(pool);
  constexpr int kProducers = 4;
  constexpr int kEach = 2000;
  std::atomic<int> running{kProducers};
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p) {
    producers.emplace_back([&, p] {
      for (int i = 0; i < kEach; ++i) {
        AiNotice notice;
        notice.tick = static_cast<uint32_t>(p * kEach + i);
        board.Push(3, notice);
      }
      running.fetch_sub(1);
    });
  }
  int taken = 0;
  for (;;) {
    // Read before the take, not after. A zero here means all pushes are done, so the next take
    // gets the rest; checked afterwards, a push could land between the two and go uncounted.
    const bool last = running.load() == 0;
    AiNotice* list = board.TakeAll(3);
    taken += Length(list);
    board.Recycle(list);
    if (last) break;
  }
  for (std::thread& producer : producers) producer.join();
  EXPECT_EQ(taken, kProducers * kEach);
}

}  // namespace ai_notices_test
