// The 29 reaction kinds of the multi-site Ziegler-Natta model and the one
// walk of a kind's combinations.
//
// A kind's code is its position in the report's keyword order, its word in
// VNT_USRZNX and the order in which the kinds are laid out and evaluated.
// Each kind runs over loops (outermost first): the site types, then one or
// two species classes; "end type" runs over the monomers, end type i being
// a chain whose last segment is monomer i's segment.  Its rate parameters
// are dense arrays in RPACK (layout words kinetics::zn::kKind[code]) indexed
// by the participants' component numbers c1, c2 and the site s:
//   site, c1, c2           ((c2-1)·NCC + (c1-1))·NSITE + s
//   site, c1               (c1-1)·NSITE + s
//   site only (kind 21)    s
//   c1, c2, no site        (c2-1)·NCC + c1            (kinds 22, 29)
// An end type is keyed by its segment; where K0 there is exactly 0.0, or the
// monomer has no segment, by the monomer itself.  One compact entry per
// combination, kinds in code order, combinations in loop order: the
// gather, the mechanism and the report find an entry by counting.
#pragma once

#include <array>
#include <cstdint>

#include "host/plex.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/framework/reaction_set.h"
#include "kinetics/zieglernatta/species.h"

namespace trv::zieglernatta {

// What a loop runs over: the site types or the members of a species class.
enum class Dim : std::uint8_t {
  None,
  Site,
  Catalyst,    // A
  Cocatalyst,  // B
  Monomer,     // C
  EndType,     // C, keyed by the monomer's segment
  Agent,       // D
  Solvent,     // E
  Poison,      // F
  Hydrogen,    // H
  Donor,       // J
  Tdb,         // K
  Former,      // L
};

enum class Key : std::uint8_t { SiteTwo, SiteOne, SiteOnly, TwoNoSite };

// The kinds by code.
enum Code : int {
  kActSpon = 1, kActCocat, kActEdonor, kActH2, kActMon, kChainIni, kPropagation, kChatMon,
  kChatPol, kChatAgent, kChatSol, kChatCocat, kChatH2, kChatEdonor, kChatSpon, kDeactPoison,
  kDeactCocat, kDeactMon, kDeactEdonor, kDeactH2, kDeactSpon, kCocatPoison, kFsinhH2, kRsinhH2,
  kFsinhPoison, kRsinhPoison, kTdbPoly, kAtactProp, kSiteFormation
};

struct Kind {
  const char* keyword;        // nullptr for kind 29
  std::array<Dim, 3> loops;   // entry order, outermost first; None after the last
  Key key;
  Dim needs;                  // class that must have members (None: no such condition)
};

inline constexpr int kKinds = kinetics::zn::kKinds;
inline constexpr std::array<Kind, kKinds + 1> kKind = {{
    {nullptr, {Dim::None, Dim::None, Dim::None}, Key::SiteOnly, Dim::None},
    {"ACT-SPON", {Dim::Site, Dim::Catalyst, Dim::None}, Key::SiteOne, Dim::None},
    {"ACT-COCAT", {Dim::Site, Dim::Catalyst, Dim::Cocatalyst}, Key::SiteTwo, Dim::Cocatalyst},
    {"ACT-EDONOR", {Dim::Site, Dim::Catalyst, Dim::Donor}, Key::SiteTwo, Dim::Donor},
    {"ACT-H2", {Dim::Site, Dim::Catalyst, Dim::Hydrogen}, Key::SiteTwo, Dim::Hydrogen},
    {"ACT-MON", {Dim::Site, Dim::Catalyst, Dim::Monomer}, Key::SiteTwo, Dim::Monomer},
    {"CHAIN-INI", {Dim::Site, Dim::Monomer, Dim::None}, Key::SiteOne, Dim::Monomer},
    {"PROPAGATION", {Dim::Site, Dim::EndType, Dim::Monomer}, Key::SiteTwo, Dim::Monomer},
    {"CHAT-MON", {Dim::Site, Dim::EndType, Dim::Monomer}, Key::SiteTwo, Dim::Monomer},
    {"CHAT-POL", {Dim::Site, Dim::Monomer, Dim::Monomer}, Key::SiteTwo, Dim::None},
    {"CHAT-AGENT", {Dim::Site, Dim::EndType, Dim::Agent}, Key::SiteTwo, Dim::Agent},
    {"CHAT-SOL", {Dim::Site, Dim::EndType, Dim::Solvent}, Key::SiteTwo, Dim::Solvent},
    {"CHAT-COCAT", {Dim::Site, Dim::EndType, Dim::Cocatalyst}, Key::SiteTwo, Dim::Cocatalyst},
    {"CHAT-H2", {Dim::Site, Dim::EndType, Dim::Hydrogen}, Key::SiteTwo, Dim::Hydrogen},
    {"CHAT-EDONOR", {Dim::Site, Dim::EndType, Dim::Donor}, Key::SiteTwo, Dim::Donor},
    {"CHAT-SPON", {Dim::Site, Dim::EndType, Dim::None}, Key::SiteOne, Dim::None},
    {"DEACT-POISON", {Dim::Site, Dim::Poison, Dim::None}, Key::SiteOne, Dim::Poison},
    {"DEACT-COCAT", {Dim::Site, Dim::Cocatalyst, Dim::None}, Key::SiteOne, Dim::Cocatalyst},
    {"DEACT-MON", {Dim::Site, Dim::Monomer, Dim::None}, Key::SiteOne, Dim::Monomer},
    {"DEACT-EDONOR", {Dim::Site, Dim::Donor, Dim::None}, Key::SiteOne, Dim::Donor},
    {"DEACT-H2", {Dim::Site, Dim::Hydrogen, Dim::None}, Key::SiteOne, Dim::Hydrogen},
    {"DEACT-SPON", {Dim::Site, Dim::None, Dim::None}, Key::SiteOnly, Dim::None},
    {"COCAT-POISON", {Dim::Cocatalyst, Dim::Poison, Dim::None}, Key::TwoNoSite, Dim::Poison},
    {"FSINH-H2", {Dim::Site, Dim::Hydrogen, Dim::None}, Key::SiteOne, Dim::Hydrogen},
    {"RSINH-H2", {Dim::Site, Dim::Hydrogen, Dim::None}, Key::SiteOne, Dim::Hydrogen},
    {"FSINH-POISON", {Dim::Site, Dim::Poison, Dim::None}, Key::SiteOne, Dim::Poison},
    {"RSINH-POISON", {Dim::Site, Dim::Poison, Dim::None}, Key::SiteOne, Dim::Poison},
    {"TDB-POLY", {Dim::Site, Dim::EndType, Dim::Tdb}, Key::SiteTwo, Dim::None},
    {"ATACT-PROP", {Dim::Site, Dim::EndType, Dim::Monomer}, Key::SiteTwo, Dim::Monomer},
    {nullptr, {Dim::Former, Dim::Catalyst, Dim::None}, Key::TwoNoSite, Dim::Former},
}};

// The layout words of a kind (count, K0, EACT, ORD, TDB fraction, TREF).
inline const kinetics::zn::KindWords& words(int code) {
  return kinetics::zn::kKind[static_cast<std::size_t>(code)];
}

// Members of the class a loop runs over.
i32 members(Dim d, const Counts& n);

// The kind's species condition: the class its loops need has members ("COCAT-
// POISON": a cocatalyst and a poison, one of each; kind 29: a site-forming
// reagent).
bool condition_holds(int code, const Counts& n);

// Whether the gather lays the kind out (writes its VNT_USRZNX word): its
// count word is positive; "COCAT-POISON" by its condition alone, kind 29
// always.
bool laid_out(int code, i32 declared, const Counts& n);

// ZNSPEC position of member i of the class a loop runs over (an end type:
// its monomer's segment entry; 0 for the site loop).
i32 species_position(const SpeciesLayout& at, Dim d, i32 i);

// The loops of a kind: with or without the site loop, and the members of
// its first and second species loop (1 for a loop it does not have).
struct KindLoops {
  bool by_site;
  Dim d1, d2;
  i32 sites, n1, n2;
  i32 entries() const { return sites * n1 * n2; }
  // Compact entry of the combination (site s, members a, b), counted from
  // the kind's first entry in loop order (s = 1 for the kinds without a site).
  i32 entry(i32 first, i32 s, i32 a = 1, i32 b = 1) const { return first + ((s - 1) * n1 + (a - 1)) * n2 + (b - 1); }
};
KindLoops loops_of(int code, const Counts& n);

// One combination of a kind's loops.
struct Combination {
  i32 entry;       // compact index (1-based)
  i32 element;     // dense element e of the kind's arrays
  i32 site;        // 1 .. NSITE, 0 for the kinds without a site
  i32 member[2];   // position in its class of the first and second participant (0: none)
  i32 species[2];  // their ZNSPEC positions (an end type: its monomer's segment entry)
  i32 keyed_by;    // the component the element is keyed by first (KindWalker only;
                   // an end type: its segment, or the monomer in its place)
};

// The walk of a kind's combinations over a set's species table.
class KindWalker {
 public:
  KindWalker(const kinetics::ReactionItems& items, const SpeciesLayout& at,
             host::Vec<i32> components, const Counts& n)
      : items_(items), at_(at), comp_(components), n_(n) {}

