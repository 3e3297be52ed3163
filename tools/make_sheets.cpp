// Draws the interface sheets the styles point into: the main sheet "GRAPHICS\\VTBITS0.PNG" (the
// framed look's cells, arrows, buttons, icons, the emblem and the shading pattern), the localised
// sheets 3 and 5 under "Localize\\LOCALEN\\GRAPHICS\\" (the title logo and the victory and defeat
// banners, which carry words) and the flag sheet "GRAPHICS\\FLAGBITS0.PNG". Picture cells are
// drawn light and grey where the styles tint them. The interface graphics loader opens every sheet
// of the set and takes a missing one as a failure, so the sheets no style points into are written
// too, each a 1 by 1 clear picture. Usage: make_sheets [content root].
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "gfx/interface_sheets.h"
#include "support/argb_canvas.h"
#include "support/canvas_text.h"
#include "support/content_output.h"
#include "support/freetype_face.h"
#include "support/interface_layout.h"

namespace {

using namespace layout;

constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr double kPi = 3.14159265358979323846;

std::vector<CanvasPoint> Box(double left, double top, double right, double bottom) {
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}
std::vector<CanvasPoint> Box(Cell c) { return Box(c.left, c.top, c.right, c.bottom); }

void FillCell(ArgbCanvas& canvas, Cell c, uint32_t argb) {
  for (int32_t y = c.top; y < c.bottom; ++y) canvas.FillRow(y, c.left, c.right, argb);
}

// ---- Main sheet ----

// A bevelled frame cell: a dark rim, a light edge on the lit sides, a shaded inside. `pressed`
// lights the other sides and darkens the inside. Light and grey, so the styles' tints show.
void FrameCell(ArgbCanvas& canvas, Cell c, bool pressed) {
  const uint32_t top = pressed ? 0xFFA8A8A8 : 0xFFF0F0F0;
  const uint32_t bottom = pressed ? 0xFFD8D8D8 : 0xFFB0B0B0;
  for (int32_t y = c.top; y < c.bottom; ++y) {
    canvas.FillRow(y, c.left, c.right, MixArgb(top, bottom, static_cast<uint32_t>((y - c.top) * 256 / (c.Height() - 1))));
  }
  const uint32_t lit = pressed ? 0xFF707070 : 0xFFFFFFFF;
  const uint32_t shade = pressed ? 0xFFFFFFFF : 0xFF787878;
  canvas.FillRow(c.top + 1, c.left + 1, c.right - 1, lit);
  canvas.FillRow(c.bottom - 2, c.left + 1, c.right - 1, shade);
  for (int32_t y = c.top + 1; y < c.bottom - 1; ++y) {
    canvas.Set(c.left + 1, y, lit);
    canvas.Set(c.right - 2, y, shade);
  }
  const uint32_t rim = 0xFF202428;
  canvas.FillRow(c.top, c.left, c.right, rim);
  canvas.FillRow(c.bottom - 1, c.left, c.right, rim);
  for (int32_t y = c.top; y < c.bottom; ++y) {
    canvas.Set(c.left, y, rim);
    canvas.Set(c.right - 1, y, rim);
  }
}

// Diagonal hatching, white on clear: drawn darkened over dimmed objects.
void Shading(ArgbCanvas& canvas, Cell c) {
  for (int32_t y = c.top; y < c.bottom; ++y) {
    for (int32_t x = c.left; x < c.right; ++x) {
      if ((x + y) % 4 < 2) canvas.Set(x, y, 0xFFFFFFFF);
    }
  }
}

std::vector<CanvasPoint> Star(CanvasPoint centre, double outer, double inner) {
  std::vector<CanvasPoint> corners;
  for (int i = 0; i < 10; ++i) {
    const double radius = i % 2 == 0 ? outer : inner;
    const double angle = -kPi / 2 + i * kPi / 5;
    corners.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
  }
  return corners;
}

// The game's emblem: a shield with a star above a hex.
void Emblem(ArgbCanvas& canvas, Cell c) {
  const double x = c.left, y = c.top;
  const std::vector<CanvasPoint> shield{{x + 14, y + 8},  {x + 114, y + 8}, {x + 114, y + 60},
                                        {x + 64, y + 122}, {x + 14, y + 60}};
  canvas.FillPolygon(shield, 0xFFC8A050);
  canvas.FillPolygon(InsetPolygon(shield, 5), 0xFF1C3050);
  canvas.FillPolygon(Star({x + 64, y + 48}, 28, 11), 0xFFF0D080);
  std::vector<CanvasPoint> hex;
  for (int i = 0; i < 6; ++i) {
    const double angle = kPi / 6 + i * kPi / 3;
    hex.push_back({x + 64 + 14 * std::cos(angle), y + 92 + 14 * std::sin(angle)});
  }
  canvas.FillPolygon(hex, 0xFFB8C4D8);
}

void Triangle(ArgbCanvas& canvas, Cell c, bool up, uint32_t argb) {
  const double l = c.left + 3, r = c.right - 3, t = c.top + 4, b = c.bottom - 4, m = (c.left + c.right) / 2.0;
  const std::vector<CanvasPoint> shape = up ? std::vector<CanvasPoint>{{m, t}, {r, b}, {l, b}}
                                            : std::vector<CanvasPoint>{{l, t}, {r, t}, {m, b}};
  canvas.FillPolygon(shape, argb);
}

void SmallButton(ArgbCanvas& canvas, Cell c, uint32_t face) {
  canvas.FillPolygon(Box(c), 0xFF202428);
  canvas.FillPolygon(Box(c.left + 1, c.top + 1, c.right - 1, c.bottom - 1), face);
}

void CloseButton(ArgbCanvas& canvas, Cell c, uint32_t face, uint32_t cross) {
  SmallButton(canvas, c, face);
  const double l = c.left + 4, t = c.top + 4, r = c.right - 4, b = c.bottom - 4;
  canvas.FillPolygon(std::vector<CanvasPoint>{{l, t + 1.2}, {l + 1.2, t}, {r, b - 1.2}, {r - 1.2, b}}, cross);
  canvas.FillPolygon(std::vector<CanvasPoint>{{r - 1.2, t}, {r, t + 1.2}, {l + 1.2, b}, {l, b - 1.2}}, cross);
}

void CheckBox(ArgbCanvas& canvas, Cell c, bool ticked) {
  SmallButton(canvas, c, 0xFFE8E8E8);
  if (!ticked) return;
  const double x = c.left, y = c.top;
  canvas.FillPolygon(std::vector<CanvasPoint>{{x + 3, y + 8}, {x + 5, y + 6}, {x + 7, y + 9}, {x + 12, y + 3},
                                              {x + 14, y + 5}, {x + 7, y + 13}},
                     0xFF206020);
}

void Icons(ArgbCanvas& canvas) {
  // Mail: an envelope.
  const Cell m = cell::kMail;
  canvas.FillPolygon(Box(m.left + 3, m.top + 8, m.right - 3, m.bottom - 8), 0xFFF0F0F0);
  canvas.FillPolygon(std::vector<CanvasPoint>{{m.left + 3.0, m.top + 8.0}, {m.right - 3.0, m.top + 8.0},
                                              {m.left + 16.0, m.top + 18.0}},
                     0xFF9098A0);
  // Chat: a speech bubble.
  const Cell ch = cell::kChat;
  canvas.FillRing({ch.left + 16.0, ch.top + 14.0}, 12, 0, 0xFFF0F0F0);
  canvas.FillPolygon(std::vector<CanvasPoint>{{ch.left + 8.0, ch.top + 20.0}, {ch.left + 14.0, ch.top + 24.0},
                                              {ch.left + 5.0, ch.top + 30.0}},
                     0xFFF0F0F0);
  for (int i = 0; i < 3; ++i) canvas.FillRing({ch.left + 10.0 + i * 6, ch.top + 14.0}, 1.6, 0, 0xFF404850);
  // Globe: a disc with a ring of latitude and longitude.
  const Cell g = cell::kGlobe;
  const CanvasPoint centre{g.left + 16.0, g.top + 16.0};
  canvas.FillRing(centre, 13, 0, 0xFF3070B0);
  canvas.FillRing(centre, 13, 11.5, 0xFFF0F0F0);
  canvas.FillPolygon(Box(g.left + 3, g.top + 15, g.right - 3, g.top + 17), 0xFFF0F0F0);
  canvas.FillPolygon(Box(g.left + 15, g.top + 3, g.left + 17, g.bottom - 3), 0xFFF0F0F0);
  // Ballot: a box with a slip going in.
  const Cell v = cell::kBallot;
  canvas.FillPolygon(Box(v.left + 8, v.top + 4, v.right - 8, v.top + 16), 0xFFF0F0F0);
  canvas.FillPolygon(Box(v.left + 4, v.top + 14, v.right - 4, v.bottom - 4), 0xFFC8A050);
  canvas.FillPolygon(Box(v.left + 10, v.top + 14, v.right - 10, v.top + 17), 0xFF402810);
  // Crown.
  const Cell k = cell::kCrown;
  const double x = k.left, y = k.top;
  canvas.FillPolygon(std::vector<CanvasPoint>{{x + 4, y + 26}, {x + 4, y + 10}, {x + 10, y + 18}, {x + 16, y + 6},
                                              {x + 22, y + 18}, {x + 28, y + 10}, {x + 28, y + 26}},
                     0xFFF0C850);
}

// The busy spinner: a ring of dots, the bright one a step further round in each frame.
void Spinner(ArgbCanvas& canvas) {
  for (int32_t frame = 0; frame < cell::kSpinnerFrames; ++frame) {
    const double cx = cell::kSpinner.left + frame * (cell::kSpinner.Width() + 2) + 8.0;
    const double cy = cell::kSpinner.top + 8.0;
    for (int dot = 0; dot < 8; ++dot) {
      const double angle = dot * kPi / 4;
      const uint32_t colour = dot == frame ? 0xFFFFFFFF : 0x80B0B8C0;
      canvas.FillRing({cx + 5.5 * std::cos(angle), cy + 5.5 * std::sin(angle)}, 1.6, 0, colour);
    }
  }
}

// The products' chips: a disc of the product's colour in a dark ring, so that the chips of a row of
// products tell apart at a glance (grain, timber, ore, oil, power, consumer goods, machinery,
// services, munitions, building materials, luxuries).
void ProductChips(ArgbCanvas& canvas) {
  constexpr uint32_t kColours[cell::kProductChips] = {0xFFE8C040, 0xFF8A5A2C, 0xFF9098A0, 0xFF303030,
                                                      0xFFF8F070, 0xFFE070A0, 0xFF5078B0, 0xFF40B0A8,
                                                      0xFFC04030, 0xFFC09070, 0xFFA060D0};
  for (int32_t product = 0; product < cell::kProductChips; ++product) {
    const CanvasPoint centre{cell::kProductChip.left + product * (cell::kProductChip.Width() + 2) + 8.0,
                             cell::kProductChip.top + 8.0};
    canvas.FillRing(centre, 7.5, 0, 0xFF101418);
    canvas.FillRing(centre, 6, 0, kColours[product]);
  }
}

ArgbCanvas MainSheet() {
  ArgbCanvas canvas(sheet::kMainSize, sheet::kMainSize);
  FrameCell(canvas, cell::kFrameOff, false);
  FrameCell(canvas, cell::kFrameOn, true);
  Shading(canvas, cell::kShading);
  Emblem(canvas, cell::kEmblem);
  SmallButton(canvas, cell::kArrowUp, 0xFF586878);
  Triangle(canvas, cell::kArrowUp, true, 0xFFF0F0F0);
  SmallButton(canvas, cell::kArrowUpOn, 0xFFC8A050);
  Triangle(canvas, cell::kArrowUpOn, true, 0xFF202020);
  SmallButton(canvas, cell::kArrowDown, 0xFF586878);
  Triangle(canvas, cell::kArrowDown, false, 0xFFF0F0F0);
  SmallButton(canvas, cell::kArrowDownOn, 0xFFC8A050);
  Triangle(canvas, cell::kArrowDownOn, false, 0xFF202020);
  CloseButton(canvas, cell::kClose, 0xFF804040, 0xFFF0F0F0);
  CloseButton(canvas, cell::kCloseHover, 0xFFD05050, 0xFFFFFFFF);
  CheckBox(canvas, cell::kCheckOff, false);
  CheckBox(canvas, cell::kCheckOn, true);
  SmallButton(canvas, cell::kTrack, 0xFF404C58);
  canvas.FillRing({cell::kThumb.left + 8.0, cell::kThumb.top + 8.0}, 7, 0, 0xFF202428);
  canvas.FillRing({cell::kThumb.left + 8.0, cell::kThumb.top + 8.0}, 6, 0, 0xFFE0E4E8);
  Icons(canvas);
  Spinner(canvas);
  ProductChips(canvas);
  return canvas;
}

// ---- Localised sheets ----

// Words centred in a cell, with a dark shadow under them.
void Caption(ArgbCanvas& canvas, const FreeTypeFace& face, Cell c, const char* text, uint32_t argb) {
  const int32_t x = c.left + (c.Width() - MeasureCanvasText(face, text)) / 2;
  const int32_t baseline = c.top + (c.Height() + face.Ascender() - face.Descender()) / 2;
  DrawCanvasText(canvas, face, x + 2, baseline + 2, text, 0xC0000000);
  DrawCanvasText(canvas, face, x, baseline, text, argb);
}

// A banner: a dark band with gold rules above and below, and its word.
void Banner(ArgbCanvas& canvas, const FreeTypeFace& face, Cell c, const char* text, uint32_t band, uint32_t argb) {
  FillCell(canvas, c, band);
  FillCell(canvas, {c.left, c.top + 4, c.right, c.top + 7}, 0xFFC8A050);
  FillCell(canvas, {c.left, c.bottom - 7, c.right, c.bottom - 4}, 0xFFC8A050);
  Caption(canvas, face, c, text, argb);
}

bool LocalisedSheets() {
  const FreeTypeFace titleFace(kBoldFont, 40);
  const FreeTypeFace bannerFace(kBoldFont, 56);
  if (!titleFace.Ok() || !bannerFace.Ok()) {
    std::fprintf(stderr, "make_sheets: cannot open %s\n", kBoldFont);
    return false;
  }
  ArgbCanvas titles(sheet::kTitlesWidth, sheet::kTitlesHeight);
  Caption(titles, titleFace, cell::kTitleLogo, "VANTRELL KELVANE", 0xFFF0C860);
  ArgbCanvas banners(sheet::kBannersWidth, sheet::kBannersHeight);
  Banner(banners, bannerFace, cell::kVictoryBanner, "VICTORY", 0xE0182838, 0xFFF0D080);
  Banner(banners, bannerFace, cell::kDefeatBanner, "DEFEAT", 0xE0301414, 0xFFE06050);
  return SavePng(titles, "Localize\\LOCALEN\\GRAPHICS\\VTBITS3.PNG") &&
         SavePng(banners, "Localize\\LOCALEN\\GRAPHICS\\VTBITS5.PNG");
}

// ---- Flags ----

// Eight made-up flags (no real nation's): stripes, a cross, a ringed disc, a star, a chevron.
ArgbCanvas FlagSheet() {
  ArgbCanvas canvas(sheet::kFlagsWidth, sheet::kFlagsHeight);
  const auto stripes = [&](Cell c, std::vector<uint32_t> colours, bool vertical) {
    const int32_t n = static_cast<int32_t>(colours.size());
    for (int32_t i = 0; i < n; ++i) {
      const Cell band = vertical ? Cell{c.left + c.Width() * i / n, c.top, c.left + c.Width() * (i + 1) / n, c.bottom}
                                 : Cell{c.left, c.top + c.Height() * i / n, c.right, c.top + c.Height() * (i + 1) / n};
      FillCell(canvas, band, colours[static_cast<size_t>(i)]);
    }
  };
  const Cell f0 = cell::Flag(0), f1 = cell::Flag(1), f2 = cell::Flag(2), f3 = cell::Flag(3);
  const Cell f4 = cell::Flag(4), f5 = cell::Flag(5), f6 = cell::Flag(6), f7 = cell::Flag(7);
  stripes(f0, {0xFF1C3C8C, 0xFFF0D040, 0xFF1C3C8C}, true);
  stripes(f1, {0xFF603080, 0xFFF0F0F0, 0xFF208040}, false);
  FillCell(canvas, f2, 0xFF1E5A3C);
  FillCell(canvas, {f2.left + 18, f2.top, f2.left + 26, f2.bottom}, 0xFFF08020);
  FillCell(canvas, {f2.left, f2.top + 16, f2.right, f2.top + 24}, 0xFFF08020);
  FillCell(canvas, f3, 0xFFF0D040);
  canvas.FillRing({f3.left + 30.0, f3.top + 20.0}, 12, 0, 0xFF603080);
  canvas.FillRing({f3.left + 30.0, f3.top + 20.0}, 6, 0, 0xFFF0F0F0);
  FillCell(canvas, f4, 0xFF1C3C8C);
  canvas.FillPolygon(Star({f4.left + 30.0, f4.top + 20.0}, 13, 5.5), 0xFFF0D040);
  stripes(f5, {0xFF208040, 0xFFF08020, 0xFF603080}, false);
  stripes(f6, {0xFF2070B0, 0xFF202020, 0xFFF0F0F0}, true);
  FillCell(canvas, f7, 0xFF2070B0);
  canvas.FillPolygon(std::vector<CanvasPoint>{{f7.left + 0.0, f7.top + 0.0}, {f7.left + 24.0, f7.top + 20.0},
                                              {f7.left + 0.0, f7.top + 40.0}},
                     0xFFF0F0F0);
  return canvas;
}

// ---- Sheets that carry nothing ----

bool Drawn(int index) {
  return index == sheet::kMain || index == sheet::kTitles || index == sheet::kBanners || index == sheet::kFlags;
}

bool BlankSheets() {
  for (int i = 0; i < InterfaceSheets::kCount; ++i) {
    if (!Drawn(i) && !SaveBlankPng(InterfaceSheets::FileName(i, "VTBITS", "LOCALEN"))) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!EnterContentRoot(argc, argv)) return 1;
  if (!SavePng(MainSheet(), "GRAPHICS\\VTBITS0.PNG") || !LocalisedSheets() ||
      !SavePng(FlagSheet(), "GRAPHICS\\FLAGBITS0.PNG") || !BlankSheets()) {
    return 1;
  }
  return 0;
}
