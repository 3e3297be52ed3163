// The display-id cases of the state refresh: placing objects inside their parents, the drop-down
// list, the unit type pick, the tooltip timer, the join list, the end screens, the panel lists, and
// the state bits, values, texts and controller fields a screen starts from.
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "data/game_options.h"
#include "data/localized_texts.h"
#include "data/table_file.h"
#include "gfx/font.h"
#include "gui/gui_manager.h"
#include "gui/gui_services.h"
#include "gui/interface_tables.h"
#include "gui/list_box_slots.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "gui/object_placement.h"
#include "gui/platform_object.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "gui/screen_operations.h"
#include "gui/style_tables.h"
#include "net/net_stage.h"
#include "platform/app_settings.h"
#include "regions/technology_table.h"
#include "screens/game_interface.h"
#include "screens/state_refresh_call.h"
#include "screens/unit_labels.h"
#include "world/game_command.h"
#include "world/game_speed.h"
#include "world/network_role.h"
#include "world/region.h"
#include "world/terrain_type.h"
#include "world/unit_type.h"
#include "world/world.h"

namespace {

constexpr uint32_t kNoClickDelayFlags = 0x8000040;
constexpr int32_t kLastUnitTypeCandidate = 21999;
// A drop-down's row count comes from its template's root value in a screen file: bounded.
constexpr int32_t kMostDropDownRows = 1000;
constexpr uint32_t kShowResourcesBit = 0x80;  // flag word 1: "ovshowresources:"
// Flags of the tooltip screen that its timer clears, and the one that waits for the pointer to rest.
constexpr uint32_t kTooltipFlags = hap_flags::kHandlerMark | hap_flags::kInvalidated;
// A list's caption row takes no toggle and no highlight.
constexpr uint32_t kCaptionRowFlags = 0x1 | 0x200000;
constexpr int kWinSound = 15;
constexpr int kLossSound = 14;
constexpr uint32_t kLastWinningOutcome = 90;  // outcomes from here on are no win for anyone
constexpr int kSecondPanelListDepartment = 6;

// What a parent fitted to its text object adds to the text's size.
constexpr int32_t kFittedMarginX = 8, kFittedMarginY = 4;

int32_t Width(const Cobjects& o) { return o.rect[2] - o.rect[0]; }

int ScreenWidthOf(const CHap& screen) { return screen.List().host != nullptr ? screen.List().host->ScreenWidth() : 0; }

// A screen opened with a text (the tooltip with its words): the object takes the text and its size
// in the object's font, and its parent that size with a margin, both keeping their top-left corner.
void FitToOpenText(StateCall& c) {
  const std::string* text = c.screen.openParam.As<const std::string>();
  if (text == nullptr) return;
  c.text = *text;
  const CFont* font = ResolveFont(StyleEntry(c.object.style));
  int width = 0, height = 0;
  if (font == nullptr || font->MeasureText(text->c_str(), &width, &height) != kResultOk) return;
  ObRect& rect = c.object.rect;
  rect = {rect[0], rect[1], rect[0] + width, rect[1] + height};
  if (Cobjects* parent = c.object.parent) {
    ObRect& outer = parent->rect;
    outer = {outer[0], outer[1], outer[0] + width + kFittedMarginX, outer[1] + height + kFittedMarginY};
  }
}

// The drop-down list screen: rows of the opener's template, the opener's choice selected, and the
// list acting as the opener would.
void FillDropDown(StateCall& c) {
  Cobjects* opener = c.screen.openParam.As<Cobjects>();
  Coblistbox* list = c.views.list;
  if (opener == nullptr || list == nullptr) return;
  CHap* rows = FindHap(c.screen.List(), opener->UserText());
  if (rows == nullptr || rows->root == nullptr) return;
  const int32_t count = std::clamp(rows->GetRootValue().NumberOr(0), 0, kMostDropDownRows);
  for (int32_t value = 0; value < count; ++value)
    list->AddHapRow(0, 0, rows, BindingValue::Number(value), false, false, false);
  list->SelectRowByValue(BindingValue::Number(opener->groupValue), false, false, true, true);
  list->FillFromArray(c.screen.root, Width(*rows->root), rows->root->dataFormat == 0, 0);
  list->action = opener->data;
  list->SetBoundValue(opener->BoundValue());
  list->udefxc = opener->udefxc;
}

bool PlaceableType(const CWorld& world, const CRegion& local, int typeId) {
  const UnitType* type = UnitTypeInTable(world, typeId);
  if (type == nullptr) return false;
  const bool placeable = (type->typeFlags & 0x1) != 0;        // byte 144, bit 0
  const bool withheld = (type->typeFlags2 >> 24 & 0x1) != 0;  // byte 151, bit 0
  return placeable && !withheld && local.IsUnitTypeAvailable(world, typeId);
}

// The unit type pick: the slot's type while it may still be placed, else the first one that may,
// else none. Candidates stop at the end of the type table.
void PickUnitType(StateCall& c) {
  c.ui.CancelMapPointerMode();
  BindingValue& slot = c.ui.slotValues[static_cast<size_t>(c.slot)];
  const int32_t stored = slot.NumberOr(0);
  slot = BindingValue::Number(0);
  const CRegion* local = c.world.localRegion;
  if (local == nullptr) return;
  const int32_t last = std::min<int32_t>(kLastUnitTypeCandidate, static_cast<int32_t>(c.world.unitTypes.size()) - 1);
  int32_t chosen = 0;
  if (stored > 0 && PlaceableType(c.world, *local, stored)) {
    chosen = stored;
  } else {
    for (int32_t type = 1; type <= last && chosen == 0; ++type)
      if (PlaceableType(c.world, *local, type)) chosen = type;
  }
  slot = BindingValue::Number(chosen);
  c.ui.Gui().pointerModes.placementUnitType = chosen;
}

// The tooltip screen's root: the timer that shows and hides it starts over.
void StartTooltipTimer(StateCall& c) {
  CGuiManager& gui = c.ui.Gui();
  c.screen.hapFlags &= ~kTooltipFlags;
  gui.toolTipHideStart = 0;
  gui.toolTipHoverStart = gui.frameTick;
  c.ui.AddHapTimer(&c.screen, CGameInterface::kTooltipTimer);
  gui.toolTipAnchor = Platform().hoverObject;
  if (!Platform().hoverActivation) c.screen.hapFlags |= hap_flags::kHandlerMark;
}

void SetSlot(StateCall& c, int32_t value) {
  c.ui.slotValues[static_cast<size_t>(c.slot)] = BindingValue::Number(value);
}

// A list box emptied and scrolled to the top, then one text row per name.
void FillTextRows(Coblistbox& list, std::span<const std::string> names, int32_t firstValue, bool skipEmpty) {
  list.Clear(false);
  int32_t value = firstValue;
  for (const std::string& name : names) {
    if (!(skipEmpty && name.empty()))
      list.AddTextRowCopy(name.c_str(), BindingValue::Number(value), 0, 0, false, false);
    ++value;
  }
  list.Relayout();
}

void FillTerrainRows(StateCall& c) {
  if (c.views.list == nullptr) return;
  std::vector<std::string> names;
  for (const TerrainType& terrain : c.world.terrainTypes) names.push_back(terrain.name);
  FillTextRows(*c.views.list, names, 1, true);
}

// The map editor's unit types to place: each named type, its number the row's value.
void FillUnitTypeRows(StateCall& c) {
  if (c.views.list == nullptr) return;
  std::vector<std::string> names;
  for (size_t type = 0; type < UnitTypeTableCount(c.world); ++type)
    names.push_back(type == 0 ? std::string() : c.world.unitTypes[type].name);
  FillTextRows(*c.views.list, names, 0, true);
}

// The name field of a hot-key group (the screen's open parameter is the group's number).
void ShowGroupName(StateCall& c) {
  c.ui.nameEditBuffer.clear();
  const int32_t group = c.screen.openParam.NumberOr(0);
  const char* name =
      group > 0 && group < UnitSelection::kGroups ? c.ui.unitGroups[static_cast<size_t>(group)].name : nullptr;
  c.text = name != nullptr ? name : "";
  c.hover = true;
}

// The join list starts over: its caption row, which can be neither picked nor highlighted, and a
// new search for hosts on the local network.
void StartJoinList(StateCall& c) {
  Coblistbox* list = c.views.list;
  if (list == nullptr) return;
  list->Clear(false);
  const auto& words = LocalTexts().localwords;
  constexpr size_t kCaptionWord = 32;
  const char* caption = kCaptionWord < words.size() ? words[kCaptionWord].c_str() : "";
  if (Cobstring* row = list->AddTextRowCopy(caption, BindingValue::Number(-1), 0, 0, false, true))
    row->flags &= ~kCaptionRowFlags;
  NetStage().SetupSessionAddresses(0);
}

// The end screens: the game stops on this machine (speed 0, no selection or map modes) and, for the
// screen that sounds it, the win or loss sound plays.
void EndOfGame(StateCall& c, bool sound) {
  CGuiManager& gui = c.ui.Gui();
  SetGameSpeed(c.world, 0, false);
  gui.ResetInterfaceState();
  if (!sound) return;
  const CGameState& state = c.world.gameState;
  const bool won = state.outcome < kLastWinningOutcome && state.winners.Has(LocalRegionIndex(c.world));
  gui.Services().PlayInterfaceSound(won ? kWinSound : kLossSound, 1.0f);
}

// A department panel's list, remembered for the action handlers that fill and read it.
void RememberPanelList(StateCall& c, int panel) {
  if (c.views.list != nullptr) ListBoxSlots::Remember(c.ui.slotListBoxes, panel, c.views.list);
}

}  // namespace

