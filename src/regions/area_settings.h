#pragma once
// A region's settings for a theatre and for a theatre area (its priorities and focus): two-bit
// fields of the region's byte in the theatre's or the area's record, which the screens choose for
// the hex the player looks at.
#include <cstdint>

class CWorld;

// Which field: the area's bits 0..1 and 2..3, the theatre's bits 0..1, 2..3, 4..5 and 6..7.
inline constexpr int32_t kAreaSettingCount = 6;

// Stores the low two bits of `value` into field `which` of region `region`'s byte in the area and
// theatre of the hex cell `cell`. Nothing for a field, region, cell, theatre or area out of range.
void SetAreaSetting(CWorld& world, uint32_t cell, int32_t which, int32_t value, int32_t region);

// The field as it stands; 0 for any of those out of range.
int32_t AreaSetting(const CWorld& world, uint32_t cell, int32_t which, int32_t region);

// The region's whole byte of the hex cell's area record (`theatreLayer` false: the day's marks and
// the area's settings) or of its theatre record (the theatre's settings). A scheduled action ors
// `orBits` into it when they are not 0, else the byte becomes `value`. Nothing out of range.
void MarkRegionAreaByte(CWorld& world, uint32_t cell, int32_t region, bool theatreLayer, uint8_t orBits, uint8_t value);
uint8_t RegionAreaByte(const CWorld& world, uint32_t cell, int32_t region, bool theatreLayer);
