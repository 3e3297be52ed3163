// 2230 and 2231: the bound region's two settings of the bound hex's theatre area; 2232 to 2235 its
// four settings of the hex's theatre. Each choice group takes the setting as its value (no one is
// told), as the choices of the same ids set them.
#include "screens/area_setting_display_cases.h"

#include <array>
#include <optional>
#include <utility>

#include "gui/gui_object.h"
#include "regions/area_settings.h"
#include "world/region.h"
#include "world/world.h"

namespace {

constexpr int32_t kFirstAreaSettingDisplay = 2230;

template <int32_t Which>
void AreaSettingValue(DisplayCall& call) {
  CWorld& world = call.context.world;
  const std::optional<uint32_t> cell =
      call.sources.hex != nullptr ? world.map.IndexOfCell(call.sources.hex) : std::nullopt;
  if (!cell || call.sources.region == nullptr) return;
  call.object.SetValue(AreaSetting(world, *cell, Which, call.sources.region->regionNumber), false);
}

template <int32_t... Which>
constexpr auto Entries(std::integer_sequence<int32_t, Which...>) {
  return std::array<CaseEntry, sizeof...(Which)>{
      CaseEntry{kFirstAreaSettingDisplay + Which, AreaSettingValue<Which>}...};
}

constexpr auto kCases = Entries(std::make_integer_sequence<int32_t, kAreaSettingCount>());

}  // namespace

std::span<const CaseEntry> AreaSettingDisplayCases() { return kCases; }
