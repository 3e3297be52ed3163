#include "support/scenario_ai_tables.h"

#include <array>

#include "sim/simulation_sections.h"
#include "support/scenario_unit_types.h"
#include "world/ai_tables.h"

namespace scenario {

namespace {

// The sample's unit classes by branch: ground units, aircraft and ships.
constexpr std::array<uint32_t, 3> kBranchClasses = {kArmyClass, kAirClass, kNavalClass};
constexpr uint32_t kFirstFlag = 0x20;   // weighs range and group
constexpr uint32_t kSecondFlag = 0x40;  // weighs speed
constexpr uint32_t kThirdFlag = 0x80;   // weighs defence

constexpr int kAttributeSpeed = 4;
constexpr int kAttributeCheapness = 28;

// A role-table row: the branch's class, with a flag mix that turns over every few places so that a
// base is filled with more than one kind of unit.
BuildSequenceRow RoleRow(uint32_t unitClass, int tier) {
  constexpr std::array<uint32_t, 4> kMixes = {0, kThirdFlag, kSecondFlag, kFirstFlag};
  BuildSequenceRow row;
  for (int cursor = 0; cursor < 16; ++cursor)
    row.steps[cursor] = unitClass | kMixes[static_cast<size_t>((cursor + tier) % 4)];
  return row;
}

// Weights of a class or role: at low quality (table A) the cheap type wins, at high quality (table B)
// the dear and fast one.
AiWeightRow Weights(bool quality) {
  AiWeightRow row;
  row.weights[kAttributeCheapness] = quality ? -1.0f : 1.0f;
  row.weights[kAttributeSpeed] = quality ? 0.5f : 0.0f;
  return row;
}

// A request-response row: which class each of its eight entries takes (one unit an entry per
// serving), the ground entries first. An entry is (flag word, word 0, class); the flag word's bit 1
// scores the units by their distance alone, leaving their strength out.
constexpr int32_t kByDistanceOnly = 0x2;

AiRequestResponseRow ResponseRow(int ground, int air, int naval, int32_t flags = 0) {
  AiRequestResponseRow row;
  int entry = 0;
  const std::array<int, 3> counts = {ground, air, naval};
  for (size_t branch = 0; branch < counts.size(); ++branch)
    for (int i = 0; i < counts[branch]; ++i, ++entry) {
      row.values[3 * entry] = flags;
      row.values[3 * entry + 2] = static_cast<int32_t>(kBranchClasses[branch]);
    }
  return row;
}

// The kinds the planner and the units raise: 0 and 1 guard a place (0 the most urgent), 2 answers a
// ground unit lost, 4 gathers a group, 6 and 7 are naval (6 with transports), 8 attacks, 11 answers
// an aircraft lost; every other kind is answered by ground units. An attack and its gathering take
// the nearest units whatever their strength: scored by their strength, the sample's armies (a few
// units of modest combat values) would answer no attack beyond some ten hexes.
AiRequestResponseRow ResponseRowOfKind(int kind) {
  switch (kind) {
    case 0:
      return ResponseRow(4, 4, 0);
    case 1:
    case 2:
      return ResponseRow(6, 2, 0);
    case 4:
      return ResponseRow(8, 0, 0, kByDistanceOnly);
    case 8:
      return ResponseRow(6, 2, 0, kByDistanceOnly);
    case 6:
    case 7:
      return ResponseRow(0, 0, 8);
    case 11:
      return ResponseRow(0, 8, 0);
    default:
      return ResponseRow(8, 0, 0);
  }
}

}  // namespace

void WriteAiTables(CSchemaWriter& out) {
  namespace slot = section_slot;
  out.WriteHeader(slot::kBuildSequence, 0);
  for (const uint32_t unitClass : kBranchClasses)
    for (int tier = 0; tier < 3; ++tier) {
      const BuildSequenceRow row = RoleRow(unitClass, tier);
      out.WriteRecordLine(slot::kBuildSequence, &row);
    }
  // Rows 0..21 table A of classes 0..21, rows 22..43 table B; the branch tables by role likewise.
  out.WriteHeader(slot::kUnitWeighting, 0);
  for (int row = 0; row < kUnitWeightingRows; ++row) {
    const AiWeightRow weights = Weights(row >= kUnitWeightingRows / 2);
    out.WriteRecordLine(slot::kUnitWeighting, &weights);
  }
  out.WriteHeader(slot::kMissileWeighting, 0);
  for (int row = 0; row < kMissileWeightingRows; ++row) {
    const AiWeightRow weights = Weights(row >= kMissileWeightingRows / 2);
    out.WriteRecordLine(slot::kMissileWeighting, &weights);
  }
  out.WriteHeader(slot::kAiReqResponse, 0);
  for (int kind = 0; kind < kAiRequestResponseRows; ++kind) {
    const AiRequestResponseRow row = ResponseRowOfKind(kind);
    out.WriteRecordLine(slot::kAiReqResponse, &row);
  }
}

}  // namespace scenario
