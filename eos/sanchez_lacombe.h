// The Sanchez-Lacombe lattice fluid.
//
// A fluid of r-mers on a lattice with vacant sites (I. C. Sanchez and R. H.
// Lacombe, J. Phys. Chem. 80 (1976) 2352; Macromolecules 11 (1978) 1145).
// A molecule occupies r sites of close-packed volume v* = R T*/P* each, so
// its close-packed molar volume is B = r v*, r = M/(ρ* v*); with the
// reduced density ρ̃ = B/V, temperature T̃ = T/T* and volume ṽ = 1/ρ̃ the
// equation of state reads
//
//   ρ̃² + P̃ + T̃ [ln(1 - ρ̃) + (1 - 1/r) ρ̃] = 0,   P̃ = P/P*,
//
// and the residual Helmholtz energy A_res/(RT) = r [(ṽ - 1) ln(1 - ρ̃) + 1 - ρ̃/T̃].
// Departures are from the ideal gas at the same T, the entropy's and the
// Gibbs energy's at the reference pressure P_ref.  Units: K, Pa, m3/kmol,
// J/kmol.
#pragma once

#include <cmath>

namespace trv::eos::sanchez_lacombe {

struct LatticeFluid {
  double tstar;  // characteristic temperature T*, K
  double pstar;  // characteristic pressure P*, Pa
  double vstar;  // close-packed volume of a site v*, m3/kmol
  double r;      // sites per molecule
  double close_packed_volume() const { return r * vstar; }  // B
};

// A pure fluid from T*, P*, ρ* (kg/m3) and the molecular weight M.
inline LatticeFluid pure_fluid(double tstar, double pstar, double rhostar, double m, double gas) {
  const double vstar = gas * tstar / pstar;
  return LatticeFluid{tstar, pstar, vstar, m / (rhostar * vstar)};
}

// The critical point of the lattice fluid: V_c = B (1 + √r), where
// dF/dV = d²F/dV² = 0, at T_c = T* 2r/(1 + √r)².  (The general quotient
// 2 v* r (1/r - 1)/(2/r - √(4/r)) has this value, and the limit 2B at r = 1.)
inline double critical_volume(const LatticeFluid& f) {
  return f.close_packed_volume() * (1.0 + std::sqrt(f.r));
}
inline double critical_temperature(const LatticeFluid& f) {
  const double s = 1.0 + std::sqrt(f.r);
  return f.tstar * 2.0 * f.r / (s * s);
}

// The reduced state at (T, V).
struct Reduced {
  double rho;       // ρ̃
  double t;         // T̃
  double v;         // ṽ
  double ln_holes;  // ln(1 - ρ̃), the vacant sites' share
};
inline Reduced reduced(const LatticeFluid& f, double t, double v) {
  const double rho = f.close_packed_volume() / v;
  return Reduced{rho, t / f.tstar, 1.0 / rho, std::log1p(-rho)};
}

// The pressure F(V) = P* (-ρ̃² - T̃ [ln(1 - ρ̃) + (1 - 1/r) ρ̃]) and its
// derivatives (∂F/∂V)_T and (∂F/∂T)_V.
inline double pressure(const LatticeFluid& f, double t, double v) {
  const Reduced s = reduced(f, t, v);
  return f.pstar * (-s.rho * s.rho - s.t * (s.ln_holes + (1.0 - 1.0 / f.r) * s.rho));
}
inline double pressure_volume_slope(const LatticeFluid& f, double t, double v) {
  const Reduced s = reduced(f, t, v);
  return -(f.pstar * s.rho / v) * (s.t * (1.0 / (1.0 - s.rho) - 1.0 + 1.0 / f.r) - 2.0 * s.rho);
}
inline double pressure_temperature_slope(const LatticeFluid& f, double t, double v) {
  const Reduced s = reduced(f, t, v);
  return -(f.pstar / f.tstar) * (s.rho * (1.0 - 1.0 / f.r) + s.ln_holes);
}

// The departures at the root V of the pressure F, with dF/dV there.
struct Departures {
  double z;     // compressibility factor V F/(R T)
  double dvdt;  // dV/dT at constant pressure
  double h, s, g;
  double dhdt, dsdt, dgdt;
};
inline Departures departures(const LatticeFluid& f, double t, double v, double pf, double dfdv,
                             double gas, double pref) {
  const Reduced s = reduced(f, t, v);
  const double r = f.r, R = gas;
  Departures d{};
  d.z = v * pf / (R * t);
  d.dvdt = -pressure_temperature_slope(f, t, v) / dfdv;
  const double attraction = r * s.rho / s.t;  // r ρ̃/T̃ = -U_res/(RT)
  d.h = R * t * (d.z - 1.0) - R * t * attraction;
  // S = S_res(T, P) - R ln(P/P_ref), S_res/R = ln Z - r [(ṽ - 1) ln(1 - ρ̃) + 1].
  d.s = R * std::log(d.z) - R * std::log(pf / pref) - r * R * ((s.v - 1.0) * s.ln_holes + 1.0);
  d.g = d.h - t * d.s;
  d.dhdt = R * (d.z - 1.0 - attraction) +
           R * t * ((pf / (R * t)) * d.dvdt - d.z / t + attraction * (1.0 / t + d.dvdt / v));
  d.dsdt = (R / v) * d.dvdt * (1.0 - r * (1.0 + s.v * s.ln_holes)) - R / t;
  d.dgdt = d.dhdt - d.s - t * d.dsdt;
  return d;
}

// ln φ of a pure lattice fluid at its root, Z - 1 + A_res/(RT) - ln Z, and
// its temperature derivative at constant pressure.
inline double ln_fugacity_coefficient(const LatticeFluid& f, double t, double v, double z) {
  const Reduced s = reduced(f, t, v);
  return z - 1.0 + f.r * ((s.v - 1.0) * s.ln_holes + 1.0 - s.rho / s.t) - std::log(z);
}
inline double ln_fugacity_coefficient_slope(const LatticeFluid& f, double t, double v, double z,
                                            double dvdt) {
  const Reduced s = reduced(f, t, v);
  const double attraction = f.r * s.rho / s.t;
  return dvdt * (z + f.r * (s.v * s.ln_holes + s.rho / s.t + 1.0) - 1.0) / v +
         (attraction + 1.0 - z) / t;
}

}  // namespace trv::eos::sanchez_lacombe
