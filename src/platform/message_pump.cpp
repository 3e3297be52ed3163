#include "platform/message_pump.h"

#include <signal.h>

#include <algorithm>
#include <chrono>

#include "platform/tick_count.h"

namespace platform {
namespace {

constexpr uint32_t kMinimumTimerMs = 10;
constexpr uint32_t kMaximumTimerMs = 0x7FFFFFFF;
// How long Get sleeps at most while it must also watch the window system or the signal flag.
constexpr uint32_t kPollingWaitMs = 5;
// How long a sleep in the window system lasts at most, so that the signal flag is still seen.
constexpr uint32_t kSignalWatchMs = 100;

// Set by the signal handler, taken by the pump that watches the signals.
std::atomic<bool> terminationRequested{false};
std::atomic<MessagePump*> signalTarget{nullptr};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a lock-free flag");

extern "C" void OnTerminationSignal(int signalNumber) {
  if (terminationRequested.exchange(true)) {
    // The first request was never taken: the program is not pumping, so end it the default way.
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
  }
}

}  // namespace

MessagePump::~MessagePump() {
  MessagePump* self = this;
  signalTarget.compare_exchange_strong(self, nullptr);
}

void MessagePump::Post(uint32_t message, uint64_t first, int64_t second) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(WindowMessage{message, first, second});
  }
  Notify();
}

void MessagePump::PostQuietly(uint32_t message, uint64_t first, int64_t second) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(WindowMessage{message, first, second});
  }
  posted_.notify_one();
}

void MessagePump::PostQuit(int exitCode) {
  {
    std::lock_guard lock(mutex_);
    quitRequested_ = true;
    quitCode_ = exitCode;
  }
  Notify();
}

// The sleeper marks where it sleeps before it looks at the queue, and a poster looks after it
// queued: either the sleeper sees the message or the poster sees the sleeper.
void MessagePump::Notify() {
  posted_.notify_one();
  if (InputSource* source = sleepingIn_.exchange(nullptr)) source->Wake();
}

bool MessagePump::Peek(WindowMessage* out, bool remove) {
  PollSources();
  std::lock_guard lock(mutex_);
  return TakeReady(out, remove);
}

bool MessagePump::Get(WindowMessage& out) {
  for (;;) {
    PollSources();
    std::unique_lock lock(mutex_);
    if (TakeReady(&out, true)) return out.message != WM_QUIT;
    SleepUntilReady(lock, kNoTimer);
  }
}

bool MessagePump::WaitForMessage(uint32_t timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    PollSources();
    std::unique_lock lock(mutex_);
    if (TakeReady(nullptr, false)) return true;
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1;
    SleepUntilReady(lock, static_cast<uint32_t>(std::min<int64_t>(left, kNoTimer - 1)));
  }
}

void MessagePump::SleepUntilReady(std::unique_lock<std::mutex>& lock, uint32_t limitMs) {
  uint32_t waitMs = std::min(MillisecondsToNextTimer(), limitMs);
  if (input_ != nullptr && input_->CanWaitForInput()) {
    // The window system wakes the sleep for input, a post through Wake; the signal flag is looked
    // at now and then.
    InputSource* source = input_;
    sleepingIn_.store(source);
    const bool ready = TakeReady(nullptr, false);
    lock.unlock();
    if (!ready) source->WaitForInput(std::min(waitMs, kSignalWatchMs));
    sleepingIn_.store(nullptr);
    lock.lock();
    return;
  }
  if (input_ != nullptr || signalTarget.load() == this) waitMs = std::min(waitMs, kPollingWaitMs);
  // Every change that may make a message ready (a post, the quit request, a new timer) notifies
  // under this lock's protection, so waking up and looking again is all it takes.
  if (waitMs == kNoTimer) {
    posted_.wait(lock);
  } else {
    posted_.wait_for(lock, std::chrono::milliseconds(waitMs));
  }
}

