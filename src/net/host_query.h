#pragma once
// The host query: the datagrams with which a machine asks, at one address or on the local network,
// which sessions of this game are hosted there. A query carries the application id (every peer of
// a game uses the same) and the asker's tick count; the host answers with its session's instance id, name and player
// counts and the same tick count, so the asker measures the round trip. Anything else that reaches the port (other
// programs' datagrams, short or malformed ones) is not an answer and is ignored.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

using SessionGuid = std::array<uint8_t, 16>;

inline constexpr size_t kMaxSessionNameLength = 259;

// What a host tells about its session.
struct SessionAnswer {
  SessionGuid instance{};
  std::string sessionName;
  uint32_t currentPlayers = 0;
  uint32_t maxPlayers = 0;
};

// A query: the asker's tick count when it was sent.
std::vector<uint8_t> EncodeHostQuery(const SessionGuid& application, uint32_t sentTick);
// The tick count of a well-formed query for `application`, or nothing.
std::optional<uint32_t> DecodeHostQuery(const SessionGuid& application, std::span<const uint8_t> datagram);

// An answer to a query sent at `sentTick`; the session name is cut to 259 characters.
std::vector<uint8_t> EncodeHostAnswer(const SessionGuid& application, const SessionAnswer& answer, uint32_t sentTick);
// A well-formed answer for `application` and the tick count it echoes, or nothing.
std::optional<std::pair<SessionAnswer, uint32_t>> DecodeHostAnswer(const SessionGuid& application,
                                                                   std::span<const uint8_t> datagram);

// True when the datagram starts like a query or an answer of this protocol (well-formed or not),
// so that the transport that shares the port does not take it for its own.
bool IsHostQueryDatagram(std::span<const uint8_t> datagram);
