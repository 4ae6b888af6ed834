// Electrolyte polymer NRTL (model 320): the species and their classes, the
// assembly of each listed component's ln γ from norbel's species values, the
// second results, bounds and messages; with the physical norbel, the limits
// of polymer NRTL without ions and of Debye-Hückel for dilute salts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "hostsim/hostsim.h"
#include "properties/electrolyte_nrtl.h"
#include "properties/property_monitor.h"
#include "tests/properties/nrtl_systems.h"

namespace {

using tests::i32;
using tests::Vector;

// The host's call of model 320: lists as positions in the component list.
struct ElectrolyteCall {
  std::vector<i32> idx;
  Vector x;
  std::vector<i32> solvents, solutes, cations, anions;  // L1 .. L4
  double t = 298.15, p = 1.0e5;
  std::array<i32, 2> flags = {1, 0};
  i32 p9 = -1;  // -1: 2·NCOMP
  i32 ppriv7 = 17;

  struct Result {
    Vector lng, dlng, inf, dinf;
  };
  Result run() const {
    hostsim::PropertyCallInput in;
    in.n = static_cast<i32>(idx.size());
    in.lists = {solvents, solutes, cations, anions, {}};
    in.p9 = p9 >= 0 ? p9 : 2 * hostsim::ncomp();
    const long q = 2 * hostsim::ncomp();
    in.w10 = static_cast<i32>(2 * q * q * q + 8 * q * q + 40 * q + 100);
    in.w11 = static_cast<i32>(20 * q + 20);
    in.ppriv7 = ppriv7;
    hostsim::set_property_call(in);
    const std::size_t n = idx.size(), n2 = solvents.size() * solutes.size();
    Vector res(2 * n, tests::kUnwritten), res2(2 * n2 + 1, tests::kUnwritten);
    const double unused = 0.0;
    double a14 = 0.0;
    const i32 model = 320, nset = 1;
    TRV_MDMON7(model, idx.data(), t, p, &unused, x.data(), &unused, flags.data(), nset,
               hostsim::property_w10(), reinterpret_cast<double*>(hostsim::property_w11()),
               res.data(), res2.data(), &a14);
    Result r;
    r.lng.assign(res.begin(), res.begin() + static_cast<long>(n));
    r.dlng.assign(res.begin() + static_cast<long>(n), res.end());
    r.inf.assign(res2.begin(), res2.begin() + static_cast<long>(n2));
    r.dinf.assign(res2.begin() + static_cast<long>(n2), res2.begin() + static_cast<long>(2 * n2));
    return r;
  }
};

// Water, ethylene glycol, Na+ and Cl-, four segments (two neutral, one
// cationic, one anionic) and four polymers: a neutral homopolymer and
// copolymer, a cationic and an anionic polyelectrolyte.
struct Mixture {
  i32 w = 0, eg = 0, na = 0, cl = 0, s0 = 0, s1 = 0, sp = 0, sn = 0;
  i32 homo = 0, copo = 0, catp = 0, anp = 0;
  Mixture() {
    using hostsim::Kind;
    hostsim::reset();
    w = hostsim::add_component("WATER", 18.015);
    eg = hostsim::add_component("EG", 62.07);
    na = hostsim::add_component("NA+", 22.99);
    cl = hostsim::add_component("CL-", 35.45);
    s0 = hostsim::add_component("S0", 44.05, Kind::Segment);
    s1 = hostsim::add_component("S1", 86.09, Kind::Segment);
    sp = hostsim::add_component("SP", 130.2, Kind::Segment);
    sn = hostsim::add_component("SN", 71.05, Kind::Segment);
    homo = hostsim::add_component("HOMO", 2000.0, Kind::Polymer);
    copo = hostsim::add_component("COPO", 3000.0, Kind::Polymer);
    catp = hostsim::add_component("CATP", 4000.0, Kind::Polymer);
    anp = hostsim::add_component("ANP", 5000.0, Kind::Polymer);
    hostsim::PolymersInput in;
    in.segments = {{s0, 1}, {s1, 1}, {sp, 1}, {sn, 1}};
    in.polymers = {homo, copo, catp, anp};
    hostsim::build_polymers_record(in);
    for (auto [c, z] : {std::pair{na, 1.0}, {cl, -1.0}, {sp, 1.0}, {sn, -1.0}, {catp, 1.0},
                        {anp, -1.0}})
      hostsim::set_charge(c, z);
    chains(homo, {30.0, 0, 0, 0});
    chains(copo, {20.0, 25.0, 0, 0});
    chains(catp, {40.0, 0, 12.0, 3.0});
    chains(anp, {0, 18.0, 0, 7.0});
    hostsim::set_formula(w, "H2O");
  }
  // Segment flows by SEGLST position (S0, S1, SP, SN) of one chain mole.
  static void chains(i32 c, const Vector& f) {
    hostsim::set_attribute(c, "ZMOM", {1.0});
    hostsim::set_attribute(c, "SFLOW", f);
  }
  static double r(i32 c) {
    double s = 0.0;
    for (int k = 1; k <= 4; ++k) s += hostsim::attribute(c, "SFLOW", k);
    return s;
  }
  static double y(i32 c, int k) { return hostsim::attribute(c, "SFLOW", k) / r(c); }
};

double combinatorial(double r, double s) { return std::log(r) + 1.0 - std::log(s) - r / s; }

TEST(Gm08, SingleComponentIsIdealWithoutNorbel) {
  Mixture m;
  ElectrolyteCall call;
  call.idx = {m.w};
  call.x = {1.0};
  call.solvents = {1};
  EXPECT_EQ(call.run().lng, (Vector{0.0}));
  EXPECT_TRUE(hostsim::norbel_calls().empty());
  EXPECT_TRUE(hostsim::printed_messages().empty());
}

TEST(Gm08, WithoutSolventOrSolventCompositionMessagesAndUnity) {
  for (bool answer : {true, false}) {
    for (bool empty_list : {true, false}) {
      Mixture m;
      hostsim::set_message_policy([&](const hostsim::CheckCall&) { return answer ? 1 : 0; });
      ElectrolyteCall call;
      call.idx = {m.w, m.na, m.cl};
      call.x = empty_list ? Vector{0.8, 0.1, 0.1} : Vector{0.0, 0.5, 0.5};
      if (!empty_list) call.solvents = {1};
      call.solutes = {3};
      const auto r = call.run();
      EXPECT_EQ(r.lng, (Vector{0.0, 0.0, 0.0}));
      for (double v : r.inf) EXPECT_EQ(v, tests::kUnwritten);
      EXPECT_TRUE(hostsim::norbel_calls().empty());
      ASSERT_EQ(hostsim::check_calls().size(), 1u);
      const auto& c = hostsim::check_calls()[0];
      EXPECT_EQ(c.routine, "GM08    ");
      EXPECT_EQ(c.cls, empty_list ? 3 : 1);
      EXPECT_EQ(c.number, empty_list ? 1 : 2);
      EXPECT_EQ(c.q1, 17);  // WDL_PPRIV word 7
      EXPECT_EQ(c.q2, 0);
      EXPECT_EQ(c.flag, 1);
      const std::vector<std::string> want =
          empty_list ? std::vector<std::string>{"      ATTEMPT TO USE MODEL ELECNRTL WITHOUT A SOLVENT.",
                                                "      ACTIVITY COEFFICIENT OF UNITY IS USED"}
                     : std::vector<std::string>{
                           "      SUM OF SUB-CRITICAL COMPOSITIONS IS ZERO. PROBABLE CAUSE:",
                           "      FAILURE DURING APPARENT/TRUE COMPOSITION CONVERSION."};
      if (answer) {
        ASSERT_EQ(hostsim::printed_messages().size(), 1u);
        EXPECT_EQ(hostsim::printed_messages()[0].lines, want);
      } else {
        EXPECT_TRUE(hostsim::printed_messages().empty());
      }
    }
  }
}

// Every rule of the assembly at S ≠ 1, with norbel's species values scripted.
TEST(Gm08, AssemblyOfEachKindFromItsSpecies) {
  Mixture m;
  const double lw = 0.11, leg = -0.23, l0 = 0.37, l1 = -0.41, lna = -0.52, lsp = 0.63,
               lcl = -0.74, lsn = 0.85, inf0 = 1.3, inf1 = -0.9;
  for (auto [c, v] : {std::pair{m.w, lw}, {m.eg, leg}, {m.s0, l0}, {m.s1, l1}, {m.na, lna},
                      {m.sp, lsp}, {m.cl, lcl}, {m.sn, lsn}})
    hostsim::set_norbel_ln_gamma(c, v);
  hostsim::set_norbel_ln_gamma_inf(m.s0, m.w, inf0);
  hostsim::set_norbel_ln_gamma_inf(m.s1, m.w, inf1);
  ElectrolyteCall call;
  call.idx = {m.w, m.eg, m.na, m.cl, m.homo, m.copo, m.catp, m.anp};
  call.x = {0.5, 0.2, 0.05, 0.05, 0.06, 0.05, 0.05, 0.04};
  call.solvents = {1, 2};
  call.cations = {3};
  call.anions = {4};
  const auto got = call.run();
  double s = 0.0;
  for (std::size_t k = 0; k < call.idx.size(); ++k)
    s += (k < 4 ? 1.0 : Mixture::r(call.idx[k])) * call.x[k];
  ASSERT_GT(std::fabs(s - 1.0), 1.0);
  auto f = [&](double r) { return combinatorial(r, s); };
  auto charged = [&](double r) { return f(r) - (std::log(r) + 1.0 - r); };
  const double rh = Mixture::r(m.homo), rc = Mixture::r(m.copo), rp = Mixture::r(m.catp),
               ra = Mixture::r(m.anp);
  const Vector want = {
      f(1) + lw,
      f(1) + leg,
      f(1) + lna,
      f(1) + lcl,
      f(rh) + rh * l0,
      f(rc) + rc * (Mixture::y(m.copo, 1) * l0 + Mixture::y(m.copo, 2) * l1),
      // neutral segments relative to water; the anionic segment has no term
      charged(rp) + rp * (Mixture::y(m.catp, 1) * (l0 - inf0) + Mixture::y(m.catp, 3) * lsp),
      charged(ra) + ra * (Mixture::y(m.anp, 2) * (l1 - inf1) + Mixture::y(m.anp, 4) * lsn)};
  ASSERT_EQ(got.lng.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got.lng[k], want[k], 1e-13) << k;

  // What norbel saw: the species as built, sorted by the sign of the charge.
  const auto& calls = hostsim::norbel_calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].routine, "NRB_WGMPE");
  EXPECT_EQ(calls[1].routine, "NRB_DICOMP");
  EXPECT_EQ(calls[2].routine, "NRB_DSCOMP");
  EXPECT_EQ(calls[3].routine, "NRB_GM10");
  const auto& g = calls[3];
  EXPECT_EQ(g.species, (std::vector<i32>{m.w, m.eg, m.na, m.cl, m.s0, m.s1, m.sp, m.sn}));
  EXPECT_EQ(g.molecular, (std::vector<i32>{1, 2, 5, 6}));
  EXPECT_EQ(g.cations, (std::vector<i32>{3, 7}));
  EXPECT_EQ(g.anions, (std::vector<i32>{4, 8}));
  EXPECT_EQ(g.w, 1);
  EXPECT_EQ(calls[1].solvents, (std::vector<i32>{1, 2, 5, 6}));  // no solutes listed
  EXPECT_TRUE(hostsim::protocol_errors().empty());
  EXPECT_TRUE(hostsim::property_scratch_intact());
  EXPECT_TRUE(hostsim::printed_messages().empty());
}