int64_t MessagePump::Dispatch(const WindowMessage& message) {
  return procedure_ ? procedure_(message) : DefaultProcedure(message);
}

int64_t MessagePump::DefaultProcedure(const WindowMessage& message) {
  if (message.message == WM_CLOSE && !destroyed_.exchange(true)) Send(WM_DESTROY);
  return 0;
}

int64_t MessagePump::Send(uint32_t message, uint64_t first, int64_t second) {
  return Dispatch(WindowMessage{message, first, second});
}

void MessagePump::SetProcedure(Procedure procedure) { procedure_ = std::move(procedure); }

void MessagePump::SetInputSource(InputSource* source) { input_ = source; }

void MessagePump::SetTimer(uint32_t id, uint32_t intervalMs) {
  {
    std::lock_guard lock(mutex_);
    timers_[id] = Timer{std::clamp(intervalMs, kMinimumTimerMs, kMaximumTimerMs), GetTickCount()};
  }
  Notify();  // a waiting Get recomputes how long to sleep
}

void MessagePump::KillTimer(uint32_t id) {
  std::lock_guard lock(mutex_);
  timers_.erase(id);
}

void MessagePump::CloseOnTerminationSignals() {
  signalTarget.store(this);
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// Only the window thread takes messages, so it reads what it wrote itself.
bool MessagePump::KeyHeld(uint32_t virtualKey) const {
  return virtualKey < keyPresses_.size() && keyPresses_[virtualKey] > 0;
}

void MessagePump::FollowKeyMessage(const WindowMessage& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_KEYUP) return;
  if (message.first >= keyPresses_.size()) return;
  uint8_t& presses = keyPresses_[message.first];
  constexpr int64_t kWasDown = int64_t{1} << 30;  // a repeat, or a release
  if (message.message == WM_KEYUP) {
    if (presses > 0) --presses;
  } else if ((message.second & kWasDown) == 0 && presses < 2) {
    ++presses;  // at most both keys of a left and right pair
  }
}

void MessagePump::Reset() {
  std::lock_guard lock(mutex_);
  keyPresses_.fill(0);
  queue_.clear();
  timers_.clear();
  quitRequested_ = false;
  quitCode_ = 0;
  destroyed_ = false;
}

// Windows' order: posted and input messages first, then the quit message, then a due timer (the
// earliest id first). A timer is never queued, so at most one WM_TIMER per timer is pending.
bool MessagePump::TakeReady(WindowMessage* out, bool remove) {
  if (!queue_.empty()) {
    if (out) *out = queue_.front();
    if (remove) {
      FollowKeyMessage(queue_.front());
      queue_.pop_front();
    }
    return true;
  }
  if (quitRequested_) {
    if (out) *out = WindowMessage{WM_QUIT, static_cast<uint64_t>(static_cast<int64_t>(quitCode_)), 0};
    if (remove) quitRequested_ = false;
    return true;
  }
  const uint32_t now = GetTickCount();
  for (auto& [id, timer] : timers_) {
    if (now - timer.lastFired < timer.intervalMs) continue;  // wrapping difference
    if (out) *out = WindowMessage{WM_TIMER, id, 0};
    if (remove) timer.lastFired = now;
    return true;
  }
  return false;
}

uint32_t MessagePump::MillisecondsToNextTimer() const {
  const uint32_t now = GetTickCount();
  uint32_t next = kNoTimer;
  for (const auto& [id, timer] : timers_) {
    const uint32_t elapsed = now - timer.lastFired;
    next = std::min(next, elapsed >= timer.intervalMs ? 0 : timer.intervalMs - elapsed);
  }
  return next;
}

void MessagePump::PollSources() {
  if (signalTarget.load() == this && terminationRequested.exchange(false)) Post(WM_CLOSE);
  if (input_ != nullptr) input_->PollInput(*this);
}

MessagePump& MainPump() {
  static MessagePump pump;
  return pump;
}

}  // namespace platform
