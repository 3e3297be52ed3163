#pragma once
// The session settings record that a host sends its peers (network message 0x20003): the rules of
// the session as the player's options set them.
#include <cstdint>
#include <functional>

struct GameOptions;
struct SessionSettingsRecord;

// Zeroes all 168 bytes and fills the record from the options. `multiplayer`: a network session is
// active. `random` draws the session's random number (the C library's generator by default).
void InitSessionSettingsMessage(SessionSettingsRecord& record, const GameOptions& options, bool multiplayer,
                                const std::function<uint32_t()>& random = {});
