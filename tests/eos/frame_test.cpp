// The shared equation-of-state frame: the density-root protocol against
// scripted solvers, the pure-component flags, the solution check with its
// listing, the pure-component loop; and the faults the frame mends for
// every model (an unknown root selector, an infeasible root).
#include "eos/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/felgra.h"
#include "host/morvath.h"
#include "tests/eos/sl_case.h"

namespace {

using namespace tests;
namespace eos = trv::eos;
using trv::host::name8;

// Every test, those of the derived Listing fixture included, starts on the host that sl_host lays
// out and fails at TearDown if the simulated host recorded a protocol error, even when the test's
// own expectations all hold.
class Frame : public ::testing::Test {
 protected:
  void SetUp() override { sl_host(); }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }
};

// A pressure function that records where it was asked: F = 1000/V, dF/dV = -1000/V².
struct Recorder {
  // Mutable because the call operator is const. The tests read these records from their own object
  // after the search, so find_root has to call that object and not a copy of it.
  mutable std::vector<double> at;
  mutable std::vector<bool> slope;
  void operator()(double v, bool s, double& f, double& dfdv) const {
    at.push_back(v);
    slope.push_back(s);
    f = 1000.0 / v;
    // With s false dfdv is not touched, so whatever the caller stored there before survives. The
    // derivative-switch test relies on this to see the value set before the first solver call.
    if (s) dfdv = -1000.0 / (v * v);
  }
};

eos::RootSearch search(i32 kvl, bool pure, double* v_out, i32* ker) {
  // The members are filled by position, so a change in the order of RootSearch's members would
  // shift these values without a compile error wherever the types still convert. v_out and ker may
  // be null, for tests that look only at the solver calls.
  eos::RootSearch rs{0.1, 0.3, 0.3, 300.0, 1.0e5, name8("TESTEOS"), 4, kvl, pure};
  rs.volume_out = v_out;
  rs.ker = ker;
  return rs;
}

