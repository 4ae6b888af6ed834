// The Ziegler-Natta mechanism called directly: a test lays out the kinds it
// wants (the compact entries and VNT_USRZNX as the gather would), sets the
// rate constants of single combinations, the state per site, and reads the
// rates.  Every rate constant is given at its reference temperature
// (EACT = 0), so k = K0.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "host/vantry.h"
#include "hostsim/hostsim.h"
#include "kinetics/zieglernatta/kinds.h"
#include "kinetics/zieglernatta/mechanism.h"

namespace mechcase {

using trv::zieglernatta::Counts;
using trv::zieglernatta::i32;
using trv::zieglernatta::SpeciesLayout;
namespace zn = trv::zieglernatta;

// The arguments start with nsite, but Counts starts with ncat, so the order changes here. The
// segment count follows from the others, one per monomer plus the TDB segments: counts(2, 2, 2)
// gives nseg = 3.
inline Counts counts(i32 nsite, i32 ncat, i32 nmon, i32 each = 1, i32 ntdb = 1) {
  // ncat, ncocat, nmon, nh2, nagent, nsol, npois, nbyp, npol, nedon, nseg, nsite, ntdb, nl
  return Counts{ncat, each, nmon, each, each, each, each, each, 1, each, nmon + ntdb, nsite, ntdb, each};
}

// Owns the arrays the mechanism reads and writes. The order of use is construct, lay_out, set or
// set_all, fill the state, end_fractions if the live ends should give EF, then run. The layout
// sits in the global VNT_USRZNX, so laying out a second Mech replaces the layout of the first.
struct Mech {
  Counts n;
  // Must stay declared before ncc, whose default is at.length.
  SpeciesLayout at;
  i32 ncc;
  std::vector<double> conc, rate, mw;
  // Flat arrays, the end type running fastest; se() gives the position.
  std::vector<double> le, ls, ssf, ef, le_rate, ls_rate, ssf_rate, tf;  // site × end type
  std::vector<double> l2, mu0, mu2, mu3, l2_rate, mu0_rate, mu2_rate, mu3_rate;  // per site
  std::vector<double> active, vsite, isite, live, atactic, lcb, tdb_conc, tdb_rate;
  std::vector<double> pot, pot_rate, dead;                     // per catalyst
  std::vector<double> vac, inh, vac_rate, inh_rate, u43, u51;  // site × catalyst
  std::vector<double> prop, unused;
  std::vector<double> summary[17];
  std::vector<double> k, k0, eact, ord, tref, ftdb;
  double site_parameters[10] = {};
  double t = 350.0, p = 2.0e6, mw_polymer = 1.0e5;
  bool at_reference = true;  // every TREF = T, so k = K0

  explicit Mech(const Counts& counts, i32 components = 0)
      : n(counts), at(counts), ncc(components > 0 ? components : at.length) {
    // The extra elements here and below keep data() usable even when a count is zero.
    const std::size_t species = static_cast<std::size_t>(at.length + ncc + 10);
    const std::size_t se = static_cast<std::size_t>(n.nsite * n.nmon + 1);
    const std::size_t ps = static_cast<std::size_t>(n.nsite + 1);
    const std::size_t pc = static_cast<std::size_t>(n.ncat + 1);
    const std::size_t sc = static_cast<std::size_t>(n.nsite * n.ncat + 1);
    for (auto* v : {&conc, &rate, &mw}) v->assign(species, 0.0);
    for (auto* v : {&le, &ls, &ssf, &ef, &le_rate, &ls_rate, &ssf_rate, &tf}) v->assign(se, 0.0);
    for (auto* v : {&l2, &mu0, &mu2, &mu3, &l2_rate, &mu0_rate, &mu2_rate, &mu3_rate, &active, &vsite,
                    &isite, &live, &atactic, &lcb, &tdb_conc, &tdb_rate})
      v->assign(ps, 0.0);
    for (auto& v : summary) v.assign(ps, 0.0);
    for (auto* v : {&pot, &pot_rate, &dead}) v->assign(pc, 0.0);
    for (auto* v : {&vac, &inh, &vac_rate, &inh_rate, &u43, &u51}) v->assign(sc, 0.0);
    prop.assign(static_cast<std::size_t>(n.nmon * n.nsite * n.nmon + 1), 0.0);
    unused.assign(4, 0.0);
    // Masses 13, 16, 19 and so on: no two species weigh the same, so a balance does not close when
    // one is taken for another.
    for (i32 j = 1; j <= at.length; ++j) mw[static_cast<std::size_t>(j - 1)] = 10.0 + 3.0 * j;
  }

