#pragma once
// Little-endian fields of everything sent to peers (session frames, host-query datagrams, network
// messages): explicit bytes, never a struct copy, so a message never depends on this machine's byte
// order or on a struct's padding, and every read is checked against the bytes received.
//
// Fields are written and read one at a time, by name (U8, U32, FixedText...) or, for a record whose
// codec lists its fields once in a function template that both directions run, by call:
//
//   template <typename Io, typename Record> void Fields(Io& io, Record& r) { io(r.a); io(r.b); }
//
// WireWriter takes the fields of a const record and appends them; WireReader fills them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Appends little-endian fields to a byte buffer.
class WireWriter {
 public:
  explicit WireWriter(size_t reserve = 0) { bytes_.reserve(reserve); }

  void U8(uint8_t value) { bytes_.push_back(value); }
  void U16(uint16_t value) {
    U8(static_cast<uint8_t>(value));
    U8(static_cast<uint8_t>(value >> 8));
  }
  void U32(uint32_t value) {
    U16(static_cast<uint16_t>(value));
    U16(static_cast<uint16_t>(value >> 16));
  }
  void Bytes(std::span<const uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
  // A text in a fixed field of `width` bytes: at most width - 1 characters, the rest zero.
  void FixedText(std::string_view text, size_t width) {
    const size_t length = text.size() < width ? text.size() : width - 1;
    bytes_.insert(bytes_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
    bytes_.insert(bytes_.end(), width - length, 0);
  }

  // A record's fields, by type.
  void operator()(uint8_t value) { U8(value); }
  void operator()(uint16_t value) { U16(value); }
  void operator()(uint32_t value) { U32(value); }
  void operator()(int32_t value) { U32(static_cast<uint32_t>(value)); }
  template <size_t N>
  void operator()(const uint8_t (&bytes)[N]) {
    Bytes(bytes);
  }
  // A character array goes whole, whatever follows its first zero.
  template <size_t N>
  void operator()(const char (&text)[N]) {
    for (const char c : text) U8(static_cast<uint8_t>(c));
  }

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

// Reads little-endian fields; a read past the end fails the reader, which then reads only zeros.
class WireReader {
 public:
  explicit WireReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  uint8_t U8() { return Has(1) ? bytes_[at_++] : 0; }
  uint16_t U16() {
    if (!Has(2)) return 0;
    const uint16_t value = static_cast<uint16_t>(bytes_[at_] | bytes_[at_ + 1] << 8);
    at_ += 2;
    return value;
  }
  uint32_t U32() {
    if (!Has(4)) return 0;
    const uint32_t low = U16();
    return low | static_cast<uint32_t>(U16()) << 16;
  }
  std::span<const uint8_t> Bytes(size_t count) {
    if (!Has(count)) return {};
    const std::span<const uint8_t> bytes = bytes_.subspan(at_, count);
    at_ += count;
    return bytes;
  }
  // A text of a fixed field: up to its first zero byte.
  std::string FixedText(size_t width) {
    const std::span<const uint8_t> field = Bytes(width);
    std::string text(field.begin(), field.end());
    return text.substr(0, text.find('\0'));
  }
  std::span<const uint8_t> Rest() { return Bytes(bytes_.size() - at_); }

  // A record's fields, by type; a field past the end reads as zeros.
  void operator()(uint8_t& value) { value = U8(); }
  void operator()(uint16_t& value) { value = U16(); }
  void operator()(uint32_t& value) { value = U32(); }
  void operator()(int32_t& value) { value = static_cast<int32_t>(U32()); }
  template <size_t N>
  void operator()(uint8_t (&bytes)[N]) {
    const std::span<const uint8_t> field = Bytes(N);
    for (size_t i = 0; i < N; ++i) bytes[i] = i < field.size() ? field[i] : 0;
  }
  template <size_t N>
  void operator()(char (&text)[N]) {
    const std::span<const uint8_t> field = Bytes(N);
    for (size_t i = 0; i < N; ++i) text[i] = static_cast<char>(i < field.size() ? field[i] : 0);
  }

  bool ok() const { return ok_; }
  bool AtEnd() const { return ok_ && at_ == bytes_.size(); }

 private:
  bool Has(size_t count) {
    if (ok_ && bytes_.size() - at_ >= count) return true;
    ok_ = false;
    return false;
  }
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};
