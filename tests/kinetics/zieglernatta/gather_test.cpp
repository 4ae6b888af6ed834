// The rate-parameter gather: every compact entry is the dense element of its
// combination, kinds in code order, combinations in loop order; the start
// table VNT_USRZNX; the end-type fallback to the monomer; kinds declared
// without species, "COCAT-POISON" with one poison, no site-forming reagent.
#include <map>

#include "tests/kinetics/zieglernatta/zn_case.h"

namespace {

using namespace zncase;
namespace zn = trv::kinetics::zn;
using Gather = ZieglerNatta;

// The loops of each kind written out (site first where the kind has one),
// an independent account of the kind table.
enum Loop { SITE, CAT, COCAT, MON, END, AGENT, SOL, POIS, H2, DON, TDB, FORMER };
const std::vector<Loop> kLoops[30] = {
    {},           {SITE, CAT},        {SITE, CAT, COCAT}, {SITE, CAT, DON},    {SITE, CAT, H2},
    {SITE, CAT, MON}, {SITE, MON},    {SITE, END, MON},   {SITE, END, MON},    {SITE, MON, MON},
    {SITE, END, AGENT}, {SITE, END, SOL}, {SITE, END, COCAT}, {SITE, END, H2}, {SITE, END, DON},
    {SITE, END},  {SITE, POIS},       {SITE, COCAT},      {SITE, MON},         {SITE, DON},
    {SITE, H2},   {SITE},             {COCAT, POIS},      {SITE, H2},          {SITE, H2},
    {SITE, POIS}, {SITE, POIS},       {SITE, END, TDB},   {SITE, END, MON},    {FORMER, CAT},
};

// The species of a set by class, as component identifiers.
struct Species {
  std::map<Loop, std::vector<std::string>> of;
  std::map<std::string, std::string> segment;  // monomer -> segment ("" unset)
};

struct Expected {
  i32 element;
  int kind;
};

// The entries a set yields: per kind its first entry (0 when not laid out)
// and each entry's dense element.  k0(kind, e) is the kind's K0 at element e.
template <class K0>
std::vector<Expected> walk(const Species& sp, const std::map<int, i32>& declared, i32 nsite,
                           K0 k0, std::vector<i32>& first) {
  const i32 ncc = hostsim::ncomp();
  auto members = [&](Loop l) -> std::vector<std::string> {
    if (l == END) l = MON;
    auto it = sp.of.find(l);
    return it == sp.of.end() ? std::vector<std::string>{} : it->second;
  };
  std::vector<Expected> out;
  first.assign(31, 0);
  for (int kind = 1; kind <= 29; ++kind) {
    bool taken;
    if (kind == 29) taken = true;
    else if (kind == 22) taken = !members(COCAT).empty() && !members(POIS).empty();
    else taken = declared.count(kind) && declared.at(kind) > 0;
    if (!taken) continue;
    first[static_cast<std::size_t>(kind)] = static_cast<i32>(out.size()) + 1;
    std::vector<Loop> species = kLoops[kind];
    const bool site = !species.empty() && species[0] == SITE;
    if (site) species.erase(species.begin());
    const auto a = species.size() >= 1 ? members(species[0]) : std::vector<std::string>{""};
    const auto b = species.size() >= 2 ? members(species[1]) : std::vector<std::string>{""};
    for (i32 s = 1; s <= (site ? nsite : 1); ++s)
      for (const auto& m1 : a)
        for (const auto& m2 : b) {
          const i32 c2 = species.size() >= 2 ? hostsim::component(m2) : 1;
          auto element = [&](i32 c1) {
            if (!site) return (c2 - 1) * ncc + c1;
            if (species.empty()) return s;
            if (species.size() == 1) return (c1 - 1) * nsite + s;
            return ((c2 - 1) * ncc + (c1 - 1)) * nsite + s;
          };
          i32 e = species.empty() ? element(0) : element(hostsim::component(m1));
          if (species.size() >= 1 && species[0] == END) {
            const std::string& seg = sp.segment.at(m1);
            e = element(hostsim::component(m1));
            if (!seg.empty() && k0(kind, element(hostsim::component(seg))) != 0.0)
              e = element(hostsim::component(seg));
          }
          out.push_back({e, kind});
        }
  }
  first[30] = static_cast<i32>(out.size());
  return out;
}

Species full_species() {
  Species sp;
  sp.of = {{CAT, {"CAT1", "CAT2"}}, {COCAT, {"TEA"}},   {MON, {"C3H6", "C2H4"}}, {AGENT, {"DEZ"}},
           {SOL, {"HEXANE"}},        {POIS, {"H2O"}},    {H2, {"H2"}},             {DON, {"DIBP"}},
           {TDB, {"TDB-SEG"}},       {FORMER, {"MGCL2"}}};
  sp.segment = {{"C3H6", "C3-SEG"}, {"C2H4", "C2-SEG"}};
  return sp;
}

// A distinct value in every element of every dense array: kind, array and
// element in its digits (never 0, so no end type falls back).
double sentinel(int kind, int array, i32 e) { return kind * 1.0e6 + array * 1.0e5 + e + 0.5; }

TEST_F(Gather, EveryCompactEntryIsTheDenseElementOfItsCombination) {
  components();
  polymers_record();
  auto zn = full_set();
  const i32 n = hostsim::ncomp();
  for (int kind = 1; kind <= 29; ++kind) {
    const i32 len = kind == 22 || kind == 29 ? n * n : n * n * kSites;
    for (i32 e = 1; e <= len; ++e) {
      zn.rate(kind, e, {sentinel(kind, 0, e), sentinel(kind, 1, e), sentinel(kind, 2, e), sentinel(kind, 3, e)});
      if (kind >= 8 && kind <= 15) zn.tdb_fraction(kind, e, sentinel(kind, 4, e));
    }
  }
  const auto set = zn.pack();
  auto call = hostsim::KineticsCall::of(set, stream().build());
  mark(call);
  call.call(TRV_ZNAT);
  ASSERT_TRUE(hostsim::check_calls().empty());
  EXPECT_TRUE(hostsim::work_guards_intact(call));

  std::map<int, i32> declared;
  for (int kind = 1; kind <= 28; ++kind) declared[kind] = 1;
  std::vector<i32> first;
  const auto expected = walk(full_species(), declared, kSites,
                             [](int kind, i32 e) { return sentinel(kind, 0, e); }, first);
  for (int k = 1; k <= 30; ++k) EXPECT_EQ(hostsim::usrznx(k), first[static_cast<std::size_t>(k)]) << "word " << k;
  EXPECT_EQ(hostsim::usrznx(30), zn.compact_entries());
  // "COCAT-POISON" with one poison is laid out.
  EXPECT_GT(hostsim::usrznx(22), 0);
  ASSERT_EQ(static_cast<i32>(expected.size()), hostsim::usrznx(30));
  for (std::size_t j = 0; j < expected.size(); ++j) {
    const int entry = static_cast<int>(j) + 1;
    const auto& x = expected[j];
    SCOPED_TRACE(testing::Message() << "entry " << entry << " kind " << x.kind);
    EXPECT_EQ(real_work(set, call, 35, entry), sentinel(x.kind, 0, x.element));
    EXPECT_EQ(real_work(set, call, 36, entry), sentinel(x.kind, 1, x.element));
    EXPECT_EQ(real_work(set, call, 37, entry), sentinel(x.kind, 2, x.element));
    EXPECT_EQ(real_work(set, call, 68, entry), sentinel(x.kind, 3, x.element));
    EXPECT_EQ(real_work(set, call, 38, entry),
              x.kind >= 8 && x.kind <= 15 ? sentinel(x.kind, 4, x.element) : kMarker);
  }
}

// A smaller set for the edge cases: two sites, two catalysts, two monomers,
// a cocatalyst and one poison; no agent, no site-forming reagent.
struct Edge {
  hostsim::ZieglerNattaSet zn = hostsim::ziegler_natta_set("EDGE");
  Species sp;
  std::map<int, i32> declared;
  Edge() {
    zn.sites(kSites).catalyst("CAT1").catalyst("CAT2").cocatalyst("TEA").monomer("C3H6").monomer("C2H4");
    zn.poison("H2O").polymer("PP").segment_of("C3H6", "C3-SEG").segment_of("C2H4", "C2-SEG");
    sp.of = {{CAT, {"CAT1", "CAT2"}}, {COCAT, {"TEA"}}, {MON, {"C3H6", "C2H4"}}, {POIS, {"H2O"}}};
    sp.segment = {{"C3H6", "C3-SEG"}, {"C2H4", "C2-SEG"}};
  }
  void declare(int kind) {
    zn.declared(kind, 1);
    declared[kind] = 1;
  }
};

TEST_F(Gather, EdgeCasesOfTheStartTable) {
  components();
  polymers_record();
  Edge g;
  for (int kind : {1, 7, 10, 11}) g.declare(kind);
  // ACT-SPON for the second catalyst only; PROPAGATION by monomer pairs at
  // site 1 (no segment-keyed K0) and by segment at site 2.
  g.zn.reaction(1, 1, "CAT2", {5.0, 1.0e7, 1.0, 340.0});
  g.zn.reaction(7, 1, "C3H6", "C3H6", {2.0e3, 3.0e7, 1.0, 343.0});
  g.zn.reaction(7, 1, "C3H6", "C2H4", {3.0e3, 3.1e7, 1.1, 344.0});
  g.zn.reaction(7, 2, "C3-SEG", "C3H6", {4.0e3, 3.2e7, 1.2, 345.0});
  g.zn.reaction(7, 2, "C3H6", "C3H6", {9.9e9, 9.9e9, 9.9, 999.0});  // hidden by the segment key
  const auto set = g.zn.pack();
  auto call = hostsim::KineticsCall::of(set, stream().build());
  mark(call);
  call.call(TRV_ZNAT);
  EXPECT_TRUE(hostsim::work_guards_intact(call));
  // Kind 1: 2 sites × 2 catalysts from entry 1, the first K0 0.
  EXPECT_EQ(hostsim::usrznx(1), 1);
  EXPECT_EQ(real_work(set, call, 35, 1), 0.0);
  EXPECT_EQ(real_work(set, call, 35, 2), 5.0);
  EXPECT_EQ(real_work(set, call, 68, 2), 340.0);
  // Kind 7 from entry 5: (site, end type, monomer); end type 1 is C3H6.
  ASSERT_EQ(hostsim::usrznx(7), 5);
  EXPECT_EQ(real_work(set, call, 35, 5), 2.0e3);  // site 1, C3H6 end on C3H6: the monomer key
  EXPECT_EQ(real_work(set, call, 36, 6), 3.1e7);  // site 1, C3H6 end on C2H4
  EXPECT_EQ(real_work(set, call, 37, 6), 1.1);
  EXPECT_EQ(real_work(set, call, 68, 6), 344.0);
  EXPECT_EQ(real_work(set, call, 35, 9), 4.0e3);  // site 2: the segment key
  EXPECT_EQ(real_work(set, call, 68, 9), 345.0);
  // Kind 10 declared without agents: its word is the running index, kind 11
  // starts there too (no solvents either); then kind 22 with its one
  // poison, kind 29 with no reagent.
  const i32 after7 = 5 + 2 * 2 * 2;
  EXPECT_EQ(hostsim::usrznx(10), after7);
  EXPECT_EQ(hostsim::usrznx(11), after7);
  EXPECT_EQ(hostsim::usrznx(22), after7);
  EXPECT_EQ(hostsim::usrznx(29), after7 + 1);
  EXPECT_EQ(hostsim::usrznx(30), hostsim::usrznx(29) - 1);
  EXPECT_EQ(hostsim::usrznx(30), g.zn.compact_entries());
  for (int k : {2, 3, 8, 9, 12, 21, 27, 28}) EXPECT_EQ(hostsim::usrznx(k), 0) << k;
  std::vector<i32> first;
  walk(g.sp, g.declared, kSites, [&](int, i32) { return 0.0; }, first);
  for (int k : {1, 7, 10, 11, 22, 29, 30}) EXPECT_EQ(hostsim::usrznx(k), first[static_cast<std::size_t>(k)]) << k;
}

TEST_F(Gather, WithoutAPoisonCocatalystPoisoningIsNotLaidOut) {
  components();
  polymers_record();
  auto zn = hostsim::ziegler_natta_set("NOPOIS");
  zn.sites(kSites).catalyst("CAT1").cocatalyst("TEA").monomer("C3H6").polymer("PP").segment_of("C3H6", "C3-SEG");
  zn.declared(22, 1).declared(21, 1);
  zn.reaction(21, 2, {7.0, 0.0, 1.0, 0.0});
  const auto set = zn.pack();
  auto call = hostsim::KineticsCall::of(set, stream().build());
  call.call(TRV_ZNAT);
  EXPECT_EQ(hostsim::usrznx(21), 1);
  EXPECT_EQ(real_work(set, call, 35, 2), 7.0);  // kind 21 is keyed by the site
  EXPECT_EQ(hostsim::usrznx(22), 0);
  EXPECT_EQ(hostsim::usrznx(29), 3);
  EXPECT_EQ(hostsim::usrznx(30), 2);
  EXPECT_EQ(hostsim::usrznx(30), zn.compact_entries());
  EXPECT_TRUE(hostsim::work_guards_intact(call));
}

// A monomer whose map entry is unset is keyed by itself; the site-forming
// reagents' kind 29 follows every other kind, reagent outer, catalyst inner.
TEST_F(Gather, UnsetMapEntriesAndSiteFormationAreKeyedByTheirComponents) {
  components();
  polymers_record();
  Edge g;
  g.declare(15);
  g.zn.site_former("MGCL2").site_former("DIBP");
  g.sp.of[FORMER] = {"MGCL2", "DIBP"};
  g.zn.integer(zn::kSegmentOfMonomer, comp("C2H4"), hostsim::config().imiss);
  g.sp.segment["C2H4"] = "";
  g.zn.reaction(15, 1, "C2H4", {11.0, 0.0, 1.0, 0.0}).tdb_fraction(15, 1, "C2H4", 0.25);
  g.zn.reaction(29, "DIBP", "CAT1", {13.0, 0.0, 1.0, 0.0});
  const auto set = g.zn.pack();
  auto call = hostsim::KineticsCall::of(set, stream().build());
  call.call(TRV_ZNAT);
  EXPECT_TRUE(hostsim::work_guards_intact(call));
  // Kind 15 from 1: (site 1, C3H6), (site 1, C2H4), ...
  EXPECT_EQ(real_work(set, call, 35, 2), 11.0);
  EXPECT_EQ(real_work(set, call, 38, 2), 0.25);
  // Kind 22 (one entry), then kind 29: (MGCL2, CAT1), (MGCL2, CAT2), (DIBP, CAT1), ...
  EXPECT_EQ(hostsim::usrznx(22), 5);
  EXPECT_EQ(hostsim::usrznx(29), 6);
  EXPECT_EQ(real_work(set, call, 35, 6 + 2), 13.0);
  EXPECT_EQ(hostsim::usrznx(30), 9);
  EXPECT_EQ(hostsim::usrznx(30), g.zn.compact_entries());
}

}  // namespace
