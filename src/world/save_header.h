#pragma once
// The head of a saved game (128 bytes at the start of a ".SAV" file). The world keeps the header of
// the saved game last written or loaded; its fingerprint is set in memory when a game is loaded.
#include <cstddef>
#include <cstdint>

#include "world/stored_date_time.h"

inline constexpr uint32_t kSaveHeaderSize = 128;
inline constexpr uint32_t kSaveVersion = 302;
inline constexpr uint32_t kSaveHeaderBlockSize = 1024;   // the header, then the session settings at 512
inline constexpr uint32_t kSaveSessionOffset = 512;
inline constexpr uint32_t kStoredRegionRecordCount = 16;

struct SaveHeader {
  uint32_t headerSize;          // 0: 128
  uint32_t fingerprint;         // 4: written 0; never 0 in memory after a load
  uint32_t version;             // 8: 302
  uint8_t reserved12[4];
  StoredDateTime saved;         // 16: the moment of saving
  StoredDateTime savedAgain;    // 28: the same stamp taken a second time
  uint8_t reserved40[40];
  uint32_t gamePartOffset;      // 80: 1024
  uint8_t reserved84[4];
  uint32_t mapPartOffset;       // 88
  uint32_t regionRecordsOffset; // 92: 0 when the save carries no region records
  uint32_t programVersion[3];   // 96: major, minor, build
  uint8_t reserved108[20];
};
static_assert(sizeof(SaveHeader) == kSaveHeaderSize);
static_assert(offsetof(SaveHeader, fingerprint) == 4);
static_assert(offsetof(SaveHeader, saved) == 16);
static_assert(offsetof(SaveHeader, savedAgain) == 28);
static_assert(offsetof(SaveHeader, gamePartOffset) == 80);
static_assert(offsetof(SaveHeader, mapPartOffset) == 88);
static_assert(offsetof(SaveHeader, regionRecordsOffset) == 92);
static_assert(offsetof(SaveHeader, programVersion) == 96);
