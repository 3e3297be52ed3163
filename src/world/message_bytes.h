#pragma once
// Game messages (game commands, system commands) are a fixed-size header record followed by a
// payload whose length the header carries. Joining and splitting them is the same for every kind.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

// The header's bytes followed by the payload.
template <typename Header>
std::vector<uint8_t> JoinMessage(const Header& header, std::span<const uint8_t> payload) {
  static_assert(std::is_trivially_copyable_v<Header>);
  std::vector<uint8_t> message(sizeof(Header) + payload.size());
  std::memcpy(message.data(), &header, sizeof(Header));
  std::copy(payload.begin(), payload.end(), message.begin() + sizeof(Header));
  return message;
}

// Why the payload of `length` bytes that a header announces cannot be taken from the bytes after
// the header, or nothing. The message holds at least the header.
inline const char* PayloadLengthFault(std::span<const uint8_t> message, size_t headerSize, uint32_t length,
                                      uint32_t limit) {
  if (length > limit) return "payload length above the limit";
  if (length > message.size() - headerSize) return "payload beyond the message";
  return nullptr;
}
