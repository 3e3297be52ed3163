#include "platform/message_pump.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/tick_count.h"

using namespace platform;

namespace message_pump_test {

class MessagePumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetTickSource([this] { return now_.load(); });
  }
  void TearDown() override { SetTickSource({}); }

  // The next message without blocking, or WM_NULL when none waits.
  uint32_t Next() {
    WindowMessage message;
    return pump_.Peek(&message, true) ? message.message : WM_NULL;
  }

  std::atomic<uint32_t> now_{1000};
  MessagePump pump_;
};

TEST_F(MessagePumpTest, MessagesPostedFromAnotherThreadArriveInOrder) {
  constexpr int kCount = 2000;
  std::thread poster([&] {
    for (int i = 0; i < kCount; ++i) pump_.Post(WM_APP + 2, static_cast<uint64_t>(i), -i);
  });
  WindowMessage message;
  for (int i = 0; i < kCount; ++i) {
    ASSERT_TRUE(pump_.Get(message));
    EXPECT_EQ(message.message, WM_APP + 2);
    EXPECT_EQ(message.first, static_cast<uint64_t>(i));
    EXPECT_EQ(message.second, -i);
  }
  poster.join();
  EXPECT_FALSE(pump_.Peek(&message, false));
}

TEST_F(MessagePumpTest, PeekWithoutRemovingLeavesTheMessage) {
  pump_.Post(WM_APP, 4);
  WindowMessage message;
  ASSERT_TRUE(pump_.Peek(&message, false));
  ASSERT_TRUE(pump_.Peek(nullptr, false));
  ASSERT_TRUE(pump_.Peek(&message, true));
  EXPECT_EQ(message.first, 4u);
  EXPECT_FALSE(pump_.Peek(&message, true));
}

TEST_F(MessagePumpTest, TimersFireAfterTheirIntervalOnlyWhenNothingElseWaits) {
  pump_.SetTimer(1, 250);
  now_ = 1249;
  EXPECT_EQ(Next(), WM_NULL);

  now_ = 1250;
  pump_.Post(WM_APP + 1);
  EXPECT_EQ(Next(), WM_APP + 1);  // posted messages go before a due timer
  WindowMessage message;
  ASSERT_TRUE(pump_.Peek(&message, true));
  EXPECT_EQ(message.message, WM_TIMER);
  EXPECT_EQ(message.first, 1u);
  EXPECT_EQ(Next(), WM_NULL);

  now_ = 1250 + 10 * 250;  // many intervals missed: still one message, not ten
  EXPECT_EQ(Next(), WM_TIMER);
  EXPECT_EQ(Next(), WM_NULL);

  pump_.KillTimer(1);
  now_ += 1000;
  EXPECT_EQ(Next(), WM_NULL);
}

TEST_F(MessagePumpTest, EachDueTimerComesOnceAndGetDeliversItWithoutSleeping) {
  pump_.SetTimer(3, 100);
  pump_.SetTimer(1, 50);
  pump_.SetTimer(1, 200);  // setting it again restarts it with the new interval
  now_ = 1100;
  WindowMessage message;
  ASSERT_TRUE(pump_.Get(message));
  EXPECT_EQ(message.message, WM_TIMER);
  EXPECT_EQ(message.first, 3u);
  EXPECT_EQ(Next(), WM_NULL);

  now_ = 1200;
  std::vector<uint64_t> ids;
  while (pump_.Peek(&message, true)) ids.push_back(message.first);
  EXPECT_EQ(ids, (std::vector<uint64_t>{1, 3}));
}

TEST_F(MessagePumpTest, TimersWorkAcrossTheWrapOfTheTickCount) {
  now_ = 0xFFFFFF00u;
  pump_.SetTimer(1, 0x200);
  now_ = 0xFFFFFFFFu;
  EXPECT_EQ(Next(), WM_NULL);
  now_ = 0x100u;
  EXPECT_EQ(Next(), WM_TIMER);
}

