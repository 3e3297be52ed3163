#pragma once
// The world's fourteen locks, in member order, and what each guards. They are re-entrant. The order
// in which a thread may take them is in docs/threads.md.
#include <array>
#include <mutex>

#include "platform/race_checker.h"

enum class WorldLock : int {
  kCommandQueue = 0,      // the game-command queue
  kSystemCommands = 1,    // the system-command queue
  kUnits = 2,             // the unit list, the unit records' creation and removal, lookups by id
  kResearch = 3,          // the research lists
  kHexChains = 4,         // insertion into and removal from the per-hex unit chains
  kMapSnapshot = 5,       // the map writer's snapshot of the hex array
  kNews = 6,              // the news lists
  kTimedMessages = 7,     // the interface's timed messages
  kLoans = 8,             // the loans list; also held for a whole game-part or map write
  kMapEffects = 9,        // the map effects
  kChatLog = 10,          // the chat log
  kSimulation = 11,       // each minute tick's world work; a whole saved-game write
  kRequestLists = 12,     // the regions' AI request lists, which allied AI threads walk too
  kPooledRecords = 13,    // the pooled AI request records and their free stack
};

inline constexpr int kWorldLockCount = 14;

// The locks of one world. They go last of the world's members that use them, and the race checker
// is told so: a world built later at the same address starts with locks of its own.
class WorldLockSet {
 public:
  WorldLockSet() = default;
  WorldLockSet(const WorldLockSet&) = delete;
  WorldLockSet& operator=(const WorldLockSet&) = delete;
  ~WorldLockSet() {
    for (std::recursive_mutex& lock : locks_) platform::ForgetLock(lock);
  }

  std::recursive_mutex& operator[](WorldLock lock) { return locks_[static_cast<size_t>(lock)]; }

 private:
  std::array<std::recursive_mutex, kWorldLockCount> locks_;
};
