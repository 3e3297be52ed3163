#pragma once
// Small steps the display cases share: the bound value as a number, a picture's frame, the first
// tooltip, and an entry of a localised list chosen by a case.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/localized_texts.h"
#include "gui/ob_bitmap.h"
#include "gui/screen.h"
#include "gui/screen_operations.h"
#include "net/session_peers.h"
#include "screens/display_call.h"
#include "screens/game_interface.h"
#include "screens/interface_options.h"
#include "world/region.h"
#include "world/world.h"

// The bound value as a number; a reference counts as 0.
inline int32_t BoundNumber(const DisplayCall& call) { return call.sources.value.NumberOr(0); }

// The network slot the bound value names; none outside the table.
// The network slot of the bound number, copied under the session's slot lock: the network thread
// may replace the table while the window thread reads it.
inline std::optional<NetSlot> BoundNetSlot(const DisplayCall& call) {
  const int32_t slot = BoundNumber(call);
  if (slot < 0 || slot >= kNetSlotCount) return std::nullopt;
  return CopySlotTable(call.context.ui.Net(), call.context.world)[static_cast<size_t>(slot)];
}

// The picture's current frame ("currframe"); an object that is no picture ignores it.
inline void ShowFrame(DisplayCall& call, int32_t frame) {
  if (call.views.picture != nullptr) call.views.picture->currentFrame = static_cast<int16_t>(frame);
}

// The object takes a value without telling anyone (a refresh is not the player's choice); the on bit
// that a plain object takes from it is kept by the common tail.
inline void ShowValue(DisplayCall& call, int32_t value) {
  call.object.SetValue(value, false);
  call.checked = Cobjects::IsChecked(&call.object);
}

inline void ShowToolTip(DisplayCall& call, const std::string& text) { call.object.SetToolTip(text.c_str(), 0); }

// Text of entry `offset` + bound value of a localised list, via the common tail.
template <auto List, int Offset = 0>
void BoundListEntry(DisplayCall& call) {
  call.HandText(LocalizedEntry(LocalTexts().*List, int64_t{Offset} + BoundNumber(call)));
}

// Text of a fixed entry of a localised list.
template <auto List, int Index>
void FixedListEntry(DisplayCall& call) {
  call.HandText(LocalizedEntry(LocalTexts().*List, Index));
}

// The region number of this machine's player; 0 without one.
inline int LocalRegionNumber(const DisplayCall& call) {
  const CRegion* local = call.context.world.localRegion;
  return local != nullptr ? local->regionNumber : 0;
}

// Hidden whatever the world holds.
inline void AlwaysHidden(DisplayCall& call) { call.visible = false; }

// Dimmed while the object's own slot has no row picked.
inline void DimmedWithoutPick(DisplayCall& call) { call.dimmed = call.sources.ownSlotFlag == 0; }

// A check box that shows one of the player's option switches.
template <player_option::Switch Option>
void PlayerSwitch(DisplayCall& call) {
  call.checked = IsOn(Options(), Option);
}

// A case that shows a figure of the bound region, run only when there is one.
template <void (*Show)(DisplayCall&)>
void WithRegion(DisplayCall& call) {
  if (call.sources.region != nullptr) Show(call);
}

// Opens the named screen into the object (its page), without a parameter and keeping the screen's
// root value; a name no screen answers to opens nothing. The object keeps its text.
inline void OpenScreenInto(DisplayCall& call, std::string_view name) {
  call.KeepText();
  OpenHap(call.context.refreshed.List(), name, BindingValue::Number(kNoInteger), &call.object,
          BindingValue::Number(kKeepRootValue), 0);
}
