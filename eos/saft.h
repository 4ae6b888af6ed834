// SAFT, the statistical associating fluid theory without association, in
// the form of S. H. Huang and M. Radosz (Ind. Eng. Chem. Res. 29 (1990)
// 2284; 30 (1991) 1994): the hard-chain reference of eos/hard_chain.h plus
// the dispersion double power series of S. S. Chen and A. Kreglewski (Ber.
// Bunsenges. Phys. Chem. 81 (1977) 1048) in one-fluid form,
//
//   ã_disp = m_mix Σ_i Σ_j D_ij w^i y^j,   i = 1..4, j = 1..9,
//   w = u/kT = Σ_k Σ_l W_kl u_kl/kT / Σ_k Σ_l W_kl,  W_kl = x_k x_l m_k m_l v⁰_kl,
//   y = η/τ, τ = π√2/6 = 0.74048,  m_mix = Σ_k Σ_l x_k x_l m_kl,
//
// with the temperature-dependent segment volume v = v⁰⁰ (1 - 0.12
// exp(-3u⁰/kT))³ and diameter (π/6) d³ = τ v, the segment energy
// u = u⁰ (1 + e/kT), u_kl = u⁰_kl √((1 + e_k/kT)(1 + e_l/kT)),
// u⁰_kl = (1 - k_kl) √(u⁰_k u⁰_l), v⁰_kl = ((v_k^⅓ + v_l^⅓)/2)³ and
// m_kl = (1 - l_kl)(m_k + m_l)/2.  Units: T in K, v⁰⁰ in m3/kmol, u⁰/k and
// e/k in K, ρ in kmol/m3, diameters as length·N_A^(1/3) (so that (π/6) ρ d³
// is the packing).
//
// The host calls TRV_ESSFTI once per run to complete the parameters,
// TRV_SFTHLP to locate the parameter arrays and the scratch, and then
// TRV_ESSAFT (mixtures, 51 arguments) and TRV_ESSFTA (pure components, 50)
// with the located arrays.
#pragma once

#include <cstdint>

#include "eos/frame.h"
#include "eos/hard_chain.h"
#include "exports/export.h"

