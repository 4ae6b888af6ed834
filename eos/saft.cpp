// SAFT: the dispersion series, the evaluation at (T, V) and its composition
// derivatives (SFTZCF, SFTPHI), the parameter set-up TRV_ESSFTI, the
// locator TRV_SFTHLP, the mixture routine TRV_ESSAFT with its perturbed
// evaluation ESSAFTD, and the pure-component routine TRV_ESSFTA.
#include "eos/saft.h"

#include <cmath>
#include <string_view>

#include "eos/helmholtz.h"
#include "eos/host_words.h"
#include "eos/saft_family.h"
#include "host/felgra.h"
#include "host/morvath.h"
#include "host/wendal.h"

namespace trv::eos::saft {

using hard_chain::kPi;
using hard_chain::kPiOver6;

DispersionSums dispersion_sums(double w, double y) {
  // Per power of w: P_i(y) = Σ_j D(i, j) y^j with P_i' and P_i''.
  DispersionSums s{0.0, 0.0, 0.0, 0.0};
  double wi = 1.0, wi1 = 0.0;  // w^i, w^(i-1)
  for (int i = 1; i <= 4; ++i) {
    wi1 = wi;
    wi *= w;
    double p = 0.0, p1 = 0.0, p2 = 0.0;
    double yj = 1.0, yj1 = 0.0, yj2 = 0.0;  // y^j, y^(j-1), y^(j-2)
    for (int j = 1; j <= 9; ++j) {
      yj2 = yj1;
      yj1 = yj;
      yj *= y;
      const double dij = D(i, j);
      p += dij * yj;
      p1 += j * dij * yj1;
      p2 += j * (j - 1) * dij * yj2;
    }
    s.sum += wi * p;
    s.w += i * wi1 * p;
    s.y += wi * p1;
    s.yy += wi * p2;
  }
  return s;
}

Mixture prepare(const Parameters& prm, Vec<const double> x, double t, const ListArrays& out) {
  const double rmiss = host::rmiss(), rsmall = host::rsmall();
  const auto e_over_t = [&](i32 i) { return std::fabs(prm.e(i)) >= rmiss ? 0.0 : prm.e(i) / t; };
  for (i32 k = 1; k <= prm.n; ++k) {
    const i32 i = prm.idx(k);
    const double u0 = prm.u0(i), ex = std::exp(-3.0 * u0 / t), f = 1.0 - 0.12 * ex;
    const double v = prm.v00(i) * f * f * f;
    const double v_t = -1.08 * prm.v00(i) * f * f * ex * u0 / (t * t);
    const double d = std::cbrt(v * kVolumeToDiameter / kPi), m = prm.m(i);
    out.v(k) = v;
    out.d(k) = d;
    out.d_t(k) = v != 0.0 ? d * v_t / (3.0 * v) : 0.0;
    out.m(k) = m;
    out.md(k) = m * d;
    out.md2(k) = m * d * d;
    out.md3(k) = m * d * d * d;
  }
  Mixture mx{prm,
             t,
             x,
             hard_chain::Segments{prm.n, x, Vec<const double>(out.m.data()),
                                  Vec<const double>(out.d.data()),
                                  Vec<const double>(out.d_t.data())},
             {},
             0.0,
             0.0,
             0.0,
             Vec<const double>(out.dmmix.data()),
             Vec<const double>(out.dw.data())};
  mx.mo = hard_chain::moments(mx.seg);

  // w = Σ W_kl u_kl/T / Σ W_kl.  v⁰_kl = ((v_k^⅓ + v_l^⅓)/2)³ is (π/4.44288)
  // times ((d_k + d_l)/2)³, a factor that cancels in w and its derivatives.
  // Per k: B_k = Σ_l x_l m_k m_l v⁰_kl and A_k = the same with u_kl/T (in
  // the ∂m_mix/∂x and ∂w/∂x areas until w is known), and their T-slopes.
  double sw = 0.0, swu = 0.0, sw_t = 0.0, swu_t = 0.0;
  for (i32 k = 1; k <= prm.n; ++k) {
    const i32 i = prm.idx(k);
    const double mi = prm.m(i), dk = out.d(k), dk_t = out.d_t(k);
    const double ei = e_over_t(i), fi = 1.0 + ei;
    double a = 0.0, b = 0.0, a_t = 0.0, b_t = 0.0;
    for (i32 l = 1; l <= prm.n; ++l) {
      const i32 j = prm.idx(l);
      const double half = 0.5 * (dk + out.d(l)), half_t = 0.5 * (dk_t + out.d_t(l));
      const double s3 = half * half * half, s3_t = 3.0 * half * half * half_t;
      const double ej = e_over_t(j), fj = 1.0 + ej;
      const double u = prm.uij(prm.pair(i, j)) * std::sqrt(fi * fj);
      // ∂u_kl/∂T = u_kl (∂ ln(1 + e_i/T)/∂T + ∂ ln(1 + e_j/T)/∂T)/2.
      const double u_t = -0.5 * u * (ei / fi + ej / fj) / t;
      const double q = u / t, q_t = u_t / t - q / t;
      const double xm = x(l) * mi * prm.m(j);
      b += xm * s3;
      a += xm * s3 * q;
      b_t += xm * s3_t;
      a_t += xm * (s3_t * q + s3 * q_t);
    }
    out.dmmix(k) = b;
    out.dw(k) = a;
    sw += x(k) * b;
    swu += x(k) * a;
    sw_t += x(k) * b_t;
    swu_t += x(k) * a_t;
  }
  mx.w = swu / sw;
  mx.w_t = (swu_t - mx.w * sw_t) / sw;
  for (i32 k = 1; k <= prm.n; ++k) out.dw(k) = 2.0 * (out.dw(k) - mx.w * out.dmmix(k)) / sw;

  // m_mix = Σ Σ x_k x_l m_kl; with every l_kl = 0 it is m̄ and ∂m_mix/∂x_k is
  // m_k (the constant 2 Σ_l x_l m_kl - m_k cancels in ln φ).
  for (i32 k = 1; k <= prm.n; ++k) {
    const i32 i = prm.idx(k);
    double s = 0.0;
    for (i32 l = 1; l <= prm.n; ++l) s += x(l) * prm.mij(prm.pair(i, prm.idx(l)));
    out.dmmix(k) = 2.0 * s;
    mx.mmix += x(k) * s;
  }
  if (std::fabs(mx.mo.mbar() - mx.mmix) < rsmall)
    for (i32 k = 1; k <= prm.n; ++k) out.dmmix(k) = prm.m(prm.idx(k));
  return mx;
}

// ã_disp = m_mix P(w, y) with y = η/τ, η = (π/6) ρ S3: at fixed T and
// composition ∂y/∂ρ = (π/6) S3/τ; at fixed ρ ∂y/∂S3 = c/τ.
Evaluation SFTZCF(const Mixture& mx, double v, double gas, Vec<double> chain_own) {
  Evaluation ev{};
  ev.v = v;
  const double rho = 1.0 / v;
  ev.pk = hard_chain::packing(mx.mo, rho);
  ev.hs = hard_chain::hard_sphere(mx.mo, ev.pk);
  ev.chain = hard_chain::chain(mx.seg, mx.mo, ev.pk, chain_own);
  ev.sums = dispersion_sums(mx.w, ev.pk.eta() / kTau);
  const double s3 = kPiOver6 * mx.mo.s[3];
  hard_chain::Term& d = ev.disp;
  d.a = mx.mmix * ev.sums.sum;
  d.a_rho = (s3 / kTau) * mx.mmix * ev.sums.y;
  d.a_rhorho = (s3 * s3 / kTau2) * mx.mmix * ev.sums.yy;
  d.a_s[3] = ev.pk.c / kTau * mx.mmix * ev.sums.y;
  d.a_t_own = mx.mmix * ev.sums.w * mx.w_t;
  ev.a = ev.hs.a + ev.chain.a + d.a;
  ev.a_rho = ev.hs.a_rho + ev.chain.a_rho + d.a_rho;
  ev.a_rhorho = ev.hs.a_rhorho + ev.chain.a_rhorho + d.a_rhorho;
  const double rt = gas * mx.t;
  ev.f = rho * rt * (1.0 + rho * ev.a_rho);
  ev.dfdv = -rho * rho * rt * (1.0 + 2.0 * rho * ev.a_rho + rho * rho * ev.a_rhorho);
  return ev;
}

double SFTPHI(const Mixture& mx, const Evaluation& ev, Vec<double> chain, Vec<double> dadx) {
  double total = 0.0;
  for (i32 k = 1; k <= mx.prm.n; ++k) {
    const double m = mx.seg.m(k), d = mx.seg.d(k);
    chain(k) += ev.chain.dx_moments(m, d);
    const double value = ev.hs.dx_moments(m, d) + chain(k) + ev.disp.dx_moments(m, d) +
                         ev.sums.sum * mx.dmmix(k) + mx.mmix * ev.sums.w * mx.dw(k);
    dadx(k) = value;
    total += mx.x(k) * value;
  }
  return total;
}

// ---------------------------------------------------------------------------

namespace {

constexpr auto kSetupName = host::name8("ESSFTI");
constexpr auto kRoutine = host::name8("ESSAFT");
constexpr auto kPerturbedRoutine = host::name8("ESSAFTD");
constexpr auto kSolverModel = host::name8("ESPLSFT");
constexpr std::string_view kModelWord = "ESSAFT", kSolverWord = "ESPLSFT";
constexpr const char* kMissingLine =
    "6X A \" (DATA SET \" I3 \") \" \"MISSING FOR COMPONENT \" 2A4";

// WDL_IPOFF1 words of the SAFT arrays.
constexpr int kMWord = 876, kV00Word = 877, kU0Word = 878, kEWord = 879;
constexpr int kUijWord = 880, kMijWord = 881, kKijWord = 882, kLijWord = 883, kSpareWord = 895;
// WDL_GLOBAL word 30: in this run mode an asymmetric pair is used silently.
constexpr i32 kRunModeSilent = 100;

// The pair values of (i, j) and (j, i) in data set `set`: u⁰_ij/k =
// (1 - k_ij) √(u⁰_i u⁰_j) and m_ij = (1 - l_ij)(m_i + m_j)/2, k and l by the
// binary rule, an asymmetric input reported under `routine`.
struct PairInputs {
  i32 nc;
  Vec<const double> m, u0, kij, lij;
  Vec<double> uij, mij;
};
void pair_parameters(const PairInputs& in, i32 i, i32 j, i32 set, const Name8& routine,
                     bool silent) {
  const std::int64_t nc = in.nc, base = std::int64_t{set - 1} * nc * nc;
  const std::int64_t p = base + std::int64_t{j - 1} * nc + i;
  const std::int64_t q = base + std::int64_t{i - 1} * nc + j;
  double k = 0.0, l = 0.0;
  if (i != j) {
    const saft_family::PairValue kv = saft_family::pair_value(in.kij(p), in.kij(q));
    if (kv.asymmetric && !silent) symmetry_message(routine, 2, "SFTKIJ", i, j, set, kv.value);
    const saft_family::PairValue lv = saft_family::pair_value(in.lij(p), in.lij(q));
    if (lv.asymmetric && !silent) symmetry_message(routine, 2, "SFTLIJ", i, j, set, lv.value);
    k = kv.value;
    l = lv.value;
  }
  in.uij(p) = in.uij(q) = saft_family::pair_energy(k, in.u0(i), in.u0(j));
  in.mij(p) = in.mij(q) = (1.0 - l) * 0.5 * (in.m(i) + in.m(j));
}

bool silent_run() { return host::global_area().word(30) == kRunModeSilent; }

// A call of the mixture routine, its arguments as views.
struct Call {
  double t, p;
  Vec<const double> z;
  i32 n;
  Vec<const i32> idx;
  i32 kvl, kphi, kh, ks, kg, kv, set, kdiag;
  i32* ker;
  const i32* ids;
  double *tc, *pc;
  Vec<double> m, v00, u0, e, uij;
  Vec<double> d, v, ml, md, md2, md3, dmmix, chain, dw;
  Vec<const double> mw, mn, x;
  Vec<double> dadx, mij;
  double *gij, *gij_rho, *gij_rhorho;
  Vec<double> phi;
  double *h, *s, *g, *vol;
  Vec<double> dphi;
  double *dh, *ds, *dg, *dv;
  Vec<const double> kij, lij;
};

Parameters parameters(const Call& c) {
  return Parameters{c.n,
                    c.idx,
                    host::ncomp(),
                    c.set,
                    Vec<const double>(c.m.data()),
                    Vec<const double>(c.v00.data()),
                    Vec<const double>(c.u0.data()),
                    Vec<const double>(c.e.data()),
                    Vec<const double>(c.uij.data()),
                    Vec<const double>(c.mij.data())};
}

// The list areas of a call.  ∂d/∂T has no area of its own: it lives in the
// ∂²g_ij/∂ρ² area (NCOMP² reals, at least N), which is filled only at the
// end of an evaluation, after the last use of ∂d/∂T.
ListArrays lists(const Call& c) {
  return ListArrays{c.d, c.v, c.ml, c.md, c.md2, c.md3, c.dmmix, c.chain, c.dw,
                    Vec<double>(c.gij_rhorho)};
}

// The defaults of the listed components' missing parameters, written into
// the host's arrays, each with its message.
void apply_defaults(const Call& c) {
  const double rmiss = host::rmiss();
  MissingParameters run(kRoutine, kModelWord, c.kdiag);
  for (i32 k = 1; k <= c.n; ++k) {
    const i32 i = c.idx(k);
    const rt::Ident8 id{c.ids + 2 * std::int64_t{i - 1}};
    if (c.m(i) == rmiss) {
      c.m(i) = kDefaultM;
      run.report(1, 1, kMissingLine, "SAFTM", c.set, id);
    }
    if (c.v00(i) == rmiss) {
      c.v00(i) = kDefaultV00;
      run.report(1, 2, kMissingLine, "SAFTV", c.set, id);
    }
    if (c.u0(i) == rmiss) {
      c.u0(i) = kDefaultU0;
      run.report(1, 3, kMissingLine, "SAFTU", c.set, id);
    }
  }
}

void listed_pair_parameters(const Call& c) {
  const PairInputs in{host::ncomp(),
                      Vec<const double>(c.m.data()),
                      Vec<const double>(c.u0.data()),
                      c.kij,
                      c.lij,
                      c.uij,
                      c.mij};
  const bool silent = silent_run();
  for (i32 k1 = 1; k1 <= c.n; ++k1)
    for (i32 k2 = k1; k2 <= c.n; ++k2)
      pair_parameters(in, c.idx(k1), c.idx(k2), c.set, kRoutine, silent);
}

// (∂F/∂T)_V at the root: F = ρ R T (1 + ρ ã_ρ) gives F/T + ρ² R T ∂ã_T/∂ρ,
// the last by a central difference of the exact ã_T over ρ ± 1e-5 ρ.
double pressure_temperature_slope(const Mixture& mx, const Evaluation& at, double gas) {
  const double rho = at.pk.rho, h = 1.0e-5 * rho;
  const Vec<double> none;
  const double up = SFTZCF(mx, 1.0 / (rho + h), gas, none).a_t(mx.mo);
  const double down = SFTZCF(mx, 1.0 / (rho - h), gas, none).a_t(mx.mo);
  return at.f / mx.t + rho * rho * gas * mx.t * (up - down) / (2.0 * h);
}

void ESSAFTD(const Call& c);

// Steps shared by the call and its perturbed evaluation: the mixture at T,
// the root, the departures and ln φ; the outer call goes on with the
// derivatives and the apparent basis.
void evaluate(const Call& c, bool perturbed) {
  const Codes codes = Codes::decode(c.kphi, c.kh, c.ks, c.kg, c.kv);
  const double gas = host::gas_constant(), pref = host::reference_pressure();
  const Name8 routine = perturbed ? kPerturbedRoutine : kRoutine;
  const Parameters prm = parameters(c);
  const Mixture mx = prepare(prm, c.x, c.t, lists(c));

  const saft_family::SearchStart ss =
      saft_family::search_start(c.n, c.idx, c.x, c.mn, c.tc, c.pc, mx.mo.s[3], c.t, c.kvl);
  RootSearch rs{ss.vcp, ss.v0, ss.start, c.t, c.p, kSolverModel, c.kdiag, c.kvl, c.n == 1};
  rs.volume_out = codes.v.value ? c.vol : nullptr;
  rs.ker = c.ker;
  Evaluation at{};  // the last evaluation: at the root once the search is done
  const auto pressure = [&](double& v, bool slope, double& f, double& dfdv) {
    if (v <= ss.vcp) v = 1.1 * ss.vcp;
    at = SFTZCF(mx, v, gas, c.chain);
    f = at.f;
    if (slope) dfdv = at.dfdv;
  };
  const Root root = find_root(rs, pressure);

  const AtRoot r = results_at_root(
      root, at.a, at.a_t(mx.mo), at.pk.rho * at.a_rho, codes,
      Listing{routine, kModelWord, c.kdiag, c.set, c.t, c.p, c.n, c.idx, c.z, kSolverWord}, gas,
      pref, DepartureCells{c.h, c.s, c.g});
  const Residual& res = r.res;
  const double pf = r.f;
  // ln φ at T goes into PHI when asked for, and into DPHI (to be differenced)
  // when its derivative is.  The perturbed evaluation may be handed its own
  // ∂ã/∂x area as PHI: each ln φ_k is formed from ∂ã/∂x_k alone.
  if (perturbed ? codes.phi.value : codes.phi.any()) {
    const double sum = SFTPHI(mx, at, c.chain, c.dadx);
    const Vec<double> out = perturbed || codes.phi.value ? c.phi : c.dphi;
    helmholtz_ln_phi(res, c.n, Vec<const double>(c.dadx.data()), sum,
                     c.kvl == 2 ? std::log(c.p / pf) : 0.0, c.x, c.z, out);
    if (!perturbed && codes.phi.value && codes.phi.derivative)
      for (i32 k = 1; k <= c.n; ++k) c.dphi(k) = c.phi(k);
  }
  // dV/dT at constant P from the pressure function's slopes.
  if (!perturbed && codes.v.derivative)
    *c.dv = volume_slope(pressure_temperature_slope(mx, at, gas), root.dfdv);
  // The pair arrays at the root (∂d/∂T is no longer needed).
  hard_chain::pair_values(mx.seg, c.idx, prm.nc, mx.mo, at.pk,
                          hard_chain::PairArrays{c.gij, c.gij_rho, c.gij_rhorho});
  host::esdpdv() = root.dfdv;
  if (perturbed) return;

  // Every value at T is formed: the scratch is free for T + dT.
  const double dt = temperature_step(c.kvl, c.t);
  departure_slopes(
      codes, r.dep, dt,
      [&] {
        HelmholtzDepartures p{};
        double unused = 0.0;
        Call d = c;
        d.t = c.t + dt;
        d.kphi = 0;
        d.kh = d.ks = d.kg = 1;
        d.kv = 0;
        d.h = &p.h;
        d.s = &p.s;
        d.g = &p.g;
        d.vol = d.dh = d.ds = d.dg = d.dv = &unused;
        ESSAFTD(d);
        return p;
      },
      DepartureCells{c.dh, c.ds, c.dg});
  if (codes.phi.derivative) {
    double unused = 0.0;
    Call d = c;
    d.t = c.t + dt;
    d.kphi = 1;
    d.kh = d.ks = d.kg = d.kv = 0;
    d.phi = c.dadx;  // ln φ at T + dT, in place of ∂ã/∂x_k
    d.h = d.s = d.g = d.vol = d.dh = d.ds = d.dg = d.dv = &unused;
    ESSAFTD(d);
    for (i32 k = 1; k <= c.n; ++k) c.dphi(k) = (c.dadx(k) - c.dphi(k)) / dt;
  }
  host::esdpdv() = root.dfdv;

  const double f = basis_factor(c.n, c.z, c.idx, c.mw, c.mn);
  scale_to_apparent_basis(f, codes, Extensive{c.h, c.s, c.g, c.vol, c.dh, c.ds, c.dg, c.dv});
}

// The perturbed evaluation: the parameters as the outer call completed
// them, its own messages' name.
void ESSAFTD(const Call& c) { evaluate(c, true); }

void ESSAFT(const Call& c) {
  apply_defaults(c);
  listed_pair_parameters(c);
  evaluate(c, false);
}

void ESSFTI(i32 nsets) {
  const i32 nc = host::ncomp();
  const host::Area off = host::ipoff1();
  const auto at = [&](int word) { return host::b_address(std::int64_t{off.word(word)} + 1); };
  const bool with_pairs = off.word(kMWord) != 0 && off.word(kU0Word) != 0 &&
                          off.word(kUijWord) != 0 && off.word(kMijWord) != 0 &&
                          off.word(kKijWord) != 0 && off.word(kLijWord) != 0;
  const bool silent = silent_run();
  for (i32 s = 1; s <= nsets; ++s) {
    saft_family::complete_srk_constants(s, nc);
    if (!with_pairs) continue;
    const PairInputs in{nc,
                        Vec<const double>(at(kMWord)),
                        Vec<const double>(at(kU0Word)),
                        Vec<const double>(at(kKijWord)),
                        Vec<const double>(at(kLijWord)),
                        Vec<double>(at(kUijWord)),
                        Vec<double>(at(kMijWord))};
    for (i32 i = 1; i <= nc; ++i) {
      if (saft_family::is_segment(i)) continue;
      for (i32 j = i; j <= nc; ++j)
        if (!saft_family::is_segment(j)) pair_parameters(in, i, j, s, kSetupName, silent);
    }
  }
}

}  // namespace

}  // namespace trv::eos::saft

