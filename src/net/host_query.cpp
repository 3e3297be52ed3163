/*
 * Encodes and decodes the two datagrams of the host query, each opened by its own magic number and
 * the application id. The encoders write the fields in exactly the order in which the decoders
 * read them, so a change to one side must be made to the other. A decoder returns nothing unless
 * the magic, the application and the full length fit. The tick count passes through unchanged from
 * query to answer.
 */
#include "net/host_query.h"

#include "net/wire_bytes.h"

namespace {

constexpr uint32_t kQueryMagic = 0x514B5456;   // "VTKQ"
constexpr uint32_t kAnswerMagic = 0x414B5456;  // "VTKA"

bool ReadGuid(WireReader& reader, SessionGuid& guid) {
  const std::span<const uint8_t> bytes = reader.Bytes(guid.size());
  // A span of another length means that the datagram had too few bytes left; `guid` is then
  // untouched.
  if (bytes.size() != guid.size()) return false;
  std::copy(bytes.begin(), bytes.end(), guid.begin());
  return true;
}

}  // namespace

std::vector<uint8_t> EncodeHostQuery(const SessionGuid& application, uint32_t sentTick) {
  WireWriter writer;
  writer.U32(kQueryMagic);
  writer.Bytes(application);
  writer.U32(sentTick);
  return writer.Take();
}

std::optional<uint32_t> DecodeHostQuery(const SessionGuid& application, std::span<const uint8_t> datagram) {
  WireReader reader(datagram);
  SessionGuid theirs{};
  if (reader.U32() != kQueryMagic || !ReadGuid(reader, theirs) || theirs != application) return {};
  const uint32_t sentTick = reader.U32();
  // Bytes after the tick count make the query malformed, so it gets no answer.
  if (!reader.AtEnd()) return {};
  return sentTick;
}

std::vector<uint8_t> EncodeHostAnswer(const SessionGuid& application, const SessionAnswer& answer, uint32_t sentTick) {
  // The cut comes first, so the length written below is that of the shortened name, at most 259,
  // which fits its 16 bits.
  const std::string_view name = std::string_view(answer.sessionName).substr(0, kMaxSessionNameLength);
  WireWriter writer;
  writer.U32(kAnswerMagic);
  writer.Bytes(application);
  writer.Bytes(answer.instance);
  writer.U32(sentTick);
  writer.U32(answer.currentPlayers);
  writer.U32(answer.maxPlayers);
  writer.U16(static_cast<uint16_t>(name.size()));
  writer.Bytes(std::span(reinterpret_cast<const uint8_t*>(name.data()), name.size()));
  return writer.Take();
}

std::optional<std::pair<SessionAnswer, uint32_t>> DecodeHostAnswer(const SessionGuid& application,
                                                                   std::span<const uint8_t> datagram) {
  WireReader reader(datagram);
  SessionGuid theirs{};
  SessionAnswer answer;
  if (reader.U32() != kAnswerMagic || !ReadGuid(reader, theirs) || theirs != application ||
      !ReadGuid(reader, answer.instance)) {
    return {};
  }
  const uint32_t sentTick = reader.U32();
  answer.currentPlayers = reader.U32();
  answer.maxPlayers = reader.U32();
  const uint16_t nameLength = reader.U16();
  const std::span<const uint8_t> name = reader.Bytes(nameLength);
  // The name must fill the rest of the datagram exactly.
  if (!reader.AtEnd() || nameLength > kMaxSessionNameLength) return {};
  answer.sessionName.assign(name.begin(), name.end());
  // A zero inside the name would end it early wherever it is used as a C string, as in
  // `HostListLine`.
  if (answer.sessionName.find('\0') != std::string::npos) return {};
  return std::pair{std::move(answer), sentTick};
}

bool IsHostQueryDatagram(std::span<const uint8_t> datagram) {
  WireReader reader(datagram);
  const uint32_t magic = reader.U32();
  // `ok()` is tested too, so that a datagram too short to hold a magic number is not claimed.
  return reader.ok() && (magic == kQueryMagic || magic == kAnswerMagic);
}
