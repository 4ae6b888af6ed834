// UNIFAC group frequencies of polymers: a polymer's groups per chain are DPN
// times the SFLOW-weighted mean of its segments' counts, an oligomer's its
// segment counts times theirs; the packing takes each data set's pairs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/wendal.h"
#include "hostsim/hostsim.h"
#include "properties/unifac_groups.h"

namespace {

using i32 = std::int32_t;
using Pairs = std::vector<std::pair<double, double>>;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Thirteen host groups (number, main group); R and Q play no part here.
const std::vector<hostsim::UnifacGroup> kGroups = {
    {1, 1, 0.9011, 0.848},  {2, 1, 0.6744, 0.540},  {3, 1, 0.4469, 0.228},
    {4, 1, 0.2195, 0.0},    {9, 3, 0.5313, 0.400},  {10, 3, 0.3652, 0.120},
    {11, 4, 1.2663, 0.968}, {12, 4, 1.0396, 0.660}, {13, 4, 0.8121, 0.348},
    {18, 9, 1.6724, 1.488}, {21, 11, 1.9031, 1.728}, {22, 11, 1.6764, 1.420},
    {23, 12, 1.2420, 1.188}};

i32 position(i32 number) {
  for (std::size_t g = 0; g < kGroups.size(); ++g)
    if (kGroups[g].number == number) return static_cast<i32>(g + 1);
  return 0;
}

// A solvent, two repeat segments A and B, a polymer (DPN 100, SFLOW 0.3 of
// A and 0.1 of B: f = 3/4, 1/4) and an oligomer of 2 A and no B.
struct GroupCase {
  i32 tol = 0, a = 0, b = 0, pol = 0, olig = 0;
  struct Options {
    bool record = true;
    bool polymer_first = false;
    std::vector<double> sflow = {0.3, 0.1};
  };
  GroupCase() : GroupCase(Options{}) {}
  explicit GroupCase(const Options& o) {
    using hostsim::Kind;
    hostsim::reset();
    if (o.polymer_first) pol = hostsim::add_component("POL", 30000.0, Kind::Polymer);
    tol = hostsim::add_component("TOL", 92.14);
    a = hostsim::add_component("A-SEG", 104.15, Kind::Segment);
    b = hostsim::add_component("B-SEG", 100.12, Kind::Segment);
    if (!o.polymer_first) pol = hostsim::add_component("POL", 30000.0, Kind::Polymer);
    olig = hostsim::add_component("OLIG", 208.3, Kind::Oligomer);
    if (o.record) {
      hostsim::PolymersInput in;
      in.segments = {{a, 1}, {b, 1}};
      in.polymers = {pol};
      in.oligomers = {{olig, {{a, 2.0}, {b, 0.0}}}};
      hostsim::build_polymers_record(in);
    }
    hostsim::set_attribute(pol, "DPN", {100.0});
    if (!o.sflow.empty()) hostsim::set_attribute(pol, "SFLOW", o.sflow);
    hostsim::set_unifac_groups(kGroups);
    hostsim::set_group_assignment(tol, {{9, 5}, {11, 1}});
    hostsim::set_group_assignment(a, {{9, 5}, {13, 1}, {2, 1}});
    hostsim::set_group_assignment(b, {{2, 1}, {21, 1}});
    hostsim::set_unifac_directory(1);
  }
  std::vector<i32> listed() const { return {tol, pol, olig}; }
  // UFGRP as the UNIFAC models call it.
  void group_frequencies(const std::vector<i32>& idx) const {
    const i32 n = static_cast<i32>(idx.size()), none = 0, kcal = 1, nset = 1, kdiag = 4, m = 12;
    std::vector<double> xt(idx.size(), 1.0 / n), w1(12), w2(12 * 8);
    i32 ker = 0;
    const double t = 298.15, p = 1.0e5;
    trv::UFGRP(t, p, xt.data(), n, none, none, idx.data(), idx.data(), idx.data(), kcal, nset,
               kdiag, m, w1.data(), w2.data(), ker);
  }
};

// The 24 values of a list of pairs.
std::vector<double> values(const Pairs& pairs) {
  std::vector<double> v(24, 0.0);
  for (std::size_t p = 0; p < pairs.size(); ++p) {
    v[2 * p] = pairs[p].first;
    v[2 * p + 1] = pairs[p].second;
  }
  return v;
}

// Lists equal value by value, to rounding (DPN·f·count), NaN matching NaN.
::testing::AssertionResult same_list(const std::vector<double>& got, const std::vector<double>& want) {
  for (std::size_t k = 0; k < want.size(); ++k) {
    const bool both_nan = std::isnan(got[k]) && std::isnan(want[k]);
    if (!both_nan && !(std::fabs(got[k] - want[k]) <= 1e-12 * std::fabs(want[k])))
      return ::testing::AssertionFailure() << "value " << k + 1 << ": " << got[k] << ", not " << want[k];
  }
  return ::testing::AssertionSuccess();
}

void expect_counts(i32 c, int set, const std::map<i32, double>& counts, const std::string& what) {
  for (const auto& g : kGroups) {
    auto it = counts.find(g.number);
    const double want = it == counts.end() ? 0.0 : it->second;
    EXPECT_NEAR(hostsim::group_count(position(g.number), c, set), want, 1e-12 * want)
        << what << ": group " << g.number;
  }
}

// The table: each case prepares the fixture, names the data set packed,
// and gives the polymer's list and matrix column, the solvent's column.
struct Case {
  const char* name;
  std::function<void(GroupCase&)> setup;
  int set;
  Pairs polymer;
  std::map<i32, double> solvent;
  GroupCase::Options options{};
};

const Case kCases[] = {
    // B without flow still brings its group 21, with count 0.
    {"one segment: DPN times its counts",
     [](GroupCase& c) { hostsim::set_attribute(c.pol, "SFLOW", {0.3, 0.0}); },
     1, {{9, 500}, {13, 100}, {2, 100}, {21, 0}}, {{9, 5}, {11, 1}}},
    {"two segments: the shared group summed, SFLOW-weighted",
     [](GroupCase&) {}, 1, {{9, 375}, {13, 75}, {2, 75 + 25}, {21, 25}}, {{9, 5}, {11, 1}}},
    {"SFLOW summing to RSMALL or less: 1/nseg",
     [](GroupCase& c) { hostsim::set_attribute(c.pol, "SFLOW", {1.0e-21, 0.0}); },
     1, {{9, 250}, {13, 50}, {2, 100}, {21, 50}}, {{9, 5}, {11, 1}}},
    {"no SFLOW at all: 1/nseg", [](GroupCase&) {}, 1,
     {{9, 250}, {13, 50}, {2, 100}, {21, 50}}, {{9, 5}, {11, 1}},
     GroupCase::Options{true, false, {}}},
    {"2.95 is group 3, 2.85 group 2",
     [](GroupCase& c) { hostsim::set_group_assignment(c.tol, {{2.95, 4}, {2.85, 7}}); },
     1, {{9, 375}, {13, 75}, {2, 100}, {21, 25}}, {{3, 4}, {2, 7}}},
    {"3e9 and NaN group numbers match no group",
     [](GroupCase& c) {
       hostsim::set_group_assignment(c.tol, {{3.0e9, 4}, {kNaN, 6}, {9, 5}});
       hostsim::set_group_assignment(c.b, {{kNaN, 1}, {3.0e9, 1}, {21, 1}});
     },
     1, {{9, 375}, {13, 75}, {2, 75}, {21, 25}}, {{9, 5}}},
    {"data set 1: the pairs before the marker",
     [](GroupCase& c) { hostsim::set_group_assignment(c.tol, {{9, 5}}, 1, {{11, 1}}); },
     1, {{9, 375}, {13, 75}, {2, 100}, {21, 25}}, {{9, 5}}},
    {"data set 2: the pairs after the marker, an empty entry from data set 1",
     [](GroupCase& c) {
       hostsim::set_group_assignment(c.tol, {{9, 5}}, 1, {{11, 1}});
       hostsim::set_unifac_directory(2);
     },
     2, {{9, 375}, {13, 75}, {2, 100}, {21, 25}}, {{11, 1}}},
    {"data set 3: every pair, never the marker",
     [](GroupCase& c) {
       hostsim::set_group_assignment(c.tol, {{9, 5}}, 1, {{11, 1}});
       hostsim::set_unifac_directory(3);
     },
     3, {{9, 375}, {13, 75}, {2, 100}, {21, 25}}, {{9, 5}, {11, 1}}},
    {"a segment's marker is no group: set 1 before it",
     [](GroupCase& c) { hostsim::set_group_assignment(c.a, {{9, 5}, {-1.0, 3.0}, {13, 1}}); },
     1, {{9, 375}, {2, 25}, {21, 25}}, {{9, 5}, {11, 1}}},
    {"a segment's marker is no group: set 2 after it",
     [](GroupCase& c) {
       hostsim::set_group_assignment(c.a, {{9, 5}, {-1.0, 3.0}, {13, 1}});
       hostsim::set_unifac_directory(2);
     },
     2, {{13, 75}, {2, 25}, {21, 25}}, {{9, 5}, {11, 1}}},
    {"13 groups: the first 12 kept, all of them packed",
     [](GroupCase& c) {
       hostsim::set_group_assignment(c.a, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {9, 1}, {10, 1}, {11, 1}});
       hostsim::set_group_assignment(c.b, {{12, 1}, {13, 1}, {18, 1}, {21, 1}, {22, 1}, {23, 1}});
     },
     1,
     {{1, 75}, {2, 75}, {3, 75}, {4, 75}, {9, 75}, {10, 75}, {11, 75}, {12, 25}, {13, 25},
      {18, 25}, {21, 25}, {22, 25}},
     {{9, 5}, {11, 1}}},
};