using trv::host::Vec;

void TRV_ESSFTI(const std::int32_t& nsets) { trv::eos::saft::ESSFTI(nsets); }

void TRV_SFTHLP(TRV_SFTHLP_PARAMS) {
  (void)unused;
  namespace saft = trv::eos::saft;
  namespace host = trv::host;
  const host::Area off = host::ipoff1();
  const auto array = [&](int word) { return off.word(word) + 1; };
  const std::int32_t n = host::ncomp();
  const std::int32_t w0 = host::Area(WDL_PPWORK).word(1) + krw;
  l1 = array(saft::kMWord);
  l2 = array(saft::kV00Word);
  l3 = array(saft::kU0Word);
  l4 = array(saft::kEWord);
  l5 = array(trv::eos::words::kTc);
  l6 = array(trv::eos::words::kPc);
  l7 = array(trv::eos::words::kMw);
  l8 = host::ipoff4().word(2) + 1;
  std::int32_t* by_list[9] = {&l9, &l10, &l11, &l12, &l13, &l14, &l15, &l16, &l17};
  for (int k = 0; k < 9; ++k) *by_list[k] = w0 + k * n;
  l18 = w0 + 9 * n;
  l19 = w0 + 9 * n + n * n;
  l20 = w0 + 9 * n + 2 * n * n;
  l21 = array(saft::kUijWord);
  l22 = array(saft::kMijWord);
  l23 = w0 + 9 * n + 3 * n * n;
  l24 = w0 + 10 * n + 3 * n * n;
  l25 = w0 + 11 * n + 3 * n * n;
  l28 = array(saft::kSpareWord);
  l29 = array(saft::kKijWord);
  l30 = array(saft::kLijWord);
}

