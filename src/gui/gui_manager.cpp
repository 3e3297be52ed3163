#include "gui/gui_manager.h"

#include <algorithm>

#include "data/game_options.h"
#include "gfx/graphics.h"
#include "gfx/texture_list.h"
#include "gui/device_gui_services.h"
#include "gui/ob_box.h"
#include "gui/object_placement.h"
#include "gui/ui_bitmap_loaders.h"

namespace {

// The map-box frame's object flags, as the game's root objects are laid out.
constexpr uint32_t kMapBoxFrameFlags = 0x200044;

// A holder that fills its root and lets clicks through to what lies under its empty parts.
std::unique_ptr<Cobjects> MakeHolder(const char* name) {
  auto holder = std::make_unique<Cobnull>();
  holder->name = name;
  holder->flags |= object_flags::kPassThrough;
  return holder;
}

// The object the map box owns: a plain box the size of the screen under the screens.
std::unique_ptr<Cobjects> MakeMapBoxFrame(int width, int height) {
  auto frame = std::make_unique<Cobbox>();
  frame->name = "mapboxframe";
  frame->style = 0;
  frame->flags = kMapBoxFrameFlags;
  frame->rect = {0, 0, width, height};
  return frame;
}

// Sizes a root and its holders (not its popup frames) to the client area.
void SizeTree(Cobjects& root, int width, int height) {
  root.rect = {0, 0, width, height};
  for (Cobjects* child = root.FirstChild(); child; child = child->NextSibling())
    if (!(child->runtimeFlags & runtime_flags::kMadeAtRunTime)) child->rect = {0, 0, width, height};
}

}  // namespace

CGuiManager& GuiManager() {
  static CGuiManager& manager = []() -> CGuiManager& {
    static CGuiManager instance;
    Screens().host = &instance;
    return instance;
  }();
  return manager;
}

CGuiManager::CGuiManager() {
  menuRootObject = MakeHolder("menuroot");
  menuRootObject->flags &= ~object_flags::kPassThrough;
  menuRoot = menuRootObject.get();
  menuScreenParent = menuRoot->AddChild(MakeHolder("menuscreens").release());

  mapEditorRootObject = MakeHolder("editorroot");
  mapEditorRootObject->flags &= ~object_flags::kPassThrough;
  mapEditorRoot = mapEditorRootObject.get();
  // The editor's map box lies under its screens, as the game root's map-box frame does.
  editorMapBoxFrame = mapEditorRoot->AddChild(MakeMapBoxFrame(0, 0).release());
  editorScreenParent = mapEditorRoot->AddChild(MakeHolder("editorscreens").release());
  titleBarParent = mapEditorRoot->AddChild(MakeHolder("titlebar").release());

  popupHost.hapFlags |= hap_flags::kPopupHost;
}

void CGuiManager::CreateRootObjects() {
  const int width = ScreenWidth();
  const int height = ScreenHeight();
  gameRootObject = std::make_unique<Cobnull>();
  gameRoot = gameRootObject.get();
  gameRoot->name = "gameroot";
  gameRoot->state |= object_state::kNeedsRedraw;
  gameRoot->rect = {0, 0, width, height};

  for (size_t layer = 0; layer < bitmapLayers.size(); ++layer) {
    bitmapLayers[layer] = std::make_unique<Cobddbitmap>(0, 0, 0, 0, 0, width, height, 0, 0);
    bitmapLayers[layer]->textureOverrides[0] = &layerSurfaces[layer];
  }

  mapBoxFrame = gameRoot->AddChild(MakeMapBoxFrame(width, height).release());
  for (Cobjects*& box : layerBoxes) {
    auto layerBox = std::make_unique<Cobbox>();
    layerBox->name = "layerbox";
    layerBox->style = 0;
    layerBox->flags = object_flags::kPassThrough;
    box = gameRoot->AddChild(layerBox.release());
  }
  gameScreenParent = layerBoxes[0];
}

// The roots free their popup frames; screen roots hanging in them are only let go.
CGuiManager::~CGuiManager() { JoinSessionThreads(); }

GuiServices& CGuiManager::Services() { return services != nullptr ? *services : DeviceServices(); }

int CGuiManager::ScreenWidth() const { return const_cast<CGuiManager*>(this)->Services().ClientWidth(); }
int CGuiManager::ScreenHeight() const { return const_cast<CGuiManager*>(this)->Services().ClientHeight(); }

void CGuiManager::LayOut(Cobjects& root) {
  SizeTree(root, ScreenWidth(), ScreenHeight());
  PlaceTree(root, ScreenWidth());
  root.Invalidate();
}

void CGuiManager::ShowRoot(Cobjects* root) {
  currentRoot = root;
  if (root == nullptr) return;
  laidOutWidth_ = ScreenWidth();
  laidOutHeight_ = ScreenHeight();
  LayOut(*root);
}

void CGuiManager::FollowClientSize() {
  laidOutWidth_ = ScreenWidth();
  laidOutHeight_ = ScreenHeight();
  for (Cobjects* root : {menuRoot, mapEditorRoot, gameRoot})
    if (root != nullptr) LayOut(*root);
  // The top overlay keeps its own place and the map its box: the view lays them out again.
  if (mode != kModeMenu) mapView.Relayout();
}

