#pragma once
// The game-state block of the world: clock, counts and session-wide values (1,504 bytes). It is also
// the header of a game part and is stored byte for byte; bytes that no field names are carried as
// they stand. Where two descriptions of a field differ, the use decides (docs/stored-formats.md).
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "world/region_set.h"
#include "world/stored_date_time.h"

inline constexpr uint32_t kGameStateSize = 1504;
inline constexpr int32_t kGameStateVersion = 302;
inline constexpr int32_t kOldestGameStateVersion = 200;

// Bits of CGameState::clockFlags.
namespace clock_flags {
inline constexpr uint32_t kDayParity = 0x1;
inline constexpr uint32_t kEndOfDayRunning = 0x2;
inline constexpr uint32_t kTimedTurnRunning = 0x4;  // also allows speed changes in timed-turn games
inline constexpr uint32_t kTopSpeedSinglePlayer = 0x8;
inline constexpr uint32_t kSecondAutosaveName = 0x80000000;
}  // namespace clock_flags

// The clock flags are changed by the simulation thread (day parity, end of day, the automatic-save
// name) and by the thread that chooses a speed (top speed), and read by every thread: each change is
// one atomic operation on the word, so neither side loses the other's bits.
inline uint32_t LoadClockFlags(const uint32_t& flags) {
  return std::atomic_ref<uint32_t>(const_cast<uint32_t&>(flags)).load(std::memory_order_relaxed);
}
inline void SetClockFlags(uint32_t& flags, uint32_t bits) {
  std::atomic_ref<uint32_t>(flags).fetch_or(bits, std::memory_order_relaxed);
}
inline void ClearClockFlags(uint32_t& flags, uint32_t bits) {
  std::atomic_ref<uint32_t>(flags).fetch_and(~bits, std::memory_order_relaxed);
}
inline void ToggleClockFlags(uint32_t& flags, uint32_t bits) {
  std::atomic_ref<uint32_t>(flags).fetch_xor(bits, std::memory_order_relaxed);
}

// Bits of CGameState::fileFlags.
namespace game_file_flags {
inline constexpr uint32_t kWrittenInMultiplayer = 0x1;
inline constexpr uint32_t kGameDecided = 0x2;
inline constexpr uint32_t kExtraBlobPresent = 0x80000000;
}  // namespace game_file_flags

// The holder of the largest count of one unit counter of the regions.
struct UnitCountHolder {
  int32_t count;
  uint32_t region;
};

