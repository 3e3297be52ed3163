#include "screens/lobby_list_display_cases.h"

#include <optional>

#include "gui/ob_list_box.h"
#include "net/session_peers.h"
#include "screens/game_interface.h"
#include "world/world.h"

namespace {

// The pick list of the lobby's region choice: playable regions without a parent, by continent.
constexpr uint32_t kLobbyPickMask = 0xE;
// The plain pick list: the regions of the scenario.
constexpr uint32_t kScenarioPickMask = 0x2;

// This machine's network slot, copied under the session's slot lock; nothing when its number lies
// outside the table.
std::optional<NetSlot> LocalNetSlot(const DisplayCall& call) {
  const CWorld& world = call.context.world;
  const int slot = world.Net().localSlot;
  if (slot < 0 || slot >= kNetSlotCount) return std::nullopt;
  return CopySlotTable(call.context.ui.Net(), world)[static_cast<size_t>(slot)];
}

bool LocalSlotReady(const DisplayCall& call) {
  const std::optional<NetSlot> slot = LocalNetSlot(call);
  return slot && slot->ready != 0;
}

// The "ready" prompt: shown while the local player has a country and is not ready yet.
void LocalReadyPrompt(DisplayCall& call) {
  const std::optional<NetSlot> slot = LocalNetSlot(call);
  call.visible = slot && slot->ready == 0 && slot->region != 0;
}

// The start object: only the host that is ready sees it, and only while the game can start.
void StartObject(DisplayCall& call) {
  const CWorld& world = call.context.world;
  call.visible = world.Net().isHost && LocalSlotReady(call) && call.context.ui.CanStartGame();
}

void LobbyRegionPickList(DisplayCall& call) {
  if (call.views.list == nullptr) return;
  call.views.list->filterMask = kLobbyPickMask;
  call.context.ui.FillRegionPickList(*call.views.list, true, false);
}

void ScenarioRegionPickList(DisplayCall& call) {
  if (call.views.list == nullptr) return;
  call.views.list->filterMask = kScenarioPickMask;
  call.context.ui.FillRegionPickList(*call.views.list, false, false);
}

void TutorialList(DisplayCall& call) {
  if (call.views.list != nullptr) call.context.ui.FillTutorialList(*call.views.list);
}

constexpr CaseEntry kLobbyListCases[] = {
    {1517, LocalReadyPrompt},       {1518, StartObject}, {1520, LobbyRegionPickList}, {1605, TutorialList},
    {1676, ScenarioRegionPickList},
};

}  // namespace

std::span<const CaseEntry> LobbyListDisplayCases() { return kLobbyListCases; }
