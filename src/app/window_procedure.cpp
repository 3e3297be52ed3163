/*
 * Turns window messages into calls on the shell services and decides which of them the default
 * procedure still sees. MainWndProc first checks the floating-point mode, then dispatches, leaving
 * the longer cases to the handlers above it. screenState decides where input goes: to the GUI once
 * the screens are up, and before that only into the keyOrClick flag. Network reports arrive as
 * posted WM_APP messages, so they are handled here on the window thread.
 */
#include "app/application.h"
#include "app/shell_services.h"
#include "data/game_options.h"
#include "gfx/graphics.h"
#include "gui/gui_manager.h"
#include "gui/platform_object.h"
#include "net/net_stage.h"
#include "platform/message_pump.h"

namespace {

bool GraphicsFullscreen() { return Graphics().fullscreen != 0; }

bool SoundFollowsFocus() { return Options().flagWords[3] & GameOptions::kMuteMinimizeBit; }
bool SoundFollowsSession() { return Options().flagWords[3] & GameOptions::kMuteUserSwitchBit; }

int64_t Default(const WindowMessage& message) { return platform::MainPump().DefaultProcedure(message); }

// Two ranges are needed because WM_MOUSEWHEEL lies between them and has its own case. WM_MOUSEMOVE
// comes just before the first and is left out too.
bool IsMouseButtonMessage(uint32_t message) {
  return (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK) ||
         (message >= WM_XBUTTONDOWN && message <= WM_XBUTTONDBLCLK);
}

int64_t OnDestroy(ShellServices& services) {
  // The session's threads read the world's tables cleared next: they end first.
  GuiManager().JoinSessionThreads();
  services.ClearWorldTablePointers();
  Platform().screenState = 1;
  // The speed change also asks the GUI manager for a refresh, so it comes before that manager is
  // shut down.
  services.SetGameSpeed(0);
  services.ShutdownGui();
  if (GuiManager().mode != CGuiManager::kModeMapEditor) services.SaveOptionsFile();
  services.SetArrowCursor();
  if (Shell().osVersion > 50) services.UnregisterSessionNotifications();
  services.PostQuit(0);
  return 0;
}

int64_t OnActivate(ShellServices& services, const WindowMessage& message) {
  CPlatform& platformObject = Platform();
  // The flag is cleared first and set again only after the device has been reset. If the reset
  // fails, the program counts as inactive and WM_NCHITTEST does not clip the cursor.
  platformObject.applicationActive = false;
  // Only the low word holds the activation state; the high word says whether the window is
  // minimised.
  if ((message.first & 0xFFFF) == WA_INACTIVE) {
    services.ClipCursor(false, false);
    services.ReleaseMouseCapture();
    return 0;
  }
  if (services.ResetGraphicsDevice() == kResultOk) {
    platformObject.applicationActive = true;
    services.RestoreCursor();
    if (GraphicsFullscreen()) services.CaptureMouse();
    if (platformObject.screenState != 0 && GuiManager().currentRoot) services.RebuildMapMeshes();
  }
  return 0;
}

int64_t OnSysCommand(ShellServices& services, const WindowMessage& message) {
  // Windows uses the low four bits of a system command itself: sizing by an edge may arrive as
  // 0xF003, which must be masked to 0xF000 to match SC_SIZE.
  switch (message.first & ~0xFull) {
    case SC_MINIMIZE:
      if (SoundFollowsFocus()) services.SetMinimized(1);
      return Default(message);
    case SC_MAXIMIZE:
      if (SoundFollowsFocus()) services.SetMinimized(0);
      return 1;  // never maximised
    case SC_RESTORE:
      if (SoundFollowsFocus()) services.SetMinimized(0);
      return Default(message);
    case SC_SIZE:
    case SC_MOVE:
      if (GraphicsFullscreen()) return 1;
      return Default(message);
    default:
      return Default(message);
  }
}

int64_t OnApp(ShellServices& services, const WindowMessage& message) {
  uint32_t code = static_cast<uint32_t>(message.first);
  // The code is tested in parts, so one notice can act several times. 0x8001 stops the clock
  // through its high bit, is no chat message because its low byte is 1, and then starts the player
  // in the slot given by `second`.
  if (code & 0x8000) services.SetGameSpeed(0);
  if ((code & 0xFF) == 4) services.OnChatMessage();
  if (code == 0x8001) {
    services.StartNetworkPlayer(static_cast<int>(message.second));
    services.RequestFullRefresh();
    return Default(message);
  }
  if (code == net_notice::kSessionCallDone || code == net_notice::kMapInfo || code == net_notice::kSessionLost ||
      code == net_notice::kStateRequest || code == net_notice::kSessionSettings)
    services.OnLobbyNotice(code, static_cast<uint32_t>(message.second));
  if (code == net_notice::kSessionSettings) services.ShowVersionMismatch();
  services.RequestFullRefresh();
  return Default(message);
}

}  // namespace

