#pragma once
// The sound system as the shell and the GUI manager use it. Until the sound subsystem exists it
// opens no device: streams and samples fail to open, and playing does nothing.
#include <cstdint>

class CSoundSystem {
 public:
  using Stream = uintptr_t;  // 0 = none

  void Init();
  void StopWorker();
  void Shutdown();
  Stream OpenStream(const char* path);  // 0 on failure
  void StartStream(Stream stream, int volume, int flags);
  void SetStreamVolume(Stream stream, int volume);
  void CloseStream(Stream stream);

  int masterVolume = 100;
  int musicVolume = 100;
  bool muted = false;
  bool musicOff = false;
  bool initialised = false;
  Stream openStream = 0;
};

// The one sound system of the program.
CSoundSystem& SoundSystem();
