/*
 * Sizes the reusable buffers and packs and unpacks single LZO blocks in memory. CompressOnto packs
 * through a private buffer by way of Compress, which needs the work memory already made by Ensure
 * or CompressOnto. DecompressPart adds an exact-length test to DecompressPartWithin, and neither
 * of them touches the buffers object.
 */
#include "world/lzo_buffers.h"

#include <lzo/lzo1x.h>

#include <mutex>
#include <new>

namespace {

void InitLzoOnce() {
  static std::once_flag once;
  std::call_once(once, [] { lzo_init(); });
}

// The bytes are left uninitialised, and running out of memory gives null instead of an exception.
std::unique_ptr<uint8_t[]> TryAllocate(uint64_t size) {
  return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[size]);
}

}  // namespace

static_assert(LZO1X_1_MEM_COMPRESS <= kLzoWorkMemorySize);

ResultCode LzoBuffers::Ensure(uint32_t unpackedNeeded, uint32_t storedNeeded) {
  if (unpackedNeeded == 0 && storedNeeded == 0) {
    unpacked_.reset();
    stored_.reset();
    work_.reset();
    packed_.reset();
    unpackedSize_ = storedSize_ = 0;
    packedSize_ = 0;
    return kResultOk;
  }
  ResultCode result = kResultOk;
  // A failure here is only noted: the other buffers are still tried, and the result is returned at
  // the end.
  if (work_ == nullptr) {
    work_ = TryAllocate(kLzoWorkMemorySize);
    if (work_ == nullptr) result = kResultFail;
  }
  if (storedNeeded > storedSize_) {
    // The old buffer goes before the new one is requested, so the two never take up memory
    // together. Its contents are lost, and pointers from Stored() no longer hold.
    stored_.reset();
    storedSize_ = 0;
    // Summed in 64 bits so that a need near the 32-bit limit is refused, not wrapped. A need of
    // 5,000,000 makes 6,000,000, and later needs up to that reuse the buffer.
    const uint64_t size = static_cast<uint64_t>(storedNeeded) + kStoredBufferHeadroom;
    if (size <= UINT32_MAX && (stored_ = TryAllocate(size)) != nullptr) {
      storedSize_ = static_cast<uint32_t>(size);
    } else {
      result = kResultFail;
    }
  }
  // Unlike the stored buffer, the headroom counts in the comparison, so it is there beyond each
  // need: 100,000 makes 132,768, and 100,001 afterwards allocates again.
  const uint64_t unpackedNeed = static_cast<uint64_t>(unpackedNeeded) + kUnpackedBufferHeadroom;
  if (unpackedNeed > unpackedSize_) {
    unpacked_.reset();
    unpackedSize_ = 0;
    if (unpackedNeed <= UINT32_MAX && (unpacked_ = TryAllocate(unpackedNeed)) != nullptr) {
      unpackedSize_ = static_cast<uint32_t>(unpackedNeed);
    } else {
      result = kResultFail;
    }
  }
  InitLzoOnce();
  return result;
}

ResultCode LzoBuffers::Compress(const uint8_t* source, size_t length, uint8_t* destination, size_t capacity,
                                uint32_t* storedLength) {
  // The compressor is given no output limit, so the capacity must cover the worst case beforehand:
  // 1600 bytes need 1600 + 100 + 67 = 1767.
  if (work_ == nullptr || capacity < LzoCompressedBound(length) || length > UINT32_MAX) return kResultFail;
  InitLzoOnce();
  lzo_uint outLength = 0;
  if (lzo1x_1_compress(source, length, destination, &outLength, work_.get()) != LZO_E_OK) return kResultFail;
  *storedLength = static_cast<uint32_t>(outLength);
  return kResultOk;
}

ResultCode DecompressPartWithin(const uint8_t* source, size_t storedLength, uint8_t* destination, size_t capacity,
                                size_t* unpackedLength) {
  // The decoder looks at the first byte before its input checks begin, and no stream is shorter
  // than its 3-byte end marker.
  if (source == nullptr || storedLength < 3) return kResultFail;
  InitLzoOnce();
  // Goes in as the room available and comes back as the bytes written.
  lzo_uint outLength = capacity;
  const int status = lzo1x_decompress_safe(source, storedLength, destination, &outLength, nullptr);
  if (status != LZO_E_OK) return kResultFail;
  *unpackedLength = outLength;
  return kResultOk;
}

ResultCode LzoBuffers::CompressOnto(std::span<const uint8_t> source, std::vector<uint8_t>& out,
                                    uint32_t* storedLength) {
  if (work_ == nullptr && (work_ = TryAllocate(kLzoWorkMemorySize)) == nullptr) return kResultFail;
  // The bound is far larger than what a part packs to: compressed into memory that is not cleared
  // first, only the packed bytes are copied onto `out` (growing `out` by the bound cleared it all).
  const size_t capacity = LzoCompressedBound(source.size());
  if (capacity > packedSize_) {
    packed_ = TryAllocate(capacity);
    // A failed allocation sets the size to 0 along with the null buffer, so the next call tries
    // again.
    packedSize_ = packed_ != nullptr ? capacity : 0;
    if (packed_ == nullptr) return kResultFail;
  }
  uint32_t length = 0;
  const ResultCode result = Compress(source.data(), source.size(), packed_.get(), capacity, &length);
  if (result == kResultOk) out.insert(out.end(), packed_.get(), packed_.get() + length);
  *storedLength = length;
  return result;
}

ResultCode DecompressPart(const uint8_t* source, size_t storedLength, uint8_t* destination, size_t unpackedLength) {
  size_t outLength = 0;
  // Longer output already fails in the decoder, whose capacity is the expected length; the
  // comparison catches shorter output.
  if (DecompressPartWithin(source, storedLength, destination, unpackedLength, &outLength) != kResultOk ||
      outLength != unpackedLength)
    return kResultFail;
  return kResultOk;
}