TEST(UnifacGroups, PolymerGroupsPerChainAndThePacking) {
  for (const Case& k : kCases) {
    GroupCase c(k.options);
    k.setup(c);
    const std::vector<double> solvent_before = hostsim::group_assignment(c.tol, 1);
    c.group_frequencies(c.listed());
    EXPECT_TRUE(same_list(hostsim::group_assignment(c.pol, k.set), values(k.polymer))) << k.name;
    std::map<i32, double> polymer;
    for (const auto& [g, n] : k.polymer)
      if (position(static_cast<i32>(g)) > 0) polymer[static_cast<i32>(g)] = n;
    expect_counts(c.pol, k.set, polymer, std::string(k.name) + ", polymer");
    expect_counts(c.tol, k.set, k.solvent, std::string(k.name) + ", solvent");
    // A conventional component's list is never rewritten.
    EXPECT_TRUE(same_list(hostsim::group_assignment(c.tol, 1), solvent_before)) << k.name;
    EXPECT_EQ(trv::host::ncomp_area().word(13), static_cast<i32>(kGroups.size())) << k.name;
    EXPECT_TRUE(hostsim::protocol_errors().empty()) << k.name;
  }
}

// An oligomer counts a_qj of each segment: a segment it holds none of still
// brings its groups, with count 0.
TEST(UnifacGroups, OligomerCountsItsSegments) {
  GroupCase c;
  c.group_frequencies(c.listed());
  EXPECT_TRUE(same_list(hostsim::group_assignment(c.olig), values({{9, 10}, {13, 2}, {2, 2}, {21, 0}})));
  expect_counts(c.olig, 1, {{9, 10}, {13, 2}, {2, 2}}, "oligomer");
}

