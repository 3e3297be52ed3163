#pragma once
// The sound back end on the audio device, through SDL2_mixer: samples are mixer chunks decoded from
// files the WAV reader has checked, voices are mixer channels, the music stream is the mixer's music.
#include <memory>

#include "sound/sound_back_end.h"

// Opens the audio device at 22,050 Hz, 16 bits, stereo. Nothing where no device exists: SDL's
// "dummy" driver is taken to mean there is none, and a device that fails to open is traced.
std::unique_ptr<SoundBackEnd> OpenMixerBackEnd();
