#pragma once
// How the region AI posts a game command for a region: the four argument words set, the rest of the
// record as made; sent to the peers. False when the region may not be commanded here (the AI then
// drops the command and does not try again).
#include <cstdint>

class CWorld;

bool PostAiCommand(CWorld& world, int region, uint32_t code, uint32_t arg0, int32_t arg1, int32_t arg2, int32_t arg3,
                   uint8_t byte0 = 0, uint8_t byte1 = 0);
