// The decimal logarithm in double-double arithmetic: x = 2^k m, m near 1,
// ln m = ln(1/r) + ln(1 + (m r - 1)) with r from a table, so that the
// series runs over an argument below 2^-7.
#include <array>
#include <cmath>
#include <limits>

#include "base/portable_math.h"
#include "exact_arithmetic.h"

namespace lobeset::portable {
namespace {

// Table entries cover m in [0.6875, 1.4375) in steps of 1/128.
constexpr double kTableStart = 0.6875;
constexpr int kTableSteps = 128;
constexpr int kTableSize = 96;

// ln y for y in (0.5, 2) by ln y = 2 atanh((y - 1)/(y + 1)), the series
// run to 2^-110; used only to build the constants below.
DoubleDouble SlowLog(DoubleDouble y) {
  const DoubleDouble s = Divide(Add(y, {-1, 0}), Add(y, {1, 0}));
  const DoubleDouble s2 = Multiply(s, s);
  DoubleDouble power = s;
  DoubleDouble sum = s;
  for (int n = 3; std::fabs(power.hi) > 0x1p-112; n += 2) {
    power = Multiply(power, s2);
    sum = Add(sum, Divide(power, {static_cast<double>(n), 0}));
  }
  return Multiply(sum, 2.0);
}

struct LogConstants {
  DoubleDouble ln2;
  DoubleDouble inverseLn10;
  std::array<double, kTableSize> r;                 // about 1 / the step's middle
  std::array<DoubleDouble, kTableSize> lnInverseR;  // -ln r
};

LogConstants MakeConstants() {
  LogConstants c;
  // ln 2 = -ln(1/2); ln 10 = 3 ln 2 + ln 1.25.
  c.ln2 = Negated(SlowLog({0.5, 0}));
  const DoubleDouble ln10 = Add(Multiply(c.ln2, 3.0), SlowLog({1.25, 0}));
  c.inverseLn10 = Divide({1, 0}, ln10);
  for (int i = 0; i < kTableSize; ++i) {
    c.r[i] = 1 / (kTableStart + (i + 0.5) / kTableSteps);
    c.lnInverseR[i] = SlowLog(Divide({1, 0}, {c.r[i], 0}));
  }
  return c;
}

const LogConstants& Constants() {
  static const LogConstants constants = MakeConstants();
  return constants;
}

}  // namespace

double Log10(double x) {
  if (std::isnan(x)) return x;
  if (x < 0) return std::numeric_limits<double>::quiet_NaN();
  if (x == 0) return -std::numeric_limits<double>::infinity();
  if (std::isinf(x)) return x;
  const LogConstants& c = Constants();

  int k = BinaryExponent(x);
  double m = ScaledByPowerOfTwo(x, -k);
  if (m > 1.4142135623730951) {
    m *= 0.5;
    ++k;
  }
  // z = m r - 1, exactly as a double-double. Near 1, r = 1 keeps the full
  // relative accuracy of a logarithm near 0.
  DoubleDouble z{m - 1, 0};
  DoubleDouble lnInverseR{0, 0};
  if (std::fabs(z.hi) >= 1.0 / kTableSteps) {
    const int i = static_cast<int>((m - kTableStart) * kTableSteps);
    const DoubleDouble product = TwoProduct(m, c.r[i]);
    z = TwoSum(product.hi - 1, product.lo);
    lnInverseR = c.lnInverseR[i];
  }
  // ln(1 + z) = z - z^2/2 + z^3 (1/3 - z/4 + ... + z^8/11), |z| < 2^-7: the
  // terms left out are below 2^-77 of z.
  DoubleDouble halfSquare = TwoProduct(z.hi, z.hi);
  halfSquare.lo += 2 * z.hi * z.lo;
  halfSquare = {halfSquare.hi * 0.5, halfSquare.lo * 0.5};
  static constexpr double kTail[] = {1.0 / 3,  -1.0 / 4, 1.0 / 5,   -1.0 / 6, 1.0 / 7,
                                     -1.0 / 8, 1.0 / 9,  -1.0 / 10, 1.0 / 11};
  double tail = kTail[8];
  for (int n = 7; n >= 0; --n) tail = kTail[n] + z.hi * tail;
  const DoubleDouble ln1pz = Add(Add(z, Negated(halfSquare)), {z.hi * z.hi * z.hi * tail, 0});

  const DoubleDouble ln = Add(Add(Multiply(c.ln2, static_cast<double>(k)), lnInverseR), ln1pz);
  return Multiply(ln, c.inverseLn10).hi;
}

}  // namespace lobeset::portable
