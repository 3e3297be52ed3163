#pragma once
// The schemas of the game's sections, by area; each returns the schema of its own slots and an
// empty span for every other slot.
#include <cstdint>
#include <span>

#include "data/data_field.h"

std::span<const DataField> UnitAndTerrainSchema(int slot);
std::span<const DataField> RegionSchema(int slot);
std::span<const DataField> GameDataSchema(int slot);
std::span<const DataField> SessionSchema(int slot);
std::span<const DataField> InterfaceSchema(int slot);
// Whether a screen object of type `objectType` carries the keys of objects of type `keyType`.
bool ObjectCarriesKeysOf(int32_t objectType, int32_t keyType);
std::span<const DataField> TableSchema(int slot);
std::span<const DataField> LocalizeSchema();
std::span<const DataField> OptionsSchema();