// With norbel's values all 0 only the combinatorial term is left:
// ln(φ/x) + 1 - φ/x, φ = r X / S, and a charged polymer less its value at S = 1.
TEST(Gm08, CombinatorialTermIsFloryHuggins) {
  Mixture m;
  ElectrolyteCall call;
  call.idx = {m.w, m.homo, m.eg, m.catp};
  call.x = {0.6, 0.15, 0.2, 0.05};
  call.solvents = {1, 3};
  const auto got = call.run();
  double s = 0.0;
  const Vector r = {1.0, Mixture::r(m.homo), 1.0, Mixture::r(m.catp)};
  for (std::size_t k = 0; k < 4; ++k) s += r[k] * call.x[k];
  for (std::size_t k = 0; k < 4; ++k) {
    const double q = r[k] / s;  // φ/x
    const double want = k == 3 ? std::log(q) + 1.0 - q - (std::log(r[k]) + 1.0 - r[k])
                               : std::log(q) + 1.0 - q;
    EXPECT_NEAR(got.lng[k], want, 1e-12) << k;
  }
}

TEST(Gm08, WaterByItsFormulaElseTheLastListed) {
  enum Formula { WaterH2O, GlycolH2O, None };
  const struct {
    Formula formula;
    std::vector<int> order;  // 0 EG, 1 WATER, 2 HOMO, 3 CL-
    i32 w;
  } cases[] = {{WaterH2O, {0, 1, 2}, 2},   // "H2O " wins
               {GlycolH2O, {0, 2, 1}, 1},  // wherever it stands
               {None, {1, 2, 0}, 2},       // else the last listed, EG
               {None, {0, 1, 2, 3}, 1}};   // which may have no molecular species
  for (const auto& k : cases) {
    Mixture m;
    const i32 comps[] = {m.eg, m.w, m.homo, m.cl};
    hostsim::set_formula(m.w, k.formula == WaterH2O ? "H2O" : "HOH");
    if (k.formula == GlycolH2O) hostsim::set_formula(m.eg, "H2O");
    ElectrolyteCall call;
    for (int c : k.order) call.idx.push_back(comps[c]);
    call.x.assign(k.order.size(), 1.0 / static_cast<double>(k.order.size()));
    call.solvents = {1};
    call.run();
    ASSERT_FALSE(hostsim::norbel_calls().empty());
    // molecular species: the conventional ones in list order, then S0, S1
    EXPECT_EQ(hostsim::norbel_calls()[0].w, k.w) << k.formula << " " << k.order.size();
  }
}

