#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/application.h"
#include "data/game_options.h"
#include "gfx/graphics.h"
#include "gui/gui_manager.h"
#include "gui/gui_object.h"
#include "gui/platform_object.h"
#include "platform/message_pump.h"
#include "shell_support/shell_fixture.h"

namespace window_procedure_test {

using Calls = std::vector<std::string>;

class WindowProcedure : public ShellFixture {
 protected:
  int64_t Send(uint32_t message, uint64_t first = 0, int64_t second = 0) {
    return MainWndProc(services, WindowMessage{message, first, second});
  }
};

TEST_F(WindowProcedure, InputReachesTheGuiManagerOnlyWhileScreensAreUp) {
  struct Case {
    uint32_t message;
    uint64_t first;
    const char* call;  // as recorded when the screens are up
    bool setsKeyOrClick;
  } cases[] = {
      {WM_KEYDOWN, 'A', "OnKeyDown(65)", true},
      {WM_KEYUP, 'A', "OnKeyUp(65)", false},
      {WM_CHAR, 'a', "ForwardChar(97)", false},
      {WM_LBUTTONDOWN, MK_LBUTTON, "OnMouseButton(513, 1, -5, 700)", true},
      {WM_RBUTTONUP, 0, "OnMouseButton(517, 0, -5, 700)", false},
      {WM_MBUTTONDBLCLK, MK_MBUTTON, "OnMouseButton(521, 16, -5, 700)", false},
      {WM_XBUTTONDOWN, 0x10000, "OnMouseButton(523, 65536, -5, 700)", false},
      {WM_MOUSEWHEEL, 0xFF880000, "OnMouseWheel(4287102976, -5, 700)", false},
  };
  for (const Case& c : cases) {
    for (int screenState : {0, 1, 3}) {
      SCOPED_TRACE(std::string(c.call) + " in screen state " + std::to_string(screenState));
      services.Clear();
      Platform().screenState = screenState;
      Platform().keyOrClick = false;
      Send(c.message, c.first, PackPoint(-5, 700));
      if (screenState == 0) {
        EXPECT_TRUE(services.calls.empty());
        EXPECT_EQ(Platform().keyOrClick, c.setsKeyOrClick);
      } else {
        EXPECT_EQ(services.calls, Calls{c.call});
        EXPECT_FALSE(Platform().keyOrClick);
      }
    }
  }
}

TEST_F(WindowProcedure, PointerMovesNeedNoHandlingAndPaintsShowTheNextFrame) {
  Platform().screenState = 3;
  Send(WM_MOUSEMOVE, 0, PackPoint(10, 10));
  EXPECT_EQ(Send(WM_ERASEBKGND), 1);
  EXPECT_EQ(Send(WM_SETCURSOR), 1);
  EXPECT_TRUE(services.calls.empty());
  // An uncovered window has lost its picture: the next frame is shown even if it draws the same.
  EXPECT_EQ(Send(WM_PAINT), 0);
  EXPECT_EQ(services.calls, Calls{"RepaintWindow"});
}

TEST_F(WindowProcedure, NetworkNoticesPauseRefreshAndDispatch) {
  struct Case {
    uint64_t code;
    int64_t second;
    Calls calls;
  } cases[] = {
      {4, 0, {"OnChatMessage", "RequestFullRefresh"}},
      {5, 0, {"OnLobbyNotice(5, 0)", "ShowVersionMismatch", "RequestFullRefresh"}},
      {6, 0, {"RequestFullRefresh"}},
      {0x8004, 0, {"SetGameSpeed(0)", "OnChatMessage", "RequestFullRefresh"}},
      // A joining player pauses the game before its set-up runs, then refreshes and stops.
      {0x8001, 3, {"SetGameSpeed(0)", "StartNetworkPlayer(3)", "RequestFullRefresh"}},
      // The way into a lobby hears of a finished host or join, the host's map and a lost session; the
      // host hears a joiner ask for the game chosen so far.
      {9, 0, {"OnLobbyNotice(9, 0)", "RequestFullRefresh"}},
      {10, 0, {"OnLobbyNotice(10, 0)", "RequestFullRefresh"}},
      {11, 7, {"OnLobbyNotice(11, 7)", "RequestFullRefresh"}},
      {0x8002, 0, {"SetGameSpeed(0)", "OnLobbyNotice(32770, 0)", "RequestFullRefresh"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    services.Clear();
    Send(WM_APP, c.code, c.second);
    EXPECT_EQ(services.calls, c.calls);
  }
  services.Clear();
  Send(WM_APP + 1);
  Send(WM_APP + 2, 99);
  EXPECT_EQ(services.calls, (Calls{"DrainSysCommands", "ShowEventPopup(99)"}));
}

TEST_F(WindowProcedure, SystemMenuCommandsFollowTheSoundOption) {
  struct Case {
    uint64_t command;
    bool optionOn;
    bool fullscreen;
    int64_t result;
    Calls calls;
  } cases[] = {
      {SC_MINIMIZE, true, true, 0, {"SetMinimized(1)"}},
      {SC_MINIMIZE, false, true, 0, {}},
      {SC_MAXIMIZE | 2, true, false, 1, {"SetMinimized(0)"}},  // never maximises; low bits ignored
      {SC_MAXIMIZE, false, false, 1, {}},
      {SC_RESTORE, true, true, 0, {"SetMinimized(0)"}},
      {SC_MOVE, true, true, 1, {}},
      {SC_SIZE, true, false, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    services.Clear();
    Options().flagWords[3] = c.optionOn ? GameOptions::kMuteMinimizeBit : 0;
    Graphics().fullscreen = c.fullscreen;
    EXPECT_EQ(Send(WM_SYSCOMMAND, c.command), c.result);
    EXPECT_EQ(services.calls, c.calls);
  }
}

TEST_F(WindowProcedure, SessionChangesFollowTheirOption) {
  Options().flagWords[3] = GameOptions::kMuteUserSwitchBit;
  for (uint32_t code : {WTS_CONSOLE_CONNECT, WTS_CONSOLE_DISCONNECT, WTS_SESSION_LOCK, WTS_SESSION_UNLOCK, 3u})
    Send(WM_WTSSESSION_CHANGE, code);
  EXPECT_EQ(services.calls, (Calls{"SetMinimized(0)", "SetMinimized(1)", "SetMinimized(0)", "SetMinimized(1)"}));
  services.Clear();
  Options().flagWords[3] = 0;
  Send(WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK);
  EXPECT_TRUE(services.calls.empty());
}

TEST_F(WindowProcedure, InterfaceTimerWorksAtMostOnceBetweenFrames) {
  GuiManager().mode = CGuiManager::kModeMapEditor;
  Send(WM_TIMER, kInterfaceTimerId);
  Send(WM_TIMER, kInterfaceTimerId);  // no frame in between: nothing
  Send(WM_TIMER, 3);
  EXPECT_EQ(services.calls, (Calls{"RunHapTimers", "RefreshCurrentRoot", "AutoSave"}));
  GuiManager().timerBusy = false;  // what a frame does
  GuiManager().mode = CGuiManager::kModeMenu;
  services.Clear();
  Send(WM_TIMER, kInterfaceTimerId);
  EXPECT_EQ(services.calls, (Calls{"RunHapTimers", "RefreshCurrentRoot"}));
}

TEST_F(WindowProcedure, ActivationRenewsTheDeviceAndDeactivationReleasesThePointer) {
  Cobjects root;
  Platform().screenState = 3;
  GuiManager().currentRoot = &root;
  Send(WM_ACTIVATE, WA_ACTIVE);
  EXPECT_TRUE(Platform().applicationActive);
  EXPECT_EQ(services.calls, (Calls{"ResetGraphicsDevice", "RestoreCursor", "CaptureMouse", "RebuildMapMeshes"}));

  services.Clear();
  Send(WM_ACTIVATE, WA_INACTIVE);
  EXPECT_FALSE(Platform().applicationActive);
  EXPECT_EQ(services.calls, (Calls{"ClipCursor(0, 0)", "ReleaseMouseCapture"}));

  // A failed reset leaves the program inactive until the next activation.
  services.Clear();
  services.SetResult("ResetGraphicsDevice", kResultFail);
  Send(WM_ACTIVATE, WA_ACTIVE);
  EXPECT_FALSE(Platform().applicationActive);
  EXPECT_EQ(services.calls, Calls{"ResetGraphicsDevice"});
}

// A resized window's back buffer follows its client area; an empty size (a minimised window) is left.
TEST_F(WindowProcedure, AResizedWindowsBackBufferFollowsItsClientArea) {
  Send(WM_SIZE, 0, PackPoint(1280, 800));
  Send(WM_SIZE, 0, PackPoint(0, 0));
  EXPECT_EQ(services.calls, Calls{"FollowWindowSize(1280, 800)"});
}

TEST_F(WindowProcedure, MapEditorKeepsItsOptionsFileOnDestroy) {
  GuiManager().mode = CGuiManager::kModeMapEditor;
  Shell().osVersion = 40;
  Send(WM_DESTROY);
  EXPECT_EQ(services.calls,
            (Calls{"ClearWorldTablePointers", "SetGameSpeed(0)", "ShutdownGui", "SetArrowCursor", "PostQuit(0)"}));
  EXPECT_EQ(Platform().screenState, 1);
}

TEST_F(WindowProcedure, ChangedFloatingPointModeIsImposedAgain) {
  Platform().savedFloatMode = 1;
  services.floatMode = 2;
  Send(WM_ERASEBKGND);
  EXPECT_EQ(services.calls, Calls{"SetGameFloatMode"});
  services.Clear();
  Send(WM_ERASEBKGND);
  EXPECT_TRUE(services.calls.empty());
}

// Notices from other threads arrive only as posted messages, and reach the procedure in the order
// they were posted, on the thread that runs the main loop.
TEST_F(WindowProcedure, PostedNoticesArriveInOrderOnTheWindowThread) {
  platform::MainPump().SetProcedure([this](const WindowMessage& m) { return MainWndProc(services, m); });
  constexpr int kRounds = 200;
  std::thread poster([] {
    for (int i = 0; i < kRounds; ++i) {
      platform::MainPump().Post(WM_APP + 2, static_cast<uint64_t>(i));
      platform::MainPump().Post(WM_APP + 1);
      platform::MainPump().Post(WM_APP, 6);
    }
    platform::MainPump().Post(WM_CLOSE);
  });
  int code = RunMainLoop(services);
  poster.join();
  EXPECT_EQ(code, 0);

  Calls expected;
  for (int i = 0; i < kRounds; ++i) {
    expected.push_back("ShowEventPopup(" + std::to_string(i) + ")");
    expected.push_back("DrainSysCommands");
    expected.push_back("RequestFullRefresh");
  }
  Calls received(services.calls.begin(), services.calls.begin() + std::min(services.calls.size(), expected.size()));
  EXPECT_EQ(received, expected);
  EXPECT_EQ(services.calls.back(), "PostQuit(0)");
}

// While the program is active and no message waits, each pass of the loop draws a frame and runs
// the timed screen calls; a message that arrives is handled before the next frame.
TEST_F(WindowProcedure, ActiveLoopDrawsFramesWhileNoMessageWaits) {
  struct ClosingAfterThreeFrames : RecordingShellServices {
    void UpdateFrame() override {
      RecordingShellServices::UpdateFrame();
      if (++frames == 3) platform::MainPump().Post(WM_CLOSE);
    }
    int frames = 0;
  } closing;
  platform::MainPump().SetProcedure([&closing](const WindowMessage& m) { return MainWndProc(closing, m); });
  Platform().applicationActive = true;
  EXPECT_EQ(RunMainLoop(closing), 0);
  Calls names = closing.Names();
  const Calls frames = {"UpdateFrame", "RunHapTimers", "UpdateFrame", "RunHapTimers", "UpdateFrame", "RunHapTimers"};
  ASSERT_GT(names.size(), frames.size());
  EXPECT_EQ(Calls(names.begin(), names.begin() + frames.size()), frames);
  EXPECT_EQ(names[frames.size()], "ClearWorldTablePointers");
  EXPECT_EQ(names.back(), "PostQuit");
}

// Between frames the loop sleeps on its messages: a message posted then is handled at once, not
// when the next frame is due (a minute away here; a watchdog ends the loop if the post is missed).
TEST_F(WindowProcedure, APostWakesALoopThatSleepsUntilItsNextFrame) {
  struct FirstFrameTold : RecordingShellServices {
    void UpdateFrame() override {
      RecordingShellServices::UpdateFrame();
      drawn = true;
    }
    std::atomic<bool> drawn{false};
  } sleepy;
  sleepy.framePeriodUs = 60'000'000;
  platform::MainPump().SetProcedure([&sleepy](const WindowMessage& m) { return MainWndProc(sleepy, m); });
  Platform().applicationActive = true;
  std::atomic<bool> ended{false}, watchdogFired{false};
  std::thread poster([&] {
    while (!sleepy.drawn.load()) std::this_thread::yield();
    platform::MainPump().Post(WM_CLOSE);
    for (int i = 0; i < 200 && !ended.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!ended.load()) {
      watchdogFired = true;
      platform::MainPump().PostQuit(1);
    }
  });
  EXPECT_EQ(RunMainLoop(sleepy), 0);
  ended = true;
  poster.join();
  EXPECT_FALSE(watchdogFired.load());
  EXPECT_EQ(sleepy.Names().back(), "PostQuit");
}

}  // namespace window_procedure_test
