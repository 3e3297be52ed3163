// 2230 to 2235: the hex bound by the object's third binding byte names a theatre area and a theatre;
// the value chosen (0..3) becomes one two-bit field of the bound region's byte in them: 2230 and 2231
// the area's bits 0..1 and 2..3, 2232 to 2235 the theatre's bits 0..1, 2..3, 4..5 and 6..7. Every
// machine plans with these bytes, so the choice goes out as a game command set at its due tick.
#include "screens/area_setting_selection_bodies.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "regions/area_settings.h"
#include "screens/selection_change.h"
#include "world/cell_position.h"
#include "world/command_codes.h"
#include "world/game_command.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr int32_t kFirstAreaSettingAction = 2230;

template <int32_t Which>
void AreaSettingChoice(ActionContext& c) {
  const HexCell* cell = c.boundRecord.As<HexCell>();
  const std::optional<uint32_t> index = cell != nullptr ? c.world.map.IndexOfCell(cell) : std::nullopt;
  if (!index || c.boundRegion == nullptr) return;
  std::unique_ptr<CGameCommand> command = CGameCommand::InitLocal(c.world, command_code::kSetAreaSetting);
  command->rec.arg0 = CellPosition(c.world.map, *index);
  command->rec.arg1 = Which;
  command->rec.arg2 = changed_value::Value(c);
  command->rec.arg3 = c.boundRegion->regionNumber;
  CGameCommand::Post(c.world, std::move(command), true);
}

template <int32_t... Which>
constexpr auto Entries(std::integer_sequence<int32_t, Which...>) {
  return std::array<BodyEntry, sizeof...(Which)>{
      BodyEntry{kFirstAreaSettingAction + Which, AreaSettingChoice<Which>}...};
}

constexpr auto kBodies = Entries(std::make_integer_sequence<int32_t, kAreaSettingCount>());

}  // namespace

std::span<const BodyEntry> AreaSettingSelectionBodies() { return kBodies; }
