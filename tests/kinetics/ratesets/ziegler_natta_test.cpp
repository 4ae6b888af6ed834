// The rates of named Ziegler-Natta sets: TRV_SRXIZN equals TRV_ZNAT with
// the same catalyst and per-site attributes in 1 m3 of liquid; the number
// of site types in and out.
#include <cmath>
#include <string>
#include <vector>

#include "host/corvik.h"
#include "hostsim/named_sets.h"
#include "kinetics/ratesets/entry.h"
#include "tests/kinetics/zieglernatta/zn_case.h"

namespace {

using namespace zncase;
using hostsim::NamedSetsCall;
using hostsim::Rate;
using ZieglerNattaSets = ZieglerNatta;

// Compares two routes to the same rates: TRV_SRXIZN, given mole fractions and attributes per unit
// mass, and TRV_ZNAT, given a stream of total flow 1 whose attributes are those values times the
// component's mass. SetUp packs the reaction set and fills x, which both routes read. named() only
// builds a call, so a test can change it before run() makes it. run() and direct() clear the
// global znat_state and zna01_state first, so a result does not depend on which route ran before.
const char* const kSiteAttributes[] = {"SZMOM", "SSMOM", "STMOM", "LSSMOM", "SLCB", "SATFLOW"};
const char* const kSiteSegmentAttributes[] = {"SSFLOW", "LSSFLOW", "LSEFLOW"};
constexpr i32 kSegments = 3;

class ZieglerNattaCase : public ZieglerNattaSets {
 protected:
  void SetUp() override {
    ZieglerNattaSets::SetUp();
    components();
    polymers_record();
    set = reacting_set().pack();
    // The stream's flows as mole fractions.
    const std::vector<double> s = stream().build();
    // Normalising makes the fractions in x total 1, which matches the total flow of 1 in direct().
    // Components without flow are left out, and fraction() then answers 0 for them.
    double total = 0.0;
    for (i32 c = 1; c <= hostsim::ncomp(); ++c) total += s[static_cast<std::size_t>(c - 1)];
    for (i32 c = 1; c <= hostsim::ncomp(); ++c)
      if (s[static_cast<std::size_t>(c - 1)] != 0.0) x.emplace_back(c, s[static_cast<std::size_t>(c - 1)] / total);
  }
  double fraction(const char* id) const {
    for (const auto& [c, v] : x)
      if (c == comp(id)) return v;
    return 0.0;
  }
  // With a total flow of 1 the mole fraction times the molecular weight is the mass of PP in the
  // stream, the factor that turns an attribute per unit mass into a flow.
  double polymer_mass() const { return fraction("PP") * mw("PP"); }
  double catalyst_mass() const { return fraction("CAT1") * mw("CAT1"); }
  // Per unit mass: the case's distinct values, CAT1's per unit mass of CAT1.
  NamedSetsCall named(i32 nsite) const {
    NamedSetsCall n;
    n.sets = {"ZN-1"};
    n.t = 343.15;
    n.p = 3.0e6;
    for (const auto& [c, v] : x) n.component_number(c, v);
    n.polymer = comp("PP");
    n.catalyst = comp("CAT1");
    n.nsite = nsite;
    n.segments = {comp("C2-SEG"), comp("C3-SEG"), comp("TDB-SEG")};
    // The arrays are sized by the caller's nsite, not by kSites. Sites past kSites get 999.0, so a
    // read beyond the paragraph's sites would show in the rates.
    const i32 ld = nsite;
    for (const char* a : kSiteAttributes) {
      std::vector<double> v;
      for (i32 s = 1; s <= ld; ++s) v.push_back(s <= kSites ? value(a, s) : 999.0);
      n.attribute(a, v);
    }
    for (const char* a : kSiteSegmentAttributes) {
      std::vector<double> v;
      // Segments run fastest within a site: with three segments, site 2's first segment is element
      // 4. The leading elements therefore stay the same whatever the dimension, and element e
      // means the same thing in narrow and wide calls.
      for (i32 s = 1; s <= ld; ++s)
        for (i32 k = 1; k <= kSegments; ++k) v.push_back(s <= kSites ? value(a, (s - 1) * kSegments + k) : 999.0);
      n.segment_attribute(a, v);
    }
    // CPSFLOW is one value for the catalyst as a whole, so nsite does not change its length.
    n.catalyst_attribute("CPSFLOW", {value("CPSFLOW", 1)});
    for (const char* a : {"CVSFLOW", "CISFLOW"}) {
      std::vector<double> v;
      for (i32 s = 1; s <= ld; ++s) v.push_back(s <= kSites ? value(a, s) : 999.0);
      n.catalyst_site_attribute(a, v);
    }
    return n;
  }
  // TRV_ZNAT on the stream the entry builds.
  hostsim::KineticsCall direct() const {
    auto sb = hostsim::stream().total_flow(1.0).temperature(343.15).pressure(3.0e6).vapour_fraction(0.0);
    for (const auto& [c, v] : x) sb.flow(hostsim::component_info(c).id, v);
    // PP's attributes scale with the polymer's mass and CAT1's with the catalyst's; swapping the
    // two would break the match with the named call.
    const double m = polymer_mass(), mc = catalyst_mass();
    for (const char* a : kSiteAttributes) {
      std::vector<double> v;
      for (i32 s = 1; s <= kSites; ++s) v.push_back(value(a, s) * m);
      sb.attribute("PP", a, v);
    }
    for (const char* a : kSiteSegmentAttributes) {
      std::vector<double> v;
      for (i32 e = 1; e <= kSites * kSegments; ++e) v.push_back(value(a, e) * m);
      sb.attribute("PP", a, v);
    }
    sb.attribute("CAT1", "CPSFLOW", {value("CPSFLOW", 1) * mc});
    for (const char* a : {"CVSFLOW", "CISFLOW"}) {
      std::vector<double> v;
      for (i32 s = 1; s <= kSites; ++s) v.push_back(value(a, s) * mc);
      sb.attribute("CAT1", a, v);
    }
    auto call = hostsim::KineticsCall::of(set, sb.build());
    // A liquid volume of 1 makes the rates from TRV_ZNAT directly comparable with the named call's
    // rates per m3.
    call.liquid_volume = 1.0;
    trv::zieglernatta::znat_state = {};
    trv::zieglernatta::zna01_state = {};
    call.call(TRV_ZNAT);
    return call;
  }
  // The call is taken by value, so the caller's object keeps its inputs and the results are in the
  // returned copy.
  NamedSetsCall run(NamedSetsCall n) const {
    trv::zieglernatta::znat_state = {};
    trv::zieglernatta::zna01_state = {};
    n.call(TRV_SRXIZN);
    return n;
  }
  // The tolerance is relative, so a reference of 0 demands exactly 0.
  static void near(double got, double ref, const std::string& what) {
    EXPECT_NEAR(got, ref, 1e-12 * std::fabs(ref)) << what;
  }

