// The emulated host's van Krevelen group record and parameter arrays.
#include <gtest/gtest.h>

#include "host/wendal.h"
#include "hostsim/hostsim.h"

namespace {

namespace host = trv::host;

TEST(VanKrevelenRecord, ListTableRecordAndTablesInTheOrderGiven) {
  hostsim::reset();
  const auto s1 = hostsim::add_component("S1", 100.0, hostsim::Kind::Segment);
  const auto s2 = hostsim::add_component("S2", 50.0, hostsim::Kind::Segment);
  const auto p = hostsim::add_component("P", 1.0e4, hostsim::Kind::Polymer);
  hostsim::build_polymers_record({{{s1, 1}, {s2, 2}}, {p}, {}, {}, 0});
  // Until a segment has van Krevelen data, asking for one of its parameter arrays throws.
  EXPECT_THROW(hostsim::param_array(543), std::logic_error);
  // s2 is set before s1 so that the order of the calls can be told from the order of the
  // components.
  hostsim::set_van_krevelen(s2, {.vw = 0.02, .tg = 200.0});
  hostsim::set_van_krevelen(s1, {.vw = 0.05, .b = 7.0});
  const auto vk = hostsim::van_krevelen_label();
  EXPECT_EQ(host::IB(WDL_LOCATI(hostsim::polymers_label()) + 3), vk);
  const auto list = hostsim::block_ints(host::IB(WDL_LOCATI(vk) + 1));
  // The count comes first, then the segments in the order their data arrived.
  EXPECT_EQ(list, (std::vector<std::int32_t>{2, s2, s1}));
  const auto tables = hostsim::block_ints(host::IB(WDL_LOCATI(vk) + 2));
  EXPECT_EQ(tables[1], 0);
  EXPECT_EQ(tables[5], 0);
  // Each table has one entry per listed segment in the list's order, so s2's 0.02 precedes s1's
  // 0.05; a value not given reads kNone.
  EXPECT_EQ(hostsim::block_reals(tables[2]), (std::vector<double>{0.02, 0.05}));
  EXPECT_EQ(hostsim::block_reals(tables[7]), (std::vector<double>{hostsim::kNone, 7.0}));
  EXPECT_EQ(hostsim::block_reals(tables[8]), (std::vector<double>{200.0, hostsim::kNone}));

  // Four elements per component and two data sets, all filled before one is set.
  hostsim::fill_param(574, hostsim::kNone, {4, 2});
  hostsim::set_param(574, s2, 3.0, 2, 2);
  const double* set2 = hostsim::param_array(574, 2);
  // Element 2 of component s2 lies at (s2 - 1)·4 + 1 from the set's start, index 5 when s2 is 2.
  EXPECT_EQ(set2[(s2 - 1) * 4 + 1], 3.0);
  EXPECT_EQ(set2[0], hostsim::kNone);
  const std::int32_t* ids = hostsim::id_table();
  // Each component's name takes two words, hence the stride of 2 and the eight characters.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(ids + 2 * (s2 - 1)), 8), "S2      ");
}

}  // namespace
