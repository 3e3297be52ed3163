// Play requests through the queue and its worker pass: what is queued, which voice each request
// plays on, restarts and layering, and what stopping the worker and freeing a sample drop.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "shell_support/recording_sound_back_end.h"
#include "sound/sound_system.h"

namespace sound_queue_test {

// Drives the sound system against a recording back end, so a test can queue requests, run them on
// its own thread and read back which voices played and how loud. The tests share one sound system,
// so whatever they change on it must be put back.
class SoundQueue : public ::testing::Test {
 protected:
  // Runs before the members are destroyed and resets the layering settings on the shared sound
  // system, so a test that turns layering off cannot affect the next one.
  ~SoundQueue() override {
    SoundSystem().simultaneousAllowed = true;
    SoundSystem().simultaneousExtra = 1;
  }
  // Declared before the sample because members are destroyed in reverse order: the back end must
  // still exist when the sample is freed.
  RecordingSoundBackEnd backEnd;
  CSoundSystem& sound = SoundSystem();
  std::unique_ptr<CSoundSample> shot = sound.LoadSound("SOUNDS\\Military\\001.WAV");
};

TEST_F(SoundQueue, AQuietRequestIsNotQueuedAndANegativeOnePlaysAtTheMasterVolume) {
  sound.masterVolume = 0.6f;
  sound.PlaySound(shot.get(), false, 0.0f);
  EXPECT_EQ(sound.QueuedRequestCount(), 0u);
  sound.PlaySound(shot.get(), false, -1.0f);
  EXPECT_EQ(sound.QueuedRequestCount(), 1u);
  // Heard() runs the waiting requests before returning what played: the queue holds 1 before this
  // call and 0 after it, so it must come before any look at the played list.
  ASSERT_EQ(backEnd.Heard().size(), 1u);
  EXPECT_FLOAT_EQ(backEnd.played[0].volume, 0.6f);
  EXPECT_EQ(sound.QueuedRequestCount(), 0u);
}

TEST_F(SoundQueue, NothingIsQueuedWhenSoundIsOffOrNeverStarted) {
  sound.soundOff = true;
  sound.PlaySound(shot.get(), false, 1.0f);
  // Cleared first, so that the next request is refused for the other flag alone.
  sound.soundOff = false;
  sound.initialised = false;
  sound.PlaySound(shot.get(), false, 1.0f);
  EXPECT_EQ(sound.QueuedRequestCount(), 0u);
  sound.initialised = true;
}

TEST_F(SoundQueue, WithoutSimultaneousSoundsASecondRequestWhileQueuedIsDropped) {
  sound.simultaneousAllowed = false;
  sound.PlaySound(shot.get(), false, 1.0f);
  sound.PlaySound(shot.get(), false, 1.0f);
  EXPECT_EQ(sound.QueuedRequestCount(), 1u);
  EXPECT_EQ(backEnd.Heard().size(), 1u);
  sound.PlaySound(shot.get(), false, 1.0f);  // the first has run: queued again
  EXPECT_EQ(sound.QueuedRequestCount(), 1u);
}

// With one extra voice allowed, the first 0.5 request takes voice 1, the second finds it busy and
// adds voice 2, and the third restarts voice 1, being no quieter. The 0.4 request is dropped,
// leaving three plays.
TEST_F(SoundQueue, OverlappingRequestsLayerASecondVoiceThenRestartTheFirstUnlessQuieter) {
  sound.PlaySound(shot.get(), false, 0.5f);
  sound.PlaySound(shot.get(), false, 0.5f);
  sound.PlaySound(shot.get(), false, 0.5f);
  sound.PlaySound(shot.get(), false, 0.4f);  // quieter than the playing first voice: nothing
  ASSERT_EQ(backEnd.Heard().size(), 3u);
  EXPECT_EQ(backEnd.playedVoices, (std::vector<SoundBackEnd::Handle>{1, 2, 1}));
  EXPECT_EQ(shot->voices.size(), 2u);
  EXPECT_EQ(shot->extraCount, 1);

  backEnd.FinishAll();  // idle voices are used again before any is added
  sound.PlaySound(shot.get(), false, 0.9f);
  ASSERT_EQ(backEnd.Heard().size(), 4u);
  EXPECT_EQ(backEnd.playedVoices.back(), 1u);
  EXPECT_FLOAT_EQ(backEnd.played.back().volume, 0.9f);
  EXPECT_EQ(shot->voices.size(), 2u);
}

TEST_F(SoundQueue, ARestartRequestStartsTheFirstVoiceOverAtTheNewVolume) {
  std::unique_ptr<CSoundSample> click = sound.LoadSound("SOUNDS\\UI\\001.WAV");
  sound.PlaySound(click.get(), true, 0.3f);
  sound.PlaySound(click.get(), true, 0.7f);
  ASSERT_EQ(backEnd.Heard().size(), 2u);
  EXPECT_EQ(backEnd.playedVoices[0], backEnd.playedVoices[1]) << "the same voice starts over";
  EXPECT_FLOAT_EQ(backEnd.played[1].volume, 0.7f);
  // A restart request adds no second voice, even though the first is still playing.
  EXPECT_EQ(click->voices.size(), 1u);
}

TEST_F(SoundQueue, StoppingTheWorkerAndFreeingASampleDropTheirQueuedRequests) {
  std::unique_ptr<CSoundSample> click = sound.LoadSound("SOUNDS\\UI\\001.WAV");
  sound.PlaySound(shot.get(), false, 1.0f);
  sound.PlaySound(click.get(), true, 1.0f);
  click->Free();
  EXPECT_EQ(backEnd.freed, std::vector<std::string>{"SOUNDS\\UI\\001.WAV"});
  // Freeing one sample takes out its own request only, so the count goes from 2 to 1 and the other
  // sample's request stays until the worker is stopped.
  EXPECT_EQ(sound.QueuedRequestCount(), 1u);
  sound.StopWorker();
  EXPECT_EQ(sound.QueuedRequestCount(), 0u);
  EXPECT_TRUE(backEnd.Heard().empty());
}

TEST_F(SoundQueue, ASampleThatDoesNotLoadStaysSilent) {
  SilentSoundBackEnd silent;
  sound.backEnd = &silent;
  std::unique_ptr<CSoundSample> missing = sound.LoadSound("SOUNDS\\UI\\099.WAV");
  ASSERT_NE(missing, nullptr);
  sound.PlaySound(missing.get(), false, 1.0f);
  sound.RunQueuedRequests();
  EXPECT_EQ(missing->StartInstance(1.0f, false), kSoundFailure);
  // Freed while the back end it was loaded through is still installed. The recording one then goes
  // back before the local one leaves scope.
  missing.reset();
  sound.backEnd = &backEnd;
}

// Handle 0 is what a failed open returns, so callers may pass it on unchecked: none of the three
// calls reaches the back end.
TEST_F(SoundQueue, AClosedStreamIsLeftAlone) {
  sound.SetStreamVolume(0, 0.5f);
  sound.StartStream(0, 0.5f);
  sound.CloseStream(0);
  EXPECT_TRUE(backEnd.streamVolumes.empty());
  EXPECT_EQ(backEnd.streamsClosed, 0);
  sound.initialised = false;
  EXPECT_EQ(sound.OpenStream("Sounds\\MENU.MP3"), 0u) << "no music before the sound system starts";
  sound.initialised = true;
}

// Requests from several threads while the worker runs and the window thread stops voices: every
// request plays once (all are equally loud, so a busy sample restarts its first voice).
TEST_F(SoundQueue, TheWorkerPlaysEveryRequestFromManyThreads) {
  ASSERT_EQ(sound.Init(), 0);
  std::vector<std::unique_ptr<CSoundSample>> samples;
  for (int i = 0; i < 4; ++i) samples.push_back(sound.LoadSound(("SOUNDS\\Military\\00" + std::to_string(i)).c_str()));
  constexpr int kEach = 200;
  std::vector<std::thread> callers;
  for (int t = 0; t < 4; ++t)
    callers.emplace_back([&, t] {
      // Each thread starts on a different sample and moves round all four, so they keep meeting on
      // the same ones, with and without restart.
      for (int i = 0; i < kEach; ++i) sound.PlaySound(samples[(t + i) % 4].get(), (i & 1) != 0, 0.5f);
    });
  // Stopping voices must leave queued requests alone, or the final count would fall short.
  for (int i = 0; i < 50; ++i) samples[i % 4]->StopAll();
  // An empty queue means the work is finished only once no caller can add to it.
  for (std::thread& caller : callers) caller.join();
  while (sound.QueuedRequestCount() != 0) std::this_thread::yield();
  // Stopping drops whatever is still queued, so it comes after the wait, and before the played
  // list is read, which the worker adds to.
  sound.StopWorker();
  EXPECT_EQ(backEnd.played.size(), 4u * kEach);
  samples.clear();
}

}  // namespace sound_queue_test
