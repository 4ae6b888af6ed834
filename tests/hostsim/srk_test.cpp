// The emulated host's cubic-equation-of-state services: the SRK arrays, the
// alpha function against Soave's and Mathias and Copeman's forms and its
// derivatives against central differences, the ln γ array's layout and
// kembra's flag areas.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "host/kembra.h"
#include "host/numok.h"
#include "host/wendal.h"
#include "hostsim/hostsim.h"

namespace {

using i32 = std::int32_t;

class HostsimSrk : public ::testing::Test {
 protected:
  void SetUp() override { hostsim::reset(); }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }
};

// Entry k of each vector belongs to the k-th component of the index list, not to component k.
struct AlphaResult {
  std::vector<double> v, d, d2;
};
// Evaluates the host's alpha function for the listed components at one temperature. The values in
// v are square roots of alpha, as the Soave test shows by squaring them, so d and d2 are the
// temperature derivatives of that root.
AlphaResult alpha(double t, const std::vector<i32>& idx, i32 option, int set = 1) {
  const i32 n = static_cast<i32>(idx.size());
  AlphaResult r{std::vector<double>(idx.size()), std::vector<double>(idx.size()),
                std::vector<double>(idx.size())};
  const i32 kdiag = 4;
  const auto name = trv::host::name8("ESRKS");
  // The data set is chosen only by where the four parameter slices start; no set number is passed.
  KMB_ESALFA(t, 1.0e5, n, idx.data(), r.v.data(), r.d.data(), r.d2.data(), option, kdiag,
             hostsim::id_table(), hostsim::id_table(), name.w, hostsim::param_array(424, set),
             hostsim::param_array(145, set), hostsim::param_array(516, set),
             hostsim::param_array(517, set));
  return r;
}

TEST_F(HostsimSrk, TheArraysOfADataSet) {
  const i32 c = hostsim::add_component("C6", 86.18);
  const i32 d = hostsim::add_component("C7", 100.2);
  // Data set 2 is used throughout, so an accessor that ignored the set would read the wrong
  // elements.
  hostsim::set_srk(c, {507.6, 3.025e6, 0.301}, 2);
  hostsim::set_srk(d, {540.2, 2.74e6, hostsim::kNone}, 2);
  const double r = hostsim::config().gas_constant;
  EXPECT_DOUBLE_EQ(hostsim::param(424, c, 1, 2), 507.6);
  EXPECT_DOUBLE_EQ(hostsim::param(332, c, 1, 2), 3.025e6);
  EXPECT_DOUBLE_EQ(hostsim::param(322, c, 1, 2), 0.301);
  // An acentric factor given as kNone is stored as the host's missing value.
  EXPECT_DOUBLE_EQ(hostsim::param(322, d, 1, 2), hostsim::config().rmiss);
  // The SRK constants follow from the critical point: a = 0.42748025·R²Tc²/Pc here and b =
  // 0.08664035·R·Tc/Pc below.
  EXPECT_DOUBLE_EQ(hostsim::param(513, c, 1, 2), 0.42748025 * r * r * 507.6 * 507.6 / 3.025e6);
  EXPECT_DOUBLE_EQ(hostsim::param(144, c, 1, 2), 0.08664035 * r * 507.6 / 3.025e6);
  EXPECT_EQ(hostsim::param(627, c, 1, 2), 0.0);
  // What the work array holds, where the library reads it.
  EXPECT_DOUBLE_EQ(trv::host::component_param(424, d, 1, 2), 540.2);
  // Array 516 has three elements per component, hence the stride; no alpha constants were set, so
  // the first reads as missing.
  EXPECT_DOUBLE_EQ(hostsim::param_array(516, 2)[3 * (d - 1)], hostsim::config().rmiss);
}

TEST_F(HostsimSrk, SoavesAlphaFromTheAcentricFactorOfTheSliceHanded) {
  const i32 c = hostsim::add_component("C6", 86.18);
  // The two sets differ only in the acentric factor, so a result from the wrong slice shows at
  // once.
  hostsim::set_srk(c, {500.0, 3.0e6, 0.2}, 1);
  hostsim::set_srk(c, {500.0, 3.0e6, 0.4}, 2);
  const double t = 350.0, q = 1.0 - std::sqrt(t / 500.0);
  for (int set : {1, 2}) {
    // m is 0.78776 for w = 0.2 and 1.08144 for w = 0.4, far enough apart to tell the slices from
    // each other.
    const double w = set == 1 ? 0.2 : 0.4, m = 0.480 + 1.574 * w - 0.176 * w * w;
    const AlphaResult a = alpha(t, {c}, 1, set);
    EXPECT_NEAR(a.v[0] * a.v[0], std::pow(1.0 + m * q, 2), 1e-14);
  }
  // The host records the set it recognised from the slices, here the 2 of the last pass.
  EXPECT_EQ(hostsim::host_model_calls().back().nset, 2);
  EXPECT_EQ(hostsim::host_model_calls().back().arrays[0], (hostsim::HostArray{424, 2}));
}

