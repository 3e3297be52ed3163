#pragma once
// A checked walk over the unpacked bytes of a part: every take is measured against the bytes left,
// so a count or size read from a file can never lead past the part's end.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

class PartCursor {
 public:
  explicit PartCursor(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  // The next `count` records of `size` bytes, or null (and the cursor failed) when fewer remain.
  const uint8_t* Take(uint64_t count, uint64_t size) {
    if (failed_ || (size != 0 && count > (bytes_.size() - at_) / size)) {
      failed_ = true;
      return nullptr;
    }
    const uint8_t* start = bytes_.data() + at_;
    at_ += static_cast<size_t>(count * size);
    return start;
  }
  // Copies the next trivially copyable value.
  template <typename T>
  bool Read(T& value) {
    const uint8_t* bytes = Take(1, sizeof(T));
    if (bytes != nullptr) std::memcpy(&value, bytes, sizeof(T));
    return bytes != nullptr;
  }

  bool Failed() const { return failed_; }
  bool AtEnd() const { return !failed_ && at_ == bytes_.size(); }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  bool failed_ = false;
};
