#pragma once
// What the GUI manager asks of the device, the pointer, the map view, the sound system and the
// game around it, in one interface. The program runs `DeviceGuiServices`; tests put a recording
// double in its place and read the frame's order off its journal.
#include <array>
#include <cstdint>

class CGameInterface;
class Cobjects;
class DeviceTexture;
using ObRect = std::array<int32_t, 4>;  // as gui_object.h names it

class GuiServices {
 public:
  virtual ~GuiServices() = default;

  // Clock and pointer
  virtual uint32_t TickCount() = 0;
  virtual void CursorPos(int& x, int& y) = 0;  // window client coordinates
  virtual uint32_t MouseKeyState() = 0;
  virtual int ClientWidth() = 0;
  virtual int ClientHeight() = 0;
  // The key is held down now (Shift, Ctrl and Alt for the hot keys).
  virtual bool KeyDown(uint32_t virtualKey) = 0;
  // The pointer held by a drag on the map: confined to a rectangle of the client area (released
  // with none), hidden and shown again, put back at a client point.
  virtual void ConfinePointer(const ObRect* rect) = 0;
  virtual void HidePointer() = 0;
  virtual void ShowPointer() = 0;
  virtual void WarpPointer(int x, int y) = 0;

  // The frame. A device that does not keep the back buffer between frames has every frame drawn
  // whole; one that keeps it repaints only what changed.
  virtual bool KeepsBackBuffer() = 0;
  virtual void BeginScene() = 0;
  virtual void DrawMapFrame() = 0;  // the map view's frame, with its per-frame counters cleared
  virtual void CopyToBackBuffer(const DeviceTexture& surface) = 0;
  virtual void DrawTree(Cobjects& root) = 0;  // only objects marked for redraw repaint
  virtual void FlushQueuedDrawing() = 0;      // the quad batch and the fonts' queued text
  virtual void DrawScreenQuad(int left, int top, int right, int bottom, uint32_t colour) = 0;
  virtual void EndScene() = 0;
  virtual void Present() = 0;

  // Sound and the game
  virtual void PlayInterfaceSound(int number, float volume) = 0;
  virtual bool InterfaceBusy() = 0;  // the interface controller refuses new popups
  virtual bool MailWaiting() = 0;
  virtual void ClearTooltipTarget() = 0;
  // The interface controller: the tutorial's hold on clicks, Escape's modes, the hot-key screen.
  virtual CGameInterface& Interface() = 0;
  // Ends the tutorial's region popup (Escape while the tutorial holds the input).
  virtual void CloseRegionPopup() = 0;
  virtual uint32_t GameEndKind() = 0;  // the world's game outcome
  virtual bool Multiplayer() = 0;
};
