#pragma once
// The sample's tables for the computer players' unit purchases: the role table that fills a base's
// places ("BUILDSEQUENCE") and the weights that pick a type of a class or a branch ("UNITWEIGHTING",
// "MISSILEWEIGHTING").
#include "data/schema_writer.h"

namespace scenario {

void WriteAiTables(CSchemaWriter& out);

}  // namespace scenario
