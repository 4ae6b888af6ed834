// The step-growth reaction generator proper: every elementary reaction the
// mechanism allows between the species of a paragraph, and the change of the
// number of polymer molecules per reaction event.
//
// A nucleophilic site, marked by its E-GRP leaving group g1 on species s1,
// attacks the electrophilic core g2 of species s2 and either displaces the
// N-GRP leaving group g4 there (condensation, 2 -> 3: the two products and
// the condensate g1-g4) or breaks the link between that site and the
// segment s3 bonded to it (exchange, 3 -> 3).  A condensate (no nucleophilic
// core) does the same in reverse: it swaps leaving groups (2 -> 2) or breaks
// a link (3 -> 2).  A reaction is kept only when every product it would make
// is a species of the paragraph.
#include <algorithm>
#include <cmath>
#include <limits>

#include "host/wendal.h"
#include "kinetics/stepgrowth/generator.h"
#include "runtime/format.h"
#include "runtime/message.h"

namespace trv::stepgrowth {

using host::IB;

namespace {

using i64 = std::int64_t;

i32 held(i64 v) { return static_cast<i32>(std::min<i64>(v, std::numeric_limits<i32>::max())); }

// One reaction as the enumeration finds it: species indices of reactants
// and products, its count row and its description row.
struct Found {
  i32 nr = 0, np = 0;
  std::array<i32, 3> r{}, p{};
  std::array<i32, 4> q{};
  std::array<i32, 6> d{};
  i32 length() const { return nr + np + 2; }
};

bool is_nucleophilic_core(i32 type) { return type == kNNCore || type == kNXCore || type == kENCore; }
bool is_electrophilic_core(i32 type) { return type == kEECore || type == kENCore || type == kEXCore; }

// The same species, in any order.
bool same_species(std::array<i32, 3> a, std::array<i32, 3> b, int n) {
  std::sort(a.begin(), a.begin() + n);
  std::sort(b.begin(), b.begin() + n);
  return std::equal(a.begin(), a.begin() + n, b.begin());
}

template <class Store>
void enumerate(const Tables& t, Store&& store) {
  const i32 B = t.bond();
  const i32 ng = t.ng(), nsp = t.nsp();
  // The third reactant of an exchange or a cleavage: a segment s3 linked by
  // its nucleophilic core g5 (an EN core only when s3 keeps no E-GRP).
  auto third_reactant_core = [&](i32 s3, i32 g5) {
    if (!t.has(s3, B) || !t.has(s3, g5)) return false;
    const i32 type = t.type(g5);
    return type == kNNCore || type == kNXCore || (type == kENCore && !t.has_type(s3, kEGrp));
  };
  // Q2..Q4 of the three-reactant shapes: the core counts, doubled for a
  // two-sided core whose species has two or more links, and the code of
  // the product of the link counts of the two segments joined.
  auto three_reactant_row = [&](i32 s1, i32 g1, i32 s2, i32 g2, i32 s3, i32 g5) {
    std::array<i32, 4> q{};
    q[0] = t.m(s1, g1);
    q[1] = held(i64{t.m(s2, g2)} * (t.type(g2) == kEECore && t.m(s2, B) > 1 ? 2 : 1));
    q[2] = held(i64{t.m(s3, g5)} * (t.type(g5) == kNNCore && t.m(s3, B) > 1 ? 2 : 1));
    const i64 links = i64{t.m(s3, B)} * t.m(s2, B);
    q[3] = links == 1 ? -2 : links == 2 ? 2 : links == 4 ? 3 : 0;
    return q;
  };

  for (i32 s1 = 1; s1 <= nsp; ++s1)
    for (i32 g1 = 1; g1 <= ng; ++g1) {
      if (t.type(g1) != kEGrp || !t.has(s1, g1)) continue;
      for (i32 s2 = 1; s2 <= nsp; ++s2)
        for (i32 g2 = 1; g2 <= ng; ++g2) {
          if (!is_electrophilic_core(t.type(g2)) || !t.has(s2, g2)) continue;
          // "s2 has an N-GRP": an EN core that still carries its N is attacked
          // at that site, not at its link.
          const bool s2_keeps_n = t.has_type(s2, kNGrp);
          const bool may_break_link = t.has(s2, B) && !(s2_keeps_n && t.type(g2) == kENCore);
          bool s1_has_core = false;
          for (i32 g3 = 1; g3 <= ng; ++g3) {
            if (!is_nucleophilic_core(t.type(g3)) || !t.has(s1, g3)) continue;
            s1_has_core = true;
            // a. Condensation.
            for (i32 g4 = 1; g4 <= ng; ++g4) {
              if (t.type(g4) != kNGrp || !t.has(s2, g4)) continue;
              const i32 p1 = SGFSPC(t, Structure{}.add(g1, 1).add(g4, 1));
              const i32 p2 = SGFSPC(t, Structure{s1}.add(g1, -1).add(B, 1));
              const i32 p3 = SGFSPC(t, Structure{s2}.add(g4, -1).add(B, 1));
              if (p1 && p2 && p3)
                store(Found{2, 3, {s1, s2, 0}, {p1, p2, p3}, {t.m(s1, g1), t.m(s2, g4), 0, 0},
                            {t.species_component(s1), g1, t.species_component(s2), g4, g2, 0}});
            }
            // b. Exchange.
            if (!may_break_link) continue;
            for (i32 s3 = 1; s3 <= nsp; ++s3)
              for (i32 g5 = 1; g5 <= ng; ++g5) {
                if (!third_reactant_core(s3, g5)) continue;
                const i32 p1 = SGFSPC(t, Structure{s1}.add(g1, -1).add(B, 1));
                const i32 p2 = SGFSPC(t, Structure{s2});
                const i32 p3 = SGFSPC(t, Structure{s3}.add(B, -1).add(g1, 1));
                if (!(p1 && p2 && p3)) continue;
                // A segment swapped for an identical one changes nothing.
                if (same_species({p1, p2, p3}, {s1, s2, s3}, 3)) continue;
                store(Found{3, 3, {s1, s2, s3}, {p1, p2, p3}, three_reactant_row(s1, g1, s2, g2, s3, g5),
                            {t.species_component(s1), g1, t.species_component(s2), g5, g2, t.species_component(s3)}});
              }
          }
          if (s1_has_core) continue;
          // s1 is a condensate.  c. Leaving-group exchange.
          for (i32 g4 = 1; g4 <= ng; ++g4) {
            if (t.type(g4) != kNGrp || !t.has(s2, g4)) continue;
            const i32 p1 = SGFSPC(t, Structure{}.add(g1, 1).add(g4, 1));
            const i32 p2 = SGFSPC(t, Structure{s1, s2}.add(g1, -1).add(g4, -1));
            if (!(p1 && p2) || same_species({p1, p2, 0}, {s1, s2, 0}, 2)) continue;
            store(Found{2, 2, {s1, s2, 0}, {p1, p2, 0}, {t.m(s1, g1), t.m(s2, g4), 0, 0},
                        {t.species_component(s1), g1, t.species_component(s2), g4, g2, 0}});
          }
          // d. Link cleavage.
          if (!may_break_link) continue;
          for (i32 s3 = 1; s3 <= nsp; ++s3)
            for (i32 g5 = 1; g5 <= ng; ++g5) {
              if (!third_reactant_core(s3, g5)) continue;
              const i32 p1 = SGFSPC(t, Structure{s1, s2}.add(B, -1).add(g1, -1));
              const i32 p2 = SGFSPC(t, Structure{s3}.add(B, -1).add(g1, 1));
              if (!(p1 && p2)) continue;
              store(Found{3, 2, {s1, s2, s3}, {p1, p2, 0}, three_reactant_row(s1, g1, s2, g2, s3, g5),
                          {t.species_component(s1), g1, t.species_component(s2), g5, g2, t.species_component(s3)}});
            }
        }
    }
}

constexpr auto kSgstoi = host::name8("SGSTOI");
rt::Ident8 id(const Name8& n) { return rt::Ident8{n.w}; }

}  // namespace

i32 SGSTOI(TranslationBlocks& b) {
  // Counting pass: with repeated structures the species list can generate
  // more reactions than the bounds foresee, so the stores are sized from
  // what the enumeration finds.
  i64 ngen = 0, len = 0;
  enumerate(Tables::locate(b), [&](const Found& f) {
    ++ngen;
    len += f.length();
  });
  const i32 n = held(ngen);
  i32 loc = 0;
  WDL_ALLOCI(held(4 * ngen), b.count_rows, loc);
  WDL_ALLOCI(held(len + 1), b.reactions, loc);
  WDL_ALLOCI(held(6 * ngen), b.descriptions, loc);

  const Tables t = Tables::locate(b);
  const i32 rows = WDL_LOCATI(b.count_rows), list = WDL_LOCATI(b.reactions),
            desc = WDL_LOCATI(b.descriptions);
  i32 r = 0, at = 1;  // list element 1 is LEN; entries from element 2
  enumerate(t, [&](const Found& f) {
    if (r >= n) return;
    IB(list + at) = f.nr;  // element at + 1
    IB(list + at + 1) = f.np;
    for (i32 k = 0; k < f.nr; ++k) IB(list + at + 2 + k) = t.species_component(f.r[static_cast<std::size_t>(k)]);
    for (i32 k = 0; k < f.np; ++k) IB(list + at + 2 + f.nr + k) = t.species_component(f.p[static_cast<std::size_t>(k)]);
    at += f.length();
    for (int k = 0; k < 4; ++k) IB(rows + 4 * i64{r} + k) = f.q[static_cast<std::size_t>(k)];
    for (int k = 0; k < 6; ++k) IB(desc + 6 * i64{r} + k) = f.d[static_cast<std::size_t>(k)];
    ++r;
  });
  IB(list) = at - 1;  // LEN

  // Mass balance of each reaction.
  {
    i32 p = 2;
    for (i32 q = 1; q <= n; ++q) {
      const i32 L = WDL_LOCATI(b.reactions);
      const i32 nr = IB(L + p - 1), np = IB(L + p);
      double d = 0.0;
      for (i32 k = 0; k < nr; ++k) d -= component_weight(IB(L + p + 1 + k));
      for (i32 k = 0; k < np; ++k) d += component_weight(IB(L + p + 1 + nr + k));
      if (std::abs(d) > 0.001) {
        msg::Message m(kSgstoi, 3, 1, msg::polsem_family());
        m.write(R"(6X "GENERATED REACTION (" I12 ") DOES NOT BALANCE, CHECK" " COMPONENT" /)"
                R"( 6X "MOLECULAR WEIGHTS OF MONOMERS AND SEGMENTS." "  DIFFERENCE = " E12.6)",
                q, d);
      }
      p += nr + np + 2;
    }
  }

  // The listing on the history unit.
  const i32 hu = host::history_unit();
  rt::write_empty_record(hu);
  rt::write_list(hu, " REACTIONS GENERATED BY THE STEP-GROWTH MODEL:");
  rt::write_empty_record(hu);
  i32 p = 2;
  for (i32 q = 1; q <= n; ++q) {
    const i32 L = WDL_LOCATI(b.reactions);
    const i32 nr = IB(L + p - 1), np = IB(L + p);
    auto c = [&](i32 k) { return component_name(IB(L + p + 1 + k)); };
    const Name8 r1 = c(0), r2 = c(1), r3 = nr == 3 ? c(2) : blank_name();
    const Name8 p1 = c(nr), p2 = c(nr + 1), p3 = np == 3 ? c(nr + 2) : blank_name();
    if (nr == 2 && np == 2)
      rt::write(hu, R"(I3 2X 2A4 "  +  " 2A4 13X " --> " 2A4 "  +  " 2A4)", q, id(r1), id(r2), id(p1), id(p2));
    else if (nr == 2)
      rt::write(hu, R"(I3 2X 2A4 "  +  " 2A4 13X " --> " 2A4 "  +  " 2A4 "  +  " 2A4)", q, id(r1), id(r2),
                id(p1), id(p2), id(p3));
    else if (np == 2)
      rt::write(hu, R"(I3 2X 2A4 "  +  " 2A4 "  +  " 2A4 " --> " 2A4 "  +  " 2A4)", q, id(r1), id(r2),
                id(r3), id(p1), id(p2));
    else
      rt::write(hu, R"(I3 2X 2A4 "  +  " 2A4 "  +  " 2A4 " --> " 2A4 "  +  " 2A4 "  +  " 2A4)", q, id(r1),
                id(r2), id(r3), id(p1), id(p2), id(p3));
    p += nr + np + 2;
  }
  return n;
}

void SGMOLG(const TranslationBlocks& b, i32 ngen) {
  // Molar change = (nP - nR) - (SP - SR)/2: the change in the number of
  // segments less the change in the number of links between them, i.e. the
  // change in the number of polymer molecules.  The class code of a
  // component is its number of links as a segment, 0 for a molecule.
  i32 p = 2;
  for (i32 r = 1; r <= ngen; ++r) {
    const i32 L = WDL_LOCATI(b.reactions);
    const i32 C = WDL_LOCATR(b.class_codes);
    const i32 nr = IB(L + p - 1), np = IB(L + p);
    double n_r = 0.0, s_r = 0.0, n_p = 0.0, s_p = 0.0;
    for (i32 k = 0; k < nr + np; ++k) {
      const double code = host::B(C + IB(L + p + 1 + k) + 1);
      double& n = k < nr ? n_r : n_p;
      double& s = k < nr ? s_r : s_p;
      if (code > 0.0) n += 1.0;
      s += code;
    }
    host::B(WDL_LOCATR(b.molar_change) + r + 1) = (n_p - n_r) - 0.5 * (s_p - s_r);
    p += nr + np + 2;
  }
}

}  // namespace trv::stepgrowth