// Each solver call takes the next status and volume of the script. Statuses 1 to 3 ask for F at
// the returned volume, 4 ends the search, 5 fails it, and 7 passes the next call to the other
// solver without evaluating F. In "hand-over" FGR_VPROOT gives 7 at 0.4, FGR_LQROOT gives 1 at
// 0.45, where F is asked, and FGR_VPROOT then ends with 4, so 0.45 is the only volume evaluated.
TEST_F(Frame, TheRootProtocolFollowsTheSolversStatuses) {
  struct Case {
    const char* what;
    std::vector<i32> statuses;
    std::vector<double> volumes;
    i32 kvl;
    std::vector<std::string> solvers;  // in call order
    std::vector<double> evaluated;     // volumes where F was asked
    double v;                          // the volume written
    bool failed;
  };
  const Case cases[] = {
      {"1 then 4", {1, 4}, {0.5, 0.5}, 1, {"FGR_VPROOT", "FGR_VPROOT"}, {0.5}, 0.5, false},
      // A failure leaves the solver's last volume, where F is evaluated once more.
      {"2 then 5", {2, 5}, {0.5, 0.6}, 1, {"FGR_VPROOT", "FGR_VPROOT"}, {0.5, 0.6}, 0.6, true},
      {"hand-over", {7, 1, 4}, {0.4, 0.45, 0.45}, 1,
       {"FGR_VPROOT", "FGR_LQROOT", "FGR_VPROOT"}, {0.45}, 0.45, false},
      {"liquid", {3, 2, 4}, {0.2, 0.25, 0.25}, 2, {"FGR_LQROOT", "FGR_LQROOT", "FGR_LQROOT"},
       {0.2, 0.25}, 0.25, false},
      // An unknown selector searches like the vapour-like one, to convergence.
      {"KVL 3", {1, 2, 4}, {0.5, 0.7, 0.7}, 3, {"FGR_VPROOT", "FGR_VPROOT", "FGR_VPROOT"},
       {0.5, 0.7}, 0.7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sl_host();
    hostsim::script_root_solver(c.statuses, c.volumes);
    double v = kSentinel;
    // 7 is a mark, not a status the search gives: a successful search must leave it alone and a
    // failed one must overwrite it with 0.
    i32 ker = 7;
    Recorder rec;
    const eos::Root root = eos::find_root(search(c.kvl, false, &v, &ker), rec);
    std::vector<std::string> solvers;
    for (const auto& call : hostsim::root_solver_calls()) solvers.push_back(call.solver);
    EXPECT_EQ(solvers, c.solvers);
    EXPECT_EQ(rec.at, c.evaluated);
    EXPECT_EQ(v, c.v);
    EXPECT_EQ(root.v, c.v);
    // Exact equality holds because the recorder does the same division at the same volume. In "2
    // then 5" it also proves that F belongs to the last volume, 0.6, and not to the 0.5 evaluated
    // before the failure.
    EXPECT_EQ(root.f, 1000.0 / c.v);
    EXPECT_EQ(root.failed, c.failed);
    EXPECT_EQ(ker, c.failed ? 0 : 7);
    const auto& calls = hostsim::root_solver_calls();
    // Started with status 4, switch 1, F = RMISS and dF/dV = RMISS; each later
    // call hands over the F and dF/dV at the volume it asked for.
    EXPECT_EQ(calls[0].status_in, 4);
    EXPECT_EQ(calls[0].switch_in, 1);
    EXPECT_EQ(calls[0].f, kRmiss);
    EXPECT_EQ(calls[0].dfdv, kRmiss);
    EXPECT_EQ(calls[0].model, "TESTEOS ");
    // A call that follows status 7 is skipped, since no F was evaluated at the volume that came
    // with the 7. In "hand-over" this leaves only the third call to check, with F = 1000/0.45.
    for (std::size_t k = 1; k < calls.size(); ++k)
      if (calls[k - 1].status_out <= 3) {
        EXPECT_EQ(calls[k].f, 1000.0 / calls[k - 1].v_out);
        EXPECT_EQ(calls[k].dfdv, -1000.0 / (calls[k - 1].v_out * calls[k - 1].v_out));
      }
  }
}

// The third script list gives the derivative switch each call returns. The first call returns 2,
// so F alone is evaluated at 0.5; the second returns 1, so F and its slope are evaluated at 0.6,
// which leaves -1000/0.36 in the host's word.
TEST_F(Frame, WithTheDerivativeSwitchAt2OnlyFIsEvaluated) {
  hostsim::script_root_solver({1, 1, 4}, {0.5, 0.6, 0.6}, {2, 1, 1});
  Recorder rec;
  // A stale value in the host's shared derivative word. The search has to replace it before the
  // first solver call, or the second call would be handed 3.0 instead of RMISS.
  trv::host::esdpdv() = 3.0;
  eos::find_root(search(1, false, nullptr, nullptr), rec);
  EXPECT_EQ(rec.slope, (std::vector<bool>{false, true}));
  EXPECT_EQ(hostsim::root_solver_calls()[1].dfdv, kRmiss);  // set before the first call, kept
  EXPECT_EQ(trv::host::esdpdv(), -1000.0 / 0.36);
}

TEST_F(Frame, PureComponentFlagsAreSetBeforeTheFirstCallOfEachSolver) {
  for (bool pure : {true, false})
    for (bool mixtures_too : {true, false}) {
      SCOPED_TRACE(testing::Message() << "pure " << pure << ", flag mixtures " << mixtures_too);
      sl_host();
      // 5 is neither of the values the frame writes (-1 for pure, 0 for a mixture), so a 5 seen by
      // a solver means that the flag was not set.
      trv::host::esroot_area().word(1) = 5;
      trv::host::esroot_area().word(2) = 5;
      // The status 7 brings both solvers into one search, so that one run shows when each of the
      // two flags is set.
      hostsim::script_root_solver({7, 1, 4}, {0.4, 0.45, 0.45});
      eos::RootSearch rs = search(1, pure, nullptr, nullptr);
      rs.flag_mixtures = mixtures_too;
      eos::find_root(rs, Recorder{});
      const auto& calls = hostsim::root_solver_calls();
      // A pure search gives -1 whatever flag_mixtures says. A mixture gives 0 only when
      // flag_mixtures is on, and otherwise the flag keeps the 5 it had.
      const i32 expected = pure ? -1 : mixtures_too ? 0 : 5;
      EXPECT_EQ(calls[0].vapour_flag, expected);
      EXPECT_EQ(calls[0].liquid_flag, 5);  // not yet
      EXPECT_EQ(calls[1].liquid_flag, expected);
    }
}

TEST_F(Frame, TheSanchezLacombeMixtureFlagsOneComponentAsPure) {
  const i32 hx = sl_component("NC6", 86.18, kHexane);
  const i32 cy = sl_component("CYC6", 84.16, kCyclohexane);
  for (i32 kvl : {1, 2})
    for (std::size_t n : {1u, 2u}) {
      SCOPED_TRACE(testing::Message() << "KVL " << kvl << ", N " << n);
      // Only the captures are cleared between rounds; hx and cy are indices of components already
      // added to the host and have to stay valid for all four combinations.
      hostsim::clear_captures();
      trv::host::esroot_area().word(1) = 5;
      trv::host::esroot_area().word(2) = 5;
      MixtureInput in;
      in.idx = n == 1 ? std::vector<i32>{hx} : std::vector<i32>{hx, cy};
      in.z = n == 1 ? std::vector<double>{1.0} : std::vector<double>{0.5, 0.5};
      in.kvl = kvl;
      in.codes = Codes::all(1);
      // Marks where this round's solver calls begin, so that the flags checked are those of the
      // first call, before a later call could have set the other one.
      const std::size_t before = hostsim::root_solver_calls().size();
      esslp(in);
      const auto& first = hostsim::root_solver_calls()[before];
      EXPECT_EQ(first.solver, kvl == 2 ? "FGR_LQROOT" : "FGR_VPROOT");
      EXPECT_EQ(first.model, "ESPLSL  ");
      EXPECT_EQ(kvl == 2 ? first.liquid_flag : first.vapour_flag, n == 1 ? -1 : 0);
      EXPECT_EQ(kvl == 2 ? first.vapour_flag : first.liquid_flag, 5);
    }
}

// The eos::Listing that make returns only points into idx and z, so both vectors must stay alive
// and unchanged while it is in use. make appends to them, so a second call in the same test needs
// both cleared first.
class Listing : public Frame {
 protected:
  // n components C1 .. Cn, mole fractions k/1000.
  eos::Listing make(i32 n) {
    for (i32 k = 1; k <= n; ++k) idx.push_back(hostsim::add_component("C" + std::to_string(k), 10.0));
    for (i32 k = 1; k <= n; ++k) z.push_back(k / 1000.0);
    return eos::Listing{name8("ESSLP"), "POLYSL", 4, 2, 350.0, 2.5e6, n,
                        trv::host::Vec<const i32>(idx.data()), trv::host::Vec<const double>(z.data())};
  }
  std::vector<i32> idx;
  std::vector<double> z;
};

// The first print holds four heading lines and up to six lines of two components, the second up to
// ten lines of two: 12 + 20 = 32 components. With n = 12 the first print is exactly full and no
// second one follows; n = 13 adds one line; with n = 33 the last component is dropped.
TEST_F(Listing, InfeasibleSolutionListsAtMost32ComponentsInTwoPrints) {
  struct Case {
    i32 n;
    std::vector<std::size_t> lines;  // per print
  };
  for (const Case& c : {Case{12, {10}}, Case{13, {10, 1}}, Case{33, {10, 10}}}) {
    SCOPED_TRACE(c.n);
    sl_host();
    idx.clear();
    z.clear();
    const eos::Listing l = make(c.n);
    trv::host::errtwo_area().word(20) = 2;
    // The second print's check is not consulted.
    hostsim::set_message_policy([](const hostsim::CheckCall& k) { return k.number == 7 ? 1 : 0; });
    // A negative F makes the solution infeasible whatever the pressure limit is. check_solution
    // then puts P in its place, so the caller goes on with a positive value.
    double f = -1.0;
    EXPECT_EQ(eos::check_solution(f, l), eos::Solution::Infeasible);
    EXPECT_EQ(f, l.p);
    const auto& printed = hostsim::printed_messages();
    ASSERT_EQ(printed.size(), c.lines.size());
    for (std::size_t k = 0; k < printed.size(); ++k) EXPECT_EQ(printed[k].lines.size(), c.lines[k]);
    const auto& first = printed[0].lines;
    EXPECT_EQ(first[0], "      EQUATION OF STATE MODEL POLYSL FAILED DUE TO INFEASIBLE");
    EXPECT_EQ(first[1], "      CONDITIONS (DATA SET   2) AT TEMPERATURE  0.350E+03K");
    EXPECT_EQ(first[2], "      AND PRESSURE  0.250E+07 PA.");
    EXPECT_EQ(first[3], "      COMPONENT  MOLE FRACTION  COMPONENT  MOLE FRACTION");
    EXPECT_EQ(first[4], "      C1         0.1000E-02     C2         0.2000E-02");
    EXPECT_EQ(printed[0].call.cls, 2);
    EXPECT_EQ(printed[0].call.heading, 2);
    // An odd count leaves the last line with a single component: C13 stands alone in the second
    // print.
    if (c.n == 13) {
      EXPECT_EQ(printed[1].lines[0], "      C13        0.1300E-01");
    }
    if (c.n == 33) {
      EXPECT_EQ(printed[1].lines[9], "      C31        0.3100E-01     C32        0.3200E-01");
      const auto& check = printed[1].call;
      EXPECT_EQ(check.cls, 1);
      EXPECT_EQ(check.number, 8);
      EXPECT_EQ(check.heading, 0);
      EXPECT_EQ(check.q1, hostsim::config().imiss);
    }
    // An infeasible solution clears this word from 2 to 0, while a mere convergence difficulty
    // leaves it as it was.
    EXPECT_EQ(trv::host::errtwo_area().word(20), 0);
  }
}

// F = 0 is judged by comparing P = 2.5e6 with the limit. Only the limit of 2.0e6 lies below P and
// gives Infeasible; at a limit equal to P the answer is already Difficult, so the comparison is
// strict. F becomes P in both outcomes.
TEST_F(Listing, AZeroPressureFunctionIsInfeasibleAboveThePressureLimitElseADifficulty) {
  const eos::Listing l = make(2);  // P = 2.5e6
  struct Case {
    double limit;
    eos::Solution expected;
    i32 cls, number;
  };
  for (const Case& c : {Case{2.0e6, eos::Solution::Infeasible, 2, 7},
                        Case{2.5e6, eos::Solution::Difficult, 3, 6},
                        Case{3.0e6, eos::Solution::Difficult, 3, 6}}) {
    SCOPED_TRACE(c.limit);
    hostsim::clear_captures();
    hostsim::set_root_pressure_limit(c.limit);
    trv::host::errtwo_area().word(20) = 2;
    double f = 0.0;
    EXPECT_EQ(eos::check_solution(f, l), c.expected);
    EXPECT_EQ(f, l.p);
    ASSERT_EQ(hostsim::printed_messages().size(), 1u);
    EXPECT_EQ(hostsim::printed_messages()[0].call.cls, c.cls);
    EXPECT_EQ(hostsim::printed_messages()[0].call.number, c.number);
    if (c.cls == 3) {
      EXPECT_EQ(hostsim::printed_messages()[0].lines,
                (std::vector<std::string>{
                    "      CONVERGENCE DIFFICULTIES WERE ENCOUNTERED IN POLYSL MODEL",
                    "      FOR (DATA SET   2) AT TEMPERATURE  0.350E+03K",
                    "      AND PRESSURE  0.250E+07 PA.  RESULTS MAY NOT BE STABLE."}));
      EXPECT_EQ(trv::host::errtwo_area().word(20), 2);  // left as it was
    }
  }
  // A positive F passes through unchanged, and the host is not even asked whether a message may be
  // printed.
  hostsim::clear_captures();
  double f = 1.0;
  EXPECT_EQ(eos::check_solution(f, l), eos::Solution::Feasible);
  EXPECT_EQ(f, 1.0);
  EXPECT_TRUE(hostsim::check_calls().empty());
}

// An infeasible root (here scripted where F < 0) is reported, and the
// results are those at the solver's volume with F = P: finite.
TEST_F(Frame, AnInfeasibleSanchezLacombeRootGivesFiniteResults) {
  const i32 hx = sl_component("NC6", 86.18, kHexane);
  const double gas = hostsim::config().gas_constant;
  const double b = 86.18 / kHexane.rhostar;  // the close-packed volume B = M/ρ*
  // Status 1 makes the frame evaluate F at 1.5 B, and status 4 at the same volume ends the search
  // there, so the negative F reaches the solution check.
  hostsim::script_root_solver({1, 4}, {1.5 * b, 1.5 * b});
  MixtureInput in;
  in.t = 300.0;
  in.p = 1.0e5;
  in.idx = {hx};
  in.z = {1.0};
  in.codes = Codes::all(1);
  const Results r = esslp(in);
  ASSERT_EQ(hostsim::printed_messages().size(), 1u);
  EXPECT_EQ(hostsim::printed_messages()[0].call.number, 7);
  EXPECT_DOUBLE_EQ(r.v, 1.5 * b);  // the solver's volume
  // If F stayed negative, V F/(R T) would be negative too and its logarithm would be NaN. Putting
  // F = P keeps the logarithm's argument positive.
  for (double x : {r.phi[0], r.h, r.s, r.g}) EXPECT_TRUE(std::isfinite(x));
  // With F = P the compressibility factor is P V/(R T).
  const double z = in.p * r.v / (gas * in.t);
  // G = H - T S has to hold even at a volume that solves nothing, because all three come from the
  // same V and F. The tolerance scales with H.
  EXPECT_NEAR(r.g - r.h + in.t * r.s, 0.0, 1e-6 * std::fabs(r.h));
  EXPECT_GT(z, 0.0);
}

// A root selector other than 1 or 2 searches like 1 to convergence and
// differences with the vapour-like step; the status word stays as it was.
TEST_F(Frame, AnUnknownRootSelectorSearchesLikeTheVapourRoot) {
  const i32 hx = sl_component("NC6", 86.18, kHexane);
  MixtureInput in;
  in.t = 400.0;
  in.p = 1.0e4;
  in.idx = {hx};
  in.z = {1.0};
  in.kvl = 1;
  const Results one = esslp(in);
  in.kvl = 3;
  const Results three = esslp(in);
  // Exact equality is meant: selector 3 has to take the same path as 1, step for step. The match
  // of dphi shows that the differencing step is the same as well.
  EXPECT_EQ(three.v, one.v);
  EXPECT_EQ(three.phi, one.phi);
  EXPECT_EQ(three.dphi, one.dphi);
  EXPECT_EQ(three.ker, 7);
  for (const auto& call : hostsim::root_solver_calls()) EXPECT_EQ(call.solver, "FGR_VPROOT");
}

// The pure-component loop: one mixture call per component, N = 1, z = 1, its
// own pressure; only the results asked for are copied.
std::vector<std::vector<double>> g_loop_calls;
// A plain function keeps no state of its own, so its arguments go into the global g_loop_calls,
// which the test must clear first. It ignores the result codes and writes all ten results, each a
// different multiple of the component number, so any filtering seen in the output is done by the
// loop.
void fake_mixture(TRV_EOS_MIXTURE_PARAMS) {
  g_loop_calls.push_back({t, p, z[0], static_cast<double>(n), static_cast<double>(idx[0]),
                          static_cast<double>(krw), static_cast<double>(kvl)});
  phi[0] = 1.0 * idx[0];
  h = 2.0 * idx[0];
  s = 3.0 * idx[0];
  g = 4.0 * idx[0];
  v = 5.0 * idx[0];
  dphi[0] = 6.0 * idx[0];
  dh = 7.0 * idx[0];
  ds = 8.0 * idx[0];
  dg = 9.0 * idx[0];
  dv = 10.0 * idx[0];
  ker = 0;
  (void)kiw, (void)kphi, (void)kh, (void)ks, (void)kg, (void)kv, (void)nset, (void)kdiag, (void)pass;
}

TEST_F(Frame, ThePureComponentLoopCallsTheMixtureRoutineOncePerComponent) {
  g_loop_calls.clear();
  const std::vector<i32> idx = {3, 8};
  const std::vector<double> p = {1.0e5, 2.0e5};
  // In the order PHI, H, S, G, V and then their derivatives. All cells start at the sentinel, so a
  // result copied without being asked for shows up.
  std::vector<double> out[10];
  for (auto& a : out) a.assign(2, kSentinel);
  const i32 nset[1] = {1};
  i32 ker = 7;
  // Code 1 asks for the value, 2 for the derivative, 3 for both and 0 for neither. The five codes
  // between them cover all four cases.
  const i32 n = 2, krw = 9, kiw = 0, kvl = 2, kphi = 1, kh = 2, ks = 0, kg = 3, kv = 1, kdiag = 4;
  const eos::PureCall call{300.0, trv::host::Vec<const double>(p.data()), n,
                           trv::host::Vec<const i32>(idx.data()), krw, kiw, kvl, kphi, kh, ks, kg,
                           kv, nset, kdiag,
                           trv::host::Vec<double>(out[0].data()), trv::host::Vec<double>(out[1].data()),
                           trv::host::Vec<double>(out[2].data()), trv::host::Vec<double>(out[3].data()),
                           trv::host::Vec<double>(out[4].data()), trv::host::Vec<double>(out[5].data()),
                           trv::host::Vec<double>(out[6].data()), trv::host::Vec<double>(out[7].data()),
                           trv::host::Vec<double>(out[8].data()), trv::host::Vec<double>(out[9].data()),
                           &ker, nullptr};
  eos::pure_component_loop(fake_mixture, call);
  ASSERT_EQ(g_loop_calls.size(), 2u);
  // The second component gets its own pressure 2.0e5, with z = 1, N = 1 and component number 8; T,
  // krw = 9 and kvl = 2 are passed on as given.
  EXPECT_EQ(g_loop_calls[1], (std::vector<double>{300.0, 2.0e5, 1.0, 1.0, 8.0, 9.0, 2.0}));
  // Asked: PHI, DH, G and DG, V.
  const double k = 8.0;
  // Index 1 is component 8, so G must be 4 · 8 = 32 and DG 9 · 8 = 72, while H, S, DPHI, DS and DV
  // keep the sentinel.
  EXPECT_EQ(out[0][1], 1.0 * k);
  EXPECT_EQ(out[1][1], kSentinel);
  EXPECT_EQ(out[2][1], kSentinel);
  EXPECT_EQ(out[3][1], 4.0 * k);
  EXPECT_EQ(out[4][1], 5.0 * k);
  EXPECT_EQ(out[5][1], kSentinel);
  EXPECT_EQ(out[6][1], 7.0 * k);
  EXPECT_EQ(out[7][1], kSentinel);
  EXPECT_EQ(out[8][1], 9.0 * k);
  EXPECT_EQ(out[9][1], kSentinel);
  EXPECT_EQ(ker, 0);
}

}  // namespace