// A listed segment is its SEGLST species only; an ion among the solvents
// and a polymer among the solutes sort as their charges say.  The counts are
// those of the built species, and the slices fit.
TEST(Gm08, CountsFollowTheBuiltSpecies) {
  Mixture m;
  ElectrolyteCall call;
  call.idx = {m.w, m.na, m.s0, m.homo, m.catp};
  call.x = {0.7, 0.1, 0.1, 0.05, 0.05};
  call.solvents = {1, 2};  // Na+ among the solvents
  call.solutes = {4};      // a polymer among the solutes
  const auto got = call.run();
  EXPECT_TRUE(hostsim::protocol_errors().empty());
  EXPECT_TRUE(hostsim::property_scratch_intact());
  const auto& g = hostsim::norbel_calls().at(3);
  EXPECT_EQ(g.species, (std::vector<i32>{m.w, m.na, m.s0, m.s1, m.sp, m.sn}));
  EXPECT_EQ(g.nmol, 3);
  EXPECT_EQ(g.ncat, 2);
  EXPECT_EQ(g.nan, 1);
  EXPECT_EQ(hostsim::norbel_calls()[1].nsolv, 3);  // the polymer solute has no species
  // Second results: the ion solvent and the polymer solute have no element.
  EXPECT_EQ(got.inf, (Vector{0.0, 0.0}));

  // P9 below the species count leaves everything as it was.
  call.p9 = 5;
  const auto small = call.run();
  for (double v : small.lng) EXPECT_EQ(v, tests::kUnwritten);
  for (double v : small.inf) EXPECT_EQ(v, tests::kUnwritten);
  EXPECT_TRUE(hostsim::protocol_errors().empty());
}

