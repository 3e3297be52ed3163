#pragma once
// A system command: work that must run on the window thread although it is decided elsewhere (on a
// peer's machine, on the network thread, or on the window thread in the middle of a screen action).
// Posting optionally sends the record to the peers, queues it under the system-command lock (world
// lock 1) and announces it to the window (WM_APP+1, through the world's port); the window thread
// runs the queue in order (DrainSysCommands, gui/sys_commands.h). Game commands, which change
// regions and units, are another record and queue.
//
// The record is 64 bytes on the wire (message 0x20002), followed by its payload. The slot at offset
// 60 was a pointer in the original layout: it always holds 0 here and the payload lives beside the
// record.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CWorld;

inline constexpr uint32_t kSysCommandMessageId = 0x20002;
inline constexpr uint32_t kSysCommandHeaderSize = 64;
// The largest payload is a news item with its three texts (the composed one at most 4,096 bytes).
inline constexpr uint32_t kMaxSysCommandPayload = 1u << 16;

namespace sys_command_code {
inline constexpr uint32_t kJoinCheck = 101;         // payload: the 48-byte file checksum block
inline constexpr uint32_t kStartFromSettings = 104; // a peer starts the game the host started
inline constexpr uint32_t kBeginGame = 105;         // leave the lobby and begin the game
inline constexpr uint32_t kNews = 106;              // payload: a news item and its texts
inline constexpr uint32_t kReportTick = 107;        // argument: the sender's game tick
inline constexpr uint32_t kPlayerSettings = 108;    // payload: the sender's two player-setting words
}  // namespace sys_command_code

inline constexpr uint32_t kFileChecksumBlockSize = 48;
inline constexpr uint32_t kPlayerSettingsPayloadSize = 8;
// The chat notice of a join check whose block has the wrong size: this entry of "localphrases".
inline constexpr int kJoinCheckNoticePhrase = 37;

static_assert(std::endian::native == std::endian::little, "records are copied as little-endian bytes");

struct SysCommandRecord {
  uint32_t messageId;      // 0: kSysCommandMessageId
  uint32_t headerSize;     // 4: 64; the payload is not counted
  uint32_t code;           // 8: sys_command_code
  uint32_t tick;           // 12: the world's game tick when the record was built
  uint8_t senderRegion;    // 16: the region of the sender's network slot
  uint8_t hostOnly;        // 17: not 0: posting sends the record to the session host only
  uint8_t reserved18[34];
  uint32_t argument;       // 52
  uint32_t payloadLength;  // 56: bytes of payload after the record (0 = none)
  uint32_t payloadSlot;    // 60: 0 here
};
static_assert(sizeof(SysCommandRecord) == kSysCommandHeaderSize);
static_assert(offsetof(SysCommandRecord, code) == 8);
static_assert(offsetof(SysCommandRecord, tick) == 12);
static_assert(offsetof(SysCommandRecord, senderRegion) == 16);
static_assert(offsetof(SysCommandRecord, hostOnly) == 17);
static_assert(offsetof(SysCommandRecord, argument) == 52);
static_assert(offsetof(SysCommandRecord, payloadLength) == 56);
static_assert(offsetof(SysCommandRecord, payloadSlot) == 60);

class SysCommand {
 public:
  SysCommand() = default;
  // Id, header size, code, the world's current tick and the region of the local network slot; the
  // rest is zero.
  SysCommand(CWorld& world, uint32_t code);
  // As above with an owned copy of the payload.
  static std::unique_ptr<SysCommand> SysCommandWithPayload(CWorld& world, uint32_t code,
                                                          std::span<const uint8_t> payload);

  // The message bytes: the record (payload slot 0, the owned payload's length) and the payload.
  std::vector<uint8_t> ToMessage() const;
  // Rebuilds a record with its own payload copy. Nothing, with the reason in `why`, for a message
  // shorter than 64 bytes, of another id or header size, or whose payload length exceeds the bytes
  // present or kMaxSysCommandPayload.
  static std::unique_ptr<SysCommand> FromMessage(std::span<const uint8_t> message, std::string* why);

  // Any thread. With `send` set and a multiplayer session active, sends the record to every peer (to
  // the host alone when the host-only flag is set); then queues it and announces it to the window
  // (through the world's port). The queue owns the record from here on. False only for no record.
  static bool Post(CWorld& world, std::unique_ptr<SysCommand> record, bool send);
  // Sends the record only, through the world's port (target 0 = every peer); the caller keeps it.
  static void Send(CWorld& world, const SysCommand& record, uint32_t targetPlayer);

  SysCommandRecord rec{};
  std::vector<uint8_t> payload;  // owned; rec.payloadLength is its size
};
