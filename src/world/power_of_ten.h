#pragma once
// 10 to the power x in double precision, computed by the program itself with a fixed sequence of
// operations, so that every machine of a game gets the same bits (library pow and exp differ
// between builds of the C library).

// Finite for every finite x within the double range; +inf above about 308.25, 0 below about -323;
// NaN gives NaN.
double PowerOfTen(double x);
