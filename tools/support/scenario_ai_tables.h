#pragma once
// The sample's tables for the computer players: the role table that fills a base's places
// ("BUILDSEQUENCE"), the weights that pick a type of a class or a branch ("UNITWEIGHTING",
// "MISSILEWEIGHTING"), and the classes that answer each kind of request ("AIREQRESPONSE").
#include "data/schema_writer.h"

namespace scenario {

void WriteAiTables(CSchemaWriter& out);

}  // namespace scenario
