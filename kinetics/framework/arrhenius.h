// Arrhenius rate constants of the free-radical and emulsion mechanisms.
//
// A rate constant is given by its value k0 at a reference temperature Tref,
// an activation energy E (J/kmol) and an activation volume ΔV (m3/kmol); at
// temperature T (K) and pressure P (Pa)
//
//     k = k0 · exp( -(E + P·ΔV)/R · (1/T - 1/Tref) ),
//
// the pressure term being the transition-state volume change of the
// reaction (Evans-Polanyi).  Without a reference temperature the same
// constants read k = k0 · exp( -(E + P·ΔV)/(R·T) ).
#pragma once

#include <cmath>

namespace trv::kinetics {

// Gas constant of the polymerization kinetics, J/(kmol K).
inline constexpr double kGasConstantFR = 8314.39;

// Activation term -(E + P·ΔV)/R, in K.
constexpr double activation_temperature(double e, double dv, double p) {
  return -(e + p * dv) / kGasConstantFR;
}

// k0 scaled from Tref to T.  A reaction that does not exist (k0 = 0) has
// k = 0 and a reaction without activation (E + P·ΔV = 0) has k = k0, both
// whatever T and Tref are: neither must turn 0·∞ into NaN when a reference
// temperature of 0 makes 1/Tref infinite.
inline double arrhenius(double k0, double e, double dv, double t, double p, double tref) {
  if (k0 == 0.0) return 0.0;
  const double a = activation_temperature(e, dv, p);
  if (a == 0.0) return k0;
  return k0 * std::exp(a * (1.0 / t - 1.0 / tref));
}

// k0 as the pre-exponential factor (no reference temperature).
inline double arrhenius_absolute(double k0, double e, double dv, double t, double p) {
  if (k0 == 0.0) return 0.0;
  return k0 * std::exp(activation_temperature(e, dv, p) / t);
}

}  // namespace trv::kinetics