TEST(Gm08, SecondResultsOfConventionalAndPolymerSolvents) {
  Mixture m;
  hostsim::set_norbel_ln_gamma_inf(m.eg, m.w, 0.7);
  hostsim::set_norbel_ln_gamma_inf(m.eg, m.s0, 0.02);
  hostsim::set_norbel_ln_gamma_inf(m.eg, m.s1, -0.03);
  ElectrolyteCall call;
  call.idx = {m.w, m.copo, m.eg};
  call.x = {0.7, 0.1, 0.2};
  call.solvents = {1, 2};
  call.solutes = {3};
  const auto got = call.run();
  const double r = Mixture::r(m.copo);
  // As the model has it: ln r + 1 - r + r Σ y_i ln γ∞(solute in segment i).
  const double polymer = std::log(r) + 1.0 - r +
                         r * (Mixture::y(m.copo, 1) * 0.02 + Mixture::y(m.copo, 2) * -0.03);
  ASSERT_EQ(got.inf.size(), 2u);
  EXPECT_NEAR(got.inf[0], 0.7, 1e-15);
  EXPECT_NEAR(got.inf[1], polymer, 1e-12);
  // At r = 100 without interactions the value is ln 100 + 1 - 100 = -94.4,
  // below the bound.
  Mixture::chains(m.copo, {50.0, 50.0, 0, 0});
  for (i32 c : {m.s0, m.s1}) hostsim::set_norbel_ln_gamma_inf(m.eg, c, 0.0);
  EXPECT_EQ(call.run().inf[1], -80.5905);
}

