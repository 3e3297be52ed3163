// Draws what the map's passes draw with: the terrain atlas "GRAPHICS\\TBITS.PNG" (a patterned hex
// per terrain kind of the sample world, 32-pixel cells, 16 to a row), the map atlas
// "GRAPHICS\\UGBITS0.PNG" (the border pieces, the highlight ring, the grid, the overlay fill, the
// hotspot, the unit dot and the route pieces, white so the passes' colours tint them), the unit meshes
// "GRAPHICS\\MESHES\\UNIT%03d.x" with their solid-colour textures, the flat symbol mesh
// "FlatMesh.x" and the symbol textures "StarRel.dds" (a star) and "ColTx.dds" (a disc). A game's
// start also opens sheets no pass draws from (the hex mask "HEXALPHA128.PNG", "LINE.PNG", the
// unit-group sheets 1 to 4, "UBITS.PNG"): each is a 1 by 1 clear picture, so that every file opened
// is there. Usage: make_map_graphics [content root].
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "mapview/border_pieces.h"
#include "mapview/hex_sprites.h"
#include "mapview/unit_routes.h"
#include "platform/files.h"
#include "support/argb_canvas.h"
#include "support/content_output.h"
#include "support/scenario_layout.h"
#include "support/scenario_pictures.h"
#include "support/x_mesh_text.h"
#include "world/hex_position.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// A band along the edge from a to b, `width` thick, on the side toward `inside`.
void EdgeBand(ArgbCanvas& canvas, CanvasPoint a, CanvasPoint b, CanvasPoint inside, double width, uint32_t argb) {
  const auto toward = [&](CanvasPoint p) {
    const double dx = inside.x - p.x, dy = inside.y - p.y, length = std::sqrt(dx * dx + dy * dy);
    return CanvasPoint{p.x + dx / length * width, p.y + dy / length * width};
  };
  const std::vector<CanvasPoint> band = {a, b, toward(b), toward(a)};
  canvas.FillPolygon(band, argb);
}

// ---- Terrain atlas ----

struct TerrainLook {
  uint32_t base, mark;
};
constexpr std::array<TerrainLook, scenario::terrain::kCount> kTerrainLooks = {{
    {0xFF1E3F7Au, 0xFF2D5798u},  // deep sea: waves
    {0xFF3D79B8u, 0xFF5A94CCu},  // coastal waters: waves
    {0xFF9CC46Au, 0xFF86B058u},  // plains: dots
    {0xFF3F7A34u, 0xFF2C5C25u},  // forest: trees
    {0xFFB89A62u, 0xFF98794Au},  // hills: humps
    {0xFF8A8A8Cu, 0xFFE8E8ECu},  // mountains: peaks with snow
    {0xFF6E7E4Au, 0xFF4A6A6Au},  // marsh: reeds over water
}};

