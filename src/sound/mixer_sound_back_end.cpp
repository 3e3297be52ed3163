/*
 * Plays samples and music through SDL_mixer and hands its objects out as integer handles, where 0
 * means failure. A sample or stream handle is the mixer's pointer cast to an integer; a voice
 * handle is a channel number plus 1, looked up in a table of chunks. The factory starts SDL's
 * audio and opens the device before it builds the object, and the destructor undoes both.
 */
#include "sound/mixer_sound_back_end.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/debug_trace.h"
#include "platform/files.h"
#include "sound/wave_file_reader.h"

namespace {

constexpr int kRate = 22050;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;

// Clamps to 0..1 and rounds to the mixer's scale of 0 to 128: 0.3 gives 38.4, so 38, and 1.7 gives
// 128.
int MixerVolume(float volume) {
  const float clamped = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
  return static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
}

class MixerSoundBackEnd final : public SoundBackEnd {
 public:
  ~MixerSoundBackEnd() override {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  Handle LoadSample(const char* path) override {
    WaveFileReader reader;
    if (reader.Open(path) != kWaveOk) return 0;
    const std::span<const uint8_t> file = reader.FileBytes();
    // The stream reads straight from the reader's bytes, so `reader` must live through this call;
    // the 1 makes the mixer close the stream itself.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    if (chunk == nullptr) DebugTrace("Sound file %s: the mixer refused it (%s)\n", path, Mix_GetError());
    return reinterpret_cast<Handle>(chunk);
  }

  void FreeSample(Handle sample) override { Mix_FreeChunk(reinterpret_cast<Mix_Chunk*>(sample)); }

  // A voice is a mixer channel (its number plus 1) bound to a chunk; channels are added as needed.
  Handle OpenVoice(Handle sample) override {
    // Takes the lowest free channel first: after voices 1, 2 and 3 are opened and 2 is closed, the
    // next one is 2 again.
    size_t channel = 0;
    while (channel < voiceChunks.size() && voiceChunks[channel] != nullptr) ++channel;
    if (channel == voiceChunks.size()) {
      voiceChunks.push_back(nullptr);
      Mix_AllocateChannels(static_cast<int>(voiceChunks.size()));
    }
    voiceChunks[channel] = reinterpret_cast<Mix_Chunk*>(sample);
    return channel + 1;
  }

  void CloseVoice(Handle voice) override {
    Mix_HaltChannel(Channel(voice));
    // The slot is emptied, not erased, since erasing would shift the channels of the later voices.
    voiceChunks[voice - 1] = nullptr;
  }

  bool VoicePlaying(Handle voice) override { return Mix_Playing(Channel(voice)) != 0; }

  void PlayVoice(Handle voice, bool loop) override {
    Mix_PlayChannel(Channel(voice), voiceChunks[voice - 1], loop ? -1 : 0);
  }

  void SetVoiceVolume(Handle voice, float volume) override { Mix_Volume(Channel(voice), MixerVolume(volume)); }
  void StopVoice(Handle voice) override { Mix_HaltChannel(Channel(voice)); }

  Handle OpenStream(const char* path) override {
    const std::string file = platform::ResolvePath(path).string();
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (music == nullptr) DebugTrace("Sound: music %s cannot be opened (%s)\n", path, Mix_GetError());
    return reinterpret_cast<Handle>(music);
  }

  void StartStream(Handle stream, float volume, int loopCount) override {
    Mix_VolumeMusic(MixerVolume(volume));
    // The interface's 0 for endless becomes the mixer's -1.
    Mix_PlayMusic(reinterpret_cast<Mix_Music*>(stream), loopCount == 0 ? -1 : loopCount);
  }

  void SetStreamVolume(Handle, float volume) override { Mix_VolumeMusic(MixerVolume(volume)); }

  void CloseStream(Handle stream) override { Mix_FreeMusic(reinterpret_cast<Mix_Music*>(stream)); }

 private:
  static int Channel(Handle voice) { return static_cast<int>(voice) - 1; }

  std::vector<Mix_Chunk*> voiceChunks;  // by channel; null for a free channel
};

}  // namespace

std::unique_ptr<SoundBackEnd> OpenMixerBackEnd() {
  const char* requested = SDL_getenv("SDL_AUDIODRIVER");
  if (requested != nullptr && std::string_view(requested) == "dummy") return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    DebugTrace("Sound: no audio driver (%s)\n", SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
    DebugTrace("Sound: the audio device does not open (%s)\n", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // Drops the mixer's default channels, so the channel count starts equal to the empty
  // `voiceChunks` and the two grow together.
  Mix_AllocateChannels(0);
  return std::make_unique<MixerSoundBackEnd>();
}
