#pragma once
// The five sphere bands: 0 and 1 lean to the first bloc, 3 and 4 to the second, 2 is between.
class CWorld;

// 2 - int(sphere x -3) (truncated), kept within 0..4; a sphere that is not a number is band 2.
int SphereBand(float sphere);
