// The GUI manager's sounds: interface and battle samples cached by number, the master and music
// volumes from the options, and the silence of a minimised window.
#include <cstdio>

#include "data/game_options.h"
#include "gfx/graphics.h"
#include "gui/gui_manager.h"
#include "gui/military_sound_volume.h"
#include "world/game_command.h"
#include "world/world.h"
#include "world/world_instance.h"

namespace {

// Interface flag word 2.
constexpr uint32_t kSoundMuteBit = 1u << 22;    // "bsoundmute:"
constexpr uint32_t kMusicMuteBit = 1u << 23;    // "bmusicmute:"
constexpr uint32_t kUiSoundMuteBit = 1u << 24;  // "bsoundmuteui:"
constexpr uint32_t kShotMuteBit = 1u << 29;     // "bsoundmuteshot:"
// "opvolume:" indices (positions 1, 2 and 3).
constexpr int kSoundVolume = 0;
constexpr int kMusicVolume = 1;
constexpr int kDefaultUiVolume = 2;
constexpr float kInaudible = 0.01f;

// Values outside 0 to 1, NaN included, fail here, and the callers then keep the volume they had.
bool InUnitRange(float volume) { return volume >= 0.0f && volume <= 1.0f; }

// The slot's sample, loaded from the numbered file on first use (a file that does not load gives a
// silent sample, so it is not tried again).
template <size_t N>
CSoundSample* CachedSample(std::array<std::unique_ptr<CSoundSample>, N>& slots, int number, const char* pattern) {
  // The number is an unchecked array index, so callers test its range first. The slot keeps
  // ownership of the sample; the returned pointer holds until FreeSounds.
  if (slots[number] == nullptr) {
    char path[64];
    // Number 7 with the interface pattern gives SOUNDS\UI\007.WAV.
    std::snprintf(path, sizeof path, pattern, number);
    slots[number] = SoundSystem().LoadSound(path);
  }
  return slots[number].get();
}

}  // namespace

// A negative volume asks for the player's interface volume and obeys the interface mute; an
// explicit one ignores that mute. Either is scaled by the master volume: 0.5 times 0.8 plays at
// 0.4.
void CGuiManager::PlayUiSound(int number, float volume) {
  CSoundSystem& sound = SoundSystem();
  if (sound.soundOff) return;
  const GameOptions& options = Options();
  if (volume < 0.0f) {
    if (options.flagWords[2] & kUiSoundMuteBit) return;
    volume = options.volumes[kDefaultUiVolume];
  }
  // Slot 0 is not used, so the valid numbers run from 1 to the array size less one.
  if (number < 1 || number >= static_cast<int>(uiSamples.size())) return;
  // An interface sound asked for while it plays starts over.
  sound.PlaySound(CachedSample(uiSamples, number, "SOUNDS\\UI\\%03d.WAV"), true, sound.masterVolume * volume);
}

// Loudness depends on whether the hex is visible, whether the local region or an ally of it takes
// part, and the map's zoom.
void CGuiManager::PlayMilitarySound(int number, int regionA, int regionB, uint32_t hex) {
  CSoundSystem& sound = SoundSystem();
  const GameOptions& options = Options();
  if (sound.soundOff || (options.flagWords[2] & kShotMuteBit)) return;
  if (number < 1 || number >= static_cast<int>(militarySamples.size())) return;

  CWorld& world = World();
  const int local = LocalRegionIndex(world);
  const bool ownParty = local == regionA || local == regionB;
  bool allyParty = false;
  if (const CRegion* localRegion = world.localRegion) {
    allyParty = localRegion->GetRelationClass(true, regionA) == relation_class::kAllied ||
                localRegion->GetRelationClass(true, regionB) == relation_class::kAllied;
  }
  const int volumeClass = MilitaryVolumeClass(mapView.IsHexVisible(hex), ownParty, allyParty);
  const float volume = MilitarySoundVolume(options, volumeClass, mapView.zoom);
  // Tested before the sample is fetched, so an inaudible sound loads no file.
  if (volume <= kInaudible) return;
  // Overlapping battle sounds layer on more voices.
  sound.PlaySound(CachedSample(militarySamples, number, "SOUNDS\\Military\\%03d.WAV"), false,
                  sound.masterVolume * volume);
}

// Only stores the request. Visibility, relations and volume are worked out when PlayQueuedSounds
// runs, from the state at that moment.
void CGuiManager::QueueMilitarySound(int number, int regionA, int regionB, uint32_t hex) {
  std::lock_guard<std::mutex> hold(soundQueueLock);
  soundQueue.push_back({number, regionA, regionB, hex});
}

