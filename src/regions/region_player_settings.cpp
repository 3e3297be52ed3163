#include "regions/region_player_settings.h"

void CopyPlayerSettingsToRegion(CRegion&, const PlayerSettingWords&) {}
