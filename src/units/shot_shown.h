#pragma once
// What this machine's player is shown of a shot between two units: a flash where it was fired and a
// burst where it landed, when the player sees either unit's hex. Like a loss, it reads only this
// machine's own view and changes nothing the game computes.
#include <optional>

#include "world/game_shell_port.h"

class CUnitList;
class CWorld;

// The shot from `attacker` at `target` as the player would be shown it, or nothing when neither
// hex is seen. Taken before the hit, which may remove the target.
std::optional<ShotShown> SeenShot(const CWorld& world, const CUnitList& attacker, const CUnitList& target);
