// The ionic entry's and core's checks and choices: the reacting phase, the
// messages of missing attributes, the POLYMERS record, the species-table
// capacity, entries the set cannot hold, monomers without a listed segment,
// and the hooks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "components/polymers_record.h"
#include "hostsim/flash_state.h"
#include "tests/kinetics/ionic/ionic_case.h"

namespace {

using iotest::Case;
using iotest::Result;
using iotest::State;
using i32 = std::int32_t;

hostsim::Rate rate(double k0) { return {k0, 0.0, 0.0, 298.15}; }

class IonicChecks : public ::testing::Test {
 protected:
  void SetUp() override { trv::kinetics::IOCIPP(); }
  void TearDown() override {
    for (const auto& e : hostsim::protocol_errors()) ADD_FAILURE() << e;
  }

  void living_styrene(bool with_record = true) {
    c.v = 0.5;
    c.components({{"BULI", 64.06}, {"STY", 104.15}, {"THF", 72.11}}, {{"STY-SEG", 104.15}}, 5000.0,
                 with_record);
  }
  hostsim::IonicSet styrene_set() const {
    auto set = hostsim::ionic_set("LIVING");
    set.species('B', "BULI").monomer("STY", "STY-SEG").polymer("PS").sites(1);
    set.direct_initiation(1, "BULI", "STY", rate(5.0), 0).propagation(1, "STY-SEG", "STY", rate(100.0));
    return set;
  }
  State state() const {
    State st;
    st.amount = {{"BULI", 0.01}, {"STY", 1.0}, {"THF", 0.9}, {"PS", 0.09}};
    st.polymer = iotest::zero_chains(1, 1);
    st.polymer["LSEFLOW"] = {1e-3};
    st.polymer["LSSFLOW"] = {0.09};
    st.polymer["SSFLOW"] = {0.09};
    st.polymer["SZMOM"] = {1e-3};
    return st;
  }
  Case c;
};

// Vapour fraction 1: the vapour volume (kinetics 23) and the ideal-gas
// molar volume; 0: the liquid (24); between: the liquid of the last flash,
// (1 - β) of the stream, at the flash's composition.
TEST_F(IonicChecks, ReactingPhaseByVapourFraction) {
  living_styrene();
  auto set = hostsim::ionic_set("PHASE");
  set.species('B', "BULI").monomer("STY", "STY-SEG").polymer("PS").sites(1);
  set.direct_initiation(1, "BULI", "STY", rate(5.0), 0);
  const auto packed = set.pack();
  const double k = 5.0, T = 298.15, P = 1.0e5;
  struct Row {
    double beta;
    double want;  // -rate(BULI)
  };
  State st = state();
  const double n = 2.0;  // total amount
  const double V = n * c.v;  // both volumes the case passes
  const double gas = hostsim::config().gas_constant;
  // The flash left 0.3 vapour and a liquid of BULI 0.02, STY 0.98 (THF, PS absent).
  hostsim::set_last_flash({.vapour_fraction = 0.3,
                           .components = {hostsim::component("BULI"), hostsim::component("STY")},
                           .liquid = {0.02, 0.98},
                           .vapour = {}});
  const double yb = 0.01 / n, ys = 1.0 / n;
  for (const Row& row : {Row{1.0, V * k * (yb * P / (gas * T)) * (ys * P / (gas * T))},
                         Row{0.0, V * k * (yb / c.v) * (ys / c.v)},
                         Row{0.5, V * k * (0.02 / c.v) * (0.98 / c.v)}}) {
    st.vapour_fraction = row.beta;
    const Result r = c.run(packed, st);
    EXPECT_NEAR(-r.rate("BULI"), row.want, 1e-12 * row.want) << row.beta;
  }
  // A single-phase stream without flow: every concentration 0.
  st.vapour_fraction = 0.0;
  for (auto& [id, a] : st.amount) a = 0.0;
  st.amount["THF"] = 1e-30;
  EXPECT_EQ(c.run(packed, st).rate("BULI"), 0.0);
}

// A required attribute the polymer lacks stops the call with its message;
// the rate vectors keep what the caller put there.
TEST_F(IonicChecks, MissingChainAttributesStopTheCallWithTheirMessage) {
  struct Row {
    std::string missing;
    bool associate, couple;
    i32 number;
    std::vector<std::string> lines;
  };
  const std::vector<Row> rows = {
      {"LSEFLOW", false, false, 5,
       {"      **ERROR - THE LSEFLOW ATTRIBUTE MUST BE DEFINED FOR THE POLYMER",
        "                  COMPONENT. PLEASE UPDATE THE INPUT FILE AND TRY AGAIN."}},
      {"ASEFLOW", true, false, 5,
       {"      **ERROR - THE ASEFLOW ATTRIBUTE MUST BE DEFINED FOR THE POLYMER",
        "                  COMPONENT WHEN USING POLYMER ASSOCIATION REACTION."}},
      {"DSEFLOW", false, true, 5,
       {"      **ERROR - THE DSEFLOW ATTRIBUTE MUST BE DEFINED FOR THE POLYMER",
        "                COMPONENT WHEN USING POLYMER ASSOCIATION OR COUPLING",
        "                REACTION."}},
      {"LSSFLOW", false, false, 4,
       {"      **ERROR - THE LSSFLOW ATTRIBUTE MUST BE DEFINED FOR THE POLYMER",
        "                  COMPONENT. PLEASE UPDATE THE INPUT FILE AND TRY AGAIN."}},
      {"ASSFLOW", true, false, 4,
       {"      **ERROR - THE ASSFLOW ATTRIBUTE MUST BE DEFINED FOR THE POLYMER",
        "                  COMPONENT WHEN USING POLYMER ASSOCIATION REACTION."}},
      {"DSSFLOW", true, false, 4,
       {"      **ERROR - THE DSSFLOW ATTRIBUTE MUST BE DEFINED FOR THE POLYMER",
        "                COMPONENT WHEN USING POLYMER ASSOCIATION OR COUPLING",
        "                REACTION."}},
      {"SSFLOW", false, false, 3,
       {"      **ERROR - THE SSFLOW ATTRIBUTE MUST BE DEFINED FOR THE POLYMER",
        "                  COMPONENT. PLEASE UPDATE THE INPUT FILE AND TRY AGAIN."}},
      {"SZMOM", false, false, 1,
       {"      **ERROR - THE ZEROTH MOMENT ATTRIBUTE MUST BE DEFINED FOR THE POLYMER",
        "                  COMPONENT. PLEASE UPDATE THE INPUT FILE AND TRY AGAIN."}},
  };
  for (const Row& row : rows) {
    living_styrene();
    auto set = styrene_set();
    if (row.associate) set.association(1, "STY-SEG", rate(1.0), rate(0.1));
    if (row.couple) set.coupling(1, 1, 1, rate(1.0), rate(0.0));
    State st = state();
    for (const auto& a : iotest::kPerSegment)
      if (a != row.missing) st.polymer[a] = {0.0};
    st.polymer.erase(row.missing);
    for (const auto& a : iotest::kPerType) st.polymer.erase(a);
    if (row.missing != "SZMOM") st.polymer["SZMOM"] = {1e-3};
    const Result r = c.run(set.pack(), st);
    for (double x : r.component) EXPECT_EQ(x, 0.0) << row.missing;  // as the call filled them
    for (double x : r.attribute) EXPECT_EQ(x, 0.0) << row.missing;
    ASSERT_EQ(hostsim::printed_messages().size(), 1u) << row.missing;
    const auto& m = hostsim::printed_messages()[0];
    EXPECT_EQ(m.call.routine, "IONC    ");
    EXPECT_EQ(m.call.cls, 1);
    EXPECT_EQ(m.call.number, row.number) << row.missing;
    EXPECT_EQ(m.lines, row.lines) << row.missing;
  }
}

// ASSOCIATION and COUPLING together: the message, with class 1, and COUPLING
// governs the rates.
TEST_F(IonicChecks, AssociationWithCouplingIsReportedAndCouplingGoverns) {
  living_styrene();
  auto both = styrene_set();
  both.association(1, "STY-SEG", rate(1.0), rate(0.1)).coupling(1, 1, 1, rate(3.0), rate(0.0));
  auto coupling = styrene_set();
  coupling.coupling(1, 1, 1, rate(3.0), rate(0.0));
  State st = state();
  for (const auto& a : iotest::kPerSegment) st.polymer.try_emplace(a, std::vector<double>{1e-4});
  const Result r = c.run(both.pack(), st);
  ASSERT_EQ(hostsim::printed_messages().size(), 1u);
  const auto& m = hostsim::printed_messages()[0];
  EXPECT_EQ(m.call.cls, 1);
  EXPECT_EQ(m.call.number, 6);
  EXPECT_EQ(m.lines.size(), 4u);
  EXPECT_EQ(m.lines[0], "      **ERROR - You can use only one of the following reactions :");
  EXPECT_EQ(m.lines[3], "                and reopen the bkp file.");
  const Result only = c.run(coupling.pack(), st);
  EXPECT_EQ(r.attribute, only.attribute);
  EXPECT_EQ(r.component, only.component);
}

// Without a POLYMERS record the entry says so on two lines and returns,
// whatever the check answers; the outputs keep what the caller put there.
TEST_F(IonicChecks, WithoutPolymersRecordTheEntryIsByPassed) {
  for (i32 answer : {1, 0}) {
    living_styrene(false);
    hostsim::set_message_policy([answer](const hostsim::CheckCall&) { return answer; });
    const auto packed = styrene_set().pack();
    const Result r = c.run(packed, state());
    for (double x : r.component) EXPECT_EQ(x, 0.0);
    EXPECT_EQ(r.call.polymer, 0);
    ASSERT_EQ(hostsim::check_calls().size(), 1u);
    EXPECT_EQ(hostsim::check_calls()[0].routine, "IONI    ");
    EXPECT_EQ(hostsim::check_calls()[0].cls, 3);
    if (answer == 1) {
      EXPECT_EQ(hostsim::printed_messages().at(0).lines,
                (std::vector<std::string>{"      POLYMER PARAGRAPH NOT FOUND;",
                                          "      IONIC POLYMERIZATION KINETICS ROUTINE BY-PASSED."}));
    } else {
      EXPECT_TRUE(hostsim::printed_messages().empty());
    }
  }
}

// The species table holds NCC + 10 positions: a set that needs more is
// reported and computes nothing.
TEST_F(IonicChecks, ASetBeyondTheSpeciesTableIsByPassed) {
  living_styrene();
  auto set = styrene_set();
  for (int i = 0; i < 12; ++i) set.species('E', "THF");  // 1 + 2 + 12 + 1 > 5 + 10
  const Result r = c.run(set.pack(), state());
  for (double x : r.component) EXPECT_EQ(x, 0.0);
  ASSERT_EQ(hostsim::printed_messages().size(), 1u);
  EXPECT_EQ(hostsim::printed_messages()[0].call.number, 7);
  EXPECT_EQ(hostsim::printed_messages()[0].lines.at(0),
            "      **ERROR - THE IONIC REACTION SET NEEDS    16 SPECIES POSITIONS,");
}

// A component in two lists gets both rates; sparse entries naming a type or
// member the set does not have are no reactions; a monomer whose segment is
// not listed in SEGLST reacts as a monomer and has no chain elements.
TEST_F(IonicChecks, ListsEntriesAndSegmentsTheSetCannotHold) {
  living_styrene();
  auto plain = styrene_set();
  const Result base = c.run(plain.pack(), state());
  auto odd = styrene_set();
  const i32 seg = hostsim::component("STY-SEG"), sty = hostsim::component("STY");
  odd.sparse_entry(8, 2, seg, 1, seg, rate(50.0));       // type 2 of 1
  odd.sparse_entry(13, 1, seg, 1, hostsim::component("THF"), rate(50.0));  // not a monomer
  odd.sparse_entry(9, 1, sty, 1, sty, rate(50.0), rate(1.0), 1);  // not a segment, not in D
  const Result r = c.run(odd.pack(), state());
  EXPECT_EQ(r.component, base.component);
  EXPECT_EQ(r.attribute, base.attribute);

  // STY also a transfer agent: its rate is the sum of both roles.
  auto twice = styrene_set();
  twice.species('E', "STY").agent_transfer(1, "STY-SEG", "STY", rate(2.0), 1.0);
  const Result t = c.run(twice.pack(), state());
  const double cs = 1.0 / (2.0 * c.v), le = 1e-3 / (2.0 * c.v);
  EXPECT_NEAR(t.rate("STY") - base.rate("STY"), -2.0 * le * cs * (2.0 * c.v), 1e-12);
}

TEST_F(IonicChecks, MonomerWithoutAListedSegmentHasNoChainElements) {
  c.v = 0.5;
  c.components({{"BULI", 64.06}, {"STY", 104.15}, {"MMA", 100.12}, {"MMA-SEG", 100.12}},
               {{"STY-SEG", 104.15}}, 5000.0);
  auto set = hostsim::ionic_set("UNLISTED");
  set.species('B', "BULI").monomer("MMA", "MMA-SEG").monomer("STY", "STY-SEG").polymer("PS").sites(1);
  set.direct_initiation(1, "BULI", "MMA", rate(5.0), 0).propagation(1, "STY-SEG", "STY", rate(100.0));
  State st;
  st.amount = {{"BULI", 0.01}, {"STY", 1.0}, {"MMA", 0.9}, {"PS", 0.09}};
  st.polymer = iotest::zero_chains(1, 1);
  st.polymer["LSEFLOW"] = {1e-3};
  st.polymer["LSSFLOW"] = {0.09};
  st.polymer["SSFLOW"] = {0.09};
  st.polymer["SZMOM"] = {1e-3};
  const Result r = c.run(set.pack(), st);
  // MMA is initiated (it reacts as a monomer) but its chains have no element;
  // STY-SEG's element is its own (propagation of the listed segment).
  EXPECT_LT(r.rate("MMA"), 0.0);
  EXPECT_NEAR(r.attr("PS", "LSSFLOW", 1), -r.rate("STY"), 1e-15);
  EXPECT_EQ(r.attr("PS", "LSEFLOW", 1), 0.0);  // MMA's new chains are not STY-SEG's
}

// TRV_IOPACK: the lists, the monomers and the polymer; TRV_IOCAPK: the
// single-site attributes are not the set's when the record has types.
TEST_F(IonicChecks, HooksSayWhatTheSetUses) {
  living_styrene();
  const auto packed = styrene_set().pack();
  struct Row {
    const char* component;
    i32 flag;
  };
  for (const Row& row : {Row{"BULI", 1}, Row{"STY", 1}, Row{"PS", 1}, Row{"THF", 7}, Row{"STY-SEG", 7}}) {
    i32 flag = 7;
    TRV_IOPACK(packed.k(), packed.r(), hostsim::component(row.component), flag);
    EXPECT_EQ(flag, row.flag) << row.component;
  }
  hostsim::add_attribute(hostsim::component("PS"), "ZMOM", 1);
  hostsim::add_attribute(hostsim::component("PS"), "LSEFLOW", 1);
  hostsim::add_attribute(hostsim::component("BULI"), "ZMOM", 1);
  const auto capk = [&](const char* comp, const char* name) {
    const i32 cmp = hostsim::component(comp);
    i32 flag = 7, a = 0;
    for (i32 k = 1; k <= 40 && a == 0; ++k) {
      i32 w[2];
      CVK_CAID(0, cmp, k, w);
      if (std::string(reinterpret_cast<const char*>(w), 8).rfind(name, 0) == 0) a = k;
    }
    TRV_IOCAPK(packed.k(), packed.r(), 0, 0, cmp, a, flag);
    return flag;
  };
  EXPECT_EQ(capk("PS", "ZMOM"), 0);
  EXPECT_EQ(capk("PS", "LSEFLOW"), 1);
  EXPECT_EQ(capk("BULI", "ZMOM"), 1);
  // TRV_ZRXNIO and TRV_IORXWR change nothing.
  const auto before = packed.ipack();
  TRV_ZRXNIO(packed.ipack_data(), packed.rpack_data());
  hostsim::call_report_writer(TRV_IORXWR, packed);
  EXPECT_EQ(packed.ipack(), before);
  EXPECT_TRUE(hostsim::check_calls().empty());
  // Without types, or without a POLYMERS record, the single-site
  // attributes are the set's.
  for (bool record : {true, false}) {
    c.nsite = 0;
    living_styrene(record);
    const auto again = styrene_set().pack();
    hostsim::add_attribute(hostsim::component("PS"), "ZMOM", 1);
    i32 flag = 7;
    TRV_IOCAPK(again.k(), again.r(), 0, 0, hostsim::component("PS"), 1, flag);
    EXPECT_EQ(flag, 1) << record;
  }
}

}  // namespace
