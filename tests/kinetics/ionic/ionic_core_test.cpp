// The ionic core and entry: the balances of every kind taken alone, the
// COUPLING terms on a hand-computed case, the reacting phase, the sparse
// entries, the checks with their messages, and the hooks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "hostsim/flash_state.h"
#include "tests/kinetics/ionic/ionic_case.h"

namespace {

using iotest::Case;
using iotest::Result;
using iotest::State;
using hostsim::IonicSet;
using i32 = std::int32_t;

// Packs small reaction sets, runs them through TRV_IONI on the emulated host and compares the
// returned rates with conservation sums or closed formulas. In each case the components are
// registered first, because the set and the stream refer to them by name; Case::run then turns the
// packed set and a State into a Result. Stream totals and molar volumes are paired to give V = 1
// m3, so amounts and attribute values can be read directly as concentrations.
constexpr double kT = 320.0;
// With e = 0 the constant stays k0 at any temperature, so the kinds tested at 320 K need no
// Arrhenius factor although Tref is 300.
hostsim::Rate rate(double k0, double e = 0.0) { return {k0, e, 0.0, 300.0}; }

class IonicCore : public ::testing::Test {
 protected:
  void SetUp() override { trv::kinetics::IOCIPP(); }
  // A breach of the host's protocol fails the test even when every rate agrees.
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }

  void components(bool with_record = true) { iotest::every_kind_components(c, with_record); }
  IonicSet base() const { return iotest::every_kind_set(); }
  State state() const { return iotest::every_kind_state(); }
  // Sums MW times rate over every registered component, polymer and segments included. Component
  // numbers start at 1, hence the k - 1 into the rate vector.
  double mass_rate(const Result& r) const {
    double m = 0.0;
    for (i32 k = 1; k <= hostsim::ncomp(); ++k)
      m += hostsim::component_info(k).mw * r.component[static_cast<std::size_t>(k - 1)];
    return m;
  }
  // Gives the mass balance its scale: the terms cancel, so their sum cannot serve as the reference
  // for a relative tolerance. When no component reacts it is 0, and only an exact zero passes.
  double largest_mass_term(const Result& r) const {
    double m = 0.0;
    for (i32 k = 1; k <= hostsim::ncomp(); ++k)
      m = std::max(m, std::fabs(hostsim::component_info(k).mw * r.component[static_cast<std::size_t>(k - 1)]));
    return m;
  }
  // Here per_type is the number of elements to add, from the first: 4 for a per-segment attribute
  // (2 types times 2 segments), 2 for a per-type moment.
  double summed(const Result& r, const std::string& a, int per_type) const {
    double s = 0.0;
    for (int e = 1; e <= per_type; ++e) s += r.attr("PS", a, e);
    return s;
  }
  Case c;
};

