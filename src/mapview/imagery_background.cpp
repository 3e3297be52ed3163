// The background of a map with world imagery, in two stages over the visible map rectangle: the
// coarse picture (the minimap image's 256-pixel tiles, every 252 of its pixels) always, and close
// enough the detailed tiles (1,024-pixel tiles every 1,020 pixels of a picture ten times finer),
// which the background loader brings in as they come into view.
//
// The image sizes decide how many tile columns and rows there are: the coarse table's counts, and
// for the detailed picture ten times the image's size in 1,020-pixel steps. Past the last column of
// a wrapping map the first ones come again, shifted left by what the last tile reaches past the
// picture's edge (for each turn round the map); before the first column (a view left of the seam)
// the last ones, shifted right by the same. Detailed tiles outside the picture are never asked for.
#include "mapview/imagery_background.h"

#include <algorithm>
#include <cmath>

#include "gfx/texture.h"
#include "gui/gui_manager.h"
#include "gui/imagery_tiles.h"
#include "mapview/map_canvas.h"
#include "mapview/map_pass_draws.h"
#include "mapview/map_view.h"
#include "platform/app_settings.h"
#include "world/world.h"

namespace {

constexpr int kDetailFactor = 10;  // detailed picture pixels per coarse picture pixel
constexpr int kDetailStep = 1020;
constexpr int kDetailSide = 1024;
constexpr int kCoarseStep = static_cast<int>(MinimapTextures::kTileStep);
constexpr int kCoarseSide = static_cast<int>(MinimapTextures::kTileSide);
constexpr int kOverlap = 2;  // texels left out on each side where neighbouring tiles overlap

int Nearest(float value) { return static_cast<int>(std::lround(value)); }

// The tiles of `step` pixels over a picture of `size` pixels.
int TilesOver(int size, int step) { return size <= 0 ? 0 : (size + step - 1) / step; }

// The table column of a drawn column and the shift (picture pixels) its copy is drawn with: each
// turn past the last column draws the table again, shifted by what its last tile overhangs.
struct TableColumn {
  int column = 0;
  int shift = 0;
};

TableColumn ColumnOf(int column, int count, int step, int pictureWidth) {
  const int turns = column >= 0 ? column / count : -((-column - 1) / count + 1);  // rounded down
  return {column - turns * count, turns * (count * step - pictureWidth)};
}

// The piece of a tile `side` texels square at (column, row) of a stage whose tiles start every
// `step` picture pixels, `perPixelX` and `perPixelY` map pixels a picture pixel: all but the
// overlap on its left and top.
ImageryPiece PieceOf(DeviceTexture* texture, int column, int row, int shift, int step, int side, float perPixelX,
                     float perPixelY, float mapHeightPx) {
  ImageryPiece piece;
  piece.texture = texture;
  piece.source = {kOverlap, kOverlap, side, side};
  piece.left = static_cast<float>(column * step + kOverlap - shift) * perPixelX;
  piece.width = static_cast<float>(side - kOverlap) * perPixelX;
  piece.height = static_cast<float>(side - kOverlap) * perPixelY;
  piece.bottom = mapHeightPx - static_cast<float>(row * step + kOverlap) * perPixelY - piece.height;
  return piece;
}

}  // namespace

uint32_t ImageryDetailDivisor(const CApp& app) { return std::max<uint32_t>(app.mapDetailLevel, 1); }

bool ImageryDetailShown(float zoom, float ratioX, uint32_t divisor) {
  return zoom < ratioX / static_cast<float>(std::max<uint32_t>(divisor, 1)) + 0.1f;
}

void DrawImageryBackground(CMapView& view, MapCanvas& canvas, ImageryTiles& tiles, uint32_t frameTick, uint32_t divisor,
                           uint32_t loadedLimit) {
  const MinimapTextures& coarse = view.minimapTextures;
  const float ratioX = view.minimapRatioX, ratioY = view.minimapRatioY;
  const int imageWidth = static_cast<int>(coarse.ImageWidth()), imageHeight = static_cast<int>(coarse.ImageHeight());
  if (ratioX <= 0.0f || ratioY <= 0.0f || coarse.TilesAcross() == 0) return;
  const bool wraps = view.TheWorld().map.Wraps();

  // Coarse stage.
  {
    const int count = coarse.TilesAcross();
    const int c0 = Nearest(view.visibleLeft / ratioX) / kCoarseStep;
    int c1 = Nearest(view.visibleRight / ratioX) / kCoarseStep + 1;
    if (wraps && c1 >= count) ++c1;
    if (!wraps) c1 = std::min(c1, count);
    const int r0 = std::max(0, Nearest(view.visibleTop / ratioY) / kCoarseStep);
    const int r1 =
        std::min({Nearest(view.visibleBottom / ratioY) / kCoarseStep + 1, coarse.TilesDown(), MinimapTextures::kRows});
    for (int c = wraps ? c0 : std::max(c0, 0); c < c1; ++c) {
      const TableColumn at = ColumnOf(c, count, kCoarseStep, imageWidth);
      for (int r = r0; r < r1; ++r) {
        const Texture* tile = coarse.Tile(at.column, r);
        if (tile == nullptr || tile->DeviceTex() == nullptr) continue;
        canvas.Imagery(
            PieceOf(tile->DeviceTex(), c, r, at.shift, kCoarseStep, kCoarseSide, ratioX, ratioY, view.mapHeightPx));
      }
    }
  }

  // The detailed tiles take their scale from the coarse picture: only the imagery's own overview has it.
  if (!view.minimapShowsImagery || !ImageryDetailShown(view.zoom, ratioX, divisor)) return;

  // Detailed stage.
  tiles.BeginFrame();
  const float detailX = ratioX / kDetailFactor, detailY = ratioY / kDetailFactor;  // map pixels per picture pixel
  const int pictureWidth = imageWidth * kDetailFactor;
  const int count = std::min(TilesOver(pictureWidth, kDetailStep), ImageryTiles::kColumns);
  const int rows = std::min(TilesOver(imageHeight * kDetailFactor, kDetailStep), ImageryTiles::kRows);
  const int c0 = Nearest(view.visibleLeft / detailX) / kDetailStep;
  int c1 = static_cast<int>(std::ceil(Nearest(view.visibleRight / detailX) / static_cast<float>(kDetailStep))) + 1;
  if (wraps && c1 >= count) ++c1;
  if (!wraps) c1 = std::min(c1, count);
  const int r0 = std::max(0, Nearest(view.visibleTop / detailY) / kDetailStep);
  const int r1 = std::min(
      static_cast<int>(std::ceil(Nearest(view.visibleBottom / detailY) / static_cast<float>(kDetailStep))) + 1, rows);
  for (int c = wraps ? c0 : std::max(c0, 0); c < c1 && count > 0; ++c) {
    const TableColumn at = ColumnOf(c, count, kDetailStep, pictureWidth);
    for (int r = r0; r < r1; ++r) {
      DeviceTexture* texture = tiles.MarkInView(at.column, r, frameTick);
      if (texture == nullptr) continue;
      canvas.Imagery(PieceOf(texture, c, r, at.shift, kDetailStep, kDetailSide, detailX, detailY, view.mapHeightPx));
    }
  }
  tiles.EndFrame(frameTick, loadedLimit);
}

void DrawImageryBackground(CMapView& view, MapCanvas& canvas) {
  CGuiManager& gui = view.Gui();
  DrawImageryBackground(view, canvas, gui.imageryTiles, gui.frameTick, ImageryDetailDivisor(App()), App().mapTilesHigh);
}
