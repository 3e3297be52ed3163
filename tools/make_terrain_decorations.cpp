// Draws what the map's decoration pass lays over world imagery: the flat terrain mesh
// "GRAPHICS\\MESHES\\TER000.x" (a square one and a half across, its own texture "TER000.DDS" clear,
// so a layer without a decal shows nothing), the decals "TER001.DDS" .. "TER004.DDS" of the sample's
// forest, hills, mountains and marsh, the road and rail pieces "Road0.DDS" .. "Road3.DDS" and
// "Rail0.DDS" .. "Rail3.DDS" (a straight, ends two apart, neighbouring ends, a stub from the
// centre), the forest's tree mesh "TER001.x" with its texture "TER005.DDS" and the hex mask
// "HexMask.dds". The flat mesh is drawn four times its size for a decal,
// so a decal covers a hex and its neighbours' near halves and the mask's hex is the middle half of
// its picture; a road piece covers about one hex. Usage: make_terrain_decorations [content root].
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/argb_canvas.h"
#include "support/content_output.h"
#include "support/x_mesh_text.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kSide = 64;
constexpr double kCentre = kSide / 2.0;

// A band from the centre out along `angle` (radians, y down), `halfWidth` to each side, with a disc
// at the centre so that arms meet cleanly.
void Arm(ArgbCanvas& canvas, double angle, double halfWidth, uint32_t argb) {
  const double dx = std::cos(angle), dy = std::sin(angle), reach = kCentre + 2.0;
  const std::vector<CanvasPoint> band = {{kCentre - dy * halfWidth, kCentre + dx * halfWidth},
                                         {kCentre + dx * reach - dy * halfWidth, kCentre + dy * reach + dx * halfWidth},
                                         {kCentre + dx * reach + dy * halfWidth, kCentre + dy * reach - dx * halfWidth},
                                         {kCentre + dy * halfWidth, kCentre - dx * halfWidth}};
  canvas.FillPolygon(band, argb);
  canvas.FillRing({kCentre, kCentre}, halfWidth, 0.0, argb);
}

// The arms of each piece, in degrees from the texture's x axis: the pass turns piece 3 (the stub)
// to its direction, and the others so their first arm lies on one of the two ends.
constexpr std::array<std::array<double, 2>, 4> kPieceArms = {{{0.0, 180.0}, {0.0, 120.0}, {0.0, 60.0}, {0.0, 0.0}}};

bool DrawRoutePieces() {
  bool written = true;
  for (int piece = 0; piece < 4; ++piece) {
    ArgbCanvas road(kSide, kSide), rail(kSide, kSide);
    for (const double degrees : kPieceArms[static_cast<size_t>(piece)]) {
      const double angle = -degrees * kPi / 180.0;
      Arm(road, angle, 5.0, 0xFFC89A5Au);
      Arm(rail, angle, 4.5, 0xFF5A4A3Au);  // the sleepers
      Arm(rail, angle, 2.0, 0xFF2A2A2Eu);  // the rails' bed
    }
    written = SaveDds(road, "GRAPHICS\\MESHES\\Road" + std::to_string(piece) + ".DDS") && written;
    written = SaveDds(rail, "GRAPHICS\\MESHES\\Rail" + std::to_string(piece) + ".DDS") && written;
  }
  return written;
}

// A scatter of marks over the whole picture, each at a fixed place of a 4 x 4 lattice shifted by
// row, so the decal has no edge where it is cut.
template <typename Mark>
ArgbCanvas Scatter(Mark mark) {
  ArgbCanvas canvas(kSide, kSide);
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      mark(canvas, 8.0 + column * 16.0 + (row % 2) * 8.0 - 4.0, 8.0 + row * 16.0);
  return canvas;
}

bool DrawDecals() {
  const ArgbCanvas forest = Scatter([](ArgbCanvas& c, double x, double y) {
    c.FillRing({x, y}, 5.5, 0.0, 0xFF1F4A1Cu);
    c.FillRing({x - 1.0, y - 1.0}, 3.0, 0.0, 0xFF2F6A2Au);
  });
  const ArgbCanvas hills = Scatter([](ArgbCanvas& c, double x, double y) {
    c.FillPolygon(std::vector<CanvasPoint>{{x - 7, y + 3}, {x - 3, y - 3}, {x + 3, y - 3}, {x + 7, y + 3}},
                  0xFF8A6A3Cu);
  });
  const ArgbCanvas mountains = Scatter([](ArgbCanvas& c, double x, double y) {
    c.FillPolygon(std::vector<CanvasPoint>{{x - 7, y + 5}, {x, y - 7}, {x + 7, y + 5}}, 0xFF6E6E72u);
    c.FillPolygon(std::vector<CanvasPoint>{{x - 2.5, y - 2.7}, {x, y - 7}, {x + 2.5, y - 2.7}}, 0xFFF4F4F8u);
  });
  const ArgbCanvas marsh = Scatter([](ArgbCanvas& c, double x, double y) {
    c.FillPolygon(std::vector<CanvasPoint>{{x - 6, y}, {x + 6, y}, {x + 6, y + 1.5}, {x - 6, y + 1.5}}, 0xFF3A6A7Au);
    c.FillPolygon(std::vector<CanvasPoint>{{x - 1, y - 6}, {x + 0.5, y - 6}, {x + 0.5, y}, {x - 1, y}}, 0xFF4A6A2Au);
  });
  bool written = SaveDds(forest, "GRAPHICS\\MESHES\\TER001.DDS");
  written = SaveDds(hills, "GRAPHICS\\MESHES\\TER002.DDS") && written;
  written = SaveDds(mountains, "GRAPHICS\\MESHES\\TER003.DDS") && written;
  return SaveDds(marsh, "GRAPHICS\\MESHES\\TER004.DDS") && written;
}

// The forest's tree, "TER001.x" (a trunk under a crown, y up, about a third of a unit across),
// textured by the pass with "TER005.DDS", a solid dark green.
bool DrawTree() {
  XMeshText tree;
  tree.AddBox(0.0f, 0.08f, 0.0f, 0.08f, 0.16f, 0.08f);
  tree.AddBox(0.0f, 0.3f, 0.0f, 0.36f, 0.3f, 0.36f);
  bool written = SaveText(tree.Text("Tree", ""), "GRAPHICS\\MESHES\\TER001.x");
  return SaveDds(ArgbCanvas(8, 8, 0xFF24502Au), "GRAPHICS\\MESHES\\TER005.DDS") && written;
}

bool DrawMeshAndMask() {
  XMeshText flat;
  flat.AddFlatSquare(0.0f, 1.5f);
  bool written = SaveText(flat.Text("TerrainFlat", "TER000.DDS"), "GRAPHICS\\MESHES\\TER000.x");
  written = SaveDds(ArgbCanvas(1, 1), "GRAPHICS\\MESHES\\TER000.DDS") && written;
  // The hex (24 by 22 map pixels) in the middle half of the 48 map pixels the decal covers.
  ArgbCanvas mask(kSide, kSide);
  mask.FillPolygon(HexCorners(kCentre, kCentre, kSide / 4.0 + 0.5, kSide / 4.0 * 22.0 / 24.0 + 0.5), 0xFFFFFFFFu);
  return SaveDds(mask, "GRAPHICS\\MESHES\\HexMask.dds") && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (!EnterContentRoot(argc, argv)) return 1;
  bool written = DrawMeshAndMask();
  written = DrawDecals() && written;
  written = DrawTree() && written;
  written = DrawRoutePieces() && written;
  return written ? 0 : 1;
}