void CGuiManager::UpdateFrame() {
  if (currentRoot == nullptr) return;
  GuiServices& out = Services();
  if (ScreenWidth() != laidOutWidth_ || ScreenHeight() != laidOutHeight_) FollowClientSize();

  // Taken before the walk: a request made while it runs is kept for the next frame. A full
  // refresh makes every qualifying screen refresh, as a forced walk does.
  if (refreshAll.exchange(false, std::memory_order_acq_rel) && !(currentRoot->state & object_state::kHidden)) {
    RefreshTree(currentRoot, true, false, gui_type::kListBox, 0);
    RefreshTree(currentRoot, true, false, 0, gui_type::kListBox);
  }

  previousFrameTick = frameTick;
  frameTick = out.TickCount();
  lastClosedHoverPopup = nullptr;
  PlayQueuedSounds();

  if (showFrameRate && frameRate.CountFrame(frameTick) && mode == kModeGame) RefreshHap("TITLEBAR", false, false);
  // By age, so that it holds across the tick count's wrap.
  if (chatLinesLeave && static_cast<int32_t>(frameTick - *chatLinesLeave) >= 0) {
    chatLinesLeave.reset();
    if (mode == kModeGame) RefreshHap("CHAT", true, false);  // forced: nothing else asks for it
  }

  const uint32_t stepMs = Options().opDelaysMs[4];
  const uint32_t sinceStep = frameTick - animationStepTick;
  animationStep = sinceStep >= stepMs || frameTick < animationStepTick;
  if (animationStep) animationStepTick = frameTick;

  if (closePopupsRequest) {
    ClosePopups();
    closePopupsRequest = false;
  }

  TrackPointer();

  if (!out.KeepsBackBuffer()) currentRoot->state |= object_state::kNeedsRedraw;
  out.BeginScene();
  if (mode == kModeMapEditor || mode == kModeGame) out.DrawMapFrame();
  if (backgroundSurface) out.CopyToBackBuffer(*backgroundSurface);
  out.DrawTree(*currentRoot);
  DrawOverlays();
  out.EndScene();
  out.Present();

  frameFlags = 0;
  timerBusy = false;
}

int CGuiManager::PointerX() const {
  int x = 0, y = 0;
  const_cast<CGuiManager*>(this)->Services().CursorPos(x, y);
  return x;
}

int CGuiManager::PointerY() const {
  int x = 0, y = 0;
  const_cast<CGuiManager*>(this)->Services().CursorPos(x, y);
  return y;
}

void CGuiManager::TrackPointer() {
  GuiServices& out = Services();
  int x = 0, y = 0;
  out.CursorPos(x, y);
  const uint32_t keys = out.MouseKeyState();
  if (x != pointerX || y != pointerY) {
    hoverPopupOpenBefore = hoverPopupOpen;
    if (hoverPopupOpen && hoverPopup) {
      const ObRect area = hoverPopup->GetScreenRect();
      if (!PointInRect(area, x, y)) {
        Cobjects* closing = hoverPopup;
        hoverPopup = nullptr;
        hoverPopupOpen = false;
        ClosePopup(closing, false);
        lastClosedHoverPopup = closing;
      }
    }
    ResetInput();
    if (hoverPopup == nullptr) out.ClearTooltipTarget();
    pointerX = x;
    pointerY = y;
  }
  UpdatePointer(keys, x, y);
}

void CGuiManager::DrawOverlays() {
  GuiServices& out = Services();
  if (toolTipShown) {
    out.FlushQueuedDrawing();
    if (toolTipObject) {
      CHap* screen = toolTipObject->Owner();
      if (screen && (screen->hapFlags & hap_flags::kAutoRefresh)) screen->RefreshContent();
      out.DrawTree(*toolTipObject);
    }
  }
  if (mode == kModeMenu || mode == kModeGame) DrawFade();
}

void CGuiManager::DrawFade() {
  StartRequestedFlash();
  // Ticks wrap: a start "later" than now by more than half the range lies in the past.
  if (fadeStartTick == 0) return;
  const int32_t sinceStart = static_cast<int32_t>(frameTick - fadeStartTick);
  if (sinceStart < 0) {
    fadeStartTick = 0;  // a start in the future: the clock wrapped
    return;
  }
  const uint32_t elapsed = static_cast<uint32_t>(sinceStart);
  if (fadeDurationMs == 0 || elapsed >= fadeDurationMs) {
    fadeStartTick = 0;
    return;
  }
  const uint64_t remaining = fadeDurationMs - elapsed;
  const uint32_t alpha = static_cast<uint32_t>(std::min<uint64_t>(255, 255 * remaining / fadeDurationMs));
  Services().DrawScreenQuad(0, 0, ScreenWidth(), ScreenHeight(), (alpha << 24) | 0xFFFFFFu);
  currentRoot->Invalidate();
}

void CGuiManager::ReleaseTextures() {
  backgroundSurface.reset();
  mapView.ReleaseDeviceResources();
  uiTextures.Release();
  imageryTiles.ReleaseAll();
}

void CGuiManager::ReloadGraphics() { LoadUiGraphics(*this, Graphics(), Textures()); }

bool CGuiManager::OpenScreen(const char* screenName, Cobjects* parent) {
  CHap* screen = FindHap(ScreenSet(), screenName);
  if (screen == nullptr || screen->root == nullptr) return false;
  screen->Open(0, parent);
  return true;
}