struct CGameState {
  uint32_t headerSize;              // 0: 1504
  uint32_t fileChecksum;            // 4
  int32_t version;                  // 8: 302 when written; 200..302 accepted
  StoredDateTime created;           // 12
  StoredDateTime lastWritten;       // 24
  uint8_t reserved36[8];
  uint32_t word44;                  // 44: written as 0
  uint8_t reserved48[4];
  uint32_t part1Offset;             // 52: 2048
  uint32_t storedPartSizes[4];      // 56
  uint8_t reserved72[12];
  uint32_t stringBlockStoredSize;   // 84
  uint32_t stringBlockSize;         // 88: a multiple of 256
  uint32_t placeNameCount;          // 92: 1 when the map has none
  uint32_t placeNameTextSize;       // 96: capacity of the place-name text block
  uint32_t placeNameTextUsed;       // 100
  uint8_t reserved104[4];
  uint32_t terrainTypeCount;        // 108
  uint32_t techCount;               // 112
  uint32_t unitTypeCount;           // 116
  uint32_t leaderCount;             // 120
  uint32_t eventDefinitionCount;    // 124
  uint32_t unitCount;               // 128
  uint32_t loanCount;               // 132
  uint32_t queuedCommandCount;      // 136
  uint32_t cellCountOrBlobSize;     // 140
  uint32_t hotspotCount;            // 144
  uint32_t word148;                 // 148: written as 0
  uint32_t textRecordCount;         // 152
  uint32_t scheduledActionCount;    // 156
  uint32_t theatreCount;            // 160
  uint32_t theatreAreaCount;        // 164
  uint8_t reserved168[44];
  uint32_t dataChecksums[4];        // 212: "TER", "TTR", "UNI", "PPL"
  uint8_t reserved228[24];
  uint32_t word252;                 // 252
  uint8_t reserved256[252];
  char scenarioName[256];           // 508
  char scenarioFolder[256];         // 764: emptied when a stand-alone game file is loaded
  uint32_t word1020;                // 1020
  uint8_t reserved1024[44];
  int16_t viewCentreColumn;         // 1068
  int16_t viewCentreRow;            // 1070
  uint32_t viewCentreCell;          // 1072: row x width + column
  uint32_t previousViewCentre;      // 1076
  uint8_t reserved1080[16];
  uint32_t viewFollow[2];           // 1096
  uint32_t word1104;                // 1104
  uint8_t reserved1108[4];
  uint32_t word1112;                // 1112
  uint8_t reserved1116[8];
  uint32_t sessionKind;             // 1124: 0 single player, 1 hot seat, 2 network
  uint32_t turnType;                // 1128: 1 = timed turns
  uint32_t startDay;                // 1132: day number of the first game day
  uint32_t currentDay;              // 1136
  uint32_t closingDay;              // 1140: 0 = none
  uint8_t reserved1144[4];
  uint32_t batchCounter;            // 1148: batches of days run
  uint32_t word1152;                // 1152
  int32_t highestSlot;              // 1156: N; player slots run 0..N
  uint32_t playableCount;           // 1160
  int32_t localSlot;                // 1164
  uint32_t daysPerBatch;            // 1168
  uint32_t startEvent;              // 1172
  uint8_t reserved1176[16];
  uint32_t designatedHex;           // 1192: the hex whose taking wins the game (0: none)
  uint8_t winner;                   // 1196
  uint8_t reserved1197[3];
  uint32_t outcome;                 // 1200: 0 while the game goes on
  RegionSet winners;                // 1204
  uint8_t worldTension;             // 1236: the current world tension level (no stated offset)
  uint8_t lowestNeutralDefcon;      // 1237
  uint8_t highestNeutralDefcon;     // 1238
  uint8_t reserved1239;
  uint8_t blocLeaderSlots[2];       // 1240: the two reference regions, the bloc leaders
  int16_t blocShift;                // 1242
  uint8_t reserved1244[24];
  uint32_t currentTick;             // 1268
  uint32_t tickWindow;              // 1272
  uint32_t turnCountdown;           // 1276
  uint32_t ticksLeftInDay;          // 1280
  uint8_t timeOfDaySlot;            // 1284: 0..11
  uint8_t reserved1285[3];
  uint32_t clockFlags;              // 1288: clock_flags
  uint8_t resumeLevel;              // 1292: speed level 0..6
  uint8_t reserved1293[3];
  int32_t gameSpeed;                // 1296: ticks per second, 0 = paused
  uint32_t sweepRegister;           // 1300: 1..4095
  uint8_t reserved1304[36];
  UnitCountHolder unitCountHolders[2];  // 1340: of region fields 34752 and 34760
  uint8_t sphereBandsToday[8];      // 1356
  uint8_t sphereBandsYesterday[8];  // 1364
  uint8_t reserved1372[12];
  float mapScaleFactors[3];         // 1384
  int32_t sweepStepsPerTick;        // 1396
  int32_t reachInHexes;             // 1400
  uint32_t startHex;                // 1404: the session's start hex (0 = none)
  uint32_t secondStartWord;         // 1408: copied from the session settings with the start hex
  uint8_t reserved1412[56];
  uint32_t fileFlags;               // 1468: game_file_flags
  uint8_t reserved1472[28];
  uint32_t dealPaymentCounter;      // 1500: the running count of recurring deal payments made
};