int64_t MainWndProc(ShellServices& services, const WindowMessage& message) {
  CPlatform& platformObject = Platform();
  // A driver or library may have changed the floating-point mode of the window thread.
  if (services.CurrentFloatMode() != platformObject.savedFloatMode) services.SetGameFloatMode();
  bool screensUp = platformObject.screenState != 0;
  // Unpacked for every message but meaningful only for some: the client origin in WM_MOVE, width
  // and height in WM_SIZE, the pointer position in mouse messages.
  int x = PointX(message.second);
  int y = PointY(message.second);

  switch (message.message) {
    case WM_DESTROY:
      return OnDestroy(services);
    case WM_MOVE:
      if (!GraphicsFullscreen()) {
        platformObject.windowRect = platformObject.window.WindowRect();
        platformObject.clientOrigin = {x, y};
        // With the origin at 100, 50 and a client area of 1024 by 768, the far corner is 1124,
        // 818.
        platformObject.clientFarCorner = {x + platformObject.clientRect.right, y + platformObject.clientRect.bottom};
        services.ClipCursor(true, false);
      }
      return Default(message);
    // A minimised window reports 0 by 0, a size that must not reach the device.
    case WM_SIZE:
      // A window resized by its user or its window manager (never while the device is made).
      if (x > 0 && y > 0) services.FollowWindowSize(x, y);
      return Default(message);
    case WM_ACTIVATE:
      return OnActivate(services, message);
    case WM_PAINT:
      services.RepaintWindow();
      return 0;
    // Returning 1 stops Windows from erasing the picture with a background and from putting back
    // its own cursor.
    case WM_ERASEBKGND:
    case WM_SETCURSOR:
      return 1;
    case WM_NCHITTEST:
      // 1 is HTCLIENT: a fullscreen window has no border or caption to grab.
      if (GraphicsFullscreen()) return 1;
      if (platformObject.applicationActive) services.ClipCursor(true, true);
      return Default(message);
    case WM_KEYDOWN:
      if (screensUp) return services.OnKeyDown(static_cast<uint32_t>(message.first));
      platformObject.keyOrClick = true;
      return Default(message);
    case WM_KEYUP:
      if (screensUp) return services.OnKeyUp(static_cast<uint32_t>(message.first));
      return Default(message);
    case WM_CHAR:
      if (screensUp) return services.ForwardChar(static_cast<uint32_t>(message.first));
      return Default(message);
    case WM_SYSCOMMAND:
      return OnSysCommand(services, message);
    case WM_TIMER:
      if (message.first == kInterfaceTimerId && !GuiManager().timerBusy) {
        services.RunHapTimers();
        services.RefreshCurrentRoot();
        if (GuiManager().mode == CGuiManager::kModeMapEditor) services.AutoSave();
        GuiManager().timerBusy = true;
      }
      return Default(message);
    case WM_MOUSEWHEEL:
      if (screensUp) return services.OnMouseWheel(static_cast<uint32_t>(message.first), x, y);
      return Default(message);
    case WM_WTSSESSION_CHANGE:
      if (SoundFollowsSession()) {
        if (message.first == WTS_CONSOLE_CONNECT || message.first == WTS_SESSION_LOCK) services.SetMinimized(0);
        if (message.first == WTS_CONSOLE_DISCONNECT || message.first == WTS_SESSION_UNLOCK) services.SetMinimized(1);
      }
      return Default(message);
    case WM_APP:
      return OnApp(services, message);
    case WM_APP + 1:
      services.DrainSysCommands();
      return Default(message);
    case WM_APP + 2:
      services.ShowEventPopup(static_cast<int>(message.first));
      return Default(message);
    default:
      break;
  }
  if (IsMouseButtonMessage(message.message)) {
    if (!screensUp) {
      // Before the screens are up only the left button counts as a click; it can cut the splash
      // pause short.
      if (message.message == WM_LBUTTONDOWN) platformObject.keyOrClick = true;
      return Default(message);
    }
    return services.OnMouseButton(message.message, static_cast<uint32_t>(message.first), x, y);
  }
  return Default(message);
}
