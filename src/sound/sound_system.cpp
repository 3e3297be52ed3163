#include "sound/sound_system.h"

CSoundSystem& SoundSystem() {
  static CSoundSystem system;
  return system;
}

SoundBackEnd& CSoundSystem::BackEnd() {
  static SilentSoundBackEnd silent;
  return backEnd != nullptr ? *backEnd : silent;
}

void CSoundSystem::Init() { initialised = true; }
void CSoundSystem::StopWorker() {}
void CSoundSystem::Shutdown() { initialised = false; }
CSoundSystem::Stream CSoundSystem::OpenStream(const char* path) { return BackEnd().OpenStream(path); }
void CSoundSystem::StartStream(Stream stream, float volume) { BackEnd().StartStream(stream, volume); }
void CSoundSystem::SetStreamVolume(Stream stream, float volume) { BackEnd().SetStreamVolume(stream, volume); }
void CSoundSystem::CloseStream(Stream stream) { BackEnd().CloseStream(stream); }
CSoundSystem::Sample CSoundSystem::LoadSample(const char* path) { return BackEnd().LoadSample(path); }
void CSoundSystem::PlaySample(Sample sample, float volume) { BackEnd().PlaySample(sample, volume); }
void CSoundSystem::StopSample(Sample sample) { BackEnd().StopSample(sample); }
void CSoundSystem::FreeSample(Sample sample) { BackEnd().FreeSample(sample); }
