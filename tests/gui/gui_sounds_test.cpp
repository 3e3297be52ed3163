// Interface and battle sounds: samples cached by number, the default interface volume and its
// switch, the battle volume classes and the zoom's quietening, muting and the menu music.
#include <gtest/gtest.h>

#include <cmath>

#include "data/game_options.h"
#include "gui/military_sound_volume.h"
#include "gui_fixture.h"
#include "shell_support/recording_sound_back_end.h"
#include "world/hex_position.h"

namespace gui_sounds_test {

// Plays sounds through the GUI manager into a recording back end and checks which files were
// loaded, how loud they were and what was stopped, closed or freed. The options and the sound
// system are global, so the fixture sets them up before each test and frees the sounds afterwards.
// Expected volumes are products of the master volume, 0.5 here, and the factors a test sets in the
// options or passes in.
constexpr uint32_t kUiMuteBit = 1u << 24;    // "bsoundmuteui:"
constexpr uint32_t kShotMuteBit = 1u << 29;  // "bsoundmuteshot:"

class GuiSounds : public GuiFixture {
 protected:
  // Music starts switched off, so the first PlayMenuMusic(false, ...) has a change to make and
  // opens the stream.
  GuiSounds() {
    ResetGameOptions(Options());
    CSoundSystem& sound = SoundSystem();
    sound.masterVolume = 0.5f;
    sound.musicOff = true;
  }
  // A destructor's body runs before the members are destroyed, so backEnd is still there when the
  // samples are freed.
  ~GuiSounds() override {
    gui.FreeSounds();
    ResetGameOptions(Options());
  }

