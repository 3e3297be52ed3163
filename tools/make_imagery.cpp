// Writes the sample map's world imagery, painted from the sample's own terrain: the overview
// "GRAPHICS\\Imagery\\Marrowsea.PNG" (four map pixels a pixel) and the detailed tiles
// "GRAPHICS\\Imagery\\W%03d%03d.JPG" (ten pixels to each of the overview's, 1,024 pixels square,
// one every 1,020). Each hex's terrain gets its colour, the shores and the land's borders are
// frayed by a smooth displacement of where each pixel looks, and a fine grain and broad patches
// vary the colours; the cities are grey patches. The map wraps, and so does the paint.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "mapview/hex_geometry.h"
#include "support/argb_canvas.h"
#include "support/content_output.h"
#include "support/scenario_game_data.h"
#include "support/scenario_layout.h"
#include "support/scenario_map.h"
#include "world/world.h"

namespace {

using namespace scenario;

constexpr int kMapPixelsPerOverviewPixel = 4;
constexpr int kDetailFactor = 10;
constexpr int kTileSide = 1024;
constexpr int kTileStep = 1020;
constexpr int kJpegQuality = 85;
constexpr int kMapWidthPx = static_cast<int>(kMapWidth) * hex_geometry::kColumnStep;
constexpr int kMapHeightPx = static_cast<int>(kMapHeight) * hex_geometry::kRowStep;
constexpr int kOverviewWidth = kMapWidthPx / kMapPixelsPerOverviewPixel;
constexpr int kOverviewHeight = kMapHeightPx / kMapPixelsPerOverviewPixel;
constexpr int kDetailWidth = kOverviewWidth * kDetailFactor;
constexpr int kDetailHeight = kOverviewHeight * kDetailFactor;
constexpr double kMapPxPerDetailPx = static_cast<double>(kMapPixelsPerOverviewPixel) / kDetailFactor;
constexpr double kCityRadius = 8.0;  // map pixels

constexpr uint32_t kTerrainColour[terrain::kCount] = {
    0xFF1B3A5Cu,  // deep sea
    0xFF2E6386u,  // coastal water
    0xFF8DA45Au,  // plains
    0xFF3C6632u,  // forest
    0xFF8E7D52u,  // hills
    0xFF8C8884u,  // mountains
    0xFF5B7657u,  // marsh
};
constexpr uint32_t kCityColour = 0xFF8E867Au;

uint32_t Mix(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// Smooth value noise in [0, 1) on a lattice `cell` map pixels apart, wrapping with the map's width.
double Noise(double x, double y, double cell, uint32_t seed) {
  const int period = std::max(1, static_cast<int>(std::lround(kMapWidthPx / cell)));
  const double gx = x / cell, gy = y / cell;
  const int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
  const double fx = gx - ix, fy = gy - iy;
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const auto at = [&](int cx, int cy) {
    const uint32_t wrapped = static_cast<uint32_t>((cx % period + period) % period);
    return static_cast<double>(Mix(wrapped * 0x9E3779B1u ^ static_cast<uint32_t>(cy) * 0x85EBCA77u ^ seed) & 0xFFFF) /
           65536.0;
  };
  const double top = at(ix, iy) * (1 - sx) + at(ix + 1, iy) * sx;
  const double bottom = at(ix, iy + 1) * (1 - sx) + at(ix + 1, iy + 1) * sx;
  return top * (1 - sy) + bottom * sy;
}

uint32_t Scale(uint32_t argb, double factor) {
  const auto channel = [&](int shift) {
    const double value = static_cast<double>((argb >> shift) & 0xFF) * factor;
    return static_cast<uint32_t>(std::clamp(std::lround(value), 0L, 255L)) << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

class Painter {
 public:
  explicit Painter(const CWorld& world) : world_(world) {
    for (const RegionPlan& plan : RegionPlans()) {
      cities_.push_back(HexCentre(plan.capital.spot.column, plan.capital.spot.row));
      for (const CityPlan& city : plan.cities) cities_.push_back(HexCentre(city.spot.column, city.spot.row));
    }
  }

  // The colour at a map point (x may run past the map's width: the map wraps).
  uint32_t At(double x, double y) const {
    // Where the pixel looks: moved by a smooth displacement, so the hexes' straight edges fray.
    const double lookX = x + (Noise(x, y, 23.0, 11) - 0.5) * 14.0;
    const double lookY = std::clamp(y + (Noise(x, y, 23.0, 29) - 0.5) * 14.0, 0.0, kMapHeightPx - 1.0);
    const HexCoord hex = HexAtMapPoint(static_cast<float>(lookX), static_cast<float>(lookY));
    const int column = WrapColumn(hex.column, static_cast<int>(kMapWidth));
    const int row = std::clamp(hex.row, 0, static_cast<int>(kMapHeight) - 1);
    const uint8_t code =
        world_.map.Cell(static_cast<uint32_t>(row) * kMapWidth + static_cast<uint32_t>(column))->terrain;
    uint32_t colour = kTerrainColour[std::min<uint8_t>(code, terrain::kCount - 1)];
    const bool water = code == terrain::kDeepSea || code == terrain::kCoastalWater;
    if (!water && NearCity(x, y)) colour = kCityColour;
    // Broad patches of lighter and darker ground, then a fine grain (calmer on water).
    const double patches = 0.88 + 0.24 * Noise(x, y, 40.0, 47);
    const double grain = 0.94 + (water ? 0.04 : 0.12) * Noise(x, y, 1.6, 83);
    return Scale(colour, patches * grain);
  }

 private:
  bool NearCity(double x, double y) const {
    for (const MapPoint& centre : cities_) {
      double dx = std::fabs(x - centre.x);
      dx = std::min(dx, kMapWidthPx - dx);
      const double dy = y - centre.y;
      const double edge = kCityRadius * (0.75 + 0.5 * Noise(x, y, 5.0, 101));
      if (dx * dx + dy * dy < edge * edge) return true;
    }
    return false;
  }

  const CWorld& world_;
  std::vector<MapPoint> cities_;
};

}  // namespace

int main(int argc, char** argv) {
  if (!EnterContentRoot(argc, argv)) return 1;
  CWorld world;
  world.Reset();
  FillGameData(world);
  BuildScenarioMap(world);
  const Painter painter(world);

  // The whole detailed picture, wrapping across the width; its rows past the bottom repeat the last.
  ArgbCanvas detail(kDetailWidth, kDetailHeight);
  for (int y = 0; y < kDetailHeight; ++y)
    for (int x = 0; x < kDetailWidth; ++x)
      detail.Set(x, y, painter.At((x + 0.5) * kMapPxPerDetailPx, (y + 0.5) * kMapPxPerDetailPx));

  // The overview: each pixel the mean of the ten by ten it stands for.
  ArgbCanvas overview(kOverviewWidth, kOverviewHeight);
  for (int y = 0; y < kOverviewHeight; ++y) {
    for (int x = 0; x < kOverviewWidth; ++x) {
      uint32_t sum[3] = {};
      for (int dy = 0; dy < kDetailFactor; ++dy)
        for (int dx = 0; dx < kDetailFactor; ++dx) {
          const uint32_t p = detail.At(x * kDetailFactor + dx, y * kDetailFactor + dy);
          sum[0] += (p >> 16) & 0xFF;
          sum[1] += (p >> 8) & 0xFF;
          sum[2] += p & 0xFF;
        }
      constexpr uint32_t n = kDetailFactor * kDetailFactor;
      overview.Set(x, y, 0xFF000000u | (sum[0] + n / 2) / n << 16 | (sum[1] + n / 2) / n << 8 | (sum[2] + n / 2) / n);
    }
  }
  const std::string name = kName;
  bool written = SavePng(overview, "GRAPHICS\\Imagery\\" + name + ".PNG");

  const int columns = (kDetailWidth + kTileStep - 1) / kTileStep;
  const int rows = (kDetailHeight + kTileStep - 1) / kTileStep;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      ArgbCanvas tile(kTileSide, kTileSide);
      for (int y = 0; y < kTileSide; ++y) {
        const int fromY = std::min(row * kTileStep + y, kDetailHeight - 1);
        for (int x = 0; x < kTileSide; ++x) tile.Set(x, y, detail.At((column * kTileStep + x) % kDetailWidth, fromY));
      }
      char path[48];
      std::snprintf(path, sizeof path, "GRAPHICS\\Imagery\\W%03d%03d.JPG", column, row);
      written = SaveJpeg(tile, path, kJpegQuality) && written;
    }
  }
  return written ? 0 : 1;
}
