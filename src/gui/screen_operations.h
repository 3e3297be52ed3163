#pragma once
// Screens by name: found on a screen list (loaded from their file on first use), opened under a
// parent or as a popup with an open parameter and a root value, or refreshed.
#include <cstdint>
#include <string_view>

#include "screens/binding_value.h"

class CHap;
class Cobjects;
class ScreenList;

// The root value that leaves the screen's root value as it is.
inline constexpr int32_t kKeepRootValue = 0x7FFFFFFF;

// Opens the screen as a popup at (x, y) with `param`: its root takes `rootValue` (unless the number
// kKeepRootValue); a screen that is not a popup menu opened `above` a point (y not -1) is raised by
// its root's height, so that it ends at y. Null when there is no such screen.
CHap* OpenHapPopup(ScreenList& screens, std::string_view name, const BindingValue& param, int x, int y,
                   const BindingValue& rootValue, bool above);
// Refreshes the screen's content; null when there is no such screen.
CHap* RefreshHap(ScreenList& screens, std::string_view name);
// Opens the screen under `parent` (its default parent for null) with `param`, its root taking
// `rootValue` (unless kKeepRootValue) and the screen the opener's word. Null when there is no such
// screen.
CHap* OpenHap(ScreenList& screens, std::string_view name, const BindingValue& param, Cobjects* parent,
              const BindingValue& rootValue, int32_t callerWord);
