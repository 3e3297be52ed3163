#include "gfx/cursor_thread.h"

#include "platform/debug_trace.h"
#include "platform/thread_priority.h"

CursorThread::CursorThread(CursorDevice& device, PointerSource pointer)
    : device_(device), pointer_(std::move(pointer)) {}

CursorThread::~CursorThread() { Stop(); }

void CursorThread::Start() {
  if (Started()) return;
  stopEvent_.Reset();
  runEvent_.Reset();
  endedEvent_.Reset();
  exitCode_.store(0, std::memory_order_release);
  thread_ = std::thread([this] {
    exitCode_.store(Loop(), std::memory_order_release);
    endedEvent_.Set();
  });
  platform::RaiseToTimeCriticalPriority(thread_);
}

bool CursorThread::Stop(uint32_t waitMs) {
  if (!Started()) return true;
  stopEvent_.Set();
  const bool inTime = endedEvent_.Wait(waitMs);
  if (!inTime) DebugTrace("the cursor thread did not end within %u ms; waiting for it\n", waitMs);
  thread_.join();
  return inTime;
}

int CursorThread::Loop() {
  CursorPoint last;  // (0, 0) until the first move
  // The stop event comes first, so it wins when both are set.
  while (platform::ManualResetEvent::WaitEither(stopEvent_, runEvent_, platform::kWaitForever) == 1) {
    const CursorPoint now = pointer_();
    if (!(now == last)) {
      device_.SetCursorPosition(now.x, now.y);
      last = now;
    }
    // The pause between polls ends early on stop, so shutdown never waits for it.
    if (stopEvent_.Wait(kPollMs)) break;
  }
  return kExitCode;
}
