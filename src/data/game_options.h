#pragma once
// The game options kept in the options file: the fields the shell reads and sets.
#include <array>
#include <cstdint>

#include "platform/result_codes.h"

struct GameOptions {
  // The four option flag words and the word after them.
  std::array<uint32_t, 4> flagWords{};
  uint32_t flagWordAfter = 0;
  // "savegameloc:": 1 keeps saved games in the "SaveGame Path" setting's folder.
  int32_t saveGameLocation = 0;

  static constexpr uint32_t kOutLogDefBit = 1u << 1;          // word 3, "outlogdef:"
  static constexpr uint32_t kMuteMinimizeBit = 1u << 3;       // word 3, "bmuteminimize:"
  static constexpr uint32_t kMuteUserSwitchBit = 1u << 4;     // word 3, "bmuteuserswitch:"
  static constexpr uint32_t kLoggingCompanionBit = 1u << 22;  // the word after the four
};

// The one options block of the program.
GameOptions& Options();

// Reads the options file "<name>.INI" in the user's game folder; a missing file keeps the defaults.
ResultCode LoadOptionsFile(GameOptions& options, const char* name);
// Writes it back.
ResultCode SaveOptionsFile(const GameOptions& options, const char* name);
