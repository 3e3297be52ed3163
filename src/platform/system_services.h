#pragma once
// Windows services that have nothing to do on this platform: COM, the multimedia timer period,
// the accessibility hot keys and the session-change notifications. Each records its last call so
// that the start-up and shutdown order can be observed.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

void InitializeComponentModel();
void UninitializeComponentModel();
void BeginTimerPeriod(uint32_t milliseconds);
void EndTimerPeriod(uint32_t milliseconds);
void DisableAccessibilityHotKeys();
bool RegisterSessionNotifications();
void UnregisterSessionNotifications();

// The calls made so far, oldest first, as "BeginTimerPeriod(5)" or "InitializeComponentModel()".
std::vector<std::string> SystemServiceCalls();
void ClearSystemServiceCalls();

// The operating-system version as major x 10 + minor (the game's threshold for session
// notifications is 50); Linux reports the kernel's major and minor.
int OperatingSystemVersion();

}  // namespace platform
