// The program's port to the shell: each request of the simulation reaches the main pump, the GUI
// manager, the interface controller, the network object or the shell's folders; and the start-up
// puts the program's world on it and on the network object's role.
#include "app/program_game_shell_port.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/application.h"
#include "app/subsystem_shell_services.h"
#include "gui/gui_manager.h"
#include "net/net_stage.h"
#include "net/session_peers.h"
#include "platform/message_pump.h"
#include "screens/game_interface.h"
#include "shell_support/shell_fixture.h"
#include "world/world.h"
#include "world/world_instance.h"

namespace program_game_shell_port_test {

using ProgramGameShellPortTest = ShellFixture;

TEST_F(ProgramGameShellPortTest, GameEventsAndSystemCommandsReachTheMainWindowAsTheirMessages) {
  CNetStage net;
  ProgramGameShellPort port(net);
  port.PostGameEvent(99);
  port.AnnounceSystemCommands();
  WindowMessage message;
  ASSERT_TRUE(platform::MainPump().Peek(&message, true));
  EXPECT_EQ(message.message, WM_APP + 2);
  EXPECT_EQ(message.first, 99u);
  ASSERT_TRUE(platform::MainPump().Peek(&message, true));
  EXPECT_EQ(message.message, WM_APP + 1);
  EXPECT_FALSE(platform::MainPump().Peek(&message, true));
}

TEST_F(ProgramGameShellPortTest, MessagesGoToTheConnectedSessionWholeAndNowhereWithoutOne) {
  CNetStage net;
  ProgramGameShellPort port(net);
  std::vector<uint8_t> message(72, 0xAB);
  message[4] = 64;  // the header size; a payload of 8 bytes follows
  message[5] = message[6] = message[7] = 0;
  port.SendToPeers(3, message);  // no session: nothing, and no failure

  struct Sent {
    uint32_t target;
    std::vector<uint8_t> bytes;
  };
  std::vector<Sent> sent;
  net.connectedSession = [&sent](uint32_t target, std::span<const uint8_t> bytes) {
    sent.push_back({target, {bytes.begin(), bytes.end()}});
  };
  port.SendToPeers(3, message);  // a transport but no session: still nothing
  net.connected = true;
  port.SendToPeers(3, message);
  port.SendToPeers(0, std::span<const uint8_t>(message).first(7));  // shorter than id and header size
  std::vector<uint8_t> headerBeyond = message;
  headerBeyond[4] = 80;  // a header longer than the message
  port.SendToPeers(0, headerBeyond);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].target, 3u);
  EXPECT_EQ(sent[0].bytes, message);
}

TEST_F(ProgramGameShellPortTest, ASessionStartEmptiesTheChatLogOfTheNetworkObjectsSession) {
  CNetStage net;
  ProgramGameShellPort port(net);
  port.ClearChatLog();  // no session attached: nothing to empty
  CWorld world;
  SessionPeers& peers = AttachSession(net, world);
  peers.chat.Append(ChatLine{0, 1, 0, "from the lobby"}, 10);
  port.ClearChatLog();
  EXPECT_TRUE(peers.chat.Lines().empty());
  DetachSession(net);
}

TEST_F(ProgramGameShellPortTest, TheInterfaceAndTheShellAnswerForThemselves) {
  CNetStage net;
  ProgramGameShellPort port(net);
  GameInterface().Reset();
  GameInterface().inGame = true;
  EXPECT_TRUE(port.InterfaceInGame());
  port.ShowSpeedPaused(true);
  EXPECT_TRUE(GameInterface().paused);
  port.RequestFullRefresh();
  EXPECT_TRUE(GuiManager().refreshAll);
  Shell().saveFolder = "/saves/";
  EXPECT_EQ(port.SaveFolder(), "/saves/");
  // The menus' choice: the lobby's kind and its scenario group.
  const int32_t kind = GuiManager().sessionKind;
  GuiManager().sessionKind = 4;
  GameInterface().scenarioGroup = 2;
  const ScenarioChoice choice = port.MenuScenarioChoice();
  EXPECT_EQ(choice.sessionKind, 4);
  EXPECT_EQ(choice.scenarioList, 2);
  GuiManager().sessionKind = kind;
  GameInterface().Reset();
}