  // Lays out the kinds (VNT_USRZNX and one compact entry per combination,
  // K0 = 0, ORD = 1); kind 29 is always laid out, as the gather does.
  void lay_out(std::initializer_list<int> kinds) {
    // Clears the starts left by an earlier layout; 0 marks a kind that is not laid out.
    for (i32& w : VNT_USRZNX) w = 0;
    i32 next = 1;
    for (int code = 1; code <= zn::kKinds; ++code) {
      bool want = code == zn::kSiteFormation;
      for (int kk : kinds) want = want || kk == code;
      if (!want) continue;
      VNT_USRZNX[code - 1] = next;
      // A kind whose condition fails still gets a start but takes no entries, so the next kind
      // starts at the same position.
      if (zn::condition_holds(code, n)) next += zn::loops_of(code, n).entries();
    }
    // The word after the kinds holds the number of entries: three entries leave next = 4 and store
    // 3.
    VNT_USRZNX[zn::kKinds] = next - 1;
    const std::size_t ne = static_cast<std::size_t>(next);
    // Wipes the constants, so set and set_all must come after lay_out.
    for (auto* v : {&k, &k0, &eact, &tref, &ftdb}) v->assign(ne, 0.0);
    ord.assign(ne, 1.0);
  }
  // Position counted from 1. What a and b select depends on the kind: for propagation they are the
  // live end and the monomer added. The kind must have been laid out, otherwise its start is 0.
  i32 entry(int code, i32 s, i32 a = 1, i32 b = 1) const {
    return zn::loops_of(code, n).entry(VNT_USRZNX[code - 1], s, a, b);
  }
  // K0 (= k), ORD and the TDB fraction of one combination.
  void set(int code, i32 s, i32 a, i32 b, double kv, double order = 1.0, double fraction = 0.0) {
    // Writes K0 only; k is filled by ZNMECH during run.
    const std::size_t e = static_cast<std::size_t>(entry(code, s, a, b) - 1);
    k0[e] = kv;
    ord[e] = order;
    ftdb[e] = fraction;
  }
  // Every entry of a kind.
  void set_all(int code, double kv, double order = 1.0) {
    const auto l = zn::loops_of(code, n);
    for (i32 e = 0; e < l.entries(); ++e) {
      // Each entry is a tenth of kv above the one before, 0.7, 0.77, 0.84 for kv = 0.7, so swapped
      // combinations change the result.
      k0[static_cast<std::size_t>(VNT_USRZNX[code - 1] - 1 + e)] = kv * (1.0 + 0.1 * e);
      ord[static_cast<std::size_t>(VNT_USRZNX[code - 1] - 1 + e)] = order;
    }
  }

  // Indices count from 1 as in the mechanism; 0 would wrap to a huge offset.
  static std::size_t ix(i32 i) { return static_cast<std::size_t>(i - 1); }
  double& C(i32 p) { return conc[ix(p)]; }
  double dC(i32 p) const { return rate[ix(p)]; }
  // With two monomers, site 2 and end 1 give (2 - 1)·2 + 1 = 3. The same position serves the state
  // and its rate.
  i32 se(i32 j, i32 i) const { return (j - 1) * n.nmon + i; }
  i32 sc(i32 j, i32 c) const { return (j - 1) * n.ncat + c; }
  double& LE(i32 j, i32 i) { return le[ix(se(j, i))]; }
  double& LS(i32 j, i32 i) { return ls[ix(se(j, i))]; }
  double& SSF(i32 j, i32 i) { return ssf[ix(se(j, i))]; }
  double& EF(i32 j, i32 i) { return ef[ix(se(j, i))]; }
  double dLE(i32 j, i32 i) const { return le_rate[ix(se(j, i))]; }
  double dLS(i32 j, i32 i) const { return ls_rate[ix(se(j, i))]; }
  double dSSF(i32 j, i32 i) const { return ssf_rate[ix(se(j, i))]; }
  double& V(i32 j, i32 c) { return vac[ix(sc(j, c))]; }
  double& I(i32 j, i32 c) { return inh[ix(sc(j, c))]; }
  double dV(i32 j, i32 c) const { return vac_rate[ix(sc(j, c))]; }
  double dI(i32 j, i32 c) const { return inh_rate[ix(sc(j, c))]; }
  // End fractions from the live ends (as the driver forms them).
  void end_fractions() {
    for (i32 j = 1; j <= n.nsite; ++j) {
      double sum = 0.0;
      for (i32 i = 1; i <= n.nmon; ++i) sum += LE(j, i);
      // Live ends of 2e-5 and 3e-5 give 0.4 and 0.6. A site without live chains would divide by
      // zero, so it gets an equal share over the ends of all sites: 0.25 each for two sites and
      // two monomers.
      for (i32 i = 1; i <= n.nmon; ++i) EF(j, i) = sum > 0.0 ? LE(j, i) / sum : 1.0 / (n.nmon * n.nsite);
    }
  }

