#pragma once
// The AI's request-response table for the length of a test: every request kind answered by one
// row entry per given unit class, each scoring its units by distance alone.
#include <initializer_list>
#include <vector>

#include "world/simulation_tables.h"

class ScopedAiResponseRows {
 public:
  explicit ScopedAiResponseRows(std::initializer_list<int> entryClasses) : saved_(SimTables().aiRequestResponses) {
    constexpr int kByDistanceOnly = 0x2;
    SimTables().aiRequestResponses.assign(kAiRequestResponseRows, AiRequestResponseRow{});
    for (AiRequestResponseRow& row : SimTables().aiRequestResponses) {
      int entry = 0;
      for (const int unitClass : entryClasses) {
        row.values[3 * entry] = kByDistanceOnly;
        row.values[3 * entry + 2] = unitClass;
        ++entry;
      }
    }
  }
  ~ScopedAiResponseRows() { SimTables().aiRequestResponses = saved_; }
  ScopedAiResponseRows(const ScopedAiResponseRows&) = delete;
  ScopedAiResponseRows& operator=(const ScopedAiResponseRows&) = delete;

 private:
  std::vector<AiRequestResponseRow> saved_;
};
