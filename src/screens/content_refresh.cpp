// The content refresh of one object of a game screen: the tutorial's highlight, the binding bytes
// resolved into the object's sources, the case of its display id, and the common tail that puts the
// value into the object, writes its state bits and keeps the binding slot of a list box.
#include <algorithm>

#include "gui/gui_manager.h"
#include "gui/ob_bitmap.h"
#include "gui/ob_list_box.h"
#include "gui/ob_slide_bar.h"
#include "gui/ob_text.h"
#include "gui/screen.h"
#include "screens/display_call.h"
#include "screens/game_interface.h"
#include "screens/tutorial.h"
#include "screens/value_format.h"

namespace {

// The gold frame lies this far round the object it points at: close enough to be seen as its frame.
constexpr int32_t kHighlightMargin = 5;

// The view of a class when the type number says the object is one (and it truly is).
template <typename View>
View* ViewIf(Cobjects& object, bool typeMatches) {
  return typeMatches ? dynamic_cast<View*>(&object) : nullptr;
}

// True when the tutorial's current step points at the object, by display id or by action id, and
// the step's value for it is the object's "obUdef".
bool StepNamesObject(const CTutorial& step, const Cobjects& object) {
  const bool byDisplay = step.awaitedDisplay != 0 && step.awaitedDisplay == object.data &&
                         step.awaitedDisplayValue == object.udef;
  const bool byAction = step.awaitedAction != 0 && step.awaitedAction == object.action &&
                        step.awaitedValue == object.udef;
  return byDisplay || byAction;
}

// Frames the object the tutorial's step points at (a few pixels round it, in the coordinates of the
// frame's parent, and kept inside that parent so an object at the screen's edge is framed whole), or
// hides the frame when the step points at nothing.
void PlaceTutorialHighlight(const CGameInterface& ui, const Cobjects& object) {
  Cobjects* frame = ui.tutorialHighlight;
  if (!ui.tutorialActive || frame == nullptr || ui.tutorialStep == nullptr) return;
  const CTutorial& step = *ui.tutorialStep;
  if (step.awaitedDisplay == 0 && step.awaitedAction == 0) {
    frame->SetState(frame->state | object_state::kHidden, true);
    return;
  }
  if (!StepNamesObject(step, object)) return;
  const ObRect target = object.GetScreenRect();
  const ObRect origin = frame->parent != nullptr ? frame->parent->GetScreenRect() : ObRect{};
  ObRect placed{target[0] - origin[0] - kHighlightMargin, target[1] - origin[1] - kHighlightMargin, 0, 0};
  placed[2] = placed[0] + (object.rect[2] - object.rect[0]) + 2 * kHighlightMargin;
  placed[3] = placed[1] + (object.rect[3] - object.rect[1]) + 2 * kHighlightMargin;
  if (frame->parent != nullptr) {
    placed[0] = std::max(placed[0], 0);
    placed[1] = std::max(placed[1], 0);
    placed[2] = std::min(placed[2], origin[2] - origin[0]);
    placed[3] = std::min(placed[3], origin[3] - origin[1]);
  }
  frame->rect = placed;
  const bool byAction = step.awaitedAction != 0 && step.awaitedAction == object.action;
  uint32_t state = frame->state & ~object_state::kHidden;
  state = byAction ? (state | object_state::kPulsing) : (state & ~object_state::kPulsing);
  frame->SetState(state, true);
}

// The common tail: the value into a text object, the state outputs, and for a visible list box its
// binding slot's selection flag and list box; a slot whose value or flag changed during the refresh
// asks for a full refresh, so that the objects bound to it show the new selection on the next frame.
void FinishRefresh(DisplayCall& call) {
  if (call.views.text != nullptr)
    FormatValueWithUnit(*call.views.text, call.integer, call.real, call.hasText ? call.text.c_str() : nullptr,
                        call.clear);
  Cobjects& object = call.object;
  object.SetStateBit(object_state::kOn, call.checked);
  object.SetStateBit(object_state::kHidden, !call.visible);
  object.SetStateBit(object_state::kDimmed, call.dimmed);
  object.SetStateBit(object_state::kDisabled, call.disabled);

  Coblistbox* list = call.views.list;
  if (list == nullptr || !call.visible) return;
  CGameInterface& ui = call.context.ui;
  const auto slot = static_cast<size_t>(call.sources.slot);
  ui.slotHasRow[slot] = list->currentRow != nullptr ? 1 : 0;
  ListBoxSlots::Remember(ui.slotListBoxes, call.sources.slot, list);
  if (ui.slotValues[slot] != call.sources.slotValueAtEntry || ui.slotHasRow[slot] != call.sources.slotFlagAtEntry)
    ui.Gui().RequestFullRefresh();
}

void RefreshFromGame(const BindingContext& context, Cobjects& object) {
  PlaceTutorialHighlight(context.ui, object);
  DisplayCall call{context, object, ObjectViews::Of(object), {}};
  call.checked = (object.state & object_state::kOn) != 0;
  call.visible = (object.state & object_state::kHidden) == 0;
  call.dimmed = (object.state & object_state::kDimmed) != 0;
  call.disabled = (object.state & object_state::kDisabled) != 0;
  call.clear = call.views.edit != nullptr;
  call.sources = ResolveBindingSources(context, object);
  if (const DisplayCase run = FindDisplayCase(object.data)) run(call);
  FinishRefresh(call);
}

}  // namespace

ObjectViews ObjectViews::Of(Cobjects& object) {
  ObjectViews views;
  const uint16_t type = object.type;
  views.text = ViewIf<Cobstring>(object, type == gui_type::kString || type == gui_type::kEdit);
  views.edit = ViewIf<Cobedit>(object, type == gui_type::kEdit);
  views.list = ViewIf<Coblistbox>(object, type == gui_type::kListBox);
  views.words = ViewIf<Cobwordlist>(object, type == gui_type::kWordList);
  views.picture = ViewIf<Cobddbitmap>(object, type == gui_type::kDdBitmap);
  views.slideBar = ViewIf<Cobslidebar>(object, type == gui_type::kSlideBar);
  return views;
}

void CHap::RefreshObjectContent(Cobjects* object) {
  if (object == nullptr) return;
  CGameInterface& ui = GameInterface();
  CHap& owner = object->Owner() != nullptr ? *object->Owner() : *this;
  RefreshFromGame(BindingContext{ui, ui.TheWorld(), *this, owner}, *object);
}
