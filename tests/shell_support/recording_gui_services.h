/*
 * Stands in for the services a GUI manager calls during a frame. Queries answer from public fields
 * that a test sets beforehand, and drawing and pointer calls append a line of text to one journal,
 * so a test can compare the whole sequence. Sounds and the two kinds of close or clear request are
 * kept apart from it, so their order relative to the drawing is not recorded.
 */
#pragma once
// A double of the GUI manager's services: a settable clock, pointer and game state, and a journal
// of the frame's calls in order. The interface controller is its own unless a test hands it one.
#include <string>
#include <vector>

#include "gui/gui_object.h"
#include "gui/gui_services.h"
#include "screens/game_interface.h"

class RecordingGuiServices : public GuiServices {
 public:
  uint32_t TickCount() override { return tick; }
  void CursorPos(int& x, int& y) override {
    x = pointerX;
    y = pointerY;
  }
  uint32_t MouseKeyState() override { return mouseKeys; }
  int ClientWidth() override { return clientWidth; }
  int ClientHeight() override { return clientHeight; }
  // Codes past the end of keysDown read as not held, so a large code cannot index outside it.
  bool KeyDown(uint32_t virtualKey) override { return virtualKey < keysDown.size() && keysDown[virtualKey]; }
  // A null rectangle is journalled as "none", which tells a released pointer from one confined to
  // a rectangle.
  void ConfinePointer(const ObRect* rect) override {
    calls.push_back(rect == nullptr
                        ? std::string("ConfinePointer(none)")
                        : "ConfinePointer(" + std::to_string((*rect)[0]) + ", " + std::to_string((*rect)[1]) + ", " +
                              std::to_string((*rect)[2]) + ", " + std::to_string((*rect)[3]) + ")");
  }
  void HidePointer() override { calls.push_back("HidePointer"); }
  void ShowPointer() override { calls.push_back("ShowPointer"); }
  void WarpPointer(int x, int y) override {
    calls.push_back("WarpPointer(" + std::to_string(x) + ", " + std::to_string(y) + ")");
  }
  bool KeepsBackBuffer() override { return keepsBackBuffer; }
  void BeginScene() override { calls.push_back("BeginScene"); }
  void DrawMapFrame() override { calls.push_back("DrawMapFrame"); }
  void CopyToBackBuffer(const DeviceTexture&) override { calls.push_back("CopyToBackBuffer"); }
  // The redraw flag is read at the moment of the call, so the entry keeps it even if the flag
  // changes later. A marked object named "root" gives "DrawTree(root, marked)".
  void DrawTree(Cobjects& root) override {
    calls.push_back("DrawTree(" + root.name + (root.state & object_state::kNeedsRedraw ? ", marked)" : ")"));
  }
  void FlushQueuedDrawing() override { calls.push_back("FlushQueuedDrawing"); }
  void DrawScreenQuad(int left, int top, int right, int bottom, uint32_t colour) override {
    // Only the top byte of the colour is journalled: 0x80000000 reads as "alpha 128", and the
    // other channels are dropped.
    calls.push_back("DrawScreenQuad(" + std::to_string(left) + ", " + std::to_string(top) + ", " +
                    std::to_string(right) + ", " + std::to_string(bottom) + ", alpha " + std::to_string(colour >> 24) +
                    ")");
  }
  void EndScene() override { calls.push_back("EndScene"); }
  void Present() override { calls.push_back("Present"); }
  // Keeps the sound's number only; the second argument is ignored.
  void PlayInterfaceSound(int number, float) override { sounds.push_back(number); }
  bool InterfaceBusy() override { return busy; }
  bool MailWaiting() override { return mailWaiting; }
  void ClearTooltipTarget() override { ++tooltipTargetClears; }
  // Returns a reference, so a controller set by the test must outlive its use here; this object
  // does not own it.
  CGameInterface& Interface() override { return controller != nullptr ? *controller : gameInterface; }
  void CloseRegionPopup() override { ++regionPopupCloses; }
  uint32_t GameEndKind() override { return gameEndKind; }
  bool Multiplayer() override { return multiplayer; }

  // Time stands still until the test changes this, so anything timed from TickCount is repeatable.
  uint32_t tick = 1000;
  int pointerX = 0, pointerY = 0;
  int clientWidth = 800, clientHeight = 600;
  uint32_t mouseKeys = 0;
  bool keepsBackBuffer = true;
  bool busy = false;
  bool mailWaiting = false;
  uint32_t gameEndKind = 0;
  bool multiplayer = false;
  int tooltipTargetClears = 0;
  int regionPopupCloses = 0;
  // One entry per virtual key code from 0 to 255, all up at first.
  std::vector<bool> keysDown = std::vector<bool>(256, false);
  CGameInterface gameInterface;
  CGameInterface* controller = nullptr;  // the controller the manager works with, when not its own
  // Grows until the test clears it; nothing here empties it between frames.
  std::vector<std::string> calls;
  std::vector<int> sounds;
};
