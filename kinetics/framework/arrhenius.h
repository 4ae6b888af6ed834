// Arrhenius rate constants of every polymerization kinetics model.
//
// A rate constant is given by its value k0 at a reference temperature Tref,
// an activation energy E (J/kmol) and an activation volume ΔV (m3/kmol); at
// temperature T (K) and pressure P (Pa)
//
//     k = k0 · exp( -(E + P·ΔV)/R · (1/T - 1/Tref) ),
//
// the pressure term being the transition-state volume change of the
// reaction (Evans-Polanyi).  A reference temperature that is not a usable
// temperature (Tref not above RSMALL, or at least RMISS: a host packs 0,
// a negative value or the missing marker when none was given) means there
// is none: 1/Tref is taken as 0 and k0 is the pre-exponential factor,
//
//     k = k0 · exp( -(E + P·ΔV)/(R·T) ).
//
// The gas constant is an argument: the free-radical, emulsion, ionic and
// Ziegler-Natta models use kGasConstantFR, the step-growth and segment-based
// models the host's.
#pragma once

#include <cmath>

#include "host/wendal.h"

namespace trv::kinetics {

// Gas constant of the polymerization kinetics, J/(kmol K).
inline constexpr double kGasConstantFR = 8314.39;

// 1/Tref, or 0 when the value is no reference temperature.  Models that cap
// ln k or carry a (T/Tref)^n factor take this and build their own form on it.
inline double inverse_reference_temperature(double tref) {
  if (!(tref > host::rsmall()) || tref >= host::rmiss()) return 0.0;
  return 1.0 / tref;
}

// Activation term -(E + P·ΔV)/R, in K.
constexpr double activation_temperature(double e, double dv, double p,
                                        double r = kGasConstantFR) {
  return -(e + p * dv) / r;
}

// k0 scaled from Tref to T.  A reaction that does not exist (k0 = 0) has
// k = 0 and a reaction without activation (E + P·ΔV = 0) has k = k0, both
// whatever T and Tref are, so no 0·∞ turns into NaN.
inline double arrhenius(double k0, double e, double dv, double t, double p, double tref,
                        double r = kGasConstantFR) {
  if (k0 == 0.0) return 0.0;
  const double a = activation_temperature(e, dv, p, r);
  if (a == 0.0) return k0;
  return k0 * std::exp(a * (1.0 / t - inverse_reference_temperature(tref)));
}

// k0 as the pre-exponential factor (no reference temperature).
inline double arrhenius_absolute(double k0, double e, double dv, double t, double p,
                                 double r = kGasConstantFR) {
  if (k0 == 0.0) return 0.0;
  return k0 * std::exp(activation_temperature(e, dv, p, r) / t);
}

}  // namespace trv::kinetics