TEST_F(MessagePumpTest, QuitComesOnceTheQueueIsEmptyAndBeforeTimers) {
  pump_.SetTimer(1, 10);
  now_ += 10;
  pump_.Post(WM_APP, 1);
  pump_.PostQuit(3);
  pump_.Post(WM_APP, 2);

  WindowMessage message;
  ASSERT_TRUE(pump_.Get(message));
  EXPECT_EQ(message.first, 1u);
  ASSERT_TRUE(pump_.Get(message));
  EXPECT_EQ(message.first, 2u);
  EXPECT_FALSE(pump_.Get(message));
  EXPECT_EQ(message.message, WM_QUIT);
  EXPECT_EQ(message.first, 3u);
  EXPECT_EQ(Next(), WM_TIMER);  // the quit message was taken once
}

TEST_F(MessagePumpTest, CloseDestroysTheWindowOnceThroughTheProcedure) {
  std::vector<uint32_t> seen;
  pump_.SetProcedure([&](const WindowMessage& message) {
    seen.push_back(message.message);
    if (message.message == WM_DESTROY) {
      pump_.PostQuit(0);
      return int64_t{0};
    }
    return pump_.DefaultProcedure(message);
  });
  pump_.Post(WM_CLOSE);
  pump_.Post(WM_CLOSE);
  WindowMessage message;
  while (pump_.Get(message)) pump_.Dispatch(message);
  EXPECT_EQ(seen, (std::vector<uint32_t>{WM_CLOSE, WM_DESTROY, WM_CLOSE}));
  EXPECT_TRUE(pump_.WindowDestroyed());
  EXPECT_EQ(pump_.Send(WM_APP + 5, 1, 2), 0);
  EXPECT_EQ(seen.back(), WM_APP + 5);

  pump_.Reset();
  EXPECT_FALSE(pump_.WindowDestroyed());
  pump_.SetProcedure({});
  EXPECT_EQ(pump_.Send(WM_CLOSE), 0);  // default handling without a procedure
  EXPECT_TRUE(pump_.WindowDestroyed());
}

TEST_F(MessagePumpTest, ResetForgetsMessagesTimersAndQuit) {
  pump_.Post(WM_APP);
  pump_.SetTimer(1, 10);
  pump_.PostQuit(0);
  pump_.Reset();
  now_ += 100;
  EXPECT_EQ(Next(), WM_NULL);
}

// Posts a key on its third poll, as a window would when the user presses one.
class FakeInput : public InputSource {
 public:
  void PollInput(MessagePump& pump) override {
    if (++polls == 3) pump.Post(WM_KEYDOWN, VK_ESCAPE);
  }
  int polls = 0;
};

TEST_F(MessagePumpTest, GetKeepsPollingTheInputSourceWhileItWaits) {
  FakeInput input;
  pump_.SetInputSource(&input);
  WindowMessage message;
  ASSERT_TRUE(pump_.Get(message));
  EXPECT_EQ(message.message, WM_KEYDOWN);
  EXPECT_EQ(input.polls, 3);
  pump_.SetInputSource(nullptr);
}

TEST_F(MessagePumpTest, WaitForMessageLeavesTheMessageThatEndedItsWait) {
  EXPECT_FALSE(pump_.WaitForMessage(5));
  std::atomic<bool> waiting{false};
  std::thread poster([&] {
    while (!waiting.load()) std::this_thread::yield();
    pump_.Post(WM_APP, 3);
  });
  waiting = true;
  EXPECT_TRUE(pump_.WaitForMessage(60'000));  // a post ends it; the bound is only a safety net
  poster.join();
  EXPECT_EQ(Next(), WM_APP);
  EXPECT_EQ(Next(), WM_NULL);
}

// A window system that can be slept in: a wait ends at its time-out or at a wake from any thread.
class SleepingInput : public InputSource {
 public:
  void PollInput(MessagePump&) override {}
  bool CanWaitForInput() const override { return true; }
  void WaitForInput(uint32_t timeoutMs) override {
    std::unique_lock lock(mutex_);
    ++sleeps;
    longestSleepMs = std::max(longestSleepMs, timeoutMs);
    woken_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return wake_; });
    wake_ = false;
  }
  void Wake() override {
    std::lock_guard lock(mutex_);
    wake_ = true;
    ++wakes;
    woken_.notify_all();
  }
  std::atomic<int> sleeps{0}, wakes{0};
  uint32_t longestSleepMs = 0;

 private:
  std::mutex mutex_;
  std::condition_variable woken_;
  bool wake_ = false;
};

