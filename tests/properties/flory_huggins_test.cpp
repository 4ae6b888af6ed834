// Flory-Huggins activity coefficients (317, 302) through the monitor: the
// binary closed form on each basis, the athermal limit, the critical point
// of a polymer solution, Gibbs-Duhem, the bounds and their messages, the
// faults at the edges; and the two set-ups with their messages.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/wendal.h"
#include "hostsim/flash_state.h"
#include "hostsim/hostsim.h"
#include "properties/flory_huggins.h"
#include "tests/properties/nrtl_systems.h"
#include "tests/properties/pure_polymer_case.h"

namespace {

using tests::i32;
using tests::kUnwritten;
using tests::MonitorCall;
using tests::MonitorResult;
using tests::Vector;

// Polystyrene of one repeat segment in ethylbenzene (and toluene): DPN =
// SFLOW/ZMOM, the polymer's MW its Mn unless given.
struct PsSolution {
  i32 eb = 0, tol = 0, seg = 0, ps = 0;
  static constexpr double kMwSeg = 104.15, kMwEb = 106.17, kMwTol = 92.14;
  double dpn;
  // With mw left at 0 the polymer's MW is dpn · kMwSeg, 400 · 104.15 = 41660. A positive mw
  // separates MW from the chain length, which the mass basis and the segment basis then see
  // differently.
  explicit PsSolution(double dpn_ = 400.0, double mw = 0.0) : dpn(dpn_) {
    using hostsim::Kind;
    // The host state is global, so building another PsSolution replaces the one before; do not use
    // two side by side.
    hostsim::reset();
    eb = hostsim::add_component("EB", kMwEb);
    tol = hostsim::add_component("TOL", kMwTol);
    seg = hostsim::add_component("STY-SEG", kMwSeg, Kind::Segment);
    ps = hostsim::add_component("PS", mw > 0.0 ? mw : dpn * kMwSeg, Kind::Polymer);
    hostsim::build_polymers_record({{{seg, 1}}, {ps}, {}, {}, 0});
    // Only the ratio matters for the chain length: 0.002 · 400 / 0.002 = 400. The small chain flow
    // keeps ZMOM from being mistaken for 1.
    hostsim::set_attribute(ps, "ZMOM", {0.002});
    hostsim::set_attribute(ps, "SFLOW", {0.002 * dpn});
  }
  double mw(i32 c) const { return hostsim::component_info(c).mw; }
  // Symmetric χ = a + b/T between i and j.
  static void chi(i32 i, i32 j, double a, double b = 0.0) {
    // Both directions get the same coefficients, since these tests call the model without running
    // the set-up that makes χ symmetric.
    hostsim::set_fh_chi(i, j, a, b);
    hostsim::set_fh_chi(j, i, a, b);
  }
};

// Basis is passed as the first option for either model. The flags ask for values and temperature
// slopes by default.
MonitorResult run(i32 model, const std::vector<i32>& idx, const Vector& x, i32 basis = 1,
                  double t = 400.0, std::array<i32, 2> flags = {1, 1}) {
  MonitorCall call;
  call.model = model;
  call.idx = idx;
  call.x = x;
  call.t = t;
  call.flags = flags;
  call.options = {basis};
  // Exactly the scratch each model documents.
  const i32 nc = hostsim::ncomp();
  // With the four components of PsSolution this is 48 reals for 302, 52 for 317 on bases 1 and 2,
  // and 60 on basis 3. Asking for no more lets the scratch check notice an overrun.
  call.real_scratch = model == 302 ? 2 * nc * nc + 4 * nc : nc * nc + (basis == 3 ? 11 : 9) * nc;
  call.int_scratch = nc;
  return call.run();
}

// The polymer-volume arrays the volume basis hands to VLP01, every value
// missing until given.
void polymer_volume_arrays() {
  // Call this before setting single values: a later fill would turn them back into missing ones.
  for (int w : {574, 575}) hostsim::fill_param(w, hostsim::kNone, {4, 1});
  hostsim::fill_param(576, hostsim::kNone, {5, 1});
  for (int w : {544, 543}) hostsim::fill_param(w, hostsim::kNone, {1, 1});
}

// ln a_1 = ln Φ1 + (1 − r1/r2)·Φ2 + r1·χ·Φ2².
double binary_ln_a1(double phi2, double r1, double r2, double chi) {
  // The caller must keep phi2 below 1, where the logarithm has its pole. At phi2 = 0 the result is
  // 0, the pure solvent.
  return std::log(1.0 - phi2) + (1.0 - r1 / r2) * phi2 + r1 * chi * phi2 * phi2;
}

// The size ratio r2 enters the formula while the basis decides only φ2, so one expected expression
// serves all three bases with a different φ2 each.
TEST(FloryHuggins, BinaryClosedFormOnEachBasis) {
  PsSolution k(400.0);
  // At 350 K, χ = 0.12 + 140/350 = 0.52, so both the constant and the 1/T coefficient contribute.
  const double t = 350.0, a = 0.12, b = 140.0, chi = a + b / t;
  PsSolution::chi(k.eb, k.ps, a, b);
  hostsim::set_fh_size(k.ps, 2.0, 0.9);  // r = 2·400^0.9
  // About 439, deliberately not the chain length of 400: a model that took DPN for the size would
  // miss the expected values.
  const double r2 = 2.0 * std::pow(400.0, 0.9);
  // Basis 3: the solvent's host volume, the polymer's van Krevelen melt.
  hostsim::set_liquid_volume(k.eb, 0.1228, 1.3e-4);
  polymer_volume_arrays();
  // The first coefficient is scaled by 1000/MW, so that multiplying by MW/1000 gives the expected
  // molar volume vp: 1.21 · 41.66 = 50.4 m3/kmol at 350 K.
  hostsim::set_param(574, k.ps, 1.0e3 / k.mw(k.ps), 1, 1, {4, 1});
  hostsim::set_param(574, k.ps, 6.0e-4, 2, 1, {4, 1});
  hostsim::set_param(543, k.ps, 373.0);
  const double vs = 0.1228 + 1.3e-4 * (t - 298.15), vp = (1.0 + 6.0e-4 * t) * k.mw(k.ps) / 1.0e3;
  // Starts with the pure solvent, where ln a1 must be 0. Because the chains are long, x2 = 0.01 is
  // already φ2 = 4/4.99 = 0.80 on the segment basis.
  for (double x2 : {0.0, 1.0e-4, 0.002, 0.01}) {
    const Vector x = {1.0 - x2, x2};
    // Indexed by the basis number itself, so element 0 is only a filler. The others are the mass,
    // segment and volume fractions.
    const double phi[4] = {0.0,
                           x2 * k.mw(k.ps) / (x[0] * k.mw(k.eb) + x2 * k.mw(k.ps)),
                           x2 * k.dpn / (x[0] + x2 * k.dpn),
                           x2 * vp / (x[0] * vs + x2 * vp)};
    for (i32 basis : {1, 2, 3}) {
      const MonitorResult r = run(317, {k.eb, k.ps}, x, basis, t);
      EXPECT_EQ(r.ker, 0);
      // The model returns ln γ on mole fractions; adding ln x1 turns it into the activity that the
      // closed form gives.
      EXPECT_NEAR(std::log(x[0]) + r.lng[0], binary_ln_a1(phi[basis], 1.0, r2, chi), 1e-10)
          << basis << " " << x2;
      // The default flags ask for slopes too, yet model 317 leaves the derivative array as it was.
      EXPECT_EQ(r.dlng[0], kUnwritten);
    }
  }
  EXPECT_TRUE(hostsim::printed_messages().empty());
  EXPECT_TRUE(hostsim::protocol_errors().empty());
  // Checked once after all twelve runs, so it covers the differing scratch sizes of the three
  // bases.
  EXPECT_TRUE(hostsim::property_scratch_intact());
}

// φ2 of a solvent-polymer binary on the mass basis, sizes 1 and r.
struct MassBinary {
  // The size is p1 · DPN^p2; with p2 = 0 it is r whatever the chain length, so the DPN of 1000
  // here affects only the polymer's MW.
  PsSolution k{1000.0};
  double r;
  explicit MassBinary(double r_, double chi) : r(r_) {
    hostsim::set_fh_size(k.ps, r, 0.0);
    PsSolution::chi(k.eb, k.ps, chi);
  }
  double ln_a1(double phi2) {
    // Moles per unit mass of mixture, from which the mole fractions follow: φ2 = 0.5 is only x2 =
    // 0.00102. On basis 1 the model turns them back into the same φ2. φ2 must stay below 1, or ln
    // x1 has no finite value.
    const double n1 = (1.0 - phi2) / k.mw(k.eb), n2 = phi2 / k.mw(k.ps);
    const Vector x = {n1 / (n1 + n2), n2 / (n1 + n2)};
    return std::log(x[0]) + run(317, {k.eb, k.ps}, x, 1).lng[0];
  }
};

TEST(FloryHuggins, AthermalLimit) {
  MassBinary m(1000.0, 0.0);
  EXPECT_NEAR(m.ln_a1(0.5), std::log(0.5) + (1.0 - 1.0 / 1000.0) * 0.5, 1e-12);
  // The same value as a literal, -0.693147 + 0.4995, so that an error shared by the model and the
  // formula above would still show.
  EXPECT_NEAR(m.ln_a1(0.5), -0.193647, 5e-7);
}

// At χ_c = ½(1 + 1/√r)² and φ_c = 1/(1 + √r) the spinodal meets the
// binodal: ∂ ln a1/∂φ2 = ∂² ln a1/∂φ2² = 0.
TEST(FloryHuggins, CriticalPointOfAPolymerSolution) {
  // Rounded reference values that check the formulas for χ_c and φ_c before these are used: for r
  // = 100, ½ · 1.1² = 0.605 and 1/11.
  const struct {
    double r, chi_c, phi_c;
  } rows[] = {{100.0, 0.605, 1.0 / 11.0}, {1000.0, 0.53212, 0.03065}};
  for (const auto& row : rows) {
    const double chi_c = 0.5 * std::pow(1.0 + 1.0 / std::sqrt(row.r), 2);
    const double phi_c = 1.0 / (1.0 + std::sqrt(row.r));
    EXPECT_NEAR(chi_c, row.chi_c, 5e-6);
    EXPECT_NEAR(phi_c, row.phi_c, 5e-5);
    // Builds a new system for each χ, so the host holds only that value while the three points are
    // run.
    auto derivatives = [&](double chi) {
      MassBinary m(row.r, chi);
      // The step follows φ_c, which falls as r grows. It is small enough for the truncation error,
      // yet large enough that dividing by h² does not magnify rounding beyond the tolerance.
      const double h = 1e-4 * phi_c;
      const double f0 = m.ln_a1(phi_c), fp = m.ln_a1(phi_c + h), fm = m.ln_a1(phi_c - h);
      return std::pair{(fp - fm) / (2 * h), (fp - 2 * f0 + fm) / (h * h)};
    };
    const auto [d1, d2] = derivatives(chi_c);
    // Each term of ∂ ln a1/∂φ2 is of order 1, of the second of order 1/φ_c.
    EXPECT_NEAR(d1, 0.0, 1e-6) << row.r;
    // Scaled like the terms that cancel: for r = 100 the tolerance is 0.011, where the single
    // terms are of order 11.
    EXPECT_NEAR(d2, 0.0, 1e-3 / phi_c) << row.r;
    // Away from χ_c the first derivative is not 0.
    EXPECT_GT(std::fabs(derivatives(chi_c + 0.01).first), 1e-4) << row.r;
  }
}

// Σ_k x_k·δ ln γ_k = 0 for a composition change δx (Σ δx = 0).
double gibbs_duhem(const std::vector<i32>& idx, const Vector& x, const Vector& dx, i32 model,
                   i32 basis) {
  // Steps to both sides of x, so the second-order error cancels. Each |dx| must be smaller than
  // its x, or a fraction turns negative.
  Vector xp = x, xm = x;
  for (std::size_t i = 0; i < x.size(); ++i) {
    xp[i] += dx[i];
    xm[i] -= dx[i];
  }
  const MonitorResult p = run(model, idx, xp, basis), m = run(model, idx, xm, basis);
  double s = 0.0;
  // Half the difference is the change for one dx. The weights are the fractions at the centre
  // point, not those of either run.
  for (std::size_t i = 0; i < x.size(); ++i) s += x[i] * (p.lng[i] - m.lng[i]) / 2.0;
  return s;
}

// The relation holds only if the size used in the formula is proportional to the weight that
// defines φ; other pairings of size and basis are thermodynamically inconsistent and would fail
// this test.
TEST(FloryHuggins, GibbsDuhemWhereTheSizesMatchTheBasis) {
  // Basis 1 with r ∝ MW (p2 = 0).
  {
    PsSolution k(400.0, 30000.0);
    // MW/50 makes the sizes proportional to mass: 600 for the polymer, 2.12 for EB and 1.84 for
    // TOL. The MW of 30000 is not DPN times the segment MW, which basis 1 does not need.
    for (i32 c : {k.eb, k.tol, k.ps}) hostsim::set_fh_size(c, k.mw(c) / 50.0, 0.0);
    PsSolution::chi(k.eb, k.ps, 0.4, 30.0);
    PsSolution::chi(k.tol, k.ps, 0.3, 10.0);
    PsSolution::chi(k.eb, k.tol, 0.1);
    const Vector x = {0.6, 0.39, 0.01}, dx = {1e-5, -0.4e-5, -0.6e-5};
    const MonitorResult r = run(317, {k.eb, k.tol, k.ps}, x, 1);
    // The polymer's ln γ is by far the largest term, so it sets the scale of the rounding error
    // and of the tolerance.
    EXPECT_NEAR(gibbs_duhem({k.eb, k.tol, k.ps}, x, dx, 317, 1), 0.0, 1e-11 * std::fabs(r.lng[2]));
  }
  // Basis 2 with p1 = p2 = 1, the polymer's MW its Mn.
  {
    PsSolution k(400.0);
    // With both parameters 1 the size is DPN itself, 400 for the polymer and 1 for a solvent,
    // which matches the segment fractions of basis 2.
    for (i32 c : {k.eb, k.tol, k.ps}) hostsim::set_fh_size(c, 1.0, 1.0);
    PsSolution::chi(k.eb, k.ps, 0.4, 30.0);
    PsSolution::chi(k.tol, k.ps, 0.3, 10.0);
    const Vector x = {0.6, 0.395, 0.005}, dx = {1e-5, -0.4e-5, -0.6e-5};
    const MonitorResult r = run(317, {k.eb, k.tol, k.ps}, x, 2);
    EXPECT_NEAR(gibbs_duhem({k.eb, k.tol, k.ps}, x, dx, 317, 2), 0.0, 1e-11 * std::fabs(r.lng[2]));
  }
}

// A pure solvent (r = 1) with a diagonal χ: ln γ = χ/2.
TEST(FloryHuggins, BoundsAndTheirMessages) {
  // Each bound is tried at its exact value and just beyond it: χ = 60 gives 30 with no message,
  // while 62 gives 31, which is cut to 30 with message 2. Likewise -500 passes at -250, and -502
  // is cut with message 1.
  const struct {
    double chi, lng;
    std::vector<i32> numbers;
  } rows[] = {{60.0, 30.0, {}}, {62.0, 30.0, {2}}, {-502.0, -250.0, {1}}, {-500.0, -250.0, {}}};
  for (const auto& row : rows) {
    // Resets the host in each round, so the messages collected below belong to this row only.
    PsSolution k;
    hostsim::set_fh_chi(k.eb, k.eb, row.chi, 0.0);
    const MonitorResult r = run(317, {k.eb}, {1.0}, 1);
    EXPECT_EQ(r.lng[0], row.lng) << row.chi;
    std::vector<i32> numbers;
    for (const auto& p : hostsim::printed_messages()) {
      numbers.push_back(p.call.number);
      EXPECT_EQ(p.call.routine, "GMFH01  ");
      EXPECT_EQ(p.call.cls, 4);
      EXPECT_EQ(p.lines.size(), 3u);
    }
    EXPECT_EQ(numbers, row.numbers) << row.chi;
  }
  // KCAL = 2: nothing is written, KER is 0.
  PsSolution k;
  // KER starts at 5 so that the 0 expected afterwards proves it was set, although no values were
  // asked for.
  MonitorCall call;
  call.model = 317;
  call.idx = {k.eb, k.ps};
  call.x = {0.9, 0.1};
  call.flags = {0, 1};
  call.ker = 5;
  call.options = {1};
  const MonitorResult r = call.run();
  EXPECT_EQ(r.ker, 0);
  EXPECT_EQ(r.lng, (Vector{kUnwritten, kUnwritten}));
}

TEST(FloryHuggins, FaultsAtTheEdges) {
  // Basis options outside 1 to 3: no values, KER = 1.
  for (i32 basis : {0, 4}) {
    PsSolution k;
    const MonitorResult r = run(317, {k.eb, k.ps}, {0.9, 0.1}, basis);
    EXPECT_EQ(r.ker, trv::flory_huggins::kUnknownBasis) << basis;
    EXPECT_EQ(r.lng, (Vector{kUnwritten, kUnwritten})) << basis;
  }
  // Size parameters absent or zero: r is DPN.
  for (double p1 : {0.0, hostsim::kNone}) {
    PsSolution k(400.0);
    PsSolution::chi(k.eb, k.ps, 0.45);
    // For kNone the call is skipped, so the parameter stays unset; for 0.0 it is set to zero
    // explicitly. Both must end with the same size, 400.
    if (p1 != hostsim::kNone) hostsim::set_fh_size(k.ps, p1, 0.0);
    const Vector x = {0.998, 0.002};
    // 0.8 / 1.798 = 0.445, far from either pure component, so a wrong size or χ changes the result
    // clearly.
    const double phi2 = x[1] * 400.0 / (x[0] + x[1] * 400.0);
    const MonitorResult r = run(317, {k.eb, k.ps}, x, 2);
    EXPECT_NEAR(std::log(x[0]) + r.lng[0], binary_ln_a1(phi2, 1.0, 400.0, 0.45), 1e-12) << p1;
  }
  // An all-zero composition: finite values, no message, on every basis.
  {
    // All fractions being zero makes the sum that normalises φ zero too, on each basis in turn;
    // the test requires that no NaN or infinity comes out of it.
    PsSolution k;
    PsSolution::chi(k.eb, k.ps, 0.45);
    hostsim::set_liquid_volume(k.eb, 0.12);
    polymer_volume_arrays();
    hostsim::set_param(574, k.ps, 0.03, 1, 1, {4, 1});
    for (i32 basis : {1, 2, 3}) {
      const MonitorResult r = run(317, {k.eb, k.ps}, {0.0, 0.0}, basis);
      for (double v : r.lng) EXPECT_TRUE(std::isfinite(v)) << basis;
      // Without fractions ln γ is 1 − r·0.
      EXPECT_EQ(r.lng[0], 1.0) << basis;
    }
    EXPECT_TRUE(hostsim::printed_messages().empty());
    // A component of no volume on the volume basis: ln 0, the lower bound.
    hostsim::set_liquid_volume(k.eb, 0.0);
    const MonitorResult r = run(317, {k.eb, k.ps}, {0.5, 0.5}, 3);
    EXPECT_EQ(r.lng[0], -250.0);
    // The list was empty before this run, so the single entry, number 1 for the lower bound, comes
    // from the component without volume.
    ASSERT_EQ(hostsim::printed_messages().size(), 1u);
    EXPECT_EQ(hostsim::printed_messages()[0].call.number, 1);
  }
}

// ---------------------------------------------------------------------------
// 302.

void working_copies(i32 s = 1) { TRV_GMFHI(s); }

// With the last two coefficients at 0, χ reduces to α + β1 + β2/T, a form that 317 can take as its
// a and b. At 400 K the EB-PS pair has 0.1 + 0.2 + 60/400 = 0.45.
TEST(ConcentrationFloryHuggins, WithoutConcentrationTermsItIsModel317OnSegments) {
  PsSolution k(10.0);  // short chains: ln γ away from the bounds
  const double alpha = 0.1, beta1 = 0.2, beta2 = 60.0;
  hostsim::set_fh_concentration(k.eb, k.ps, {alpha, beta1, beta2, 0.0, 0.0});
  hostsim::set_fh_concentration(k.tol, k.ps, {0.05, 0.3, 20.0, 0.0, 0.0});
  hostsim::set_fh_concentration(k.eb, k.tol, {0.02, 0.0, 5.0, 0.0, 0.0});
  // Model 302 reads the working copies, so this must follow the inputs. It also fills the reverse
  // direction, which is left unset above.
  working_copies();
  PsSolution::chi(k.eb, k.ps, alpha + beta1, beta2);
  PsSolution::chi(k.tol, k.ps, 0.35, 20.0);
  PsSolution::chi(k.eb, k.tol, 0.02, 5.0);
  // Makes the sizes in 317 equal to DPN, the size that 302 works with, so that basis 2 is the
  // matching one.
  for (i32 c : {k.eb, k.tol, k.ps}) hostsim::set_fh_size(c, 1.0, 1.0);
  const Vector x = {0.5, 0.49, 0.01};
  const MonitorResult a = run(302, {k.eb, k.tol, k.ps}, x), b = run(317, {k.eb, k.tol, k.ps}, x, 2);
  // The tolerance is absolute for small values and relative for large ones, as the polymer's ln γ
  // can be much larger than the solvents'.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(a.lng[i], b.lng[i], 1e-12 * (1 + std::fabs(b.lng[i])));
  EXPECT_EQ(a.ker, 0);
}

TEST(ConcentrationFloryHuggins, TemperatureSlopeAndThePolymersFraction) {
  PsSolution k(20.0);
  hostsim::set_fh_concentration(k.eb, k.ps, {0.1, 0.2, 80.0, 3.0, 0.0});
  hostsim::set_fh_concentration(k.tol, k.ps, {0.05, 0.3, 20.0, 1.0, 0.0});
  hostsim::set_fh_concentration(k.eb, k.tol, {0.02, 0.0, 5.0, 0.0, 0.0});
  for (double psi : {0.0, 0.3}) {
    // Only ψ changes between the rounds. It is given in the (polymer, solvent) direction; the zero
    // in the other direction takes this value when the working copies are made.
    hostsim::set_fh_concentration(k.ps, k.eb, {0.1, 0.2, 80.0, 3.0, psi});
    hostsim::set_fh_concentration(k.ps, k.tol, {0.05, 0.3, 20.0, 1.0, psi});
    // Needed in every round: without it the second one would still run with ψ = 0.
    working_copies();
    const std::vector<i32> idx = {k.eb, k.ps, k.tol};
    const Vector x = {0.5, 0.004, 0.496};
    const double t = 380.0, dt = 1e-3;
    const MonitorResult r = run(302, idx, x, 1, t);
    const MonitorResult p = run(302, idx, x, 1, t + dt), m = run(302, idx, x, 1, t - dt);
    for (std::size_t i = 0; i < 3; ++i) {
      // A central difference over 2 mK serves as reference for the analytic slope, at fixed
      // composition.
      const double fd = (p.lng[i] - m.lng[i]) / (2 * dt);
      EXPECT_NEAR(r.dlng[i], fd, 1e-7 * (1 + std::fabs(fd))) << psi << " " << i;
    }
    // The solvent-polymer pair takes the polymer's fraction whichever is
    // listed first: the same values in any order.
    const MonitorResult q = run(302, {k.ps, k.tol, k.eb}, {x[1], x[2], x[0]}, 1, t);
    // The second list is PS, TOL, EB against EB, PS, TOL in the first, so its entries 0, 1 and 2
    // are compared with entries 1, 2 and 0.
    EXPECT_NEAR(q.lng[0], r.lng[1], 1e-12 * std::fabs(r.lng[1])) << psi;
    EXPECT_NEAR(q.lng[2], r.lng[0], 1e-12) << psi;
    EXPECT_NEAR(q.dlng[1], r.dlng[2], 1e-15) << psi;
  }
}

TEST(ConcentrationFloryHuggins, CalculationCodesAndTheBound) {
  PsSolution k(10.0);
  hostsim::set_fh_concentration(k.eb, k.ps, {0.1, 0.2, 80.0, 0.0, 0.2});
  working_copies();
  const std::vector<i32> idx = {k.eb, k.ps};
  const Vector x = {0.99, 0.01};
  // Flag one asks for values and flag two for slopes; the four runs cover all combinations at the
  // same state.
  const MonitorResult both = run(302, idx, x), values = run(302, idx, x, 1, 400.0, {1, 0}),
                      slopes = run(302, idx, x, 1, 400.0, {0, 1}), none = run(302, idx, x, 1, 400.0, {0, 0});
  EXPECT_EQ(values.lng, both.lng);
  // Unlike 317, this model writes zeros into an array that was not asked for, so the expected
  // content is 0 and not the unwritten marker.
  EXPECT_EQ(values.dlng, (Vector{0.0, 0.0}));
  EXPECT_EQ(slopes.lng, (Vector{0.0, 0.0}));
  EXPECT_EQ(slopes.dlng, both.dlng);
  EXPECT_EQ(none.lng, (Vector{0.0, 0.0}));
  EXPECT_EQ(none.dlng, (Vector{0.0, 0.0}));
  // A pure solvent with α = −31 on its (working-copy) diagonal: ln γ = α.
  EXPECT_TRUE(hostsim::printed_messages().empty());
  // Written straight into the working copy, because the set-up resets a diagonal to zero and would
  // discard the value.
  hostsim::set_pair_param(549, k.eb, k.eb, -31.0, 1, 1, {1, 1});
  const MonitorResult r = run(302, {k.eb}, {1.0});
  // The lower bound here is -30, not the -250 of model 317, so -31 is cut and reported as message
  // 1.
  EXPECT_EQ(r.lng[0], -30.0);
  ASSERT_EQ(hostsim::printed_messages().size(), 1u);
  EXPECT_EQ(hostsim::printed_messages()[0].call.number, 1);
  EXPECT_EQ(hostsim::printed_messages()[0].call.routine, "GMFLOR  ");
  EXPECT_EQ(hostsim::printed_messages()[0].call.cls, 4);
}

TEST(ConcentrationFloryHuggins, WhereOneMinusPsiWVanishes) {
  // ψ = 1 at a pure polymer, ψ = 2 at φ = 0.5: the bound, not a NaN.
  {
    PsSolution k;
    // The diagonal is set directly in the working copies, since the set-up would clear it. With w
    // = 1 and ψ = 1 the factor 1 − ψ·w is exactly 0.
    hostsim::set_pair_param(550, k.ps, k.ps, 0.5, 1, 1, {3, 1});
    hostsim::set_pair_param(551, k.ps, k.ps, 1.0, 1, 1, {1, 1});
    const MonitorResult r = run(302, {k.ps}, {1.0});
    EXPECT_EQ(r.lng[0], 30.0);
    EXPECT_TRUE(std::isfinite(r.dlng[0]));
  }
  {
    PsSolution k(400.0);
    // The same coefficients in both directions, so the working copies hold ψ = 2 whichever
    // direction is kept.
    hostsim::set_fh_concentration(k.eb, k.ps, {0.1, 0.2, 80.0, 0.0, 2.0});
    hostsim::set_fh_concentration(k.ps, k.eb, {0.1, 0.2, 80.0, 0.0, 2.0});
    working_copies();
    // 400/401 solvent segments against 400 · 1/401 polymer segments are equal amounts, hence the
    // half, and 1 − 2 · 0.5 = 0.
    const Vector x = {400.0 / 401.0, 1.0 / 401.0};  // φ2 = 0.5
    const MonitorResult r = run(302, {k.eb, k.ps}, x);
    for (double v : r.lng) EXPECT_TRUE(std::isfinite(v));
    // Weaker than the check on the values: a slope must not be NaN, but an infinite one is
    // accepted.
    for (double v : r.dlng) EXPECT_FALSE(std::isnan(v));
    EXPECT_EQ(r.lng[1], 30.0);
  }
}

// ---------------------------------------------------------------------------
// Set-ups.

TEST(FloryHugginsSetup, Fh01iMakesChiSymmetric) {
  // A zero counts as not given and takes the other direction without a warning. If both are given
  // and differ, (EB, PS) is kept and a warning follows; equal values pass silently.
  const struct {
    double ij, ji, kept;
    bool warned;
  } rows[] = {{0.0, 0.4, 0.4, false}, {0.3, 0.0, 0.3, false}, {0.3, 0.5, 0.3, true},
              {0.3, 0.3, 0.3, false}};
  for (bool silenced : {false, true}) {
    for (const auto& row : rows) {
      PsSolution k;
      // The second coefficient is twice the first, so one loop can expect e · kept for both, and
      // doubling is exact in binary. The trailing 2 selects the data set, as in the set-up call.
      hostsim::set_fh_chi(k.eb, k.ps, row.ij, 2 * row.ij, 2);
      hostsim::set_fh_chi(k.ps, k.eb, row.ji, 2 * row.ji, 2);
      hostsim::set_fh_chi(k.eb, k.eb, 0.7, 0.0, 2);
      // Suppresses the printing only: the loop below expects the same symmetric values in silenced
      // rounds.
      if (silenced) hostsim::set_global_word(30, 100);
      TRV_FH01I(2);
      for (int e = 1; e <= 2; ++e) {
        EXPECT_EQ(hostsim::fh_chi(k.eb, k.ps, e, 2), e * row.kept);
        EXPECT_EQ(hostsim::fh_chi(k.ps, k.eb, e, 2), e * row.kept);
      }
      EXPECT_EQ(hostsim::fh_chi(k.eb, k.eb, 1, 2), 0.7);  // the diagonal as it is
      const auto& printed = hostsim::printed_messages();
      // One warning per coefficient, so a pair that differs in both gives two, in the order of the
      // coefficients.
      ASSERT_EQ(printed.size(), row.warned && !silenced ? 2u : 0u);
      for (std::size_t m = 0; m < printed.size(); ++m) {
        EXPECT_EQ(printed[m].call.routine, "FH01I   ");
        EXPECT_EQ(printed[m].call.cls, 2);
        EXPECT_EQ(printed[m].call.number, static_cast<i32>(m + 1));
        EXPECT_EQ(printed[m].call.heading, 2);
        const std::string p = m == 0 ? "FHCHI/1" : "FHCHI/2";
        // The text is compared to the character: ids are padded to eight places and the kept value
        // has three decimals and an exponent, 0.300E+00 for the first coefficient and 0.600E+00
        // for the second.
        EXPECT_EQ(printed[m].lines,
                  (std::vector<std::string>{
                      "      " + p + " BINARY PARAMETERS FOR COMPONENTS \"EB      \"-\"PS      \"",
                      std::string("      NOT SYMMETRIC (DATA SET   2); VALUE ASSUMED = ") +
                          (m == 0 ? " 0.300E+00" : " 0.600E+00")}));
      }
    }
  }
}

TEST(FloryHugginsSetup, GmfhiWorkingCopiesAndMessages) {
  PsSolution k;
  const hostsim::FhConcentration ps_eb{0.1, 0.2, 80.0, 3.0, 0.4};  // (PS, EB): the lower index
  // Against the other direction, β1 (0.25 and 0.2) and ψ (0.5 and 0.4) disagree and are reported.
  // α and the fourth coefficient are zero here, so they are filled silently, and β2 agrees.
  const hostsim::FhConcentration eb_ps{0.0, 0.25, 80.0, 0.0, 0.5};
  const hostsim::FhConcentration tol_ps{0.0, 0.3, 0.0, 0.0, 0.0};  // one direction only
  const hostsim::FhConcentration diag{0.0, 0.0, 1.0, 0.0, 0.0};
  hostsim::set_fh_concentration(k.ps, k.eb, ps_eb);
  hostsim::set_fh_concentration(k.eb, k.ps, eb_ps);
  hostsim::set_fh_concentration(k.tol, k.ps, tol_ps);
  hostsim::set_fh_concentration(k.tol, k.tol, diag);
  // A non-zero diagonal has no meaning for a pair of unlike components: its α must be reported and
  // cleared in the working copy.
  hostsim::set_fh_concentration(k.eb, k.eb, {0.5, 0.0, 0.0, 0.0, 0.0});
  TRV_GMFHI(1);
  // The inputs are unchanged.
  EXPECT_EQ(hostsim::fh_concentration_input(k.ps, k.eb), ps_eb);
  // The set-up writes only to the working copies, so running it again starts from the same inputs.
  EXPECT_EQ(hostsim::fh_concentration_input(k.eb, k.ps), eb_ps);
  // (j, i) = (PS, EB) has the lower pair index; a zero there takes the other.
  const hostsim::FhConcentration kept{0.1, 0.2, 80.0, 3.0, 0.4};
  // The values come from (PS, EB), not from (EB, PS) as in FH01I, so the two set-ups resolve a
  // conflict in opposite directions. Keep this in mind when moving cases between the tests.
  EXPECT_EQ(hostsim::fh_concentration_working(k.eb, k.ps), kept);
  EXPECT_EQ(hostsim::fh_concentration_working(k.ps, k.eb), kept);
  EXPECT_EQ(hostsim::fh_concentration_working(k.ps, k.tol), tol_ps);
  EXPECT_EQ(hostsim::fh_concentration_working(k.tol, k.ps), tol_ps);
  EXPECT_EQ(hostsim::fh_concentration_working(k.tol, k.tol), hostsim::FhConcentration{});
  EXPECT_EQ(hostsim::fh_concentration_working(k.eb, k.eb), hostsim::FhConcentration{});
  // Messages: EB's diagonal α (1), then EB-PS's β1 (5) and ψ (6), then TOL's
  // diagonal β2 (2).
  const auto& printed = hostsim::printed_messages();
  ASSERT_EQ(printed.size(), 4u);
  // The order shows how the set-up walks: a component's diagonal first, then its pairs, then the
  // next component. TOL-PS gives no message because only one direction is set.
  const i32 numbers[] = {1, 5, 6, 2};
  for (std::size_t m = 0; m < 4; ++m) {
    EXPECT_EQ(printed[m].call.number, numbers[m]);
    EXPECT_EQ(printed[m].call.routine, "GMFHI   ");
    EXPECT_EQ(printed[m].call.cls, 3);
  }
  EXPECT_EQ(printed[0].lines, (std::vector<std::string>{
                                  "      ALPHFH  (    1 ) SYMMETRIC FLORY-HUGGINS PARAMETERS",
                                  "      ARE NOT ZERO FOR THE PAIR \"EB      \" : \"EB      \".",
                                  "      VALUES ARE RESET TO ZERO."}));
  EXPECT_EQ(printed[1].lines, (std::vector<std::string>{
                                  "      BETHFH  (    1 ) SYMMETRIC FLORY-HUGGINS PARAMETERS",
                                  "      ARE NOT EQUAL FOR THE PAIR \"EB      \" : \"PS      \".",
                                  "      THE FIRST NON-ZERO ENTRY IS USED FOR BOTH."}));
  // The number in brackets is the coefficient within BETHFH, so β2 appears as 2 under the same
  // name as β1.
  EXPECT_EQ(printed[3].lines[0], "      BETHFH  (    2 ) SYMMETRIC FLORY-HUGGINS PARAMETERS");
  EXPECT_EQ(printed[3].lines[1], "      ARE NOT ZERO FOR THE PAIR \"TOL     \" : \"TOL     \".");
}

}  // namespace
