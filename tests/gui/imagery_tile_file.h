#pragma once
// A tiny one-colour JPEG where world-imagery tile (column, row) belongs below a test's folder,
// named independently of the code under test.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "shell_support/image_fixtures.h"
#include "support/temp_folder.h"

inline void WriteImageryTile(const TempFolder& folder, int column, int row, uint32_t colour) {
  char name[16];
  std::snprintf(name, sizeof name, "W%03d%03d.JPG", column, row);
  folder.Write(std::filesystem::path("GRAPHICS") / "Imagery" / name,
               EncodeTestJpeg(2, 2, std::vector<uint32_t>(4, colour)));
}