void TerrainTile(ArgbCanvas& canvas, int index, const TerrainLook& look) {
  const double left = (index % 16) * 32.0, top = (index / 16) * 32.0;
  const double cx = left + 16.0, cy = top + 16.0;
  // The hex of the 30-pixel sprite in a 32-pixel cell, a little larger so neighbours meet.
  const double scale = 32.0 / 30.0;
  canvas.FillPolygon(HexCorners(cx, cy, 13.0 * scale, 12.0 * scale), look.base);
  switch (index) {
    case scenario::terrain::kDeepSea:
    case scenario::terrain::kCoastalWater:
      for (const double y : {cy - 5.0, cy + 3.0})
        for (const double x : {cx - 6.0, cx + 2.0})
          canvas.FillPolygon(
              std::vector<CanvasPoint>{
                  {x, y}, {x + 3, y - 1.5}, {x + 6, y}, {x + 6, y + 1.2}, {x + 3, y - 0.3}, {x, y + 1.2}},
              look.mark);
      break;
    case scenario::terrain::kPlains:
      for (const double dx : {-6.0, 0.0, 6.0})
        for (const double dy : {-5.0, 1.0, 7.0})
          canvas.FillRing({cx + dx + (dy > 0 ? 3 : 0), cy + dy - 1}, 1.2, 0, look.mark);
      break;
    case scenario::terrain::kForest:
      for (const CanvasPoint p : {CanvasPoint{cx - 5, cy - 3}, CanvasPoint{cx + 5, cy - 3}, CanvasPoint{cx, cy + 4}})
        canvas.FillRing(p, 4.0, 0, look.mark);
      break;
    case scenario::terrain::kHills:
      for (const CanvasPoint p : {CanvasPoint{cx - 5, cy + 2}, CanvasPoint{cx + 5, cy + 2}, CanvasPoint{cx, cy - 5}})
        canvas.FillRing(p, 4.5, 3.0, look.mark);
      break;
    case scenario::terrain::kMountains:
      canvas.FillPolygon(std::vector<CanvasPoint>{{cx - 9, cy + 6}, {cx - 2, cy - 7}, {cx + 5, cy + 6}}, 0xFF5E5E62u);
      canvas.FillPolygon(std::vector<CanvasPoint>{{cx - 4, cy - 3}, {cx - 2, cy - 7}, {cx, cy - 3}}, look.mark);
      canvas.FillPolygon(std::vector<CanvasPoint>{{cx + 1, cy + 6}, {cx + 6, cy - 2}, {cx + 10, cy + 6}}, 0xFF6E6E72u);
      break;
    case scenario::terrain::kMarsh:
      for (const double dy : {-5.0, 0.0, 5.0})
        for (const double dx : {-7.0, 1.0}) {
          const double x = cx + dx + (dy == 0.0 ? 3 : 0);
          canvas.FillPolygon(
              std::vector<CanvasPoint>{{x, cy + dy}, {x + 6, cy + dy}, {x + 6, cy + dy + 1.2}, {x, cy + dy + 1.2}},
              look.mark);
        }
      break;
  }
}

bool DrawTerrainAtlas() {
  ArgbCanvas canvas(512, 512);
  for (int i = 0; i < scenario::terrain::kCount; ++i) TerrainTile(canvas, i, kTerrainLooks[static_cast<size_t>(i)]);
  // Terrain codes are the low 5 bits of a cell: those the sample world does not use, a plain grey hex.
  for (int i = scenario::terrain::kCount; i < 32; ++i) {
    const double cx = (i % 16) * 32.0 + 16.0, cy = (i / 16) * 32.0 + 16.0;
    canvas.FillPolygon(HexCorners(cx, cy, 13.0 * 32 / 30, 12.0 * 32 / 30), 0xFF9A9A9Au);
  }
  return SavePng(canvas, "GRAPHICS\\TBITS.PNG");
}

// ---- Map atlas ----

// A 64-pixel cell holding a 30 (or 32) map-pixel sprite: its scale and where the hex centre falls.
struct CellFrame {
  double left, top, scale;
  CanvasPoint Centre() const { return {left + 15.0 * scale, top + 15.0 * scale}; }
};

void BorderPiece(ArgbCanvas& canvas, int piece) {
  const platform::Rect cell = hex_cells::BorderPiece(piece);
  // A border sprite is 32 map pixels over 64: two cell pixels to a map pixel.
  const CellFrame frame{static_cast<double>(cell.left), static_cast<double>(cell.top), 2.0};
  const CanvasPoint c = frame.Centre();
  const std::vector<CanvasPoint> corners = HexCorners(c.x, c.y, 12.0 * frame.scale, 11.0 * frame.scale);
  // The side toward direction d lies between these corners (left, upper left, upper right, right,
  // lower right, lower left).
  constexpr int kSideCorners[6][2] = {{0, 1}, {1, 2}, {2, 3}, {5, 0}, {4, 5}, {3, 4}};
  const uint32_t sides = BorderPieceSides(piece);
  for (int d = 0; d < 6; ++d)
    if (sides & (1u << d))
      EdgeBand(canvas, corners[static_cast<size_t>(kSideCorners[d][0])],
               corners[static_cast<size_t>(kSideCorners[d][1])], c, 5.0, kWhite);
}

CellFrame SpriteCell(const platform::Rect& cell) {
  return {static_cast<double>(cell.left), static_cast<double>(cell.top), 64.0 / 30.0};
}

