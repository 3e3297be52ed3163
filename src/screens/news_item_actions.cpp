/*
 * Turns a numbered answer to a news item into its effect. The item's event definition is looked up
 * first, because its parameter kinds tell which of the item's four parameters is a region or a
 * hex. Treaty breaks are posted as commands, offers are handed to the offer functions, and the
 * remaining answers move the focus, the map or the open department. The caller reads the result to
 * decide about the popup.
 */
#include "screens/news_item_actions.h"

#include <memory>

#include "gui/gui_manager.h"
#include "gui/screen_operations.h"
#include "regions/event_table.h"
#include "screens/diplomacy_popup.h"
#include "screens/game_interface.h"
#include "screens/offer_answers.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/hex_position.h"
#include "world/news_list.h"
#include "world/region.h"
#include "world/world.h"

namespace {

namespace code = command_code;

// Parameter kinds of a region ('$') and of a hex.
constexpr uint8_t kRegionParameter = 36;
constexpr uint8_t kHexParameter = 31;
// The departments that actions 39 to 43 (and action 6 by its second parameter 0 to 4) open.
constexpr int kDepartmentsByChoice[] = {5, 6, 3, 1, 2};

// Fills arguments 1 to 3 only; argument 0 stays as InitLocal left it. The unsigned first value is
// an item parameter, cast to the signed field.
void PostLocal(CWorld& world, uint32_t command, uint32_t a1, int32_t a2, int32_t a3) {
  std::unique_ptr<CGameCommand> posted = CGameCommand::InitLocal(world, command);
  posted->rec.arg1 = static_cast<int32_t>(a1);
  posted->rec.arg2 = a2;
  posted->rec.arg3 = a3;
  CGameCommand::Post(world, std::move(posted), true);
}

// The region becomes the focus region and the map centres on its capital (the player's own working
// copy, another region's confirmed one); no capital, no move.
void FocusOnRegion(CGameInterface& ui, int number) {
  CWorld& world = ui.TheWorld();
  CRegion* region = number > 0 ? world.PlayerRegion(number) : nullptr;
  if (region == nullptr) return;
  // Set before the capital is looked at, so a region without one still becomes the focus although
  // the map stays put.
  ui.focusRegion = static_cast<uint32_t>(number);
  const RegionState& state = region->State(region != world.localRegion);
  if (state.capitalX != 0 || state.capitalY != 0)
    ui.Gui().mapView.CentreOnHex(PackHexPosition(state.capitalX, state.capitalY));
}

// The first parameter of the item of that kind; 0 when none is.
uint32_t FirstParameterOfKind(const EventDefinition& definition, const CNewsList& item, uint8_t kind) {
  // Parameter i has the kind at index i of the definition, and the lowest matching index wins.
  for (size_t i = 0; i < 4; ++i)
    if (definition.parameterKinds[i] == kind) return item.rec.parameters[i];
  return 0;
}
int FirstRegionParameter(const EventDefinition& definition, const CNewsList& item) {
  return static_cast<int>(FirstParameterOfKind(definition, item, kRegionParameter));
}

}  // namespace

int NewsItemAction(CGameInterface& ui, CNewsList* item, int action) {
  CWorld& world = ui.TheWorld();
  const EventDefinition* definition = item != nullptr ? FindEventDefinition(world, item->rec.eventId) : nullptr;
  // Checked before the parameters are read below, since item may be null; a null item always
  // leaves definition null too.
  if (definition == nullptr || action < 1 || action > 57) return 1;
  const uint32_t p1 = item->rec.parameters[0];
  const uint32_t p2 = item->rec.parameters[1];
  switch (action) {
    case 3:
    case 15: return 0;
    case 5: ui.OpenDepartment(kDiplomacyDepartment, -1, 0); return 0;
    case 6:
      // The parameter is unsigned, so one comparison bounds the index: 2 opens department 3, while
      // 5 or more opens nothing.
      if (p2 < std::size(kDepartmentsByChoice)) ui.OpenDepartment(kDepartmentsByChoice[p2], 0, 0);
      return 1;
    case 7:
      FocusOnRegion(ui, FirstRegionParameter(*definition, *item));
      ui.OpenDepartment(kDiplomacyDepartment, 8, 0);
      return 1;
    // Differs from action 35 in its last two arguments: here they are fixed at 1 and 0, there the
    // item's second parameter and 1.
    case 8: PostLocal(world, code::kBreakTreatySlot, p1, 1, 0); return 1;
    case 9:
      // The focus region is set first, so it is already in place when the department and then the
      // popup open.
      FocusOnRegion(ui, FirstRegionParameter(*definition, *item));
      ui.OpenDepartment(kDiplomacyDepartment, -1, 0);
      OpenDiplomacyPopup(ui, BindingValue::Number(0));
      return 0;
    case 12:
    case 57: AcceptOfferNews(world, *item); return 1;
    case 13: DeclineOfferNews(world, *item); return 1;
    case 14: CounterOfferNews(ui, *item); return 0;
    case 35: PostLocal(world, code::kBreakTreatySlot, p1, static_cast<int32_t>(p2), 1); return 1;
    case 39:
    case 40:
    case 41:
    case 42:
    // Action 39 is index 0, so action 41 takes index 2 and opens department 3.
    case 43: ui.OpenDepartment(kDepartmentsByChoice[action - 39], -1, 0); return 0;
    case 49:
      if (const uint32_t hex = FirstParameterOfKind(*definition, *item, kHexParameter); hex != 0)
        ui.Gui().mapView.CentreOnHex(hex);
      return 0;
    case 51: {
      const int sender = item->rec.sourceRegion;
      // An item without a sender, or one from the local region itself, opens no popup, yet the
      // answer still returns 0.
      if (sender != 0 && world.localRegion != nullptr && sender != world.localRegion->regionNumber) {
        FocusOnRegion(ui, sender);
        OpenDiplomacyPopup(ui, BindingValue::Number(0));
      }
      return 0;
    }
    // Numbers within 1 to 57 that have no case of their own do nothing here and return 1.
    default: return 1;
  }
}
