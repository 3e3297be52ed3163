#pragma once
// The session log's opening at a session's start: when logging is on, the log file
// "<save folder>LOG-<display name>-<region name>.log" of the local region, and the header lines that
// let the logs of two machines of one game be compared.
#include <string>
#include <utility>

class CWorld;

// The log's header lines (each written with the log's "VTLOG: " prefix): the program version, the
// local player's slot and region name, and the floating-point mode with two test values computed in
// single precision in the game's mode (0 when logging is off).
void StartSessionLog(CWorld& world, bool loggingOn);

// Two values computed from fixed constants by squarings, products and square roots in single
// precision on the calling thread: machines that compute alike give the same pair.
std::pair<float, float> FloatTestValues();
