// 170 and 188: the screen was opened for a unit (its open parameter). With obUdef 0 the name typed
// in the name field becomes the unit's name, with any other obUdef the unit's name goes; then the
// screen closes. A unit's name is game state that every machine saves and compares, so the change
// goes out as a game command that every machine applies at its due tick.
#include "screens/unit_name_actions.h"

#include <memory>
#include <span>
#include <string>

#include "gui/screen.h"
#include "screens/game_interface.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/world.h"

namespace {

void NameUnit(ActionContext& c) {
  if (const CUnitList* unit = c.screen.openParam.As<CUnitList>()) {
    std::unique_ptr<CGameCommand> command = CGameCommand::InitLocal(c.world, command_code::kRenameUnit);
    command->rec.arg1 = static_cast<int32_t>(unit->rec.id);
    if (c.object.udef == 0) {
      const std::string& name = c.ui.nameEditBuffer;
      command->SetPayload({reinterpret_cast<const uint8_t*>(name.data()), name.size()});
    }
    CGameCommand::Post(c.world, std::move(command), true);
  }
  c.screen.Close(0);
}

constexpr BodyEntry kBodies[] = {{170, NameUnit}, {188, NameUnit}};

}  // namespace

std::span<const BodyEntry> UnitNameActions() { return kBodies; }
