#pragma once
// The independent strategy's two halves: its steps toward every other region (ai_independent_relations.cpp)
// and its own war, peace and standing settings (ai_independent_strategy.cpp).
#include <cstdint>

struct StrategyRun;

struct IndependentDay {
  uint32_t defenceOrders = 0;  // the defence department's standing orders (working copy)
  bool offensive = false;      // they allow attacks (bits 0x18)
  bool warFlag = false;        // a war was decided or is fought on this run
};

// The steps toward each other active region in turn, by relation: money to poor allies, alliance
// breaks, treaty offers, declarations of war, peace offers, targets for the operations, help to
// dependents and trade. Adds each region's treasury and number to run.v as it goes.
void DealWithOtherRegions(StrategyRun& run, IndependentDay& day);
