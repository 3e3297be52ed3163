#pragma once
// The GUI manager's services as the program runs them: the graphics device, the platform's pointer
// and clock, the map view, the sound system, the interface controller and the world.
#include "gui/gui_services.h"

class DeviceGuiServices final : public GuiServices {
 public:
  uint32_t TickCount() override;
  void CursorPos(int& x, int& y) override;
  uint32_t MouseKeyState() override;
  int ClientWidth() override;
  int ClientHeight() override;
  bool KeyDown(uint32_t virtualKey) override;
  void ConfinePointer(const ObRect* rect) override;
  void HidePointer() override;
  void ShowPointer() override;
  void WarpPointer(int x, int y) override;
  bool KeepsBackBuffer() override;
  void BeginScene() override;
  void DrawMapFrame() override;
  void CopyToBackBuffer(const DeviceTexture& surface) override;
  void DrawTree(Cobjects& root) override;
  void FlushQueuedDrawing() override;
  void DrawScreenQuad(int left, int top, int right, int bottom, uint32_t colour) override;
  void EndScene() override;
  void Present() override;
  void PlayInterfaceSound(int number, float volume) override;
  bool InterfaceBusy() override;
  bool MailWaiting() override;
  void ClearTooltipTarget() override;
  CGameInterface& Interface() override;
  void CloseRegionPopup() override;
  uint32_t GameEndKind() override;
  bool Multiplayer() override;
};

// The program's services.
GuiServices& DeviceServices();