// Bounds without messages: 81 -> 80.5905, -300 -> -250, NaN -> -250, a
// second result of -81 -> -80.5905; KCAL = 2 still writes values and
// neither derivative array.
TEST(Gm08, BoundsWithoutMessages) {
  Mixture m;
  hostsim::set_norbel_ln_gamma(m.w, 81.0);
  hostsim::set_norbel_ln_gamma(m.eg, -300.0);
  hostsim::set_norbel_ln_gamma(m.na, std::numeric_limits<double>::quiet_NaN());
  hostsim::set_norbel_ln_gamma(m.cl, 80.5905);
  hostsim::set_norbel_ln_gamma_inf(m.eg, m.w, -81.0);
  ElectrolyteCall call;
  call.idx = {m.w, m.eg, m.na, m.cl};
  call.x = {0.7, 0.2, 0.05, 0.05};
  call.solvents = {1};
  call.solutes = {2};
  call.flags = {0, 1};  // KCAL = 2
  const auto got = call.run();
  EXPECT_EQ(got.lng, (Vector{80.5905, -250.0, -250.0, 80.5905}));
  EXPECT_EQ(got.inf, (Vector{-80.5905}));
  for (double v : got.dlng) EXPECT_EQ(v, tests::kUnwritten);
  for (double v : got.dinf) EXPECT_EQ(v, tests::kUnwritten);
  EXPECT_TRUE(hostsim::check_calls().empty());
}

// ---------------------------------------------------------------------------
// The physical norbel.