  // direct() passes this set on, while the named call carries only the name ZN-1.
  hostsim::PackedSet set;
  std::vector<std::pair<i32, double>> x;
};

TEST_F(ZieglerNattaCase, PerCubicMetreOfLiquidTheRatesAreTheEntrysOwn) {
  const NamedSetsCall n = run(named(kSites));
  const hostsim::KineticsCall d = direct();
  EXPECT_EQ(n.ierr, 0);
  EXPECT_EQ(n.nsite, kSites);
  for (const auto& [c, v] : x) near(n.rate_of(hostsim::component_info(c).id), d.component_rates[static_cast<std::size_t>(c - 1)], hostsim::component_info(c).id);
  // near() would also accept two zeros, so this and the two EXPECT_NE checks below show that the
  // compared rates are real ones.
  EXPECT_LT(n.rate_of("C3H6"), 0.0);
  for (const char* a : kSiteAttributes)
    for (i32 s = 1; s <= kSites; ++s) near(n.attribute_rate(a, s), hostsim::attribute_rate(d.attribute_rates, "PP", a, s), a);
  for (const char* a : kSiteSegmentAttributes)
    for (i32 e = 1; e <= kSites * kSegments; ++e)
      near(n.segment_rate(a, e), hostsim::attribute_rate(d.attribute_rates, "PP", a, e), a);
  EXPECT_NE(n.attribute_rate("SZMOM", 2), 0.0);
  near(n.catalyst_rate("CPSFLOW"), hostsim::attribute_rate(d.attribute_rates, "CAT1", "CPSFLOW"), "CPSFLOW");
  for (const char* a : {"CVSFLOW", "CISFLOW"})
    for (i32 s = 1; s <= kSites; ++s) near(n.catalyst_site_rate(a, s), hostsim::attribute_rate(d.attribute_rates, "CAT1", a, s), a);
  EXPECT_NE(n.catalyst_site_rate("CVSFLOW", 1), 0.0);
  EXPECT_TRUE(hostsim::check_calls().empty());
}

// Runs the same case with nsite equal to, above and below the paragraph's two site types, then
// with a paragraph that has none. On return nsite holds the paragraph's number, not the caller's
// dimension.
TEST_F(ZieglerNattaCase, PerSiteArraysHaveTheCallersDimensionAndTheParagraphsSites) {
  const NamedSetsCall two = run(named(kSites));
  // A larger dimension: the same rates at the same sites, the third site's
  // entries untouched, the paragraph's two site types returned.
  const NamedSetsCall wide = run(named(3));
  EXPECT_EQ(wide.nsite, kSites);
  // Exact equality over the whole vector: the 999.0 values at site 3 must not reach the component
  // rates at all.
  EXPECT_EQ(wide.rate, two.rate);
  for (const char* a : kSiteAttributes) {
    for (i32 s = 1; s <= kSites; ++s) EXPECT_EQ(wide.attribute_rate(a, s), two.attribute_rate(a, s)) << a;
    EXPECT_EQ(wide.attribute_rate(a, 3), NamedSetsCall::kUntouched) << a;
  }
  for (const char* a : kSiteSegmentAttributes)
    for (i32 e = 1; e <= kSites * kSegments; ++e) EXPECT_EQ(wide.segment_rate(a, e), two.segment_rate(a, e)) << a;
  EXPECT_EQ(wide.catalyst_site_rate("CVSFLOW", 3), NamedSetsCall::kUntouched);
  // A smaller one: only the first site filled and copied, the paragraph's
  // number returned.
  const NamedSetsCall one = run(named(1));
  EXPECT_EQ(one.nsite, kSites);
  // With one site each per-site attribute takes one element, so the array is as long as the
  // attribute list.
  EXPECT_EQ(one.arate.size(), std::size(kSiteAttributes));
  for (const char* a : kSiteAttributes) EXPECT_NE(one.attribute_rate(a, 1), NamedSetsCall::kUntouched) << a;
  EXPECT_NE(one.catalyst_site_rate("CVSFLOW", 1), NamedSetsCall::kUntouched);
  // A paragraph without site types: 0 returned.
  NamedSetsCall zero = named(kSites);
  // zero and x hold component numbers from before the reset, so components() has to give out the
  // same numbers again for the call to stay valid.
  hostsim::reset();
  components();
  polymers_record(0);
  set = reacting_set().pack();
  zero = run(zero);
  EXPECT_EQ(zero.nsite, 0);
}

TEST_F(ZieglerNattaCase, ACatalystOutsideTheComponentsGetsZeroRates) {
  NamedSetsCall n = named(kSites);
  // Component numbers start at 1, so 0 names no component. The rates must then be written as 0,
  // not left at kUntouched.
  n.catalyst = 0;
  n = run(n);
  EXPECT_EQ(n.catalyst_rate("CPSFLOW"), 0.0);
  for (i32 s = 1; s <= kSites; ++s) EXPECT_EQ(n.catalyst_site_rate("CVSFLOW", s), 0.0);
}

}  // namespace
