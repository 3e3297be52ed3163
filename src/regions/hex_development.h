#pragma once
// What a hex's development and resources give its yield: shared by the daily hex pass and the
// screens' estimate of one hex's output.
#include <cstdint>

struct HexCell;

// The factor a hex's development (its coverage byte, 0..255) gives its yield: from 0.6666666 up;
// on a hex of the second wear form from a third up, raised by its level when its owner also holds
// its second region byte (`ownerHoldsIt`).
float HexDevelopmentFactor(const HexCell& hex, uint8_t development, bool ownerHoldsIt);

// A city's people count toward its output up to this many, each for this share of a product's
// urban production; product 7 takes the owner's city factor (entry 9 of its factor row) too.
inline constexpr float kCityPopulationCap = 50000.0f;
inline constexpr float kCityRate = 2e-5f;
inline constexpr int kCityFactorProduct = 7;
inline constexpr int kCityFactor = 9;
// A product whose world-market row has this "bwmterrain" bit comes from the hex's terrain resource.
inline constexpr uint32_t kTerrainProduct = 0x1;

// The share of its terrain resource's output a hex of `population` people yields: from a fifth on
// an unpeopled hex up to all of it from 500 people.
float TerrainPopulationShare(float population);

// The resource level 0..3 of product p in a hex's value entry; products 8 and above have none (0).
int HexResourceLevel(uint32_t entry, int product);
