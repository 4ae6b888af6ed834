// NRTL pair quantities from the host's binary parameters.
//
// The host holds eight reals per ordered component pair (a, b) and data set
// in the array of WDL_IPOFF1 word 481 (pair index (s-1)·NCOMP² + (b-1)·NCOMP
// + a); values 1 to 6, p1 ... p6, give at temperature T (K)
//   τ_ab = p1 + p2/T + p5·ln T + p6·T
//   α_ab = p3 + p4·(T - 273.15)
//   G_ab = exp(-α_ab·τ_ab)
// and their temperature derivatives
//   dτ_ab/dT = -p2/T² + p5/T + p6
//   dα_ab/dT = p4
//   dG_ab/dT = -(p4·τ_ab + α_ab·dτ_ab/dT)·G_ab.
// Values 7 and 8 are not read.  Renon and Prausnitz's local-composition
// model; the temperature forms are those of the common six-coefficient
// parameterisation.
#pragma once

#include <cmath>
#include <cstdint>

#include "host/plex.h"
#include "host/wendal.h"

namespace trv::nrtl {

using host::i32;

constexpr int kBinaryParameterWord = 481;  // WDL_IPOFF1 word of the NRTL array
constexpr int kValuesPerPair = 8;
constexpr double kAlphaReferenceT = 273.15;  // K, origin of the linear α(T)

// The temperature of the evaluation, with its logarithm formed once.
struct Temperature {
  double t;
  double ln_t;
  explicit Temperature(double kelvin) : t(kelvin), ln_t(std::log(kelvin)) {}
};

// τ, α and G of one ordered pair.
struct Pair {
  double tau = 0.0;
  double alpha = 0.0;
  double g = 1.0;
};
// The same with their temperature derivatives.
struct PairSlope : Pair {
  double dtau = 0.0;
  double dalpha = 0.0;
  double dg = 0.0;
};

// The host's NRTL array for one data set, its offset read once per call.  An
// array the host never laid out (offset word 0) reads as all zero: τ = 0,
// α = 0, G = 1.
class BinaryParameters {
 public:
  explicit BinaryParameters(i32 set)
      : offset_(host::ipoff1().word(kBinaryParameterWord)), set_(set), ncomp_(host::ncomp()) {}

  // Value e (1 to 8) of the ordered pair (a, b).
  double value(i32 a, i32 b, int e) const {
    if (offset_ == 0) return 0.0;
    return host::B(offset_ + host::pair_element(a, b, e, set_, kValuesPerPair, ncomp_));
  }

  Pair pair(i32 a, i32 b, const Temperature& t) const;
  PairSlope pair_with_slope(i32 a, i32 b, const Temperature& t) const;

 private:
  std::int64_t offset_;
  i32 set_;
  i32 ncomp_;
};

}  // namespace trv::nrtl
