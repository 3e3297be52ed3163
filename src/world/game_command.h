#pragma once
// A game command: every change that a player, a screen, the map, the AI or a peer makes to a region,
// a hex or a unit. Posting applies it at once to this machine's working copy, sends it to the peers
// and queues it; at its due tick every machine applies it to the confirmed copy, in queue order (due
// tick, then sequence number), so the confirmed state stays the same on all machines.
//
// The record is 64 bytes on the wire (message 0x20001) and in game files, followed by its payload.
// The slot at offset 60 was a pointer in the original layout: it is never written as an address
// here; the payload lives beside the record and the bytes are produced explicitly by ToMessage.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CWorld;
class CRegion;

inline constexpr uint32_t kGameCommandMessageType = 0x20001;
inline constexpr uint32_t kGameCommandRecordSize = 64;
// Codes with this bit are system commands: they run even for a region that is not active here and
// a peer's is applied at once on arrival as well as at its due tick.
inline constexpr uint32_t kSystemCommandBit = 0x8000;
// The low 24 bits of a sequence number count the region's commands. The last value is never
// stamped: a counter standing there would overflow into the region byte at the next post.
inline constexpr uint32_t kSequenceCounterMask = 0xFFFFFF;
inline constexpr uint32_t kLastSequenceCounter = 0xFFFFFE;
// A region's commands arrive in order, one number apart; a command from elsewhere whose counter runs
// further ahead of the region's counter than this is refused, so that no stray number can use up
// the region's numbers and stop its player from posting.
inline constexpr uint32_t kSequenceJumpLimit = 0x10000;
// Payloads are offer texts, place names and checksum tables (a byte per entry): far below this.
inline constexpr uint32_t kMaxCommandPayload = 1u << 20;

static_assert(std::endian::native == std::endian::little, "records are copied as little-endian bytes");

struct GameCommandRecord {
  uint32_t messageType;   // 0: kGameCommandMessageType
  uint32_t messageSize;   // 4: 64; the payload is not counted
  uint32_t code;          // 8: command_code
  uint32_t dueTick;       // 12: the tick at which the confirmed copy changes
  uint8_t region;         // 16: the issuing region (1..N), whose state the command changes
  uint8_t reserved17[3];
  uint32_t sequence;      // 20: region number << 24 | the region's command counter
  uint32_t arg0;          // 24: hex commands: column (i16) at 24, row (i16) at 26
  int32_t arg1;           // 28
  int32_t arg2;           // 32
  int32_t arg3;           // 36
  uint8_t byte0;          // 40
  uint8_t byte1;          // 41
  uint8_t reserved42[14];
  uint32_t payloadSize;   // 56: bytes of payload after the record (0 = none)
  uint32_t payloadSlot;   // 60: 0 here; a game-file writer stores a string-block offset in its copy
};
static_assert(sizeof(GameCommandRecord) == kGameCommandRecordSize);
static_assert(offsetof(GameCommandRecord, code) == 8);
static_assert(offsetof(GameCommandRecord, dueTick) == 12);
static_assert(offsetof(GameCommandRecord, region) == 16);
static_assert(offsetof(GameCommandRecord, sequence) == 20);
static_assert(offsetof(GameCommandRecord, arg0) == 24);
static_assert(offsetof(GameCommandRecord, arg1) == 28);
static_assert(offsetof(GameCommandRecord, arg2) == 32);
static_assert(offsetof(GameCommandRecord, arg3) == 36);
static_assert(offsetof(GameCommandRecord, byte0) == 40);
static_assert(offsetof(GameCommandRecord, byte1) == 41);
static_assert(offsetof(GameCommandRecord, payloadSize) == 56);
static_assert(offsetof(GameCommandRecord, payloadSlot) == 60);

class CGameCommand {
 public:
  GameCommandRecord rec{};
  std::vector<uint8_t> payload;  // owned; rec.payloadSize is its size

  // A zeroed record for the local region (InitLocal) or a given region (Init, for AI threads and
  // screens acting for a region): type, size, code, region, due tick = current tick + tick window.
  static std::unique_ptr<CGameCommand> InitLocal(CWorld& world, uint32_t code);
  static std::unique_ptr<CGameCommand> Init(CWorld& world, uint32_t code, int regionIndex);

  void SetPayload(std::span<const uint8_t> bytes);
  bool IsSystem() const { return (rec.code & kSystemCommandBit) != 0; }
  float Arg1AsFloat() const { return std::bit_cast<float>(rec.arg1); }
  float Arg2AsFloat() const { return std::bit_cast<float>(rec.arg2); }
  int16_t HexColumn() const { return static_cast<int16_t>(rec.arg0 & 0xFFFF); }
  int16_t HexRow() const { return static_cast<int16_t>(rec.arg0 >> 16); }

  // The message bytes: the record (size 64, payload slot 0, payload size of the owned payload)
  // followed by the payload.
  std::vector<uint8_t> ToMessage() const;
  // Rebuilds a command from message bytes. Nothing, with the reason in `why`, for a message shorter
  // than 64 bytes, of another type or size, or whose payload size exceeds the bytes present or
  // kMaxCommandPayload. Region and sequence are checked by the intake (command_intake.h).
  static std::unique_ptr<CGameCommand> FromMessage(std::span<const uint8_t> message, std::string* why);

  // Posts the command (every posting site passes send = true): refused for a region this machine may
  // not act for (the command is destroyed, nothing is sent or queued); otherwise, under the
  // command-queue lock, stamps the region's next sequence number, sends it to the peers in
  // multiplayer, applies it to the working copy and queues it. True when posted.
  static bool Post(CWorld& world, std::unique_ptr<CGameCommand> command, bool send);

  // Applies the command to its region: the working copy (confirmed = false) or the confirmed copy.
  // `immediateSteps` is what the immediate pass on this machine returned (0 when there was none);
  // the confirmed pass makes up counter steps that its appliers skipped. Returns the counter steps
  // that an immediate pass made on the region (0 for a confirmed or a refused pass).
  int Execute(CWorld& world, bool confirmed, int immediateSteps = 0);
};

// The region number of the region this machine plays.
int LocalRegionIndex(const CWorld& world);
// True when this machine issues and immediately applies commands of the region: the local region
// always; another one only while it is neither missing nor eliminated and, in multiplayer, only on
// the host and while no connected remote player holds it.
bool ActsForRegion(const CWorld& world, int regionIndex, const CRegion& region);
