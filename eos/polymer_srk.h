// The polymer Soave-Redlich-Kwong equation of state with an excess-Gibbs-
// energy mixing rule.
//
// The cubic is written in the generalised two-constant form
//
//   P = R T/(V - b) - a/((V + δ1 b)(V + δ2 b)),   SRK: δ1 = 0, δ2 = 1
//
// (G. Soave, Chem. Eng. Sci. 27 (1972) 1197), whose residual Helmholtz
// energy at (T, V) is
//
//   A_res/(R T) = -ln((V - b)/V) + a c,   c = ln((V + δ2 b)/(V + δ1 b))/((δ1 - δ2) R T b).
//
// The co-volume is the mole-fraction average b = Σ x_k b_k; the attraction
// parameter follows from the excess Gibbs energy g^E of the host's
// activity-coefficient model by the first-order modified Huron-Vidal rule
// (M. L. Michelsen, Fluid Phase Equilib. 60 (1990) 213):
//
//   a/b = Σ x_k a_k/b_k + (g^E + R T Σ x_k ln(b/b_k))/q1,   q1 = -0.64663,
//
// a_k(T) = a_ck α_k², α_k the host's alpha function.  The partial quantity
// ā_k = ∂(n² a)/∂n_k / n = b (a/b)_k + (a/b) b_k with
// (a/b)_k = a_k/b_k + R T (b_k/b + ln(b/b_k) - 1 + ln γ_k)/q1.
//
// Departures are from the ideal gas at the same T, those of S and G at the
// reference pressure P_ref.  Units: K, Pa, m3/kmol, J/kmol, J/(kmol K).
#pragma once

#include <cmath>
#include <cstdint>

#include "eos/frame.h"
#include "exports/export.h"

namespace trv::eos::polymer_srk {

// The constant of the first-order modified Huron-Vidal rule for the SRK
// cubic (negative: the rule divides by it).
constexpr double kQ1 = -0.64663;

// The two constants of the cubic's attractive denominator.
struct CubicForm {
  double d1, d2;
};
inline constexpr CubicForm kSoaveRedlichKwong{0.0, 1.0};

// The mixture's cubic at temperature T: a(T) (J m3/kmol²) with its first
// two temperature derivatives, b (m3/kmol, independent of T).
struct Cubic {
  CubicForm form;
  double a, dadt, d2adt2;
  double b;
  double gas;  // R, J/(kmol K)

  double denominator(double v) const { return (v + form.d1 * b) * (v + form.d2 * b); }
  // F(V) = R T/(V - b) - a/D and its partial derivatives.
  double pressure(double t, double v) const {
    return gas * t / (v - b) - a / denominator(v);
  }
  double pressure_volume_slope(double t, double v) const {
    const double d = denominator(v), vb = v - b;
    return -gas * t / (vb * vb) + a * (2.0 * v + (form.d1 + form.d2) * b) / (d * d);
  }
  double pressure_temperature_slope(double v) const {
    return gas / (v - b) - dadt / denominator(v);
  }
};

// The residual quantities of the cubic at (T, V).
struct Residual {
  double t, v;
  double f;        // F(V), Pa
  double z;        // compressibility factor F V/(R T)
  double d;        // D = (V + δ1 b)(V + δ2 b)
  double l1;       // ln((V + δ2 b)/(V + δ1 b))
  double c;        // l1/((δ1 - δ2) R T b)
  double alpha;    // A_res/(R T) at constant V
  double alpha_t;  // ∂(A_res/(R T))/∂T at constant V
};
inline Residual residual(const Cubic& q, double t, double v) {
  Residual r{};
  r.t = t;
  r.v = v;
  r.f = q.pressure(t, v);
  r.z = r.f * v / (q.gas * t);
  r.d = q.denominator(v);
  r.l1 = std::log((v + q.form.d2 * q.b) / (v + q.form.d1 * q.b));
  r.c = r.l1 / ((q.form.d1 - q.form.d2) * q.gas * t * q.b);
  r.alpha = -std::log((v - q.b) / v) + q.a * r.c;
  r.alpha_t = q.dadt * r.c - q.a * r.c / t;
  return r;
}
// ∂²(A_res/(R T))/∂T² at constant V.
inline double alpha_tt(const Cubic& q, const Residual& r) {
  return q.d2adt2 * r.c - 2.0 * q.dadt * r.c / r.t + 2.0 * q.a * r.c / (r.t * r.t);
}
// The residual entropy at constant V, S_V = -R (α + T α_T).
inline double entropy_at_constant_volume(const Cubic& q, const Residual& r) {
  return -q.gas * (r.alpha + r.t * r.alpha_t);
}

// The departures at (T, P_ref): from the residual state and ln(F/P_ref).
inline double entropy_departure(const Cubic& q, const Residual& r, double pref) {
  return q.gas * std::log(r.z) + entropy_at_constant_volume(q, r) - q.gas * std::log(r.f / pref);
}
inline double enthalpy_departure(const Cubic& q, const Residual& r) {
  const double rt = q.gas * r.t;
  return r.f * r.v + rt * r.alpha + r.t * entropy_at_constant_volume(q, r) - rt;
}
inline double gibbs_departure(const Cubic& q, const Residual& r, double pref) {
  const double rt = q.gas * r.t;
  return rt * r.alpha + (r.z - 1.0) * rt - rt * std::log(r.z) + rt * std::log(r.f / pref);
}

// Their temperature derivatives at constant pressure, with dV/dT there.
struct DepartureSlopes {
  double dfdt;  // ∂F/∂T at constant V
  double dvdt;  // dV/dT at constant P
  double dh, ds, dg;
};
inline DepartureSlopes departure_slopes(const Cubic& q, const Residual& r, double dfdv,
                                        double pref, bool second_derivatives) {
  DepartureSlopes d{};
  const double R = q.gas, t = r.t, v = r.v;
  d.dfdt = q.pressure_temperature_slope(v);
  const double p_t = d.dfdt - R / v;  // ∂S_V/∂V at constant T
  d.dvdt = volume_slope(d.dfdt, dfdv);
  if (second_derivatives) {
    const double s_vt = -R * (2.0 * r.alpha_t + t * alpha_tt(q, r));
    d.ds = d.dvdt * p_t + s_vt + R * (d.dvdt / v - 1.0 / t);
    d.dh = d.dvdt * R * t / v + t * (d.dvdt * p_t + s_vt) - R;
  }
  d.dg = d.dvdt * R * t / v - entropy_at_constant_volume(q, r) -
         R * (std::log(r.z) + 1.0 + t * (d.dvdt / v - 1.0 / t)) + R * std::log(r.f / pref);
  return d;
}

// One component's share: its co-volume b_k and the partial attraction
// ā_k = ∂(n² a)/∂n_k / n with its temperature derivative.
struct Partial {
  double b, abar, dabar;
};

// m_k = ∂(n A_res/(R T))/∂n_k at constant T, V and the other amounts; ln φ_k
// = m_k - ln Z on the true basis.
inline double chemical_potential(const Cubic& q, const Residual& r, const Partial& k) {
  const double dd = q.form.d1 - q.form.d2, rtb = dd * q.gas * r.t * q.b;
  return k.b * (1.0 / (r.v - q.b) - (q.a / rtb) * (r.l1 / q.b - r.v * (-dd) / r.d)) -
         std::log((r.v - q.b) / r.v) + k.abar * r.c;
}
// d ln φ_k/dT at constant P: ∂m_k/∂T + (1/V - ∂m_k/∂V)(∂F/∂T)/(∂F/∂V) + 1/T.
inline double ln_phi_slope(const Cubic& q, const Residual& r, const Partial& k, double dfdt,
                           double dfdv) {
  const double dd = q.form.d1 - q.form.d2, rt = q.gas * r.t, rtb = dd * rt * q.b;
  const double v = r.v, vb = v - q.b;
  const double dddb = (q.form.d1 + q.form.d2) * v + 2.0 * q.form.d1 * q.form.d2 * q.b;
  const double dm_dv = -k.b / (vb * vb) - k.b * (q.a / rt) * dddb / (r.d * r.d) -
                       q.b / (v * vb) + k.abar / (rt * r.d);
  const double dm_dt = k.b * (r.l1 / q.b - v * (-dd) / r.d) * (q.a / rtb / r.t - q.dadt / rtb) -
                       k.abar * r.c / r.t + k.dabar * r.c;
  return dm_dt + (1.0 / v - dm_dv) * dfdt / dfdv + 1.0 / r.t;
}

}  // namespace trv::eos::polymer_srk

