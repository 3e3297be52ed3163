#pragma once
// Facings of units: angles in radians clockwise from up, kept within 0..2 pi, the hex direction a
// facing points to, and the turning of a facing toward its target at a limited rate.
#include <cstdint>

inline constexpr float kPiF = 3.14159265f;
inline constexpr float kTwoPiF = 6.28318531f;

// The angle brought into 0..2 pi by adding or subtracting 2 pi once.
float WrapAngleOnce(float angle);
// The hex direction of a facing by 60-degree sectors centred on the directions (up is 1).
int FacingDirection(float facing);
// The direction opposite to the facing's (the one a unit backs away into).
int DirectionBehind(float facing);
// The heading of the vector (dx, dy) on the map (y pointing down), clockwise from up, in 0..2 pi.
float HeadingOf(float dx, float dy);

// Turns `angle` toward `target` by at most `rate`, the shorter way round; within pi/30 of the target
// it snaps onto it. Returns the new angle.
float TurnToward(float angle, float target, float rate);
