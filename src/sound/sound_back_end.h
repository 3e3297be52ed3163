#pragma once
// Where the sound system's samples and music go: the device back end over the audio library, or
// the silent one used when sound is off, there is no device, or a test listens in.
#include <cstdint>

class SoundBackEnd {
 public:
  using Handle = uintptr_t;  // 0 = none

  virtual ~SoundBackEnd() = default;
  // A sample loaded from a file; 0 when it cannot be opened.
  virtual Handle LoadSample(const char* path) = 0;
  // Plays a sample once at a volume of 0 to 1.
  virtual void PlaySample(Handle sample, float volume) = 0;
  virtual void StopSample(Handle sample) = 0;
  virtual void FreeSample(Handle sample) = 0;
  // A music stream; 0 when it cannot be opened.
  virtual Handle OpenStream(const char* path) = 0;
  virtual void StartStream(Handle stream, float volume) = 0;
  virtual void SetStreamVolume(Handle stream, float volume) = 0;
  virtual void CloseStream(Handle stream) = 0;
};

// Opens nothing and plays nothing.
class SilentSoundBackEnd final : public SoundBackEnd {
 public:
  Handle LoadSample(const char*) override { return 0; }
  void PlaySample(Handle, float) override {}
  void StopSample(Handle) override {}
  void FreeSample(Handle) override {}
  Handle OpenStream(const char*) override { return 0; }
  void StartStream(Handle, float) override {}
  void SetStreamVolume(Handle, float) override {}
  void CloseStream(Handle) override {}
};
