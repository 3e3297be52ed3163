#pragma once
// The unit panels' deployment switch: the reserve units of a list, or of a hex, are asked onto the
// map (SetDeployMode: command 274 at its due tick); a unit finished by its production with the
// order to deploy when ready loses that order instead when its row was picked. Units that need
// supplies go first, so they claim the region's money before the others.
#include <cstdint>

class Coblistbox;
class CWorld;

// Over the list's enabled rows, or its selected rows (then, with selectNext, the selection moves on
// to the next row). Nothing without a list.
void ToggleListedDeployment(CWorld& world, Coblistbox* list, bool enabledRows, bool selectNext);

// Over the local region's units whose hex is `hex` (0: none).
void ToggleDeploymentAtHex(CWorld& world, uint32_t hex);
