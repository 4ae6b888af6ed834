// Sanchez-Lacombe parameters: segment averages for polymers, defaults with
// their messages, the binary symmetry rule in each run mode, and the pure
// routine's ideal-gas branch.
#include <gtest/gtest.h>

#include <cmath>

#include "host/wendal.h"
#include "tests/eos/sl_case.h"

namespace {

using namespace tests;

class SlParameters : public ::testing::Test {
 protected:
  void SetUp() override { sl_host(); }
  void TearDown() override {
    EXPECT_TRUE(hostsim::protocol_errors().empty());
    EXPECT_TRUE(hostsim::eos_scratch_intact());
  }
  static std::vector<std::vector<std::string>> printed() {
    std::vector<std::vector<std::string>> out;
    for (const auto& p : hostsim::printed_messages()) out.push_back(p.lines);
    return out;
  }
};

// A homopolymer of one segment, or a copolymer of two segments with the same
// parameters, is its segment: T*, P*, ρ* do not depend on Mn or on the split.
TEST_F(SlParameters, APolymerWithoutItsOwnParametersTakesItsSegments) {
  for (bool copolymer : {false, true})
    for (double dpn : {10.0, 1000.0})
      for (bool pure : {false, true}) {
        SCOPED_TRACE(testing::Message() << "copolymer " << copolymer << ", DPN " << dpn
                                        << ", pure " << pure);
        sl_host();
        const i32 a = sl_component("A-SEG", 104.15, kPolystyrene);
        const i32 b = sl_component("B-SEG", 150.0, kPolystyrene);
        const i32 pol = hostsim::add_component("POL", 104.15 * dpn, hostsim::Kind::Polymer);
        hostsim::PolymersInput input;
        input.segments = {{a, 1}, {b, 1}};
        input.polymers = {pol};
        hostsim::build_polymers_record(input);
        hostsim::set_attribute(pol, "ZMOM", {1.0e-3});
        hostsim::set_attribute(pol, "SFLOW", {1.0e-3 * dpn * (copolymer ? 0.4 : 1.0),
                                              copolymer ? 1.0e-3 * dpn * 0.6 : 0.0});
        if (pure) {
          PureInput in;
          in.t = 450.0;
          in.p = {1.0e6};
          in.idx = {pol};
          esslpa(in);
        } else {
          MixtureInput in;
          in.t = 450.0;
          in.p = 1.0e6;
          in.idx = {pol};
          in.z = {1.0};
          esslp(in);
        }
        EXPECT_NEAR(hostsim::named_param("TSTARL", pol), kPolystyrene.tstar, 1e-9);
        EXPECT_NEAR(hostsim::named_param("PSTARL", pol), kPolystyrene.pstar, 1e-3);
        EXPECT_NEAR(hostsim::named_param("DSTARL", pol), kPolystyrene.rhostar, 1e-9);
        EXPECT_EQ(hostsim::named_param("SLTSTR", pol), kRmiss);  // the user's array stays
        EXPECT_TRUE(hostsim::printed_messages().empty());
      }
}

TEST_F(SlParameters, MissingParametersTakeDefaultsAndOnlyTheFirstPrintedMessageHasTheHeading) {
  const i32 hx = hostsim::add_component("NC6", 86.18);
  trv::host::errtwo_area().word(20) = 2;
  MixtureInput in;
  in.idx = {hx};
  in.z = {1.0};
  in.codes = Codes::all(1);
  esslp(in);
  EXPECT_EQ(printed(), (std::vector<std::vector<std::string>>{
                           {"      EQUATION OF STATE MODEL POLYSL HAS MISSING PARAMETERS:",
                            "      SLTSTR (DATA SET   1) MISSING FOR COMPONENT NC6"},
                           {"      SLPSTR (DATA SET   1) MISSING FOR COMPONENT NC6"},
                           {"      SLRSTR (DATA SET   1) MISSING FOR COMPONENT NC6"}}));
  const auto& checks = hostsim::check_calls();
  ASSERT_EQ(checks.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(checks[k].routine, "ESSLP   ");
    EXPECT_EQ(checks[k].cls, 1);
    EXPECT_EQ(checks[k].number, k + 1);
    EXPECT_EQ(checks[k].level, in.kdiag);
    EXPECT_EQ(checks[k].q1, hostsim::config().imiss);
    EXPECT_EQ(checks[k].heading, k == 0 ? 2 : 0);  // set to 0 after each print
  }
  EXPECT_EQ(hostsim::named_param("TSTARL", hx), 415.0);
  EXPECT_EQ(hostsim::named_param("PSTARL", hx), 3.0e8);
  EXPECT_EQ(hostsim::named_param("DSTARL", hx), 736.0);
  EXPECT_EQ(hostsim::named_param("SLTSTR", hx), kRmiss);
  // The perturbed evaluation for d ln φ/dT is a call of its own: its
  // messages come again, the first with the heading.
  hostsim::clear_captures();
  in.codes = Codes{2, 0, 0, 0, 0};
  esslp(in, false);
  EXPECT_EQ(printed().size(), 6u);
  EXPECT_EQ(printed()[3].size(), 2u);
}

TEST_F(SlParameters, ThePureRoutineNamesItsShortTemperatureLineItsOwnWay) {
  const i32 a = sl_component("A", 86.18, kHexane);
  const i32 b = sl_component("B", 86.18, kHexane);
  const i32 c = sl_component("C", 86.18, kHexane);
  hostsim::set_named_param("SLTSTR", a, kRmiss);
  hostsim::set_named_param("SLTSTR", b, -kRmiss);  // missing by magnitude here only
  hostsim::set_named_param("SLTSTR", c, kRmiss);
  // The first T* message is not let through: the next printed one carries the heading.
  hostsim::set_message_policy([n = 0](const hostsim::CheckCall&) mutable { return ++n > 1; });
  PureInput in;
  in.idx = {a, b, c};
  in.p = {1.0e5, 1.0e5, 1.0e5};
  esslpa(in);
  EXPECT_EQ(printed(), (std::vector<std::vector<std::string>>{
                           {"      EQUATION OF STATE MODEL POLYSL HAS MISSING PARAMETERS:",
                            "      SLTSTR (DATA SET   1) MISSING FOR COMPONENT B"},
                           {"      TSLSTR (DATA SET   1) MISSING FOR COMPONENT C"}}));
  EXPECT_EQ(hostsim::check_calls()[0].routine, "ESSLPA  ");
  EXPECT_EQ(hostsim::named_param("TSTARL", b), 415.0);
}

TEST_F(SlParameters, BinarySymmetryInEachRunMode) {
  struct Case {
    i32 mode;
    double k12, k21;
    double used;        // the pair's working value
    double stored21;    // the user's element (2, 1) after the call
    int messages;       // per call: first call, second call
    int messages_again;
  };
  const Case cases[] = {
      {0, 0.01, 0.02, 0.01, 0.01, 1, 0},  {1, 0.01, 0.02, 0.02, 0.02, 2, 2},
      {100, 0.01, 0.02, 0.02, 0.02, 2, 2}, {0, 0.01, 0.0, 0.01, 0.01, 0, 0},
      {100, 0.01, 0.0, 0.01, 0.0, 0, 0},  {0, 0.03, 0.03, 0.03, 0.03, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.k12 << " / " << c.k21);
    sl_host();
    hostsim::set_global_word(30, c.mode);
    const i32 hx = sl_component("NC6", 86.18, kHexane);
    const i32 cy = sl_component("CYC6", 84.16, kCyclohexane);
    hostsim::set_named_pair_param("SLKIJ", hx, cy, c.k12);
    hostsim::set_named_pair_param("SLKIJ", cy, hx, c.k21);
    MixtureInput in;
    in.idx = {hx, cy};
    in.z = {0.5, 0.5};
    in.codes = Codes::all(1);
    esslp(in);
    // The working k_ij: scratch element 6·NCOMP + (j-1)·NCOMP + i.
    const double* work = trv::host::eos_scratch(in.krw) + 6 * 2;
    EXPECT_EQ(work[(cy - 1) * 2 + hx - 1], c.used);
    EXPECT_EQ(work[(hx - 1) * 2 + cy - 1], c.used);
    EXPECT_EQ(hostsim::named_pair_param("SLKIJ", cy, hx), c.stored21);
    EXPECT_EQ(static_cast<int>(hostsim::printed_messages().size()), c.messages);
    hostsim::clear_captures();
    esslp(in, false);
    EXPECT_EQ(static_cast<int>(hostsim::printed_messages().size()), c.messages_again);
  }
}

TEST_F(SlParameters, TheSymmetryMessageNamesThePairAndTheValueAssumed) {
  const i32 hx = sl_component("NC6", 86.18, kHexane);
  const i32 cy = sl_component("CYC6", 84.16, kCyclohexane);
  hostsim::set_named_pair_param("SLETIJ", hx, cy, 0.01);
  hostsim::set_named_pair_param("SLETIJ", cy, hx, 0.02);
  hostsim::set_global_word(11, 3);
  trv::host::errtwo_area().word(20) = 5;
  MixtureInput in;
  in.idx = {hx, cy};
  in.z = {0.5, 0.5};
  in.codes = Codes{1, 0, 0, 0, 0};  // no perturbed evaluation
  esslp(in);
  ASSERT_EQ(hostsim::printed_messages().size(), 1u);
  const auto& m = hostsim::printed_messages()[0];
  EXPECT_EQ(m.lines, (std::vector<std::string>{
                         "      SLETIJ BINARY PARAMETERS FOR COMPONENTS \"NC6     \"-\"CYC6    \"",
                         "      NOT SYMMETRIC (DATA SET   1); VALUE ASSUMED =  0.100E-01"}));
  EXPECT_EQ(m.call.routine, "ESSLP   ");
  EXPECT_EQ(m.call.cls, 3);
  EXPECT_EQ(m.call.number, 1);
  EXPECT_EQ(m.call.level, 3);
  EXPECT_EQ(m.call.heading, 2);
  EXPECT_EQ(trv::host::errtwo_area().word(20), 5);  // left as it was
}

// Below 5.5e-5 Pa a pure component is an ideal gas, without a root search.
TEST_F(SlParameters, ThePureRoutinesIdealGasBranch) {
  const double gas = hostsim::config().gas_constant, pref = hostsim::config().ref_pressure;
  const i32 hx = sl_component("NC6", 86.18, kHexane);
  PureInput in;
  in.idx = {hx, hx};
  in.p = {1.0e-5, 5.5e-5};
  in.kvl = 1;
  const PureResults r = esslpa(in);
  const double t = in.t, lnp = std::log(1.0e-5 / pref);
  EXPECT_EQ(r.v[0], gas * t / 1.0e-5);
  EXPECT_EQ(r.dv[0], gas / 1.0e-5);
  EXPECT_EQ(r.h[0], 0.0);
  EXPECT_EQ(r.dh[0], 0.0);
  EXPECT_EQ(r.s[0], -gas * lnp);
  EXPECT_EQ(r.ds[0], 0.0);
  EXPECT_EQ(r.g[0], gas * t * lnp);
  EXPECT_EQ(r.dg[0], gas * lnp);
  EXPECT_EQ(r.phi[0], 0.0);
  EXPECT_EQ(r.dphi[0], 0.0);
  // At 5.5e-5 Pa the lattice fluid, solved at its own pressure: nearly ideal.
  ASSERT_FALSE(hostsim::root_solver_calls().empty());
  for (const auto& call : hostsim::root_solver_calls()) EXPECT_EQ(call.p, 5.5e-5);
  EXPECT_NEAR(r.v[1] * 5.5e-5 / (gas * t), 1.0, 1e-9);
  EXPECT_NE(r.phi[1], 0.0);
  EXPECT_NEAR(r.phi[1], 0.0, 1e-9);
}

}  // namespace
