#pragma once
// AI notices: small records that the simulation pushes onto a region's notice list and that the
// region's AI thread takes all at once. Pushing and taking are lock-free; the records come from a
// pool whose free stack is guarded by the world's pooled-records lock. The pool owns every record it
// ever made, so a reset never leaks one that a list still holds.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

struct AiNotice {
  uint32_t tick = 0;       // game tick of the notice
  uint32_t position = 0;   // hex position
  uint32_t word8 = 0;
  uint16_t weight = 0;     // at most 10,000
  uint16_t kind = 0;
  uint16_t size = 0;
  uint16_t reserved14 = 0;
  uint32_t reserved16 = 0;
  AiNotice* next = nullptr;
};

inline constexpr uint16_t kAiNoticeWeightLimit = 10000;

class AiNoticeBoard {
 public:
  static constexpr int kRegions = 256;

  explicit AiNoticeBoard(std::recursive_mutex& poolLock) : poolLock_(poolLock) {}
  AiNoticeBoard(const AiNoticeBoard&) = delete;
  AiNoticeBoard& operator=(const AiNoticeBoard&) = delete;

  // Pushes a copy of `values` (weight capped) onto the region's list; false for a region outside
  // 0..255.
  bool Push(int region, const AiNotice& values);
  // Takes the region's whole list, newest first, leaving it empty; null when empty or out of range.
  AiNotice* TakeAll(int region);
  // Gives a taken list back to the pool.
  void Recycle(AiNotice* list);
  // Empties every list into the pool.
  void Reset();

  // Records in the free stack (for tests and statistics).
  size_t FreeCount() const;

 private:
  AiNotice* TakeFromPool();

  std::recursive_mutex& poolLock_;
  std::vector<std::unique_ptr<AiNotice>> owned_;  // guarded by poolLock_
  std::vector<AiNotice*> freeStack_;              // guarded by poolLock_
  std::array<std::atomic<AiNotice*>, kRegions> heads_{};
};
