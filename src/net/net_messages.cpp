/*
 * Turns the session's messages into bytes and back. For the larger records one field template
 * serves both the writer and the reader, so the order of its lines is the wire format and both
 * directions stay in step. Most messages get their id and size from `Header`, while session
 * settings and map information carry both as their own first fields. Decoders check the length
 * before they read and return nothing when it does not fit; they do not compare the message id, so
 * the caller has to choose the decoder by `ReadMessageHeader`.
 */
#include "net/net_messages.h"

#include <algorithm>
#include <cstring>

namespace {

namespace id = net_message;

// `Slot` is const when writing and mutable when reading, which is why it is a template parameter.
// Moving a line changes the format for every peer.
template <typename Io, typename Slot>
void SlotFields(Io& io, Slot& s) {
  io(s.state);
  io(s.ready);
  io(s.reserved2);
  io(s.region);
  io(s.playerId);
  io(s.lastReportedTick);
  io(s.reserved12);
  io(s.name);
}

template <typename Io, typename Packet>
void ChatFields(Io& io, Packet& p) {
  io(p.senderSlot);
  io(p.recipients);
  io(p.text);
}

// The first two fields stand where other messages have their header, so the encoder adds none and
// sends the values the record holds.
template <typename Io, typename Settings>
void SessionFields(Io& io, Settings& r) {
  io(r.messageId);
  io(r.messageSize);
  io(r.tickWindow);
  io(r.sessionKind);
  io(r.turnType);
  io(r.mapMusic);
  io(r.victoryType);
  io(r.difficulty);
  io(r.resources);
  io(r.gameLength);
  io(r.techTreeDefault);
  io(r.optionFlags);
  io(r.setupFlags);
  io(r.startYear);
  io(r.reserved40);
  io(r.word44);
  io(r.turnLength);
  io(r.turnTimer);
  io(r.startupTimer);
  io(r.initialFunds);
  io(r.reserveLimit);
  io(r.aiStance);
  io(r.approvalEffect);
  io(r.unitInitSetting);
  io(r.relationsEffect);
  io(r.randomEvents);
  io(r.wmdEffect);
  io(r.defaultRegion);
  io(r.byte70);
  io(r.posture);
  io(r.word72);
  io(r.reserved74);
  io(r.sessionRandom);
  io(r.programVersion);
  io(r.reserved84);
}

template <typename Io, typename Info>
void MapInfoFields(Io& io, Info& r) {
  io(r.messageId);
  io(r.messageSize);
  io(r.mapName);
  io(r.flags);
  io(r.player);
  io(r.reserved113);
}

void Header(WireWriter& out, uint32_t messageId, uint32_t size) {
  out(messageId);
  out(size);
}

bool SlotInTable(int32_t slot) { return slot >= 0 && slot < kNetSlotCount; }

}  // namespace

std::optional<MessageHeader> ReadMessageHeader(std::span<const uint8_t> message) {
  // Only the presence of a whole header is checked; `header.size` is returned as sent and not
  // compared with the real length.
  if (message.size() < id::kHeaderSize) return std::nullopt;
  MessageHeader header{};
  WireReader in(message);
  in(header.id);
  in(header.size);
  return header;
}

std::vector<uint8_t> EncodeHeaderOnly(uint32_t messageId) {
  WireWriter out(id::kHeaderSize);
  Header(out, messageId, id::kHeaderSize);
  return out.Take();
}

std::vector<uint8_t> EncodeSlotMessage(uint32_t messageId, int32_t slot) {
  WireWriter out(id::kSlotMessageSize);
  Header(out, messageId, id::kSlotMessageSize);
  out(slot);
  return out.Take();
}

std::optional<int32_t> DecodeSlotMessage(std::span<const uint8_t> message) {
  if (message.size() != id::kSlotMessageSize) return std::nullopt;
  WireReader in(message.subspan(id::kHeaderSize));
  int32_t slot = 0;
  in(slot);
  // The slot comes from another machine and may serve as a table index, so a number outside 0..31
  // is refused here.
  if (!SlotInTable(slot)) return std::nullopt;
  return slot;
}

// The intake stores a slot's reported tick without the slot lock the encoder runs under: the tick is
// read atomically.
void EncodeNetSlot(const NetSlot& slot, WireWriter& out) {
  // Fields are written from a snapshot, so the atomic read of the tick happens there and not in
  // `SlotFields`.
  const NetSlot snapshot = SnapshotNetSlot(slot);
  SlotFields(out, snapshot);
}

std::vector<uint8_t> EncodeSlotTable(std::span<const NetSlot, kNetSlotCount> slots) {
  WireWriter out(id::kSlotTableSize);
  Header(out, id::kSlotTable, id::kSlotTableSize);
  out(uint32_t{0});  // reserved
  for (const NetSlot& slot : slots) EncodeNetSlot(slot, out);
  return out.Take();
}

std::optional<NetSlotTable> DecodeSlotTable(std::span<const uint8_t> message) {
  if (message.size() != id::kSlotTableSize) return std::nullopt;
  // Skips the header and the four reserved bytes that `EncodeSlotTable` writes before the first
  // slot.
  WireReader in(message.subspan(id::kHeaderSize + 4));
  NetSlotTable table{};
  for (NetSlot& slot : table) SlotFields(in, slot);
  return table;
}

