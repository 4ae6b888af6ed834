// Which element of its parameter arrays each free-radical reaction reads.
//
// Every reaction type packs K0, EACT, VACT (or order) and TREF as real
// arrays over components or ordered component pairs.  The reaction with
// first component a and second component b reads element
// pair_index(b, a) = (b-1)·NCOMP + a; a single-component reaction reads
// element a.  A growing radical is named by its monomer m: its reactions are
// entered either for m's segment or for m itself.  The segment-keyed pair is
// tried first and the monomer-keyed one is used when that K0 is exactly 0;
// where both members are radicals or segments (CHAT-POL, TERM-DIS,
// TERM-COMB, SC-BRANCH) they fall back together; B-SCISSION tries the
// monomer first.  A monomer whose map entry is unset (below 1, above NCOMP,
// or IMISS) has no segment and is keyed by the monomer.
//
// The driver gathers its rate entries, and the reaction-data report prints
// its rows, by walking the reactions here, so the two read the same element.
#pragma once

#include <cstdint>

#include "host/wendal.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/framework/reaction_set.h"

namespace trv::freeradical {

using i32 = std::int32_t;

// The segment of monomer component m through the set's monomer-to-segment
// map, 0 when the map leaves it unset.
inline i32 segment_of_monomer(const kinetics::ReactionItems& items, i32 m) {
  return kinetics::mapped_segment(items.ints(kinetics::fr::kSegmentOfMonomer)(m));
}

// One reaction: the element it reads, and the components it is keyed by as
// a report names them (second 0 for the single-component types 1, 4, 10).
struct RateKey {
  i32 element;
  i32 first;
  i32 second;
};

// Calls visit(RateKey) for every reaction of a type (1 .. 14), in the order
// of the mechanism's rate vector: the first list outer (initiators for
// types 1 and 2, monomers for the others), the second inner, every ordered
// pair visited, the diagonal included.
template <class Visit>
void each_reaction(const kinetics::ReactionItems& items, int type, Visit&& visit) {
  namespace fr = kinetics::fr;
  const auto k0 = items.reals(fr::kRate[static_cast<std::size_t>(type)].k0);
  const auto ini = items.list(fr::kInitiators);
  const auto mon = items.list(fr::kMonomers);
  auto single = [&](i32 a) { visit(RateKey{a, a, 0}); };
  auto pair = [&](i32 a, i32 b) { visit(RateKey{kinetics::pair_index(b, a), a, b}); };
  // The radical of monomer m with a partner: (segment of m, partner) unless
  // that K0 is 0 or either is unset, then (m, fallback).
  auto radical = [&](i32 m, i32 partner, i32 fallback) {
    const i32 s = segment_of_monomer(items, m);
    if (s >= 1 && partner >= 1 && k0(kinetics::pair_index(partner, s)) != 0.0) return pair(s, partner);
    pair(m, fallback);
  };
  auto with_list = [&](int word) {
    const auto list = items.list(word);
    for (i32 r = 1; r <= mon.size(); ++r)
      for (i32 a = 1; a <= list.size(); ++a) radical(mon(r), list(a), list(a));
  };
  switch (type) {
    case 1:  // INIT-DEC, by initiator
      for (i32 i = 1; i <= ini.size(); ++i) single(ini(i));
      break;
    case 2: {  // INIT-CAT: initiator with catalyst
      const auto cat = items.list(fr::kCatalysts);
      for (i32 i = 1; i <= ini.size(); ++i)
        for (i32 c = 1; c <= cat.size(); ++c) pair(ini(i), cat(c));
      break;
    }
    case 3: {  // INIT-SP: monomer with partner species
      const auto par = items.list(fr::kPartners);
      for (i32 j = 1; j <= mon.size(); ++j)
        for (i32 x = 1; x <= par.size(); ++x) pair(mon(j), par(x));
      break;
    }
    case 4:  // CHAIN-INI, by monomer
      for (i32 j = 1; j <= mon.size(); ++j) single(mon(j));
      break;
    case 5:  // PROPAGATION and CHAT-MON: radical with monomer j
    case 6:
      for (i32 r = 1; r <= mon.size(); ++r)
        for (i32 j = 1; j <= mon.size(); ++j) radical(mon(r), mon(j), mon(j));
      break;
    case 7:  // radical with the segment of j, or monomer with monomer
    case 11:
    case 12:
    case 14:
      for (i32 r = 1; r <= mon.size(); ++r)
        for (i32 j = 1; j <= mon.size(); ++j)
          radical(mon(r), segment_of_monomer(items, mon(j)), mon(j));
      break;
    case 8:  // CHAT-AGENT
      with_list(fr::kAgents);
      break;
    case 9:  // CHAT-SOL
      with_list(fr::kSolvents);
      break;
    case 13:  // INHIBITION
      with_list(fr::kInhibitors);
      break;
    case 10:  // B-SCISSION: the monomer first, then its segment
      for (i32 r = 1; r <= mon.size(); ++r) {
        const i32 m = mon(r), s = segment_of_monomer(items, m);
        single(s == 0 || k0(m) != 0.0 ? m : s);
      }
      break;
    default:
      break;
  }
}

}  // namespace trv::freeradical
