// The per-object state refresh of the game screens, and their owner-draw hook. The state step
// decides how an object stands when its screen is attached or a state refresh is due: its slot and
// binding bytes, the list box and its slot emptied, the sub-screen a box carries, the case of its
// display id (screens/state_refresh_cases.cpp), the text, word list and slide-bar resets, and the
// state bits written back silently. The object with display id 98 hosts the minimap; the host with
// action id 98 tells the map view it was drawn. (The content refresh is content_refresh.cpp.)
#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "gui/screen.h"
#include "gui/screen_list.h"
#include "screens/binding_sources.h"
#include "screens/game_interface.h"
#include "screens/interface_options.h"
#include "screens/screen_map_view.h"
#include "screens/state_refresh_call.h"
#include "screens/value_format.h"

namespace {

constexpr int32_t kMinimapHost = 98;
constexpr uint32_t kKeepsRows = 0x1000;  // a list box flag: its rows and slot survive a state refresh
constexpr int kFirstKeptSlot = 90;       // and so do those of slots 90 and above
constexpr uint8_t kByteFromParam = 7;    // first binding byte: 8 on a screen opened with a parameter
constexpr int32_t kHeaderList = 535;
constexpr char kHeaderListScreen[] = "DEF2_5_LB0";

bool NonZero(const BindingValue& value) { return value.IsReference() || value.NumberOr(0) != 0; }

// A box whose own text names a screen opens that screen inside itself, with the root value of its
// own screen (a screen never opens inside itself).
void OpenBoxScreen(CHap& screen, Cobjects& object) {
  if (object.type != gui_type::kBox || object.UserText().empty()) return;
  CHap* inner = FindHap(screen.List(), object.UserText());
  CHap& owner = object.Owner() != nullptr ? *object.Owner() : screen;
  if (inner == nullptr || inner == &screen || inner == &owner || inner->root == nullptr) return;
  const BindingValue rootValue = owner.GetRootValue();
  if (!(rootValue.IsNumber() && rootValue.NumberOr(0) == kKeepOpenParam)) inner->root->SetBoundValue(rootValue);
  inner->callerWord = 0;
  inner->Open(object.BoundValue(), &object);
}

// The first binding byte 7 becomes 8 on a screen opened with a parameter (its slot bytes 9 and 10
// becoming 11 and 12), else 0, for good.
void RewriteParamByte(const CHap& screen, Cobjects& object) {
  auto& bytes = object.udefxc;
  if (bytes[binding_byte::kRegion] != kByteFromParam) return;
  if (!NonZero(screen.openParam)) {
    bytes[binding_byte::kRegion] = 0;
    return;
  }
  bytes[binding_byte::kRegion] = kByteFromParam + 1;
  uint8_t& slot = bytes[binding_byte::kSlot];
  if (slot == 9 || slot == 10) slot = static_cast<uint8_t>(slot + 2);
}

void ResetListAndSlot(StateCall& c) {
  Coblistbox* list = c.views.list;
  if (list == nullptr || (c.object.flags & kKeepsRows) != 0 || c.slot >= kFirstKeptSlot) return;
  list->Clear(true);
  const auto slot = static_cast<size_t>(c.slot);
  c.ui.slotValues[slot] = BindingValue::Number(0);
  c.ui.slotWords[slot] = 0;
  c.ui.slotHasRow[slot] = 0;
}

void FinishObject(StateCall& c) {
  Cobjects& object = c.object;
  if (c.views.text != nullptr)
    FormatValueWithUnit(*c.views.text, kNoInteger, kNoFloat, c.text ? c.text->c_str() : nullptr, c.clearable);
  if (c.views.words != nullptr) c.views.words->SetText(nullptr, 0, true);
  if (Cobslidebar* bar = c.views.slideBar) {
    if (object.dataFormat == 1) {
      bar->botRedRange = 0.0f;
      bar->topRedRange = 0.05f;
    } else if (object.dataFormat == 2) {
      bar->botRedRange = 1.0f;
      bar->topRedRange = 0.0f;
    }
  }
  if (Coblistbox* list = c.views.list) {
    if (list->rowTemplate == nullptr && !object.UserText().empty())
      list->rowTemplate = FindHap(c.screen.List(), object.UserText());
    if (list->headerScreen == nullptr && object.data == kHeaderList)
      list->headerScreen = FindHap(c.screen.List(), kHeaderListScreen);
    ListBoxSlots::Remember(c.ui.slotListBoxes, c.slot, list);
  }
  object.SetStateBit(object_state::kOn, c.checked);
  if (c.hover) object.SetHover();
  object.SetStateBit(object_state::kHidden, c.hidden);
  object.SetStateBit(object_state::kDimmed, c.dimmed);
  object.SetStateBit(object_state::kDisabled, c.disabled);
}

}  // namespace

CMapView& MapViewOf(const CHap& screen) {
  auto* manager = dynamic_cast<CGuiManager*>(screen.List().host);
  return (manager != nullptr ? *manager : GuiManager()).mapView;
}

void CHap::RefreshObjectState(Cobjects* object) {
  if (object == nullptr) return;
  CGameInterface& ui = GameInterface();
  uint8_t& slotByte = object->udefxc[binding_byte::kSlot];
  if (slotByte > binding_byte::kLastSlot) slotByte = binding_byte::kLastSlot;
  StateCall call{*this, *object, ui, ui.TheWorld(), ObjectViews::Of(*object)};
  call.slot = slotByte;
  call.checked = (object->state & object_state::kOn) != 0;
  call.hidden = (object->state & object_state::kHidden) != 0;
  call.dimmed = (object->state & object_state::kDimmed) != 0;
  call.disabled = (object->state & object_state::kDisabled) != 0;
  call.clearable = call.views.edit != nullptr || call.views.words != nullptr;

  OpenBoxScreen(*this, *object);
  RewriteParamByte(*this, *object);
  ui.displayMultiplier = PerYearFactor(Options());
  ResetListAndSlot(call);
  if (object->data == kMinimapHost) MapViewOf(*this).AttachMinimap(object);
  RunStateCase(call);
  FinishObject(call);
}

void CHap::NotifyObject(Cobjects* object) {
  if (object != nullptr && object->action == kMinimapHost) MapViewOf(*this).OnScreenShown();
}