  RecordingSoundBackEnd backEnd;
};

TEST_F(GuiSounds, InterfaceSoundsLoadOnceAndPlayAtMasterTimesVolume) {
  Options().volumes[2] = 0.8f;
  gui.PlayUiSound(7, 0.5f);
  gui.PlayUiSound(7, -1.0f);  // the default interface volume
  gui.PlayUiSound(0, 1.0f);   // outside 1..63
  gui.PlayUiSound(64, 1.0f);
  // The second play of 7 uses the sample already loaded, and the refused numbers load nothing.
  ASSERT_EQ(backEnd.paths, std::vector<std::string>{"SOUNDS\\UI\\007.WAV"});
  ASSERT_EQ(backEnd.Heard().size(), 2u);
  EXPECT_FLOAT_EQ(backEnd.Heard()[0].volume, 0.25f);
  // 0.5 master times the default 0.8; the explicit volume before it gave 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(backEnd.Heard()[1].volume, 0.4f);
}

TEST_F(GuiSounds, SwitchedOffInterfaceSoundsSilenceOnlyTheDefaultVolume) {
  // The switch acts on a negative volume, which asks for the default. An explicit volume still
  // plays.
  Options().flagWords[2] |= kUiMuteBit;
  gui.PlayUiSound(3, -1.0f);
  EXPECT_TRUE(backEnd.Heard().empty());
  gui.PlayUiSound(3, 1.0f);
  EXPECT_EQ(backEnd.Heard().size(), 1u);
  // Muting also stops the sample that is already loaded, as the stopped list shows.
  gui.SetSoundVolume(true, 2.0f);  // a volume outside 0..1 keeps the master volume
  EXPECT_FLOAT_EQ(SoundSystem().masterVolume, 0.5f);
  EXPECT_EQ(backEnd.stopped, std::vector<std::string>{"SOUNDS\\UI\\003.WAV"});
  gui.PlayUiSound(3, 1.0f);
  EXPECT_EQ(backEnd.Heard().size(), 1u) << "nothing plays while muted";
}

TEST_F(GuiSounds, BattleVolumeClassesFollowSightAndParties) {
  struct Case {
    bool visible, own, ally;
    int expected;
  };
  // In sight, only one's own party matters: 0 for own, 1 for others, allied or not. Out of sight,
  // own comes before ally, giving 2, 3 and then 4 for strangers.
  const Case cases[] = {
      {true, true, false, 0},  {true, false, true, 1},  {true, false, false, 1}, {false, true, false, 2},
      {false, true, true, 2},  {false, false, true, 3}, {false, false, false, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MilitaryVolumeClass(c.visible, c.own, c.ally), c.expected)
        << c.visible << c.own << c.ally;
}

TEST_F(GuiSounds, BattleVolumeIsTheClassVolumeTimesTheMilitaryVolumeQuietenedByZoom) {
  // The class volume sits at index 11 plus the class, so class 2 reads volumes[13]. Before the
  // zoom counts, the result is 0.5 * 0.6 = 0.3.
  GameOptions& options = Options();
  options.volumes[7] = 0.5f;   // military
  options.volumes[13] = 0.6f;  // class 2
  options.volumes[10] = 0.2f;  // minimum distance factor
  options.zoomValues[1] = 16.0f;
  EXPECT_FLOAT_EQ(MilitarySoundVolume(options, 2, 1.5f), 0.3f) << "no change up to a zoom of 1.5";
  // s = 2, the fourth root of (17 - 1) is 2: the factor falls to the minimum.
  EXPECT_FLOAT_EQ(MilitarySoundVolume(options, 2, 17.0f), 0.3f * 0.2f);
  // At zoom 2 the root is 1, so half of the range above the minimum is left: 0.5 * 0.8 + 0.2 =
  // 0.6, and the volume is 0.18.
  const float half = (2.0f - std::sqrt(std::sqrt(1.0f))) / 2.0f * 0.8f + 0.2f;
  EXPECT_FLOAT_EQ(MilitarySoundVolume(options, 2, 2.0f), 0.3f * half);
}

TEST_F(GuiSounds, ABattleBetweenStrangersOutOfSightPlaysAtClassFour) {
  Options().volumes[15] = 0.25f;  // class 4
  Options().volumes[7] = 1.0f;
  gui.PlayMilitarySound(12, 40, 41, PackHexPosition(3, 3));
  ASSERT_EQ(backEnd.Heard().size(), 1u);
  EXPECT_EQ(backEnd.Heard()[0].path, "SOUNDS\\Military\\012.WAV");
  EXPECT_FLOAT_EQ(backEnd.Heard()[0].volume, 0.5f * 0.25f);

  Options().volumes[15] = 0.0f;  // inaudible: not played
  gui.PlayMilitarySound(12, 40, 41, PackHexPosition(3, 3));
  Options().flagWords[2] |= kShotMuteBit;
  // The class volume is raised again so that silence can no longer come from a zero volume.
  Options().volumes[15] = 1.0f;
  gui.PlayMilitarySound(12, 40, 41, PackHexPosition(3, 3));
  gui.PlayMilitarySound(128, 40, 41, PackHexPosition(3, 3));
  EXPECT_EQ(backEnd.Heard().size(), 1u);
}

TEST_F(GuiSounds, MenuMusicOpensOnceAndClosesWhenSwitchedOff) {
  gui.PlayMenuMusic(false, 0.7f);
  EXPECT_EQ(backEnd.streams, std::vector<std::string>{"Sounds\\MENU.MP3"});
  EXPECT_FLOAT_EQ(SoundSystem().musicVolume, 0.7f);
  gui.PlayMenuMusic(false, 0.3f);  // already on: only the volume changes
  EXPECT_EQ(backEnd.streams.size(), 1u);
  EXPECT_FLOAT_EQ(backEnd.streamVolumes.back(), 0.3f);
  // Switching off closes the stream and clears its handle; the negative volume leaves the stored
  // 0.3 as it was.
  gui.PlayMenuMusic(true, -1.0f);
  EXPECT_EQ(backEnd.streamsClosed, 1);
  EXPECT_EQ(SoundSystem().musicStream, 0u);
  EXPECT_FLOAT_EQ(SoundSystem().musicVolume, 0.3f);
}

TEST_F(GuiSounds, MinimisingSilencesAndRestoringAppliesTheOptions) {
  gui.PlayUiSound(5, 1.0f);
  gui.PlayMenuMusic(false, 0.5f);
  // Minimising stops the loaded sample and closes the music stream.
  gui.SetMinimized(1);
  EXPECT_TRUE(SoundSystem().soundOff);
  EXPECT_TRUE(SoundSystem().musicOff);
  EXPECT_EQ(backEnd.stopped.size(), 1u);
  EXPECT_EQ(backEnd.streamsClosed, 1);
  // The freshly reset options have sound and music on, so both switches clear and the music is
  // opened a second time.
  gui.SetMinimized(0);
  EXPECT_FALSE(SoundSystem().soundOff);
  EXPECT_FALSE(SoundSystem().musicOff);
  EXPECT_EQ(backEnd.streams.size(), 2u);
  gui.FreeSounds();
  // The sample is freed once, although it was stopped earlier by minimising.
  EXPECT_EQ(backEnd.freed, std::vector<std::string>{"SOUNDS\\UI\\005.WAV"});
}

}  // namespace gui_sounds_test
