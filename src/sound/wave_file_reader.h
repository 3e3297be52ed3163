#pragma once
// Reads RIFF/WAVE sound files: checks the "RIFF" header of form "WAVE", takes the wave format from the
// "fmt " chunk and then hands out the bytes of the "data" chunk. The whole file is read into memory
// (bounded by kMaxWaveFileBytes) and every chunk size is checked against what the file holds before
// use, so a file cut short or claiming more than it has is refused at Open, never read past its end.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The wave format of a "fmt " chunk: the 16 fixed bytes and, for a tag other than PCM, its extra bytes.
struct WaveFormat {
  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint32_t avgBytesPerSec = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  std::vector<uint8_t> extra;  // empty for PCM (extra size 0)
};

inline constexpr uint16_t kWaveFormatPcm = 1;
inline constexpr uint16_t kWaveFormatMsAdpcm = 2;
inline constexpr uint16_t kWaveFormatIeeeFloat = 3;
inline constexpr uint16_t kWaveFormatAlaw = 6;
inline constexpr uint16_t kWaveFormatMulaw = 7;
inline constexpr uint16_t kWaveFormatImaAdpcm = 0x11;

// Larger sound files are refused: effects are short and music is streamed from its own files.
inline constexpr uint64_t kMaxWaveFileBytes = 64ull << 20;

inline constexpr int kWaveOk = 0;
inline constexpr int kWaveFailure = static_cast<int>(0x80004005u);

class WaveFileReader {
 public:
  // Reads and checks the file (a game path, resolved case-insensitively); kWaveFailure with a trace
  // when it is missing, too large or not a wave file this program can play.
  int Open(const char* fileName);
  // The same checks on a file image already in memory; the reader keeps its own copy.
  int OpenBytes(std::span<const uint8_t> file, const char* nameForTrace = "");
  // Copies up to `size` bytes of the data chunk that were not read yet; bytesRead says how many.
  int Read(uint32_t size, uint8_t* buffer, uint32_t* bytesRead);
  void Close();

  const std::optional<WaveFormat>& Format() const { return format; }
  // The data chunk's size: the sound's length in bytes.
  uint32_t DataSize() const { return dataSize; }
  // The whole file as it was read (for a mixer that decodes the file itself).
  std::span<const uint8_t> FileBytes() const { return file; }

 private:
  std::optional<WaveFormat> format;
  std::vector<uint8_t> file;
  uint32_t dataOffset = 0;
  uint32_t dataSize = 0;
  uint32_t dataRemaining = 0;
};

// The format check on its own: a tag this program plays, at least one channel, and block and rate
// fields that are not zero. False with a trace naming the file otherwise.
bool IsPlayableWaveFormat(const WaveFormat& format, const char* nameForTrace);
