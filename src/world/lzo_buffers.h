#pragma once
// The work buffers of the compressed parts of map, game and saved-game files, kept for the whole run
// and only grown: the unpacked-data buffer where a part is assembled, the stored-data buffer that
// receives a whole file's compressed parts, the compressor's work memory and the buffer a part is
// packed into before its bytes are appended to a file being built. Every part is one LZO1X-1 block.
// File reads and writes run one at a time (on the window thread, or the automatic save on the
// simulation thread under the simulation lock), so the buffers have no lock.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/result_codes.h"

inline constexpr uint32_t kLzoWorkMemorySize = 262144;
inline constexpr uint32_t kStoredBufferHeadroom = 1000000;
inline constexpr uint32_t kUnpackedBufferHeadroom = 32768;

// The most bytes that compressing `length` bytes can produce.
constexpr size_t LzoCompressedBound(size_t length) { return length + length / 16 + 64 + 3; }
// The most bytes that `storedLength` stored bytes can unpack to: no LZO1X instruction byte stands for
// more than 255 output bytes. Readers refuse larger declared sizes before allocating for them.
constexpr uint64_t LzoUnpackedBound(uint64_t storedLength) { return storedLength * 256 + 1024; }

class LzoBuffers {
 public:
  // Makes the buffers large enough for U unpacked and S stored bytes; (0, 0) releases them all.
  // Fails (and holds no buffer of that kind) only when memory runs out.
  ResultCode Ensure(uint32_t unpackedNeeded, uint32_t storedNeeded);

  uint8_t* Unpacked() { return unpacked_.get(); }
  uint32_t UnpackedSize() const { return unpackedSize_; }
  uint8_t* Stored() { return stored_.get(); }
  uint32_t StoredSize() const { return storedSize_; }
  bool HasWorkMemory() const { return work_ != nullptr; }

  // Compresses a part into `destination`; fails when its capacity could be too small.
  ResultCode Compress(const uint8_t* source, size_t length, uint8_t* destination, size_t capacity,
                      uint32_t* storedLength);
  // Compresses a part onto the end of `out`, making the work memory on first use.
  ResultCode CompressOnto(std::span<const uint8_t> source, std::vector<uint8_t>& out, uint32_t* storedLength);

 private:
  std::unique_ptr<uint8_t[]> unpacked_;
  uint32_t unpackedSize_ = 0;
  std::unique_ptr<uint8_t[]> stored_;
  uint32_t storedSize_ = 0;
  std::unique_ptr<uint8_t[]> work_;
  std::unique_ptr<uint8_t[]> packed_;
  size_t packedSize_ = 0;
};

// Decompresses one part of `storedLength` bytes that must unpack to exactly `unpackedLength` bytes.
// A stream that is cut short, runs on past its end, points outside its output or unpacks to another
// length is refused with kResultFail; `destination` may then hold partial output.
ResultCode DecompressPart(const uint8_t* source, size_t storedLength, uint8_t* destination, size_t unpackedLength);
// The same for a part of unknown length that must fit `capacity` bytes; its length goes to
// `unpackedLength`.
ResultCode DecompressPartWithin(const uint8_t* source, size_t storedLength, uint8_t* destination, size_t capacity,
                                size_t* unpackedLength);
