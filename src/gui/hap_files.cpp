#include "gui/hap_files.h"

Cobjects* OpenHap(const char*, Cobjects*) { return nullptr; }
