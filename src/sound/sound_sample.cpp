/*
 * Plays one loaded sound on a growing set of voices. A start takes an idle voice, else opens an
 * extra one within the system's limit, else falls back on the first. `StopAll` and `Free` take the
 * voice lock themselves, so a caller must not hold it already; `StartInstance` and `FreeInstances`
 * take none.
 */
#include "sound/sound_sample.h"

#include "sound/sound_system.h"

CSoundSample::~CSoundSample() { Free(); }

bool CSoundSample::StatusReadable(const SoundInstance& instance) const {
  return !system.soundOff && system.initialised && instance.voice != 0;
}

bool CSoundSample::Playing(const SoundInstance& instance) const {
  return system.BackEnd().VoicePlaying(instance.voice);
}

void CSoundSample::SetVolumePan(SoundInstance& instance, float volume, int pan) {
  // A negative volume means keep the present one, so with an unchanged pan there is nothing to do.
  if ((volume < 0.0f || volume == instance.volume) && pan == instance.pan) return;
  if (volume >= 0.0f) instance.volume = volume;
  instance.pan = pan;
  system.BackEnd().SetVoiceVolume(instance.voice, instance.volume);
}

int CSoundSample::StartInstance(float volume, bool loop) {
  if (volume == 0.0f) return 0;
  SoundBackEnd& backEnd = system.BackEnd();
  for (SoundInstance& instance : voices) {
    if (StatusReadable(instance) && !Playing(instance)) {
      SetVolumePan(instance, volume, 0);
      instance.loop = loop;
      backEnd.PlayVoice(instance.voice, loop);
      return 0;
    }
  }
  if (voices.empty() || !StatusReadable(voices.front())) return kSoundFailure;
  SoundInstance& first = voices.front();
  // With a `simultaneousExtra` of 2, at most two voices are added before `FreeInstances` resets
  // the count.
  if (system.simultaneousAllowed && extraCount < system.simultaneousExtra) {
    SoundInstance added;
    added.voice = backEnd.OpenVoice(sound);
    if (added.voice == 0) return kSoundFailure;
    added.loop = loop;
    added.volume = volume < 0.0f ? first.volume : volume;
    backEnd.SetVoiceVolume(added.voice, added.volume);
    backEnd.PlayVoice(added.voice, loop);
    // This may move the vector's elements, so `first` must not be used after it.
    voices.push_back(added);
    ++extraCount;
    return 0;
  }
  // Every voice plays: the first starts over, unless this request is quieter than it.
  if (volume < 0.0f || volume < first.volume) return 0;
  SetVolumePan(first, volume, 0);
  backEnd.PlayVoice(first.voice, first.loop);
  return 0;
}

int CSoundSample::StopAll() {
  std::lock_guard<std::mutex> hold(system.voiceLock);
  for (SoundInstance& instance : voices)
    if (instance.voice != 0) system.BackEnd().StopVoice(instance.voice);
  return 0;
}

void CSoundSample::FreeInstances() {
  for (SoundInstance& instance : voices)
    if (instance.voice != 0) system.BackEnd().CloseVoice(instance.voice);
  voices.clear();
  extraCount = 0;
}

void CSoundSample::Free() {
  std::lock_guard<std::mutex> hold(system.voiceLock);
  system.DropRequestsFor(this);
  FreeInstances();
  // The voices are closed before the sample they play is freed; the zero below makes a second
  // call, such as the destructor's, skip this.
  if (sound != 0) system.BackEnd().FreeSample(sound);
  sound = 0;
}
