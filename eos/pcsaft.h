// PC-SAFT, the perturbed-chain statistical associating fluid theory without
// association (J. Gross and G. Sadowski, Ind. Eng. Chem. Res. 40 (2001)
// 1244; for polymers and copolymers Ind. Eng. Chem. Res. 41 (2002) 1084 and
// 41 (2002) 5510).  A molecule is a chain of m segments of diameter σ and
// dispersion energy ε; the reduced residual Helmholtz energy is the hard-
// chain reference of eos/hard_chain.h plus a second-order perturbation,
//
//   ã_disp = -2π ρ I1(η, m̄) m²εσ³ - π ρ m̄ C1 I2(η, m̄) m²ε²σ³,
//   m²εσ³  = Σ_k Σ_l x_k x_l m_k m_l (ε_kl/kT) σ_kl³   (A1),
//   m²ε²σ³ = Σ_k Σ_l x_k x_l m_k m_l (ε_kl/kT)² σ_kl³  (A2),
//   I1 = Σ_i a_i(m̄) η^i, I2 = Σ_i b_i(m̄) η^i, i = 0..6,
//   a_i(m̄) = a0i + (m̄-1)/m̄ a1i + (m̄-1)/m̄ (m̄-2)/m̄ a2i (b_i alike),
//   C1 = [1 + m̄ (8η - 2η²)/(1-η)⁴ + (1 - m̄)(20η - 27η² + 12η³ - 2η⁴)/((1-η)(2-η))²]⁻¹,
//
// with the temperature-dependent segment diameter d = σ (1 - 0.12 exp(-3ε/kT)),
// σ_kl = (σ_k + σ_l)/2 and ε_kl = (1 - k_kl) √(ε_k ε_l).  Units: T in K,
// σ in Å, ε/k in K, ρ in kmol/m3, lengths carried as length·N_A^(1/3).
//
// The host calls TRV_ESPCSF (mixtures) and TRV_ESPCSA (pure components)
// in the frames of eos/frame.h.  Real scratch (from B(WDL_PPWORK word 1 +
// KRW)): 18·NCOMP + 3·NCOMP² reals.
#pragma once

#include <cstdint>

#include "eos/frame.h"
#include "eos/hard_chain.h"
#include "exports/export.h"

