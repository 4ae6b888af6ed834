// FRMECH: rate constants, radical balances and rates of the free-radical
// mechanism (terminal model, method of moments).
//
// Symbols: [Y] concentration of species Y; P_m live radicals whose terminal
// segment is of monomer type m, φ_m = P_m/λ0; λ0, λ1, λ2 the moments of the
// live-chain length distribution; LS_j live segments of type j; μ2, μ3
// moments of the polymer; F_j, SF_j its segment fractions and
// concentrations; [R·] primary radicals.
#include "kinetics/freeradical/mechanism.h"

#include <cmath>
#include <tuple>
#include <utility>

#include "host/plex.h"
#include "host/wendal.h"
#include "kinetics/framework/arrhenius.h"
#include "kinetics/framework/end_fractions.h"
#include "kinetics/framework/mechanism_listing.h"

namespace trv::freeradical {

constinit MechanismCalls frmech_calls{};

namespace {

using host::Mat;
using host::Vec;

using Counts = SpeciesCounts;

template <class T>
struct Species {
  Vec<T> v;
  SpeciesLayout at;
  T& I(i32 i) const { return v(at.ini + i); }  // initiators
  T& C(i32 c) const { return v(at.cat + c); }  // catalysts
  T& X(i32 x) const { return v(at.par + x); }  // special-initiation partners
  T& M(i32 j) const { return v(at.mon + j); }  // monomers
  T& A(i32 a) const { return v(at.agt + a); }  // chain-transfer agents
  T& S(i32 s) const { return v(at.sol + s); }  // solvents
  T& H(i32 h) const { return v(at.inh + h); }  // inhibitors
  T& polymer() const { return v(at.pol); }
};

// Rate-constant vector: 14 blocks in reaction-type order; pair (p, q) of a
// block of P×Q constants at offset (p-1)·Q + q.
struct RateLayout {
  Counts n;
  i32 dec, cat, sp, ci, p, trm, trp, tra, trs, b, td, tc, z, sc, end;
  explicit RateLayout(const Counts& c) : n(c) {
    const i32 mm = c.m * c.m;
    dec = 0;                 // INIT-DEC     NI
    cat = dec + c.ni;        // INIT-CAT     NI·NC
    sp = cat + c.ni * c.nc;  // INIT-SP      M·NX
    ci = sp + c.m * c.nx;    // CHAIN-INI    M
    p = ci + c.m;            // PROPAGATION  M·M
    trm = p + mm;            // CHAT-MON     M·M
    trp = trm + mm;          // CHAT-POL     M·M
    tra = trp + mm;          // CHAT-AGENT   M·NA
    trs = tra + c.m * c.na;  // CHAT-SOL     M·NS
    b = trs + c.m * c.ns;    // B-SCISSION   M
    td = b + c.m;            // TERM-DIS     M·M
    tc = td + mm;            // TERM-COMB    M·M
    z = tc + mm;             // INHIBITION   M·NH
    sc = z + c.m * c.nh;     // SC-BRANCH    M·M
    end = sc + mm;
  }
  i32 length() const { return end; }
};

template <class T>
struct RateConstants {
  Vec<T> v;
  const RateLayout& at;
  T& kd(i32 i) const { return v(at.dec + i); }
  T& kc(i32 i, i32 c) const { return v(at.cat + (i - 1) * at.n.nc + c); }
  T& ksp(i32 m, i32 x) const { return v(at.sp + (m - 1) * at.n.nx + x); }
  T& kci(i32 m) const { return v(at.ci + m); }
  T& kp(i32 m, i32 j) const { return v(at.p + (m - 1) * at.n.m + j); }
  T& ktrm(i32 m, i32 j) const { return v(at.trm + (m - 1) * at.n.m + j); }
  T& ktrp(i32 m, i32 j) const { return v(at.trp + (m - 1) * at.n.m + j); }
  T& ktra(i32 m, i32 a) const { return v(at.tra + (m - 1) * at.n.na + a); }
  T& ktrs(i32 m, i32 s) const { return v(at.trs + (m - 1) * at.n.ns + s); }
  T& kb(i32 m) const { return v(at.b + m); }
  T& ktd(i32 m, i32 j) const { return v(at.td + (m - 1) * at.n.m + j); }
  T& ktc(i32 m, i32 j) const { return v(at.tc + (m - 1) * at.n.m + j); }
  T& kz(i32 m, i32 h) const { return v(at.z + (m - 1) * at.n.nh + h); }
  T& ksc(i32 m, i32 j) const { return v(at.sc + (m - 1) * at.n.m + j); }
};

// A switch is on when it holds exactly 1.
constexpr bool on(i32 s) { return s == 1; }

// Σ_{i=1..n} term(i).
template <class F>
double sum(i32 n, F term) {
  double s = 0.0;
  for (i32 i = 1; i <= n; ++i) s += term(i);
  return s;
}

// The quasi-steady balances of the live radicals (end fractions, λ0, λ1,
// λ2) see concentrations below zero as zero.  A stiff integrator steps a
// little below zero ([I] or [M] of -1e-15 kmol/m3 is normal); a negative
// source would make the roots imaginary and every rate NaN.  The rates
// themselves use the concentrations as given, so a small negative value
// gives a small rate of the sign an integrator expects.
constexpr double clipped(double v) { return v > 0.0 ? v : 0.0; }
constexpr double as_given(double v) { return v; }

}  // namespace

void FRMECH(const double& t, const double& p, const double& mu0, const double& mu1,
            const double& mu2, const double& mu3, double& lam0, double& lam1, double& lam2,
            const double* f_arg, const double* sf_arg, double* g_arg, double* ls_arg,
            double* phi_arg, double* prad_arg, const i32& /*ncc*/, double* rate_arg, const i32& ni,
            const i32& nc, const i32& nx, const i32& m, const i32& na, const i32& ns, const i32& nh,
            const i32& /*npolymer*/, const i32& /*nseg*/, i32& nrate, const double* conc_arg,
            const double* mw_arg, const double* k0_arg, const double* eact_arg,
            const double* vact_arg, const i32& s1, const i32& s2, const i32& s3, const i32& s4,
            double& primary, const i32* nu_arg, const double* eff_arg, const double* o1_arg,
            const double* o2_arg, const double* o3_arg, const double& base3, double* k_arg,
            double* loss_arg, double* rp_into_arg, double* rp_from_arg, double* ls_loss_arg,
            double* rp_arg, double* rsc_arg, double* rtrp_arg, double& dzmom, double& dsmom,
            double& dtmom, double& rlcb, double& rscb, double* sflow_arg, double* dlsflow_arg,
            double* dleflow_arg, double& dlsmom, const double& mwp, double& rtc_total,
            double& rtd_total, double& rz_total, double& ri, double& rsp, double& rtrm_total,
            double& rtra_total, double& rtrs_total, double& rb_total, const i32& interval,
            const double& /*unused72*/, const double& /*unused73*/, const double& /*unused74*/,
            const double& /*unused75*/, const double& /*unused76*/, double& wtd, double& wtrm,
            double& wtra, double& wtrs, double& wz, double& wb, double& wtc,
            const double* tref_arg) {
  const Counts n{ni, nc, nx, m, na, ns, nh};
  const SpeciesLayout species(n);
  const RateLayout layout(n);
  const double rsmall = host::rsmall();

  const Species<const double> c{Vec<const double>(conc_arg), species};
  const Species<const double> mw{Vec<const double>(mw_arg), species};
  const Species<double> r{Vec<double>(rate_arg), species};
  const RateConstants<double> k{Vec<double>(k_arg), layout};
  const RateConstants<const i32> nu{Vec<const i32>(nu_arg), layout};
  const RateConstants<const double> eff{Vec<const double>(eff_arg), layout};
  const Vec<const double> F(f_arg), SF(sf_arg), o1(o1_arg), o2(o2_arg), o3(o3_arg);
  const Vec<double> g(g_arg), LS(ls_arg), phi(phi_arg), P(prad_arg), L(loss_arg);
  const Vec<double> rp_into(rp_into_arg), rp_from(rp_from_arg), ls_loss(ls_loss_arg);
  const Vec<double> sflow(sflow_arg), dLS(dlsflow_arg), dP(dleflow_arg);
  const Mat<double> Rp(rp_arg, m), Rsc(rsc_arg, m), Rtrp(rtrp_arg, m);
  const auto MWm = [&](i32 j) { return mw.M(j); };  // molecular weight of monomer j

  const bool ends_steady = on(s1) || on(s2);      // φ, λ0, P algebraic
  const bool segments_steady = on(s1) || on(s3);  // λ1, g, LS algebraic
  const bool lam2_steady = on(s1) || on(s4);      // λ2 algebraic

  // 1. Entry: clear the species rates, over the species vector's own length.
  for (i32 i = 1; i <= species.length(); ++i) r.v(i) = 0.0;

  // 2. Rate constants.
  {
    const Vec<const double> k0(k0_arg), e(eact_arg), dv(vact_arg), tref(tref_arg);
    for (i32 i = 1; i <= layout.length(); ++i)
      k.v(i) = kinetics::arrhenius(k0(i), e(i), dv(i), t, p, tref(i));
    nrate = layout.length();
  }

  // Each rate below is written over a concentration reading cq: as_given
  // for the rates, clipped for the quasi-steady balances.
  // 3. Initiation: primary radicals formed per unit volume and time.
  const auto initiation = [&](auto cq) {
    return sum(ni, [&](i32 i) {
      return nu.kd(i) * eff.kd(i) * k.kd(i) * cq(c.I(i)) + sum(nc, [&](i32 cc) {
               return nu.kc(i, cc) * eff.kc(i, cc) * k.kc(i, cc) * cq(c.I(i)) * cq(c.C(cc));
             });
    });
  };
  ri = initiation(as_given);

  // Frequencies (1/s) of the events of one radical of type j.
  const auto inhibition_of = [&](i32 j, auto cq) {
    return sum(nh, [&](i32 h) { return k.kz(j, h) * cq(c.H(h)); });
  };
  const auto to_agents_of = [&](i32 j, auto cq) {
    return sum(na, [&](i32 a) { return k.ktra(j, a) * cq(c.A(a)); });
  };
  const auto to_solvents_of = [&](i32 j, auto cq) {
    return sum(ns, [&](i32 s) { return k.ktrs(j, s) * cq(c.S(s)); });
  };
  const auto to_polymer_of = [&](i32 j, auto cq) {
    return sum(m, [&](i32 l) { return k.ktrp(j, l) * cq(SF(l)); });
  };
  const auto to_monomer_of = [&](i32 j, auto cq) {
    return sum(m, [&](i32 l) { return k.ktrm(j, l) * cq(c.M(l)); });
  };
  const auto propagation_of = [&](i32 j, auto cq) {
    return sum(m, [&](i32 l) { return k.kp(j, l) * cq(c.M(l)); });
  };
  const auto loss_of = [&](i32 j, auto cq) {
    return k.kb(j) + inhibition_of(j, cq) + to_solvents_of(j, cq) + to_agents_of(j, cq) +
           to_polymer_of(j, cq) + to_monomer_of(j, cq);
  };
  const auto inhibition = [&](i32 j) { return inhibition_of(j, as_given); };
  const auto to_agents = [&](i32 j) { return to_agents_of(j, as_given); };
  const auto to_solvents = [&](i32 j) { return to_solvents_of(j, as_given); };
  const auto to_monomer = [&](i32 j) { return to_monomer_of(j, as_given); };
  const auto propagation = [&](i32 j) { return propagation_of(j, as_given); };

  // 4. First-order loss frequency of a radical of type m: beta-scission,
  // inhibition and transfer to solvent, agent, polymer and monomer.
  for (i32 j = 1; j <= m; ++j) L(j) = loss_of(j, as_given);

  // 5. Special initiation by monomer m with partner x:
  // Q(m,x) = ksp·[X]^o1·[M]^o2·B^o3, a factor counting only for a positive
  // order.  A base below zero keeps its sign (|b|^o·sign b), so a fractional
  // order gives a small rate of the right sign rather than NaN.
  const auto power = [&](double base, double order) {
    if (!(order > rsmall)) return 1.0;
    return base < 0.0 ? -std::pow(-base, order) : std::pow(base, order);
  };
  const auto Qmx_of = [&](i32 j, i32 x, auto cq) {
    return k.ksp(j, x) * power(cq(c.X(x)), o1(j)) * power(cq(c.M(j)), o2(j)) *
           power(cq(base3), o3(j));
  };
  const auto Q_of = [&](i32 j, auto cq) {
    return sum(nx, [&](i32 x) { return Qmx_of(j, x, cq); });
  };
  const auto Qmx = [&](i32 j, i32 x) { return Qmx_of(j, x, as_given); };
  const auto Q = [&](i32 j) { return Q_of(j, as_given); };
  rsp = sum(m, Q);

  // 6. End fractions and λ0 from the steady balances of the live radicals.
  if (ends_steady) {
    if (m > 1)
      kinetics::solve_end_fractions(m, kinetics::PropagationConstants(&k.kp(1, 1), m),
                                    Vec<const double>(&c.M(1)), rsmall, Rp, phi, g, Rsc);
    else if (m == 1)
      phi(1) = 1.0;
  }
  // Termination frequencies averaged over the end fractions (the caller's φ
  // when the ends are not steady).
  const double KTD =
      sum(m, [&](i32 j) { return phi(j) * sum(m, [&](i32 l) { return k.ktd(j, l) * phi(l); }); });
  const double KTC =
      sum(m, [&](i32 j) { return phi(j) * sum(m, [&](i32 l) { return k.ktc(j, l) * phi(l); }); });
  if (ends_steady) {
    // Radicals formed = radicals lost: (KTD + KTC)·λ0² + b·λ0 - (RI + RSP) = 0.
    // The balance sees no negative concentration (see clipped).
    const double a = KTD + KTC;
    const double b = sum(m, [&](i32 j) { return phi(j) * inhibition_of(j, clipped); });
    const double cq = -(initiation(clipped) + sum(m, [&](i32 j) { return Q_of(j, clipped); }));
    if (a >= rsmall && b >= rsmall)
      lam0 = -2.0 * cq / (b + std::sqrt(b * b - 4.0 * a * cq));  // positive root, no cancellation
    else if (a >= rsmall)
      lam0 = std::sqrt(-cq / a);
    else if (b >= rsmall)
      lam0 = -cq / b;
    // otherwise λ0 stays as the caller passed it
    for (i32 j = 1; j <= m; ++j) {
      P(j) = phi(j) * lam0;
      dP(j) = 0.0;
    }
  }

  // 7. Reaction totals and primary radicals.
  const auto per_radical = [&](auto event) {  // Σ_m P_m·event(m) and Σ_m MW_m·P_m·event(m)
    double plain = 0.0, weighted = 0.0;
    for (i32 j = 1; j <= m; ++j) {
      const double x = P(j) * event(j);
      plain += x;
      weighted += MWm(j) * x;
    }
    return std::pair{plain, weighted};
  };
  std::tie(rtra_total, wtra) = per_radical(to_agents);
  std::tie(rtrs_total, wtrs) = per_radical(to_solvents);
  std::tie(rb_total, wb) = per_radical([&](i32 j) { return k.kb(j); });
  // The quasi-steady balances from here to step 9 read concentrations and
  // live radicals clipped at zero (see clipped).
  const auto Pb = [&](i32 j) { return clipped(P(j)); };
  const double Kci = sum(m, [&](i32 j) { return k.kci(j) * clipped(c.M(j)); });
  // Primary radicals, steady: formed by initiation, by transfer to agents and
  // solvents and by beta-scission, consumed by chain initiation.
  const double formed = initiation(clipped) + sum(m, [&](i32 j) {
                          return Pb(j) * (to_agents_of(j, clipped) + to_solvents_of(j, clipped) +
                                          k.kb(j));
                        });
  primary = formed / (Kci <= rsmall ? rsmall : Kci);
  const double rsp_b = sum(m, [&](i32 j) { return Q_of(j, clipped); });
  const double Rtrm = sum(m, [&](i32 j) { return Pb(j) * to_monomer_of(j, clipped); });
  const double Rprop = sum(m, [&](i32 j) { return Pb(j) * propagation_of(j, clipped); });
  // Transfer to polymer weighted by segment fraction: Σ_m P_m·Σ_j ktrp(m,j)·F_j.
  const double trp_F =
      sum(m, [&](i32 j) { return P(j) * sum(m, [&](i32 l) { return k.ktrp(j, l) * F(l); }); });
  const double Rtrp2 = clipped(mu2) * sum(m, [&](i32 j) {
                         return Pb(j) * sum(m, [&](i32 l) { return k.ktrp(j, l) * clipped(F(l)); });
                       });
  const double D = sum(m, [&](i32 j) { return phi(j) * loss_of(j, clipped); });
  // Frequency at which a live chain stops growing.
  const double den = (KTD + KTC) * lam0 + D;

  // 8. λ1 and the live-segment distribution, steady: chains started and
  // monomers added balance the segments that leave with stopped chains.
  if (segments_steady) {
    lam1 = den <= rsmall ? 0.0 : (Kci * primary + rsp_b + Rtrm + Rprop + Rtrp2) / den;
    const auto Gj = [&](i32 j) {
      return sum(m, [&](i32 l) { return k.kp(l, j) * phi(l) * clipped(c.M(j)); });
    };
    const double G = sum(m, Gj);
    for (i32 j = 1; j <= m; ++j) {
      g(j) = G <= rsmall ? phi(j) : Gj(j) / G;
      LS(j) = g(j) * lam1;
    }
  }

  // 9. λ2, steady.  Transfer to polymer brings no μ3 source here: the model
  // approximates λ2 without it (unlike dλ2/dt in step 15).
  if (lam2_steady) {
    const double Rp2 =
        2.0 * sum(m, [&](i32 j) { return clipped(LS(j)) * propagation_of(j, clipped); });
    lam2 = den <= rsmall ? 0.0 : (Kci * primary + rsp_b + Rtrm + Rprop + Rp2) / den;
  }

  // Chains started on type m: chain initiation, special initiation and
  // transfer to monomer m.
  const auto N = [&](i32 j) {
    return k.kci(j) * c.M(j) * primary + Q(j) +
           sum(m, [&](i32 l) { return k.ktrm(l, j) * c.M(j) * P(l); });
  };
  const double Ntotal = sum(m, N);
  const double Lam1 = sum(m, [&](i32 j) { return LS(j); });

  // 10. Species rates.
  for (i32 i = 1; i <= ni; ++i)
    r.I(i) = -k.kd(i) * c.I(i) - sum(nc, [&](i32 cc) { return k.kc(i, cc) * c.I(i) * c.C(cc); });
  for (i32 cc = 1; cc <= nc; ++cc) r.C(cc) = 0.0;  // catalysts are not consumed
  for (i32 x = 1; x <= nx; ++x)
    r.X(x) =
        c.X(x) <= rsmall ? 0.0 : -sum(m, [&](i32 j) { return o1(j) > rsmall ? Qmx(j, x) : 0.0; });
  for (i32 a = 1; a <= na; ++a)
    r.A(a) = -sum(m, [&](i32 j) { return k.ktra(j, a) * c.A(a) * P(j); });
  for (i32 s = 1; s <= ns; ++s)
    r.S(s) = -sum(m, [&](i32 j) { return k.ktrs(j, s) * c.S(s) * P(j); });
  for (i32 h = 1; h <= nh; ++h) r.H(h) = -sum(m, [&](i32 j) { return k.kz(j, h) * c.H(h) * P(j); });
  std::tie(rz_total, wz) = per_radical(inhibition);
  for (i32 j = 1; j <= m; ++j)
    r.M(j) = -Q(j) - k.kci(j) * primary * c.M(j) -
             sum(m, [&](i32 l) { return (k.kp(l, j) + k.ktrm(l, j)) * c.M(j) * P(l); });
  std::tie(rtrm_total, wtrm) = per_radical(to_monomer);

  // 11. Pair rates: transfer to polymer segments, short-chain branching,
  // propagation (the matrix of step 6 is no longer needed).
  rlcb = rscb = 0.0;
  for (i32 i = 1; i <= m; ++i)
    for (i32 j = 1; j <= m; ++j) {
      Rtrp(i, j) = k.ktrp(i, j) * P(i) * SF(j);
      rlcb += Rtrp(i, j);
    }
  for (i32 i = 1; i <= m; ++i)
    for (i32 j = 1; j <= m; ++j) {
      Rsc(i, j) = k.ksc(i, j) * P(i);
      rscb += Rsc(i, j);
    }
  for (i32 i = 1; i <= m; ++i)
    for (i32 j = 1; j <= m; ++j) Rp(i, j) = k.kp(i, j) * c.M(j) * P(i);

  // 12. Per-type sums and termination totals.
  const double Lsum = sum(m, [&](i32 j) { return L(j); });
  rtc_total = rtd_total = wtc = wtd = 0.0;
  for (i32 j = 1; j <= m; ++j) {
    rp_into(j) = sum(m, [&](i32 l) { return Rp(l, j); });
    rp_from(j) = sum(m, [&](i32 l) { return Rp(j, l); });
    ls_loss(j) = LS(j) * Lsum;
    for (i32 l = 1; l <= m; ++l) {
      const double Rtc = k.ktc(l, j) * P(l) * P(j);
      const double Rtd = k.ktd(l, j) * P(l) * P(j);
      rtc_total += Rtc;
      rtd_total += Rtd;
      wtc += Rtc * MWm(l);
      wtd += Rtd * MWm(l);
    }
  }

  // Frequency at which a live chain of type j terminates with any radical,
  // and at which it stops growing, averaged over the chains' ends.
  const auto termination = [&](i32 j) {
    return sum(m, [&](i32 l) { return (k.ktd(j, l) + k.ktc(j, l)) * P(l); });
  };
  const double stop_avg = sum(m, [&](i32 j) { return phi(j) * (L(j) + termination(j)); });

  // 13. Live radicals by type: started, made by propagation, transfer to a
  // polymer segment or branching; lost by propagation away, first-order
  // events, termination and branching away.
  if (!ends_steady)
    for (i32 j = 1; j <= m; ++j)
      dP(j) = N(j) + rp_into(j) - rp_from(j) - L(j) * P(j) +
              sum(m, [&](i32 l) { return Rtrp(l, j); }) - P(j) * termination(j) +
              sum(m, [&](i32 l) { return Rsc(l, j); }) - sum(m, [&](i32 l) { return Rsc(j, l); });

  // 14. Live segments: every monomer joining a live chain adds one, a
  // transfer to polymer revives a dead chain's segments, and they leave with
  // their chain when it stops growing.
  for (i32 j = 1; j <= m; ++j)
    dLS(j) = segments_steady ? 0.0
                             : N(j) + rp_into(j) +
                                   mu2 * F(j) * sum(m, [&](i32 l) { return k.ktrp(l, j) * P(l); }) -
                                   LS(j) * stop_avg;

  // Propagation's contribution to the second and third moments.
  const auto prop_moment = [&](auto weight) {
    return sum(m, [&](i32 l) { return propagation(l) * weight(l); });
  };

  // 15. Live second moment.
  dlsmom = lam2_steady ? 0.0
                       : Ntotal + prop_moment([&](i32 l) { return P(l) + 2.0 * phi(l) * Lam1; }) -
                             lam2 * stop_avg + mu3 * trp_F;

  // 16-18. Polymer moments: chains counted as started less those merged by
  // combination; combination also joins the live chains' lengths.
  dzmom = Ntotal - 0.5 * sum(m, [&](i32 j) {
                     return sum(m, [&](i32 l) { return k.ktc(l, j) * P(l) * P(j); });
                   });
  dsmom =
      Ntotal + prop_moment([&](i32 l) { return P(l) + 2.0 * phi(l) * Lam1; }) + KTC * lam1 * lam1;
  dtmom = Ntotal +
          prop_moment([&](i32 l) { return P(l) + 3.0 * phi(l) * Lam1 + 3.0 * phi(l) * lam2; }) +
          3.0 * KTC * lam1 * lam2;

  // 19. Segments formed: each chain start and each propagation step adds
  // one monomer unit of the monomer's type.
  for (i32 j = 1; j <= m; ++j) sflow(j) = N(j) + rp_into(j);

  // 20. Polymer: the monomer built in as segments and the consumed mass of
  // initiators, partners, agents, solvents and inhibitors end up in it.
  {
    double mass = sum(m, [&](i32 j) { return MWm(j) * sflow(j); });
    mass -= sum(ni, [&](i32 i) { return mw.I(i) * r.I(i); });
    mass -= sum(nx, [&](i32 x) { return mw.X(x) * r.X(x); });
    mass -= sum(na, [&](i32 a) { return mw.A(a) * r.A(a); });
    mass -= sum(ns, [&](i32 s) { return mw.S(s) * r.S(s); });
    mass -= sum(nh, [&](i32 h) { return mw.H(h) * r.H(h); });
    r.polymer() = mass / mwp;
  }

  // 21. Diagnostic listing every interval-th call.  Per-type values are those
  // of type 1 (0 in a set without monomers).
  if (kinetics::listing_due(frmech_calls.since_listing, interval)) {
    const auto first = [&](Vec<double> v) { return m >= 1 ? v(1) : 0.0; };
    kinetics::write_mechanism_listing({primary, first(P), first(LS), mu0, mu1, mu2, first(dP),
                                       first(dLS), dzmom, first(sflow), dsmom, rlcb, rscb,
                                       m >= 1 ? k.ktd(1, 1) : 0.0, m >= 1 ? k.ktc(1, 1) : 0.0});
  }
}

}  // namespace trv::freeradical
