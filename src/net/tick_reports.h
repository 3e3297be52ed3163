#pragma once
// Tick reports: every few ticks each machine tells its peers how far its clock has run (message
// 0x20005), and a clock runs its next tick only while no peer lags too far behind.
#include <cstddef>
#include <cstdint>

#include "platform/result_codes.h"

class CNetStage;

inline constexpr uint32_t kTickReportMessageId = 0x20005;

// The tick report, 16 bytes, little-endian.
struct TickReportPacket {
  uint32_t messageId;   // 0: 0x20005
  uint32_t size;        // 4: 16
  uint32_t senderSlot;  // 8: the sender's network slot
  uint32_t tick;        // 12: the sender's current tick
};
static_assert(sizeof(TickReportPacket) == 16);
static_assert(offsetof(TickReportPacket, tick) == 12);

// Sends this machine's report of `tick` to every peer; nothing when no session is connected.
ResultCode SendTickReport(CNetStage& stage, uint32_t tick);

// True outside a network session (or without a slot table); otherwise false while a network slot in
// use has last reported a tick below `tick` - `tickWindow` + 2. The reported ticks are written by
// the system command that takes a report in (window thread) and read here on the simulation thread,
// so both sides access them atomically.
bool ArePeersWithinLag(const CNetStage& stage, uint32_t tick, uint32_t tickWindow);
