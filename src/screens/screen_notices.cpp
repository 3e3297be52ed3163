// The game screens' base notices and timed calls.
#include "data/game_options.h"
#include "gui/gui_manager.h"
#include "gui/ob_list_box.h"
#include "gui/screen.h"
#include "screens/game_interface.h"
#include "world/news_list.h"
#include "world/world.h"
#include "world/world_instance.h"

namespace {

constexpr int kFocusOnLocalRegion = 815;
constexpr uint32_t kClosesAtOnce = hap_flags::kInvalidated;  // 0x100: the tooltip goes at the next pass
constexpr uint32_t kKeepsTooltip = hap_flags::kHandlerMark;  // 0x40
constexpr int kShowDelay = 2;                                // "opdelaysms:" entries
constexpr int kHideDelay = 3;

bool Inside(const Cobjects* object, int x, int y) {
  return object != nullptr && CGuiManager::PointInRect(object->GetScreenRect(), x, y);
}

}  // namespace

void CHap::OnNotify(int code, int value) {
  CGameInterface& game = GameInterface();
  if (code == hap_notice::kCtrlReleased) {
    // Ctrl let go after picks in the unit popup: the rows picked become the selection.
    if (openParam == BindingValue::Number(CGameInterface::kUnitPopupParam)) {
      game.ClearSelection();
      auto* list = root != nullptr ? dynamic_cast<Coblistbox*>(root->FirstChild()) : nullptr;
      if (list != nullptr) game.SelectListedUnits(*list, false);
      Close(1);
    }
  } else if (code == hap_notice::kClosed) {
    if (root != nullptr && root->data == CGameInterface::kNewsPopupDisplay) {
      // An unsent reply belongs to the popup: it goes with it.
      game.DropUnsentNewsReply();
      game.newsReplyOriginal = nullptr;
      game.PublishShownNews();
    }
    game.newsPopupIndex = -1;
  } else if (code == 4 && value == kFocusOnLocalRegion) {
    game.focusRegion = static_cast<uint32_t>(World().gameState.localSlot);
  }
}

// Timer 10 shows the tooltip screen once the pointer has rested on its anchor for the show delay,
// keeps it while the pointer is over it or its anchor (or a map mode or a popup is on), and hides it
// once the pointer has been elsewhere for the hide delay; then the timer is done.
int CHap::OnTimer(int code) {
  if (code != CGameInterface::kTooltipTimer || root == nullptr) return 0;
  CGameInterface& game = GameInterface();
  CGuiManager& gui = game.Gui();
  if (hapFlags & kClosesAtOnce) {
    root->SetStateBit(object_state::kHidden, true);
    return 1;
  }
  const int x = gui.pointerX, y = gui.pointerY;
  const uint32_t now = gui.frameTick;
  const bool shown = !(root->state & object_state::kHidden);
  const bool over = (shown && root->parent != nullptr && Inside(root, x, y)) || Inside(gui.toolTipAnchor, x, y);
  const MapPointerModes& modes = gui.pointerModes;
  const Cobjects* gameRoot = game.RootObject();
  const bool held = gui.mouseCaptured || (hapFlags & kKeepsTooltip) || modes.placementMode != 0 ||
                    modes.targetingMode != 0 || modes.selectionFlags[0] != 0 ||
                    (gameRoot != nullptr && gameRoot->runtimeBytes[0] != 0);
  const auto& delays = Options().opDelaysMs;
  if (!over && !held) {
    if (gui.toolTipHideStart == 0) {
      gui.toolTipHideStart = now;
      return 0;
    }
    if (now - gui.toolTipHideStart <= delays[kHideDelay]) return 0;
    root->SetStateBit(object_state::kHidden, true);
    return 1;
  }
  gui.toolTipHideStart = 0;
  if (shown) return 0;
  if (now - gui.toolTipHoverStart <= delays[kShowDelay]) return 0;
  root->SetStateBit(object_state::kHidden, false);
  RefreshContent();
  return 0;
}
