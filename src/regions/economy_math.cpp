#include "regions/economy_math.h"

#include <limits>

namespace economy {

double Pow10(double x) {
  constexpr double kLog2Of10 = 3.321928094887362;
  constexpr double kLn2 = 0.6931471805599453;
  constexpr double kLimit = 1000.0;  // 2^1000 is near the top of a double
  if (std::isnan(x)) return 1.0;
  const double y = x * kLog2Of10;
  if (y >= kLimit) return std::numeric_limits<double>::max();
  if (y <= -kLimit) return 0.0;
  const double whole = std::floor(y);
  const double t = (y - whole) * kLn2;  // 0 <= t < ln 2
  // e^t by its series: 22 terms leave an error far below one unit in the last place.
  double term = 1.0;
  double sum = 1.0;
  for (int k = 1; k <= 22; ++k) {
    term = term * t / k;
    sum += term;
  }
  return std::ldexp(sum, static_cast<int>(whole));
}

}  // namespace economy
