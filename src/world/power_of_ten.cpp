#include "world/power_of_ten.h"

#include <cmath>

namespace {

constexpr double kLn10 = 2.302585092994045684;
// exp(y) for 0 <= y < ln 10: the series of exp(y / 16) to the 13th power, squared four times. Each
// step is one fixed IEEE operation, so the bits depend on the rounding mode alone.
double ExpOfFraction(double y) {
  const double z = y / 16.0;
  double term = 1.0;
  double sum = 1.0;
  for (int k = 1; k <= 13; ++k) {
    term = term * z / static_cast<double>(k);
    sum = sum + term;
  }
  for (int k = 0; k < 4; ++k) sum = sum * sum;
  return sum;
}

// 10^n by squaring; exact while the powers stay within 10^22.
double PowerOfTenInteger(long n) {
  const bool negative = n < 0;
  unsigned long e = static_cast<unsigned long>(negative ? -n : n);
  double result = 1.0;
  double base = 10.0;
  while (e != 0) {
    if ((e & 1) != 0) result = result * base;
    e >>= 1;
    if (e != 0) base = base * base;
  }
  return negative ? 1.0 / result : result;
}

}  // namespace

double PowerOfTen(double x) {
  if (std::isnan(x)) return x;
  if (x > 309.0) return HUGE_VAL;
  if (x < -324.0) return 0.0;
  const double whole = std::floor(x);
  const double fraction = x - whole;  // exact: 0 <= fraction < 1
  const long n = static_cast<long>(whole);
  const double scale = ExpOfFraction(fraction * kLn10);
  // Below 10^-300 the integer power would underflow before the fraction scales it back up.
  if (n < -300) return PowerOfTenInteger(n + 300) * scale * 1e-300;
  return PowerOfTenInteger(n) * scale;
}
