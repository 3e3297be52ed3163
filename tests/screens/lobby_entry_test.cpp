// The way into a lobby on this machine: each mode opens its lobby under "FRAME" with a fresh session
// record, the rules kept and what the last scenario left beside them gone.
#include <gtest/gtest.h>

#include <cstring>

#include "gui/lobby_entry.h"
#include "net/net_stage.h"
#include "shell_support/screen_harness.h"
#include "world/world.h"

namespace lobby_entry_test {

TEST(LobbyEntry, EachModeOpensItsLobbyWithAFreshSessionRecord) {
  struct Case {
    int mode;
    const char* lobby;
    bool multiplayer;
  } cases[] = {{lobby_mode::kScenarios, "LOB_SCN", false},
               {lobby_mode::kScenarios2, "LOB_SCN", false},
               {lobby_mode::kHosting, "LOB_MUL1", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ScreenHarness h;
    for (const char* name : {"FRAME", "LOB_SCN", "LOB_MUL1"}) h.Write({.name = name, .objects = {{.name = "X"}}});
    CNetStage stage;
    stage.isHost = c.multiplayer;
    h.world.sessionSettings.difficulty[0] = 3;
    h.world.sessionSettings.scenarioFolder = "Old";
    h.world.gameState.highestSlot = 7;
    h.world.playerSettings[2] = PlayerSettingWords{5, 6};
    std::strcpy(h.world.mapInfo.mapName, "Marrowsea");

    EnterLobby(h.gui, h.world, stage, c.mode);
    EXPECT_EQ(h.gui.sessionKind, c.mode);
    EXPECT_EQ(stage.multiplayer, c.multiplayer);
    EXPECT_FALSE(h.IsOpen("FRAME")) << "the lobby takes the menu's place";
    EXPECT_TRUE(h.IsOpen(c.lobby));
    EXPECT_EQ(h.world.sessionSettings.difficulty[0], 3) << "the rules stay";
    EXPECT_TRUE(h.world.sessionSettings.scenarioFolder.empty());
    EXPECT_EQ(h.world.gameState.highestSlot, 0);
    EXPECT_EQ(h.world.playerSettings[2], (PlayerSettingWords{0, 0}));
    EXPECT_EQ(h.world.mapInfo.MapName(), "");
    EXPECT_EQ(h.world.mapInfo.messageId, kMapInfoMessage);
    EXPECT_FALSE(LobbyEntryPending());
  }
}

}  // namespace lobby_entry_test
