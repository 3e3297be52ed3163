#pragma once
// Laying links along lines: a straight line between two positions (scheduled actions) and the
// polyline that the map's line tools draw.
#include <array>
#include <cstdint>

class CWorld;

// The drawing polyline of the map's line tools: up to eight points, the first 0 ending the line.
struct HexLinePolyline {
  bool toolOn = false;
  uint32_t flags = 0;  // kRubberBand: the last point follows the current map position
  std::array<uint32_t, 8> points{};

  static constexpr uint32_t kRubberBand = 0x1;
};

// Lays a link of `kind` along the line from `start` to `end`, in both copies at once, drawing two
// ids per step. With an owner filter other than 0 only steps between two hexes of that owner are laid.
void TraceHexLine(CWorld& world, int kind, int region, uint32_t start, uint32_t end, bool complete, int ownerFilter);

// Starts a line of a line tool at `start`, its end following the current map position while it is
// drawn.
void BeginHexLine(HexLinePolyline& polyline, uint32_t start);
// Ends the line begun by BeginHexLine at `end`, lays `kind` along it (WalkHexLine below) and closes it.
void FinishHexLine(CWorld& world, HexLinePolyline& polyline, uint32_t end, int kind, int region, bool complete);

// Lays a link of `kind` along the drawing polyline. In a game each step posts two link commands
// (one per hex) for `region`; in the map editor the links are laid at once in both copies.
void WalkHexLine(CWorld& world, HexLinePolyline& polyline, int kind, int region, bool complete);
