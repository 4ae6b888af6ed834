// The kinetics call frame: stream-vector and attribute-rate layouts, and the
// 37-argument list as an entry receives it.
#include "kinetics/framework/call_frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "hostsim/hostsim.h"

namespace {

namespace k = trv::kinetics;
using k::i32;

class CallFrameTest : public ::testing::Test {
 protected:
  // Reset comes first so that component numbers do not depend on earlier tests. EB is added
  // second, which the report writer test relies on when it reads identifier 2.
  void SetUp() override {
    hostsim::reset();
    hostsim::add_component("STY", 104.15);
    hostsim::add_component("EB", 106.17);
    hostsim::add_component("STY-SEG", 104.15, hostsim::Kind::Segment);
    hostsim::add_component("PS", 104.15, hostsim::Kind::Polymer);
  }
};

TEST_F(CallFrameTest, StreamVectorElementsFollowTheComponentFlows) {
  const std::vector<double> s = hostsim::stream()
                                    .flow("STY", 0.3)
                                    .flow("EB", 0.1)
                                    .temperature(343.15)
                                    .pressure(2.0e5)
                                    .vapour_fraction(0.25)
                                    .state_values(4.0, 7.0, 8.0)
                                    .attribute("PS", "ZMOM", {1.5e-6})
                                    .attribute("PS", "SFLOW", {0.2})
                                    .build();
  const i32 ncc = hostsim::ncomp();
  ASSERT_EQ(static_cast<i32>(s.size()), ncc + 9 + hostsim::attribute_values());
  // The view takes a pointer to writable elements, so it is given a copy of the constant stream.
  // The address check further down needs this same vector.
  std::vector<double> copy = s;
  const k::StreamVector v(copy.data(), ncc);
  EXPECT_EQ(v.flow(hostsim::component("STY")), 0.3);
  EXPECT_EQ(v.flow(hostsim::component("EB")), 0.1);
  EXPECT_DOUBLE_EQ(v.total_flow(), 0.4);
  EXPECT_EQ(v.temperature(), 343.15);
  EXPECT_EQ(v.pressure(), 2.0e5);
  EXPECT_EQ(v.state_value(), 4.0);
  EXPECT_EQ(v.vapour_fraction(), 0.25);
  // The builder was given just the vapour fraction; the liquid fraction is its complement, 1 -
  // 0.25.
  EXPECT_EQ(v.liquid_fraction(), 0.75);
  EXPECT_EQ(v.state_value_7(), 7.0);
  EXPECT_EQ(v.state_value_8(), 8.0);
  // The mean is weighted by flow: (31.245 + 10.617) / 0.4 = 104.655.
  EXPECT_DOUBLE_EQ(v.mean_molecular_weight(), (0.3 * 104.15 + 0.1 * 106.17) / 0.4);
  EXPECT_EQ(v.fixed_elements(), trv::host::ncomp_area().word(6));
  // Attribute element k at S(POS + k), POS from CVK_LCATT.
  const i32 ps = hostsim::component("PS");
  const auto zmom = trv::attr::locate(ps, trv::attr::kZmom);
  // The fixed part takes indices 0 to ncc + 8, so the first attribute can start at ncc + 9 at the
  // earliest.
  ASSERT_GT(zmom.pos, ncc + 8);
  EXPECT_EQ(v.attribute(zmom), 1.5e-6);
  // Equal addresses show that the view refers to the caller's elements, so a write through it
  // changes the stream. One-based element POS + 1 is index POS.
  EXPECT_EQ(&v.attribute(zmom), &copy[static_cast<std::size_t>(zmom.pos)]);
  EXPECT_EQ(hostsim::stream_attribute(s, "PS", "SFLOW"), 0.2);
}

TEST_F(CallFrameTest, AnAttributesFirstRateIsElementPosPlusOneLessTheFixedElements) {
  const i32 ps = hostsim::component("PS");
  hostsim::add_attribute(ps, "ZMOM", 1);
  // SFLOW gets two values so that the element number within an attribute is tested as well as the
  // attribute's position.
  hostsim::add_attribute(ps, "SFLOW", 2);
  const i32 ncc = hostsim::ncomp();
  // Sized after the attributes are added, because attribute_values() grows with them.
  std::vector<double> rates(static_cast<std::size_t>(hostsim::attribute_values()), 0.0);
  const k::AttributeRates r(rates.data(), static_cast<i32>(rates.size()));
  const i32 sflow = hostsim::attribute_pos(ps, "SFLOW");
  r(trv::attr::locate(ps, trv::attr::kSflow), 2) = 3.0;
  // If ZMOM sits at 13 with ncc = 4, SFLOW is at 14 and its second rate has index 14 + 2 - 13 - 1
  // = 2: after the ZMOM rate and the first SFLOW rate.
  EXPECT_EQ(rates[static_cast<std::size_t>(sflow + 2 - (ncc + 9) - 1)], 3.0);
  EXPECT_EQ(hostsim::attribute_rate(rates, "PS", "SFLOW", 2), 3.0);
  // ZMOM is the first attribute: its rate is element 1.
  r(trv::attr::locate(ps, trv::attr::kZmom)) = 5.0;
  EXPECT_EQ(rates[0], 5.0);
  r.clear();
  for (double x : rates) EXPECT_EQ(x, 0.0);
}

// An entry that keeps the frame it was called with.
k::KineticsArgs g_seen{};
// The frame holds pointers to the caller's arguments, so g_seen can be read only while the
// KineticsCall that produced it is alive.
void recording_entry(TRV_KINETICS_PARAMS) { g_seen = TRV_KINETICS_ARGS; }

TEST_F(CallFrameTest, TheKineticsFrameNamesEachOfThe37ArgumentsByItsPosition) {
  hostsim::ReactionSet set = hostsim::free_radical_set("R-1");
  const hostsim::PackedSet packed = set.pack();
  hostsim::KineticsCall call = hostsim::KineticsCall::of(packed, hostsim::stream().temperature(350).build());
  // The counts are not set by hand: one integer and two reals must arrive as 1 and 2.
  call.user_ints = {3};
  call.user_reals = {0.5, 0.25};
  call.property_option = 11;
  // The scalars here get values that differ from one another, so two exchanged arguments would
  // fail the checks below.
  call.time = 15.0;
  call.n_summary = 21;
  call.vapour_volume = 23.0;
  call.liquid_volume = 24.0;
  call.call(recording_entry);

  // Arrays are compared by address, which shows that the frame passes on the caller's storage.
  // Scalars that come in by pointer are compared by value.
  EXPECT_EQ(g_seen.stream, call.stream.data());
  EXPECT_EQ(*g_seen.n_user_ints, 1);
  EXPECT_EQ(g_seen.user_ints, call.user_ints.data());
  EXPECT_EQ(*g_seen.n_user_reals, 2);
  EXPECT_EQ(g_seen.user_reals, call.user_reals.data());
  EXPECT_EQ(*g_seen.property_option, 11);
  EXPECT_EQ(*g_seen.ncc, hostsim::ncomp());
  EXPECT_EQ(g_seen.component_rates, call.component_rates.data());
  EXPECT_EQ(*g_seen.time, 15.0);
  EXPECT_EQ(*g_seen.set_id, packed.id);
  EXPECT_EQ(*g_seen.n_attribute_rates, hostsim::attribute_values());
  EXPECT_EQ(g_seen.attribute_rates, call.attribute_rates.data());
  EXPECT_EQ(*g_seen.n_summary, 21);
  EXPECT_EQ(g_seen.summary, call.summary.data());
  EXPECT_EQ(*g_seen.vapour_volume, 23.0);
  EXPECT_EQ(*g_seen.liquid_volume, 24.0);
  EXPECT_EQ(g_seen.int_work, call.int_work.data());
  EXPECT_EQ(g_seen.real_work, call.real_work.data());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g_seen.rate_summary[i], call.rate_summary[i].data());
  EXPECT_EQ(g_seen.mw_over_dpn, &call.mw_over_dpn);
  EXPECT_EQ(g_seen.dpn, &call.dpn);
  EXPECT_EQ(g_seen.polymer, &call.polymer);
  EXPECT_EQ(g_seen.stream_vector().temperature(), 350.0);
  EXPECT_EQ(g_seen.user_integers()(1), 3);
  // Work vector 2 of the set's table, through the frame.
  const k::WorkOffsets w = k::ReactionSetBlock::locate(packed.id).work_offsets();
  g_seen.real_vector(w, 2)(1) = 6.5;
  // Offsets and vector elements are both one-based: element 1 of vector 2 is real_work element
  // w(2), at index w(2) - 1. Writing through the frame and reading the array checks this from both
  // sides.
  EXPECT_EQ(call.real_work[static_cast<std::size_t>(w(2) - 1)], 6.5);
}

