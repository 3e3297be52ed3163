#pragma once
// Little-endian fields of network messages, written and read one at a time in their order, so a
// message's bytes never depend on this machine's byte order or on a struct's padding. A record's
// codec lists its fields once, in a function template that both directions run:
//
//   template <typename Io, typename Record> void Fields(Io& io, Record& r) { io(r.a); io(r.b); }
//
// WireWriter takes the fields of a const record and appends them; WireReader fills them from bytes
// whose length its caller has checked.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class WireWriter {
 public:
  explicit WireWriter(size_t reserve = 0) { bytes_.reserve(reserve); }

  void operator()(uint8_t value) { bytes_.push_back(value); }
  void operator()(uint16_t value) { Put(value, 2); }
  void operator()(uint32_t value) { Put(value, 4); }
  void operator()(int32_t value) { Put(static_cast<uint32_t>(value), 4); }
  template <size_t N>
  void operator()(const uint8_t (&bytes)[N]) {
    bytes_.insert(bytes_.end(), bytes, bytes + N);
  }
  template <size_t N>
  void operator()(const char (&text)[N]) {
    for (const char c : text) bytes_.push_back(static_cast<uint8_t>(c));
  }

  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  void Put(uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes_.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
  std::vector<uint8_t> bytes_;
};

class WireReader {
 public:
  explicit WireReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  void operator()(uint8_t& value) { value = static_cast<uint8_t>(Get(1)); }
  void operator()(uint16_t& value) { value = static_cast<uint16_t>(Get(2)); }
  void operator()(uint32_t& value) { value = Get(4); }
  void operator()(int32_t& value) { value = static_cast<int32_t>(Get(4)); }
  template <size_t N>
  void operator()(uint8_t (&bytes)[N]) {
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(Get(1));
  }
  template <size_t N>
  void operator()(char (&text)[N]) {
    for (char& c : text) c = static_cast<char>(Get(1));
  }

  // Bytes consumed so far; a read past the end yields zeros and leaves this at the end.
  size_t consumed() const { return at_; }

 private:
  uint32_t Get(int width) {
    uint32_t value = 0;
    for (int i = 0; i < width && at_ < bytes_.size(); ++i, ++at_) value |= uint32_t{bytes_[at_]} << (8 * i);
    return value;
  }
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};
