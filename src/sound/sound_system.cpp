#include "sound/sound_system.h"

CSoundSystem& SoundSystem() {
  static CSoundSystem system;
  return system;
}

void CSoundSystem::Init() { initialised = true; }
void CSoundSystem::StopWorker() {}
void CSoundSystem::Shutdown() { initialised = false; }
CSoundSystem::Stream CSoundSystem::OpenStream(const char*) { return 0; }
void CSoundSystem::StartStream(Stream, int, int) {}
void CSoundSystem::SetStreamVolume(Stream, int) {}
void CSoundSystem::CloseStream(Stream) {}
