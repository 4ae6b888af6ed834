// The emulated host's electrolyte pieces: felgra's integer list search and
// the slice checks of the norbel routines.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/felgra.h"
#include "host/norbel.h"
#include "hostsim/hostsim.h"

namespace {

using i32 = std::int32_t;

TEST(Electrolyte, IntegerListSearchGivesTheFirstPosition) {
  const i32 list[] = {7, 3, 9, 3, 5, 9};
  const i32 one = 1, two = 2, n6 = 6, n3 = 3, n2 = 2;
  EXPECT_EQ(FGR_KIVEC(3, list, one, n6), 2);
  EXPECT_EQ(FGR_KIVEC(9, list, one, n6), 3);
  EXPECT_EQ(FGR_KIVEC(4, list, one, n6), 0);
  EXPECT_EQ(FGR_KIVEC(5, list, two, n3), 3);  // every second entry: 7, 9, 5
  EXPECT_EQ(FGR_KIVEC(5, list, one, n2), 0);  // only the first two are searched
}

TEST(Electrolyte, SlicesMustLieInTheScratchAndNotOverlap) {
  hostsim::reset();
  const i32 a = hostsim::add_component("A", 18.0), b = hostsim::add_component("B", 46.0);
  hostsim::set_electrolyte_solvent(a, 78.0, 0.018);
  hostsim::PropertyCallInput in;
  in.n = 2;
  in.p9 = 2;
  in.w10 = 40;
  in.w11 = 40;
  hostsim::set_property_call(in);
  double* w10 = hostsim::property_w10();
  i32* w11 = hostsim::property_w11();
  ASSERT_NE(w10, nullptr);
  ASSERT_NE(w11, nullptr);
  w10[0] = 0.6;
  w10[1] = 0.4;
  i32* species = w11 + 14;  // past the 7·P9 words left to the host
  species[0] = a;
  species[1] = b;
  species[2] = 1;  // the solvent list
  double d1 = 0.0, d2 = 0.0;
  const i32 nsp = 2, nsolv = 1, kdiag = 4;
  const double t = 298.15, p = 1e5;
  const double* eps = hostsim::param_array(29);
  NRB_DICOMP(t, p, nsp, nsolv, w10, species, species + 2, d1, d2, kdiag, eps, nullptr, nullptr);
  EXPECT_TRUE(hostsim::protocol_errors().empty());
  EXPECT_DOUBLE_EQ(d1, 78.0);
  // The solvent list inside the species list; a slice in the host's words;
  // an x outside W10.
  NRB_DICOMP(t, p, nsp, nsolv, w10, species, species + 1, d1, d2, kdiag, eps, nullptr, nullptr);
  EXPECT_EQ(hostsim::protocol_errors().size(), 1u);
  NRB_DICOMP(t, p, nsp, nsolv, w10, w11, species + 2, d1, d2, kdiag, eps, nullptr, nullptr);
  EXPECT_EQ(hostsim::protocol_errors().size(), 2u);
  const std::vector<double> outside = {0.6, 0.4};
  NRB_DICOMP(t, p, nsp, nsolv, outside.data(), species, species + 2, d1, d2, kdiag, eps, nullptr,
             nullptr);
  EXPECT_EQ(hostsim::protocol_errors().size(), 3u);
  EXPECT_TRUE(hostsim::property_scratch_intact());
  w10[40] = 1.0;  // past W10
  EXPECT_FALSE(hostsim::property_scratch_intact());
}

}  // namespace
