// TRV_ZNAT, the Ziegler-Natta kinetics entry: the by-pass without a
// POLYMERS paragraph, the catalysts' site parameters, the segment positions
// of the monomers and TDB segments, the work-offset table.
#include "tests/kinetics/zieglernatta/zn_case.h"

namespace {

using namespace zncase;
namespace zn = trv::kinetics::zn;
using Entry = ZieglerNatta;

TEST_F(Entry, WithoutAPolymersParagraphNothingIsWritten) {
  components();
  hostsim::set_global_word(6, 3);
  hostsim::set_global_word(46, 17);
  const auto set = full_set().pack();
  for (const i32 answer : {0, 1}) {
    SCOPED_TRACE(answer);
    hostsim::clear_captures();
    hostsim::set_message_policy([answer](const hostsim::CheckCall&) { return answer; });
    auto call = hostsim::KineticsCall::of(set, stream().build());
    mark(call);
    const auto before = call;
    call.call(TRV_ZNAT);
    expect_rates_untouched(call);
    EXPECT_EQ(call.polymer, kIntMarker);
    EXPECT_EQ(call.int_work, before.int_work);
    EXPECT_EQ(call.real_work, before.real_work);
    for (int k = 1; k <= 30; ++k) EXPECT_EQ(hostsim::usrznx(k), kIntMarker);
    ASSERT_EQ(hostsim::check_calls().size(), 1u);
    const auto& check = hostsim::check_calls()[0];
    EXPECT_EQ(check.routine, "ZNAT    ");
    EXPECT_EQ(check.cls, 3);
    EXPECT_EQ(check.number, 1);
    EXPECT_EQ(check.level, 3);
    EXPECT_EQ(check.q1, 17);
    EXPECT_EQ(check.q2, hostsim::config().imiss);
    EXPECT_EQ(check.heading, 2);
    if (answer == 1) {
      ASSERT_EQ(hostsim::printed_messages().size(), 1u);
      EXPECT_EQ(hostsim::printed_messages()[0].lines,
                std::vector<std::string>{
                    "      POLYMER PARAGRAPH NOT FOUND; ZIEGLER-NATTA KINETICS ROUTINE BY-PASSED."});
    } else {
      EXPECT_TRUE(hostsim::printed_messages().empty());
    }
  }
}

// The site parameter of catalyst i of the set is CATREC's value for its
// component, whatever CATREC's order; a catalyst CATREC lacks, or a
// paragraph without CATREC, gives 0.
TEST_F(Entry, SiteParametersFollowTheCatalystsByComponent) {
  components();
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, double>> catrec;
    double expected[2];
  } cases[] = {
      {"reversed order", {{"CAT2", 0.35}, {"CAT1", 0.75}}, {0.75, 0.35}},
      {"first catalyst missing", {{"CAT2", 0.35}}, {0.0, 0.35}},
      {"no CATREC", {}, {0.0, 0.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    trv::zieglernatta::znat_state.site_parameters[0] = 9.0;  // an earlier set's values
    trv::zieglernatta::znat_state.site_parameters[1] = 9.0;
    hostsim::PolymersInput in;
    in.segments = {{comp("C2-SEG"), 1}, {comp("C3-SEG"), 1}, {comp("TDB-SEG"), 2}};
    in.polymers = {comp("PP")};
    for (const auto& [id, v] : c.catrec) in.catalysts.push_back({comp(id), v});
    in.nsite = kSites;
    hostsim::build_polymers_record(in);
    auto call = hostsim::KineticsCall::of(full_set().pack(), stream().build());
    call.call(TRV_ZNAT);
    EXPECT_EQ(trv::zieglernatta::znat_state.site_parameters[0], c.expected[0]);
    EXPECT_EQ(trv::zieglernatta::znat_state.site_parameters[1], c.expected[1]);
    EXPECT_TRUE(hostsim::work_guards_intact(call));
  }
}

// Without site-forming reagents the set needs no site parameters: CATREC
// is not read (here its label names no block) and the last values stay.
TEST_F(Entry, ASetWithoutSiteFormersNeverReadsCatrec) {
  components();
  polymers_record();
  auto with = hostsim::KineticsCall::of(full_set().pack(), stream().build());
  with.call(TRV_ZNAT);
  const auto& sp = trv::zieglernatta::znat_state.site_parameters;
  ASSERT_EQ(sp[0], 0.75);
  trv::host::IB(hostsim::int_loc(hostsim::polymers_label()) + 6) = 987654;
  auto zn = hostsim::ziegler_natta_set("NO-L");
  zn.sites(kSites).catalyst("CAT2").catalyst("CAT1").monomer("C3H6").polymer("PP").segment_of("C3H6", "C3-SEG");
  auto without = hostsim::KineticsCall::of(zn.pack(), stream().build());
  without.call(TRV_ZNAT);
  EXPECT_EQ(sp[0], 0.75);
  EXPECT_EQ(sp[1], 0.35);
}

// Each monomer's segment and each TDB segment by its SEGLST position (C2-SEG,
// C3-SEG, TDB-SEG at 1, 2, 3); a segment the list lacks, or an unset map
// entry, is position 0.
TEST_F(Entry, SegmentPositionsComeFromTheSegmentList) {
  components();
  polymers_record();
  struct Case {
    const char* what;
    const char* c2h4_segment;  // nullptr: the entry left unset
    const char* tdb;
    i32 expected_c3h6, expected_c2h4, expected_tdb;
  } cases[] = {
      {"both listed; the second monomer has the first segment", "C2-SEG", "TDB-SEG", 2, 1, 3},
      {"a segment not in the list", "HEXANE", "C3-SEG", 2, 0, 2},
      {"an unset entry", nullptr, "HEXANE", 2, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto zn = hostsim::ziegler_natta_set("SEG");
    zn.sites(kSites).catalyst("CAT1").monomer("C3H6").monomer("C2H4").tdb_segment(c.tdb).polymer("PP");
    zn.segment_of("C3H6", "C3-SEG");
    if (c.c2h4_segment) zn.segment_of("C2H4", c.c2h4_segment);
    else zn.integer(zn::kSegmentOfMonomer, comp("C2H4"), hostsim::config().imiss);
    const auto set = zn.pack();
    auto call = hostsim::KineticsCall::of(set, stream().build());
    call.call(TRV_ZNAT);
    EXPECT_EQ(int_work(set, call, 42, 1), c.expected_c3h6);
    EXPECT_EQ(int_work(set, call, 42, 2), c.expected_c2h4);
    EXPECT_EQ(int_work(set, call, 67, 1), c.expected_tdb);
    EXPECT_TRUE(hostsim::work_guards_intact(call));
  }
}

}  // namespace
