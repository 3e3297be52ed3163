/*
 * Passes the GUI manager's requests on to the program's global objects: the platform, the graphics
 * device, the GUI manager, the game interface, the world and the network stage. The class adds no
 * fields of its own, so one shared instance is enough. Scene, copy, quad, flush and present calls
 * do nothing while the device is not ready; the map frame and the object tree are handed on
 * without that test.
 */
#include "gui/device_gui_services.h"

#include "gui/platform_object.h"
#include "gfx/graphics.h"
#include "gui/gui_manager.h"
#include "net/net_stage.h"
#include "platform/tick_count.h"
#include "screens/game_interface.h"
#include "screens/region_popup.h"
#include "world/world.h"
#include "world/world_instance.h"

GuiServices& DeviceServices() {
  static DeviceGuiServices services;
  return services;
}

uint32_t DeviceGuiServices::TickCount() { return platform::GetTickCount(); }

void DeviceGuiServices::CursorPos(int& x, int& y) {
  const PlatformPoint point = Platform().GetCursorPos();
  x = point.x;
  y = point.y;
}

uint32_t DeviceGuiServices::MouseKeyState() { return GetMouseKeyState(); }

bool DeviceGuiServices::KeyDown(uint32_t virtualKey) { return Platform().window.IsKeyDown(virtualKey); }

// Null passes on no area; otherwise the four numbers are taken as left, top, right and bottom.
void DeviceGuiServices::ConfinePointer(const ObRect* rect) {
  if (rect == nullptr) {
    Platform().ClipCursorToWindow(nullptr, false, false);
    return;
  }
  const platform::Rect area{(*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]};
  Platform().ClipCursorToWindow(&area, true, false);
}

void DeviceGuiServices::HidePointer() { Platform().HideCursor(); }

void DeviceGuiServices::ShowPointer() { Platform().RestoreCursor(); }

void DeviceGuiServices::WarpPointer(int x, int y) { Platform().SetCursorPos(x, y); }

// Width and height fall back separately when they read 0, so a back buffer of 1920 by 0 is
// reported as 1920 by 768.
int DeviceGuiServices::ClientWidth() {
  const uint32_t width = Graphics().backBufferWidth;
  return width != 0 ? static_cast<int>(width) : 1024;
}

int DeviceGuiServices::ClientHeight() {
  const uint32_t height = Graphics().backBufferHeight;
  return height != 0 ? static_cast<int>(height) : 768;
}

// An OpenGL present leaves the back buffer undefined; the null device has none to lose.
bool DeviceGuiServices::KeepsBackBuffer() { return Graphics().backend() != CGraphics::Backend::kOpenGl; }

// The clear follows the opening of the scene. Without it, whatever an OpenGL frame does not redraw
// would show undefined pixels; on other backends the earlier contents are left alone.
void DeviceGuiServices::BeginScene() {
  CGraphics& graphics = Graphics();
  if (!graphics.IsReady()) return;
  graphics.BeginScene();
  if (!KeepsBackBuffer()) graphics.Clear();
}

void DeviceGuiServices::DrawMapFrame() { GuiManager().mapView.DrawFrame(); }

void DeviceGuiServices::CopyToBackBuffer(const DeviceTexture& surface) {
  if (Graphics().IsReady()) Graphics().UpdateSurface(surface, nullptr, nullptr, 0, 0);
}

void DeviceGuiServices::DrawTree(Cobjects& root) { root.DrawTreeAt(0, 0, kUnlimitedDepth, true, nullptr, true); }

// Quads go out before font text, so text that was queued along with them ends up on top.
void DeviceGuiServices::FlushQueuedDrawing() {
  if (!Graphics().IsReady()) return;
  Graphics().FlushQuadBatch();
  Platform().FlushFontText();
}

void DeviceGuiServices::DrawScreenQuad(int left, int top, int right, int bottom, uint32_t colour) {
  if (Graphics().IsReady()) Graphics().DrawRectQuad({left, top, right, bottom}, colour);
}

void DeviceGuiServices::EndScene() {
  if (Graphics().IsReady()) Graphics().EndScene();
}

void DeviceGuiServices::Present() {
  if (Graphics().IsReady()) Graphics().Present();
}

void DeviceGuiServices::PlayInterfaceSound(int number, float volume) { GuiManager().PlayUiSound(number, volume); }

bool DeviceGuiServices::InterfaceBusy() { return GameInterface().busy; }
bool DeviceGuiServices::MailWaiting() { return GameInterface().mailWaiting; }
void DeviceGuiServices::ClearTooltipTarget() { GameInterface().toolTipTarget = nullptr; }
CGameInterface& DeviceGuiServices::Interface() { return GameInterface(); }
// The leading :: picks the free function; without it the name would find this member, which takes
// no arguments.
void DeviceGuiServices::CloseRegionPopup() { ::CloseRegionPopup(GameInterface(), 0); }
uint32_t DeviceGuiServices::GameEndKind() { return World().gameState.outcome; }
bool DeviceGuiServices::Multiplayer() { return NetStage().multiplayer; }
