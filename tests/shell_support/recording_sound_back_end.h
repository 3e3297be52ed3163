#pragma once
// A sound back end that opens every sample and stream and writes down what is played, stopped,
// freed, opened and closed.
#include <string>
#include <vector>

#include "sound/sound_back_end.h"

class RecordingSoundBackEnd final : public SoundBackEnd {
 public:
  struct Played {
    std::string path;
    float volume;
  };

  Handle LoadSample(const char* path) override {
    paths.push_back(path);
    return paths.size();
  }
  void PlaySample(Handle sample, float volume) override { played.push_back({paths[sample - 1], volume}); }
  void StopSample(Handle sample) override { stopped.push_back(paths[sample - 1]); }
  void FreeSample(Handle sample) override { freed.push_back(paths[sample - 1]); }
  Handle OpenStream(const char* path) override {
    streams.push_back(path);
    return 1000 + streams.size();
  }
  void StartStream(Handle, float volume) override { streamVolumes.push_back(volume); }
  void SetStreamVolume(Handle, float volume) override { streamVolumes.push_back(volume); }
  void CloseStream(Handle) override { ++streamsClosed; }

  std::vector<std::string> paths;  // loaded samples; a sample's handle is its place here plus 1
  std::vector<Played> played;
  std::vector<std::string> stopped;
  std::vector<std::string> freed;
  std::vector<std::string> streams;
  std::vector<float> streamVolumes;
  int streamsClosed = 0;
};