// Each kind alone: mass is kept (the polymer takes what the species lose),
// the monomer consumed becomes bulk segments, and the exchanges between
// types keep the chain ends, segments and second moment summed over types.
TEST_F(IonicCore, EveryKindAloneKeepsMassSegmentsAndExchangedChains) {
  components();
  struct Row {
    const char* what;
    std::function<void(IonicSet&)> add;
    // True turns on the sums over types below; the other rows stop after the mass and segment
    // checks.
    bool exchange;
  };
  const std::vector<Row> rows = {
      {"INIT-DISSOC", [](IonicSet& s) { s.init_dissoc("DIMER", "BULI", rate(0.3), rate(2.0), 2); }, false},
      {"ionization", [](IonicSet& s) { s.ionization(2, "BULI", "COI", rate(0.5), rate(40.0), 1, 1); }, false},
      {"P0 initiation", [](IonicSet& s) { s.p0_initiation(1, "BD", rate(7.0)); }, false},
      {"direct initiation", [](IonicSet& s) { s.direct_initiation(2, "BULI", "STY", rate(3.0), 1); }, false},
      {"re-initiation", [](IonicSet& s) { s.reinitiation(2, "STY", rate(4.0)); }, false},
      {"propagation", [](IonicSet& s) {
         s.propagation(1, "STY-SEG", "BD", rate(50.0)).propagation(2, "BD-SEG", "STY", rate(30.0));
       }, false},
      {"chain exchange", [](IonicSet& s) { s.chain_exchange(1, "STY-SEG", 2, "BD-SEG", rate(90.0)); }, true},
      {"agent exchange", [](IonicSet& s) {
         s.agent_exchange(1, "BD-SEG", 2, "AGD", rate(20.0), rate(15.0), 1);
       }, true},
      {"spontaneous exchange", [](IonicSet& s) {
         s.spontaneous_exchange(2, "STY-SEG", 1, rate(2.0), rate(300.0), 1);
       }, true},
      {"spontaneous transfer", [](IonicSet& s) { s.spontaneous_transfer(1, "STY-SEG", rate(0.8)); }, false},
      {"transfer to monomer", [](IonicSet& s) { s.monomer_transfer(2, "BD-SEG", "STY", rate(0.6)); }, false},
      {"monomer-assisted exchange", [](IonicSet& s) {
         s.assisted_exchange(1, "STY-SEG", 2, "BD", rate(0.4));
       }, false},
      {"transfer to agent", [](IonicSet& s) { s.agent_transfer(2, "STY-SEG", "AGE", rate(5.0), 1.5); }, false},
      {"counter-ion termination", [](IonicSet& s) {
         s.counterion_termination(1, "BD-SEG", rate(9.0), 1);
       }, false},
      {"agent termination", [](IonicSet& s) { s.agent_termination(1, "STY-SEG", "AGF", rate(3.0), 0.5); }, false},
      {"ASSOCIATION", [](IonicSet& s) { s.association(2, "STY-SEG", rate(60.0), rate(4.0)); }, false},
  };
  for (const Row& row : rows) {
    // A fresh set for each row, since the add functions change it in place; the base has the
    // species lists but no reactions.
    auto set = base();
    row.add(set);
    const Result r = c.run(set.pack(), state());
    EXPECT_NEAR(mass_rate(r), 0.0, 1e-12 * largest_mass_term(r)) << row.what;
    // A kind that computed nothing would pass every balance with zeros, so at least one rate must
    // differ from 0.
    double moved = 0.0;  // the kind does something
    for (const auto* v : {&r.attribute, &r.component})
      for (double x : *v) moved = std::max(moved, std::fabs(x));
    EXPECT_GT(moved, 0.0) << row.what;
    const double monomer = r.rate("STY") + r.rate("BD");
    // The added 1.0 keeps the tolerance usable for kinds that consume no monomer, where both sides
    // should vanish.
    EXPECT_NEAR(summed(r, "SSFLOW", 4), -monomer, 1e-12 * (1.0 + std::fabs(monomer))) << row.what;
    if (!row.exchange) continue;
    // Per segment position j: Σ over types.
    for (int j = 1; j <= 2; ++j) {
      // With two segments, element j is type 1 and 2 + j is type 2 of the same segment; for
      // STY-SEG (j = 2) these are elements 2 and 4.
      EXPECT_NEAR(r.attr("PS", "LSEFLOW", j) + r.attr("PS", "LSEFLOW", 2 + j), 0.0, 1e-15) << row.what;
      EXPECT_NEAR(r.attr("PS", "LSSFLOW", j) + r.attr("PS", "LSSFLOW", 2 + j), 0.0, 1e-13) << row.what;
    }
    EXPECT_NEAR(summed(r, "LSSMOM", 2), 0.0, 1e-11) << row.what;
    // Elements 1 and 2 are both of type 1. Their sum must not vanish, which shows that ends really
    // crossed to the other type; the cancelling sums above would also hold if nothing moved.
    EXPECT_NE(r.attr("PS", "LSEFLOW", 1) + r.attr("PS", "LSEFLOW", 2), 0.0) << row.what;
  }
  // Without ASSOCIATION or COUPLING the associated and D-class rates are 0
  // and the bulk equals the live before its losses (propagation keeps all).
  auto set = base();
  set.propagation(1, "STY-SEG", "BD", rate(50.0));
  const Result r = c.run(set.pack(), state());
  for (const char* a : {"ASEFLOW", "ASSFLOW", "DSEFLOW", "DSSFLOW"})
    for (int e = 1; e <= 4; ++e) EXPECT_EQ(r.attr("PS", a, e), 0.0) << a;
  for (int e = 1; e <= 4; ++e) EXPECT_NEAR(r.attr("PS", "SSFLOW", e), r.attr("PS", "LSSFLOW", e), 1e-15);
  EXPECT_NEAR(r.attr("PS", "SSMOM", 1), r.attr("PS", "LSSMOM", 1), 1e-12);
}

