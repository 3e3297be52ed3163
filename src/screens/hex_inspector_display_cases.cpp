// The hex inspector of the map editor and of the game: what the bound hex holds, as texts, numbers
// and slide bars. 26 the place name, 44 the position, 65 a theatre byte (the editor's pick), 77 and
// 115 the terrain's name, 107 and 111 the level (of 240), 108 and 114 the packed value, 109 and 110
// the owner and the occupancy, 112 and 113 the coverage ratio, 117 and 118 two hex flags, 119 a
// 2-bit resource level, 131 to 133 the owner, occupancy and second region, kept as the editor's
// picks. Hex bytes that the simulation changes are read through their atomic loads.
#include "screens/hex_inspector_display_cases.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "gui/gui_manager.h"
#include "gui/ob_slide_bar.h"
#include "screens/display_case_helpers.h"
#include "screens/panel_services.h"
#include "world/hex_cell.h"
#include "world/terrain_type.h"
#include "world/world.h"

namespace {

constexpr float kLevelScale = 1.0f / 240.0f;
constexpr float kCoverageScale = 0.004f;
constexpr size_t kPlaceNameLength = 47;
constexpr float kValueRange = 20000000.0f;
constexpr float kValueExponent = 3.0f;
constexpr uint8_t kTerrainFlag = 0x10;  // terrain byte: the flag 117 shows
constexpr uint8_t kCellFlag = 0x4;      // cell flag byte: the flag 118 shows
constexpr int kResourceFields = 8;

std::optional<uint32_t> CellOf(const DisplayCall& call) {
  if (call.sources.hex == nullptr) return std::nullopt;
  return call.context.world.map.IndexOfCell(call.sources.hex);
}

void Bar(DisplayCall& call, float range, float value) {
  if (call.views.slideBar == nullptr) return;
  call.views.slideBar->SetRangeFromFloat(range);
  call.views.slideBar->SetPositionFromFloat(value);
}

float LevelRatio(const HexCell& hex) { return std::min(LoadLevel(hex) * kLevelScale, 1.0f); }
float CoverageRatio(const HexCell& hex) { return std::min(hex.LoadCoverage() * kCoverageScale, 1.0f); }

// The hex's packed value, unpacked. The in-game weighting by two figures of the owner region is not
// applied: which figures they are is not settled (the land list's amount sort reads it the same way).
float HexValue(const DisplayCall& call) {
  const std::optional<uint32_t> cell = CellOf(call);
  const uint32_t* entry = cell ? call.context.world.map.ValueEntry(*cell) : nullptr;
  return entry != nullptr ? static_cast<float>(DecodeHexValue(HexValueCode(*entry))) : 0.0f;
}

void PlaceName(DisplayCall& call) {
  if (call.sources.hex == nullptr) return;
  call.HandText(call.context.world.PlaceNameText(LoadPlaceNameIndex(*call.sources.hex)).substr(0, kPlaceNameLength));
}

void Position(DisplayCall& call) {
  const std::optional<uint32_t> cell = CellOf(call);
  const uint32_t width = call.context.world.map.Width();
  if (!cell || width == 0) {
    call.HandText("");
    return;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%4u, %4u", *cell % width, *cell / width);
  call.HandText(text);
}

// 65: the theatre area (bound value 1) or the theatre, which becomes the editor's pick.
void TheatrePick(DisplayCall& call) {
  const HexCell* hex = call.sources.hex;
  if (hex == nullptr) return;
  MapEditorSettings& editor = call.context.ui.Gui().mapEditor;
  const bool area = BoundNumber(call) == 1;
  const uint32_t pick = area ? hex->theatreArea : hex->TheatreIndex();
  (area ? editor.byte14Value : editor.byte15Value) = pick;
  call.HandInteger(static_cast<int32_t>(pick));
}

void TerrainName(DisplayCall& call) {
  if (call.sources.hex == nullptr) return;
  const auto& terrains = call.context.world.terrainTypes;
  const size_t index = call.sources.hex->TerrainIndex();
  call.HandText(index < terrains.size() ? terrains[index].name : std::string());
}

void LevelBar(DisplayCall& call) { Bar(call, 1.0f, call.sources.hex != nullptr ? LevelRatio(*call.sources.hex) : 0); }

void Value(DisplayCall& call) {
  if (call.sources.hex != nullptr) call.HandFloat(HexValue(call));
}

void ValueBar(DisplayCall& call) {
  if (call.views.slideBar != nullptr) call.views.slideBar->expNum = kValueExponent;
  Bar(call, kValueRange, HexValue(call));
}

// 109, 110 and 131 to 133: a hex byte as a number; the editor's picks keep it.
template <uint8_t (*Read)(const HexCell&), uint32_t MapEditorSettings::*Pick = nullptr>
void HexByte(DisplayCall& call) {
  const HexCell* hex = call.sources.hex;
  if (hex == nullptr) {
    call.checked = false;
    return;
  }
  const uint8_t value = Read(*hex);
  if constexpr (Pick != nullptr) call.context.ui.Gui().mapEditor.*Pick = value;
  call.HandInteger(value);
}
uint8_t Owner(const HexCell& hex) { return hex.LoadOwner(); }
uint8_t Occupancy(const HexCell& hex) { return hex.LoadOccupancy(); }
uint8_t SecondRegion(const HexCell& hex) { return hex.LoadSecondRegion(); }

void Level(DisplayCall& call) {
  if (call.sources.hex != nullptr) call.HandFloat(LevelRatio(*call.sources.hex));
}

void Coverage(DisplayCall& call) {
  if (call.sources.hex != nullptr) call.HandFloat(CoverageRatio(*call.sources.hex));
}

void CoverageBar(DisplayCall& call) {
  Bar(call, 1.0f, call.sources.hex != nullptr ? CoverageRatio(*call.sources.hex) : 0.0f);
}

void TerrainFlag(DisplayCall& call) {
  if (call.sources.hex != nullptr) call.visible = (call.sources.hex->LoadTerrain() & kTerrainFlag) != 0;
}

void CellFlag(DisplayCall& call) {
  if (call.sources.hex != nullptr) call.visible = (call.sources.hex->LoadCellFlags() & kCellFlag) != 0;
}

// 119: resource level k (the bound value) of the hex's value entry, 0 for k beyond the eight.
void ResourceLevelBar(DisplayCall& call) {
  Cobslidebar* bar = call.views.slideBar;
  if (bar == nullptr) return;
  bar->SetRangeFromFloat(3.0f);
  const std::optional<uint32_t> cell = CellOf(call);
  if (!cell) return;
  const int32_t k = BoundNumber(call);
  const uint32_t entry = *call.context.world.map.ValueEntry(*cell);
  const int level = k >= 0 && k < kResourceFields ? (HexResourceLevels(entry) >> (2 * k)) & 0x3 : 0;
  bar->SetPositionFromFloat(static_cast<float>(level));
  bar->SetTabFromFloat(0.0f);
}

constexpr CaseEntry kCases[] = {
    {26, PlaceName},
    {44, Position},
    {65, TheatrePick},
    {77, TerrainName},
    {107, LevelBar},
    {108, Value},
    {109, HexByte<Owner>},
    {110, HexByte<Occupancy>},
    {111, Level},
    {112, Coverage},
    {113, CoverageBar},
    {114, ValueBar},
    {115, TerrainName},
    {117, TerrainFlag},
    {118, CellFlag},
    {119, ResourceLevelBar},
    {131, HexByte<Owner, &MapEditorSettings::ownerValue>},
    {132, HexByte<Occupancy, &MapEditorSettings::byte6Value>},
    {133, HexByte<SecondRegion, &MapEditorSettings::secondValue>},
};

}  // namespace

std::span<const CaseEntry> HexInspectorDisplayCases() { return kCases; }
