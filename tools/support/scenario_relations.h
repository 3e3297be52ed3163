#pragma once
// The sample's starting relations between its regions ("CVPREL"): two alliances, the bloc leaders'
// rivalry and the border quarrels round the inner sea.
#include "data/schema_writer.h"

namespace scenario {

void WriteStartRelations(CSchemaWriter& out);

}  // namespace scenario
