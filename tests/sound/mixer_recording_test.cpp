// The sound system on a real mixer: SDL's "disk" audio driver writes what the mixer plays to a
// file, which shows a click at the start, then silence, then the intro music where it was started.
// With the "dummy" driver there is no device and the sound system falls back to silence.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "sound/sound_system.h"

namespace mixer_recording_test {

constexpr int kRate = 22050;
constexpr int kWindowMs = 50;

std::string ContentPath(const char* gamePath) {
  std::string path = VT_SOURCE_CONTENT_DIR;
  path += '/';
  path += gamePath;
  return path;
}

// The loudness of each 50 ms window of a 16-bit stereo recording (root mean square, 0 to 32768).
std::vector<double> WindowLoudness(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<int16_t> samples;
  int16_t sample = 0;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
  const size_t perWindow = kRate * 2 * kWindowMs / 1000;
  std::vector<double> loudness;
  for (size_t at = 0; at + perWindow <= samples.size(); at += perWindow) {
    double sum = 0.0;
    for (size_t i = at; i < at + perWindow; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    loudness.push_back(std::sqrt(sum / perWindow));
  }
  return loudness;
}

class MixerRecording : public ::testing::Test {
 protected:
  MixerRecording() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    savedDriver = driver != nullptr ? driver : "";
  }
  ~MixerRecording() override {
    if (savedDriver.empty())
      unsetenv("SDL_AUDIODRIVER");
    else
      setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
    unsetenv("SDL_DISKAUDIOFILE");
    std::filesystem::remove(recording);
  }
  std::string savedDriver;
  std::filesystem::path recording = std::filesystem::temp_directory_path() / "mixer_recording_test.raw";
};

TEST_F(MixerRecording, WithoutAnAudioDeviceSoundFallsBackToSilenceAndRunsOn) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  CSoundSystem sound;
  EXPECT_EQ(sound.Init(), kSoundFailure);
  EXPECT_TRUE(sound.soundOff);
  std::unique_ptr<CSoundSample> click = sound.LoadSound(ContentPath("SOUNDS\\UI\\005.WAV").c_str());
  sound.PlaySound(click.get(), true, 1.0f);
  EXPECT_EQ(sound.QueuedRequestCount(), 0u);
  EXPECT_EQ(sound.OpenStream(ContentPath("SOUNDS\\Intro.MP3").c_str()), 0u);
  click.reset();
  sound.Shutdown();
}

TEST_F(MixerRecording, TheRecordingHoldsTheClickThenSilenceThenTheIntroMusic) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
  CSoundSystem sound;
  if (sound.Init() != 0) GTEST_SKIP() << "SDL's disk audio driver is not available";
  EXPECT_EQ(sound.OpenStream(ContentPath("SOUNDS\\Music\\99.mp3").c_str()), 0u) << "a missing file is silence";

  std::unique_ptr<CSoundSample> click = sound.LoadSound(ContentPath("SOUNDS\\UI\\005.WAV").c_str());
  ASSERT_NE(click->sound, 0u);
  sound.PlaySound(click.get(), true, 1.0f);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const CSoundSystem::Stream intro = sound.OpenStream(ContentPath("SOUNDS\\Intro.MP3").c_str());
  ASSERT_NE(intro, 0u);
  sound.StartStream(intro, 1.0f);
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  sound.StopWorker();
  sound.CloseStream(intro);
  click.reset();
  sound.Shutdown();

  const std::vector<double> loudness = WindowLoudness(recording);
  ASSERT_GE(loudness.size(), 16u) << "the recording is shorter than the test";
  constexpr double kSilent = 30.0;
  constexpr double kHeard = 300.0;
  // The click, played within the worker's period and the device's buffer of the start.
  size_t first = 0;
  while (first < loudness.size() && loudness[first] < kHeard) ++first;
  EXPECT_LE(first * kWindowMs, 200u) << "the click is heard at the start";
  // Then silence until the music starts, about 500 ms in.
  size_t quiet = first;
  while (quiet < loudness.size() && loudness[quiet] >= kSilent) ++quiet;
  size_t music = quiet;
  while (music < loudness.size() && loudness[music] < kHeard) ++music;
  EXPECT_LE(quiet * kWindowMs, 250u) << "the click is short";
  EXPECT_GE(music * kWindowMs, 350u) << "nothing plays between the click and the music";
  EXPECT_LE(music * kWindowMs, 800u) << "the music starts where it was started";
  ASSERT_LT(music + 4, loudness.size());
  for (size_t w = music; w < music + 4; ++w) EXPECT_GE(loudness[w], kHeard) << "window " << w << " of the music";
}

}  // namespace mixer_recording_test
