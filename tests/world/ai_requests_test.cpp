/*
 * Checks a board that holds requests in two ways: stacks that Push fills and TakeAll detaches
 * whole, and separate lists reached through ListHead, whose records the caller obtains with Take
 * and links by hand. Recycle returns a detached chain to the pool, and Reset returns both kinds.
 * The last test runs four pushing threads against one that takes and recycles.
 */
#include "world/ai_requests.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace ai_requests_test {

int Length(const AiRequest* list) {
  int count = 0;
  for (; list != nullptr; list = list->next) ++count;
  return count;
}

TEST(AiRequests, TakeAllReturnsTheNewestFirstAndEmptiesTheList) {
  std::recursive_mutex pool, lists;
  AiRequestBoard board(pool, lists);
  for (uint32_t tick = 1; tick <= 3; ++tick) {
    AiRequest request;
    request.tick = tick;
    request.priority = 20000;
    EXPECT_TRUE(board.Push(7, request));
  }
  EXPECT_FALSE(board.Push(256, AiRequest{}));
  EXPECT_FALSE(board.Push(-1, AiRequest{}));
  // Ticks 1, 2, 3 went in, so the chain reads 3, 2, 1. From here the records belong to the test
  // until Recycle, which is why the second TakeAll finds nothing.
  AiRequest* list = board.TakeAll(7);
  ASSERT_EQ(Length(list), 3);
  EXPECT_EQ(list->tick, 3u);
  EXPECT_EQ(list->next->next->tick, 1u);
  EXPECT_EQ(list->priority, kAiRequestPriorityLimit);
  EXPECT_EQ(board.TakeAll(7), nullptr);
  board.Recycle(list);
  EXPECT_EQ(board.FreeCount(), 3u);
  // Pooled records are used again, cleared.
  board.Push(8, AiRequest{});
  EXPECT_EQ(board.FreeCount(), 2u);
  EXPECT_EQ(board.TakeAll(8)->tick, 0u);
}

TEST(AiRequests, ResetReturnsEveryStackAndRequestListToThePool) {
  std::recursive_mutex pool, lists;
  AiRequestBoard board(pool, lists);
  board.Push(1, AiRequest{});
  board.Push(200, AiRequest{});
  // Take gives a record that is on no list, so the test chains two of them under head 9. With the
  // two pushed requests that makes the 4 free records expected after Reset.
  AiRequest* listed = board.Take();
  listed->next = board.Take();
  board.ListHead(9) = listed;
  board.Reset();
  EXPECT_EQ(board.TakeAll(1), nullptr);
  EXPECT_EQ(board.ListHead(9), nullptr);
  EXPECT_EQ(board.FreeCount(), 4u);
}

TEST(AiRequests, ConcurrentPushesAreNeverLost) {
  std::recursive_mutex pool, lists;
  AiRequestBoard board(pool, lists);
  constexpr int kProducers = 4;
  constexpr int kEach = 2000;
  std::atomic<int> running{kProducers};
  std::vector<std::thread> producers;
  for (int p = 0; p < kProducers; ++p) {
    producers.emplace_back([&, p] {
      for (int i = 0; i < kEach; ++i) {
        AiRequest request;
        request.tick = static_cast<uint32_t>(p * kEach + i);
        board.Push(3, request);
      }
      running.fetch_sub(1);
    });
  }
  int taken = 0;
  for (;;) {
    // The order matters: once the count is seen at 0 no push can follow, so one more take empties
    // the stack for good. Each producer lowers the count only after its last push.
    const bool last = running.load() == 0;
    AiRequest* list = board.TakeAll(3);
    taken += Length(list);
    board.Recycle(list);
    if (last) break;
  }
  // Joined before the board goes out of scope, and needed because destroying a joinable
  // std::thread ends the program.
  for (std::thread& producer : producers) producer.join();
  EXPECT_EQ(taken, kProducers * kEach);
}

}  // namespace ai_requests_test
