#pragma once
// What a region's AI keeps from one pass to the next. It lives only on the machine that runs the
// region's AI thread (the host of a network game), so the confirmed simulation never reads it and the
// digest leaves it out: every effect of the AI reaches the world as a posted command.
#include <array>
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "world/region_set.h"

struct UnitType;

// Milliseconds of the machine's steady clock, wrapping: the wall-clock input that varies the planners'
// choices (the AI runs on one machine and acts only through commands).
uint32_t SteadyClockMilliseconds();

// What the AI pass read of one of its region's units, copied under the simulation and units locks
// (docs/threads.md): the pass decides from this copy and never follows a unit pointer afterwards.
struct AiUnitView {
  uint32_t id = 0;  // 0: gone, or sent away since the arrays were built
  const UnitType* type = nullptr;
  uint16_t typeNumber = 0;
  uint8_t category = 0;
  uint8_t combatBonus = 0;
  bool usable = false;  // alive, not skipped, not committed
  bool carried = false;
  bool inReserve = false;
  uint32_t position = 0;
  uint32_t destination = 0;   // working order word 3
  uint32_t workingKinds = 0;  // working order word 11
  uint32_t orderStamp = 0;
  float strength = 0;
  float qualityA = 0;
  float qualityD = 0;
  float supplyStock = 0;
  float productStock = 0;
  float stackLoad = 0;          // what its stack puts on it
  float loadAdjustedValue = 0;  // the supplies its elements still take on
  float cargoLoad = 0;          // what it carries for others
};

struct RegionAiState {
  // Where the planners read the wall clock; a test or a replay sets its own.
  std::function<uint32_t()> wallMilliseconds = SteadyClockMilliseconds;

  // Automatic procurement: where the reserve purchase goes on (branch 0..4, role 0..3), and per
  // branch the next entry (0..15) of the auto-fill role table.
  uint8_t reserveBranchCursor = 0;
  uint8_t reserveRoleCursor = 0;
  std::array<uint8_t, 3> roleTableCursor{};
  // The design and research queue: the next unit class (0..20; 8 stands for the branch designs),
  // branch (0..3), role (0..2) and technology group (0 = none), and the class rounds completed.
  uint8_t classCursor = 0;
  uint8_t designBranchCursor = 0;
  uint8_t designRoleCursor = 0;
  uint8_t techGroupCursor = 0;
  uint32_t completedClassRounds = 0;
  // The regions whose offer was accepted on `answeredDay`: their further offers wait for the next
  // day's replies. A new day starts the set empty.
  RegionSet answeredSenders{};
  uint32_t answeredDay = 0;

  // ---- The AI pass --------------------------------------------------------------------------------
  // The day's planning phases done (ai_phase bits; kDayDone once all ran) and the game day they
  // belong to: a new day clears kDayDone, so a finished cycle starts again.
  uint32_t phaseWord = 0;
  uint32_t phaseDay = 0;
  // The region's units by category 0..3, rebuilt once a day (RegionAiInit) and reread before each
  // serving; a unit sent away keeps its place with id 0. The available counts fall with each send.
  std::array<std::vector<AiUnitView>, 4> units;
  std::array<int32_t, 4> availableCounts{};
  // Unit classes present in each category's array (bit = class), so a request row's categories are
  // known without a table.
  std::array<uint32_t, 4> classesPresent{};
  // The region's confirmed sight-sharing set as the last refresh of the views read it, inside the
  // simulation lock: a fog-of-war game's target checks test units against this copy.
  RegionSet sightSharing{};
  // Units sent by a pass, skipped once by the next serving that meets them (a mark of this AI only:
  // the shared unit record is never written by the AI).
  std::unordered_set<uint32_t> onePassUnits;
};
