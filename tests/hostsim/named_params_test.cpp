// Self-tests of the emulated host's named parameter arrays (WDL_IFCMNC).
#include <gtest/gtest.h>

#include <cstring>

#include "host/wendal.h"
#include "hostsim/hostsim.h"

using trv::host::B;

namespace {

class NamedParams : public ::testing::Test {
 protected:
  void SetUp() override { hostsim::reset(); }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }
};

double element(const char* name, int i) {
  const std::int32_t o = WDL_IFCMNC(name, static_cast<std::int32_t>(std::strlen(name)));
  return B(o + i);
}

TEST_F(NamedParams, PerComponentAndPairArraysFollowTheDataSetLayout) {
  const auto a = hostsim::add_component("A", 10.0);
  const auto b = hostsim::add_component("B", 20.0);
  const auto c = hostsim::add_component("C", 30.0);
  hostsim::set_named_param("SLTSTR", b, 500.0, 2);
  hostsim::set_named_pair_param("SLKIJ", a, c, 0.01, 1);
  hostsim::set_named_pair_param("SLKIJ", c, b, 0.03, 2);
  // Per component: element (s-1)·NCOMP + i; per pair (s-1)·NCOMP² + (j-1)·NCOMP + i.
  EXPECT_EQ(element("SLTSTR", 3 + b), 500.0);
  EXPECT_EQ(element("SLKIJ", 2 * 3 + a), 0.01);
  EXPECT_EQ(element("SLKIJ", 9 + 1 * 3 + c), 0.03);
  EXPECT_EQ(element("SLKIJ", 1 * 3 + c), 0.0);
  // "MW" holds the molecular weights in every data set held.
  for (int set = 1; set <= 2; ++set)
    for (std::int32_t k = 1; k <= 3; ++k) EXPECT_EQ(element("MW", (set - 1) * 3 + k), 10.0 * k);
  // The name may come blank-padded, with its length.
  EXPECT_EQ(WDL_IFCMNC("MW      ", 8), WDL_IFCMNC("MW", 2));
}

TEST_F(NamedParams, ValuesTheLibraryWroteSurviveANewLayout) {
  const auto a = hostsim::add_component("A", 10.0);
  hostsim::declare_named_param("TSTARL", 1.0e35);
  const std::int32_t before = WDL_IFCMNC("TSTARL", 6);
  B(before + a) = 415.0;  // as a model writes its working value
  const auto b = hostsim::add_component("B", 20.0);  // moves every array
  hostsim::set_named_param("SLTSTR", b, 1.0, 3);     // and so do more data sets
  EXPECT_NE(WDL_IFCMNC("TSTARL", 6), before);
  EXPECT_EQ(hostsim::named_param("TSTARL", a), 415.0);
  EXPECT_EQ(hostsim::named_param("TSTARL", b), 1.0e35);     // the fill value
  EXPECT_EQ(hostsim::named_param("TSTARL", a, 3), 1.0e35);
  EXPECT_EQ(hostsim::named_data_sets(), 3);
}

TEST_F(NamedParams, AnUnknownNameIsAProtocolError) {
  hostsim::add_component("A", 10.0);
  EXPECT_EQ(WDL_IFCMNC("NOSUCH", 6), 0);
  ASSERT_EQ(hostsim::protocol_errors().size(), 1u);
  hostsim::reset();
}

}  // namespace
