// ZNMECH against physics: Arrhenius, the Flory distribution of one site,
// hydrogen as chain-transfer agent, the composite distribution of two
// sites, Mayo-Lewis copolymerization, and the site, mass and branch
// balances.
#include <cmath>

#include "tests/kinetics/zieglernatta/mechanism_case.h"

namespace {

using namespace mechcase;
using zn::Code;

constexpr double kR = 8314.39;

TEST_F(Mechanism, RateConstantsFollowArrheniusWithTheReferenceTemperatureRule) {
  struct Case {
    double k0, e, tref, t, want;
  } cases[] = {
      {2.5, 4.0e7, 350.0, 350.0, 2.5},                                  // T = TREF: K0
      {2.5, 4.0e7, 330.0, 350.0, 2.5 * std::exp(-4.0e7 / kR * (1.0 / 350.0 - 1.0 / 330.0))},
      {0.0, 4.0e7, 0.0, 350.0, 0.0},                                    // no reaction: no NaN
      {0.0, 4.0e7, 330.0, 350.0, 0.0},
      {3.0, 4.0e7, 0.0, 350.0, 3.0 * std::exp(-4.0e7 / (kR * 350.0))},  // no TREF: absolute
      {3.0, 4.0e7, -5.0, 350.0, 3.0 * std::exp(-4.0e7 / (kR * 350.0))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.k0 << " " << c.tref);
    Mech m(counts(1, 1, 1));
    m.lay_out({zn::kChainIni});
    m.at_reference = false;
    m.t = c.t;
    const auto e = static_cast<std::size_t>(m.entry(zn::kChainIni, 1, 1) - 1);
    m.k0[e] = c.k0;
    m.eact[e] = c.e;
    m.tref[e] = c.tref;
    m.run();
    EXPECT_FALSE(std::isnan(m.k[e]));
    EXPECT_NEAR(m.k[e], c.want, 1e-14 * c.want);
  }
  // ln k against 1/T: slope -EACT/R.
  double lnk[2];
  const double ts[2] = {320.0, 360.0};
  for (int i = 0; i < 2; ++i) {
    Mech m(counts(1, 1, 1));
    m.lay_out({zn::kChainIni});
    m.at_reference = false;
    m.t = ts[i];
    m.k0[0] = 7.0;
    m.eact[0] = 5.5e7;
    m.tref[0] = 340.0;
    m.run();
    lnk[i] = std::log(m.k[0]);
  }
  EXPECT_NEAR((lnk[1] - lnk[0]) / (1.0 / ts[1] - 1.0 / ts[0]), -5.5e7 / kR, 1e-6 * 5.5e7 / kR);
}

// One site, one monomer: initiation on vacant sites, propagation kp·[M],
// transfer to H2 and spontaneous transfer at f = kH·[H2] + ks.  In the
// steady live state LE = N, LS = N(1+ν), λ2 = N(1+ν)(1+2ν), ν = kp[M]/f,
// the dead polymer formed has the Flory moments DPn = 1 + ν, DPw = 1 + 2ν.
struct FlorySite {
  double kp = 100.0, m = 5.0, kh = 50.0, h2 = 0.2, ks = 2.0, ki = 10.0, n = 1.0e-5;
  double f() const { return kh * h2 + ks; }
  double nu() const { return kp * m / f(); }
  void build(Mech& c, i32 j = 1) const {
    c.set(zn::kChainIni, j, 1, 1, ki);
    c.set(zn::kPropagation, j, 1, 1, kp);
    c.set(zn::kChatH2, j, 1, 1, kh);
    c.set(zn::kChatSpon, j, 1, 1, ks);
    c.C(c.at.mon + 1) = m;
    c.C(c.at.h2 + 1) = h2;
    c.V(j, 1) = f() * n / (ki * m);  // initiation balances termination
    c.LE(j, 1) = n;
    c.LS(j, 1) = n * (1.0 + nu());
    c.l2[static_cast<std::size_t>(j - 1)] = n * (1.0 + nu()) * (1.0 + 2.0 * nu());
    c.EF(j, 1) = 1.0;
  }
};

TEST_F(Mechanism, OneSiteAtSteadyStateMakesTheFloryDistribution) {
  Mech c(counts(1, 1, 1));
  c.lay_out({zn::kChainIni, zn::kPropagation, zn::kChatH2, zn::kChatSpon});
  const FlorySite s;
  s.build(c);
  c.run();
  const double scale = s.kp * s.m * s.n;
  EXPECT_NEAR(c.tf[0], s.f(), 1e-12 * s.f());
  EXPECT_NEAR(c.dLE(1, 1), 0.0, 1e-12 * scale);
  EXPECT_NEAR(c.dLS(1, 1), 0.0, 1e-10 * scale);
  EXPECT_NEAR(c.l2_rate[0], 0.0, 1e-12 * scale * s.nu() * s.nu());
  EXPECT_NEAR(c.dV(1, 1), 0.0, 1e-12 * scale);
  const double nu = s.nu();
  EXPECT_NEAR(c.dSSF(1, 1) / c.mu0_rate[0], 1.0 + nu, 1e-12 * nu);
  EXPECT_NEAR(c.mu2_rate[0] / c.dSSF(1, 1), 1.0 + 2.0 * nu, 1e-12 * nu);
  EXPECT_NEAR(c.mu2_rate[0] * c.mu0_rate[0] / (c.dSSF(1, 1) * c.dSSF(1, 1)),
              (1.0 + 2.0 * nu) / (1.0 + nu), 1e-12);
}

// Integrated from an empty reactor at constant concentrations and vacant
// sites, the polymer's Mw/Mn approaches the steady (1+2ν)/(1+ν).
TEST_F(Mechanism, IntegratedPolymerConvergesToTheFloryPolydispersity) {
  Mech c(counts(1, 1, 1));
  c.lay_out({zn::kChainIni, zn::kPropagation, zn::kChatH2, zn::kChatSpon});
  FlorySite s;
  s.kp = 20.0;  // ν = 100/12
  s.build(c);
  c.LE(1, 1) = c.LS(1, 1) = c.l2[0] = 0.0;
  const double dt = 0.02 / s.f();
  double mu1 = 0.0;
  double error[2] = {};
  for (int step = 1; step <= 20000; ++step) {
    c.end_fractions();
    c.run();
    c.LE(1, 1) += dt * c.dLE(1, 1);
    c.LS(1, 1) += dt * c.dLS(1, 1);
    c.l2[0] += dt * c.l2_rate[0];
    c.mu0[0] += dt * c.mu0_rate[0];
    c.SSF(1, 1) += dt * c.dSSF(1, 1);
    c.mu2[0] += dt * c.mu2_rate[0];
    mu1 = c.SSF(1, 1);
    const double pdi = c.mu2[0] * c.mu0[0] / (mu1 * mu1);
    const double want = (1.0 + 2.0 * s.nu()) / (1.0 + s.nu());
    if (step == 2000) error[0] = std::abs(pdi - want);
    if (step == 20000) error[1] = std::abs(pdi - want);
  }
  EXPECT_LT(error[1], 0.2 * error[0]);
  EXPECT_LT(error[1], 0.01);
}

// Hydrogen as transfer agent: 1/(DPn - 1) = 1/(DPn0 - 1) + kH[H2]^ORD/(kp[M]),
// and for long chains 1/Mn = 1/Mn0 + kH[H2]/(kp[M]·M_seg).
TEST_F(Mechanism, HydrogenLowersTheChainLengthByTheMayoEquation) {
  struct Case {
    double h2, ord;
  } cases[] = {{0.0, 1.0}, {0.05, 1.0}, {0.2, 1.0}, {1.0, 1.0}, {0.3, 0.5}, {0.3, 2.0}};
  const double kp = 200.0, m = 4.0, kh = 30.0, ks = 0.5, mseg = 28.05;
  const double dpn0 = 1.0 + kp * m / ks;
  for (const auto& cs : cases) {
    SCOPED_TRACE(testing::Message() << cs.h2 << " ^" << cs.ord);
    Mech c(counts(1, 1, 1));
    c.lay_out({zn::kChainIni, zn::kPropagation, zn::kChatH2, zn::kChatSpon});
    c.set(zn::kChainIni, 1, 1, 1, 5.0);
    c.set(zn::kPropagation, 1, 1, 1, kp);
    c.set(zn::kChatH2, 1, 1, 1, kh, cs.ord);
    c.set(zn::kChatSpon, 1, 1, 1, ks);
    c.C(c.at.mon + 1) = m;
    c.C(c.at.h2 + 1) = cs.h2;
    c.V(1, 1) = 1.0e-6;
    c.EF(1, 1) = 1.0;
    // The live state relaxes to its steady value at the termination frequency.
    for (int it = 0; it < 400; ++it) {
      c.run();
      const double dt = 0.5 / c.tf[0];
      c.LE(1, 1) += dt * c.dLE(1, 1);
      c.LS(1, 1) += dt * c.dLS(1, 1);
    }
    const double dpn = c.dSSF(1, 1) / c.mu0_rate[0];
    const double transfer = kh * std::pow(cs.h2, cs.ord) / (kp * m);
    EXPECT_NEAR(1.0 / (dpn - 1.0), 1.0 / (dpn0 - 1.0) + transfer, 1e-9 / (dpn0 - 1.0));
    if (cs.ord == 1.0) {
      const double mn = dpn * mseg, mn0 = dpn0 * mseg;
      const double want = 1.0 / mn0 + kh * cs.h2 / (kp * m * mseg);
      EXPECT_NEAR(1.0 / mn, want, 2.0 / dpn * want);
    }
  }
}

// Two Flory sites of equal weight, Mn 50,000 and 200,000: the composite
// Mw/Mn = (Σ w_s·Mw_s)·(Σ w_s/Mn_s) = 3.125 (2 for each site alone).
TEST_F(Mechanism, TwoSitesGiveTheMixingFormulaPolydispersity) {
  Mech c(counts(2, 1, 1));
  c.lay_out({zn::kChainIni, zn::kPropagation, zn::kChatSpon});
  const double mseg = 28.0;
  c.mw[static_cast<std::size_t>(c.at.mon)] = mseg;
  const double mn_target[2] = {5.0e4, 2.0e5};
  for (i32 j = 1; j <= 2; ++j) {
    const double nu = mn_target[j - 1] / mseg - 1.0;  // f = 1, [M] = 1: kp = ν
    const double n = 1.0e-6 / (1.0 + nu);            // equal mass made per second
    c.set(zn::kChainIni, j, 1, 1, 1.0);
    c.set(zn::kPropagation, j, 1, 1, nu);
    c.set(zn::kChatSpon, j, 1, 1, 1.0);
    c.V(j, 1) = n;
    c.LE(j, 1) = n;
    c.LS(j, 1) = n * (1.0 + nu);
    c.l2[static_cast<std::size_t>(j - 1)] = n * (1.0 + nu) * (1.0 + 2.0 * nu);
    c.EF(j, 1) = 1.0;
  }
  c.C(c.at.mon + 1) = 1.0;
  c.run();
  double m0 = 0.0, m1 = 0.0, m2 = 0.0, w[2], mn[2], mw[2];
  for (i32 j = 1; j <= 2; ++j) {
    const std::size_t s = static_cast<std::size_t>(j - 1);
    m0 += c.mu0_rate[s];
    m1 += c.dSSF(j, 1);
    m2 += c.mu2_rate[s];
    mn[s] = mseg * c.dSSF(j, 1) / c.mu0_rate[s];
    mw[s] = mseg * c.mu2_rate[s] / c.dSSF(j, 1);
    EXPECT_NEAR(mn[s], mn_target[s], 1e-9 * mn_target[s]);
  }
  for (i32 j = 1; j <= 2; ++j) w[j - 1] = c.dSSF(j, 1) / m1;
  const double composite = (mseg * m2 / m1) / (mseg * m1 / m0);
  const double mixing = (w[0] * mw[0] + w[1] * mw[1]) * (w[0] / mn[0] + w[1] / mn[1]);
  EXPECT_NEAR(w[0], 0.5, 1e-12);
  EXPECT_NEAR(composite, mixing, 1e-12 * mixing);
  EXPECT_NEAR(composite, 3.125, 2e-3);
  EXPECT_GT(composite, 3.12);
}

// Propagation alone, two monomers, live ends in their stationary ratio
// LE_1/LE_2 = k21[M1]/(k12[M2]): the ends do not change, the copolymer
// forms with the Mayo-Lewis composition, and the live second moment grows
// as the bulk one (all chains are live).
TEST_F(Mechanism, PropagationAloneFormsTheMayoLewisCopolymer) {
  struct Case {
    double k11, k12, k21, k22, m1, m2;
  } cases[] = {{100.0, 20.0, 300.0, 40.0, 2.0, 1.0},
               {5.0, 50.0, 8.0, 2.0, 0.5, 3.0},
               {60.0, 60.0, 60.0, 60.0, 1.0, 1.0}};
  for (const auto& p : cases) {
    Mech c(counts(1, 1, 2));
    c.lay_out({zn::kPropagation});
    c.set(zn::kPropagation, 1, 1, 1, p.k11);
    c.set(zn::kPropagation, 1, 1, 2, p.k12);
    c.set(zn::kPropagation, 1, 2, 1, p.k21);
    c.set(zn::kPropagation, 1, 2, 2, p.k22);
    c.C(c.at.mon + 1) = p.m1;
    c.C(c.at.mon + 2) = p.m2;
    c.LE(1, 1) = 1.0e-6 * p.k21 * p.m1;
    c.LE(1, 2) = 1.0e-6 * p.k12 * p.m2;
    c.LS(1, 1) = 300.0 * c.LE(1, 1) + 5.0e-5;
    c.LS(1, 2) = 150.0 * c.LE(1, 2) + 2.0e-5;
    c.l2[0] = 1.0e-2;
    c.mu0[0] = c.LE(1, 1) + c.LE(1, 2);
    c.end_fractions();
    c.run();
    const double scale = c.dSSF(1, 1) + c.dSSF(1, 2);
    EXPECT_NEAR(c.dLE(1, 1), 0.0, 1e-13 * scale);
    EXPECT_NEAR(c.dLE(1, 2), 0.0, 1e-13 * scale);
    const double r1 = p.k11 / p.k12, r2 = p.k22 / p.k21, f1 = p.m1 / (p.m1 + p.m2), f2 = 1.0 - f1;
    const double F1 = (r1 * f1 * f1 + f1 * f2) / (r1 * f1 * f1 + 2.0 * f1 * f2 + r2 * f2 * f2);
    EXPECT_NEAR(c.dSSF(1, 1) / c.dSSF(1, 2), F1 / (1.0 - F1), 1e-12 * F1 / (1.0 - F1));
    EXPECT_NEAR(c.l2_rate[0], c.mu2_rate[0], 1e-12 * c.mu2_rate[0]);
    EXPECT_EQ(c.mu0_rate[0], 0.0);
  }
}

// A case with one member in every class, two catalysts, two sites, two
// monomers and every state positive.
Mech every_class(bool vacant) {
  Mech c(counts(2, 2, 2));
  for (i32 p = 1; p <= c.at.length; ++p) c.C(p) = 0.1 + 0.013 * p;
  for (i32 cat = 1; cat <= 2; ++cat) {
    c.pot[static_cast<std::size_t>(cat - 1)] = 3.0e-4 * cat;
    for (i32 j = 1; j <= 2; ++j) {
      c.V(j, cat) = vacant ? 1.0e-4 * (cat + 2 * j) : 0.0;
      c.I(j, cat) = 2.0e-5 * (3 - cat) * j;
    }
  }
  for (i32 j = 1; j <= 2; ++j) {
    for (i32 i = 1; i <= 2; ++i) {
      c.LE(j, i) = 1.0e-5 * (i + j);
      c.LS(j, i) = 4.0e-3 * (2 * i + j);
      c.SSF(j, i) = 1.0e-2 * (i + 3 * j);
    }
    c.l2[static_cast<std::size_t>(j - 1)] = 0.3 * j;
    c.mu0[static_cast<std::size_t>(j - 1)] = 1.0e-4 * j;
    c.mu2[static_cast<std::size_t>(j - 1)] = 0.2 * j;
    c.tdb_conc[static_cast<std::size_t>(j - 1)] = 1.0e-3 * j;
  }
  c.site_parameters[0] = 0.35;
  c.site_parameters[1] = 0.75;
  c.end_fractions();
  return c;
}

// The kinds that move sites or chains.
constexpr int kSiteKinds[] = {1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 12, 13, 14,
                              15, 16, 17, 18, 19, 20, 21, 23, 24, 25, 26, 29};

// Sites are conserved: potential, vacant, inhibited and dead sites and live
// chains change only by the sites that reagents form (kind 29), with and
// without vacant sites at the site type, also for inhibition of order 2.
TEST_F(Mechanism, EverySiteIsAccountedFor) {
  for (const bool vacant : {true, false})
    for (const int code : kSiteKinds) {
      SCOPED_TRACE(testing::Message() << "kind " << code << (vacant ? "" : ", no vacant sites"));
      Mech c = every_class(vacant);
      c.lay_out({code});
      const double order = code >= 23 && code <= 26 ? 2.0 : 1.0;
      c.set_all(code, 0.7, order);
      c.run();
      double change = 0.0, scale = 0.0, formed = 0.0, inhibited = 0.0;
      for (i32 cat = 1; cat <= 2; ++cat) {
        const std::size_t x = static_cast<std::size_t>(cat - 1);
        change += c.pot_rate[x] + c.dead[x];
        scale += std::abs(c.pot_rate[x]) + std::abs(c.dead[x]);
        for (i32 j = 1; j <= 2; ++j) {
          change += c.dV(j, cat) + c.dI(j, cat);
          scale += std::abs(c.dV(j, cat)) + std::abs(c.dI(j, cat));
          inhibited += c.dI(j, cat);
        }
      }
      for (i32 j = 1; j <= 2; ++j)
        for (i32 i = 1; i <= 2; ++i) {
          change += c.dLE(j, i);
          scale += std::abs(c.dLE(j, i));
        }
      if (code == zn::kSiteFormation)
        for (i32 cat = 1; cat <= 2; ++cat) {
          const double r = c.k0[static_cast<std::size_t>(c.entry(code, 1, 1, cat) - 1)] * c.C(c.at.former + 1);
          formed += r * c.mw[static_cast<std::size_t>(cat - 1)] * c.site_parameters[cat - 1];
        }
      // Initiation and inhibition act on vacant sites alone.
      const bool on_vacant = code == zn::kChainIni || code == zn::kFsinhH2 || code == zn::kFsinhPoison;
      if (vacant || !on_vacant) {
        EXPECT_GT(scale, 0.0);
      }
      EXPECT_NEAR(change, formed, 1e-13 * scale);
      // H2 and poison bound on the sites are the sites inhibited.
      if (code == zn::kFsinhH2 || code == zn::kRsinhH2) {
        EXPECT_NEAR(c.dC(c.at.h2 + 1), -inhibited, 1e-15 + 1e-13 * std::abs(inhibited));
      }
      if (code == zn::kFsinhPoison || code == zn::kRsinhPoison) {
        EXPECT_NEAR(c.dC(c.at.poison + 1), -inhibited, 1e-15 + 1e-13 * std::abs(inhibited));
      }
    }
}

// Mass is conserved: what the species lose the polymer gains, for every
// kind but site formation; "COCAT-POISON" with one product of the mass of
// cocatalyst and poison.  Segments formed are the monomer taken.
TEST_F(Mechanism, MassGoesIntoThePolymer) {
  for (int code = 1; code <= 28; ++code) {
    SCOPED_TRACE(testing::Message() << "kind " << code);
    Mech c = every_class(true);
    c.mw[static_cast<std::size_t>(c.at.byp)] =
        c.mw[static_cast<std::size_t>(c.at.cocat)] + c.mw[static_cast<std::size_t>(c.at.poison)];
    c.lay_out({code});
    c.set_all(code, 0.7);
    c.run();
    double mass = 0.0, scale = 0.0;
    for (i32 p = 1; p <= c.at.length; ++p) {
      if (p > c.at.seg && p <= c.at.seg + c.n.nmon) continue;  // segment entries
      if (p > c.at.tdb && p <= c.at.tdb + c.n.ntdb) continue;  // TDB segments
      const double mw = p == c.at.polymer() ? c.mw_polymer : c.mw[static_cast<std::size_t>(p - 1)];
      mass += mw * c.dC(p);
      scale += std::abs(mw * c.dC(p));
    }
    EXPECT_NEAR(mass, 0.0, 1e-13 * scale);
    if (code == zn::kChainIni || code == zn::kPropagation || code == zn::kChatMon) {
      double segments = 0.0, monomer = 0.0;
      for (i32 j = 1; j <= 2; ++j)
        for (i32 i = 1; i <= 2; ++i) segments += c.dSSF(j, i);
      for (i32 i = 1; i <= 2; ++i) monomer -= c.dC(c.at.mon + i);
      EXPECT_GT(segments, 0.0);
      EXPECT_NEAR(segments, monomer, 1e-13 * monomer);
    }
  }
}

// Transfer leaves terminal double bonds (the entry's TDB fraction of each
// transfer) and no branches; a branch joins a live chain to a dead one:
// one chain less, no segment more.
TEST_F(Mechanism, TerminalDoubleBondsAndLongChainBranches) {
  {
    Mech c = every_class(true);
    c.lay_out({zn::kChatH2, zn::kChatSpon});
    double want[2] = {};
    for (i32 j = 1; j <= 2; ++j)
      for (i32 i = 1; i <= 2; ++i) {
        c.set(zn::kChatH2, j, i, 1, 2.0 * i, 1.0, 0.4);
        c.set(zn::kChatSpon, j, i, 1, 3.0 * j, 1.0, 0.7);
        want[j - 1] += 0.4 * 2.0 * i * c.LE(j, i) * c.C(c.at.h2 + 1) + 0.7 * 3.0 * j * c.LE(j, i);
      }
    c.run();
    for (i32 j = 1; j <= 2; ++j) {
      EXPECT_NEAR(c.tdb_rate[static_cast<std::size_t>(j - 1)], want[j - 1], 1e-14 * want[j - 1]);
      EXPECT_EQ(c.lcb[static_cast<std::size_t>(j - 1)], 0.0);
    }
  }
  Mech c(counts(1, 1, 2));
  c.lay_out({zn::kTdbPoly});
  c.set(zn::kTdbPoly, 1, 1, 1, 40.0);
  c.set(zn::kTdbPoly, 1, 2, 1, 25.0);
  c.LE(1, 1) = 2.0e-5;
  c.LE(1, 2) = 1.0e-5;
  c.LS(1, 1) = 1.0e-2;
  c.LS(1, 2) = 0.4e-2;
  c.SSF(1, 1) = 0.3;
  c.SSF(1, 2) = 0.1;
  c.mu0[0] = 2.0e-4;
  c.mu2[0] = 900.0;
  c.tdb_conc[0] = 5.0e-5;
  c.end_fractions();
  c.run();
  const double branches = (40.0 * 2.0e-5 + 25.0 * 1.0e-5) * 5.0e-5;
  EXPECT_NEAR(c.lcb[0], branches, 1e-15 * branches);
  EXPECT_NEAR(c.tdb_rate[0], -branches, 1e-15 * branches);
  EXPECT_NEAR(c.mu0_rate[0], -c.lcb[0], 1e-15 * branches);
  EXPECT_EQ(c.dSSF(1, 1), 0.0);
  EXPECT_EQ(c.dSSF(1, 2), 0.0);
}

}  // namespace
