// The tabs' group takes the page of its member turned on (0 to 3); any other value leaves the page.
// The refresh that follows hangs the page in the lobby's holder.
#include "screens/lobby_page_selection.h"

#include "screens/game_interface.h"
#include "screens/selection_change.h"

namespace {

void ChooseLobbyPage(ActionContext& c) {
  const int32_t page = changed_value::Value(c);
  if (page < 0 || page >= kLobbyPageCount) {
    c.refresh = false;
    return;
  }
  c.refresh = page != c.ui.multiplayerMenuPage;
  c.ui.multiplayerMenuPage = page;
}

constexpr BodyEntry kBodies[] = {{kLobbyPageChoice, ChooseLobbyPage}};

}  // namespace

std::span<const BodyEntry> LobbyPageSelectionBodies() { return kBodies; }
