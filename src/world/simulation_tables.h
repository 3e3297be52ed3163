#pragma once
// The game data that data files fill besides the world's own tables: the order, cabinet and AI
// tables, the technology effect texts and the region texts. The scenario's game state lives in the
// world. One instance serves the program; tests make their own.
#include <cstdint>
#include <string>
#include <vector>

#include "world/ai_tables.h"
#include "world/cabinet_tables.h"
#include "world/order_definition.h"
#include "world/region_text.h"

inline constexpr int kTechEffectTextCount = 256;
inline constexpr uint32_t kRegionTextCount = 12900;  // by region id

struct SimulationTables {
  SimulationTables();
  SimulationTables(const SimulationTables&) = delete;
  SimulationTables& operator=(const SimulationTables&) = delete;

  std::vector<OrderDefinition> orders;                       // "ORDERS", "ORDERSTEXT", 256
  std::vector<CabinetPriorityRow> cabinetPriorities;         // [group x 32 + priority]
  std::vector<CabinetConcernRow> cabinetConcerns;            // [group x 32 + column]
  std::vector<BuildSequenceRow> buildSequences;              // "BUILDSEQUENCE", 9
  std::vector<AiWeightRow> unitWeightings;                   // "UNITWEIGHTING", 44
  std::vector<AiWeightRow> missileWeightings;                // "MISSILEWEIGHTING", 8
  std::vector<AiRequestResponseRow> aiRequestResponses;      // "AIREQRESPONSE", 20
  std::vector<std::string> techEffectTexts;                  // "TECHEFFECTSTEXT", 256
  std::vector<RegionTextEntry> regionTexts;                  // "REGIONTEXT", by region id

  // Every table empty, each at its size.
  void Clear();
  // Forgets the region texts of the last scenario (its other data goes with the world's reset).
  void ClearScenarioData();
};

// The program's tables.
SimulationTables& SimTables();
