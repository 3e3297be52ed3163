#pragma once
// One of the 32 network slots of a session, held by the world.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// Values of NetSlot::state.
namespace net_slot_state {
inline constexpr uint8_t kFree = 0;
inline constexpr uint8_t kInUse = 2;  // held by a connected remote player
inline constexpr uint8_t kClosed = 3;
inline constexpr uint8_t kHostReserved = 5;  // slot 0 on the host: the host's slot no player takes
inline constexpr uint8_t kLastValid = 5;
}  // namespace net_slot_state

// The same 32 bytes travel in the slot-table message (0x12002), little-endian, slot 0 first.
struct NetSlot {
  uint8_t state;              // 0
  uint8_t ready;              // 1
  uint8_t reserved2;          // 2: always 0 (cleared whenever the region is set)
  uint8_t region;             // 3: the region number (country) the slot plays, 0 none
  uint32_t playerId;          // 4: the session's id of the player; 0xFFFFFFFF none, 0 the local player
  uint32_t lastReportedTick;  // 8
  uint32_t reserved12;
  char name[16];  // 16: the player's name

  // The name shown for the slot, by its state: the player's name while a player holds it (2), "AI"
  // in state 3, the localised state text ("playerstatus") of the other states up to 5, and nothing
  // above 5.
  std::string GetDisplayName() const;
};
static_assert(sizeof(NetSlot) == 32);
static_assert(offsetof(NetSlot, region) == 3);
static_assert(offsetof(NetSlot, playerId) == 4);
static_assert(offsetof(NetSlot, lastReportedTick) == 8);
static_assert(offsetof(NetSlot, name) == 16);

// A copy of a slot whose reported tick the network intake may be storing meanwhile (through
// std::atomic_ref, without the session's slot lock): the tick is loaded atomically, the rest copied
// as it stands.
inline NetSlot SnapshotNetSlot(const NetSlot& slot) {
  NetSlot copy;
  constexpr size_t kTickAt = offsetof(NetSlot, lastReportedTick);
  constexpr size_t kAfterTick = kTickAt + sizeof slot.lastReportedTick;
  std::memcpy(&copy, &slot, kTickAt);
  std::memcpy(reinterpret_cast<char*>(&copy) + kAfterTick, reinterpret_cast<const char*>(&slot) + kAfterTick,
              sizeof slot - kAfterTick);
  copy.lastReportedTick =
      std::atomic_ref<uint32_t>(const_cast<uint32_t&>(slot.lastReportedTick)).load(std::memory_order_acquire);
  return copy;
}

inline constexpr int kNetSlotCount = 32;
inline constexpr uint32_t kNoNetPlayer = 0xFFFFFFFF;

// True when every slot a remote player holds has reported a tick: each has loaded the game and
// entered it (system command 107 at entry). True with no remote player.
bool EveryRemotePlayerHasReported(const std::array<NetSlot, kNetSlotCount>& slots);

// The two player-setting words a player reports for its region (system command 108).
using PlayerSettingWords = std::array<uint32_t, 2>;
