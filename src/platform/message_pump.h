#pragma once
// The main window's message queue and dispatch: posted messages from any thread, input from the
// window system, window timers (WM_TIMER, low priority: delivered only when nothing else waits) and
// the quit message. The window thread takes and dispatches; every other thread only posts.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>

#include "platform/window_messages.h"

namespace platform {

class MessagePump;

// Where input messages come from (the SDL window); polled by the pump on the window thread.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Translates the window system's pending events into messages posted to the pump.
  virtual void PollInput(MessagePump& pump) = 0;
  // A source that can sleep until its next event (or a wake) lets the pump sleep there instead of
  // looking every few milliseconds. WaitForInput runs on the window thread; Wake on any thread ends
  // a wait under way or the next one.
  virtual bool CanWaitForInput() const { return false; }
  virtual void WaitForInput(uint32_t /*timeoutMs*/) {}
  virtual void Wake() {}
};

class MessagePump {
 public:
  using Procedure = std::function<int64_t(const WindowMessage&)>;

  MessagePump() = default;
  MessagePump(const MessagePump&) = delete;
  MessagePump& operator=(const MessagePump&) = delete;
  ~MessagePump();

  // Any thread. Wakes a waiting Get.
  void Post(uint32_t message, uint64_t first = 0, int64_t second = 0);
  // Any thread. Queues a message that need not be handled at once: a window thread asleep in the
  // window system is not woken for it, and takes it when it wakes next (for its next frame, input, a
  // timer or another message; a sleep there lasts at most 100 ms). For notices that come by the
  // hundred a second, each of which would otherwise cost a switch to the window thread.
  void PostQuietly(uint32_t message, uint64_t first = 0, int64_t second = 0);
  // Window thread: Get returns false with this code once the queue has nothing else.
  void PostQuit(int exitCode);

  // Window thread. True when a message waits (input and the signal flag are polled first): posted
  // and input messages in order, then the quit message, then a due timer. `out` (may be null)
  // receives it; with `remove` it is taken.
  bool Peek(WindowMessage* out, bool remove);
  // Window thread. Blocks until a message; false for the quit message (out.first = exit code).
  bool Get(WindowMessage& out);
  // Window thread. Sleeps until a message waits (true, the message left in place) or `timeoutMs`
  // passed (false). A post, input or a due timer ends the sleep as it ends Get's.
  bool WaitForMessage(uint32_t timeoutMs);

  // Calls the window procedure; a procedure that is not set leaves the default handling.
  int64_t Dispatch(const WindowMessage& message);
  // Default handling: WM_CLOSE destroys the window (the procedure receives WM_DESTROY);
  // everything else returns 0.
  int64_t DefaultProcedure(const WindowMessage& message);
  // Sends a message straight to the procedure (no queue), as SendMessage does.
  int64_t Send(uint32_t message, uint64_t first = 0, int64_t second = 0);

  void SetProcedure(Procedure procedure);
  void SetInputSource(InputSource* source);

  // Window timers: WM_TIMER with the id as the first parameter every interval (at least 10 ms),
  // measured with GetTickCount. Setting an existing id restarts it with the new interval.
  void SetTimer(uint32_t id, uint32_t intervalMs);
  void KillTimer(uint32_t id);

  // Window thread. Whether a key (a virtual-key code) is down as of the key messages taken from the
  // queue so far, as Windows' GetKeyState answers: the window system's own state is already that of
  // the last event read, so a quick Ctrl+S, read while its S is handled, would find Ctrl released.
  // Left and right Shift, Ctrl and Alt count as one key, down while either is.
  bool KeyHeld(uint32_t virtualKey) const;

  // True once WM_CLOSE's default handling destroyed the window.
  bool WindowDestroyed() const { return destroyed_; }

  // SIGINT and SIGTERM post WM_CLOSE to this pump (the program then shuts down in its normal order).
  // The handler only sets a flag that Get and Peek turn into the message, so Get then waits at most
  // a few milliseconds at a time. A second signal that arrives before the first was taken ends
  // the program the default way, so a program that no longer pumps can still be stopped.
  void CloseOnTerminationSignals();

  // Forgets queued messages, timers, the quit request and the destroyed state (tests and restarts).
  void Reset();

 private:
  bool TakeReady(WindowMessage* out, bool remove);  // under lock
  // Under lock: waits for a notification, at most until the next timer, `limitMs` and (while the
  // window system or the signals must be watched) the polling interval.
  void SleepUntilReady(std::unique_lock<std::mutex>& lock, uint32_t limitMs);
  uint32_t MillisecondsToNextTimer() const;  // under lock; kNoTimer when none
  void Notify();                             // after a post, outside the lock
  void PollSources();
  void FollowKeyMessage(const WindowMessage& message);  // under lock, as a message is taken

  static constexpr uint32_t kNoTimer = 0xFFFFFFFFu;

  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<WindowMessage> queue_;
  struct Timer {
    uint32_t intervalMs;
    uint32_t lastFired;
  };
  std::map<uint32_t, Timer> timers_;
  bool quitRequested_ = false;
  int quitCode_ = 0;
  std::atomic<bool> destroyed_{false};
  // Presses of each key not yet released, as the taken key messages tell (a repeat is no press).
  std::array<uint8_t, 256> keyPresses_{};
  // The procedure and the input source are set and used on the window thread only.
  Procedure procedure_;
  InputSource* input_ = nullptr;
  // The source the window thread sleeps in, while it does: a post wakes it.
  std::atomic<InputSource*> sleepingIn_{nullptr};
};

// The pump of the main window, shared by every thread that posts to it.
MessagePump& MainPump();

}  // namespace platform