void TRV_ESSAFT(TRV_ESSAFT_PARAMS) {
  trv::eos::saft::ESSAFT(trv::eos::saft::Call{
      t,           p,           Vec<const double>(z), n,          Vec<const std::int32_t>(idx),
      kvl,         kphi,        kh,                   ks,         kg,
      kv,          set,         kdiag,                &ker,       ids,
      tc,          pc,          Vec<double>(m),       Vec<double>(v00), Vec<double>(u0),
      Vec<double>(e), Vec<double>(uij), Vec<double>(d), Vec<double>(v), Vec<double>(ml),
      Vec<double>(md), Vec<double>(md2), Vec<double>(md3), Vec<double>(dmmix),
      Vec<double>(chain), Vec<double>(dw), Vec<const double>(mw), Vec<const double>(mn),
      Vec<const double>(x), Vec<double>(dadx), Vec<double>(mij), gij, gij_rho, gij_rhorho,
      Vec<double>(phi), &h, &s, &g, &vol, Vec<double>(dphi), &dh, &ds, &dg, &dv,
      Vec<const double>(kij), Vec<const double>(lij)});
}

void TRV_ESSFTA(TRV_ESSFTA_PARAMS) {
  (void)unused;
  namespace eos = trv::eos;
  const eos::Codes codes = eos::Codes::decode(kphi, kh, ks, kg, kv);
  const eos::PureResults out{Vec<double>(phi), Vec<double>(h),    Vec<double>(s),
                             Vec<double>(g),   Vec<double>(vol),  Vec<double>(dphi),
                             Vec<double>(dh),  Vec<double>(ds),   Vec<double>(dg),
                             Vec<double>(dv)};
  const std::int32_t one = 1;
  const double unit = 1.0;
  for (std::int32_t k = 1; k <= n; ++k) {
    eos::Cells r;
    TRV_ESSAFT(t, p[k - 1], &unit, one, &idx[k - 1], kvl, kphi, kh, ks, kg, kv, set, kdiag, ker,
               ids, tc, pc, m, v00, u0, e, uij, d, v, ml, md, md2, md3, dmmix, chain, dw, mw,
               &mn[k - 1], &unit, dadx, mij, gij, gij_rho, gij_rhorho, &r.phi, r.h, r.s, r.g,
               r.v, &r.dphi, r.dh, r.ds, r.dg, r.dv, kij, lij);
    eos::copy_pure_results(codes, k, r, out);
  }
}
