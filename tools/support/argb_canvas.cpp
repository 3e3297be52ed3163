/*
 * Fills shapes into a grid of ARGB pixels and works out points and colours for them. FillPolygon
 * and FillRing each give FillBySamples a bounding box and a test for a single point; it counts the
 * samples that pass and hands their share to Blend as coverage. Set and FillRow replace pixels
 * without regard to what was there. InsetPolygon, HexCorners and MixArgb touch no canvas, and
 * their results can be passed to the fills.
 */
#include "argb_canvas.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSamplesPerSide = 4;
constexpr uint32_t kSamplesPerPixel = kSamplesPerSide * kSamplesPerSide;

uint32_t Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

// Whether a point lies inside a polygon by the even-odd rule.
bool Inside(std::span<const CanvasPoint> corners, double x, double y) {
  bool inside = false;
  // `j` trails `i` by one and starts at the last corner, which closes the polygon. With no corners
  // the loop does not run, so the wrapped start value is never used.
  for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const CanvasPoint& a = corners[i];
    const CanvasPoint& b = corners[j];
    // One end of the edge counts as above and the other does not, so a corner shared by two edges
    // is not counted twice. A horizontal edge fails the first test, which keeps the division from
    // meeting a zero.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// Blends `argb` over every pixel of a box by the share of its samples that `covers` accepts.
template <typename Covers>
void FillBySamples(ArgbCanvas& canvas, double left, double top, double right, double bottom, uint32_t argb,
                   Covers covers) {
  // Clipping the box first means a shape far larger than the canvas costs no more than the canvas
  // itself.
  const int64_t x0 = std::max<int64_t>(0, static_cast<int64_t>(std::floor(left)));
  const int64_t y0 = std::max<int64_t>(0, static_cast<int64_t>(std::floor(top)));
  const int64_t x1 = std::min<int64_t>(canvas.width(), static_cast<int64_t>(std::ceil(right)));
  const int64_t y1 = std::min<int64_t>(canvas.height(), static_cast<int64_t>(std::ceil(bottom)));
  for (int64_t y = y0; y < y1; ++y) {
    for (int64_t x = x0; x < x1; ++x) {
      uint32_t hits = 0;
      for (int sy = 0; sy < kSamplesPerSide; ++sy) {
        for (int sx = 0; sx < kSamplesPerSide; ++sx) {
          // Samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel, never on its border.
          const double px = static_cast<double>(x) + (sx + 0.5) / kSamplesPerSide;
          const double py = static_cast<double>(y) + (sy + 0.5) / kSamplesPerSide;
          if (covers(px, py)) ++hits;
        }
      }
      // Turns 0..16 hits into 0..255 with rounding: 8 hits give (2040 + 8) / 16 = 128, and 16 give
      // exactly 255.
      if (hits != 0) canvas.Blend(x, y, argb, (hits * 255 + kSamplesPerPixel / 2) / kSamplesPerPixel);
    }
  }
}

}  // namespace

void ArgbCanvas::Set(int64_t x, int64_t y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + static_cast<size_t>(x)] = argb;
}

void ArgbCanvas::Blend(int64_t x, int64_t y, uint32_t argb, uint32_t coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint32_t& pixel = pixels_[static_cast<size_t>(y) * width_ + static_cast<size_t>(x)];
  const uint32_t sourceAlpha = (Channel(argb, 24) * std::min<uint32_t>(coverage, 255) + 127) / 255;
  // Besides saving work, this keeps `alpha` above zero for the division below.
  if (sourceAlpha == 0) return;
  // Over an opaque pixel this is 255 - sourceAlpha, so the sum stays 255 and an opaque canvas
  // stays opaque.
  const uint32_t keptAlpha = Channel(pixel, 24) * (255 - sourceAlpha) / 255;  // of the old pixel
  const uint32_t alpha = sourceAlpha + keptAlpha;
  uint32_t result = alpha << 24;
  for (int shift : {16, 8, 0}) {
    // Dividing by the combined alpha keeps the stored colours unmultiplied by alpha; half of it is
    // added to round.
    const uint32_t value = (Channel(argb, shift) * sourceAlpha + Channel(pixel, shift) * keptAlpha + alpha / 2) / alpha;
    result |= value << shift;
  }
  pixel = result;
}

void ArgbCanvas::FillRow(int64_t y, int64_t fromX, int64_t toX, uint32_t argb) {
  // The span is cut to the canvas here, while Set rejects a row outside it.
  for (int64_t x = std::max<int64_t>(fromX, 0); x < std::min<int64_t>(toX, width_); ++x) Set(x, y, argb);
}

