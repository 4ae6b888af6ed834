// PC-SAFT: the dispersion term, the evaluation at (T, V) and its
// composition derivatives, the set-up of a call (TRV_ESPCSF), the core
// (PCSAFT and its perturbed evaluation PCSAFTD) and the pure-component
// routine (TRV_ESPCSA).
#include "eos/pcsaft.h"

#include <cmath>

#include "components/composition_bases.h"
#include "components/getters.h"
#include "components/polymers_record.h"
#include "eos/helmholtz.h"
#include "eos/host_words.h"
#include "eos/saft_family.h"
#include "host/felgra.h"
#include "host/morvath.h"
#include "host/vantry.h"
#include "host/wendal.h"

namespace trv::eos::pcsaft {

using hard_chain::kPi;
using hard_chain::kPiOver6;

Coefficients coefficients(double mbar) {
  const double q1 = (mbar - 1.0) / mbar, q2 = q1 * (mbar - 2.0) / mbar;
  const double q1_m = 1.0 / (mbar * mbar), q2_m = q1_m * (3.0 - 4.0 / mbar);
  Coefficients c{};
  const auto& u = kUniversal;
  for (int i = 0; i < 7; ++i) {
    c.a[i] = u[0][i] + q1 * u[1][i] + q2 * u[2][i];
    c.b[i] = u[3][i] + q1 * u[4][i] + q2 * u[5][i];
    c.a_m[i] = q1_m * u[1][i] + q2_m * u[2][i];
    c.b_m[i] = q1_m * u[4][i] + q2_m * u[5][i];
  }
  return c;
}

double Mixture::sigma3(i32 k, i32 l) const {
  const double s = 0.5 * (prm.sigma(prm.idx(k)) + prm.sigma(prm.idx(l))) * kAngstrom * kNa13;
  return s * s * s;
}

Mixture prepare(const Parameters& prm, Vec<const double> x, double t, const ListArrays& out) {
  for (i32 k = 1; k <= prm.n; ++k) {
    const i32 i = prm.idx(k);
    const double sigma = prm.sigma(i) * kAngstrom * kNa13, eps = prm.eps(i);
    const double e = std::exp(-3.0 * eps / t);
    const double d = sigma * (1.0 - 0.12 * e), m = prm.m(i);
    out.d(k) = d;
    out.d_t(k) = -0.36 * sigma * (eps / (t * t)) * e;
    out.m(k) = m;
    out.md(k) = m * d;
    out.md2(k) = m * d * d;
    out.md3(k) = m * d * d * d;
  }
  Mixture mx{prm, t, x, hard_chain::Segments{prm.n, x, Vec<const double>(out.m.data()),
                                              Vec<const double>(out.d.data()),
                                              Vec<const double>(out.d_t.data())},
             {}, 0.0, 0.0, {}};
  mx.mo = hard_chain::moments(mx.seg);
  for (i32 k = 1; k <= prm.n; ++k)
    for (i32 l = 1; l <= prm.n; ++l) {
      const double w = x(k) * x(l) * out.m(k) * out.m(l) * mx.sigma3(k, l);
      const double u = prm.pair_energy(prm.idx(k), prm.idx(l)) / t;
      mx.a1 += w * u;
      mx.a2 += w * u * u;
    }
  mx.ab = coefficients(mx.mo.mbar());
  return mx;
}

// ã_disp = ρ G(η) with G = -2π I1 A1 - π m̄ C1 I2 A2.  At fixed composition
// ρ = η/((π/6) S3), so with K(η) = η G(η): ã_ρ = K'(η) and
// ã_ρρ = (π/6) S3 K''(η).
Dispersion dispersion(const Mixture& mx, const hard_chain::Packing& pk) {
  const Coefficients& c = mx.ab;
  const double eta = pk.eta(), rho = pk.rho, mbar = mx.mo.mbar();
  // The power sums: I = Σ a_i η^i, I' = Σ i a_i η^(i-1), J = Σ (i+1) a_i η^i
  // = (η I)', J' = Σ i (i+1) a_i η^(i-1), and I_m = Σ ∂a_i/∂m̄ η^i.
  double i1 = 0, i1e = 0, j1 = 0, j1e = 0, i1m = 0, i2 = 0, i2e = 0, j2 = 0, j2e = 0, i2m = 0;
  double pw = 1.0, pw1 = 0.0;  // η^i, η^(i-1)
  for (int i = 0; i < 7; ++i) {
    i1 += c.a[i] * pw;
    i2 += c.b[i] * pw;
    i1e += i * c.a[i] * pw1;
    i2e += i * c.b[i] * pw1;
    j1 += (i + 1) * c.a[i] * pw;
    j2 += (i + 1) * c.b[i] * pw;
    j1e += i * (i + 1) * c.a[i] * pw1;
    j2e += i * (i + 1) * c.b[i] * pw1;
    i1m += c.a_m[i] * pw;
    i2m += c.b_m[i] * pw;
    pw1 = pw;
    pw *= eta;
  }
  // C1 = 1/D(η), D = 1 + m̄ p + (1 - m̄) q.
  const double u = 1.0 - eta, u2 = u * u, u4 = u2 * u2, u5 = u4 * u, u6 = u4 * u2;
  const double w = u * (2.0 - eta), w2 = w * w, w3 = w2 * w, w4 = w2 * w2;
  const double p = (8.0 * eta - 2.0 * eta * eta) / u4;
  const double p1 = (-4.0 * eta * eta + 20.0 * eta + 8.0) / u5;
  const double p2 = (-12.0 * eta * eta + 72.0 * eta + 60.0) / u6;
  const double qn = 20.0 * eta - 27.0 * eta * eta + 12.0 * eta * eta * eta -
                    2.0 * eta * eta * eta * eta;
  const double q = qn / w2;
  const double q1n = 2.0 * eta * eta * eta + 12.0 * eta * eta - 48.0 * eta + 40.0;
  const double q1 = q1n / w3;
  const double q2 = (6.0 * eta * eta + 24.0 * eta - 48.0) / w3 - 3.0 * q1n * (2.0 * eta - 3.0) / w4;
  const double dn1 = mbar * p1 + (1.0 - mbar) * q1, dn2 = mbar * p2 + (1.0 - mbar) * q2;
  const double c1 = 1.0 / (1.0 + mbar * p + (1.0 - mbar) * q);
  const double c1e = -c1 * c1 * dn1;
  const double c1ee = 2.0 * c1 * c1 * c1 * dn1 * dn1 - c1 * c1 * dn2;
  const double c1m = -c1 * c1 * (p - q);

  const double a1 = mx.a1, a2 = mx.a2;
  Dispersion d{};
  hard_chain::Term& t = d.term;
  t.a = -2.0 * kPi * rho * i1 * a1 - kPi * rho * mbar * c1 * i2 * a2;
  t.a_rho = -2.0 * kPi * a1 * j1 - kPi * mbar * a2 * (c1e * eta * i2 + c1 * j2);
  t.a_rhorho = kPiOver6 * mx.mo.s[3] *
               (-2.0 * kPi * a1 * j1e -
                kPi * mbar * a2 * (c1ee * eta * i2 + 2.0 * c1e * j2 + c1 * j2e));
  // Partials at constant ρ: in m̄ (through a_i, b_i, C1 and the explicit
  // m̄), in η (the S3 moment through η = c S3), in A1 and A2.
  t.a_s[0] = -2.0 * kPi * rho * a1 * i1m -
             kPi * rho * a2 * (c1 * i2 + mbar * c1m * i2 + mbar * c1 * i2m);
  t.a_s[3] = pk.c * (-2.0 * kPi * rho * a1 * i1e - kPi * rho * mbar * a2 * (c1e * i2 + c1 * i2e));
  d.a_a1 = -2.0 * kPi * rho * i1;
  d.a_a2 = -kPi * rho * mbar * c1 * i2;
  // A1 ∝ 1/T, A2 ∝ 1/T².
  t.a_t_own = -(d.a_a1 * a1 + 2.0 * d.a_a2 * a2) / mx.t;
  return d;
}

void pair_values(const Mixture& mx, const hard_chain::Packing& pk, const PairArrays& pairs) {
  hard_chain::pair_values(mx.seg, mx.prm.idx, mx.prm.nc, mx.mo, pk, pairs);
}

Evaluation PCSZCF(const Mixture& mx, double v, double gas, const PairArrays& pairs,
                  Vec<double> chain_own) {
  Evaluation ev{};
  ev.v = v;
  const double rho = 1.0 / v;
  ev.pk = hard_chain::packing(mx.mo, rho);
  ev.hs = hard_chain::hard_sphere(mx.mo, ev.pk);
  if (pairs.g) pair_values(mx, ev.pk, pairs);
  ev.chain = hard_chain::chain(mx.seg, mx.mo, ev.pk, chain_own);
  ev.disp = dispersion(mx, ev.pk);
  ev.a = ev.hs.a + ev.chain.a + ev.disp.term.a;
  ev.a_rho = ev.hs.a_rho + ev.chain.a_rho + ev.disp.term.a_rho;
  ev.a_rhorho = ev.hs.a_rhorho + ev.chain.a_rhorho + ev.disp.term.a_rhorho;
  const double rt = gas * mx.t;
  ev.f = rho * rt * (1.0 + rho * ev.a_rho);
  ev.dfdv = -rho * rho * rt * (1.0 + 2.0 * rho * ev.a_rho + rho * rho * ev.a_rhorho);
  return ev;
}

double PCSPHI(const Mixture& mx, const Evaluation& ev, Vec<double> chain, Vec<double> dadx) {
  const Parameters& prm = mx.prm;
  double total = 0.0;
  for (i32 k = 1; k <= prm.n; ++k) {
    const double m = mx.seg.m(k), d = mx.seg.d(k);
    // ∂A1/∂x_k = 2 m_k Σ_l x_l m_l σ_kl³ u_kl/T, ∂A2/∂x_k alike with (u/T)².
    double s1 = 0.0, s2 = 0.0;
    for (i32 l = 1; l <= prm.n; ++l) {
      const double w = mx.x(l) * mx.seg.m(l) * mx.sigma3(k, l);
      const double u = prm.pair_energy(prm.idx(k), prm.idx(l)) / mx.t;
      s1 += w * u;
      s2 += w * u * u;
    }
    chain(k) += ev.chain.dx_moments(m, d);
    const double value = ev.hs.dx_moments(m, d) + chain(k) + ev.disp.term.dx_moments(m, d) +
                         ev.disp.a_a1 * 2.0 * m * s1 + ev.disp.a_a2 * 2.0 * m * s2;
    dadx(k) = value;
    total += mx.x(k) * value;
  }
  return total;
}

// ---------------------------------------------------------------------------

namespace {

constexpr auto kCoreName = host::name8("PCSAFT");
constexpr auto kSetupName = host::name8("ESPCSF");
constexpr std::string_view kModelWord = "PCSAFT";
constexpr const char* kMissingLine =
    "6X A \" (DATA SET \" I3 \") \" \"MISSING FOR COMPONENT \" 2A4";

// WDL_GLOBAL word 30: in this run mode an asymmetric k_ij is used silently.
constexpr i32 kRunModeSilent = 100;

using saft_family::is_chain;

Parameters parameters(const Layout& w, i32 n, Vec<const i32> idx, i32 set) {
  const std::int64_t nc = w.nc;
  const host::PlexReals uij = host::named_array("PCSUIJ");
  const double* u = host::b_address(uij.offset() + (set - 1) * nc * nc + 1);
  return Parameters{n,
                    idx,
                    w.nc,
                    Vec<const double>(w.m.data()),
                    Vec<const double>(w.sigma.data()),
                    Vec<const double>(w.eps.data()),
                    u};
}

// (∂F/∂T)_V at volume v, by a central difference over T ± 1e-5 T.  Uses the
// list arrays of the layout: call it when nothing else needs them.
double pressure_temperature_slope(const Parameters& prm, const Layout& w, double t, double v,
                                  double gas) {
  const double dt = 1.0e-5 * t;
  const Vec<const double> x(w.x.data());
  const Mixture up = prepare(prm, x, t + dt, w.lists());
  const double f_up = PCSZCF(up, v, gas, PairArrays{}, Vec<double>()).f;
  const Mixture down = prepare(prm, x, t - dt, w.lists());
  const double f_down = PCSZCF(down, v, gas, PairArrays{}, Vec<double>()).f;
  return (f_up - f_down) / (2.0 * dt);
}

void evaluate(const CoreCall& c, const Layout& w, bool perturbed) {
  const Codes codes = Codes::decode(c.kphi, c.kh, c.ks, c.kg, c.kv);
  const double gas = host::gas_constant(), pref = host::reference_pressure();
  const Parameters prm = parameters(w, c.n, c.idx, c.set);
  const Vec<const double> x(w.x.data()), mn(w.mn.data());
  const Mixture mx = prepare(prm, x, c.t, w.lists());

  // Polymers and oligomers get pseudo-critical constants from their Mn, which
  // stay in the host's arrays; the mixture's TC chooses the start.
  const saft_family::SearchStart ss = saft_family::search_start(
      c.n, c.idx, x, mn, w.tc.offset() != 0 ? host::b_address(w.tc.offset() + 1) : nullptr,
      w.pc.offset() != 0 ? host::b_address(w.pc.offset() + 1) : nullptr, mx.mo.s[3], c.t, c.kvl);
  const double vcp = ss.vcp, v0 = ss.v0, start = ss.start;
  RootSearch rs{vcp, v0, start, c.t, c.p, kCoreName, c.kdiag, c.kvl, c.n == 1};
  rs.volume_out = codes.v.value ? c.v : nullptr;
  rs.ker = c.ker;
  Evaluation at{};  // the last evaluation: at the root once the search is done
  const auto pressure = [&](double& v, bool slope, double& f, double& dfdv) {
    if (v <= vcp) v = 1.1 * vcp;
    at = PCSZCF(mx, v, gas, PairArrays{}, w.chain);
    f = at.f;
    if (slope) dfdv = at.dfdv;
  };
  const Root root = find_root(rs, pressure);
  // The pair arrays of the last evaluation, the root's, are only read
  // there: they are filled once.
  pair_values(mx, at.pk, PairArrays{w.g, w.g_rho, w.g_rhorho});

  const AtRoot r = results_at_root(
      root, at.a, at.a_t(mx.mo), at.pk.rho * at.a_rho, codes,
      Listing{kCoreName, kModelWord, c.kdiag, c.set, c.t, c.p, c.n, c.idx, c.z}, gas, pref,
      DepartureCells{c.h, c.s, c.g});
  const Residual& res = r.res;
  const double pf = r.f;
  if (perturbed ? codes.phi.value : codes.phi.any()) {
    const double sum = PCSPHI(mx, at, w.chain, w.dadx);
    const Vec<double> out = perturbed ? c.phi : w.ln_phi;
    helmholtz_ln_phi(res, c.n, Vec<const double>(w.dadx.data()), sum,
                     c.kvl == 2 ? std::log(c.p / pf) : 0.0, x, c.z, out);
    if (!perturbed && codes.phi.value)
      for (i32 k = 1; k <= c.n; ++k) c.phi(k) = w.ln_phi(k);
  }
  if (perturbed) {
    host::esdpdv() = root.dfdv;
    return;
  }

  // Every value at T is formed: the list arrays are free for the other
  // temperatures.  dV/dT at constant P from the pressure function's slopes.
  if (codes.v.derivative)
    *c.dv = volume_slope(pressure_temperature_slope(prm, w, c.t, root.v, gas), root.dfdv);

  const double dt = temperature_step(c.kvl, c.t);
  departure_slopes(
      codes, r.dep, dt,
      [&] {
        HelmholtzDepartures p{};
        double unused = 0.0;
        CoreCall d = c;
        d.t = c.t + dt;
        d.kphi = 0;
        d.kh = d.ks = d.kg = 1;
        d.kv = 0;
        d.h = &p.h;
        d.s = &p.s;
        d.g = &p.g;
        d.v = d.dh = d.ds = d.dg = d.dv = &unused;
        PCSAFTD(d, w);
        return p;
      },
      DepartureCells{c.dh, c.ds, c.dg});
  if (codes.phi.derivative) {
    double unused = 0.0;
    CoreCall d = c;
    d.t = c.t + dt;
    d.kphi = 1;
    d.kh = d.ks = d.kg = d.kv = 0;
    d.phi = w.ln_phi_perturbed;
    d.h = d.s = d.g = d.v = d.dh = d.ds = d.dg = d.dv = &unused;
    PCSAFTD(d, w);
    for (i32 k = 1; k <= c.n; ++k) c.dphi(k) = (w.ln_phi_perturbed(k) - w.ln_phi(k)) / dt;
  }
  host::esdpdv() = root.dfdv;

  const double f = basis_factor(c.n, c.z, c.idx, w.mw, mn);
  scale_to_apparent_basis(f, codes, Extensive{c.h, c.s, c.g, c.v, c.dh, c.ds, c.dg, c.dv});
}

// The defaults of the listed components' missing parameters, each with its
// message; the first message printed in the call carries the heading.
void apply_defaults(const Layout& w, i32 n, Vec<const i32> idx, i32 set, i32 kdiag) {
  const double rmiss = host::rmiss();
  MissingParameters run(kCoreName, kModelWord, kdiag);
  for (i32 k = 1; k <= n; ++k) {
    const i32 i = idx(k);
    const rt::Ident8 id{host::component_id(i)};
    if (w.m(i) == rmiss) {
      w.m(i) = kDefaultM;
      run.report(1, 1, kMissingLine, "PCSFTM", set, id);
    }
    if (w.sigma(i) == rmiss) {
      w.sigma(i) = kDefaultSigma;
      run.report(1, 2, kMissingLine, "PCSFTV", set, id);
    }
    if (w.eps(i) == rmiss) {
      w.eps(i) = kDefaultEps;
      run.report(1, 3, kMissingLine, "PCSFTU", set, id);
    }
  }
}

// PCSUIJ and PCSMIJ of every pair of non-segment components in data set
// `set`, both orders, from the working ε/k and PCSFTM, with the k_ij
// symmetry rule.
void pair_parameters(const Layout& w, i32 set) {
  const i32 nc = w.nc;
  const double rmiss = host::rmiss();
  const host::PlexReals kij = host::named_array("PCSKIJ"), mij = host::named_array("PCSMIJ"),
                        uij = host::named_array("PCSUIJ");
  const bool silent = host::global_area().word(30) == kRunModeSilent;
  const std::int64_t base = std::int64_t{set - 1} * nc * nc;
  for (i32 i = 1; i <= nc; ++i) {
    if (saft_family::is_segment(i)) continue;
    for (i32 j = i; j <= nc; ++j) {
      if (saft_family::is_segment(j)) continue;
      const std::int64_t p = base + std::int64_t{j - 1} * nc + i;
      const std::int64_t q = base + std::int64_t{i - 1} * nc + j;
      double k = 0.0;
      if (j != i) {
        double a = kij(p), b = kij(q);
        if (a == rmiss) a = 0.0;
        if (b == rmiss) b = 0.0;
        const saft_family::PairValue pv = saft_family::pair_value(a, b);
        k = pv.value;
        if (pv.asymmetric && !silent) symmetry_message(kSetupName, 2, "PCSKIJ", i, j, set, k);
      }
      uij(p) = saft_family::pair_energy(k, w.eps(i), w.eps(j));
      uij(q) = uij(p);
      mij(p) = 0.5 * (w.m_given(i) + w.m_given(j));
      mij(q) = mij(p);
    }
  }
}

void evaluate_mixture(const MixtureCall& c) {
  const i32 nc = host::ncomp(), set = c.set();
  const double rmiss = host::rmiss();
  const host::PlexReals pm = host::named_array("PCSFTM"), pv = host::named_array("PCSFTV"),
                        pu = host::named_array("PCSFTU"), pr = host::named_array("PCSFTR");
  saft_family::complete_srk_constants(set, nc);
  const Layout w = PCSOFF(c.krw);

  // Working values of every component from its own arrays; a polymer or
  // oligomer without its own σ takes its segments' averages.
  for (i32 i = 1; i <= nc; ++i) {
    w.m_given(i) = pm(i);
    w.sigma(i) = pv(i);
    w.eps(i) = pu(i);
    w.r(i) = pr(i);
  }
  for (i32 k = 1; k <= c.n; ++k) {
    const i32 i = c.idx(k);
    if (is_chain(i) && pv(i) >= rmiss) {
      const Averages av = PCSCOP(pv, pu, pr, i, w.seg_w);
      w.sigma(i) = av.sigma;
      w.eps(i) = av.eps;
      w.r(i) = av.r;
    }
  }

  VNT_XATOXT(c.n, c.idx.data(), host::b_address(w.mw.offset() + 1), c.z.data(), w.x.data());
  VNT_GETMWN(1, c.n, c.idx.data(), w.mn.data());

  // Segment numbers: a polymer's or oligomer's m = r Mn unless PCSFTM is
  // given; without r too it stays missing, for the default.
  for (i32 i = 1; i <= nc; ++i) w.m(i) = w.m_given(i);
  for (i32 k = 1; k <= c.n; ++k) {
    const i32 i = c.idx(k);
    if (is_chain(i) && pm(i) >= rmiss) w.m(i) = w.r(i) >= rmiss ? rmiss : w.r(i) * w.mn(k);
  }
  // The defaults come before the pair energies, which are built from them.
  apply_defaults(w, c.n, c.idx, set, c.kdiag);
  pair_parameters(w, set);

  PCSAFT(CoreCall{c.t, c.p, c.z, c.n, c.idx, c.kvl, c.kphi, c.kh, c.ks, c.kg, c.kv, set, c.kdiag,
                  c.ker, c.phi, c.h, c.s, c.g, c.v, c.dphi, c.dh, c.ds, c.dg, c.dv},
         w);
}

}  // namespace

Layout PCSOFF(i32 krw) {
  const i32 nc = host::ncomp();
  double* w0 = host::eos_scratch(krw);
  const std::int64_t n = nc, n2 = n * n;
  const auto at = [&](std::int64_t offset) { return Vec<double>(w0 + offset); };
  const host::Area off = host::ipoff1();
  return Layout{nc,
                at(0),
                at(n),
                at(2 * n),
                at(3 * n),
                at(4 * n),
                at(5 * n),
                at(6 * n),
                at(7 * n),
                at(8 * n),
                at(9 * n),
                at(10 * n),
                at(11 * n),
                at(12 * n),
                at(13 * n),
                at(14 * n),
                w0 + 15 * n,
                w0 + 15 * n + n2,
                w0 + 15 * n + 2 * n2,
                at(15 * n + 3 * n2),
                at(16 * n + 3 * n2),
                at(17 * n + 3 * n2),
                host::PlexReals(off.word(words::kTc)),
                host::PlexReals(off.word(words::kPc)),
                host::PlexReals(off.word(words::kMw))};
}

Averages PCSCOP(host::PlexReals sigma, host::PlexReals eps, host::PlexReals r, i32 component,
                Vec<double> w) {
  const double rmiss = host::rmiss();
  const polymers::SegmentList seg = polymers::seglst();
  const i32 nseg = seg.size();
  TRV_GETSWF(1, component, w.data());
  double sum = 0.0;
  for (i32 k = 1; k <= nseg; ++k) sum += w(k);
  Averages av{0.0, 0.0, 0.0};
  if (!(sum > 0.0)) return Averages{rmiss, rmiss, rmiss};
  bool sigma_missing = false, eps_missing = false, r_missing = false;
  for (i32 k = 1; k <= nseg; ++k) {
    w(k) /= sum;
    const i32 s = seg(k);
    const double wk = w(k);
    sigma_missing |= wk > 0.0 && sigma(s) >= rmiss;
    eps_missing |= wk > 0.0 && eps(s) >= rmiss;
    r_missing |= wk > 0.0 && r(s) >= rmiss;
    av.sigma += wk * sigma(s);
    av.eps += wk * eps(s);
    av.r += wk * r(s);
  }
  if (sigma_missing) av.sigma = rmiss;
  if (eps_missing) av.eps = rmiss;
  if (r_missing) av.r = rmiss;
  return av;
}

void PCSAFT(const CoreCall& c, const Layout& w) { evaluate(c, w, false); }
void PCSAFTD(const CoreCall& c, const Layout& w) { evaluate(c, w, true); }

}  // namespace trv::eos::pcsaft

void TRV_ESPCSF(TRV_EOS_MIXTURE_PARAMS) {
  trv::eos::pcsaft::evaluate_mixture(TRV_EOS_MIXTURE_ARGS);
}

void TRV_ESPCSA(TRV_EOS_PURE_PARAMS) {
  trv::eos::pure_component_loop(TRV_ESPCSF, TRV_EOS_PURE_ARGS);
}
