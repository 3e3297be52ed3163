#pragma once
// A player's settings as the peers of a multiplayer game exchange them (system command 108): two
// words, the first holding the region's government type (the posture the player chose) in byte 0,
// its band in byte 1 and its portrait in the high 16 bits, the second the attitude's float bits.
#include <cstdint>

#include "world/net_slot.h"

class CRegion;

// The band an attitude puts the region in: 0 below -0.4, 2 above 0.4, else 1.
uint8_t BandOfAttitude(float attitude);

// The region's settings as one player's record.
PlayerSettingWords PlayerSettingsOfRegion(const CRegion& region);

// A player's record into the region: its government type, band, portrait and attitude. An attitude
// that is not a number leaves the region's attitude and band as they are; a band outside 0..2 is
// taken from the attitude.
void CopyPlayerSettingsToRegion(CRegion& region, const PlayerSettingWords& words);
