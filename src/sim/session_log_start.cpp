/*
 * Builds a log name from the local region when logging is asked for, then runs a float test and
 * writes the header lines that carry its result. The test feeds each step's result into the next,
 * so a rounding difference between two machines can carry on into the logged digits.
 */
#include "sim/session_log_start.h"

#include <cmath>
#include <utility>

#include "platform/float_mode.h"
#include "platform/float_text.h"
#include "platform/session_log.h"
#include "world/region.h"
#include "world/session_settings.h"
#include "world/world.h"

namespace {
constexpr int kTestDecimals = 6;
constexpr int kTestSteps = 8;
}  // namespace

std::pair<float, float> FloatTestValues() {
  float first = 1.1f;
  float second = 0.7f;
  for (int step = 0; step < kTestSteps; ++step) {
    // The first step takes 1.1 to about 2.13 and 0.7 to about 1.37; reordering the arithmetic
    // could change the rounding and so the logged pair.
    first = std::sqrt(first * first * 3.3f) * 0.9f + 1.0f / 3.0f;
    second = std::sqrt(second * 7.1f + second * second) / 1.7f;
  }
  return {first, second};
}

void StartSessionLog(CWorld& world, bool loggingOn) {
  SessionLogFile& log = SessionLog();
  const CRegion* local = world.localRegion;
  const std::string regionName = local != nullptr ? local->name : std::string();
  if (loggingOn) {
    const std::string displayName = local != nullptr ? local->GetDisplayName(world) : std::string();
    log.SetLogFile(world.Port().SaveFolder() + "LOG-" + displayName + "-" + regionName + ".log");
    log.SetLogging(true);
    log.OpenLog();
  }
  std::pair<float, float> tests{0.0f, 0.0f};
  // Asks the log itself, not loggingOn, so a log already on gets its test values too.
  if (log.Logging()) {
    const platform::ScopedGameFloatMode floatMode;
    tests = FloatTestValues();
  }
  log.LogLine("Log On.  VT Version %d.%d.%d \n", static_cast<int>(kProgramVersionMajor),
              static_cast<int>(kProgramVersionMinor), static_cast<int>(kProgramVersionBuild));
  log.LogLine("Current Player %d (%s)\n", world.gameState.localSlot, regionName.c_str());
  // Texts of floats go through the mode-independent conversion (printf's "%f" follows the mode).
  log.LogLine("_controlfp %X : Float Tests %s, %s\n", static_cast<unsigned>(platform::CurrentFloatMode()),
              platform::FormatFixed(tests.first, kTestDecimals).c_str(),
              platform::FormatFixed(tests.second, kTestDecimals).c_str());
  log.CloseLog(false);
}
