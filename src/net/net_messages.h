#pragma once
// The messages peers exchange: each a little-endian record that begins with a 32-bit message id and
// a 32-bit size. Session messages (0x12001..0x12008) run the lobby's slot table, readiness, start
// and chat; game messages (0x20001..0x20007) carry game and system commands, the session settings,
// the state request, tick reports, the map information and the saved game a session resumes. Game and system commands
// have their own codecs beside their records (CGameCommand, SysCommand).
//
// Every decoder takes bytes from another machine and checks their length before it reads: a record
// of the wrong length, or one naming a network slot outside 0..31, is refused (nothing), and the
// receiver drops it without a report. docs/net-messages.md lists the layouts and the rules.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/wire_bytes.h"
#include "world/map_info_block.h"
#include "world/net_slot.h"
#include "world/session_settings.h"

namespace net_message {
inline constexpr uint32_t kSlotAssignment = 0x12001;  // host -> a new player: its slot
inline constexpr uint32_t kSlotTable = 0x12002;       // host -> all: the 32 slots
inline constexpr uint32_t kUnused3 = 0x12003;
inline constexpr uint32_t kReady = 0x12004;     // client -> host: its slot is ready
inline constexpr uint32_t kNotReady = 0x12005;  // client -> host: ... not ready
inline constexpr uint32_t kStart = 0x12006;     // host -> all: joins are closed, the game starts
inline constexpr uint32_t kUnused7 = 0x12007;
inline constexpr uint32_t kChat = 0x12008;  // a chat line to one slot
inline constexpr uint32_t kGameCommand = 0x20001;
inline constexpr uint32_t kSysCommand = 0x20002;
inline constexpr uint32_t kSessionSettings = 0x20003;
inline constexpr uint32_t kStateRequest = 0x20004;  // joiner -> host: map information and settings
inline constexpr uint32_t kTickReport = 0x20005;
inline constexpr uint32_t kMapInfo = 0x20006;
inline constexpr uint32_t kSavedGame = 0x20007;  // host -> all: the saved game every machine resumes

inline constexpr uint32_t kHeaderSize = 8;
inline constexpr uint32_t kSlotMessageSize = 12;  // 0x12001, 0x12004, 0x12005
inline constexpr uint32_t kSlotTableSize = 12 + kNetSlotCount * sizeof(NetSlot);
inline constexpr uint32_t kChatSize = 128;
inline constexpr uint32_t kTickReportSize = 16;
inline constexpr uint32_t kSessionSettingsSize = 168;
inline constexpr uint32_t kMapInfoSize = 128;
inline constexpr uint32_t kSavedGameRecordSize = 12 + kMapNameCapacity;
// The largest saved game a session sends: the transport carries no message beyond 32 MiB, its
// frame and the record included.
inline constexpr uint32_t kSavedGameLimit = (32u << 20) - 4096;

// Whether an id belongs to the game messages (taken in by DispatchGameMessage) or the session ones.
inline bool IsGameMessage(uint32_t id) { return (id & 0xFFFF0000u) == 0x20000u; }
}  // namespace net_message
static_assert(net_message::kSlotTableSize == 1036);

struct MessageHeader {
  uint32_t id;
  uint32_t size;  // bytes of the fixed record (for commands the 64-byte header; the payload is apart)
};
// The header of a message of at least 8 bytes.
std::optional<MessageHeader> ReadMessageHeader(std::span<const uint8_t> message);

// A bare header (0x12006 start, 0x20004 state request).
std::vector<uint8_t> EncodeHeaderOnly(uint32_t id);

// 0x12001, 0x12004, 0x12005: a slot index. Decoding takes exactly 12 bytes and a slot in 0..31.
std::vector<uint8_t> EncodeSlotMessage(uint32_t id, int32_t slot);
std::optional<int32_t> DecodeSlotMessage(std::span<const uint8_t> message);

// 0x12002: the 32 slots, after a reserved word. Decoding takes exactly 1036 bytes.
using NetSlotTable = std::array<NetSlot, kNetSlotCount>;
std::vector<uint8_t> EncodeSlotTable(std::span<const NetSlot, kNetSlotCount> slots);
std::optional<NetSlotTable> DecodeSlotTable(std::span<const uint8_t> message);
// One slot's 32 bytes (the slot table's and the world's own form).
void EncodeNetSlot(const NetSlot& slot, WireWriter& out);

// 0x12008: a chat line. The text holds at most kChatTextLimit characters and its last byte is 0.
inline constexpr size_t kChatTextLimit = 111;
struct ChatPacket {
  int32_t senderSlot = 0;
  uint32_t recipients = 0;  // bit n = slot n
  char text[kChatTextLimit + 1] = {};
};
// The packet of a line: the text cut to 111 characters.
ChatPacket MakeChatPacket(int32_t senderSlot, uint32_t recipients, std::string_view text);
std::vector<uint8_t> EncodeChatPacket(const ChatPacket& packet);
// Exactly 128 bytes and a sender slot in 0..31; the text's last byte is forced to 0.
std::optional<ChatPacket> DecodeChatPacket(std::span<const uint8_t> message);

// 0x20005: a peer's current minute tick. Decoding takes at least 16 bytes (a longer report is read
// as its first 16) and a slot in 0..31.
struct TickReport {
  int32_t senderSlot = 0;
  uint32_t tick = 0;
};
std::vector<uint8_t> EncodeTickReport(const TickReport& report);
std::optional<TickReport> DecodeTickReport(std::span<const uint8_t> message);

// 0x20003: the whole 168-byte session settings record, header included; exactly 168 bytes.
std::vector<uint8_t> EncodeSessionSettings(const SessionSettingsRecord& settings);
std::optional<SessionSettingsRecord> DecodeSessionSettings(std::span<const uint8_t> message);

// 0x20006: the whole 128-byte map information record, header included; exactly 128 bytes.
std::vector<uint8_t> EncodeMapInfo(const MapInfoBlock& info);
std::optional<MapInfoBlock> DecodeMapInfo(std::span<const uint8_t> message);

// 0x20007: the saved game a session resumes: +8 its name (100 bytes, zero-terminated), +108 u32 the
// file's length, then the file's bytes (the size field counts the 112-byte record only). Decoding
// takes a record of that size whose length is at most kSavedGameLimit and exactly the bytes after
// it; the name ends at the field's end when it lacks its zero.
struct SavedGameMessage {
  std::string name;
  std::span<const uint8_t> bytes;  // inside the decoded message
};
std::vector<uint8_t> EncodeSavedGame(std::string_view name, std::span<const uint8_t> bytes);
std::optional<SavedGameMessage> DecodeSavedGame(std::span<const uint8_t> message);
