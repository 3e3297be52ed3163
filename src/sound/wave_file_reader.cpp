/*
 * Turns a RIFF/WAVE image into a format and a range of sound bytes that callers copy out piece by
 * piece. Open loads the file and passes it to OpenBytes, which checks the header and finds both
 * chunks through FindChunk. The members are filled only after the last check, so a refused file
 * leaves the reader closed. Read then works from the reader's own copy, with dataRemaining as its
 * position.
 */
#include "sound/wave_file_reader.h"

#include <cstring>

#include "platform/debug_trace.h"
#include "platform/files.h"

namespace {

constexpr uint32_t kChunkHeaderBytes = 8;
constexpr uint32_t kFormatFixedBytes = 16;
constexpr uint16_t kMaxChannels = 8;

// Built byte by byte, low byte first, so neither the machine's byte order nor the alignment
// matters: 0x44 0xAC gives 0xAC44, which is 44100.
uint16_t U16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }
uint32_t U32(const uint8_t* at) { return U16(at) | static_cast<uint32_t>(U16(at + 2)) << 16; }
bool IsId(const uint8_t* at, const char (&id)[5]) { return std::memcmp(at, id, 4) == 0; }

struct Chunk {
  uint32_t offset = 0;  // of the chunk's data, past its header
  uint32_t size = 0;
};

// The chunk `id` among the chunks between `begin` and `end` (chunks are padded to even sizes);
// nothing when it is absent or a chunk before it, or the chunk itself, runs past `end`.
std::optional<Chunk> FindChunk(std::span<const uint8_t> file, uint32_t begin, uint32_t end, const char (&id)[5],
                               const char* name) {
  // 64 bits wide, so a claimed size near 4 GiB cannot wrap round and slip under the check against
  // the end.
  uint64_t at = begin;
  while (at + kChunkHeaderBytes <= end) {
    const uint32_t size = U32(&file[at + 4]);
    const uint64_t dataAt = at + kChunkHeaderBytes;
    if (dataAt + size > end) {
      DebugTrace("Sound file %s: chunk \"%.4s\" of %u bytes runs past the end of its file\n", name,
                 reinterpret_cast<const char*>(&file[at]), size);
      return std::nullopt;
    }
    // Compared only after the size check, so a returned chunk lies wholly before the end. The
    // first of several chunks with the same id wins.
    if (IsId(&file[at], id)) return Chunk{static_cast<uint32_t>(dataAt), size};
    // The pad byte is not part of the size: a chunk at 12 with 17 bytes has its data at 20 and the
    // next header at 38.
    at = dataAt + size + (size & 1);
  }
  DebugTrace("Sound file %s: no \"%s\" chunk\n", name, id);
  return std::nullopt;
}

}  // namespace

bool IsPlayableWaveFormat(const WaveFormat& format, const char* name) {
  switch (format.formatTag) {
    case kWaveFormatPcm:
    case kWaveFormatMsAdpcm:
    case kWaveFormatIeeeFloat:
    case kWaveFormatAlaw:
    case kWaveFormatMulaw:
    case kWaveFormatImaAdpcm:
      break;
    default:
      DebugTrace("Sound file %s: unknown wave format %u\n", name, format.formatTag);
      return false;
  }
  if (format.channels == 0 || format.channels > kMaxChannels || format.samplesPerSec == 0 || format.blockAlign == 0 ||
      format.bitsPerSample == 0) {
    DebugTrace("Sound file %s: unplayable format (%u channels, %u Hz, block %u, %u bits)\n", name, format.channels,
               format.samplesPerSec, format.blockAlign, format.bitsPerSample);
    return false;
  }
  return true;
}

int WaveFileReader::Open(const char* fileName) {
  Close();
  std::optional<std::vector<char>> bytes = platform::ReadFileBytes(platform::ResolvePath(fileName), kMaxWaveFileBytes);
  if (!bytes) {
    DebugTrace("Sound file %s: missing, empty or larger than %llu bytes\n", fileName,
               static_cast<unsigned long long>(kMaxWaveFileBytes));
    return kWaveFailure;
  }
  return OpenBytes({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()}, fileName);
}