void CGuiManager::QueueInterfaceSound(int number) {
  std::lock_guard<std::mutex> hold(soundQueueLock);
  soundQueue.push_back({number, 0, 0, 0, true});
}

void CGuiManager::PlayQueuedSounds() {
  std::vector<QueuedSound> due;
  {
    std::lock_guard<std::mutex> hold(soundQueueLock);
    // The swap keeps the lock short: playing may load files, and other threads can queue
    // meanwhile. What they add waits for the next call.
    due.swap(soundQueue);
  }
  for (const QueuedSound& sound : due) {
    // Queued interface sounds go in with -1, so the player's volume and mute apply to them.
    if (sound.interfaceSound)
      PlayUiSound(sound.number, -1.0f);
    else
      PlayMilitarySound(sound.number, sound.regionA, sound.regionB, sound.hex);
  }
}

// Silences the samples but leaves them loaded in their slots.
void CGuiManager::StopCachedSamples() {
  for (const std::unique_ptr<CSoundSample>& sample : militarySamples)
    if (sample != nullptr) sample->StopAll();
  for (const std::unique_ptr<CSoundSample>& sample : uiSamples)
    if (sample != nullptr) sample->StopAll();
}

void CGuiManager::SetSoundVolume(bool mute, float volume) {
  CSoundSystem& sound = SoundSystem();
  // Stored even when muting, so the level is right once sound is on again.
  if (InUnitRange(volume)) sound.masterVolume = volume;
  // Compares with the old soundOff, so it must come before the assignment; samples are stopped
  // only on the change from on to off.
  if (mute && !sound.soundOff) StopCachedSamples();
  sound.soundOff = mute;
}

// Acts on the change between off and on: turning on opens and starts the stream, turning off
// closes it. A repeated call with the same state only adjusts the volume.
void CGuiManager::PlayMenuMusic(bool off, float volume) {
  CSoundSystem& sound = SoundSystem();
  if (InUnitRange(volume)) sound.musicVolume = volume;
  if (sound.musicStream != 0) sound.SetStreamVolume(sound.musicStream, sound.musicVolume);
  if (!off && sound.musicOff) {
    // A stream of 0 means none is open. If opening fails, musicOff still becomes false below, so
    // the next attempt comes after the music has been turned off and on.
    if (sound.musicStream == 0) sound.musicStream = sound.OpenStream("Sounds\\MENU.MP3");
    if (sound.musicStream != 0) sound.StartStream(sound.musicStream, sound.musicVolume);
  } else if (off && !sound.musicOff && sound.musicStream != 0) {
    sound.CloseStream(sound.musicStream);
    sound.musicStream = 0;
  }
  sound.musicOff = off;
}

void CGuiManager::ApplyVolumes() {
  const GameOptions& options = Options();
  SetSoundVolume(options.flagWords[2] & kSoundMuteBit, options.volumes[kSoundVolume]);
  PlayMenuMusic(options.flagWords[2] & kMusicMuteBit, options.volumes[kMusicVolume]);
}

// Restoring goes through ApplyVolumes, which reads the options afresh, so a mute chosen by the
// player stays in force.
void CGuiManager::SetMinimized(int silence) {
  minimized = silence != 0;
  if (!minimized) return ApplyVolumes();
  CSoundSystem& sound = SoundSystem();
  const GameOptions& options = Options();
  if (InUnitRange(options.volumes[kSoundVolume])) sound.masterVolume = options.volumes[kSoundVolume];
  if (InUnitRange(options.volumes[kMusicVolume])) sound.musicVolume = options.volumes[kMusicVolume];
  if (!sound.soundOff) StopCachedSamples();
  sound.soundOff = true;
  if (sound.musicStream != 0) {
    sound.SetStreamVolume(sound.musicStream, sound.musicVolume);
    if (!sound.musicOff) {
      sound.CloseStream(sound.musicStream);
      sound.musicStream = 0;
    }
  }
  // Restoring relies on this flag: PlayMenuMusic opens the stream again only if it finds the music
  // off.
  sound.musicOff = true;
}

// Emptied slots are null again, so a later play loads its file anew. The interface's picture
// sheets are released along with the samples.
void CGuiManager::FreeSounds() {
  auto freeAll = [](auto& slots) {
    for (std::unique_ptr<CSoundSample>& sample : slots) sample.reset();
  };
  freeAll(militarySamples);
  freeAll(uiSamples);
  Graphics().interfaceSheets.Release();
}