// Without ions the model is polymer NRTL on the segment basis: ln γ of
// model 318 for a homopolymer (MW = Mn, so apparent and true fractions
// agree), and the second results of model 301 for conventional media.
TEST(Gm08Physics, WithoutIonsPolymerNrtl) {
  {
    tests::Homopolymer mix(400.0 * tests::Homopolymer::kMwSeg, 400.0);
    hostsim::use_electrolyte_physics();
    tests::MonitorCall nrtl;
    nrtl.idx = {mix.eb, mix.sty, mix.ps};
    nrtl.x = {0.55, 0.15, 0.30};
    nrtl.t = 410.0;
    const auto want = nrtl.run();
    ElectrolyteCall call;
    call.idx = nrtl.idx;
    call.x = nrtl.x;
    call.t = nrtl.t;
    call.solvents = {1, 2};
    const auto got = call.run();
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(got.lng[k], want.lng[k], 1e-10) << k;
  }
  {
    tests::TwoSolvents mix(true);
    hostsim::set_nrtl(mix.tol, mix.sty, {0.2, 50.0, 0.3, 0.0, 0.0, 0.0});
    hostsim::set_nrtl(mix.sty, mix.tol, {-0.1, 30.0, 0.3, 0.0, 0.0, 0.0});
    hostsim::use_electrolyte_physics();
    tests::MonitorCall gmpl;
    gmpl.model = 301;
    gmpl.idx = {mix.eb, mix.tol, mix.sty};
    gmpl.x = {0.5, 0.3, 0.2};
    gmpl.media = {1, 2};
    gmpl.dilute = {3};
    const auto want = gmpl.run();
    ElectrolyteCall call;
    call.idx = gmpl.idx;
    call.x = gmpl.x;
    call.t = gmpl.t;
    call.solvents = {1, 2};
    call.solutes = {3};
    const auto got = call.run();
    ASSERT_EQ(got.inf.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) EXPECT_NEAR(got.inf[k], want.inf[k], 1e-10) << k;
  }
}

// Dilute 1-1 and 2-1 salts in water follow the Debye-Hückel limiting law
// ln γ± = -3 A_φ |z+ z-| √I, A_φ = (1/3)(2π N_A ρ_w)^½ (e²/(4π ε0 εr kT))^{3/2}.
TEST(Gm08Physics, DiluteSaltsFollowTheLimitingLaw) {
  constexpr double kNa = 6.02214076e23, kE = 1.602176634e-19, kEps0 = 8.8541878128e-12,
                   kK = 1.380649e-23, kT = 298.15, kEps = 78.38, kRho = 997.05, kMw = 18.015;
  const double bjerrum = kE * kE / (4.0 * std::numbers::pi * kEps0 * kEps * kK * kT);
  const double a_phi = std::sqrt(2.0 * std::numbers::pi * kNa * kRho) * std::pow(bjerrum, 1.5) / 3.0;
  EXPECT_NEAR(a_phi, 0.3915, 5e-4);
  for (double zc : {1.0, 2.0}) {
    hostsim::reset();
    const i32 w = hostsim::add_component("WATER", kMw);
    const i32 cat = hostsim::add_component(zc == 1.0 ? "NA+" : "CA++", zc == 1.0 ? 22.99 : 40.08);
    const i32 cl = hostsim::add_component("CL-", 35.45);
    hostsim::set_charge(cat, zc);
    hostsim::set_charge(cl, -1.0);
    hostsim::set_formula(w, "H2O");
    hostsim::set_electrolyte_solvent(w, kEps, kMw / kRho);
    hostsim::use_electrolyte_physics();
    const double molality = 1.0e-6, nu_a = zc;  // mol/kg; Cl- per cation
    const double nw = 1.0 / (kMw * 1e-3), total = nw + molality * (1.0 + nu_a);
    ElectrolyteCall call;
    call.idx = {w, cat, cl};
    call.x = {nw / total, molality / total, nu_a * molality / total};
    call.solvents = {1};
    call.cations = {2};
    call.anions = {3};
    const auto got = call.run();
    const double ionic = 0.5 * molality * (zc * zc + nu_a);
    const double want = -3.0 * a_phi * zc * std::sqrt(ionic);
    const double mean = (got.lng[1] + nu_a * got.lng[2]) / (1.0 + nu_a);
    EXPECT_NEAR(mean / want, 1.0, 5e-3) << zc;
    EXPECT_TRUE(hostsim::protocol_errors().empty());
  }
}


}  // namespace
