#pragma once
// The region AI's pass: once per game day the region's planners, one phase per pass, and on every
// pass the serving of the AI requests raised for the region. The AI acts only by posting commands;
// what it keeps between passes is its RegionAiState, which lives on the machine that runs its thread.
#include <cstdint>
#include <functional>

#include "sim/region_ai_state.h"

class CWorld;

// Bits of RegionAiState::phaseWord.
namespace ai_phase {
inline constexpr uint32_t kFirst = 0x4000;    // strategy and diplomacy
inline constexpr uint32_t kSecond = 0x2;      // unit arrays, operations, military
inline constexpr uint32_t kThird = 0x1;       // build queue and reserve purchase
inline constexpr uint32_t kFourth = 0x4;      // technologies
inline constexpr uint32_t kDayDone = 0x8000;  // written alone once the four phases ran
}  // namespace ai_phase

// One planner of the region at a player slot.
using RegionAiPlanner = std::function<void(CWorld& world, int slot, RegionAiState& ai)>;

// The planners a pass calls; an empty one is not called. The program fills them (ProgramAiPlanners);
// a test may fill them with its own.
struct RegionAiPlanners {
  RegionAiPlanner dependentStrategy;
  RegionAiPlanner independentStrategy;
  RegionAiPlanner diplomacy;
  RegionAiPlanner operations;
  RegionAiPlanner military;
  RegionAiPlanner buildQueue;
  RegionAiPlanner reservePurchase;
  RegionAiPlanner techs;
};

// The program's planners.
const RegionAiPlanners& ProgramAiPlanners();

// Rebuilds the region's unit arrays and available counts (its thread's start, and the second phase).
void RegionAiInit(CWorld& world, int slot, RegionAiState& ai);
// One AI pass with the program's planners (what the region's thread runs).
void RegionAiRunPass(CWorld& world, int slot, RegionAiState& ai);
// One AI pass with the given planners.
void RunRegionAiPass(CWorld& world, int slot, RegionAiState& ai, const RegionAiPlanners& planners);
