// The hard-chain reference fluid of the SAFT family: a mixture of hard
// spheres (T. Boublík, J. Chem. Phys. 53 (1970) 471; G. A. Mansoori,
// N. F. Carnahan, K. E. Starling and T. W. Leland, J. Chem. Phys. 54 (1971)
// 1523) whose spheres are bonded into chains of m segments (W. G. Chapman,
// K. E. Gubbins, G. Jackson and M. Radosz, Ind. Eng. Chem. Res. 29 (1990)
// 1709), as PC-SAFT (J. Gross and G. Sadowski, Ind. Eng. Chem. Res. 40
// (2001) 1244) and SAFT write it:
//
//   ã_hc = m̄ ã_hs - Σ_k x_k (m_k - 1) ln g_kk(d_kk),
//   m̄ ã_hs = (1/c) [3 ζ1 ζ2/(1-η) + ζ2³/(η (1-η)²) + (ζ2³/η² - ζ0) ln(1-η)],
//   g_kl = 1/(1-η) + 3 D ζ2/(1-η)² + 2 D² ζ2²/(1-η)³,  D = d_k d_l/(d_k + d_l),
//
// with c = (π/6) ρ, ζ_n = c S_n, S_n = Σ_k x_k m_k d_k^n, η = ζ3.  ã is the reduced
// residual Helmholtz energy A_res/(n R T), ρ the molar density (kmol/m3) and
// every diameter carried as d·N_A^(1/3), so that ρ d³ is the packing of the
// papers.
//
// Each term is returned with its first and second density derivatives at
// constant T and composition, and with its partial derivatives with respect
// to the moments S_n at constant ρ: from these the composition derivatives
// (∂S_n/∂x_k = m_k d_k^n) and the temperature derivative (through
// ∂S_n/∂T = Σ_k x_k m_k n d_k^(n-1) ∂d_k/∂T) follow by the chain rule.  A
// dispersion term written on the same moments composes with them.
#pragma once

#include "host/plex.h"

namespace trv::eos::hard_chain {

using host::i32;
using host::Vec;

// π as the SAFT routines carry it, and π/6.
constexpr double kPi = 3.141592654;
constexpr double kPiOver6 = 0.5235987756666667;

// The segments of the listed components (by list position k = 1..n): mole
// fraction, segment number, segment diameter and its temperature derivative.
struct Segments {
  i32 n;
  Vec<const double> x, m, d, d_t;
};

// S_n = Σ_k x_k m_k d_k^n (n = 0..3; S0 = m̄) and ∂S_n/∂T.
struct Moments {
  double s[4];
  double s_t[4];
  double mbar() const { return s[0]; }
};
Moments moments(const Segments& seg);

// The packing at molar density ρ: c = (π/6) ρ, ζ_n = c S_n, η = ζ3.
struct Packing {
  double rho, c;
  double zeta[4];
  double eta() const { return zeta[3]; }
};
Packing packing(const Moments& mo, double rho);

// One Helmholtz term at (T, ρ, x): ã, ∂ã/∂ρ, ∂²ã/∂ρ², the partials
// ∂ã/∂S_n at constant ρ and the other moments, and what the term owes to
// neither (a dependence of its own on T).
struct Term {
  double a = 0.0, a_rho = 0.0, a_rhorho = 0.0;
  double a_s[4] = {0.0, 0.0, 0.0, 0.0};
  double a_t_own = 0.0;
  // ∂ã/∂x_k through the moments, for a component of segment number m and
  // diameter d.
  double dx_moments(double m, double d) const {
    return m * (a_s[0] + d * (a_s[1] + d * (a_s[2] + d * a_s[3])));
  }
  // ∂ã/∂T at constant ρ and composition.
  double dt(const Moments& mo) const {
    return a_t_own + a_s[1] * mo.s_t[1] + a_s[2] * mo.s_t[2] + a_s[3] * mo.s_t[3];
  }
};

// The hard-sphere mixture, m̄ ã_hs.
Term hard_sphere(const Moments& mo, const Packing& pk);

// The contact value of the pair distribution of spheres k and l,
// g(D) with D = d_k d_l/(d_k + d_l), with its density derivatives at
// constant composition and its partials in ζ2, η and D.
struct Contact {
  double g, g_rho, g_rhorho;
  double g_zeta2, g_eta, g_d;
};
Contact contact(double dk, double dl, const Moments& mo, const Packing& pk);

// The pair arrays g_kl, ∂g_kl/∂ρ, ∂²g_kl/∂ρ² of the listed pairs, element
// (i-1)·nc + j of each for components i = idx(k), j = idx(l); null pointers
// skip them.
struct PairArrays {
  double *g = nullptr, *g_rho = nullptr, *g_rhorho = nullptr;
};
void pair_values(const Segments& seg, Vec<const i32> idx, i32 nc, const Moments& mo,
                 const Packing& pk, const PairArrays& pairs);

// The chain term -Σ_k x_k (m_k - 1) ln g_kk; own_x(k) receives the part of
// ∂ã/∂x_k that is not through the moments, (1 - m_k) ln g_kk (unless its
// data is null).
Term chain(const Segments& seg, const Moments& mo, const Packing& pk, Vec<double> own_x);

}  // namespace trv::eos::hard_chain
