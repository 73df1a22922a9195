// atan2 in double-double arithmetic: the smaller coordinate over the larger
// gives t in [0, 1], atan t = atan(i/64) + atan((t - i/64) / (1 + t i/64))
// with atan(i/64) from a table, and the quadrant follows from the signs.
#include <array>
#include <cmath>
#include <limits>

#include "base/portable_math.h"
#include "exact_arithmetic.h"

namespace lobeset::portable {
namespace {

constexpr int kTableSteps = 64;

// atan v for v in [0, 1]: two halvings of the angle, atan v =
// 2 atan(v / (1 + sqrt(1 + v^2))), bring v below tan(pi/16) ~ 0.2, then
// the series runs to 2^-112; used only to build the table.
DoubleDouble SlowAtan(DoubleDouble v) {
  for (int halving = 0; halving < 2; ++halving) {
    const DoubleDouble root = Sqrt(Add(Multiply(v, v), {1, 0}));
    v = Divide(v, Add(root, {1, 0}));
  }
  const DoubleDouble v2 = Multiply(v, v);
  DoubleDouble power = v;
  DoubleDouble sum = v;
  for (int n = 3; std::fabs(power.hi) > 0x1p-112; n += 2) {
    power = Negated(Multiply(power, v2));
    sum = Add(sum, Divide(power, {static_cast<double>(n), 0}));
  }
  return Multiply(sum, 4.0);
}

struct AngleConstants {
  std::array<DoubleDouble, kTableSteps + 1> atan;  // atan(i/64)
  DoubleDouble halfPi;
  DoubleDouble pi;
};

AngleConstants MakeConstants() {
  AngleConstants c;
  for (int i = 0; i <= kTableSteps; ++i) c.atan[i] = SlowAtan({static_cast<double>(i) / kTableSteps, 0});
  c.halfPi = Multiply(c.atan[kTableSteps], 2.0);
  c.pi = Multiply(c.atan[kTableSteps], 4.0);
  return c;
}

const AngleConstants& Constants() {
  static const AngleConstants constants = MakeConstants();
  return constants;
}

// atan t for t in [0, 1].
DoubleDouble Atan(DoubleDouble t, const AngleConstants& c) {
  const int i = static_cast<int>(RoundedToInteger(t.hi * kTableSteps));
  const double step = static_cast<double>(i) / kTableSteps;
  // u = (t - step) / (1 + t step), |u| <= 1/128; t - step is exact.
  const DoubleDouble numerator = FastTwoSum(t.hi - step, t.lo);
  const DoubleDouble denominator = Add(Multiply(t, step), {1, 0});
  // One correction of the rounded quotient gives about 104 bits, as many as
  // the rest of the sum keeps.
  const double q = numerator.hi / denominator.hi;
  const DoubleDouble residual = Add(numerator, Negated(Multiply(denominator, q)));
  const DoubleDouble u = FastTwoSum(q, residual.hi / denominator.hi);
  // atan u = u + u^3 (-1/3 + u^2/5 - ... - u^8/11): the terms left out
  // are below 2^-84 of u.
  static constexpr double kTail[] = {-1.0 / 3, 1.0 / 5, -1.0 / 7, 1.0 / 9, -1.0 / 11};
  const double u2 = u.hi * u.hi;
  double tail = kTail[4];
  for (int n = 3; n >= 0; --n) tail = kTail[n] + u2 * tail;
  return Add(c.atan[i], Add(u, {u.hi * u2 * tail, 0}));
}

}  // namespace

double Atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  const AngleConstants& c = Constants();
  const double sign = std::signbit(y) ? -1.0 : 1.0;
  const double ax = std::fabs(x);
  const double ay = std::fabs(y);
  const bool left = std::signbit(x);

  // The angle of (ax, ay) in the first quadrant, as a double-double.
  DoubleDouble angle;
  if (ay == 0 || (std::isinf(ax) && std::isfinite(ay))) {
    angle = {0, 0};
  } else if (std::isinf(ax) && std::isinf(ay)) {
    angle = Multiply(c.halfPi, 0.5);
  } else if (ax == 0 || std::isinf(ay)) {
    angle = c.halfPi;
  } else {
    const bool steep = ay > ax;
    const double small = steep ? ax : ay;
    const double large = steep ? ay : ax;
    const int exponent = BinaryExponent(large);
    DoubleDouble t;
    if (exponent - BinaryExponent(small) > 60) {
      // atan t = t (1 - t^2/3 ...) with t below 2^-60: the quotient alone
      // (its low part would underflow).
      t = {small / large, 0};
      angle = t;
    } else {
      // Both scaled near 1, so the quotient's error term is exact.
      const double n = ScaledByPowerOfTwo(small, -exponent);
      const double d = ScaledByPowerOfTwo(large, -exponent);
      const double q = n / d;
      const DoubleDouble back = TwoProduct(q, d);
      t = FastTwoSum(q, ((n - back.hi) - back.lo) / d);
      angle = Atan(t, c);
    }
    if (steep) angle = Add(c.halfPi, Negated(angle));
  }
  if (left) angle = Add(c.pi, Negated(angle));
  return sign * angle.hi;
}

}  // namespace lobeset::portable
