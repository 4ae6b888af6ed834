// ZNA01's rate output: component rates, attribute rates, the summary, the
// per-site summaries and the degree of polymerization, for the whole
// reacting volume.
#include "tests/kinetics/zieglernatta/zn_case.h"

namespace {

using namespace zncase;
using Output = ZieglerNatta;
using hostsim::Rate;
using trv::zieglernatta::zna01_state;

// Positions in the full set's species table.
constexpr int kTea = 3, kC3h6 = 4, kC2h4 = 5, kH2 = 12, kPp = 13, kDibp = 14;

// Runs one packed set twice on the same stream, with a liquid volume of 1.0 and then 2.5. Both
// passes compare the outputs with the work array; the second also compares them with the first
// pass, so a factor of v that is missing or applied twice shows up.
TEST_F(Output, RatesAreTheMechanismsForTheReactingVolume) {
  components();
  polymers_record();
  const auto set = reacting_set().pack();
  // Filled in the pass with v == 1.0 and read in the pass with 2.5, so 1.0 has to stay first in
  // the loop's list.
  std::vector<double> first_rates, first_attr, first_site[4];
  for (const double v : {1.0, 2.5}) {
    SCOPED_TRACE(v);
    auto call = hostsim::KineticsCall::of(set, stream().build());
    call.liquid_volume = v;
    // The outputs hold kMarker until the call writes them, so the component rates of exactly 0.0
    // expected for the segments cannot be values that were simply left alone.
    mark(call);
    call.call(TRV_ZNAT);
    ASSERT_TRUE(hostsim::check_calls().empty());
    EXPECT_TRUE(hostsim::work_guards_intact(call));
    // Work item 33 is the rate of a species per unit of reacting volume, by its position in the
    // species table; the component rate is that times v.
    auto dC = [&](int p) { return real_work(set, call, 33, p); };
    EXPECT_NEAR(call.component_rates[static_cast<std::size_t>(comp("C3H6") - 1)], v * dC(kC3h6),
                1e-14 * std::abs(v * dC(kC3h6)));
    EXPECT_LT(dC(kC3h6), 0.0);
    // The polymer's species rate counts chains of molecular weight 85000, while its component rate
    // counts moles of the component's own molecular weight. The ratio keeps the mass the same:
    // with 42.08 for PP it is about 2020.
    EXPECT_NEAR(call.component_rates[static_cast<std::size_t>(comp("PP") - 1)],
                v * dC(kPp) * 85000.0 / mw("PP"), 1e-12 * std::abs(v * dC(kPp) * 85000.0 / mw("PP")));
    EXPECT_EQ(call.component_rates[static_cast<std::size_t>(comp("C3-SEG") - 1)], 0.0);
    EXPECT_EQ(call.component_rates[static_cast<std::size_t>(comp("TDB-SEG") - 1)], 0.0);
    // Segment flows at each monomer's segment, the TDB segment's rate.
    for (i32 s = 1; s <= kSites; ++s) {
      // Work item 12 has two monomers per site, SSFLOW three segments per site. For site 2 the
      // C3H6 element is 3, its segment's element is 5 and the TDB segment's is 6.
      const double ssf = real_work(set, call, 12, (s - 1) * 2 + 1);  // C3H6 -> C3-SEG, position 2
      EXPECT_EQ(hostsim::attribute_rate(call.attribute_rates, "PP", "SSFLOW", (s - 1) * 3 + 2), v * ssf);
      EXPECT_EQ(hostsim::attribute_rate(call.attribute_rates, "PP", "SSFLOW", (s - 1) * 3 + 3),
                v * zna01_state.tdb_rate[s - 1]);
      EXPECT_EQ(hostsim::attribute_rate(call.attribute_rates, "PP", "SZMOM", s),
                v * real_work(set, call, 11, s));
      // Work item 25 runs over the two catalysts inside a site with CAT1 first, so site 2 is
      // element 3, while CAT1's own CVSFLOW has one element per site.
      EXPECT_EQ(hostsim::attribute_rate(call.attribute_rates, "CAT1", "CVSFLOW", s),
                v * real_work(set, call, 25, (s - 1) * 2 + 1));
      // Per site: transfer and deactivation by mass, 0, propagation by mass.
      double ended = 0.0;
      // Adds the 13 work items from 54 to 66 at this site. The sum is not multiplied by v: the
      // first and third summaries are per unit volume, and the fourth is the third times v.
      for (int k = 54; k <= 66; ++k) ended += real_work(set, call, k, s);
      const auto site = static_cast<std::size_t>(s - 1);
      EXPECT_NEAR(call.rate_summary[0][site], ended, 1e-15 * std::abs(ended));
      EXPECT_EQ(call.rate_summary[1][site], 0.0);
      EXPECT_EQ(call.rate_summary[2][site], real_work(set, call, 53, s));
      EXPECT_EQ(call.rate_summary[3][site], v * real_work(set, call, 53, s));
      EXPECT_GT(call.rate_summary[2][site], 0.0);
    }
    // The degree of polymerization does not depend on v, so both passes expect the same 2000 and
    // the same ratio 85000 / 2000 = 42.5.
    EXPECT_EQ(call.dpn, 2000.0);
    // The site-by-catalyst arrays the snapshot copies as received are
    // cleared by the driver, not left as the work array held them.
    EXPECT_EQ(hostsim::uznr(2028), 0.0);
    EXPECT_EQ(hostsim::uznr(2183), 0.0);
    EXPECT_EQ(call.mw_over_dpn, 85000.0 / 2000.0);
    if (v == 1.0) {
      first_rates = call.component_rates;
      first_attr = call.attribute_rates;
      for (int k = 0; k < 4; ++k) first_site[k] = call.rate_summary[k];
      continue;
    }
    // The tolerance scales with the first pass's rate, so a component whose rate was 0 there must
    // be exactly 0 here too.
    for (std::size_t i = 0; i < first_rates.size(); ++i)
      EXPECT_NEAR(call.component_rates[i], 2.5 * first_rates[i], 1e-14 * std::abs(first_rates[i]));
    for (std::size_t i = 0; i < first_attr.size(); ++i)
      EXPECT_NEAR(call.attribute_rates[i], 2.5 * first_attr[i], 1e-14 * std::abs(first_attr[i]));
    for (std::size_t s = 0; s < 2; ++s) {
      // The propagation per unit volume must not move with v, hence the exact comparison; the next
      // line expects the scaled one to grow by 2.5.
      EXPECT_EQ(call.rate_summary[2][s], first_site[2][s]);
      EXPECT_NEAR(call.rate_summary[3][s], 2.5 * first_site[3][s], 1e-14 * first_site[3][s]);
    }
  }
}

// The summary: 7 values, zeros after them, nothing for a count of IMISS,
// 0 or less.
TEST_F(Output, SummaryCopiesWhatTheHostAsksFor) {
  components();
  polymers_record();
  const auto set = reacting_set().pack();
  // The list covers an unset count, 0, a negative count, one that cuts the seven values short, and
  // one that runs past them.
  for (const i32 n : {hostsim::config().imiss, 0, -1, 3, 10}) {
    SCOPED_TRACE(n);
    auto call = hostsim::KineticsCall::of(set, stream().build());
    mark(call);
    call.n_summary = n;
    call.call(TRV_ZNAT);
    double propagation = 0.0;
    // Propagation has an entry for each pairing of two end types and two monomers at a site, so
    // four per site; the summary holds their total.
    for (int e = 1; e <= 2 * kSites * 2; ++e) propagation += real_work(set, call, 29, e);
    const double want[7] = {zna01_state.polymer_mass_fraction, propagation, zna01_state.q,
                            zna01_state.true_flow, zna01_state.mean_mw, zna01_state.monomer_mass_flow,
                            zna01_state.polymer_mass_flow};
    EXPECT_GT(propagation, 0.0);
    // IMISS is a large count by value, so it has to be ruled out here, or the loop below would
    // expect it to fill the whole array.
    const i32 written = n > 0 && n < hostsim::config().imiss ? n : 0;
    // Looks well past the count asked for, to catch stray writes. With n = 3, positions 1 to 3
    // hold values and 4 to 60 the marker; with n = 10, positions 8 to 10 are 0 and the marker
    // starts at 11.
    for (i32 i = 1; i <= 60; ++i) {
      const double got = call.summary[static_cast<std::size_t>(i - 1)];
      if (i > written) {
        EXPECT_EQ(got, kMarker) << i;
      } else if (i <= 7) {
        EXPECT_NEAR(got, want[i - 1], 1e-15 * std::abs(want[i - 1])) << i;
      } else {
        EXPECT_EQ(got, 0.0) << i;
      }
    }
  }
}

// A component listed as cocatalyst and as electron donor gets both rates.
TEST_F(Output, AComponentInTwoClassesGetsBothRates) {
  components();
  polymers_record();
  auto zn = reacting_set();
  // Emptying the donor list first makes TEA the sole donor. It then stands at the position DIBP
  // has in the full set, which is why the donor's rate is read at kDibp below.
  zn.list(trv::kinetics::zn::kDonors, {});
  zn.donor("TEA");
  for (i32 s = 1; s <= kSites; ++s) zn.reaction(3, s, "CAT2", "TEA", Rate{70.0, 0.0, 1.0, 343.15});
  const auto set = zn.pack();
  auto call = hostsim::KineticsCall::of(set, stream().build());
  mark(call);
  call.call(TRV_ZNAT);
  ASSERT_TRUE(hostsim::check_calls().empty());
  const double cocat = real_work(set, call, 33, kTea), donor = real_work(set, call, 33, kDibp);
  // Both parts must be non-zero and of the same sign, or the sum checked below could not be told
  // from one part alone.
  EXPECT_LT(cocat, 0.0);
  EXPECT_LT(donor, 0.0);
  EXPECT_NEAR(call.component_rates[static_cast<std::size_t>(comp("TEA") - 1)], cocat + donor,
              1e-14 * std::abs(cocat + donor));
  // DIBP is no longer listed, so the rate at its former position must not reach it.
  EXPECT_EQ(call.component_rates[static_cast<std::size_t>(comp("DIBP") - 1)], 0.0);
}

// Without "DPN", or with DPN 0, hosts 35 and 36 keep what they held.
TEST_F(Output, NoDegreeOfPolymerizationWithoutAPositiveDpn) {
  for (const bool carried : {false, true}) {
    SCOPED_TRACE(carried);
    // The two passes declare different attributes for the polymer, so the host is built again from
    // the start, with ZNCIPP run before the components are declared.
    hostsim::reset();
    trv::kinetics::ZNCIPP();
    // The names passed are the attributes to leave out: the pass with carried false has no DPN at
    // all, the other has it with the value 0 set below.
    if (carried) components(); else components({"DPN"});
    polymers_record();
    const auto set = reacting_set().pack();
    auto sb = stream();
    if (carried) sb.attribute("PP", "DPN", {0.0});
    auto call = hostsim::KineticsCall::of(set, sb.build());
    mark(call);
    call.call(TRV_ZNAT);
    EXPECT_EQ(call.dpn, kMarker);
    EXPECT_EQ(call.mw_over_dpn, kMarker);
    // Shows that the call went on to write its rates; otherwise the markers kept in the two values
    // above could come from a call that ended early.
    EXPECT_NE(call.component_rates[0], kMarker);
  }
}

}  // namespace
