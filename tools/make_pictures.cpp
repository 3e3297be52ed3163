// Draws the pictures the shell shows before its first screen (the three splash pictures, made for
// its 1024 by 768 frame), the cursor sheet (eight 32 by 32 cells side by side, cells 0 to 3
// pointing from their top-left corner, cells 4 to 7 centred on (15, 15)) and the map effects' sheet
// (64 by 64 frames in rows of 8). The interface graphics loader also opens the cabinet, avatar,
// background and menu background pictures, which no screen draws: each is a 1 by 1 clear picture,
// so that the loader finds every file it opens. Usage: make_pictures [content root].
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string_view>
#include <utility>
#include <vector>

#include "support/argb_canvas.h"
#include "support/content_output.h"

namespace {

constexpr uint32_t kSplashWidth = 1024;
constexpr uint32_t kSplashHeight = 768;
constexpr uint32_t kCursorCell = 32;
constexpr uint32_t kCursorCells = 8;

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kSand = 0xFFE0B040;

// ---- Splash pictures ----

// Rows from `top` colour to `bottom` colour, each row one colour.
void VerticalGradient(ArgbCanvas& canvas, uint32_t top, uint32_t bottom) {
  for (uint32_t y = 0; y < canvas.height(); ++y) {
    canvas.FillRow(y, 0, canvas.width(), MixArgb(top, bottom, y * 256 / (canvas.height() - 1)));
  }
}

std::vector<CanvasPoint> Moved(std::vector<CanvasPoint> corners, double dx, double dy, double scale = 1.0) {
  for (CanvasPoint& p : corners) p = {p.x * scale + dx, p.y * scale + dy};
  return corners;
}

// The maker's card: a dark field with a ringed diamond in the middle.
ArgbCanvas MakerSplash() {
  ArgbCanvas canvas(kSplashWidth, kSplashHeight);
  VerticalGradient(canvas, 0xFF05070C, 0xFF1C2433);
  const CanvasPoint centre{512, 384};
  canvas.FillRing(centre, 150, 138, 0xFFB8C4D8);
  const std::vector<CanvasPoint> diamond{{512, 270}, {600, 384}, {512, 498}, {424, 384}};
  canvas.FillPolygon(diamond, 0xFFB8C4D8);
  canvas.FillPolygon(InsetPolygon(diamond, 10), 0xFF2E3C55);
  return canvas;
}

// The game's title picture: a dusk sky over ridges, a low sun and a hex outline above it.
ArgbCanvas TitleSplash() {
  ArgbCanvas canvas(kSplashWidth, kSplashHeight);
  VerticalGradient(canvas, 0xFF0A1A3A, 0xFFD9793A);
  canvas.FillRing({700, 560}, 90, 0, 0xFFFFD27A);
  const std::vector<CanvasPoint> farRidge{{0, 600}, {180, 500}, {330, 560}, {520, 470}, {760, 580},
                                          {900, 520}, {1024, 570}, {1024, 768}, {0, 768}};
  canvas.FillPolygon(farRidge, 0xFF3A2A3A);
  const std::vector<CanvasPoint> nearRidge{{0, 680}, {240, 610}, {460, 690}, {700, 630},
                                           {1024, 700}, {1024, 768}, {0, 768}};
  canvas.FillPolygon(nearRidge, 0xFF181420);
  std::vector<CanvasPoint> hex;
  for (const auto& [x, y] : {std::pair{0.0, -1.0}, {0.866, -0.5}, {0.866, 0.5}, {0.0, 1.0}, {-0.866, 0.5}, {-0.866, -0.5}}) {
    hex.push_back({512 + x * 160, 250 + y * 160});
  }
  canvas.FillPolygon(hex, 0xC0E8ECF4);
  canvas.FillPolygon(InsetPolygon(hex, 12), 0xFF14284C);
  return canvas;
}

// The loading card: a framed panel with three chevrons.
ArgbCanvas LoadingSplash() {
  ArgbCanvas canvas(kSplashWidth, kSplashHeight);
  VerticalGradient(canvas, 0xFF1A2A1A, 0xFF0A100A);
  const std::vector<CanvasPoint> panel{{112, 134}, {912, 134}, {912, 634}, {112, 634}};
  canvas.FillPolygon(panel, 0xFFA09060);
  canvas.FillPolygon(InsetPolygon(panel, 8), 0xFF233423);
  const std::vector<CanvasPoint> chevron{{0, 0}, {60, 60}, {120, 0}, {120, 40}, {60, 100}, {0, 40}};
  for (int i = 0; i < 3; ++i) canvas.FillPolygon(Moved(chevron, 452, 230 + i * 90), 0xFFD8C890);
  return canvas;
}

// ---- Cursor sheet ----

// A shape drawn black with a white inside a pixel and a half in, in cell `cell`.
void OutlinedShape(ArgbCanvas& sheet, uint32_t cell, const std::vector<CanvasPoint>& corners, uint32_t inside = kWhite) {
  const std::vector<CanvasPoint> placed = Moved(corners, cell * kCursorCell, 0);
  sheet.FillPolygon(placed, kBlack);
  sheet.FillPolygon(InsetPolygon(placed, 1.5), inside);
}

// The pointer, its tip on the cell's top-left pixel.
const std::vector<CanvasPoint> kArrow{{0, 0}, {0, 23}, {5.5, 18}, {9.3, 26.5}, {12.8, 25}, {9, 16.8}, {16.5, 16.5}};

// An hourglass of the given size with its top-left corner at (x, y): frame, glass and sand.
void Hourglass(ArgbCanvas& sheet, uint32_t cell, double x, double y, double size) {
  const double w = size * 0.75, mid = size / 2;
  const std::vector<CanvasPoint> glass{{0, 0}, {w, 0}, {w, 2}, {w / 2 + 1.2, mid}, {w, size - 2}, {w, size},
                                       {0, size}, {0, size - 2}, {w / 2 - 1.2, mid}, {0, 2}};
  OutlinedShape(sheet, cell, Moved(glass, x, y));
  const std::vector<CanvasPoint> sand{{w / 2, mid + 2}, {w - 3, size - 2.5}, {3, size - 2.5}};
  sheet.FillPolygon(Moved(sand, cell * kCursorCell + x, y), kSand);
}

// A cross with a gap and a ring about the pixel (15, 15), white edged with black.
void Target(ArgbCanvas& sheet, uint32_t cell) {
  const CanvasPoint centre{cell * kCursorCell + 15.5, 15.5};
  sheet.FillRing(centre, 11, 7.5, kBlack);
  sheet.FillRing(centre, 10, 8.5, kWhite);
  const auto bar = [&](double x0, double y0, double x1, double y1, double grow, uint32_t colour) {
    const std::vector<CanvasPoint> box{{x0 - grow, y0 - grow}, {x1 + grow, y0 - grow}, {x1 + grow, y1 + grow}, {x0 - grow, y1 + grow}};
    sheet.FillPolygon(Moved(box, cell * kCursorCell, 0), colour);
  };
  for (const auto& [grow, colour] : {std::pair{1.0, kBlack}, {0.0, kWhite}}) {
    bar(15, 1, 16, 12, grow, colour);   // above
    bar(15, 19, 16, 30, grow, colour);  // below
    bar(1, 15, 12, 16, grow, colour);   // left
    bar(19, 15, 30, 16, grow, colour);  // right
    bar(15, 15, 16, 16, grow, colour);  // the hot pixel
  }
}

// Cells: 0 arrow, 1 arrow with an hourglass (busy), 2 and 3 arrows; 4 and 5 targets, 6 a centred
// hourglass (busy), 7 blank.
ArgbCanvas CursorSheet() {
  ArgbCanvas sheet(kCursorCell * kCursorCells, kCursorCell);
  for (uint32_t cell : {0u, 2u, 3u}) OutlinedShape(sheet, cell, kArrow);
  OutlinedShape(sheet, 1, Moved(kArrow, 0, 0, 0.8));
  Hourglass(sheet, 1, 16, 12, 18);
  Target(sheet, 4);
  Target(sheet, 5);
  Hourglass(sheet, 6, 15.5 - 0.75 * 22 / 2, 15.5 - 22 / 2.0, 22);
  return sheet;
}

// ---- Map effects ----

constexpr uint32_t kEffectCell = 64;
constexpr uint32_t kEffectColumns = 8;
constexpr uint32_t kEffectRows = 8;  // rows 5 to 7 empty: the sheet stays a power of two

CanvasPoint EffectCentre(uint32_t frame) {
  return {(frame % kEffectColumns) * kEffectCell + 32.0, (frame / kEffectColumns) * kEffectCell + 32.0};
}

// The colour with its alpha scaled by `share` (0..1).
uint32_t Faded(uint32_t argb, double share) {
  const auto alpha = static_cast<uint32_t>(((argb >> 24) & 0xFF) * share + 0.5);
  return (argb & 0x00FFFFFF) | alpha << 24;
}

// A star of `points` tongues around `centre`: long tongues of `outer` radius between short ones of
// `inner`, turned by `turn` radians.
void FillStar(ArgbCanvas& sheet, CanvasPoint centre, int points, double outer, double inner, double turn,
              uint32_t argb) {
  std::vector<CanvasPoint> corners;
  for (int i = 0; i < points * 2; ++i) {
    const double radius = (i % 2 == 0) ? outer : inner;
    const double angle = turn + i * std::numbers::pi / points;
    corners.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
  }
  sheet.FillPolygon(corners, argb);
}

// Frames 0 to 15, a unit lost: a fireball whose flames swell and flicker, then smoke that spreads
// and thins over the dying fire. Frames 16 to 23, where a shot lands: a burst of fire that shrinks.
// Frames 24 to 31, news at a hex: a ring that widens and fades. Frames 32 to 39, a gun firing: a
// white-hot star of flame that dies at once. Each effect's own colour tints them.
ArgbCanvas EffectSheet() {
  ArgbCanvas sheet(kEffectCell * kEffectColumns, kEffectCell * kEffectRows);
  for (uint32_t i = 0; i < 16; ++i) {
    const CanvasPoint centre = EffectCentre(i);
    const double t = i / 15.0;
    if (i < 8) {
      const double radius = 10 + i * 2.6;
      FillStar(sheet, centre, 9, radius, radius * 0.7, i * 0.4, 0xFFE04010);
      FillStar(sheet, centre, 7, radius * 0.75, radius * 0.5, -i * 0.3, 0xFFFF9020);
      sheet.FillRing(centre, radius * 0.45, 0, 0xFFFFE060);
      sheet.FillRing(centre, radius * 0.2, 0, kWhite);
    } else {
      const double radius = 18 + (i - 8) * 1.8;
      sheet.FillRing(centre, radius, 0, Faded(0xFF605850, 0.85 - t * 0.6));
      sheet.FillRing({centre.x - 4, centre.y - 5}, radius * 0.6, 0, Faded(0xFF8A8078, 0.8 - t * 0.5));
      FillStar(sheet, {centre.x, centre.y + 6}, 5, radius * 0.35 * (1.6 - t), radius * 0.15, -1.57,
               Faded(0xFFFF7020, 1.0 - t));
    }
  }
  for (uint32_t i = 0; i < 8; ++i) {
    const double radius = 22 - i * 2.2, share = 1.0 - i / 8.0;
    FillStar(sheet, EffectCentre(16 + i), 8, radius, radius * 0.55, i * 0.5, Faded(0xFFFF6818, share));
    sheet.FillRing(EffectCentre(16 + i), radius * 0.5, 0, Faded(0xFFFFE080, share));
    sheet.FillRing(EffectCentre(16 + i), radius * 0.2, 0, Faded(kWhite, share));
  }
  for (uint32_t i = 0; i < 8; ++i) {
    const double radius = 8 + i * 3.0;
    sheet.FillRing(EffectCentre(24 + i), radius, radius - 3, Faded(kWhite, 1.0 - i / 9.0));
  }
  for (uint32_t i = 0; i < 8; ++i) {
    const double radius = 26 - i * 3.0, share = 1.0 - i / 8.0;
    FillStar(sheet, EffectCentre(32 + i), 4, radius, radius * 0.22, 0.0, Faded(0xFFFFB040, share));
    FillStar(sheet, EffectCentre(32 + i), 4, radius * 0.6, radius * 0.18, 0.785, Faded(0xFFFFE8A0, share));
    sheet.FillRing(EffectCentre(32 + i), radius * 0.25, 0, Faded(kWhite, share));
  }
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  if (!EnterContentRoot(argc, argv)) return 1;
  const std::pair<std::string_view, std::function<ArgbCanvas()>> pictures[] = {
      {"GRAPHICS\\PUBSPLASH.PNG", MakerSplash},   {"GRAPHICS\\SPLASH.PNG", TitleSplash},
      {"GRAPHICS\\SPLASHBOX.PNG", LoadingSplash}, {"GRAPHICS\\CURSORS.PNG", CursorSheet},
      {"GRAPHICS\\EBITS.PNG", EffectSheet},
  };
  for (const auto& [path, draw] : pictures) {
    if (!SavePng(draw(), path)) return 1;
  }
  for (const char* path :
       {"GRAPHICS\\CABINET.PNG", "GRAPHICS\\AVATAR.PNG", "GRAPHICS\\BKGND.PNG", "GRAPHICS\\MENUNEWAV.PNG"}) {
    if (!SaveBlankPng(path)) return 1;
  }
  return 0;
}
