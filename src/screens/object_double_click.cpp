// The double click on a screen's object: by the object's action id, what a second click on a list's
// row does beyond picking it (begin the saved game picked, give the slot picked its country, start
// the tutorial picked; the unit lists' rows: unit_double_clicks.h; the offer lists' rows:
// offer_actions.h). Ids without a body only ask for a refresh.
#include "gui/game_start.h"
#include "gui/gui_manager.h"
#include "gui/ob_list_box.h"
#include "gui/platform_object.h"
#include "gui/screen.h"
#include "net/lobby_slots.h"
#include "screens/action_body_entry.h"
#include "screens/dispatch_table.h"
#include "screens/game_interface.h"
#include "screens/guide_actions.h"
#include "screens/object_action.h"
#include "screens/offer_actions.h"
#include "screens/unit_double_clicks.h"
#include "sim/game_files.h"
#include "world/world.h"

namespace {

constexpr int32_t kSavedGameList = 1523;
constexpr int32_t kRegionPickList = 1520;
constexpr int32_t kTutorialList = 1605;

// 1523: outside a network game, the saved game picked loads and the game goes on from it.
void LoadPickedGame(ActionContext& c) {
  if (c.world.Net().multiplayer || c.ui.chosenGameName.empty()) return;
  NameSavedGameToLoad(c.world, c.ui.chosenGameName.c_str());
  BeginAndEnterGame(c.world);
}

// 1520: in a network game, the seat picked in the list of players takes the country picked, as
// "Give the nation" (1535) gives it.
void GiveSlotTheCountry(ActionContext& c) {
  if (!c.world.Net().multiplayer || c.ui.selectedRowValue == 0 || c.ui.focusRegion == 0) return;
  AssignNetSlotToCountry(c.ui.Net(), static_cast<int>(c.ui.selectedRowValue), static_cast<int>(c.ui.focusRegion));
}

constexpr BodyEntry kDoubleClickBodies[] = {
    {kRegionPickList, GiveSlotTheCountry},
    {kSavedGameList, LoadPickedGame},
    {kTutorialList, StartSlotTutorial},
};

ActionBody FindDoubleClickBody(int32_t id) {
  static const auto table = [] {
    const std::span<const BodyEntry> families[] = {kDoubleClickBodies, UnitDoubleClicks(), OfferDoubleClicks()};
    return BuildDispatchTable<ActionBody, kLastActionId + 1, BodyEntry, &BodyEntry::actionId>(families, "double click");
  }();
  return FindInDispatchTable(table, id);
}

}  // namespace

void CHap::OnObjectDoubleClick(Cobjects* object) {
  if (object == nullptr || Platform().screenState == kHandlersStopped) return;
  CGameInterface& ui = GameInterface();
  if (ui.tutorialActive) return;
  ActionContext context{ui, ui.TheWorld(), *this, *object};
  ResolveActionContext(context);
  if (const ActionBody body = FindDoubleClickBody(object->action)) body(context);
  if (object->action != 0) ui.Gui().RequestFullRefresh();
}
