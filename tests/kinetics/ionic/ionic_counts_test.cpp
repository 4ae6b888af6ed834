// The ionic model with the counts at their edges (no active-species types,
// no monomers) and the attribute hook on per-type attributes.
#include <gtest/gtest.h>

#include "tests/kinetics/ionic/ionic_case.h"

namespace {

using iotest::Case;
using iotest::Result;
using iotest::State;
using i32 = std::int32_t;

hostsim::Rate rate(double k0) { return {k0, 0.0, 0.0, 298.15}; }

class IonicCounts : public ::testing::Test {
 protected:
  void SetUp() override { trv::kinetics::IOCIPP(); }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }
};

// NSITE = 0: no chain attribute is read or required, no message; the
// species reactions without a type (dissociation) still run.
TEST_F(IonicCounts, WithoutActiveSpeciesTypesNoChainIsRead) {
  Case c;
  c.nsite = 0;
  c.components({{"DIMER", 200.0}, {"BULI", 100.0}, {"STY", 104.15}}, {{"STY-SEG", 104.15}}, 5000.0);
  auto set = hostsim::ionic_set("NOTYPES");
  set.species('A', "DIMER").species('B', "BULI").monomer("STY", "STY-SEG").polymer("PS").sites(0);
  set.init_dissoc("DIMER", "BULI", rate(0.5), rate(0.0), 2);
  State st;
  st.amount = {{"DIMER", 0.2}, {"BULI", 0.1}, {"STY", 0.7}, {"PS", 0.0}};
  const Result r = c.run(set.pack(), st);  // the polymer carries no attribute at all
  EXPECT_TRUE(hostsim::check_calls().empty());
  EXPECT_NEAR(r.rate("DIMER"), -0.5 * 0.2, 1e-15);
  EXPECT_NEAR(r.rate("BULI"), 2 * 0.5 * 0.2, 1e-15);
  EXPECT_EQ(r.rate("STY"), 0.0);
}

// NMON = 0: the core still runs (the per-type moments are read and
// required), and the initiators still ionize.
TEST_F(IonicCounts, WithoutMonomersTheCoreStillRuns) {
  Case c;
  c.components({{"BULI", 100.0}, {"COI", 50.0}, {"STY", 104.15}}, {{"STY-SEG", 104.15}}, 5000.0);
  auto set = hostsim::ionic_set("NOMONOMER");
  set.species('B', "BULI").species('C', "COI").polymer("PS").sites(1);
  set.ionization(1, "BULI", "COI", rate(2.0), rate(0.0), 1, 1);
  State st;
  st.amount = {{"BULI", 0.1}, {"COI", 0.2}, {"STY", 0.7}, {"PS", 0.0}};
  st.polymer = {{"SZMOM", {0.0}}};
  st.centres_on = "BULI";
  st.initiator = {{"P0FLOW", {0.0}}, {"CIONFLOW", {0.0}}};
  const Result r = c.run(set.pack(), st);
  const double ion = 2.0 * 0.1 * 0.2;
  EXPECT_NEAR(r.rate("BULI"), -ion, 1e-15);
  EXPECT_NEAR(r.rate("COI"), -ion, 1e-15);
  EXPECT_NEAR(r.attr("BULI", "P0FLOW"), ion, 1e-15);
  EXPECT_NEAR(r.attr("BULI", "CIONFLOW"), ion, 1e-15);
  // The zeroth moment is required even so.
  Case d;
  d.components({{"BULI", 100.0}, {"COI", 50.0}, {"STY", 104.15}}, {{"STY-SEG", 104.15}}, 5000.0);
  st.polymer.clear();
  auto set2 = hostsim::ionic_set("NOMONOMER");
  set2.species('B', "BULI").species('C', "COI").polymer("PS").sites(1);
  d.run(set2.pack(), st);
  ASSERT_EQ(hostsim::printed_messages().size(), 1u);
  EXPECT_EQ(hostsim::printed_messages()[0].call.number, 1);
}

// The single-site attribute hook names are the free-radical hook's; the
// per-site ATFLOW and every per-type attribute stay the set's.
TEST_F(IonicCounts, AttributeHookKeepsPerTypeAttributes) {
  Case c;
  c.components({{"BULI", 100.0}, {"STY", 104.15}}, {{"STY-SEG", 104.15}}, 5000.0);
  const auto packed = hostsim::ionic_set("HOOK").polymer("PS").pack();
  const i32 ps = hostsim::component("PS");
  for (const char* name : {"ATFLOW", "LSEFLOW", "SZMOM", "SFLOW", "LSMOM", "TMOM"}) hostsim::add_attribute(ps, name, 1);
  const i32 want[] = {1, 1, 1, 0, 0, 0};
  for (i32 a = 1; a <= 6; ++a) {
    i32 flag = 7;
    TRV_IOCAPK(packed.k(), packed.r(), 0, 0, ps, a, flag);
    EXPECT_EQ(flag, want[a - 1]) << a;
  }
}

}  // namespace
