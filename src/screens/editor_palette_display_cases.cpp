// The map editor's palette and pickers: 15 the world-imagery switch, 23 the structure types to
// place (text rows of their names: the content has no row screen for them), 33 a type's name, 34 a type's count, 56 the
// switch that places the chosen type on the map, 57 a placed kind of the selected hex (checked while the picked
// structure stands there), 69 marks a news item seen, 70 the terrain list showing the editor's terrain, 88 whether a
// structure stands at one placed kind of the bound hex.
#include "screens/editor_palette_display_cases.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>

#include "gui/gui_manager.h"
#include "gui/ob_list_box.h"
#include "gui/screen.h"
#include "mapview/map_editor_brush.h"
#include "regions/technology_table.h"
#include "screens/display_case_helpers.h"
#include "screens/unit_type_palette.h"
#include "world/mapx_header.h"
#include "world/news_list.h"
#include "world/unit.h"
#include "world/unit_type.h"

namespace {

// The palette's classes: every structure type (the counting pass of the editor's units, class 0x1,
// is not made).
constexpr uint32_t kPaletteFilter = 0x11;
constexpr int kLastPlacedKind = 6;
constexpr uint32_t kNewsSeen = 0x4;

// 15: the map's world-imagery flag; bound to 1, an interface switch that no setting keeps (off).
void WorldImagery(DisplayCall& call) {
  call.checked = BoundNumber(call) != 1 && (call.context.world.header.mapFlags & map_flags::kWorldImagery) != 0;
}

void StructurePalette(DisplayCall& call) {
  Coblistbox* list = call.views.list;
  if (list == nullptr) return;
  CGameInterface& ui = call.context.ui;
  list->filterMask = kPaletteFilter;
  const HexCell* hex = ui.selectedHexCell;
  ui.boundRegion = hex != nullptr ? hex->LoadOwner() : 0;
  FillUnitTypePalette(ui, *list, false);
}

void TypeName(DisplayCall& call) {
  const UnitType* type = call.sources.unitType;
  const bool named = type != nullptr && !type->name.empty() && type->listingWord != 0;
  call.HandText(named ? type->name : "--");
}

// 34: the build count of the type numbered by the screen's open parameter.
void TypeCount(DisplayCall& call) {
  const int32_t number = call.context.owner.openParam.NumberOr(0);
  CWorld& world = call.context.world;
  const int32_t count =
      number > 0 && static_cast<size_t>(number) < UnitTypeTableCount(world) ? world.unitTypes[number].strength : 0;
  char text[16];
  std::snprintf(text, sizeof text, "(%d)", count);
  call.HandText(text);
}

void PlacingOnTheMap(DisplayCall& call) { call.checked = call.context.ui.Gui().pointerModes.placementUnitType != 0; }

void PlacedKindSlot(DisplayCall& call) {
  const int32_t kind = std::clamp(call.object.udef, 0, kLastPlacedKind);
  const CUnitList* picked = call.context.ui.Gui().mapEditor.pickedUnit;
  call.checked = picked != nullptr && picked->rec.positionByte == kind;
}

void SeenNews(DisplayCall& call) {
  CNewsList* news = call.sources.news;
  if (news == nullptr) return;
  std::lock_guard<std::recursive_mutex> hold(call.context.world.Lock(WorldLock::kNews));
  if ((news->rec.flags & (kNewsSeen | news_flags::kFresh)) == 0) news->rec.flags |= kNewsSeen;
}

void TerrainPick(DisplayCall& call) {
  if (call.views.list == nullptr) return;
  const int32_t terrain = call.context.ui.Gui().mapEditor.terrainChoice;
  call.views.list->SelectRowByValue(BindingValue::Number(terrain + 1), false, false, false, false);
}

// 88: shown while a live structure stands at placed kind v (the bound value) of the bound hex;
// checked while v is the controller's selected value.
void StructureAtKind(DisplayCall& call) {
  const HexCell* hex = call.sources.hex;
  if (hex == nullptr) return;
  CWorld& world = call.context.world;
  const int32_t kind = BoundNumber(call);
  bool found = false;
  if (const std::optional<uint32_t> cell = world.map.IndexOfCell(hex)) {
    world.ForEachUnitOnHex(*cell, [&](CUnitList& unit) {
      found = unit.IsLive() && unit.IsStructure() && unit.rec.positionByte == kind;
      return !found;
    });
  }
  call.visible = found;
  call.checked = call.context.ui.selectedValue == BindingValue::Number(kind);
}

constexpr CaseEntry kCases[] = {
    {15, WorldImagery},   {23, StructurePalette}, {33, TypeName},    {34, TypeCount},       {56, PlacingOnTheMap},
    {57, PlacedKindSlot}, {69, SeenNews},         {70, TerrainPick}, {88, StructureAtKind},
};

}  // namespace

std::span<const CaseEntry> EditorPaletteDisplayCases() { return kCases; }