int WaveFileReader::OpenBytes(std::span<const uint8_t> bytes, const char* name) {
  Close();
  // The length test comes before the id tests, which read up to byte 11.
  if (bytes.size() > kMaxWaveFileBytes || bytes.size() < kChunkHeaderBytes + 4 || !IsId(&bytes[0], "RIFF") ||
      !IsId(&bytes[8], "WAVE")) {
    DebugTrace("Sound file %s: not a RIFF file of form WAVE\n", name);
    return kWaveFailure;
  }
  // The stored size leaves out the 8 header bytes: a value of 136 ends at 144. Bytes after that
  // end are tolerated but not searched.
  const uint64_t riffEnd = uint64_t{kChunkHeaderBytes} + U32(&bytes[4]);
  if (riffEnd > bytes.size()) {
    DebugTrace("Sound file %s: RIFF chunk of %llu bytes in a file of %zu\n", name,
               static_cast<unsigned long long>(riffEnd), bytes.size());
    return kWaveFailure;
  }
  const uint32_t end = static_cast<uint32_t>(riffEnd);
  const uint32_t formsBegin = kChunkHeaderBytes + 4;

  const std::optional<Chunk> fmt = FindChunk(bytes, formsBegin, end, "fmt ", name);
  if (!fmt) return kWaveFailure;
  if (fmt->size < kFormatFixedBytes) {
    DebugTrace("Sound file %s: \"fmt \" chunk of %u bytes\n", name, fmt->size);
    return kWaveFailure;
  }
  const uint8_t* f = &bytes[fmt->offset];
  WaveFormat read{U16(f), U16(f + 2), U32(f + 4), U32(f + 8), U16(f + 12), U16(f + 14), {}};
  // PCM takes no extra bytes, even when its chunk is longer than 16. Other tags need the 2-byte
  // extra size and all it announces: 32 extra bytes need a chunk of at least 50.
  if (read.formatTag != kWaveFormatPcm) {
    if (fmt->size < kFormatFixedBytes + 2) {
      DebugTrace("Sound file %s: format %u without its extra size\n", name, read.formatTag);
      return kWaveFailure;
    }
    const uint16_t extraSize = U16(f + kFormatFixedBytes);
    if (kFormatFixedBytes + 2u + extraSize > fmt->size) {
      DebugTrace("Sound file %s: %u extra format bytes in a \"fmt \" chunk of %u\n", name, extraSize, fmt->size);
      return kWaveFailure;
    }
    read.extra.assign(f + kFormatFixedBytes + 2, f + kFormatFixedBytes + 2 + extraSize);
  }
  if (!IsPlayableWaveFormat(read, name)) return kWaveFailure;

  // Searched from the first chunk again, so the two chunks may come in either order.
  const std::optional<Chunk> data = FindChunk(bytes, formsBegin, end, "data", name);
  if (!data) return kWaveFailure;

  file.assign(bytes.begin(), bytes.end());
  format = std::move(read);
  dataOffset = data->offset;
  dataSize = dataRemaining = data->size;
  return kWaveOk;
}

int WaveFileReader::Read(uint32_t size, uint8_t* buffer, uint32_t* bytesRead) {
  *bytesRead = 0;
  if (!format) return kWaveFailure;
  // A short read is still a success: 10 bytes read 4 at a time give 4, 4, 2 and then 0.
  const uint32_t n = size < dataRemaining ? size : dataRemaining;
  // Skipped for 0 bytes, since at the end of the data the index may lie one past the file's last
  // byte.
  if (n != 0) std::memcpy(buffer, &file[dataOffset + (dataSize - dataRemaining)], n);
  dataRemaining -= n;
  *bytesRead = n;
  return kWaveOk;
}

void WaveFileReader::Close() {
  format.reset();
  file.clear();
  // clear() alone keeps the capacity; this asks for the memory back.
  file.shrink_to_fit();
  dataOffset = dataSize = dataRemaining = 0;
}
