#pragma once
// Exact steps for the portable functions: scaling by powers of two, and
// unevaluated sums of two doubles (about 106 bits) built from the error-free
// transformations of Dekker and Knuth. They rely on each + - * / and sqrt
// being rounded once, to nearest: no contraction into fused multiply-adds
// and no wider intermediate precision.

#include <cmath>
#include <cstdint>
#include <cstring>

namespace lobeset::portable {

// 2^k for -1022 <= k <= 1023.
inline double PowerOfTwo(int k) {
  const std::uint64_t bits = static_cast<std::uint64_t>(k + 1023) << 52;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// x * 2^k in two steps, so that k may reach +-2100; exact whenever the result
// is a normal number or a subnormal that holds all of x's bits.
inline double ScaledByPowerOfTwo(double x, int k) {
  const int first = k / 2;
  return x * PowerOfTwo(first) * PowerOfTwo(k - first);
}

// floor(log2 |x|) of a finite x other than 0, subnormals included.
inline int BinaryExponent(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  if (biased != 0) return biased - 1023;
  return BinaryExponent(x * PowerOfTwo(64)) - 64;
}

// x rounded to an integer, ties to even, for 0 <= x < 2^52: the addition
// rounds away the fraction.
inline double RoundedToInteger(double x) {
  constexpr double kTwoTo52 = 4503599627370496.0;
  return (x + kTwoTo52) - kTwoTo52;
}

struct DoubleDouble {
  double hi;
  double lo;  // |lo| <= half an ulp of hi once normalised
};

// a + b exactly, for any a and b.
inline DoubleDouble TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// a + b exactly, when |a| >= |b| (or a is 0).
inline DoubleDouble FastTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a * b exactly, by Veltkamp's splitting into 26-bit halves; |a| and |b|
// below 2^995 and the product's error term above the subnormals.
inline DoubleDouble TwoProduct(double a, double b) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double ta = kSplitter * a;
  const double aHi = ta - (ta - a);
  const double aLo = a - aHi;
  const double tb = kSplitter * b;
  const double bHi = tb - (tb - b);
  const double bLo = b - bHi;
  const double p = a * b;
  return {p, ((aHi * bHi - p) + aHi * bLo + aLo * bHi) + aLo * bLo};
}

inline DoubleDouble Add(DoubleDouble a, DoubleDouble b) {
  DoubleDouble s = TwoSum(a.hi, b.hi);
  const DoubleDouble t = TwoSum(a.lo, b.lo);
  s = FastTwoSum(s.hi, s.lo + t.hi);
  return FastTwoSum(s.hi, s.lo + t.lo);
}

inline DoubleDouble Negated(DoubleDouble a) { return {-a.hi, -a.lo}; }

inline DoubleDouble Multiply(DoubleDouble a, DoubleDouble b) {
  DoubleDouble p = TwoProduct(a.hi, b.hi);
  p.lo += a.hi * b.lo + a.lo * b.hi;
  return FastTwoSum(p.hi, p.lo);
}

inline DoubleDouble Multiply(DoubleDouble a, double b) {
  DoubleDouble p = TwoProduct(a.hi, b);
  p.lo += a.lo * b;
  return FastTwoSum(p.hi, p.lo);
}

inline DoubleDouble Divide(DoubleDouble a, DoubleDouble b) {
  const double q1 = a.hi / b.hi;
  DoubleDouble r = Add(a, Negated(Multiply(b, q1)));
  const double q2 = r.hi / b.hi;
  r = Add(r, Negated(Multiply(b, q2)));
  const double q3 = r.hi / b.hi;
  return Add(FastTwoSum(q1, q2), {q3, 0});
}

inline DoubleDouble Sqrt(DoubleDouble a) {
  const double s = std::sqrt(a.hi);
  const DoubleDouble e = Add(a, Negated(TwoProduct(s, s)));
  return FastTwoSum(s, e.hi / (2 * s));
}

}  // namespace lobeset::portable
