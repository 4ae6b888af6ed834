// Ugelstad's continued fraction for the radicals per particle.
#include "kinetics/emulsion/radicals_per_particle.h"

#include <cmath>

namespace trv::emulsion {

namespace {

// ½·e_0 of the fraction cut at depth n, with the innermost term e_n given,
// evaluated from the innermost term outwards.
double from_depth(double a, double m, long n, double tail) {
  double e = tail;
  for (long k = n - 1; k >= 0; --k) e = a / (m + static_cast<double>(k) + e);
  return 0.5 * e;
}

// The fraction's value where its approximants converge too slowly.  The
// tail e_n = a/(m + n + e_(n+1)) varies slowly with n, so its fixed point
// e = a/(m + n + e) is a close estimate of it; the backward recursion damps
// the estimate's error by e_k²/a < 1 at every level (by ≈ exp(-n²/(2√a))
// over n levels at m = 0).  The depth is doubled until two evaluations agree
// to a relative 1e-12: a few thousand levels at α = 1e10.
double converged(double a, double m) {
  const auto tail = [&](long n) {
    const double b = m + static_cast<double>(n);
    return 2.0 * a / (b + std::sqrt(b * b + 4.0 * a));  // the fixed point, without cancellation
  };
  long n = 128;
  double last = from_depth(a, m, n, tail(n));
  for (int doubling = 0; doubling < 24; ++doubling) {
    n *= 2;
    const double next = from_depth(a, m, n, tail(n));
    if (std::fabs(next - last) <= 1.0e-12 * std::fabs(next)) return next;
    last = next;
  }
  return last;
}

}  // namespace

void NBACAL(const double& alpha, const double& m, double& nbar) {
  constexpr long kDeepest = 100;
  constexpr double kTolerance = 1.0e-5;
  if (!(alpha > 0.0)) {  // no entry, no radicals
    nbar = 0.0;
    return;
  }
  const double a = 2.0 * alpha;
  // The approximants of successive depths through the fundamental
  // recurrences of the fraction, e_0 = P_k/Q_k with
  //   P_k = b_k·P_(k-1) + a·P_(k-2),  Q_k likewise,  b_k = m + k - 1,
  // the approximant of depth n being that of k = n + 1: the same values as
  // evaluating each depth from its innermost term, at one step per depth.
  // P and Q grow like a^(k/2) and are rescaled together.
  double p2 = 1.0, p1 = 0.0, q2 = 0.0, q1 = 1.0;  // k = -1, 0
  const auto step = [&](long k) {
    const double b = m + static_cast<double>(k - 1);
    const double p = b * p1 + a * p2, q = b * q1 + a * q2;
    p2 = p1;
    q2 = q1;
    p1 = p;
    q1 = q;
    if (std::fabs(q1) > 1.0e150) {
      const double s = 1.0 / std::fabs(q1);
      p1 *= s;
      p2 *= s;
      q1 *= s;
      q2 *= s;
    }
  };
  for (long k = 1; k <= 4; ++k) step(k);
  double previous = 0.5 * p1 / q1;  // depth 3
  for (long n = 4; n <= kDeepest; ++n) {
    step(n + 1);
    const double current = 0.5 * p1 / q1;
    if (std::fabs(current - previous) / previous <= kTolerance) {
      nbar = 0.5 * (current + previous);
      return;
    }
    previous = current;
  }
  nbar = converged(a, m);
}

}  // namespace trv::emulsion
