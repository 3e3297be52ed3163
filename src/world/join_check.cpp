/*
 * Accepts the 48-byte block and returns without reading it.
 */
#include "world/join_check.h"

void CompareFileChecksums(CWorld&, std::span<const uint8_t, 48>) {}