namespace trv::eos::pcsaft {

// The universal constants of the dispersion term (Gross and Sadowski 2001,
// Ind. Eng. Chem. Res. 40, 1244, Table 1): rows a0, a1, a2, b0, b1, b2, each
// for i = 0..6.
inline constexpr double kUniversal[6][7] = {
    {0.9105631445, 0.6361281449, 2.6861347891, -26.547362491, 97.759208784, -159.59154087,
     91.297774084},
    {-0.3084016918, 0.1860531159, -2.5030047259, 21.419793629, -65.255885330, 83.318680481,
     -33.746922930},
    {-0.0906148351, 0.4527842806, 0.5962700728, -1.7241829131, -4.1302112531, 13.776631870,
     -8.6728470368},
    {0.7240946941, 2.2382791861, -4.0025849485, -21.003576815, 26.855641363, 206.55133841,
     -355.60235612},
    {-0.5755498075, 0.6995095521, 3.8925673390, -17.215471648, 192.67226447, -161.82646165,
     -165.20769346},
    {0.0976883116, -0.2557574982, -9.1558561530, 20.642075974, -38.804430052, 93.626774077,
     -29.666905585},
};

// Avogadro's number per kmol as the SAFT routines carry it, and its cube
// root: a length in m times kNa13 is the model's length unit.
constexpr double kAvogadro = 6.022045e26;
constexpr double kNa13 = 844464373.5037098;  // 6.022045e26^(1/3)
constexpr double kAngstrom = 1.0e-10;        // m

// a_i(m̄), b_i(m̄) and their m̄-derivatives.
struct Coefficients {
  double a[7], b[7], a_m[7], b_m[7];
};
Coefficients coefficients(double mbar);

// The parameters of the listed components: m, σ (Å), ε/k (K) by component
// number (element c), and the pair energies ε_ij/k (K), pair (i, j) at
// u[(j-1)·nc + i - 1].
struct Parameters {
  i32 n;
  Vec<const i32> idx;
  i32 nc;
  Vec<const double> m, sigma, eps;
  const double* u;
  double pair_energy(i32 i, i32 j) const {
    return u[static_cast<std::int64_t>(j - 1) * nc + i - 1];
  }
};

// Where the temperature-dependent values of the listed components go (by
// list): d, ∂d/∂T, m, m·d, m·d², m·d³.
struct ListArrays {
  Vec<double> d, d_t, m, md, md2, md3;
};

// The mixture at one temperature: the segments, their moments, the
// dispersion sums A1, A2 and the coefficients.
struct Mixture {
  Parameters prm;
  double t;
  Vec<const double> x;  // true mole fractions, by list
  hard_chain::Segments seg;
  hard_chain::Moments mo;
  double a1, a2;
  Coefficients ab;
  // σ_kl³ of listed components k, l (model units).
  double sigma3(i32 k, i32 l) const;
};
Mixture prepare(const Parameters& prm, Vec<const double> x, double t, const ListArrays& out);

// The dispersion term with its partials in A1 and A2 (a_s[0] is ∂/∂m̄,
// a_s[3] the part through η).
struct Dispersion {
  hard_chain::Term term;
  double a_a1, a_a2;
};
Dispersion dispersion(const Mixture& mx, const hard_chain::Packing& pk);

// The pair arrays g_ij, ∂g_ij/∂ρ, ∂²g_ij/∂ρ² of the listed pairs, element
// (i-1)·nc + j of each (component numbers); null pointers skip them.
using PairArrays = hard_chain::PairArrays;

void pair_values(const Mixture& mx, const hard_chain::Packing& pk, const PairArrays& pairs);

// PCSZCF: ã and its density derivatives at (T, V), the pressure
// F = ρ R T (1 + ρ ã_ρ) and dF/dV = -ρ² R T (1 + 2 ρ ã_ρ + ρ² ã_ρρ).
// chain_own(k) receives the chain term's own part of ∂ã/∂x_k.
struct Evaluation {
  double v;
  hard_chain::Packing pk;
  hard_chain::Term hs, chain;
  Dispersion disp;
  double a, a_rho, a_rhorho;
  double f, dfdv;
  // ã_T at constant ρ and x.
  double a_t(const hard_chain::Moments& mo) const {
    return hs.dt(mo) + chain.dt(mo) + disp.term.dt(mo);
  }
};
Evaluation PCSZCF(const Mixture& mx, double v, double gas, const PairArrays& pairs,
                  Vec<double> chain_own);

// PCSPHI: ∂ã/∂x_k at constant T, ρ and the other x into dadx, the chain
// part of it into chain (which holds PCSZCF's chain_own on entry);
// returns Σ_k x_k ∂ã/∂x_k.
double PCSPHI(const Mixture& mx, const Evaluation& ev, Vec<double> chain, Vec<double> dadx);

// ---------------------------------------------------------------------------
// The routines behind the entries.

// PCSOFF: the scratch of a call from the real work offset KRW (NCOMP = N):
//   W0 m used by the core (by component), W0+N the working PCSFTM, W0+2N
//   σ, W0+3N ε/k, W0+4N r, W0+5N segment weight fractions, W0+6N ln φ of
//   the call (kept for the difference quotient), W0+7N d, W0+8N..11N m,
//   m·d, m·d², m·d³ (by list), W0+12N ln φ of the perturbed evaluation,
//   W0+13N the chain part of ∂ã/∂x, W0+14N ∂d/∂T, W0+15N the three N×N
//   pair arrays, W0+15N+3N² x, W0+16N+3N² Mn, W0+17N+3N² ∂ã/∂x (by list);
//   and the host's TC, PC and MW arrays (element c component c's).
struct Layout {
  i32 nc;
  Vec<double> m, m_given, sigma, eps, r, seg_w, ln_phi, d, m_list, md, md2, md3,
      ln_phi_perturbed, chain, d_t;
  double *g, *g_rho, *g_rhorho;
  Vec<double> x, mn, dadx;
  host::PlexReals tc, pc, mw;
  ListArrays lists() const { return ListArrays{d, d_t, m_list, md, md2, md3}; }
};
Layout PCSOFF(i32 krw);
inline constexpr std::int64_t scratch_reals(i32 nc) {
  return 18 * std::int64_t{nc} + 3 * std::int64_t{nc} * nc;
}

// PCSCOP: segment-weighted σ, ε/k and r of polymer or oligomer `component`
// from its segments' PCSFTV, PCSFTU, PCSFTR (element c component c's); w
// holds one weight per segment.  An average over a segment whose value is
// missing (with a positive weight) is itself missing (RMISS).
struct Averages {
  double sigma, eps, r;
};
Averages PCSCOP(host::PlexReals sigma, host::PlexReals eps, host::PlexReals r, i32 component,
                Vec<double> w);

// The core's call: the frame's inputs and results, the data set and the
// scratch laid out by PCSOFF.
struct CoreCall {
  double t, p;
  Vec<const double> z;
  i32 n;
  Vec<const i32> idx;
  i32 kvl, kphi, kh, ks, kg, kv;
  i32 set, kdiag;
  i32* ker;
  Vec<double> phi;
  double *h, *s, *g, *v;
  Vec<double> dphi;
  double *dh, *ds, *dg, *dv;
};
// PCSAFT: the core; PCSAFTD: the perturbed evaluation (no temperature
// derivatives, no basis factor; ln φ into phi when KPHI asks for the value).
void PCSAFT(const CoreCall& c, const Layout& w);
void PCSAFTD(const CoreCall& c, const Layout& w);

// The defaults of a parameter still missing: m 3.5, σ 4.0 Å, ε/k 210 K.
constexpr double kDefaultM = 3.5, kDefaultSigma = 4.0, kDefaultEps = 210.0;

}  // namespace trv::eos::pcsaft

extern "C" {
TRV_EXPORT void TRV_ESPCSF(TRV_EOS_MIXTURE_PARAMS) TRV_SYMBOL(TRV_ESPCSF);
TRV_EXPORT void TRV_ESPCSA(TRV_EOS_PURE_PARAMS) TRV_SYMBOL(TRV_ESPCSA);
}
