// Liquid Gibbs energy and enthalpy of conventional components from the
// host's ideal-gas, vapour-pressure, heat-of-vaporisation and
// equation-of-state models.
#include <algorithm>
#include <cmath>

#include "host/felgra.h"
#include "host/kembra.h"
#include "host/morvath.h"
#include "host/wendal.h"
#include "properties/host_arrays.h"
#include "properties/polymer_thermo.h"
#include "properties/pure_polymer.h"

namespace trv {

namespace {

using host_arrays::id_table;
using host_arrays::Sets;
const double* host_array(int word, int per, Sets sets, i32 nset) {
  return host_arrays::per_component(word, per, sets, nset);
}

constexpr i32 kOne = 1;
constexpr double kLnPsatFloor = -100.0;

// Ideal-gas H (code kh) or G (code kg) and its slope.
struct IdealGas {
  double h = 0, s = 0, g = 0, dh = 0, ds = 0, dg = 0;
};
IdealGas ideal_gas(double t, i32 c, i32 kdiag, i32 kh, i32 kg) {
  IdealGas r;
  double more[6] = {0, 0, 0, 0, 0, 0};
  i32 status = 0;
  const double x = 1.0;
  MRV_IDLGAS(t, &x, kOne, &c, kdiag, kOne, kh, 0, kg, 0, 0, 0, &r.h, &r.s, &r.g, &r.dh, &r.ds,
             &r.dg, &more[0], &more[1], &more[2], &more[3], &more[4], &more[5], status);
  return r;
}

pure::ValueSlope heat_of_vaporisation(double t, i32 c, i32 nset, i32 kdiag, i32 kcal) {
  pure::ValueSlope r;
  const i32 dim = 12;
  MRV_DHVL01(t, kOne, &c, nset, kdiag, kcal, host_array(89, 5, Sets::PerSet, nset),
             host_array(86, 7, Sets::One, nset), host_array(428, 8, Sets::One, nset),
             host_array(416, 1, Sets::One, nset), host_array(414, 1, Sets::One, nset),
             host_array(85, 1, Sets::One, nset), host_array(608, 1, Sets::PerSet, nset), id_table(),
             r.v, r.d, host_array(769, 7, Sets::PerSet, nset), host_array(801, 12, Sets::PerSet, nset),
             dim);
  return r;
}

pure::ValueSlope ln_vapour_pressure(double t, i32 c, i32 nset, i32 code, i32 kdiag) {
  pure::ValueSlope r;
  MRV_PL001(t, kOne, &c, nset, code, kdiag, &r.v, &r.d);
  return r;
}

// The vapour root's enthalpy departure at (T, P) and its slope at constant P.
pure::ValueSlope vapour_departure(double t, double p, i32 c, i32 nset, i32 kdiag, i32 kh) {
  pure::ValueSlope r;
  double phi = 0, s = 0, g = 0, v = 0, dphi = 0, ds = 0, dg = 0, dv = 0, r11 = 0, r12 = 0;
  i32 status = 0;
  const i32 vapour = 1, off = 0;
  KMB_ES01A(t, p, kOne, &c, vapour, off, kh, off, off, off, nset, kdiag, status, id_table(),
            host_array(416, 1, Sets::One, nset), host_array(326, 1, Sets::One, nset),
            host_array(136, 1, Sets::PerSet, nset), host_array(143, 1, Sets::PerSet, nset),
            host_array(614, 1, Sets::PerSet, nset), phi, r.v, s, g, v, dphi, r.d, ds, dg, dv, r11,
            r12);
  return r;
}

constexpr double kRelativePressureStep = 1.0e-4;

}  // namespace

void GLP01B(const double& t, const i32& n, const i32* idx, const i32& nset, const i32& kdiag,
            const i32& kcal, double* result, double* dresult) {
  const double r = host::gas_constant(), ln_pref = std::log(host::reference_pressure());
  for (i32 i = 1; i <= n; ++i) {
    const i32 c = idx[i - 1];
    pure::ValueSlope lnp = ln_vapour_pressure(t, c, nset, kcal, kdiag);
    // A vanishing vapour pressure is floored at ln Psat = −100; the slope
    // stays the host's, as the value below the floor would have it.
    lnp.v = std::max(lnp.v, kLnPsatFloor);
    const IdealGas ig = ideal_gas(t, c, kdiag, 0, kcal);
    // G = G_ig + R·T·ln(Psat/Pref)
    const pure::ValueSlope g{r * t * (lnp.v - ln_pref) + ig.g,
                             r * (lnp.v - ln_pref) + r * t * lnp.d + ig.dg};
    g.store(kcal, result[i - 1], dresult[i - 1]);
  }
}

void HLP01B(const double& t, const i32& n, const i32* idx, const i32& nset, const i32& kdiag,
            const i32& kcal, double* result, double* dresult) {
  for (i32 i = 1; i <= n; ++i) {
    const i32 c = idx[i - 1];
    const pure::ValueSlope dhv = heat_of_vaporisation(t, c, nset, kdiag, kcal);
    const IdealGas ig = ideal_gas(t, c, kdiag, kcal, 0);
    const pure::ValueSlope h{ig.h - dhv.v, ig.dh - dhv.d};
    h.store(kcal, result[i - 1], dresult[i - 1]);
  }
}

// H = H_ig − ΔHvap + Hdep(T, Psat(T)).  Along the saturation line the
// departure changes with T directly and through Psat:
//   dH/dT = dH_ig/dT − dΔHvap/dT + ∂Hdep/∂T + ∂Hdep/∂P · Psat · d ln Psat/dT,
// ∂Hdep/∂P from a second departure at a nearby pressure.
void HLP02B(const double& t, const i32& n, const i32* idx, const i32& nset, const i32& kdiag,
            const i32& kcal, double* result, double* dresult) {
  const bool slope = pure::wants_slope(kcal);
  for (i32 i = 1; i <= n; ++i) {
    const i32 c = idx[i - 1];
    const pure::ValueSlope dhv = heat_of_vaporisation(t, c, nset, kdiag, kcal);
    const IdealGas ig = ideal_gas(t, c, kdiag, kcal, 0);
    const pure::ValueSlope lnp = ln_vapour_pressure(t, c, nset, slope ? 3 : 1, kdiag);
    const double psat = std::exp(lnp.v);
    const pure::ValueSlope dep = vapour_departure(t, psat, c, nset, kdiag, kcal);
    double along_saturation = 0.0;
    if (slope && psat > 0.0) {
      const double hdep = pure::wants_value(kcal) ? dep.v : vapour_departure(t, psat, c, nset, kdiag, 1).v;
      const double dp = kRelativePressureStep * psat;
      const double dhdp = (vapour_departure(t, psat + dp, c, nset, kdiag, 1).v - hdep) / dp;
      along_saturation = dhdp * psat * lnp.d;
    }
    const pure::ValueSlope h{ig.h - dhv.v + dep.v, ig.dh - dhv.d + dep.d + along_saturation};
    h.store(kcal, result[i - 1], dresult[i - 1]);
  }
}

}  // namespace trv
