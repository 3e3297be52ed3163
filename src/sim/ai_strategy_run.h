#pragma once
// What one run of a region's strategy works with: the region, a copy of its working state as the run
// began, the run's varying numbers drawn from the wall clock, the session's AI levels, and the ways it
// acts (commands and offers).
#include <cstdint>

#include "regions/deal_proposal.h"
#include "world/region.h"

class CWorld;
struct RegionAiState;

// The news event that carries every offer of the strategy.
inline constexpr int kStrategyOfferEvent = 400;

// Automation bits of the state flag word (command 158 sets bit 0x100 << a1).
namespace strategy_automation {
inline constexpr uint32_t kGroundBases = 0x100;
inline constexpr uint32_t kAirBases = 0x200;
inline constexpr uint32_t kNavalBases = 0x400;
inline constexpr uint32_t kReservePurchase = 0x800;
inline constexpr uint32_t kBaseFilling = 0x700;
}  // namespace strategy_automation

// A float as the strategy's modular rhythms take it: truncated toward zero and wrapped to 32 bits
// (0 for a value that is not finite).
uint32_t TruncatedWord(float value);

struct StrategyRun {
  StrategyRun(CWorld& world, CRegion& me, RegionAiState& ai);

  CWorld& world;
  CRegion& me;
  RegionAiState& ai;
  RegionState working{};  // this region's working state as the run began
  // trunc(treasury) + wall milliseconds / 4 + the day number, and wall milliseconds / 8.
  uint32_t v = 0;
  uint32_t t8 = 0;
  int year = 0;
  int difficulty = 0;  // the session's difficulty level
  int activity = 0;    // its AI-activity level
  int variation = 0;   // its AI-variation level

  CRegion* Region(int number) const;
  static bool IsHuman(const CRegion& region) { return region.LoadStatus() == region_status::kActiveHuman; }
  uint32_t AutomationBits() const { return working.stateFlags & 0xF00; }

  // This region has money to spare (above 5 % of its yearly expenses) and `other` is short of it
  // (below 0.5 % of its own).
  bool CanHelpPoor(const CRegion& other) const;

  // Posts a command for this region, or for another one.
  void Command(uint32_t code, int32_t a1, int32_t a2 = 0, int32_t a3 = 0) const {
    CommandFor(me.regionNumber, code, a1, a2, a3);
  }
  void CommandFor(int region, uint32_t code, int32_t a1, int32_t a2, int32_t a3) const;
  // Posts command 158: automation bit `index` (0..3) on or off.
  void Automation(int index, bool on) const;
  // Sends the proposal as an offer (news 400, this region's number as its first parameter).
  void Offer(DealProposal proposal) const;
  // Writes `enemy` into every region's shared-enemy field.
  void NameSharedEnemy(int enemy) const;
};

// The region gives up: low approval with most of its territory lost. The independent planner adds
// its own second form.
bool IsCollapsing(const CRegion& region);
