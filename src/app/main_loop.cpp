#include <chrono>

#include "app/application.h"
#include "app/frame_pacer.h"
#include "app/frame_statistics.h"
#include "app/shell_services.h"
#include "gui/platform_object.h"
#include "platform/measurement_switches.h"
#include "platform/message_pump.h"
#include "platform/tick_count.h"

namespace {

uint64_t NowUs() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

}  // namespace

// While the program is active and no message waits, a frame is drawn when its time has come
// (app/frame_pacer.h); until then the thread sleeps on its messages, and one that arrives (pointer
// motion too) is handled at once.
int RunMainLoop(ShellServices& services) {
  platform::MessagePump& pump = platform::MainPump();
  CPlatform& platformObject = Platform();
  FramePacer pacer(services.FramePeriodUs());
  FrameStatistics statistics(platform::FrameStatisticsPath());
  for (;;) {
    if (platformObject.applicationActive && !pump.Peek(nullptr, false)) {
      const uint64_t now = NowUs();
      const uint64_t wait = pacer.WaitBeforeFrame(now);
      if (wait != 0) {
        pump.WaitForMessage(static_cast<uint32_t>((wait + 999) / 1000));
        continue;
      }
      // Unpaced, the processor is still offered to the other threads between two frames.
      if (pacer.PeriodUs() == 0) platform::SleepMs(0);
      pacer.FrameBegins(now);
      services.UpdateFrame();
      services.RunHapTimers();
      const bool shown = services.LastFrameShown();
      const uint64_t end = NowUs();
      pacer.FrameEnded(end, shown, services.SimulationSharesProcessor());
      statistics.CountFrame(end, shown, services.LastFramePictureKept(), services.CurrentGameDay());
      continue;
    }
    WindowMessage message;
    if (!pump.Get(message)) return static_cast<int>(message.first);
    pump.Dispatch(message);
    // Timers run their work at rest too; what they change shows in the next frame, which wakes the
    // loop if it shows something new.
    if (message.message != WM_TIMER) pacer.Woken();
  }
}
