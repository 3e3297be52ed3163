#pragma once
// How much of one product a single hex yields, as the screens show it: the urban output of a city,
// the output of the hex's terrain resource and the output of the facilities standing on it, each by
// the hex's development, then by the owner's production multiplier, and never more than the local
// player's GDP buys at the player's price of the product.
#include <cstdint>

class CWorld;

// Where the estimate is asked: the map editor finds facilities by the hex's units, a game by the
// hex's occupancy and weights the hex's population by its owner (when that weighting is settled).
enum class HexEstimateMode { kMapEditor, kMenu, kGame };

// The estimate for cell `cell` and product 0..10 (0 for a product outside them, for a cell off the
// map or without a world economy table). Reads the world without changing it; the caller holds the
// simulation lock so that the hex's unit chain and the regions' figures stay still.
float GetHexValue(const CWorld& world, uint32_t cell, int product, HexEstimateMode mode);