namespace trv::eos::saft {

// The Chen-Kreglewski constants D(i, j) of the dispersion series (i the
// power of u/kT, j the power of η/τ), as Huang and Radosz (1990, Ind. Eng.
// Chem. Res. 29, 2284) give them from Chen and Kreglewski (1977): D(i, j)
// at kD[(j-1)·4 + i-1], i varying fastest.
inline constexpr double kD[36] = {
    -8.8043,     2.9396,     -2.8225,    0.34,         // j = 1
    4.164627,    -6.0865383, 4.7600148,  -3.1875014,   // j = 2
    -48.203555,  40.137956,  11.257177,  12.231796,    // j = 3
    140.4362,    -76.230797, -66.382743, -12.110681,   // j = 4
    -195.23339,  -133.70055, 69.248785,  0.0,          // j = 5
    113.515,     860.25349,  0.0,        0.0,          // j = 6
    0.0,         -1535.3224, 0.0,        0.0,          // j = 7
    0.0,         1221.4261,  0.0,        0.0,          // j = 8
    0.0,         -409.10539, 0.0,        0.0,          // j = 9
};
constexpr double D(int i, int j) { return kD[(j - 1) * 4 + i - 1]; }

// The close-packed fraction τ and τ²; the volume-to-diameter factor:
// d³ = v·4.44288/π, so that (π/6) d³ = τ v.
constexpr double kTau = 0.74048;
constexpr double kTau2 = 0.5483106304;
constexpr double kVolumeToDiameter = 4.44288;

// Σ Σ D(i, j) w^i y^j and its derivatives ∂/∂w, ∂/∂y, ∂²/∂y².
struct DispersionSums {
  double sum, w, y, yy;
};
DispersionSums dispersion_sums(double w, double y);

// The parameters of a call: m, v⁰⁰ (m3/kmol), u⁰/k and e/k (K) by component
// number (element c), the pair arrays u⁰_ij/k and m_ij by the pair index of
// data set `set`, (set-1)·nc² + (j-1)·nc + i.  A missing e/k (magnitude at
// least RMISS) counts as 0: no temperature dependence of u.
struct Parameters {
  i32 n;
  Vec<const i32> idx;
  i32 nc, set;
  Vec<const double> m, v00, u0, e;
  Vec<const double> uij, mij;
  std::int64_t pair(i32 i, i32 j) const {
    const std::int64_t c = nc;
    return std::int64_t{set - 1} * c * c + std::int64_t{j - 1} * c + i;
  }
};

// The by-list areas a call fills: d, v, m, m·d, m·d², m·d³, ∂m_mix/∂x_k,
// the chain part of ∂ã/∂x_k, ∂w/∂x_k, and ∂d/∂T.
struct ListArrays {
  Vec<double> d, v, m, md, md2, md3, dmmix, chain, dw, d_t;
};

// The mixture at one temperature: segment sizes, moments and the one-fluid
// dispersion values w = u/kT (with ∂w/∂T at constant x) and m_mix.
struct Mixture {
  Parameters prm;
  double t;
  Vec<const double> x;  // true mole fractions, by list
  hard_chain::Segments seg;
  hard_chain::Moments mo;
  double w, w_t, mmix;
  Vec<const double> dmmix, dw;
};
Mixture prepare(const Parameters& prm, Vec<const double> x, double t, const ListArrays& out);

// SFTZCF: ã and its density derivatives at (T, V), the pressure
// F = ρ R T (1 + ρ ã_ρ) and dF/dV = -ρ² R T (1 + 2 ρ ã_ρ + ρ² ã_ρρ).
// chain_own(k) receives the chain term's own part of ∂ã/∂x_k (unless null).
struct Evaluation {
  double v;
  hard_chain::Packing pk;
  hard_chain::Term hs, chain, disp;
  DispersionSums sums;
  double a, a_rho, a_rhorho;
  double f, dfdv;
  // ã_T at constant ρ and x.
  double a_t(const hard_chain::Moments& mo) const {
    return hs.dt(mo) + chain.dt(mo) + disp.dt(mo);
  }
};
Evaluation SFTZCF(const Mixture& mx, double v, double gas, Vec<double> chain_own);

// SFTPHI: ∂ã/∂x_k at constant T, ρ and the other x into dadx, the chain
// part of it into chain (which holds SFTZCF's chain_own on entry); returns
// Σ_k x_k ∂ã/∂x_k.
double SFTPHI(const Mixture& mx, const Evaluation& ev, Vec<double> chain, Vec<double> dadx);

// ---------------------------------------------------------------------------
// The argument list of TRV_ESSAFT (51 arguments, all by reference): T, P,
// Z(N), N, IDX(N), KVL, KPHI, KH, KS, KG, KV, data set, KDIAG, KER, the
// component identifiers, TC, PC, m, v⁰⁰, u⁰/k, e/k (by component), u⁰_ij/k
// (pairs), d, v, m, m·d, m·d², m·d³, ∂m_mix/∂x, the chain part of ∂ã/∂x,
// ∂w/∂x (by list), MW (by component), Mn, x (by list, from the host),
// ∂ã/∂x (by list), m_ij (pairs), the three NCOMP×NCOMP areas g_ij,
// ∂g_ij/∂ρ, ∂²g_ij/∂ρ², PHI(N), H, S, G, V, DPHI(N), DH, DS, DG, DV, SFTKIJ,
// SFTLIJ (pairs).
#define TRV_ESSAFT_PARAMS                                                                         \
  const double &t, const double &p, const double *z, const std::int32_t &n,                       \
      const std::int32_t *idx, const std::int32_t &kvl, const std::int32_t &kphi,                 \
      const std::int32_t &kh, const std::int32_t &ks, const std::int32_t &kg,                     \
      const std::int32_t &kv, const std::int32_t &set, const std::int32_t &kdiag,                 \
      std::int32_t &ker, const std::int32_t *ids, double *tc, double *pc, double *m,              \
      double *v00, double *u0, double *e, double *uij, double *d, double *v, double *ml,          \
      double *md, double *md2, double *md3, double *dmmix, double *chain, double *dw,             \
      const double *mw, const double *mn, const double *x, double *dadx, double *mij,             \
      double *gij, double *gij_rho, double *gij_rhorho, double *phi, double &h, double &s,        \
      double &g, double &vol, double *dphi, double &dh, double &ds, double &dg, double &dv,       \
      const double *kij, const double *lij

// The argument list of TRV_ESSFTA (50): T, P(N), N, IDX(N), KVL, the five
// codes, data set, KDIAG, KER, the identifiers, the arrays of TRV_ESSAFT
// arguments 16 to 32, Mn (by list), one argument not read, the arrays of
// TRV_ESSAFT arguments 35 to 39, PHI(N), H(N), S(N), G(N), V(N), DPHI(N),
// DH(N), DS(N), DG(N), DV(N), SFTKIJ, SFTLIJ.
#define TRV_ESSFTA_PARAMS                                                                         \
  const double &t, const double *p, const std::int32_t &n, const std::int32_t *idx,               \
      const std::int32_t &kvl, const std::int32_t &kphi, const std::int32_t &kh,                  \
      const std::int32_t &ks, const std::int32_t &kg, const std::int32_t &kv,                     \
      const std::int32_t &set, const std::int32_t &kdiag, std::int32_t &ker,                      \
      const std::int32_t *ids, double *tc, double *pc, double *m, double *v00, double *u0,        \
      double *e, double *uij, double *d, double *v, double *ml, double *md, double *md2,          \
      double *md3, double *dmmix, double *chain, double *dw, const double *mw, const double *mn,  \
      const double *unused, double *dadx, double *mij, double *gij, double *gij_rho,              \
      double *gij_rhorho, double *phi, double *h, double *s, double *g, double *vol,              \
      double *dphi, double *dh, double *ds, double *dg, double *dv, const double *kij,            \
      const double *lij

// TRV_SFTHLP: 30 integers, all outputs but argument 26 (KRW); argument 27
// is not read.
#define TRV_SFTHLP_PARAMS                                                                         \
  std::int32_t &l1, std::int32_t &l2, std::int32_t &l3, std::int32_t &l4, std::int32_t &l5,       \
      std::int32_t &l6, std::int32_t &l7, std::int32_t &l8, std::int32_t &l9, std::int32_t &l10,  \
      std::int32_t &l11, std::int32_t &l12, std::int32_t &l13, std::int32_t &l14,                 \
      std::int32_t &l15, std::int32_t &l16, std::int32_t &l17, std::int32_t &l18,                 \
      std::int32_t &l19, std::int32_t &l20, std::int32_t &l21, std::int32_t &l22,                 \
      std::int32_t &l23, std::int32_t &l24, std::int32_t &l25, const std::int32_t &krw,           \
      const std::int32_t &unused, std::int32_t &l28, std::int32_t &l29, std::int32_t &l30

// The scratch of a call: 12·NCOMP + 3·NCOMP² reals from B(WDL_PPWORK word 1
// + KRW).
inline constexpr std::int64_t scratch_reals(i32 nc) {
  return 12 * std::int64_t{nc} + 3 * std::int64_t{nc} * nc;
}

// The defaults of a parameter still missing: m 3.5, v⁰⁰ 0.012 m3/kmol,
// u⁰/k 210 K.
constexpr double kDefaultM = 3.5, kDefaultV00 = 0.012, kDefaultU0 = 210.0;

// The exported entries as the host calls them (through pointers).
using EssaftRoutine = void(TRV_CALL*)(TRV_ESSAFT_PARAMS);
using EssftaRoutine = void(TRV_CALL*)(TRV_ESSFTA_PARAMS);
using SfthlpRoutine = void(TRV_CALL*)(TRV_SFTHLP_PARAMS);
using EssftiRoutine = void(TRV_CALL*)(const std::int32_t&);

}  // namespace trv::eos::saft

extern "C" {
TRV_EXPORT void TRV_ESSFTI(const std::int32_t& nsets) TRV_SYMBOL(TRV_ESSFTI);
TRV_EXPORT void TRV_SFTHLP(TRV_SFTHLP_PARAMS) TRV_SYMBOL(TRV_SFTHLP);
TRV_EXPORT void TRV_ESSAFT(TRV_ESSAFT_PARAMS) TRV_SYMBOL(TRV_ESSAFT);
TRV_EXPORT void TRV_ESSFTA(TRV_ESSFTA_PARAMS) TRV_SYMBOL(TRV_ESSFTA);
}
