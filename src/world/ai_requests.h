#pragma once
// AI requests: small records asking a region's AI for units at a hex. The simulation pushes them
// onto the region's pending stack and the region's AI thread takes the whole stack at once; pushing
// and taking are lock-free. The AI then keeps them in the region's request list, ordered by
// priority, which the AI threads of the region's allies walk too: the lists are reached only under
// the request-list lock. The records come from a pool whose free stack is guarded by the world's
// pooled-records lock; the pool owns every record it ever made, so a reset never leaks one that a
// stack or a list still holds.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

struct AiRequest {
  uint32_t tick = 0;          // game tick at which it was raised
  uint32_t hex = 0;           // target hex position
  uint32_t targetUnitId = 0;  // a unit to reach (0 = none); when set, the target is that unit's hex
  int16_t priority = 0;       // at most 10,000; the request lives this many ticks
  int16_t kind = 0;           // row of the request-response table
  int16_t needed = 0;         // units wanted
  int16_t assigned = 0;       // units sent so far
  uint16_t spare = 0;
  uint8_t flags = 0;  // ai_request_flags
  AiRequest* next = nullptr;
};

namespace ai_request_flags {
inline constexpr uint8_t kTransportWanted = 0x1;    // naval transports may be sent
inline constexpr uint8_t kNotFromTargetArea = 0x4;  // send no unit standing in the target's continent and area
}  // namespace ai_request_flags

inline constexpr int16_t kAiRequestPriorityLimit = 10000;

class AiRequestBoard {
 public:
  static constexpr int kRegions = 256;

  AiRequestBoard(std::recursive_mutex& poolLock, std::recursive_mutex& listLock)
      : poolLock_(poolLock), listLock_(listLock) {}
  AiRequestBoard(const AiRequestBoard&) = delete;
  AiRequestBoard& operator=(const AiRequestBoard&) = delete;

  // Pushes a copy of `values` (priority capped) onto the region's pending stack; false for a region
  // outside 0..255.
  bool Push(int region, const AiRequest& values);
  // Takes the region's whole pending stack, newest first, leaving it empty; null when empty or out
  // of range.
  AiRequest* TakeAll(int region);
  // A cleared record from the pool (a new one when the free stack is empty).
  AiRequest* Take();
  // Gives a chain of records (linked through `next`) back to the pool.
  void Recycle(AiRequest* list);
  // Empties every pending stack and request list into the pool.
  void Reset();

  // The head of the region's request list (0..255). The caller holds ListLock().
  AiRequest*& ListHead(int region) { return lists_[static_cast<uint8_t>(region)]; }
  std::recursive_mutex& ListLock() { return listLock_; }

  // Records in the free stack (for tests and statistics).
  size_t FreeCount() const;

 private:
  std::recursive_mutex& poolLock_;
  std::recursive_mutex& listLock_;
  std::vector<std::unique_ptr<AiRequest>> owned_;  // guarded by poolLock_
  std::vector<AiRequest*> freeStack_;              // guarded by poolLock_
  std::array<std::atomic<AiRequest*>, kRegions> heads_{};
  std::array<AiRequest*, kRegions> lists_{};  // guarded by listLock_
};
