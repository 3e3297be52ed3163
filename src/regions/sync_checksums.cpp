#include "regions/sync_checksums.h"

void CompareSyncChecksums(CWorld&, int, int, uint32_t, std::vector<uint8_t>) {}