  // The arguments point into this object's own storage. They are built anew for each run because
  // lay_out may reallocate the vectors and a copied Mech has its own.
  zn::MechanismArgs args() {
    using V = trv::host::Vec<double>;
    zn::MechanismArgs a{};
    a.t = t;
    a.p = p;
    a.ncc = ncc;
    a.conc = V(conc.data());
    a.species_rate = V(rate.data());
    a.mw = V(mw.data());
    a.n = n;
    a.mw_polymer = mw_polymer;
    a.live_ends = V(le.data());
    a.live_segments = V(ls.data());
    a.live_second = V(l2.data());
    a.bulk_zeroth = V(mu0.data());
    a.bulk_segments = V(ssf.data());
    a.bulk_second = V(mu2.data());
    a.bulk_third = V(mu3.data());
    a.end_fraction = V(ef.data());
    a.k = V(k.data());
    a.k0 = V(k0.data());
    a.eact = V(eact.data());
    a.ord = V(ord.data());
    a.live_end_rate = V(le_rate.data());
    a.live_segment_rate = V(ls_rate.data());
    a.live_second_rate = V(l2_rate.data());
    a.bulk_zeroth_rate = V(mu0_rate.data());
    a.bulk_segment_rate = V(ssf_rate.data());
    a.bulk_second_rate = V(mu2_rate.data());
    a.bulk_third_rate = V(mu3_rate.data());
    a.potential = V(pot.data());
    a.vacant = V(vac.data());
    a.inhibited = V(inh.data());
    a.active = V(active.data());
    a.user_sites_43 = V(u43.data());
    a.vacant_per_site = V(vsite.data());
    a.inhibited_per_site = V(isite.data());
    // The unused arguments, here and further down, share one small buffer.
    a.unused_46 = V(unused.data());
    a.potential_rate = V(pot_rate.data());
    a.vacant_rate = V(vac_rate.data());
    a.inhibited_rate = V(inh_rate.data());
    a.dead_site_rate = V(dead.data());
    a.user_sites_51 = V(u51.data());
    a.termination_frequency = V(tf.data());
    a.propagation_rate = V(prop.data());
    a.live_chains = V(live.data());
    for (int j = 0; j < 17; ++j) a.site_summary[j] = V(summary[j].data());
    a.atactic_rate = V(atactic.data());
    a.unused_73 = a.unused_75 = a.unused_76 = V(unused.data());
    a.lcb_rate = V(lcb.data());
    a.tdb_fraction = V(ftdb.data());
    a.tdb_conc = V(tdb_conc.data());
    a.tdb_rate = V(tdb_rate.data());
    a.tref = V(tref.data());
    a.site_parameters = site_parameters;
    return a;
  }
  // Tests that step in time call this repeatedly without clearing the rate arrays, so they rely on
  // ZNMECH setting the rates afresh, not adding to them.
  void run() {
    // The rate constants at T = TREF are K0.
    if (at_reference)
      for (std::size_t e = 0; e < tref.size(); ++e) tref[e] = t;
    zn::ZNMECH(args());
  }
};

class Mechanism : public ::testing::Test {
 protected:
  // Runs once per test, not once per case in a loop; there each new Mech and its lay_out give the
  // fresh start.
  void SetUp() override { hostsim::reset(); }
};

}  // namespace mechcase
