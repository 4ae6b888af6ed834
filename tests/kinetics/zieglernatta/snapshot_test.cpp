// The mechanism's snapshot for user routines: VNT_UZNI words 81 .. 102 and
// the blocks of VNT_UZNR, each cut to its capacity.
#include "hostsim/reaction_sets.h"
#include "tests/kinetics/zieglernatta/mechanism_case.h"

namespace {

using namespace mechcase;
constexpr double kMark = -55.5;

void mark_areas() {
  for (double& x : VNT_UZNR) x = kMark;
  for (i32& w : VNT_UZNI) w = -1;
}

// Two site types, three monomers, two catalysts.
TEST_F(Mechanism, SnapshotPlacesEveryBlockAtItsAddress) {
  Mech c(counts(2, 2, 3), 0);
  c.lay_out({zn::kChainIni});
  for (i32 j = 1; j <= 2; ++j)
    for (i32 i = 1; i <= 3; ++i) c.LE(j, i) = 1.0e-6 * (10 * j + i);
  c.V(2, 2) = 0.125;
  c.V(1, 1) = 0.5;
  c.pot[1] = 0.25;
  c.SSF(1, 1) = 1.0;  // site 1: composition 1/6, 2/6, 3/6
  c.SSF(1, 2) = 2.0;
  c.SSF(1, 3) = 3.0;   // site 2: no bulk polymer
  c.end_fractions();
  mark_areas();
  c.run();
  EXPECT_EQ(hostsim::uznr(265), c.LE(2, 3));
  EXPECT_EQ(hostsim::uznr(1934), 0.125);
  EXPECT_EQ(hostsim::uznr(1928), 0.5);
  EXPECT_EQ(hostsim::uznr(1924), 0.25);
  EXPECT_EQ(hostsim::uznr(1), c.t);
  EXPECT_EQ(hostsim::uznr(2), c.p);
  EXPECT_NEAR(hostsim::uznr(1083), 1.0 / 6.0, 1e-15);
  EXPECT_NEAR(hostsim::uznr(1085), 0.5, 1e-15);
  for (i32 i = 1; i <= 3; ++i) EXPECT_EQ(hostsim::uznr(1102 + i), 0.0);
  EXPECT_EQ(hostsim::uznr(1086), kMark);  // beyond the three segments of a row
  // Dimensions and class starts.
  EXPECT_EQ(hostsim::uzni(81), 2);
  EXPECT_EQ(hostsim::uzni(82), c.n.nseg);
  EXPECT_EQ(hostsim::uzni(83), 2);
  EXPECT_EQ(hostsim::uzni(85), 3);
  EXPECT_EQ(hostsim::uzni(93), 1);
  EXPECT_EQ(hostsim::uzni(94), c.at.cocat + 1);
  EXPECT_EQ(hostsim::uzni(95), c.at.mon + 1);
  EXPECT_EQ(hostsim::uzni(96), c.at.agent + 1);
  EXPECT_EQ(hostsim::uzni(102), c.at.donor + 1);
  // The compact blocks hold exactly VNT_USRZNX word 30 entries.
  const i32 ne = VNT_USRZNX[29];
  EXPECT_EQ(ne, 2 * 3 + 2);
  EXPECT_NE(hostsim::uznr(2240 + ne), kMark);
  EXPECT_EQ(hostsim::uznr(2241 + ne), kMark);
  EXPECT_EQ(hostsim::uznr(3141 + ne), kMark);
}

// Species positions up to NCC; those beyond the species table read 0.
TEST_F(Mechanism, SnapshotReadsNoSpeciesBeyondTheTable) {
  Mech c(counts(1, 1, 1), 0);
  const i32 len = c.at.length;
  Mech wide(counts(1, 1, 1), len + 4);
  wide.lay_out({});
  for (i32 p = 1; p <= len; ++p) wide.C(p) = 0.5 + p;
  for (std::size_t e = static_cast<std::size_t>(len); e < wide.conc.size(); ++e) wide.conc[e] = 9.0;
  mark_areas();
  wide.run();
  EXPECT_EQ(hostsim::uznr(2 + len), 0.5 + len);
  for (i32 p = len + 1; p <= len + 4; ++p) {
    EXPECT_EQ(hostsim::uznr(2 + p), 0.0);
    EXPECT_EQ(hostsim::uznr(82 + p), 0.0);
    EXPECT_EQ(hostsim::uznr(162 + p), 0.0);
  }
  EXPECT_EQ(hostsim::uznr(2 + len + 5), kMark);
}

// Six catalysts, ten site types and 360 propagation entries: the snapshot
// holds five catalysts and 300 entries and writes nothing past its blocks
// (the sanitizer watches the areas).
TEST_F(Mechanism, SnapshotIsCutToItsCapacities) {
  Mech c(counts(10, 6, 6), 90);
  c.lay_out({zn::kPropagation, zn::kActSpon});
  c.set_all(zn::kPropagation, 2.0);
  for (i32 cat = 1; cat <= 6; ++cat) {
    c.pot[static_cast<std::size_t>(cat - 1)] = 1.0 + cat;
    for (i32 j = 1; j <= 10; ++j) c.V(j, cat) = 0.01 * (cat + 10 * j);
  }
  mark_areas();
  c.run();
  EXPECT_GT(VNT_USRZNX[29], 300);
  EXPECT_EQ(hostsim::uznr(1927), 1.0 + 5);     // P_5
  EXPECT_EQ(hostsim::uznr(1928), c.V(1, 1));   // then the vacant sites, not P_6
  EXPECT_EQ(hostsim::uznr(1927 + 5 * 9 + 5), c.V(10, 5));
  EXPECT_EQ(hostsim::uznr(2540), c.k[299]);
  EXPECT_EQ(hostsim::uznr(2541), c.k0[0]);     // K0 of entry 1, not k of entry 301
  EXPECT_EQ(hostsim::uznr(3440), c.ord[299]);
  EXPECT_EQ(hostsim::uznr(3610), 0.0);         // DEACT-MON, site 10: none
}

}  // namespace
