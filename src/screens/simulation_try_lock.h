#pragma once
// A refresh never waits for a tick's world work (docs/threads.md): a case that reads what the
// simulation changes during a tick takes the simulation lock only when it is free at once, and
// without it leaves its object as the last refresh left it.
#include <mutex>

#include "gui/gui_object.h"
#include "screens/display_call.h"
#include "world/world.h"

inline std::unique_lock<std::recursive_mutex> TrySimulationLock(CWorld& world) {
  return world.TryLock(WorldLock::kSimulation);
}

// The object keeps its text and its visibility.
inline void KeepAsShown(DisplayCall& call) {
  call.KeepText();
  call.visible = (call.object.state & object_state::kHidden) == 0;
}
