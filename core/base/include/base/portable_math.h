#pragma once
// Elementary functions that give the same double on every IEEE-754
// platform. Each C library rounds hypot, atan2 and log10 in its own way, so
// the same sweep written on Linux, on Windows and in the browser would
// differ in a last digit; these use only + - * / and sqrt, which the
// hardware rounds correctly everywhere, and no long double.

namespace lobeset::portable {

// sqrt(x*x + y*y), correctly rounded, with no overflow or underflow on the
// way; +inf when either is infinite, even beside a NaN.
double Hypot(double x, double y);

// The angle of the point (x, y) in radians, in [-pi, pi], with the special
// values of C's atan2; within one ulp, and correctly rounded but for
// inputs a fraction of about 2^-15 of an ulp from a rounding boundary.
double Atan2(double y, double x);

// The decimal logarithm, within one ulp and correctly rounded but for
// inputs a fraction of about 2^-15 of an ulp from a rounding boundary;
// exact at powers of ten. -inf at zero, NaN below it.
double Log10(double x);

// 10^exponent, correctly rounded (0 or +inf beyond the range of doubles).
double PowerOfTen(int exponent);

}  // namespace lobeset::portable
