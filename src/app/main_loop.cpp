#include "app/application.h"
#include "gui/platform_object.h"
#include "app/shell_services.h"
#include "platform/message_pump.h"
#include "platform/tick_count.h"

int RunMainLoop(ShellServices& services) {
  platform::MessagePump& pump = platform::MainPump();
  CPlatform& platformObject = Platform();
  for (;;) {
    if (platformObject.applicationActive && !pump.Peek(nullptr, false)) {
      platform::SleepMs(0);
      services.UpdateFrame();
      services.RunHapTimers();
      continue;
    }
    WindowMessage message;
    if (!pump.Get(message)) return static_cast<int>(message.first);
    pump.Dispatch(message);
  }
}