ChatPacket MakeChatPacket(int32_t senderSlot, uint32_t recipients, std::string_view text) {
  ChatPacket packet;
  packet.senderSlot = senderSlot;
  packet.recipients = recipients;
  // Longer text is cut at the limit; the element at index `kChatTextLimit` is left for the
  // terminator.
  const size_t length = std::min(text.size(), kChatTextLimit);
  std::copy_n(text.data(), length, packet.text);
  return packet;
}

std::vector<uint8_t> EncodeChatPacket(const ChatPacket& packet) {
  WireWriter out(id::kChatSize);
  Header(out, id::kChat, id::kChatSize);
  // Works on a copy because the terminator is set whatever the caller's packet holds at that
  // place.
  ChatPacket sent = packet;
  sent.text[kChatTextLimit] = 0;
  ChatFields(out, sent);
  return out.Take();
}

std::optional<ChatPacket> DecodeChatPacket(std::span<const uint8_t> message) {
  if (message.size() != id::kChatSize) return std::nullopt;
  WireReader in(message.subspan(id::kHeaderSize));
  ChatPacket packet;
  ChatFields(in, packet);
  if (!SlotInTable(packet.senderSlot)) return std::nullopt;
  // The sender may have filled the whole field, so the terminator is set again on arrival.
  packet.text[kChatTextLimit] = 0;
  return packet;
}

std::vector<uint8_t> EncodeTickReport(const TickReport& report) {
  WireWriter out(id::kTickReportSize);
  Header(out, id::kTickReport, id::kTickReportSize);
  out(report.senderSlot);
  out(report.tick);
  return out.Take();
}

std::optional<TickReport> DecodeTickReport(std::span<const uint8_t> message) {
  // Unlike the fixed-size decoders around it, this one accepts a longer message and ignores what
  // follows the tick.
  if (message.size() < id::kTickReportSize) return std::nullopt;
  WireReader in(message.subspan(id::kHeaderSize));
  TickReport report;
  in(report.senderSlot);
  in(report.tick);
  if (!SlotInTable(report.senderSlot)) return std::nullopt;
  return report;
}

std::vector<uint8_t> EncodeSessionSettings(const SessionSettingsRecord& settings) {
  WireWriter out(id::kSessionSettingsSize);
  SessionFields(out, settings);
  return out.Take();
}

std::optional<SessionSettingsRecord> DecodeSessionSettings(std::span<const uint8_t> message) {
  // The size must match exactly, since the reader starts at the first byte and takes the id and
  // size as part of the record.
  if (message.size() != id::kSessionSettingsSize) return std::nullopt;
  WireReader in(message);
  SessionSettingsRecord settings{};
  SessionFields(in, settings);
  return settings;
}

std::vector<uint8_t> EncodeMapInfo(const MapInfoBlock& info) {
  WireWriter out(id::kMapInfoSize);
  MapInfoFields(out, info);
  return out.Take();
}

std::optional<MapInfoBlock> DecodeMapInfo(std::span<const uint8_t> message) {
  if (message.size() != id::kMapInfoSize) return std::nullopt;
  WireReader in(message);
  MapInfoBlock info;
  MapInfoFields(in, info);
  return info;
}

std::vector<uint8_t> EncodeSavedGame(std::string_view name, std::span<const uint8_t> bytes) {
  WireWriter out(id::kSavedGameRecordSize + bytes.size());
  // The header gives the size of the fixed part only (header, name, length); the saved game's
  // bytes follow it and are counted by the length field.
  Header(out, id::kSavedGame, id::kSavedGameRecordSize);
  char field[kMapNameCapacity] = {};
  // The name is cut to leave at least one zero of the cleared field as its terminator.
  std::copy_n(name.data(), std::min(name.size(), sizeof field - 1), field);
  out(field);
  out(static_cast<uint32_t>(bytes.size()));
  std::vector<uint8_t> message = out.Take();
  message.insert(message.end(), bytes.begin(), bytes.end());
  return message;
}

std::optional<SavedGameMessage> DecodeSavedGame(std::span<const uint8_t> message) {
  const std::optional<MessageHeader> header = ReadMessageHeader(message);
  // The size in the header must be that of the fixed part, as the encoder writes it, and that part
  // must be present before `subspan` cuts it off below.
  if (!header || header->size != id::kSavedGameRecordSize || message.size() < id::kSavedGameRecordSize)
    return std::nullopt;
  WireReader in(message.subspan(id::kHeaderSize));
  char field[kMapNameCapacity] = {};
  uint32_t length = 0;
  in(field);
  in(length);
  const std::span<const uint8_t> bytes = message.subspan(id::kSavedGameRecordSize);
  // The length must equal the bytes that really follow: a length of 10 with 9 or 11 bytes behind
  // the record is refused.
  if (length > id::kSavedGameLimit || bytes.size() != length) return std::nullopt;
  // `strnlen` stops at the end of the field in case the name arrived without a terminator. `bytes`
  // is a view into `message`, not a copy.
  return SavedGameMessage{std::string(field, strnlen(field, sizeof field)), bytes};
}