// COUPLING of two type-1 chains into a D-class chain of type 2 (one
// monomer, no reverse), against the terms written out by hand.
TEST_F(IonicCore, CouplingTermsOnAHandComputedCase) {
  // Both nsite and v must be set before components(), which writes them into the POLYMERS record
  // and the liquid volumes.
  c.nsite = 2;
  c.v = 1.0 / 2.0;
  c.components({{"BULI", 64.06}, {"STY", 104.15}}, {{"STY-SEG", 104.15}}, 5000.0);
  auto set = hostsim::ionic_set("COUPLE");
  set.species('B', "BULI").monomer("STY", "STY-SEG").polymer("PS").sites(2);
  const double k = 40.0;
  set.coupling(1, 1, 2, rate(k), rate(0.0));
  State st;
  st.temperature = 300.0;  // = Tref
  // 2 kmol at 0.5 m3/kmol give V = 1 m3.
  st.amount = {{"STY", 1.0}, {"PS", 1.0}};
  // One segment and two types, so the element number of a per-segment attribute is the type
  // itself.
  st.polymer = iotest::zero_chains(2, 1);
  const double L = 2e-3, LS = 0.1, mu2 = 8.0;
  st.polymer["LSEFLOW"] = {L, 0.0};
  st.polymer["LSSFLOW"] = {LS, 0.0};
  st.polymer["SSFLOW"] = {LS, 0.0};
  st.polymer["SZMOM"] = {L, 0.0};
  st.polymer["LSSMOM"] = {mu2, 0.0};
  const Result r = c.run(set.pack(), st);
  // k·L² = 40 · (2e-3)² = 1.6e-4, the same as the type-1 ends lost.
  EXPECT_NEAR(r.attr("PS", "DSEFLOW", 2), k * L * L, 1e-15);
  EXPECT_NEAR(r.attr("PS", "LSEFLOW", 1), -k * L * L, 1e-15);
  // Two type-1 chains make one chain, so type 2 gains half of the ends lost: 0.8e-4 against
  // 1.6e-4. The zeroth moment follows the same count.
  EXPECT_NEAR(r.attr("PS", "LSEFLOW", 2), 0.5 * k * L * L, 1e-15);
  EXPECT_NEAR(r.attr("PS", "SZMOM", 2), 0.5 * k * L * L, 1e-15);
  EXPECT_NEAR(r.attr("PS", "DSSFLOW", 2), k * LS * L, 1e-15);
  EXPECT_NEAR(r.attr("PS", "LSSFLOW", 1), -k * LS * L, 1e-15);
  // Joining chains loses no segments: type 2 gains the 40 · 0.1 · 2e-3 = 8e-3 that type 1 gives
  // up.
  EXPECT_NEAR(r.attr("PS", "LSSFLOW", 2), k * LS * L, 1e-15);
  EXPECT_NEAR(r.attr("PS", "DSSMOM", 2), k * mu2 * L, 1e-12);
  EXPECT_NEAR(r.attr("PS", "LSSMOM", 1), -k * mu2 * L, 1e-12);
  // A joined chain of lengths n and m has (n + m)² = n² + m² + 2nm. Over all pairs, with the
  // factor one half, the squares give k·mu2·L = 0.64 and the cross term k·LS² = 0.4, together
  // 1.04.
  EXPECT_NEAR(r.attr("PS", "LSSMOM", 2), k * (mu2 * L + LS * LS), 1e-12);
  EXPECT_EQ(r.attr("PS", "ASEFLOW", 1), 0.0);
}

// The rate constants follow the Arrhenius rule with R = 8314.39 whatever
// gas constant the host has; no reference temperature gives the absolute
// form; k0 = 0 gives no rate whatever Tref.
TEST_F(IonicCore, RateConstantsKeepTheirOwnGasConstant) {
  const double E = 4.0e7;
  const auto first_order = [&](double host_r, hostsim::Rate r) {
    Case k;
    k.v = 1.0;
    // Must precede components(), which resets the host with these settings.
    k.host.gas_constant = host_r;
    k.components({{"BULI", 64.06}, {"STY", 104.15}}, {{"STY-SEG", 104.15}}, 5000.0);
    auto set = hostsim::ionic_set("R");
    set.species('B', "BULI").monomer("STY", "STY-SEG").polymer("PS").sites(1);
    set.spontaneous_transfer(1, "STY-SEG", r);
    State st;
    st.temperature = kT;
    st.amount = {{"STY", 0.5}, {"PS", 0.5}};
    st.polymer = iotest::zero_chains(1, 1);
    st.polymer["LSEFLOW"] = {1e-3};
    st.polymer["SZMOM"] = {1e-3};
    st.centres_on = "BULI";
    // The transfer rate is read from this attribute, so the initiator has to carry it, here
    // starting from zero.
    st.initiator = {{"P0FLOW", {0.0}}};
    // A zero amount leaves the total at 1 kmol and, with v = 1, V at 1 m3.
    st.amount["BULI"] = 0.0;
    return k.run(set.pack(), st).attr("BULI", "P0FLOW");
  };
  // The exponent is about +1.002, as 320 K lies above Tref, so want is near 5.45e-3.
  const double want = 1e-3 * 2.0 * std::exp(-E / 8314.39 * (1.0 / kT - 1.0 / 300.0));
  // Using the host's 8314.46 instead would shift the result by about 8e-6 relative, far beyond the
  // 1e-12 allowed.
  EXPECT_NEAR(first_order(8314.46, {2.0, E, 0.0, 300.0}), want, 1e-12 * want);
  EXPECT_NEAR(first_order(8.314, {2.0, E, 0.0, 300.0}), want, 1e-12 * want);
  const double absolute = 1e-3 * 2.0 * std::exp(-E / (8314.39 * kT));
  EXPECT_NEAR(first_order(8314.46, {2.0, E, 0.0, 0.0}), absolute, 1e-12 * absolute);
  // Compared exactly, since a zero k0 must give a true zero and not merely a small rate.
  EXPECT_EQ(first_order(8314.46, {0.0, E, 0.0, 0.0}), 0.0);
}

}  // namespace