// The routines the host calls.  TRV_ES40 (30 arguments): the mixture frame
// with the alpha option, the excess-Gibbs model letter index and the
// mixing-rule code after KDIAG, and after the results KER and the host's
// ln γ of the listed components (with its temperature derivatives at the
// NMK_PPSCLR offsets).  TRV_ES40A (29 arguments): each listed component
// alone at its own pressure.  Real scratch (from B(WDL_PPWORK word 1 +
// KRW)): 12·N reals for N listed components.
#define TRV_ES40_PARAMS                                                                           \
  const double &t, const double &p, const double *z, const std::int32_t &n,                       \
      const std::int32_t *idx, const std::int32_t &krw, const std::int32_t &kiw,                  \
      const std::int32_t &kvl, const std::int32_t &kphi, const std::int32_t &kh,                  \
      const std::int32_t &ks, const std::int32_t &kg, const std::int32_t &kv,                     \
      const std::int32_t *nset, const std::int32_t &kdiag, const std::int32_t &alpha_option,      \
      const std::int32_t &letter, const std::int32_t &rule, double *phi, double &h, double &s,    \
      double &g, double &v, double *dphi, double &dh, double &ds, double &dg, double &dv,         \
      std::int32_t &ker, const double *ln_gamma
#define TRV_ES40A_PARAMS                                                                          \
  const double &t, const double *p, const std::int32_t &n, const std::int32_t *idx,               \
      const std::int32_t &krw, const std::int32_t &kiw, const std::int32_t &kvl,                  \
      const std::int32_t &kphi, const std::int32_t &kh, const std::int32_t &ks,                   \
      const std::int32_t &kg, const std::int32_t &kv, const std::int32_t *nset,                   \
      const std::int32_t &kdiag, const std::int32_t &alpha_option, double *phi, double *h,        \
      double *s, double *g, double *v, double *dphi, double *dh, double *ds, double *dg,          \
      double *dv, const std::int32_t &letter, const std::int32_t &rule, std::int32_t &ker,        \
      const double *ln_gamma

namespace trv::eos::polymer_srk {
// Real scratch arrays of N reals each that a call keeps (see the .cpp).
constexpr int kScratchArrays = 12;
}  // namespace trv::eos::polymer_srk

extern "C" {
TRV_EXPORT void TRV_ES40(TRV_ES40_PARAMS) TRV_SYMBOL(TRV_ES40);
TRV_EXPORT void TRV_ES40A(TRV_ES40A_PARAMS) TRV_SYMBOL(TRV_ES40A);
}
