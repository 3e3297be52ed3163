#include "gfx/cursor_thread.h"

#include <gtest/gtest.h>

#include "gfx/cursor_fakes.h"

namespace cursor_thread_test {

// Long enough for several 10 ms polls; only used to show that nothing happens.
constexpr auto kQuietSpell = std::chrono::milliseconds(60);

TEST(CursorThreadTest, MovesTheCursorOnlyWhenThePointerMoved) {
  RecordingCursorDevice device;
  FakePointer pointer;
  CursorThread thread(device, pointer.Source());
  thread.Start();
  thread.Run();

  // The pointer rests at (0, 0), where the cursor is taken to be at first.
  ASSERT_TRUE(pointer.WaitForPolls(0, 3, kHangLimit));
  EXPECT_TRUE(device.Moves().empty());

  pointer.MoveTo({40, 25});
  ASSERT_TRUE(device.WaitForMoveTo({40, 25}));
  ASSERT_TRUE(pointer.WaitForPolls(pointer.Polls(), 3, kHangLimit));
  EXPECT_EQ(device.Moves(), (std::vector<CursorPoint>{{40, 25}}));
}

TEST(CursorThreadTest, StaysParkedUntilRunAgain) {
  RecordingCursorDevice device;
  FakePointer pointer;
  CursorThread thread(device, pointer.Source());
  thread.Start();
  EXPECT_FALSE(pointer.WaitForPolls(0, 1, kQuietSpell));  // started parked

  // The first poll parks the thread from within: no poll may follow it.
  pointer.MoveTo({3, 3});
  pointer.OnNextPoll([&] { thread.Park(); });
  thread.Run();
  ASSERT_TRUE(device.WaitForMoveTo({3, 3}));
  pointer.MoveTo({8, 9});
  EXPECT_FALSE(pointer.WaitForPolls(1, 1, kQuietSpell));
  EXPECT_EQ(device.Moves().size(), 1u);

  thread.Run();
  EXPECT_TRUE(device.WaitForMoveTo({8, 9}));
}

TEST(CursorThreadTest, StopsWithinTheLimitWhetherParkedOrRunning) {
  for (const bool running : {false, true}) {
    RecordingCursorDevice device;
    FakePointer pointer;
    CursorThread thread(device, pointer.Source());
    thread.Start();
    if (running) {
      thread.Run();
      ASSERT_TRUE(pointer.WaitForPolls(0, 1, kHangLimit));
    }
    EXPECT_TRUE(thread.Stop()) << running;
    EXPECT_FALSE(thread.Started());
    EXPECT_EQ(thread.ExitCode(), CursorThread::kExitCode);
    const int polls = pointer.Polls();
    EXPECT_FALSE(pointer.WaitForPolls(polls, 1, kQuietSpell));
  }
  RecordingCursorDevice device;
  CursorThread neverStarted(device, [] { return CursorPoint{}; });
  EXPECT_TRUE(neverStarted.Stop());
}

}  // namespace cursor_thread_test
