/*
 * Flips session rule bits behind one gate that refuses silently, so ToggleFogOfWar compares the
 * flags before and after to learn whether anything changed.
 */
#include "screens/option_action_bodies.h"

#include "gui/gui_manager.h"
#include "screens/game_interface.h"
#include "world/session_settings.h"
#include "world/world.h"

bool SessionRulesOpen(const ActionContext& context) {
  return !(context.world.Net().multiplayer && context.ui.Gui().mode == CGuiManager::kModeGame);
}

void ToggleSessionRule(ActionContext& context, int word, uint32_t bit) {
  if (!SessionRulesOpen(context)) return;
  SessionSettingsRecord& rules = context.world.sessionSettings;
  (word == 0 ? rules.optionFlags : rules.setupFlags) ^= bit;
}