void ArgbCanvas::FillPolygon(std::span<const CanvasPoint> corners, uint32_t argb) {
  if (corners.size() < 3) return;
  double left = corners[0].x, right = left, top = corners[0].y, bottom = top;
  for (const CanvasPoint& p : corners) {
    left = std::min(left, p.x), right = std::max(right, p.x);
    top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  }
  FillBySamples(*this, left, top, right, bottom, argb, [&](double x, double y) { return Inside(corners, x, y); });
}

void ArgbCanvas::FillRing(CanvasPoint centre, double outerRadius, double innerRadius, uint32_t argb) {
  // Comparing squares spares a square root per sample. An inner radius of 0 makes the second test
  // true everywhere.
  const double outer2 = outerRadius * outerRadius;
  const double inner2 = innerRadius * innerRadius;
  FillBySamples(*this, centre.x - outerRadius, centre.y - outerRadius, centre.x + outerRadius,
                centre.y + outerRadius, argb, [&](double x, double y) {
                  const double d2 = (x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y);
                  return d2 <= outer2 && d2 >= inner2;
                });
}

uint32_t MixArgb(uint32_t from, uint32_t to, uint32_t weight) {
  // A weight above 256 would make 256 - weight wrap round. At exactly 256 the result is `to`
  // unchanged.
  weight = std::min<uint32_t>(weight, 256);
  uint32_t result = 0;
  for (int shift : {24, 16, 8, 0}) {
    const uint32_t value = (Channel(from, shift) * (256 - weight) + Channel(to, shift) * weight) >> 8;
    result |= value << shift;
  }
  return result;
}

std::vector<CanvasPoint> InsetPolygon(std::span<const CanvasPoint> corners, double distance) {
  const size_t count = corners.size();
  if (count < 3) return {corners.begin(), corners.end()};
  // The shoelace sum: its sign tells which way round the corners run, and so which side of an edge
  // is inside.
  double twiceArea = 0;
  for (size_t i = 0; i < count; ++i) {
    const CanvasPoint& a = corners[i];
    const CanvasPoint& b = corners[(i + 1) % count];
    twiceArea += a.x * b.y - b.x * a.y;
  }
  // With a positive area the inside lies towards (-dy, dx) of every edge (dx, dy).
  const double side = twiceArea > 0 ? 1.0 : -1.0;
  // An edge already moved inwards: a point on it and its direction, left at the edge's full
  // length.
  struct Line {
    CanvasPoint point;
    CanvasPoint direction;
  };
  std::vector<Line> lines(count);
  for (size_t i = 0; i < count; ++i) {
    const CanvasPoint& a = corners[i];
    const CanvasPoint& b = corners[(i + 1) % count];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // Two equal corners in a row have no direction, and normalising would divide by zero.
    if (length == 0) {
      lines[i] = {a, {0, 0}};
      continue;
    }
    const CanvasPoint inward{-dy / length * side, dx / length * side};
    lines[i] = {{a.x + inward.x * distance, a.y + inward.y * distance}, {dx, dy}};
  }
  std::vector<CanvasPoint> inset(count);
  for (size_t i = 0; i < count; ++i) {
    // Corner i lies between edge i - 1 and edge i; adding count first keeps the unsigned index
    // from wrapping at 0.
    const Line& before = lines[(i + count - 1) % count];
    const Line& after = lines[i];
    const double cross = before.direction.x * after.direction.y - before.direction.y * after.direction.x;
    if (std::fabs(cross) < 1e-9) {
      inset[i] = after.point;  // a straight corner: the offset point itself
      continue;
    }
    // How far along the earlier line the two cross. For a square from (0, 0) to (10, 10) inset by
    // 1, the first corner has t = 0.9 on the line from (1, 10) going (0, -10), giving (1, 1).
    const double t = ((after.point.x - before.point.x) * after.direction.y -
                      (after.point.y - before.point.y) * after.direction.x) / cross;
    inset[i] = {before.point.x + before.direction.x * t, before.point.y + before.direction.y * t};
  }
  return inset;
}

std::vector<CanvasPoint> HexCorners(double cx, double cy, double halfWidth, double halfHeight) {
  return {{cx - halfWidth, cy}, {cx - halfWidth / 2, cy - halfHeight}, {cx + halfWidth / 2, cy - halfHeight},
          {cx + halfWidth, cy}, {cx + halfWidth / 2, cy + halfHeight}, {cx - halfWidth / 2, cy + halfHeight}};
}