// A unit's loss: its effect on the map view's list, its sound (when it has one) on the queue the
// window thread plays from at its next frame.
TEST_F(ProgramGameShellPortTest, AUnitLostQueuesItsEffectOnTheMapAndItsSoundForTheWindowThread) {
  CNetStage net;
  ProgramGameShellPort port(net);
  CGuiManager& gui = GuiManager();
  const size_t effectsBefore = gui.mapView.effects.Count();
  port.ShowUnitLost({.hex = 0x00030002, .offsetX = 1.0f, .offsetY = 2.0f, .sound = 9, .region = 2, .otherRegion = 1});
  port.ShowUnitLost({.hex = 0x00030004, .sound = 0, .region = 2});
  EXPECT_EQ(gui.mapView.effects.Count(), effectsBefore + 2);
  ASSERT_EQ(gui.soundQueue.size(), 1u);
  const CGuiManager::QueuedSound& sound = gui.soundQueue[0];
  EXPECT_EQ(sound.number, 9);
  EXPECT_EQ(sound.regionA, 2);
  EXPECT_EQ(sound.regionB, 1);
  EXPECT_EQ(sound.hex, 0x00030002u);
  gui.PlayQueuedSounds();
  EXPECT_TRUE(gui.soundQueue.empty());
}

// A shot: a gun's flash at the firing unit and a burst at its target on the map view's list, and
// nothing to hear.
TEST_F(ProgramGameShellPortTest, AShotQueuesItsFlashAndItsBurstAndNoSound) {
  CNetStage net;
  ProgramGameShellPort port(net);
  CGuiManager& gui = GuiManager();
  const size_t effectsBefore = gui.mapView.effects.Count();
  gui.soundQueue.clear();
  port.ShowShot({.fromHex = 0x00030002, .toHex = 0x00040002});
  EXPECT_EQ(gui.mapView.effects.Count(), effectsBefore + 2);
  EXPECT_TRUE(gui.soundQueue.empty());
}

// A strike: its burst on the map view's list and its sound queued; a heavy strike's flash waits for
// the window thread's next frame, which starts the fade at its own frame time.
TEST_F(ProgramGameShellPortTest, AStrikeQueuesItsBurstAndSoundAndItsFlashForTheNextFrame) {
  CNetStage net;
  ProgramGameShellPort port(net);
  CGuiManager& gui = GuiManager();
  const size_t effectsBefore = gui.mapView.effects.Count();
  gui.soundQueue.clear();
  gui.fadeStartTick = gui.fadeDurationMs = 0;
  port.ShowStrike({.hex = 0x00030002,
                   .size = 6.0f,
                   .frameTime = 200,
                   .flashLevel = 1000,
                   .sound = 7,
                   .region = 1,
                   .otherRegion = 2});
  EXPECT_EQ(gui.mapView.effects.Count(), effectsBefore + 1);
  ASSERT_EQ(gui.soundQueue.size(), 1u);
  EXPECT_EQ(gui.soundQueue[0].number, 7);
  EXPECT_EQ(gui.fadeDurationMs, 0u) << "the simulation's call writes nothing of the frame's";
  gui.frameTick = 5000;
  gui.StartRequestedFlash();
  EXPECT_EQ(gui.fadeStartTick, 5000u);
  EXPECT_EQ(gui.fadeDurationMs, 1000u);
  gui.StartRequestedFlash();
  EXPECT_EQ(gui.fadeDurationMs, 1000u) << "taken once";
  gui.PlayQueuedSounds();
  gui.fadeStartTick = gui.fadeDurationMs = 0;
}

TEST_F(ProgramGameShellPortTest, TheProgramsWorldPlaysTheNetworkObjectsRoleThroughTheProgramsPort) {
  SubsystemShellServices shell;
  shell.CreateWorld();
  EXPECT_EQ(World().net, &NetStage());
  EXPECT_EQ(&World().Port(), &ProgramShellPort());
  NetStage().multiplayer = true;
  EXPECT_TRUE(World().Net().multiplayer);
  World().SetPort(nullptr);
}

}  // namespace program_game_shell_port_test
