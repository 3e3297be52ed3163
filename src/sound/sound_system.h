#pragma once
// The sound system as the shell and the GUI manager use it: the master and music volumes, the
// muted and music-off flags and the open music stream, over a back end (sound_back_end.h). Until the
// device back end exists the silent one is used: samples and streams fail to open and playing does
// nothing. Window thread only.
#include <cstdint>

#include "sound/sound_back_end.h"

class CSoundSystem {
 public:
  using Stream = SoundBackEnd::Handle;  // 0 = none
  using Sample = SoundBackEnd::Handle;  // 0 = none

  void Init();
  void StopWorker();
  void Shutdown();
  Stream OpenStream(const char* path);  // 0 on failure
  void StartStream(Stream stream, float volume);
  void SetStreamVolume(Stream stream, float volume);
  void CloseStream(Stream stream);
  Sample LoadSample(const char* path);  // 0 on failure
  void PlaySample(Sample sample, float volume);
  void StopSample(Sample sample);
  void FreeSample(Sample sample);

  // The back end in use: the silent one unless one is set (tests set their own).
  SoundBackEnd& BackEnd();
  SoundBackEnd* backEnd = nullptr;

  float masterVolume = 1.0f;  // 0 to 1
  float musicVolume = 1.0f;   // 0 to 1
  bool muted = false;
  bool musicOff = false;
  bool initialised = false;
  Stream openStream = 0;
};

// The one sound system of the program.
CSoundSystem& SoundSystem();
