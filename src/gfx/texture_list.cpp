#include "gfx/texture_list.h"

void FreeTextureList() {}