// The route pieces of the units' paths and of the routes laid out (styles 0 and 1): a stub from the hex centre to the
// middle of one side, and a bend from one side's middle through the centre to another's, so that the pieces of
// neighbouring hexes meet at their shared side.
void RoutePieces(ArgbCanvas& canvas) {
  // The middles of the sides toward directions 0..5 (up-left, up, up-right, down-left, down,
  // down-right) from the centre, in map pixels (y down): half the way to the neighbour's centre.
  constexpr CanvasPoint kSide[6] = {{-9.0, -5.5}, {0.0, -11.0}, {9.0, -5.5}, {-9.0, 5.5}, {0.0, 11.0}, {9.0, 5.5}};
  constexpr double kHalfWidth = 1.5;
  const auto band = [&](const CellFrame& f, CanvasPoint from, CanvasPoint to) {
    const CanvasPoint c = f.Centre();
    const CanvasPoint a{c.x + from.x * f.scale, c.y + from.y * f.scale}, b{c.x + to.x * f.scale, c.y + to.y * f.scale};
    const double dx = b.x - a.x, dy = b.y - a.y, length = std::sqrt(dx * dx + dy * dy);
    const double nx = -dy / length * kHalfWidth * f.scale, ny = dx / length * kHalfWidth * f.scale;
    const std::vector<CanvasPoint> quad = {
        {a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
    canvas.FillPolygon(quad, kWhite);
    canvas.FillRing(c, kHalfWidth * f.scale, 0.0, kWhite);
  };
  for (int style = 0; style <= kPathRouteStyle; ++style) {
    const auto cellFrame = [style](int entry, int exit) {
      const platform::Rect cell = RoutePieceCell(style, entry, exit);
      return CellFrame{static_cast<double>(cell.left), static_cast<double>(cell.top), 64.0 / 30.0};
    };
    for (int d = 0; d < 6; ++d) band(cellFrame(kNoDirection, d), {0.0, 0.0}, kSide[d]);
    for (int e = 0; e < 6; ++e)
      for (int x = e + 1; x < 6; ++x) {
        const CellFrame f = cellFrame(e, x);
        band(f, kSide[e], {0.0, 0.0});
        band(f, {0.0, 0.0}, kSide[x]);
      }
  }
}

bool DrawMapAtlas() {
  ArgbCanvas canvas(1024, 1024);
  for (int piece = 0; piece < hex_cells::kBorderPieces; ++piece) BorderPiece(canvas, piece);
  const auto hexOf = [](const CellFrame& f, double grow) {
    const CanvasPoint c = f.Centre();
    return HexCorners(c.x, c.y, (12.0 + grow) * f.scale, (11.0 + grow) * f.scale);
  };
  // The ring of the highlights: a thick outline; the grid: a thin one.
  for (const auto& [cell, width] : {std::pair{hex_cells::kRing, 5.0}, std::pair{hex_cells::kGrid, 2.0}}) {
    const CellFrame f = SpriteCell(cell);
    const std::vector<CanvasPoint> corners = hexOf(f, 0.0);
    for (size_t i = 0; i < 6; ++i) EdgeBand(canvas, corners[i], corners[(i + 1) % 6], f.Centre(), width, kWhite);
  }
  canvas.FillPolygon(hexOf(SpriteCell(hex_cells::kFill), 0.0), kWhite);
  const CellFrame hotspot = SpriteCell(hex_cells::kHotspot);
  canvas.FillRing(hotspot.Centre(), 18.0, 13.0, kWhite);
  canvas.FillRing(hotspot.Centre(), 5.0, 0.0, kWhite);
  canvas.FillRing(SpriteCell(hex_cells::kUnitDot).Centre(), 9.0, 0.0, kWhite);
  RoutePieces(canvas);
  return SavePng(canvas, "GRAPHICS\\UGBITS0.PNG");
}

// ---- Meshes and their textures ----

XMeshText UnitShape(scenario::UnitShape shape) {
  XMeshText mesh;
  switch (shape) {
    case scenario::UnitShape::kInfantry:  // a standing figure: body and head
      mesh.AddBox(0.0f, 0.35f, 0.0f, 0.45f, 0.7f, 0.3f);
      mesh.AddBox(0.0f, 0.85f, 0.0f, 0.25f, 0.25f, 0.25f);
      mesh.AddBox(-0.35f, 0.3f, 0.0f, 0.25f, 0.6f, 0.25f);
      mesh.AddBox(0.35f, 0.3f, 0.0f, 0.25f, 0.6f, 0.25f);
      break;
    case scenario::UnitShape::kArmour:  // a low hull, a turret and a gun
      mesh.AddBox(0.0f, 0.15f, 0.0f, 0.7f, 0.3f, 1.0f);
      mesh.AddBox(0.0f, 0.4f, 0.05f, 0.45f, 0.2f, 0.45f);
      mesh.AddBox(0.0f, 0.4f, -0.4f, 0.1f, 0.1f, 0.5f);
      break;
    case scenario::UnitShape::kShip:  // a long hull with a bridge
      mesh.AddBox(0.0f, 0.1f, 0.0f, 0.4f, 0.2f, 1.2f);
      mesh.AddBox(0.0f, 0.1f, -0.65f, 0.2f, 0.2f, 0.2f);
      mesh.AddBox(0.0f, 0.35f, 0.1f, 0.25f, 0.3f, 0.3f);
      break;
    case scenario::UnitShape::kAircraft:  // fuselage, wings and tail: a cross
      mesh.AddBox(0.0f, 0.1f, 0.0f, 0.18f, 0.15f, 1.1f);
      mesh.AddBox(0.0f, 0.1f, -0.05f, 1.1f, 0.06f, 0.28f);
      mesh.AddBox(0.0f, 0.1f, 0.45f, 0.45f, 0.05f, 0.15f);
      break;
    case scenario::UnitShape::kStructure:  // a walled base with two towers
      mesh.AddBox(0.0f, 0.1f, 0.0f, 0.9f, 0.2f, 0.9f);
      mesh.AddBox(-0.25f, 0.4f, -0.25f, 0.25f, 0.6f, 0.25f);
      mesh.AddBox(0.25f, 0.3f, 0.25f, 0.3f, 0.4f, 0.3f);
      break;
  }
  return mesh;
}

bool DrawMeshes() {
  bool written = true;
  for (const scenario::PictureSpec& spec : scenario::PictureSpecs()) {
    char name[48];
    const int number = static_cast<int>(spec.shape);
    std::snprintf(name, sizeof name, "GRAPHICS\\MESHES\\UNIT%03d", number);
    written = SaveText(UnitShape(spec.shape).Text("Unit", ""), std::string(name) + ".x") && written;
    written = SaveDds(ArgbCanvas(8, 8, spec.colour), std::string(name) + ".DDS") && written;
  }
  XMeshText flat;
  flat.AddFlatSquare(0.0f, 0.25f);
  written = SaveText(flat.Text("Flat", ""), "GRAPHICS\\MESHES\\FlatMesh.x") && written;

  ArgbCanvas star(64, 64);
  std::vector<CanvasPoint> points;
  for (int i = 0; i < 10; ++i) {
    const double angle = -kPi / 2 + i * kPi / 5, radius = i % 2 == 0 ? 30.0 : 12.5;
    points.push_back({32.0 + radius * std::cos(angle), 33.0 + radius * std::sin(angle)});
  }
  star.FillPolygon(points, kWhite);
  written = SaveDds(star, "GRAPHICS\\MESHES\\StarRel.dds") && written;
  ArgbCanvas disc(64, 64);
  disc.FillRing({32.0, 32.0}, 26.0, 0.0, kWhite);
  return SaveDds(disc, "GRAPHICS\\MESHES\\ColTx.dds") && written;
}

bool BlankMapFiles() {
  for (const char* path :
       {"GRAPHICS\\HEXALPHA128.PNG", "GRAPHICS\\LINE.PNG", "GRAPHICS\\UGBITS1.PNG", "GRAPHICS\\UGBITS2.PNG",
        "GRAPHICS\\UGBITS3.PNG", "GRAPHICS\\UGBITS4.PNG", "GRAPHICS\\UBITS.PNG"}) {
    if (!SaveBlankPng(path)) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!EnterContentRoot(argc, argv)) return 1;
  bool written = DrawTerrainAtlas();
  written = DrawMapAtlas() && written;
  written = DrawMeshes() && written;
  written = BlankMapFiles() && written;
  return written ? 0 : 1;
}
