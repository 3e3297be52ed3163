#include "gui/gui_manager.h"

#include "gfx/graphics.h"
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
}

void CGuiManager::SetMinimized(int silence) { minimized = silence != 0; }
void CGuiManager::RefreshHap(Cobjects*, bool, bool) {}
void CGuiManager::ShowEventPopup(int) { RequestFullRefresh(); }
void CGuiManager::OnChatMessage() {}
void CGuiManager::StartNetworkPlayer(int) {}
void CGuiManager::ShowVersionMismatch() {}
void CGuiManager::ApplyVolumes() {}
void CGuiManager::FreeSounds() {}
// The cursor sheet is the first of the interface graphics; the sheets themselves come with the
// interface bitmaps.
void CGuiManager::ReloadGraphics() { Graphics().LoadCursorImage(); }
void CGuiManager::EnterMainMenu() {}