static_assert(sizeof(CGameState) == kGameStateSize);
#define VT_STATE_AT(field, offset) static_assert(offsetof(CGameState, field) == (offset))
VT_STATE_AT(fileChecksum, 4);
VT_STATE_AT(version, 8);
VT_STATE_AT(created, 12);
VT_STATE_AT(lastWritten, 24);
VT_STATE_AT(word44, 44);
VT_STATE_AT(part1Offset, 52);
VT_STATE_AT(storedPartSizes, 56);
VT_STATE_AT(stringBlockStoredSize, 84);
VT_STATE_AT(stringBlockSize, 88);
VT_STATE_AT(placeNameCount, 92);
VT_STATE_AT(placeNameTextSize, 96);
VT_STATE_AT(placeNameTextUsed, 100);
VT_STATE_AT(terrainTypeCount, 108);
VT_STATE_AT(techCount, 112);
VT_STATE_AT(unitTypeCount, 116);
VT_STATE_AT(leaderCount, 120);
VT_STATE_AT(eventDefinitionCount, 124);
VT_STATE_AT(unitCount, 128);
VT_STATE_AT(loanCount, 132);
VT_STATE_AT(queuedCommandCount, 136);
VT_STATE_AT(cellCountOrBlobSize, 140);
VT_STATE_AT(hotspotCount, 144);
VT_STATE_AT(word148, 148);
VT_STATE_AT(textRecordCount, 152);
VT_STATE_AT(scheduledActionCount, 156);
VT_STATE_AT(theatreCount, 160);
VT_STATE_AT(theatreAreaCount, 164);
VT_STATE_AT(dataChecksums, 212);
VT_STATE_AT(word252, 252);
VT_STATE_AT(scenarioName, 508);
VT_STATE_AT(scenarioFolder, 764);
VT_STATE_AT(word1020, 1020);
VT_STATE_AT(viewCentreColumn, 1068);
VT_STATE_AT(viewCentreRow, 1070);
VT_STATE_AT(viewCentreCell, 1072);
VT_STATE_AT(previousViewCentre, 1076);
VT_STATE_AT(viewFollow, 1096);
VT_STATE_AT(word1104, 1104);
VT_STATE_AT(word1112, 1112);
VT_STATE_AT(sessionKind, 1124);
VT_STATE_AT(turnType, 1128);
VT_STATE_AT(startDay, 1132);
VT_STATE_AT(currentDay, 1136);
VT_STATE_AT(closingDay, 1140);
VT_STATE_AT(batchCounter, 1148);
VT_STATE_AT(word1152, 1152);
VT_STATE_AT(highestSlot, 1156);
VT_STATE_AT(playableCount, 1160);
VT_STATE_AT(localSlot, 1164);
VT_STATE_AT(daysPerBatch, 1168);
VT_STATE_AT(startEvent, 1172);
VT_STATE_AT(designatedHex, 1192);
VT_STATE_AT(winner, 1196);
VT_STATE_AT(outcome, 1200);
VT_STATE_AT(winners, 1204);
VT_STATE_AT(lowestNeutralDefcon, 1237);
VT_STATE_AT(highestNeutralDefcon, 1238);
VT_STATE_AT(blocLeaderSlots, 1240);
VT_STATE_AT(blocShift, 1242);
VT_STATE_AT(currentTick, 1268);
VT_STATE_AT(dealPaymentCounter, 1500);
VT_STATE_AT(tickWindow, 1272);
VT_STATE_AT(turnCountdown, 1276);
VT_STATE_AT(ticksLeftInDay, 1280);
VT_STATE_AT(timeOfDaySlot, 1284);
VT_STATE_AT(clockFlags, 1288);
VT_STATE_AT(resumeLevel, 1292);
VT_STATE_AT(gameSpeed, 1296);
VT_STATE_AT(sweepRegister, 1300);
VT_STATE_AT(unitCountHolders, 1340);
VT_STATE_AT(sphereBandsToday, 1356);
VT_STATE_AT(sphereBandsYesterday, 1364);
VT_STATE_AT(mapScaleFactors, 1384);
VT_STATE_AT(sweepStepsPerTick, 1396);
VT_STATE_AT(reachInHexes, 1400);
VT_STATE_AT(startHex, 1404);
VT_STATE_AT(secondStartWord, 1408);
VT_STATE_AT(fileFlags, 1468);
#undef VT_STATE_AT

// The clock's words that the screens show while a game runs (the current day, the time of day and
// the speed level to resume at) are stored whole by the threads that change them and read whole by
// the window thread.
template <typename Word>
Word LoadClockWord(const Word& word) {
  return std::atomic_ref<Word>(const_cast<Word&>(word)).load(std::memory_order_relaxed);
}
template <typename Word>
void StoreClockWord(Word& word, Word value) {
  std::atomic_ref<Word>(word).store(value, std::memory_order_relaxed);
}
