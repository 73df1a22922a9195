// Hypot and the powers of ten: results that must be correctly rounded, so a
// fast estimate is checked exactly wherever it lies near a rounding boundary.
#include <cmath>
#include <limits>
#include <utility>

#include "base/portable_math.h"
#include "exact_arithmetic.h"

namespace lobeset::portable {
namespace {

// The sign of a sum of doubles, exactly: Shewchuk's growing expansion keeps
// the sum as non-overlapping parts, the largest last.
class ExactSum {
 public:
  void Add(double x) {
    for (int i = 0; i < count_; ++i) {
      const DoubleDouble s = TwoSum(x, parts_[i]);
      x = s.hi;
      parts_[i] = s.lo;
    }
    parts_[count_++] = x;
  }
  void Add(DoubleDouble x) {
    Add(x.hi);
    Add(x.lo);
  }
  int Sign() const {
    for (int i = count_ - 1; i >= 0; --i) {
      if (parts_[i] != 0) return parts_[i] > 0 ? 1 : -1;
    }
    return 0;
  }

 private:
  double parts_[8] = {};
  int count_ = 0;
};

// Whether r / quantum is an odd integer (r a positive multiple of quantum,
// below 2^53 of them).
bool IsOddMultiple(double r, double quantum) {
  const double half = r / quantum * 0.5;
  return half != RoundedToInteger(half);
}

// The spacing of doubles above and below a positive normal r, or the
// quantum of the result when that is coarser.
double SpacingAbove(double r, double quantum) { return std::fmax(PowerOfTwo(BinaryExponent(r) - 52), quantum); }
double SpacingBelow(double r, double quantum) {
  const int exponent = BinaryExponent(r);
  const bool powerOfTwo = r == PowerOfTwo(exponent);
  return std::fmax(PowerOfTwo(exponent - (powerOfTwo ? 53 : 52)), quantum);
}

// sign(a^2 + b^2 - m^2), exactly.
int CompareWithSquare(DoubleDouble aa, DoubleDouble bb, double r, double half) {
  ExactSum sum;
  sum.Add(aa);
  sum.Add(bb);
  sum.Add(Negated(TwoProduct(r, r)));
  sum.Add(-2 * r * half);
  sum.Add(-half * half);
  return sum.Sign();
}

}  // namespace

double Hypot(double x, double y) {
  double a = std::fabs(x);
  double b = std::fabs(y);
  if (std::isinf(a) || std::isinf(b)) return std::numeric_limits<double>::infinity();
  if (std::isnan(a) || std::isnan(b)) return x + y;
  if (a < b) std::swap(a, b);
  if (b == 0) return a;
  const int exponent = BinaryExponent(a);
  // b/a below 2^-30 adds less than a quarter of an ulp to a.
  if (exponent - BinaryExponent(b) > 30) return a;

  // a in [1, 2) and b above 2^-32: both squares and their error terms are
  // normal numbers.
  a = ScaledByPowerOfTwo(a, -exponent);
  b = ScaledByPowerOfTwo(b, -exponent);
  const DoubleDouble aa = TwoProduct(a, a);
  const DoubleDouble bb = TwoProduct(b, b);
  const DoubleDouble sum = TwoSum(aa.hi, bb.hi);
  const double sumLo = sum.lo + (aa.lo + bb.lo);
  // One Newton step from the rounded root of the leading part; r0^2 lies
  // within an ulp of sum.hi, so their difference is exact.
  const double r0 = std::sqrt(sum.hi);
  const DoubleDouble square = TwoProduct(r0, r0);
  const double correction = ((sum.hi - square.hi) + (sumLo - square.lo)) / (2 * r0);

  // A subnormal result is a multiple of 2^-1074, here 2^(-1074 - exponent).
  const double quantum = exponent < -1022 ? PowerOfTwo(-1074 - exponent) : 0;
  double r = r0 + correction;
  if (quantum > SpacingAbove(r, 0)) r = RoundedToInteger(r / quantum) * quantum;
  // The estimate is within 2^-45 of a spacing of the true root: only a
  // result this close to a midpoint needs the exact comparison.
  const double offset = (r0 - r) + correction;
  const double above = SpacingAbove(r, quantum);
  const double below = SpacingBelow(r, quantum);
  const double margin = std::fmin(above, below) * 0x1p-30;
  if (offset > above / 2 - margin || offset < -below / 2 + margin) {
    for (int step = 0; step < 4; ++step) {
      const double up = SpacingAbove(r, quantum);
      const int sign = CompareWithSquare(aa, bb, r, up / 2);
      if (sign > 0 || (sign == 0 && IsOddMultiple(r, up))) {
        r += up;
        continue;
      }
      const double down = SpacingBelow(r, quantum);
      const int signBelow = CompareWithSquare(aa, bb, r, -down / 2);
      if (signBelow < 0 || (signBelow == 0 && IsOddMultiple(r, down))) {
        r -= down;
        continue;
      }
      break;
    }
  }
  return ScaledByPowerOfTwo(r, exponent);
}

double PowerOfTen(int exponent) {
  // 10^0 to 10^22 are exact doubles.
  static constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr int kLastExact = 22;
  if (exponent >= 0 && exponent <= kLastExact) return kExact[exponent];
  if (exponent < 0 && exponent >= -kLastExact) return 1 / kExact[-exponent];
  if (exponent > 308) return std::numeric_limits<double>::infinity();
  if (exponent < -323) return 0;

  // 10^|exponent| as a double-double times a power of two, kept near 1 so
  // that no step overflows.
  int remaining = exponent < 0 ? -exponent : exponent;
  DoubleDouble value{1, 0};
  int binary = 0;
  while (remaining > 0) {
    const int step = remaining > kLastExact ? kLastExact : remaining;
    value = Multiply(value, kExact[step]);
    remaining -= step;
    const int shift = BinaryExponent(value.hi);
    value = {ScaledByPowerOfTwo(value.hi, -shift), ScaledByPowerOfTwo(value.lo, -shift)};
    binary += shift;
  }
  if (exponent < 0) {
    value = Divide({1, 0}, value);
    const int shift = BinaryExponent(value.hi);
    value = {ScaledByPowerOfTwo(value.hi, -shift), ScaledByPowerOfTwo(value.lo, -shift)};
    binary = shift - binary;
  }
  if (binary >= -1022) return ScaledByPowerOfTwo(value.hi, binary);
  // A subnormal result: round the count of 2^-1074 steps to an integer,
  // the low part deciding a tie of the high one.
  const double hi = ScaledByPowerOfTwo(value.hi, binary + 1074);
  const double lo = ScaledByPowerOfTwo(value.lo, binary + 1074);
  double steps = RoundedToInteger(hi);
  const double fraction = hi - steps;
  if (fraction == 0.5 && lo > 0) steps += 1;
  if (fraction == -0.5 && lo < 0) steps -= 1;
  return ScaledByPowerOfTwo(steps, -1074);
}

}  // namespace lobeset::portable
