// The species of a Ziegler-Natta set and the table ZNSPEC that every
// Ziegler-Natta routine indexes: concentration, molecular weight and
// component number of each species, in twelve classes one after another.
//
//   A catalysts            B cocatalysts           C monomers, then the
//   D chain-transfer agents E solvents               segment of each monomer
//   F poisons              G cocatalyst-poisoning  H hydrogen
//   I the polymer            products              J electron donors
//   K TDB segments         L site-forming reagents
//
// Entry i of a class sits at the class offset + i.
#pragma once

#include <cstdint>

namespace trv::zieglernatta {

using i32 = std::int32_t;

// The species counts of a set (driver arguments 93 to 104, 117 and 120), in
// that order, and the number of segments and site types of the POLYMERS
// record.
struct Counts {
  i32 ncat, ncocat, nmon, nh2, nagent, nsol, npois, nbyp, npol, nedon, nseg, nsite, ntdb, nl;
};

// Fixed storage of the model: per-site TDB arrays, the catalysts' site
// parameters, per-monomer totals of the balances.  A set beyond them is
// reported and gets no rates.
inline constexpr i32 kMaxSites = 10;
inline constexpr i32 kMaxCatalysts = 10;
inline constexpr i32 kMaxMonomers = 20;

struct SpeciesLayout {
  i32 cat, cocat, mon, seg, agent, sol, poison, byp, h2, pol, donor, tdb, former, length;
  explicit constexpr SpeciesLayout(const Counts& n)
      : cat(0),
        cocat(cat + n.ncat),
        mon(cocat + n.ncocat),
        seg(mon + n.nmon),
        agent(seg + n.nmon),
        sol(agent + n.nagent),
        poison(sol + n.nsol),
        byp(poison + n.npois),
        h2(byp + n.nbyp),
        pol(h2 + n.nh2),
        donor(pol + n.npol),
        tdb(donor + n.nedon),
        former(tdb + n.ntdb),
        length(former + n.nl) {}
  // The polymer's entry (class I holds one).
  constexpr i32 polymer() const { return pol + 1; }
};

}  // namespace trv::zieglernatta
