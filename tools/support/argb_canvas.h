#pragma once
// A picture in memory for the content tools: 32-bit ARGB pixels (alpha in the top byte), rows top
// first, starting transparent black unless given another colour. Shapes are filled with 4 by 4
// samples per pixel and blended in integer arithmetic, so a rerun draws the same bytes.
#include <cstdint>
#include <span>
#include <vector>

struct CanvasPoint {
  double x = 0;
  double y = 0;
};

class ArgbCanvas {
 public:
  ArgbCanvas(uint32_t width, uint32_t height, uint32_t fill = 0)
      : width_(width), height_(height), pixels_(size_t{width} * height, fill) {}

  uint32_t width() const { return width_; }
  uint32_t height() const { return height_; }
  const std::vector<uint32_t>& pixels() const { return pixels_; }
  uint32_t At(uint32_t x, uint32_t y) const { return pixels_[size_t{y} * width_ + x]; }

  // Replaces a pixel; a position outside the canvas is ignored.
  void Set(int64_t x, int64_t y, uint32_t argb);
  // Lays `argb` over a pixel with its alpha scaled by coverage (0..255), as "source over".
  void Blend(int64_t x, int64_t y, uint32_t argb, uint32_t coverage = 255);
  // Every pixel of a row span, replaced; clipped to the canvas.
  void FillRow(int64_t y, int64_t fromX, int64_t toX, uint32_t argb);
  // A polygon (even-odd rule), blended over the canvas with anti-aliased edges.
  void FillPolygon(std::span<const CanvasPoint> corners, uint32_t argb);
  // A ring between two radii about a centre; an inner radius of 0 fills a disc.
  void FillRing(CanvasPoint centre, double outerRadius, double innerRadius, uint32_t argb);

 private:
  uint32_t width_;
  uint32_t height_;
  std::vector<uint32_t> pixels_;
};

// The polygon moved inwards by `distance` on every edge (corners joined by mitres): the inside of an
// outlined shape. The corners must run in one direction round a simple polygon.
std::vector<CanvasPoint> InsetPolygon(std::span<const CanvasPoint> corners, double distance);

// Channel-wise mix of two colours, `weight` of 0..256 parts of `to`.
uint32_t MixArgb(uint32_t from, uint32_t to, uint32_t weight);

// The six corners of a flat-topped hex about a centre: left, upper left, upper right, right, lower
// right, lower left (y down).
std::vector<CanvasPoint> HexCorners(double cx, double cy, double halfWidth, double halfHeight);