// Without the directory entry nothing changes, NG included; without a
// POLYMERS record the lists stay and the data set is packed.
TEST(UnifacGroups, NoEntryChangesNothingNoRecordOnlyPacks) {
  {
    GroupCase c;
    hostsim::set_group_assignment(c.pol, {{9, 500}});
    hostsim::remove_unifac_directory();
    hostsim::set_ncomp_word(13, 77);
    c.group_frequencies(c.listed());
    EXPECT_TRUE(same_list(hostsim::group_assignment(c.pol), values({{9, 500}})));
    EXPECT_EQ(trv::host::ncomp_area().word(13), 77);
    expect_counts(c.pol, 1, {}, "no entry");
    expect_counts(c.tol, 1, {}, "no entry");
  }
  {
    GroupCase c(GroupCase::Options{false});
    hostsim::set_group_assignment(c.pol, {{9, 500}, {2, 100}});
    c.group_frequencies(c.listed());
    EXPECT_TRUE(same_list(hostsim::group_assignment(c.pol), values({{9, 500}, {2, 100}})));
    expect_counts(c.pol, 1, {{9, 500}, {2, 100}}, "no record");
    expect_counts(c.tol, 1, {{9, 5}, {11, 1}}, "no record");
  }
}

// A directory of 8 values per component holds 4 pairs: the polymer's list
// ends there and the values after it stay as they were.
TEST(UnifacGroups, ShortDirectoryListsHoldTheirPairsOnly) {
  GroupCase c(GroupCase::Options{true, true});
  hostsim::set_group_assignment(c.pol, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {77, 1}, {78, 2}});
  hostsim::set_unifac_directory(1, 8);
  hostsim::set_group_assignment(c.a, {{1, 1}, {3, 1}, {4, 1}, {9, 1}, {10, 1}});
  c.group_frequencies(c.listed());
  EXPECT_TRUE(same_list(hostsim::group_assignment(c.pol),
                        values({{1, 75}, {3, 75}, {4, 75}, {9, 75}, {77, 1}, {78, 2}})));
}

}  // namespace
