#pragma once
// Writes RIFF/WAVE files: a "fmt " chunk (18 bytes with its extra size for formats other than PCM,
// 16 for PCM) and one "data" chunk. The content tools and the tests make their sounds with it.
#include <cstdint>
#include <span>
#include <string>

#include "sound/wave_file_reader.h"

// The file's bytes; `data` is the data chunk as it stands (padded to an even size in the file).
std::string WaveFileBytes(const WaveFormat& format, std::span<const uint8_t> data);

// 16-bit PCM of `channels` interleaved channels at `rate` samples a second.
WaveFormat PcmFormat(uint16_t channels, uint32_t rate);
std::string PcmWaveFileBytes(uint16_t channels, uint32_t rate, std::span<const int16_t> samples);
