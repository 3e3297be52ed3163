#pragma once
// The schemas of the game's sections, by area; each returns the schema of its own slots and an
// empty span for every other slot.
#include <span>

#include "data/data_field.h"

std::span<const DataField> UnitAndTerrainSchema(int slot);
std::span<const DataField> RegionSchema(int slot);
std::span<const DataField> GameDataSchema(int slot);
std::span<const DataField> SessionSchema(int slot);
std::span<const DataField> InterfaceSchema(int slot);
std::span<const DataField> TableSchema(int slot);
std::span<const DataField> LocalizeSchema();
std::span<const DataField> OptionsSchema();
