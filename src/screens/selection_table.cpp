// The dispatch of the selection changes: one entry per action id 0..2,497, a body or none. Each
// family of action ids adds its bodies to the table here; an id without one only runs the exit,
// asking for no refresh (a slide bar's still refreshes).
#include <array>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "screens/command_selection_bodies.h"
#include "screens/interface_selection_bodies.h"
#include "screens/object_action.h"
#include "screens/selection_change.h"
#include "screens/session_selection_bodies.h"

namespace {

using BodyTable = std::array<ActionBody, kLastActionId + 1>;

BodyTable BuildTable() {
  BodyTable table{};
  const std::span<const BodyEntry> families[] = {SessionSelectionBodies(), InterfaceSelectionBodies(),
                                                 CommandSelectionBodies()};
  for (const std::span<const BodyEntry> family : families)
    for (const BodyEntry& entry : family) {
      auto& slot = table[static_cast<size_t>(entry.actionId)];
      // Two families claiming one id would leave one of them silently unreachable.
      if (slot != nullptr) {
        std::fprintf(stderr, "selection change %d has two bodies\n", entry.actionId);
        std::abort();
      }
      slot = entry.run;
    }
  return table;
}

}  // namespace

ActionBody FindSelectionBody(int32_t actionId) {
  static const BodyTable table = BuildTable();
  // Compared unsigned: a negative id lies above the table too.
  const auto index = static_cast<uint32_t>(actionId);
  return index < table.size() ? table[index] : nullptr;
}
