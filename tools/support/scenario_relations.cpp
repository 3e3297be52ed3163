#include "support/scenario_relations.h"

#include <cstdint>

#include "regions/region_sections.h"
#include "world/region_relation_row.h"

namespace scenario {

namespace {

constexpr int32_t kNoTreaty = 0;
constexpr int32_t kAlliance = 1;

// Between two regions, both ways: the treaty they start with and the opinion, regard and tension
// each holds of the other.
struct StartRelation {
  int32_t first;
  int32_t second;
  int32_t treaty;
  float opinion;
  float regard;
  float tension;
};

// North shore 10, 20, 30, 40 west to east; south shore 50, 60, 70. The bloc leaders 10 and 60 each
// have an ally beside them; Orun Tal and Brenmark quarrel across the water between them, Brenmark and
// Quarrow across the sea, Sidrana and Ishmerre over the eastern straits; Sidrana and Brenmark are
// bitter enemies over their land border (a tension that takes more than a year to ease below the
// brink of war); Orun Tal and Vellhoek, of one bloc, trade as friends.
constexpr StartRelation kRelations[] = {
    {10, 20, kAlliance, 0.6f, 0.5f, 0.0f},   {60, 50, kAlliance, 0.6f, 0.5f, 0.0f},
    {10, 60, kNoTreaty, -0.9f, -0.8f, 1.0f}, {20, 30, kNoTreaty, -0.5f, -0.4f, 0.8f},
    {30, 60, kNoTreaty, -0.3f, -0.2f, 0.6f}, {40, 70, kNoTreaty, -0.2f, -0.2f, 0.5f},
    {40, 30, kNoTreaty, -1.0f, -1.0f, 1.3f}, {20, 50, kNoTreaty, 0.9f, 0.85f, 0.0f},
};

void WriteRow(CSchemaWriter& out, int32_t region, int32_t other, int32_t treaty, const StartRelation& relation) {
  const RegionRelationRow row{region, {other, treaty}, {relation.opinion, relation.regard, relation.tension}};
  out.WriteHeader(section_slot::kCvpRel, region);
  out.WriteRecordLine(section_slot::kCvpRel, &row);
}

}  // namespace

void WriteStartRelations(CSchemaWriter& out) {
  for (const StartRelation& relation : kRelations) {
    // The treaty is laid down for both parties by the first row.
    WriteRow(out, relation.first, relation.second, relation.treaty, relation);
    WriteRow(out, relation.second, relation.first, kNoTreaty, relation);
  }
}

}  // namespace scenario
