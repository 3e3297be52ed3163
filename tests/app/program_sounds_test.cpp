// The program's sounds counted where they enter the sound system's queue: a click through the
// program's GUI services, a battle loss and a news notice from the simulation thread through the
// program's port, each played by the window thread's next frame.
#include <gtest/gtest.h>

#include "app/program_game_shell_port.h"
#include "data/game_options.h"
#include "gui/device_gui_services.h"
#include "gui/gui_manager.h"
#include "net/net_stage.h"
#include "shell_support/recording_sound_back_end.h"
#include "shell_support/shell_fixture.h"

namespace program_sounds_test {

class ProgramSounds : public ShellFixture {
 protected:
  ProgramSounds() { ResetGameOptions(Options()); }
  ~ProgramSounds() override {
    GuiManager().FreeSounds();
    ResetGameOptions(Options());
  }
  RecordingSoundBackEnd backEnd;
};

TEST_F(ProgramSounds, AClickQueuesTheClickSound) {
  DeviceGuiServices services;
  services.PlayInterfaceSound(gui_sound::kClick, -1.0f);
  EXPECT_EQ(SoundSystem().QueuedRequestCount(), 1u);
  ASSERT_EQ(backEnd.Heard().size(), 1u);
  EXPECT_EQ(backEnd.played[0].path, "SOUNDS\\UI\\005.WAV");
}

TEST_F(ProgramSounds, ABattleAndANewsNoticeQueueTheirSoundsAtTheNextFrame) {
  Options().volumes[7] = 1.0f;   // military
  Options().volumes[15] = 1.0f;  // class 4: strangers out of sight
  CNetStage net;
  ProgramGameShellPort port(net);
  port.ShowUnitLost({.hex = 0x00030002, .sound = 3, .region = 2, .otherRegion = 1});
  port.ShowStrike({.hex = 0x00030004, .size = 1.0f, .frameTime = 100, .sound = 4, .region = 1, .otherRegion = 2});
  port.PlayInterfaceSound(2, false);
  port.PlayInterfaceSound(0, false);  // no sound
  EXPECT_EQ(SoundSystem().QueuedRequestCount(), 0u) << "the simulation thread only leaves them for the window";
  GuiManager().PlayQueuedSounds();
  EXPECT_EQ(SoundSystem().QueuedRequestCount(), 3u);
  ASSERT_EQ(backEnd.Heard().size(), 3u);
  EXPECT_EQ(backEnd.played[0].path, "SOUNDS\\Military\\003.WAV");
  EXPECT_EQ(backEnd.played[1].path, "SOUNDS\\Military\\004.WAV");
  EXPECT_EQ(backEnd.played[2].path, "SOUNDS\\UI\\002.WAV");
}

TEST_F(ProgramSounds, AGameSessionPlaysItsRegionsTrackUnlessMusicIsOff) {
  CNetStage net;
  ProgramGameShellPort port(net);
  port.PlaySessionMusic(3);
  EXPECT_EQ(backEnd.streams, std::vector<std::string>{"Sounds\\Music\\03.mp3"});
  EXPECT_NE(SoundSystem().musicStream, 0u);
  SoundSystem().musicOff = true;
  port.PlaySessionMusic(1);
  EXPECT_EQ(backEnd.streamsClosed, 1);
  EXPECT_EQ(backEnd.streams.size(), 1u);
  EXPECT_EQ(SoundSystem().musicStream, 0u);
}

}  // namespace program_sounds_test
