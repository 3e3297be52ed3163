#pragma once
// The seeds of the game-part and saved-game fuzz targets, made by the program's own writers:
//   <folder>/gam/<seed> and <folder>/sav/<seed>. Stamps are cleared, so every run gives the same bytes.
#include <filesystem>

void WriteGamePartSeeds(const std::filesystem::path& folder);
