/*
 * Evaluates τ, α and G of an ordered pair from six stored coefficients; both entry points share
 * one evaluation, so the values agree with or without slopes.
 */
#include "properties/nrtl_pairs.h"

namespace trv::nrtl {

namespace {

struct Coefficients {
  double p1, p2, p3, p4, p5, p6;
};

Coefficients coefficients(const BinaryParameters& b, i32 a, i32 c) {
  return {b.value(a, c, 1), b.value(a, c, 2), b.value(a, c, 3),
          b.value(a, c, 4), b.value(a, c, 5), b.value(a, c, 6)};
}

Pair evaluate(const Coefficients& p, const Temperature& t) {
  Pair q;
  q.tau = p.p1 + p.p2 / t.t + p.p5 * t.ln_t + p.p6 * t.t;
  // At T = 283.15 the p4 factor is 10, so p3 = 0.3 and p4 = 0.001 give α = 0.31.
  q.alpha = p.p3 + p.p4 * (t.t - kAlphaReferenceT);
  q.g = std::exp(-q.alpha * q.tau);
  return q;
}

}  // namespace

Pair BinaryParameters::pair(i32 a, i32 b, const Temperature& t) const {
  return evaluate(coefficients(*this, a, b), t);
}

PairSlope BinaryParameters::pair_with_slope(i32 a, i32 b, const Temperature& t) const {
  const Coefficients p = coefficients(*this, a, b);
  PairSlope q;
  // Fills the base part first, because dg below reads tau, alpha and g.
  static_cast<Pair&>(q) = evaluate(p, t);
  q.dtau = -p.p2 / (t.t * t.t) + p.p5 / t.t + p.p6;
  q.dalpha = p.p4;
  q.dg = -(p.p4 * q.tau + q.alpha * q.dtau) * q.g;
  return q;
}

}  // namespace trv::nrtl