  // Calls f(const Combination&) for every combination of the kind in loop
  // order, entries numbered from `first`; returns the number of entries.
  template <class F>
  i32 walk(int code, i32 first, F&& f) const;

  // ZNSPEC position of member i of the class a loop runs over.
  i32 position(Dim d, i32 i) const;

 private:
  const kinetics::ReactionItems& items_;
  SpeciesLayout at_;
  host::Vec<i32> comp_;
  Counts n_;
};

// Calls f(const Combination&) for every combination of a kind in loop
// order, entries numbered from `first`, without its dense element (0): the
// walk of the mechanism, which reads the compact arrays only.  Returns the
// number of entries.
template <class F>
i32 for_each_combination(int code, i32 first, const SpeciesLayout& at, const Counts& n, F&& f) {
  const KindLoops l = loops_of(code, n);
  i32 entry = first;
  for (i32 s = 1; s <= l.sites; ++s)
    for (i32 a = 1; a <= l.n1; ++a)
      for (i32 b = 1; b <= l.n2; ++b) {
        const Combination c{entry, 0, l.by_site ? s : 0,
                            {l.d1 == Dim::None ? 0 : a, l.d2 == Dim::None ? 0 : b},
                            {l.d1 == Dim::None ? 0 : species_position(at, l.d1, a),
                             l.d2 == Dim::None ? 0 : species_position(at, l.d2, b)},
                            0};
        f(c);
        ++entry;
      }
  return entry - first;
}

template <class F>
i32 KindWalker::walk(int code, i32 first, F&& f) const {
  const Kind& kind = kKind[static_cast<std::size_t>(code)];
  const KindLoops l = loops_of(code, n_);
  const kinetics::RealArray k0 = items_.reals(words(code).k0);
  return for_each_combination(code, first, at_, n_, [&](const Combination& combination) {
    Combination c = combination;
    const i32 s = l.by_site ? c.site : 1;
    const i32 c2 = l.d2 == Dim::None ? 1 : comp_(c.species[1]);
    auto element_of = [&](i32 c1) {
      switch (kind.key) {
        case Key::SiteTwo: return kinetics::site_pair_index(c1, c2, s, n_.nsite);
        case Key::SiteOne: return kinetics::site_index(c1, s, n_.nsite);
        case Key::SiteOnly: return s;
        case Key::TwoNoSite: break;
      }
      return kinetics::pair_index(c2, c1);
    };
    if (l.d1 == Dim::EndType) {
      // The end type's segment, else its monomer.
      const i32 segment = comp_(c.species[0]);
      c.keyed_by = segment;
      c.element = segment >= 1 ? element_of(segment) : 0;
      if (c.element == 0 || k0(c.element) == 0.0) {
        c.keyed_by = comp_(at_.mon + c.member[0]);
        c.element = element_of(c.keyed_by);
      }
    } else {
      c.keyed_by = l.d1 == Dim::None ? 0 : comp_(c.species[0]);
      c.element = element_of(l.d1 == Dim::None ? 1 : c.keyed_by);
    }
    f(static_cast<const Combination&>(c));
  });
}

}  // namespace trv::zieglernatta
