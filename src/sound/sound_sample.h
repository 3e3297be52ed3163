#pragma once
// A sound effect loaded once from its file, with the voices that play it: the first made at load,
// up to "SoundSimDef" more added when requests overlap. The sound worker starts and restarts voices;
// the window thread stops and frees them; both under the sound system's voice lock.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "sound/sound_back_end.h"

class CSoundSystem;

struct SoundInstance {
  SoundBackEnd::Handle voice = 0;  // 0: the sample failed to load and this voice is silent
  bool loop = false;
  float volume = 0.0f;  // last volume set
  int pan = 0;          // last pan set; always 0 here
};

class CSoundSample {
 public:
  explicit CSoundSample(CSoundSystem& system) : system(system) {}
  CSoundSample(const CSoundSample&) = delete;
  CSoundSample& operator=(const CSoundSample&) = delete;
  ~CSoundSample();

  // Plays on the first idle voice, else on a new voice while extra voices are allowed, else restarts
  // the first voice when the request is at least as loud. 0, or kSoundFailure when no voice can play.
  int StartInstance(float volume, bool loop);
  // Stops every voice (minimised window, effects muted).
  int StopAll();
  // Closes every voice and the decoded sound; requests still queued for it are dropped first.
  void Free();

  std::vector<SoundInstance> voices;
  int extraCount = 0;
  std::atomic<uint32_t> lastPlayTick{0};  // written by PlaySound on any thread
  std::atomic<bool> queued{false};        // a request waits (only without "SoundSimAllow")
  std::string fileName;
  SoundBackEnd::Handle sound = 0;  // the decoded file

 private:
  friend class CSoundSystem;
  // Whether the voice can be asked its state: sound on and a voice there.
  bool StatusReadable(const SoundInstance& instance) const;
  bool Playing(const SoundInstance& instance) const;
  void SetVolumePan(SoundInstance& instance, float volume, int pan);
  void FreeInstances();

  CSoundSystem& system;
};
