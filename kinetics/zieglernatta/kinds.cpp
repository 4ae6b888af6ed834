// The Ziegler-Natta reaction kinds: classes, conditions, positions.
#include "kinetics/zieglernatta/kinds.h"

namespace trv::zieglernatta {

// Turns a kind's code and the species counts into loop sizes and species-table positions. loops_of
// sizes a kind's loops through members, and the walks in kinds.h then ask species_position for
// each participant. No state is kept, so separate walks number entries alike only when given the
// same Counts.
i32 members(Dim d, const Counts& n) {
  switch (d) {
    case Dim::None: return 0;
    case Dim::Site: return n.nsite;
    case Dim::Catalyst: return n.ncat;
    case Dim::Cocatalyst: return n.ncocat;
    case Dim::Monomer:
    case Dim::EndType: return n.nmon;
    case Dim::Agent: return n.nagent;
    case Dim::Solvent: return n.nsol;
    case Dim::Poison: return n.npois;
    case Dim::Hydrogen: return n.nh2;
    case Dim::Donor: return n.nedon;
    case Dim::Tdb: return n.ntdb;
    case Dim::Former: return n.nl;
  }
  return 0;
}

bool condition_holds(int code, const Counts& n) {
  // The poisoning of a cocatalyst takes one cocatalyst and one poison.
  if (code == 22) return n.ncocat >= 1 && n.npois >= 1;
  // The table names one required class per kind, which is why code 22, needing two, is settled
  // above.
  const Dim needs = kKind[static_cast<std::size_t>(code)].needs;
  return needs == Dim::None || members(needs, n) >= 1;
}

bool laid_out(int code, i32 declared, const Counts& n) {
  if (code == 29) return true;
  if (code == 22) return condition_holds(code, n);
  return declared > 0;
}

// An absent loop counts as 1, but an empty class gives 0 and hence no entries. PROPAGATION with 2
// sites and 3 monomers gives 2·3·3 = 18.
KindLoops loops_of(int code, const Counts& n) {
  const Kind& kind = kKind[static_cast<std::size_t>(code)];
  KindLoops l{};
  l.by_site = kind.loops[0] == Dim::Site;
  l.d1 = kind.loops[l.by_site ? 1 : 0];
  l.d2 = kind.loops[l.by_site ? 2 : 1];
  l.sites = l.by_site ? n.nsite : 1;
  l.n1 = l.d1 == Dim::None ? 1 : members(l.d1, n);
  l.n2 = l.d2 == Dim::None ? 1 : members(l.d2, n);
  return l;
}

i32 KindWalker::position(Dim d, i32 i) const { return species_position(at_, d, i); }

i32 species_position(const SpeciesLayout& at_, Dim d, i32 i) {
  switch (d) {
    case Dim::None:
    case Dim::Site: return 0;
    case Dim::Catalyst: return at_.cat + i;
    case Dim::Cocatalyst: return at_.cocat + i;
    case Dim::Monomer: return at_.mon + i;
    // End types number as many as monomers but use the segment entries; KindWalker::walk falls
    // back to the monomer's entry itself.
    case Dim::EndType: return at_.seg + i;
    case Dim::Agent: return at_.agent + i;
    case Dim::Solvent: return at_.sol + i;
    case Dim::Poison: return at_.poison + i;
    case Dim::Hydrogen: return at_.h2 + i;
    case Dim::Donor: return at_.donor + i;
    case Dim::Tdb: return at_.tdb + i;
    case Dim::Former: return at_.former + i;
  }
  return 0;
}

}  // namespace trv::zieglernatta