TEST_F(HostsimSrk, MathiasCopemanKeepsOnlyItsLinearTermAboveTc) {
  const i32 c = hostsim::add_component("CO2", 44.01);
  hostsim::set_srk(c, {304.2, 7.38e6, hostsim::kNone});
  hostsim::set_srk_alpha_constants(c, {0.8, -0.3, 0.5});
  // One temperature on each side of Tc = 304.2. At 400 K, q is about -0.1467 and the linear term
  // alone gives about 0.8826.
  for (double t : {250.0, 400.0}) {
    const double q = 1.0 - std::sqrt(t / 304.2);
    const double expected = t > 304.2 ? 1.0 + 0.8 * q : 1.0 + 0.8 * q - 0.3 * q * q + 0.5 * q * q * q;
    EXPECT_NEAR(alpha(t, {c}, 2).v[0], expected, 1e-14);
  }
}

TEST_F(HostsimSrk, AlphaDerivativesAgreeWithCentralDifferences) {
  const i32 c = hostsim::add_component("C6", 86.18);
  const i32 d = hostsim::add_component("CO2", 44.01);
  hostsim::set_srk(c, {507.6, 3.025e6, 0.301});
  hostsim::set_srk(d, {304.2, 7.38e6, hostsim::kNone});
  hostsim::set_srk_alpha_constants(d, {0.8, -0.3, 0.5});
  for (i32 option : {1, 2}) {
    // Option 2 needs the alpha constants, which only d has, so c is left out there.
    const std::vector<i32> idx = option == 1 ? std::vector<i32>{c, d} : std::vector<i32>{d};
    // Option 1 works from the acentric factor, which d was first given as missing.
    if (option == 1) hostsim::set_srk(d, {304.2, 7.38e6, 0.225});
    // No t ± h interval contains either critical temperature, 304.2 or 507.6. A difference taken
    // across Tc would mix the two branches of the Mathias-Copeman form.
    for (double t : {200.0, 350.0, 600.0}) {
      SCOPED_TRACE(testing::Message() << "option " << option << ", " << t << " K");
      const double h = 1e-3 * t;
      const AlphaResult a = alpha(t, idx, option), up = alpha(t + h, idx, option),
                        down = alpha(t - h, idx, option);
      for (std::size_t k = 0; k < idx.size(); ++k) {
        // The small absolute term keeps the tolerance above zero when the derivative itself is
        // nearly zero.
        EXPECT_NEAR(a.d[k], (up.v[k] - down.v[k]) / (2 * h), 1e-6 * std::fabs(a.d[k]) + 1e-12);
        // The second derivative is compared with differences of the first, which lose less to
        // rounding than second differences of the values would.
        EXPECT_NEAR(a.d2[k], (up.d[k] - down.d[k]) / (2 * h), 1e-5 * std::fabs(a.d2[k]) + 1e-14);
      }
    }
  }
}

TEST_F(HostsimSrk, TheLnGammaArrayHoldsItsDerivativesWhereNumokSays) {
  const std::vector<double> a = hostsim::ln_gamma_array({0.1, 0.2}, {-1e-3, -2e-3}, {1e-5, 2e-5});
  // The offsets come from the host and are counted from the values, so component k's slope is at
  // a[k + w11 - 1] in zero-based terms.
  const i32 w11 = trv::host::ppsclr::ln_gamma_slope_after();
  const i32 w12 = trv::host::ppsclr::ln_gamma_curvature_after();
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(a[k - 1], 0.1 * k);
    EXPECT_EQ(a[k + w11 - 1], -1e-3 * k);
    EXPECT_EQ(a[k + w12 - 1], 1e-5 * k);
  }
  // An offset of 2 would place the slopes directly behind the two values.
  EXPECT_NE(w11, 2);  // a gap, so that a reader that ignores the offsets is caught
}

TEST_F(HostsimSrk, KembrasAreasStartCleared) {
  const hostsim::EosFlags f = hostsim::eos_flags();
  EXPECT_EQ(f.eoslog, std::vector<i32>(24, 0));
  EXPECT_TRUE(f.dphidp_untouched);
  // Storing a zero already counts as touching the area, so its initial content cannot be zero
  // there.
  KMB_DPHIDP[17] = 0;
  EXPECT_FALSE(hostsim::eos_flags().dphidp_untouched);
}

}  // namespace
