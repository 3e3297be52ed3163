#pragma once
// What a hex's development and resources give its yield: shared by the daily hex pass and the
// screens' estimate of one hex's output.
#include <cstdint>

struct HexCell;

// The factor a hex's development (its coverage byte, 0..255) gives its yield: from 0.6666666 up;
// on a hex of the second wear form from a third up, raised by its level when its owner also holds
// its second region byte (`ownerHoldsIt`).
float HexDevelopmentFactor(const HexCell& hex, uint8_t development, bool ownerHoldsIt);

// The resource level 0..3 of product p in a hex's value entry; products 8 and above have none (0).
int HexResourceLevel(uint32_t entry, int product);
