// The emulated host's UNIFAC: GM11's component parameters from the
// group-count matrix, and GM12's scratch slices held to the call's W10.
#include <gtest/gtest.h>

#include <vector>

#include "host/morvath.h"
#include "host/wendal.h"
#include "hostsim/hostsim.h"

namespace {

using i32 = std::int32_t;

TEST(HostUnifac, ComponentParametersFromTheGroupCounts) {
  hostsim::reset();
  const i32 a = hostsim::add_component("ACETONE", 58.08), b = hostsim::add_component("NOGROUPS", 10.0);
  hostsim::set_unifac_groups({{1, 1, 0.9011, 0.848}, {18, 9, 1.6724, 1.488}});
  hostsim::set_param(223, b, 7.0);
  // GM11 reads the matrix as the packing left it.
  const std::int64_t o = hostsim::param_offset(233);
  trv::host::B(o + 1) = 1.0;  // group 1 in component 1
  trv::host::B(o + 2) = 1.0;  // group 2 in component 1
  MRV_GM11(1);
  EXPECT_NEAR(hostsim::param_array(223)[a - 1], 0.9011 + 1.6724, 1e-15);
  EXPECT_NEAR(hostsim::param_array(221)[a - 1], 0.848 + 1.488, 1e-15);
  EXPECT_EQ(hostsim::param_array(223)[b - 1], 7.0);  // no groups: kept
  EXPECT_NEAR(hostsim::param_array(225)[0], 0.848 / (0.848 + 1.488), 1e-15);
  EXPECT_EQ(trv::host::ncomp_area().word(13), 2);
  EXPECT_TRUE(hostsim::protocol_errors().empty());
}

TEST(HostUnifac, SlicesOutsideW10OrOverlappingAreRefused) {
  hostsim::reset();
  const i32 a = hostsim::add_component("A", 50.0);
  hostsim::set_unifac_groups({{1, 1, 0.9011, 0.848}});
  hostsim::PropertyCallInput in;
  in.n = 1;
  in.w10 = 13;
  hostsim::set_property_call(in);
  double* w = hostsim::property_w10();
  std::vector<double> outside(16, 0.0);
  double* s[13];
  for (int k = 0; k < 13; ++k) s[k] = w + k;
  const double t = 300.0, x = 1.0;
  double res[2], res2[2];
  i32 ker = 0;
  const auto call = [&] {
    const double* p = hostsim::param_array(223);
    MRV_GM12(t, &x, 1, 0, 0, &a, &a, &a, p, p, p, p, p, p, p, p, p, p, p, 1, hostsim::id_table(),
             s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], s[10], s[11], s[12], 1, 1,
             4, res, res2, res + 1, res2 + 1, 1, ker);
  };
  call();
  EXPECT_TRUE(hostsim::protocol_errors().empty());
  s[4] = s[3];  // two slices on one element
  call();
  EXPECT_EQ(ker, 1);
  EXPECT_EQ(hostsim::protocol_errors().size(), 1u);
  s[4] = outside.data();
  call();
  EXPECT_EQ(hostsim::protocol_errors().size(), 2u);
}

}  // namespace
