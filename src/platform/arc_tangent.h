#pragma once
// The simulation's arc tangent. The C library's atan2 may differ in its last bit between libraries
// and machines, and a unit's heading decides where it goes, so peers compute it with this one: plain
// float operations only, each rounded the same way on every machine.

namespace platform {

// The angle of the point (x, y) from the positive x axis, in radians within -pi..pi; 0 for (0, 0).
// Accurate to about 1e-6.
float ArcTangent2(float y, float x);

}  // namespace platform