void RunStateCase(StateCall& c) {
  CGameInterface& ui = c.ui;
  Cobjects& o = c.object;
  const int32_t id = o.data;
  switch (id) {
    case placement_id::kCorner:
    case placement_id::kEdgeMiddle:
    case placement_id::kCentre:
    case placement_id::kFill:
    case placement_id::kScreenRight:
    case placement_id::kScreenRightLess730:
      PlaceInParent(o, ScreenWidthOf(c.screen));
      break;
    case 6:
      FitToOpenText(c);
      break;
    case 17:
      FillDropDown(c);
      break;
    case 2285:
      PickUnitType(c);
      break;
    case 2108:
      StartTooltipTimer(c);
      break;
    case 735:
      c.checked = c.screen.openParam.IsNumber() && c.screen.openParam.NumberOr(0) == 1;
      break;
    case 737:
    case 1059:
    case 1980:
      o.SetStateBit(object_state::kPulsing, true);
      break;
    case 1430:
      c.hidden = false;
      break;
    case 2095:
      c.hidden = true;
      break;
    case 1579:
      c.hidden = true;
      SetSlot(c, -1);
      break;
    case 2225:
      c.checked = false;
      ui.focusRegion = 0;
      break;
    case 1520:
      ui.focusRegion = 0;
      break;
    case 2112:
    case 2154:
      o.flags |= kNoClickDelayFlags;
      break;
    case 1369:
    case 1783:
      o.SetValue(0, true);
      break;
    case 2070:
      o.SetValue(5, true);
      break;
    case 52:
    case 1748:
      ui.optionFlags |= 0x8;
      break;
    case 1511:
      ui.optionFlags &= ~0x40u;
      ui.optionChoice = 0;
      break;
    case 1427:
      ui.choiceState = 0;
      break;
    case 1519:
      ui.selectedRowValue = 0;
      break;
    case 397:
    case 535:
    case 1581:
      ui.listMode = 1;
      break;
    case 935:
    case 1358:
      ui.listMode = 3;
      break;
    case 1903:
      ui.listMode = 4;
      break;
    case 2133:
    case 2134:
    case 2160:
      ui.listMode = static_cast<uint32_t>(ui.selectedIndex + 1);
      break;
    case 813:
    case 816:
    case 940:
      SetSlot(c, 0);
      break;
    case 873:
      SetSlot(c, ui.selectedIndex);
      break;
    case 1404:
      SetSlot(c, static_cast<int32_t>(ui.panelChoice));
      break;
    case 1119:
      if (ui.Gui().pointerModes.selectionFlags[0] == 0) ui.LoadDefaultOrders();
      break;
    case 2470:
      if (ui.unitSelection.Empty()) ui.LoadDefaultOrders();
      break;
    case 1424:
      c.hover = true;
      break;
    case 82:
      ui.Gui().mapEditor.flags = (ui.Gui().mapEditor.flags & ~0x86u) | brush_bits::kSideUp;
      Options().flagWords[1] &= ~kShowResourcesBit;
      ui.Gui().mapEditor.mode = kBrushModeCells;
      break;
    case 89:
      ui.Gui().mapEditor.flags &= ~0x87u;
      ui.Gui().mapEditor.mode = kBrushModeUnits;
      break;
    case 70:
      FillTerrainRows(c);
      break;
    case 23:
      FillUnitTypeRows(c);
      break;
    case 71:
      if (c.views.list != nullptr) FillTextRows(*c.views.list, LocalTexts().production, 1, false);
      break;
    case 828:
      if (c.views.list != nullptr) {
        c.views.list->listOptions |= 0x1;
        c.views.list->Clear(false);
        c.views.list->Relayout();
      }
      break;
    case 1516:
      if (c.views.list != nullptr && c.views.list->scrollBar != nullptr)
        c.views.list->scrollBar->SetFloatValue(1.0f, false);
      break;
    case 1926:
      c.screen.openParam = BindingValue::Number(CGameInterface::kUnitPopupParam);
      if (c.views.list != nullptr) {
        o.flags &= ~0x10u;
        c.views.list->rowFlags &= ~0x10u;
      }
      break;
    case 99:
      OpenHap(c.screen.List(), o.UserText(), BindingValue::Number(0), &o,
              (o.Owner() != nullptr ? *o.Owner() : c.screen).GetRootValue(), 0);
      break;
    case 600:
      OpenHap(c.screen.List(), "LAN2_2C1", BindingValue::Number(0), &o, BindingValue::Number(kKeepRootValue), 0);
      break;
    case 1680:
      if (!c.world.Net().multiplayer) SetGameSpeed(c.world, 0, false);
      break;
    case 1605:
      // The tutorial's lists are read again whenever its screen starts over.
      UiTables().tutorial.Clear();
      LoadTableFile("Tutorials", false, "Tutorials\\", ".INI");
      break;
    case 1116:
      c.clearable = true;
      break;
    case 170:
      // The name popup starts from the label of the unit it was opened for.
      c.ui.nameEditBuffer.clear();
      if (const CUnitList* unit = c.screen.openParam.As<CUnitList>()) c.text = FormatLabel(c.world, unit, false);
      c.hover = true;
      break;
    case 1898:
      ShowGroupName(c);
      break;
    case 1264:
      if (c.views.edit != nullptr) c.views.edit->editFlags |= edit_flags::kPathMarks;
      c.text = App().saveGamePath;
      break;
    case 1512:
      c.text = NetStage().lastHostAddress;
      break;
    case 1501:
      StartJoinList(c);
      break;
    case 1678:
      EndOfGame(c, true);
      break;
    case 2415:
      EndOfGame(c, false);
      break;
    case 1056:
      RememberPanelList(c, ListBoxSlots::kPanelListA);
      ui.listMode = 2;
      break;
    case 937:
      RememberPanelList(c, ListBoxSlots::kPanelListB);
      if (ui.department == kSecondPanelListDepartment) ui.listMode = 2;
      break;
    case 565:
    case 566:
    case 976:
    case 1015:
      RememberPanelList(c, ListBoxSlots::kPanelListC);
      break;
    default:
      RunTooltipCase(c);
      break;
  }
}
