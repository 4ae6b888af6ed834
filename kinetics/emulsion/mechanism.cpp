// EMMECH: rate constants, radical balances and rates of one emulsion phase.
//
// Symbols: [Y] concentration of species Y in the pass's phase; φ_r the
// fraction of live radicals whose terminal unit is monomer r; x_c the mole
// fraction of monomer c among the phase's monomers; k̄p = Σ kp(r,c)·φ_r·x_c,
// k̄t = k̄td + k̄tc the mean constants; R_I the aqueous initiation rate; [R]w
// the aqueous radical concentration; n̄ the radicals per particle; μ0, μ1,
// μ2 the live moments in the particles; λ0, λ1, λ2 the dead-polymer moments.
#include "kinetics/emulsion/mechanism.h"

#include <algorithm>
#include <cmath>

#include "host/plex.h"
#include "host/wendal.h"
#include "kinetics/emulsion/radicals_per_particle.h"
#include "kinetics/framework/arrhenius.h"
#include "kinetics/framework/crxemv.h"
#include "kinetics/framework/end_fractions.h"
#include "kinetics/framework/mechanism_listing.h"

namespace trv::emulsion {

constinit MechanismState emmech_state{};

namespace {

using host::Mat;
using host::Vec;

template <class T>
struct Species {
  Vec<T> v;
  SpeciesLayout at;
  T& I(i32 i) const { return v(at.A + i); }  // initiators
  T& B(i32 b) const { return v(at.B + b); }  // catalysts of INIT-CAT
  T& C(i32 x) const { return v(at.C + x); }  // partners of INIT-SP
  T& D(i32 l) const { return v(at.D + l); }  // aqueous-only partners
  T& E() const { return v(at.E + 1); }       // the aqueous-only catalyst
  T& M(i32 c) const { return v(at.M + c); }  // monomers
  T& G(i32 a) const { return v(at.G + a); }  // chain-transfer agents
  T& H(i32 h) const { return v(at.H + h); }  // the dispersant
  T& J(i32 j) const { return v(at.J + j); }  // inhibitors
  T& polymer() const { return v(at.P); }
};

// Σ_{i=1..n} term(i).
template <class F>
double sum(i32 n, F term) {
  double s = 0.0;
  for (i32 i = 1; i <= n; ++i) s += term(i);
  return s;
}

// The groups each pass evaluates.
constexpr bool aqueous_group(int g) {
  return g == kInitDec || g == kInitCat || g == kPartnerInit || g == kCatalysedPartner ||
         g == kPropagation || g == kTermDis || g == kTermComb || g == kInhibition;
}
constexpr bool particle_group(int g) {
  return g >= kPropagation && g != kInitSp && g != kChainIni;
}

}  // namespace

double aqueous_radicals(double g, double l, double kbart, double kbarp, double kpm, double j,
                        double rsmall) {
  // No propagation in water: the radicals supplied leave by entry.
  if (kbarp <= rsmall) return l > rsmall ? g / l : 0.0;
  if (!(g > 0.0)) return 0.0;  // no radicals supplied
  // Monomer units a radical adds before it counts as lost to growth; a
  // critical length below -1 adds none.
  const double n = std::max(j + 1.0, 0.0);
  const auto f = [&](double x) {
    const double d = x * kbart + l + kpm;
    const double q = x * kbart + l;  // D·(1 - p), formed without cancellation
    if (q <= rsmall * d) return n * g / d;  // p = 1: Σ_{i<J} p^i = J
    return g * (1.0 - std::pow(kpm / d, n)) / q;
  };
  // Without termination in water f is constant.
  if (!(kbart > 0.0)) return l + kpm > rsmall ? f(0.0) : 0.0;

  // f decreases in x and G/D ≤ f(x) ≤ G/(x·k̄t + L) for J ≥ 1 (the sum
  // lies between 1 and 1/(1 - p)); for J < 1 f lies between 0 and that
  // bound.  The root is bracketed by the positive roots of
  // k̄t·x² + (L + K)·x = G and k̄t·x² + L·x = G.
  const auto positive_root = [&](double b) { return 2.0 * g / (b + std::sqrt(b * b + 4.0 * kbart * g)); };
  double lo = n >= 1.0 ? positive_root(l + kpm) : 0.0;
  double hi = positive_root(l);
  double glo = f(lo) - lo, ghi = f(hi) - hi;
  if (!(glo > 0.0)) return lo;
  if (!(ghi < 0.0)) return hi;
  // Illinois (regula falsi that halves the weight of a retained end).
  int side = 0;
  double x = hi;
  for (int it = 0; it < 200 && hi - lo > 1.0e-15 * hi; ++it) {
    x = std::isfinite(glo) ? (lo * ghi - hi * glo) / (ghi - glo) : 0.5 * (lo + hi);
    if (!(x > lo && x < hi)) x = 0.5 * (lo + hi);
    const double gx = f(x) - x;
    if (gx == 0.0) return x;
    if (gx > 0.0) {
      lo = x;
      glo = gx;
      if (side == 1) ghi *= 0.5;
      side = 1;
    } else {
      hi = x;
      ghi = gx;
      if (side == -1) glo *= 0.5;
      side = -1;
    }
  }
  return x;
}

void EMMECH(const double& t, const double& p, const double& lam0, const double& lam1,
            const double& lam2, const double& /*unused6*/, double& mu0, double& mu1, double& mu2,
            const double* s_arg, const double* /*unused11*/, double* f_arg, double* mu1c_arg,
            double* phi_arg, double* mu0r_arg, const i32& /*nclear*/, double* rate_arg,
            const i32& na, const i32& nb, const i32& nc, const i32& nd, const i32& ne,
            const i32& m, const i32& ng, const i32& nh, const i32& nj, const i32& /*unused27*/,
            const i32& /*unused28*/, i32& nrx, const double* conc_arg, const double* mw_arg,
            const double* k0_arg, const double* eact_arg, const double* vact_arg,
            const i32& /*unused35*/, const i32& /*unused36*/, const i32& /*unused37*/,
            const i32& /*unused38*/, const double& primary, const i32* nu_arg,
            const double* eff_arg, const double* /*unused42*/, const double* /*unused43*/,
            const double* /*unused44*/, const double& /*unused45*/, double* k_arg,
            double* /*unused47*/, double* added_arg, double* by_radical_arg, double* zeros50_arg,
            double* fmat_arg, double* scmat_arg, double* zeros53_arg, double& rlam0,
            double& rlam2, double& zero56, double& rlcb, double& rscb, double* rlam1_arg,
            double* rmu1_arg, double* rmu0_arg, double& zero62, const double& mwp, double& wtc,
            double& wtd, double& wz, double& ri, double& /*unused68*/, double& wtrm,
            double& wtra, double& zero71, double& wb, const i32& interval, const double& np,
            double& /*unused75*/, double& /*unused76*/, double& /*unused77*/, double& nbar,
            const double& jcrit, const double& /*unused80*/, double& kbarp, double& monomer,
            double& kbart, double& rw, const double* tref_arg) {
  auto& st = emmech_state;
  auto& area = kinetics::crxemv;
  const double rsmall = host::rsmall();
  const SpeciesCounts n{na, nb, nc, nd, ne, m, ng, nh, nj};
  const SpeciesLayout species(n);
  const RateLayout layout(n);
  const bool aqueous = area.phase_mode == 2;

  const Species<const double> c{Vec<const double>(conc_arg), species};
  const Species<const double> mw{Vec<const double>(mw_arg), species};
  const Species<double> r{Vec<double>(rate_arg), species};
  const RateConstants<double> k{k_arg, &layout};
  const RateConstants<const i32> nu{nu_arg, &layout};
  const RateConstants<const double> eff{eff_arg, &layout};
  const Vec<const double> s(s_arg);
  const Vec<double> f(f_arg), mu1c(mu1c_arg), phi(phi_arg), mu0r(mu0r_arg), added(added_arg),
      by_radical(by_radical_arg), zeros50(zeros50_arg), rlam1(rlam1_arg), rmu1(rmu1_arg),
      rmu0(rmu0_arg);
  const Mat<double> F(fmat_arg, m), SC(scmat_arg, m), Z(zeros53_arg, m);
  const auto MWm = [&](i32 j) { return mw.M(j); };  // weight of monomer (radical type) j

  // 1. The species rates, over the species vector's own length, and the
  // vector of rate constants.
  for (i32 i = 1; i <= species.length(); ++i) r.v(i) = 0.0;
  nrx = layout.length();

  // 2. The rate constants of the pass; k̄p starts as the plain sum of kp.
  {
    const Vec<const double> k0(k0_arg), e(eact_arg), dv(vact_arg), tref(tref_arg);
    kbarp = 0.0;
    for (int g = 1; g <= kGroupCount; ++g) {
      if (!(aqueous ? aqueous_group(g) : particle_group(g))) continue;
      for (i32 i = layout.first(g); i < layout.first(g) + layout.size(g); ++i) {
        k.v[i - 1] = kinetics::arrhenius(k0(i), e(i), dv(i), t, p, tref(i));
        if (g == kPropagation) kbarp += k.v[i - 1];
      }
    }
  }

  // Catalysed partner initiation of initiator i with partner l (the
  // aqueous-only catalyst E taking part in both steps):
  // k1·k2·[I][D][E]/(k2·[D] + k1·[I]).
  const auto catalysed = [&](i32 i, i32 l) {
    if (ne != 1) return 0.0;
    const double den = k.k2(i, l) * c.D(l) + k.k1(i, l) * c.I(i);
    return den > rsmall ? k.k1(i, l) * k.k2(i, l) * c.I(i) * c.D(l) * c.E() / den : 0.0;
  };

  // 3. Initiation in water: every event makes ν radicals, a fraction f of
  // which start chains.
  if (aqueous) {
    ri = sum(na, [&](i32 i) {
      return nu.kd(i) * eff.kd(i) * k.kd(i) * c.I(i) +
             sum(nb, [&](i32 b) { return nu.kc(i, b) * eff.kc(i, b) * k.kc(i, b) * c.I(i) * c.B(b); }) +
             sum(nd, [&](i32 l) {
               return nu.kr(i, l) * eff.kr(i, l) * k.kr(i, l) * c.I(i) * c.D(l) +
                      nu.k1(i, l) * eff.k1(i, l) * catalysed(i, l);
             });
    });
    area.aqueous_initiation = ri;
  }

  // 4. Radical fractions and mean constants, when the phase has
  // propagation constants at all; otherwise the previous ones stand (they
  // are shared by the two passes).
  bool formed = false;
  if (kbarp > rsmall) {
    formed = true;
    if (m == 1)
      phi(1) = 1.0;
    else if (m > 1)
      kinetics::solve_end_fractions(m, kinetics::PropagationConstants(&k.kp(1, 1), m),
                                    Vec<const double>(&c.M(1)), rsmall, F, phi, f, Z);
    monomer = sum(m, [&](i32 j) { return c.M(j); });
    for (i32 j = 1; j <= m && j <= kMaxKeptMonomers; ++j)
      st.x[j - 1] = monomer >= rsmall ? c.M(j) / monomer : 0.0;
  }
  const auto x = [&](i32 j) {
    if (j <= kMaxKeptMonomers) return st.x[j - 1];
    return formed && monomer >= rsmall ? c.M(j) / monomer : 0.0;
  };
  const auto mean = [&](auto kk, auto weight) {  // Σ_r Σ_c k(r,c)·φ_r·weight(c)
    return sum(m, [&](i32 rr) { return phi(rr) * sum(m, [&](i32 cc) { return kk(rr, cc) * weight(cc); }); });
  };
  if (formed) {
    st.wbar = sum(m, [&](i32 j) { return x(j) * MWm(j); });
    kbarp = mean([&](i32 a, i32 b) { return k.kp(a, b); }, x);
    st.ktd = mean([&](i32 a, i32 b) { return k.ktd(a, b); }, [&](i32 b) { return phi(b); });
    st.ktc = mean([&](i32 a, i32 b) { return k.ktc(a, b); }, [&](i32 b) { return phi(b); });
    kbart = st.ktd + st.ktc;
  }
  st.kpm = kbarp * monomer;
  const double K = st.kpm;

  if (aqueous) {
    // 5. Radicals in water: supplied by initiation and by desorption from
    // the particles, lost by entry into micelles and particles.
    const double L = area.free_micelle_surface * area.micelle_entry +
                     area.particle_surface * area.particle_entry;
    const double G = area.desorption * nbar * np / kAvogadro + ri;
    rw = aqueous_radicals(G, L, kbart, kbarp, K, jcrit, rsmall);

    // 6. Consumption of the initiation species; no polymer grows in water.
    for (i32 i = 1; i <= na; ++i)
      r.I(i) = -k.kd(i) * c.I(i) - sum(nd, [&](i32 l) { return k.kr(i, l) * c.I(i) * c.D(l); }) -
               sum(nb, [&](i32 b) { return k.kc(i, b) * c.I(i) * c.B(b); }) -
               sum(nd, [&](i32 l) { return catalysed(i, l); });
    for (i32 l = 1; l <= nd; ++l)
      r.D(l) = -sum(na, [&](i32 i) { return k.kr(i, l) * c.I(i) * c.D(l) + catalysed(i, l); });
    rlam0 = rlam2 = rlcb = rscb = 0.0;
    for (i32 j = 1; j <= m; ++j) rlam1(j) = 0.0;
  } else {
    // 7. Radicals per particle from the particle balance: entry from water
    // at ρ = A_p·k_e·N·[R]w per particle, desorption and termination.
    const double vp = area.particle_volume;
    st.alpha = area.particle_surface * area.particle_entry * kAvogadroSquared * rw * vp /
               (np + 1.0) / (kbart + 1.0);
    st.m = area.desorption * kAvogadro * vp / (kbart + 1.0);
    if (st.alpha >= rsmall)
      NBACAL(st.alpha, st.m, nbar);
    else
      nbar = 0.0;
    if (np <= rsmall) {
      nbar = 0.0;
      mu0 = 0.0;
    } else {
      mu0 = vp * kAvogadro > rsmall ? nbar / (vp * kAvogadro) : 0.0;
    }
    for (i32 j = 1; j <= m; ++j) {
      mu0r(j) = phi(j) * mu0;
      rmu0(j) = 0.0;
    }

    // 8. Transfer, inhibition and propagation in the particles.
    wtra = sum(m, [&](i32 rr) {
      return MWm(rr) * mu0r(rr) * sum(ng, [&](i32 a) { return k.ktra(rr, a) * c.G(a); });
    });
    wb = sum(m, [&](i32 rr) { return k.kb(rr) * mu0r(rr) * MWm(rr); });
    zero71 = 0.0;
    const double S = sum(ng, [&](i32 a) { return c.G(a); });
    const auto y = [&](i32 a) { return S > rsmall ? c.G(a) / S : 0.0; };
    const double Cm = mean([&](i32 a, i32 b) { return k.ktrm(a, b); }, x);
    const double Ca =
        sum(m, [&](i32 rr) { return phi(rr) * sum(ng, [&](i32 a) { return k.ktra(rr, a) * y(a); }); });
    const double Cp = mean([&](i32 a, i32 b) { return k.ktrp(a, b); }, [&](i32 b) { return s(b); });
    {
      const auto into = [&](i32 cc) { return sum(m, [&](i32 rr) { return k.kp(rr, cc) * phi(rr) * c.M(cc); }); };
      const double total = sum(m, into);
      for (i32 cc = 1; cc <= m; ++cc) f(cc) = total > rsmall ? into(cc) / total : phi(cc);
    }
    for (i32 a = 1; a <= ng; ++a)
      r.G(a) -= sum(m, [&](i32 rr) { return k.ktra(rr, a) * c.G(a) * mu0r(rr); });
    for (i32 h = 1; h <= nh; ++h)
      r.H(h) -= sum(m, [&](i32 rr) { return k.ktrs(rr, h) * c.H(h) * mu0r(rr); });
    for (i32 jj = 1; jj <= nj; ++jj)
      r.J(jj) -= sum(m, [&](i32 rr) { return k.kz(rr, jj) * c.J(jj) * mu0r(rr); });
    wz = sum(m, [&](i32 rr) {
      return MWm(rr) * mu0r(rr) * sum(nj, [&](i32 jj) { return k.kz(rr, jj) * c.J(jj); });
    });
    // Monomer c joins chains by propagation and by transfer to it.
    const auto consumed = [&](i32 cc) {
      return sum(m, [&](i32 rr) { return (k.ktrm(rr, cc) + k.kp(rr, cc)) * c.M(cc) * mu0r(rr); });
    };
    for (i32 cc = 1; cc <= m; ++cc) r.M(cc) -= consumed(cc);
    wtrm = sum(m, [&](i32 rr) {
      return MWm(rr) * mu0r(rr) * sum(m, [&](i32 cc) { return k.ktrm(rr, cc) * c.M(cc); });
    });
    rlcb = Cp * lam1 * mu0;
    rscb = 0.0;
    for (i32 cc = 1; cc <= m; ++cc)
      for (i32 rr = 1; rr <= m; ++rr) {
        Z(rr, cc) = 0.0;
        SC(rr, cc) = mu0r(rr) * k.ksc(rr, cc);
        rscb += SC(rr, cc);
        F(rr, cc) = c.M(cc) * mu0r(rr) * k.kp(rr, cc);
      }
    for (i32 j = 1; j <= m; ++j) {
      added(j) = sum(m, [&](i32 rr) { return F(rr, j); });
      by_radical(j) = sum(m, [&](i32 cc) { return F(j, cc); });
      zeros50(j) = 0.0;
      rmu1(j) = 0.0;
    }
    wtc = wtd = 0.0;
    for (i32 rr = 1; rr <= m; ++rr)
      for (i32 cc = 1; cc <= m; ++cc) {
        wtc += k.ktc(rr, cc) * mu0r(rr) * mu0r(cc) * MWm(rr);
        wtd += k.ktd(rr, cc) * mu0r(rr) * mu0r(cc) * MWm(rr);
      }
    zero62 = 0.0;

    // 9. Dead polymer.  A chain stops growing, per propagation step, with
    // probability β (transfer, and termination by disproportionation
    // including that with radicals entering from water) or τ_c
    // (combination); in a particle with n̄ < ½ a radical meets only the
    // entering ones.
    if (K <= rsmall) {
      rlam0 = rlam2 = 0.0;
      for (i32 j = 1; j <= m; ++j) rlam1(j) = 0.0;
    } else {
      const double vaq = area.aqueous_volume, vpol = area.polymer_volume;
      const double RI = area.aqueous_initiation;
      double tau_d = 0.0, tau_c = 0.0;
      if (nbar < 0.5) {
        const double Q = 0.5 * RI * vaq;
        tau_d = Q / (K * mu0 * vpol + 1.0e-10);
        wtc = 0.0;
        wtd = Q / (vpol + 1.0e-10) * st.wbar;
      } else {
        const double Q = (0.25 / nbar) * RI * vaq;
        const double w = 1.0 - std::exp(1.0 - 2.0 * nbar);
        tau_d = st.ktd * w * mu0 / K + Q / (K * mu0 * vpol + 1.0e-10);
        tau_c = st.ktc * w * mu0 / K;
        wtc = w * wtc;
        wtd = Q / (vpol + 1.0e-10) * st.wbar + w * wtd;
      }
      const double beta = std::min(S * Ca / K + Cm / kbarp + tau_d, 0.1);
      const double B0 = tau_c + beta;
      if (B0 <= rsmall) {
        mu1 = mu2 = 0.0;
      } else {
        mu1 = mu0 / B0;
        mu2 = 2.0 * mu0 / (B0 * B0);
      }
      for (i32 j = 1; j <= m; ++j) mu1c(j) = f(j) * mu1;
      rlam0 = (tau_c / 2.0 + beta) * K * mu0;
      for (i32 cc = 1; cc <= m; ++cc) rlam1(cc) = consumed(cc);
      // Transfer to polymer lengthens the chains it revives (a, b); a chain
      // population that never stops forms no dead polymer.
      const double a = 1.0 + Cp * lam2 / K;
      const double b = Cp * lam1 / K + B0;
      rlam2 = b > rsmall ? (a * a * tau_c / (b * b) + 2.0 * a / b) * K * mu0 : 0.0;
    }
    zero56 = 0.0;
  }

  // 10. The polymer takes the monomer built into chains and the consumed
  // initiators, partners, agents, dispersant and inhibitors.
  {
    double mass = sum(m, [&](i32 j) { return MWm(j) * rlam1(j); });
    mass -= sum(na, [&](i32 i) { return mw.I(i) * r.I(i); });
    mass -= sum(nc, [&](i32 xx) { return mw.C(xx) * r.C(xx); });
    mass -= sum(ng, [&](i32 a) { return mw.G(a) * r.G(a); });
    mass -= sum(nh, [&](i32 h) { return mw.H(h) * r.H(h); });
    mass -= sum(nj, [&](i32 jj) { return mw.J(jj) * r.J(jj); });
    mass -= sum(nd, [&](i32 l) { return mw.D(l) * r.D(l); });
    r.polymer() = mwp > rsmall ? mass / mwp : 0.0;
  }

  // 11. Diagnostic listing every interval-th call of either pass.
  if (kinetics::listing_due(st.calls, interval)) {
    const auto first = [&](Vec<double> v) { return m >= 1 ? v(1) : 0.0; };
    kinetics::write_mechanism_listing({primary, first(mu0r), first(mu1c), lam0, lam1, lam2,
                                       first(rmu0), first(rmu1), rlam0, first(rlam1), rlam2, rlcb,
                                       rscb, m >= 1 ? k.ktd(1, 1) : 0.0,
                                       m >= 1 ? k.ktc(1, 1) : 0.0});
  }
}

}  // namespace trv::emulsion
