#pragma once
// Where the sound system's samples and music go: the mixer on the audio device, or the silent back
// end used where no audio device exists (or a test listens in). The sound system calls the voice
// operations under its voice lock only, so a back end needs no lock of its own for them; the sample
// loads and the streams come from the window thread.
#include <cstdint>

class SoundBackEnd {
 public:
  using Handle = uintptr_t;  // 0 = none

  virtual ~SoundBackEnd() = default;
  // A sound decoded from a WAV file (a game path); 0 when it cannot be read or played.
  virtual Handle LoadSample(const char* path) = 0;
  virtual void FreeSample(Handle sample) = 0;
  // A voice that plays `sample`; 0 when no voice can be had.
  virtual Handle OpenVoice(Handle sample) = 0;
  virtual void CloseVoice(Handle voice) = 0;
  virtual bool VoicePlaying(Handle voice) = 0;
  // Plays the voice's sample from its start (a playing voice starts over), once or looping.
  virtual void PlayVoice(Handle voice, bool loop) = 0;
  // Volume 0 to 1; the pan is always centred.
  virtual void SetVoiceVolume(Handle voice, float volume) = 0;
  virtual void StopVoice(Handle voice) = 0;
  // A music stream from a file (a game path); 0 when it cannot be opened.
  virtual Handle OpenStream(const char* path) = 0;
  // Starts the stream at a volume of 0 to 1; a loop count of 0 repeats it without end.
  virtual void StartStream(Handle stream, float volume, int loopCount) = 0;
  virtual void SetStreamVolume(Handle stream, float volume) = 0;
  virtual void CloseStream(Handle stream) = 0;
};

// Opens nothing and plays nothing.
class SilentSoundBackEnd final : public SoundBackEnd {
 public:
  Handle LoadSample(const char*) override { return 0; }
  void FreeSample(Handle) override {}
  Handle OpenVoice(Handle) override { return 0; }
  void CloseVoice(Handle) override {}
  bool VoicePlaying(Handle) override { return false; }
  void PlayVoice(Handle, bool) override {}
  void SetVoiceVolume(Handle, float) override {}
  void StopVoice(Handle) override {}
  Handle OpenStream(const char*) override { return 0; }
  void StartStream(Handle, float, int) override {}
  void SetStreamVolume(Handle, float) override {}
  void CloseStream(Handle) override {}
};
