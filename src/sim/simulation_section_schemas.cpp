// Schemas of the simulation's own sections: the AI tables and the scheduled actions.
#include "data/schema_build.h"
#include "sim/simulation_sections.h"
#include "world/ai_tables.h"
#include "world/scheduled_action.h"

namespace {

using F = FieldType;

constexpr DataField kBuildSequence[] = {Column<BuildSequenceRow, &BuildSequenceRow::steps>(F::kUInt32, 16),
                                        EndOfSchema()};
// Shared by the unit and missile weighting sections, so a change to this layout alters both.
constexpr DataField kWeighting[] = {Column<AiWeightRow, &AiWeightRow::weights>(F::kFloat, 30), EndOfSchema()};
constexpr DataField kAiReqResponse[] = {Column<AiRequestResponseRow, &AiRequestResponseRow::values>(F::kInt32, 24),
                                        EndOfSchema()};

using X = ScheduledAction;
// The flags of one actionFlags word are split in two lists because the arguments and values
// columns stand between them in a record.
constexpr uint32_t kActionFlagMasks[] = {0x1, 0x2, 0x4, 0x8, 0x10};
constexpr uint32_t kActionLateFlagMasks[] = {0x20, 0x40, 0x80, 0x100};
// The joined pieces follow the record's column order: six plain fields, the first five flags, four
// arguments, four values, then the last four flags. Moving a piece would make columns land in the
// wrong fields.
constexpr auto kSEvents =
    JoinFields(Fields(Column<X, &X::dueTick>(F::kUInt32), Column<X, &X::randomModulo>(F::kUInt32),
                      Column<X, &X::actionCode>(F::kUInt32), Column<X, &X::eventId>(F::kInt32),
                      Column<X, &X::actingRegionId>(F::kInt32), Column<X, &X::otherRegionId>(F::kInt32)),
               FlagColumns<X, &X::actionFlags>(kActionFlagMasks),
               Fields(Column<X, &X::arguments>(F::kInt32, 4), Column<X, &X::values>(F::kFloat, 4)),
               FlagColumns<X, &X::actionFlags>(kActionLateFlagMasks), Fields(EndOfSchema()));

// Each slot listed here also needs a branch in SimulationSectionSupply::BeginRecord, which returns
// null for a slot it doesn't know.
constexpr SectionDefinition kSections[] = {
    {section_slot::kBuildSequence, "BUILDSEQUENCE", kBuildSequence},
    {section_slot::kUnitWeighting, "UNITWEIGHTING", kWeighting},
    {section_slot::kMissileWeighting, "MISSILEWEIGHTING", kWeighting},
    {section_slot::kAiReqResponse, "AIREQRESPONSE", kAiReqResponse},
    {section_slot::kSEvents, "SEVENTS", kSEvents},
};

}  // namespace

std::span<const SectionDefinition> SimulationSectionDefinitions() { return kSections; }
