// End fractions of the terminal model: the stationary distribution of the
// propagation exchange, closed by chain renewal where it is singular.
#include "kinetics/framework/end_fractions.h"

#include <cmath>
#include <limits>

#include "host/numok.h"

namespace trv::kinetics {

namespace {

// A solution is accepted when it is a distribution over the radical types
// (up to rounding).
bool is_distribution(host::Vec<double> phi, i32 m) {
  constexpr double tol = 1.0e-8;
  double total = 0.0;
  for (i32 j = 1; j <= m; ++j) {
    if (!std::isfinite(phi(j)) || phi(j) < -tol) return false;
    total += phi(j);
  }
  return std::fabs(total - 1.0) <= tol;
}

}  // namespace

void solve_end_fractions(i32 m, PropagationConstants kp, host::Vec<const double> monomer,
                         double rsmall, host::Mat<double> a, host::Vec<double> phi,
                         host::Vec<double> work, host::Mat<double> reach) {
  // A balance: monomer below zero (an integrator's overshoot) counts as none.
  const auto M = [&](i32 j) { return monomer(j) > 0.0 ? monomer(j) : 0.0; };
  const auto q = [&](i32 from, i32 to) { return kp(from, to) * M(to); };
  const auto propagation = [&](i32 from) {
    double s = 0.0;
    for (i32 l = 1; l <= m; ++l) s += q(from, l);
    return s;
  };

  // Which type can reach which through propagation (Warshall's closure).
  double qmin = std::numeric_limits<double>::infinity();
  for (i32 i = 1; i <= m; ++i)
    for (i32 j = 1; j <= m; ++j) {
      const bool edge = i != j && q(i, j) > rsmall;
      if (edge && q(i, j) < qmin) qmin = q(i, j);
      reach(i, j) = (i == j || edge) ? 1.0 : 0.0;
    }
  for (i32 l = 1; l <= m; ++l)
    for (i32 i = 1; i <= m; ++i)
      if (reach(i, l) != 0.0)
        for (i32 j = 1; j <= m; ++j)
          if (reach(l, j) != 0.0) reach(i, j) = 1.0;
  // One closed class exactly when some type is reachable from every type.
  bool unique = false;
  for (i32 s = 1; s <= m && !unique; ++s) {
    unique = true;
    for (i32 i = 1; i <= m; ++i)
      if (reach(i, s) == 0.0) unique = false;
  }

  double total = 0.0;
  for (i32 j = 1; j <= m; ++j) total += M(j);
  const auto w = [&](i32 r) { return total > rsmall ? M(r) / total : 1.0 / m; };
  const auto renewal = [&] {
    for (i32 r = 1; r <= m; ++r) phi(r) = w(r);
  };

  if (!unique && !std::isfinite(qmin)) return renewal();  // no propagation at all
  const double eps = unique ? 0.0 : 1.0e-8 * qmin;
  for (i32 r = 1; r <= m - 1; ++r)
    for (i32 col = 1; col <= m; ++col) {
      a(r, col) = q(col, r);
      if (r == col) a(r, r) -= propagation(col);
      if (eps > 0.0) a(r, col) += r == col ? -eps * (1.0 - w(r)) : eps * w(r);
    }
  for (i32 col = 1; col <= m; ++col) a(m, col) = 1.0;
  for (i32 r = 1; r <= m - 1; ++r) phi(r) = 0.0;
  phi(m) = 1.0;
  NMK_LINEQ(a.data(), m, m, phi.data(), work.data());
  if (!is_distribution(phi, m)) renewal();
}

}  // namespace trv::kinetics
