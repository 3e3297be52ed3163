#pragma once
// A unit's route as a game part stores it: the 64-byte head, its word 60 counting the step
// directions of the segment under way that follow it. A loaded unit goes on with the steps it had,
// so a loaded game walks as the game that saved it would have.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/unit_path.h"

// The stored bytes of `path` into `out` (its room reused from one route to the next).
void StoreRoute(const CUnitPath& path, std::vector<uint8_t>& out);

// The route that stored bytes hold, or null when they hold no head. Steps that do not match the head
// (another count, more than a search plans, a direction past 5) are dropped, as are the missing
// steps of files written before steps were stored: the unit plans the rest of its segment again.
std::unique_ptr<CUnitPath> LoadStoredRoute(const std::string& bytes);