// A report writer that keeps what it was called with.
struct SeenReport {
  // Values are copied out while the writer runs, so the checks do not depend on the frame's
  // pointers after it returns.
  i32 set_id = 0;
  i32 n_substreams = 0;
  trv::host::Name8 first_id{};
  i32 first_ipack = 0;
  double first_rpack = 0.0;
} g_report;
void recording_writer(TRV_REPORT_WRITER_PARAMS) {
  const auto a = TRV_REPORT_WRITER_ARGS;
  // Identifier 2 is EB, the second component of the fixture.
  g_report = {a.set_id, *a.n_substreams, a.component_id(2), a.packed.ipack(1), a.packed.rpack(1)};
}

TEST_F(CallFrameTest, TheReportWriterFrameReadsTheSetTheIdentifiersAndThePackedData) {
  hostsim::FreeRadicalSet fr = hostsim::free_radical_set("R-1");
  // The value must be set before pack(), since the writer reads it from the packed reals.
  fr.initiator("EB").init_sp_third_base(0.75);
  const hostsim::PackedSet set = fr.pack();
  hostsim::call_report_writer(recording_writer, set);
  EXPECT_EQ(g_report.set_id, set.id);
  EXPECT_EQ(g_report.n_substreams, 1);
  const auto eb = trv::host::name8("EB");
  // An eight-character name is held as two words, and both must match.
  EXPECT_EQ(g_report.first_id.w[0], eb.w[0]);
  EXPECT_EQ(g_report.first_id.w[1], eb.w[1]);
  EXPECT_EQ(g_report.first_ipack, 1);      // one initiator
  EXPECT_EQ(g_report.first_rpack, 0.75);  // RPACK(1): the third base
}

}  // namespace
