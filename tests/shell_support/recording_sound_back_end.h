#pragma once
// A sound back end that records what the sound system asks of it, installed in the program's sound
// system for its lifetime (started, sound on, no worker thread: Heard() carries out the queued
// requests on the calling thread first). Voices play until a test ends them with FinishAll().
#include <string>
#include <vector>

#include "sound/sound_system.h"

class RecordingSoundBackEnd final : public SoundBackEnd {
 public:
  struct Played {
    std::string path;
    float volume;
  };

  RecordingSoundBackEnd() { Install(this); }
  ~RecordingSoundBackEnd() override {
    SoundSystem().RunQueuedRequests();
    Install(nullptr);
  }

  Handle LoadSample(const char* path) override {
    paths.push_back(path);
    return paths.size();
  }
  void FreeSample(Handle sample) override { freed.push_back(paths[sample - 1]); }
  Handle OpenVoice(Handle sample) override {
    voices.push_back({sample, false, 1.0f});
    return voices.size();
  }
  void CloseVoice(Handle voice) override { voices[voice - 1].playing = false; }
  bool VoicePlaying(Handle voice) override { return voices[voice - 1].playing; }
  void PlayVoice(Handle voice, bool) override {
    Voice& v = voices[voice - 1];
    v.playing = true;
    played.push_back({paths[v.sample - 1], v.volume});
    playedVoices.push_back(voice);
  }
  void SetVoiceVolume(Handle voice, float volume) override { voices[voice - 1].volume = volume; }
  void StopVoice(Handle voice) override {
    voices[voice - 1].playing = false;
    stopped.push_back(paths[voices[voice - 1].sample - 1]);
  }
  Handle OpenStream(const char* path) override {
    streams.push_back(path);
    return 1000 + streams.size();
  }
  void StartStream(Handle, float volume, int) override { streamVolumes.push_back(volume); }
  void SetStreamVolume(Handle, float volume) override { streamVolumes.push_back(volume); }
  void CloseStream(Handle) override { ++streamsClosed; }

  // What played, once the queued requests have run.
  const std::vector<Played>& Heard() {
    SoundSystem().RunQueuedRequests();
    return played;
  }
  void FinishAll() {
    for (Voice& voice : voices) voice.playing = false;
  }

  // The sound system started on `backEnd` (or left unstarted without one), sound and music on.
  static void Install(RecordingSoundBackEnd* backEnd) {
    CSoundSystem& sound = SoundSystem();
    sound.backEnd = backEnd;
    sound.initialised = backEnd != nullptr;
    sound.soundOff = false;
    sound.musicOff = false;
    sound.musicStream = 0;
    sound.masterVolume = sound.musicVolume = 1.0f;
  }

  struct Voice {
    Handle sample;
    bool playing;
    float volume;
  };
  std::vector<std::string> paths;  // loaded samples; a sample's handle is its place here plus 1
  std::vector<Voice> voices;       // a voice's handle is its place here plus 1
  std::vector<Played> played;
  std::vector<Handle> playedVoices;  // the voice of each entry of `played`
  std::vector<std::string> stopped;
  std::vector<std::string> freed;
  std::vector<std::string> streams;
  std::vector<float> streamVolumes;
  int streamsClosed = 0;
};
