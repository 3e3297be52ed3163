#include "gui/gui_manager.h"

#include "gfx/graphics.h"
#include "gfx/texture_list.h"
#include "gui/ui_bitmap_loaders.h"
#include "platform/tick_count.h"

CGuiManager& GuiManager() {
  static CGuiManager manager;
  return manager;
}

void CGuiManager::UpdateFrame() {
  frameTick = platform::GetTickCount();
  if (Graphics().IsReady()) Graphics().DrawBlankFrame();
  ++framesDrawn;
  timerBusy = false;
}

int CGuiManager::OnKeyDown(uint32_t) { return 0; }
int CGuiManager::OnKeyUp(uint32_t) { return 0; }
int CGuiManager::ForwardChar(uint32_t) { return 0; }
int CGuiManager::OnMouseButton(uint32_t, uint32_t, int, int) { return 0; }
int CGuiManager::OnMouseWheel(uint32_t, int, int) { return 0; }

void CGuiManager::Shutdown() {
  if (mode == kModeGame) mode = kModeMenu;
  simulationQuit.Set();
  backgroundLoader.Join();
  ReleaseTextures();
}

void CGuiManager::ReleaseTextures() {
  uiTextures.Release();
  imageryTiles.ReleaseAll();
}

void CGuiManager::SetMinimized(int silence) { minimized = silence != 0; }
void CGuiManager::RefreshHap(Cobjects*, bool, bool) {}
void CGuiManager::ShowEventPopup(int) { RequestFullRefresh(); }
void CGuiManager::OnChatMessage() {}
void CGuiManager::StartNetworkPlayer(int) {}
void CGuiManager::ShowVersionMismatch() {}
void CGuiManager::ApplyVolumes() {}
// At the program's end: the graphics object's interface sheets go with the other cached resources.
void CGuiManager::FreeSounds() { Graphics().interfaceSheets.Release(); }
void CGuiManager::ReloadGraphics() { LoadUiGraphics(*this, Graphics(), Textures()); }
void CGuiManager::EnterMainMenu() {}
