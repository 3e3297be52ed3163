#pragma once
// The world's fourteen locks, in member order, and what each guards. They are re-entrant. The order
// in which a thread may take them is in docs/threads.md.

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
  kMilitaryPlanning = 12, // the AI threads' military planning, one at a time
  kPooledRecords = 13,    // the pooled 28-byte records and their free stack
};

inline constexpr int kWorldLockCount = 14;
