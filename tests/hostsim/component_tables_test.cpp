// Self-tests of the emulated host: WDL_NCOMP words 3 and 12, FGR_AVEMW and
// the mass-balance settings block.
#include <gtest/gtest.h>

#include "host/felgra.h"
#include "host/wendal.h"
#include "hostsim/hostsim.h"

namespace {

// Each test starts from a reset host and must end with no recorded protocol error. The tests write
// through hostsim, by adding components or setting words, and read the result back through the
// host's own accessors and routines, so both views of the same tables are checked against each
// other.
class ComponentTables : public ::testing::Test {
 protected:
  void SetUp() override { hostsim::reset(); }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }
};

TEST_F(ComponentTables, SecondCountIsNcompUnlessSetAndSetWordsOutliveNewComponents) {
  hostsim::add_component("A", 10.0);
  EXPECT_EQ(hostsim::area_word(WDL_NCOMP, 3), 1);
  hostsim::add_component("B", 20.0);
  EXPECT_EQ(hostsim::area_word(WDL_NCOMP, 3), 2);
  // Both words are set before C is added, so the next add_component could overwrite them. Word 3
  // must stay 5 instead of following the count to 3, while ncomp() does become 3.
  hostsim::set_ncomp_word(3, 5);
  hostsim::set_ncomp_word(12, 2);
  hostsim::add_component("C", 30.0);
  EXPECT_EQ(hostsim::area_word(WDL_NCOMP, 3), 5);
  EXPECT_EQ(trv::host::solvent_component(), 2);
  EXPECT_EQ(trv::host::ncomp(), 3);
  EXPECT_THROW(hostsim::set_ncomp_word(1, 7), std::invalid_argument);
}

TEST_F(ComponentTables, MeanMolecularWeightOfAPackedComposition) {
  hostsim::add_component("A", 10.0);
  const std::int32_t b = hostsim::add_component("B", 20.0);
  const std::int32_t c = hostsim::add_component("C", 40.0);
  // The list is not in component order, so each weight has to be looked up through idx: 0.25·40 +
  // 0.75·20 = 25.
  const std::int32_t idx[] = {c, b};
  const double x[] = {0.25, 0.75};
  EXPECT_DOUBLE_EQ(FGR_AVEMW(2, idx, x), 0.25 * 40.0 + 0.75 * 20.0);
  EXPECT_EQ(FGR_AVEMW(0, idx, x), 0.0);
}

TEST_F(ComponentTables, MassBalanceSettingsHangFromWord66OfTheMasterBlock) {
  const auto master = trv::host::locate_ints(hostsim::master_block_label());
  EXPECT_EQ(master(66), 0);
  const std::int32_t label = hostsim::mass_balance_settings(1, 0.8);
  EXPECT_EQ(master(66), label);
  const auto settings = trv::host::locate_mixed(label);
  EXPECT_EQ(settings.word(0), 1);
  EXPECT_EQ(static_cast<double>(settings.real(2)), 0.8);
  hostsim::clear_mass_balance_settings();
  EXPECT_EQ(master(66), 0);
}

}  // namespace
