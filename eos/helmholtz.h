// Results of an equation of state written as a reduced residual Helmholtz
// energy ã(T, ρ, x) = A_res/(n R T): the departures from the ideal gas and
// ln φ, from ã, its temperature derivative ã_T at constant ρ and x, the
// residual compressibility ρ ã_ρ, the compressibility factor Z = P V/(R T)
// at the root, and the composition derivatives ∂ã/∂x_k (every x_k taken as
// independent).  The entropy's and the Gibbs energy's ideal gas is at the
// reference pressure P_ref.  Units: J/kmol, J/(kmol K).
#pragma once

#include <cmath>

#include "eos/frame.h"
#include "host/plex.h"

namespace trv::eos {

struct Residual {
  double a;      // ã
  double a_t;    // ∂ã/∂T at constant ρ and x, 1/K
  double z_res;  // ρ ∂ã/∂ρ = Z - 1 of the model at its volume
  double z;      // compressibility factor at the root
};

struct HelmholtzDepartures {
  double h, s, g;
};

//   H = -R T² ã_T + R T (Z - 1),
//   S = R ln Z - R T ã_T - R ã - R ln(P/P_ref),
//   G = R T ã + R T (Z - 1) - R T ln Z + R T ln(P/P_ref)   (= H - T S).
inline HelmholtzDepartures helmholtz_departures(const Residual& r, double t, double p, double gas,
                                                double pref) {
  const double rt = gas * t, ln_z = std::log(r.z), ln_p = std::log(p / pref);
  return HelmholtzDepartures{-rt * t * r.a_t + rt * (r.z - 1.0),
                             gas * ln_z - rt * r.a_t - gas * r.a - gas * ln_p,
                             rt * r.a + rt * (r.z - 1.0) - rt * ln_z + rt * ln_p};
}

// ln φ_k = ∂ã/∂x_k - Σ_l x_l ∂ã/∂x_l + ã + ρ ã_ρ - ln Z, less ln(P/F) on
// the liquid-like root (F the model's pressure at the root), plus
// ln(x_k/z_k) from the true to the caller's apparent basis where z_k > 0.
inline void helmholtz_ln_phi(const Residual& r, host::i32 n, host::Vec<const double> dadx,
                             double sum_x_dadx, double ln_p_over_f, host::Vec<const double> x,
                             host::Vec<const double> z, host::Vec<double> out) {
  const double common = r.a + r.z_res - std::log(r.z) - sum_x_dadx - ln_p_over_f;
  for (host::i32 k = 1; k <= n; ++k) {
    double ln_phi = dadx(k) + common;
    if (z(k) > 0.0) ln_phi += std::log(x(k) / z(k));
    out(k) = ln_phi;
  }
}

// Where the departures go: H, S, G, or their temperature derivatives.
struct DepartureCells {
  double *h, *s, *g;
};

// What a Helmholtz-energy model forms alike at the solver's root: the check
// of the solution (F becomes P after an infeasible solution or a
// convergence difficulty), Z = V F/(R T) from the checked F, so that ln Z
// stays finite, and the departures when any of H, S, G or the ln φ
// derivative is asked for, each written when its value is asked for.
struct AtRoot {
  Residual res;
  HelmholtzDepartures dep;
  double f;  // the checked pressure function
};
inline AtRoot results_at_root(const Root& root, double a, double a_t, double z_res,
                              const Codes& codes, const Listing& listing, double gas,
                              double pref, const DepartureCells& out) {
  double f = root.f;
  check_solution(f, listing);
  const Residual res{a, a_t, z_res, root.v * f / (gas * listing.t)};
  HelmholtzDepartures dep{};
  if (codes.h.any() || codes.s.any() || codes.g.any() || codes.phi.derivative) {
    dep = helmholtz_departures(res, listing.t, listing.p, gas, pref);
    if (codes.h.value) *out.h = dep.h;
    if (codes.s.value) *out.s = dep.s;
    if (codes.g.value) *out.g = dep.g;
  }
  return AtRoot{res, dep, f};
}

// dH/dT, dS/dT, dG/dT by the forward difference over the perturbed
// evaluation at T + dT (a callable returning its H, S, G), run when any of
// them is asked for; each written when asked for.
template <class Perturbed>
void departure_slopes(const Codes& codes, const HelmholtzDepartures& at_t, double dt,
                      const Perturbed& at_t_plus_dt, const DepartureCells& out) {
  if (!(codes.h.derivative || codes.s.derivative || codes.g.derivative)) return;
  const HelmholtzDepartures d = at_t_plus_dt();
  if (codes.h.derivative) *out.h = (d.h - at_t.h) / dt;
  if (codes.s.derivative) *out.s = (d.s - at_t.s) / dt;
  if (codes.g.derivative) *out.g = (d.g - at_t.g) / dt;
}

}  // namespace trv::eos