// The window thread sleeps in the window system; a post wakes it there, a quiet post does not and
// is taken when the sleep ends by itself (which is bounded, so that signals are still seen).
TEST_F(MessagePumpTest, APostWakesTheWindowSystemSleepAndAQuietPostWaitsForItsEnd) {
  SleepingInput input;
  pump_.SetInputSource(&input);
  for (const bool quiet : {false, true}) {
    SCOPED_TRACE(quiet ? "quiet" : "loud");
    input.sleeps = input.wakes = 0;
    std::thread poster([&] {
      while (input.sleeps.load() == 0) std::this_thread::yield();
      if (quiet)
        pump_.PostQuietly(WM_APP + 2, 2);
      else
        pump_.Post(WM_APP + 2, 2);
    });
    WindowMessage message;
    ASSERT_TRUE(pump_.Get(message));
    poster.join();
    EXPECT_EQ(message.message, WM_APP + 2u);
    EXPECT_EQ(input.wakes.load(), quiet ? 0 : 1);
  }
  EXPECT_LE(input.longestSleepMs, 100u);
  pump_.SetInputSource(nullptr);
}

TEST_F(MessagePumpTest, TerminationSignalsBecomeAClose) {
  pump_.CloseOnTerminationSignals();
  raise(SIGTERM);
  EXPECT_EQ(Next(), WM_CLOSE);
  EXPECT_EQ(Next(), WM_NULL);

  // A signal taken by another thread wakes a Get that is already waiting.
  std::thread signaller([] { raise(SIGINT); });
  WindowMessage message;
  ASSERT_TRUE(pump_.Get(message));
  EXPECT_EQ(message.message, WM_CLOSE);
  signaller.join();

  signal(SIGTERM, SIG_DFL);
  signal(SIGINT, SIG_DFL);
}

// A quick Ctrl+S: all four key events are read before any is handled. While its S is handled, Ctrl
// counts as held; the keys change as their messages are taken, never as they are posted.
TEST_F(MessagePumpTest, KeysAreHeldAsTheMessagesTakenSoFarLeftThem) {
  constexpr int64_t kRepeat = int64_t{1} << 30, kRelease = int64_t{3} << 30;
  pump_.Post(WM_KEYDOWN, VK_CONTROL, 1);
  pump_.Post(WM_KEYDOWN, 'S', 1);
  pump_.Post(WM_KEYUP, 'S', kRelease);
  pump_.Post(WM_KEYUP, VK_CONTROL, kRelease);
  EXPECT_FALSE(pump_.KeyHeld(VK_CONTROL));
  const struct {
    uint32_t message;
    bool ctrl, s;
  } steps[] = {{WM_KEYDOWN, true, false}, {WM_KEYDOWN, true, true}, {WM_KEYUP, true, false}, {WM_KEYUP, false, false}};
  for (const auto& step : steps) {
    EXPECT_EQ(Next(), step.message);
    EXPECT_EQ(pump_.KeyHeld(VK_CONTROL), step.ctrl);
    EXPECT_EQ(pump_.KeyHeld('S'), step.s);
  }

  // Left and right Shift both give VK_SHIFT: releasing one leaves the other held. A repeat is no
  // second press, and a release of a key never pressed (its press came before the window had the
  // keyboard) changes nothing.
  for (const int64_t second : {int64_t{1}, int64_t{1}, kRepeat}) pump_.Post(WM_KEYDOWN, VK_SHIFT, second);
  pump_.Post(WM_KEYUP, VK_SHIFT, kRelease);
  pump_.Post(WM_KEYUP, VK_MENU, kRelease);
  for (int i = 0; i < 5; ++i) Next();
  EXPECT_TRUE(pump_.KeyHeld(VK_SHIFT));
  EXPECT_FALSE(pump_.KeyHeld(VK_MENU));
  pump_.Post(WM_KEYUP, VK_SHIFT, kRelease);
  Next();
  EXPECT_FALSE(pump_.KeyHeld(VK_SHIFT));
  EXPECT_FALSE(pump_.KeyHeld(0x1234));
}

TEST(MainPumpTest, IsOneSharedPump) { EXPECT_EQ(&MainPump(), &MainPump()); }

}  // namespace message_pump_test
