// IONC: phase, species table, rate-parameter gather, checks, chain state;
// the mechanism; component and attribute rates.
#include "kinetics/ionic/core.h"

#include <cmath>

#include "components/attributes.h"
#include "components/polymers_record.h"
#include "host/corvik.h"
#include "host/wendal.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/framework/reacting_phase.h"
#include "kinetics/ionic/mechanism.h"
#include "runtime/message.h"

namespace trv::ionic {
namespace {

namespace io = kinetics::io;
using host::Name8;
using host::name8;

constexpr Name8 kIonc = name8("IONC");

// The polymer's attributes, looked up in this order.
enum Attr : int {
  // The values index kAttrName and the handle array a[], so both lists must stay in the same
  // order; kAttrs stands last and gives their length.
  kMwn, kSzmom, kSsmom, kStmom, kSsflow, kLssmom, kLstmom, kLssflow, kLseflow, kAseflow,
  kAssflow, kAssmom, kAstmom, kDseflow, kDssflow, kDssmom, kDstmom, kAttrs
};
constexpr Name8 kAttrName[kAttrs] = {
    name8("MWN"),     name8("SZMOM"),   name8("SSMOM"),   name8("STMOM"),   name8("SSFLOW"),
    name8("LSSMOM"),  name8("LSTMOM"),  name8("LSSFLOW"), name8("LSEFLOW"), name8("ASEFLOW"),
    name8("ASSFLOW"), name8("ASSMOM"),  name8("ASTMOM"),  name8("DSEFLOW"), name8("DSSFLOW"),
    name8("DSSMOM"),  name8("DSTMOM")};
// The active centres, attributes of the initiators.
constexpr Name8 kP0flow = name8("P0FLOW");
constexpr Name8 kPt0flow = name8("PT0FLOW");
constexpr Name8 kCionflow = name8("CIONFLOW");

// A required chain attribute the polymer lacks; the call returns.
void missing_per_segment(i32 number, const char* name, bool association_only, bool d_class) {
  // A message that tests false is not to be written, so the text is skipped; the caller still
  // returns, because its return does not depend on the printing.
  msg::Message m(kIonc, 1, number, msg::kinetics_core_family());
  if (!m) return;
  if (d_class) {
    m.write("6X \"**ERROR - THE \" A7 \" ATTRIBUTE MUST BE DEFINED FOR\" \" THE POLYMER \""
            " / 15X \" COMPONENT WHEN USING POLYMER\" \" ASSOCIATION OR COUPLING\" / 15X \" REACTION.\"",
            name);
  } else if (association_only) {
    m.write("6X \"**ERROR - THE \" A7 \" ATTRIBUTE MUST BE DEFINED FOR\" \" THE POLYMER \""
            " / 17X \" COMPONENT WHEN USING POLYMER\" \" ASSOCIATION REACTION.\"",
            name);
  } else {
    m.write("6X \"**ERROR - THE \" A7 \" ATTRIBUTE MUST BE DEFINED FOR\" \" THE POLYMER \""
            " / 17X \" COMPONENT. PLEASE UPDATE THE\" \" INPUT FILE AND TRY AGAIN.\"",
            name);
  }
}

}  // namespace

// Works in one pass whose order matters: phase and species table first, then parameters addressed
// through that table, then chain and centre state, then IOMECH, and only then the rates. The
// reverse maps built with the species table are needed to place the sparse entries, and the
// association and coupling flags found while gathering decide which polymer attributes are
// demanded. Too long a species table or a missing required attribute ends the call before IOMECH.
void IONC(const kinetics::KineticsArgs& k, const kinetics::ReactionItems& items, const Work& w,
          const Counts& n) {
  const SpeciesLayout sp(n);
  // Two index schemes are used side by side: sp gives positions in the species table, ix gives
  // elements of the dense work arrays by type and list position.
  const Index ix{n.nsite, n.nmon, n.na};
  const i32 ncc = k.n_components();
  const i32 S = n.nsite, NM = n.nmon;
  const double rsmall = host::rsmall(), rmiss = host::rmiss();
  const auto s = k.stream_vector();
  const double t = s.temperature();

  const i32 polymer = items.single(io::kPolymer);
  *k.polymer = polymer;
  const bool polymer_listed = polymer >= 1 && polymer <= ncc;
  CVK_CAUPDT(k.stream, k.substream[0], k.substream[1], k.substream[2]);
  // The handles are looked up once here and used twice, to read the chain state before IOMECH and
  // to address the attribute rates after it. For an unlisted polymer no lookup is made.
  attr::Attribute a[kAttrs] = {};
  if (polymer_listed)
    for (int i = 0; i < kAttrs; ++i) a[i] = attr::locate(polymer, kAttrName[i]);

  // The species table holds NCC + 10 positions: a set that needs more is
  // not evaluated.
  if (sp.length() > SpeciesLayout::capacity(ncc)) {
    // With 8 components there is room for 18 positions. The test stands before the loops that fill
    // the table, so a set that is too long never writes past the end of the work vectors.
    msg::issue(kIonc, 1, 7, msg::kinetics_core_family(),
               "6X \"**ERROR - THE IONIC REACTION SET NEEDS \" I5 \" SPECIES POSITIONS,\""
               " / 16X \"MORE THAN THE \" I5 \" AVAILABLE (COMPONENTS + 10).\""
               " / 16X \"IONIC KINETICS ROUTINE BY-PASSED.\"",
               sp.length(), SpeciesLayout::capacity(ncc));
    return;
  }

  // Reacting phase, its flow F and volumetric flow Q = F·Vm.
  const kinetics::ReactingPhase ph = kinetics::reacting_phase(k, w.x, w.packed);
  const double q = ph.q();
  // A volumetric flow at or below rsmall gives 0 for every per-volume value instead of a division
  // by nearly nothing.
  const auto per_volume = [&](double v) { return q > rsmall ? v / q : 0.0; };

  // The polymer's number-average molecular weight.
  const auto mw_of = [&](i32 c) { return c >= 1 && c <= ncc ? host::molecular_weight(c) : 0.0; };
  // The component's own molecular weight is the fallback. MWN replaces it only when the polymer
  // flows, the attribute exists and its value lies from rsmall up to, but not including, the
  // missing-value marker.
  double mwpol = mw_of(polymer);
  if (polymer_listed && s.flow(polymer) >= rsmall && a[kMwn]) {
    const double mwn = s.attribute(a[kMwn]);
    if (mwn >= rsmall && mwn < rmiss) mwpol = mwn;
  }

  // Species table and reverse maps.
  const i32 cap = SpeciesLayout::capacity(ncc);
  // Zero in a map means that the component is not in that list; the sparse kinds below rely on it
  // to reject entries.
  for (i32 c = 1; c <= ncc; ++c)
    w.map_monomer(c) = w.map_d(c) = w.map_a(c) = w.map_b(c) = w.map_c(c) = w.map_e(c) =
        w.map_f(c) = w.map_segment(c) = 0;
  for (i32 p = 1; p <= cap; ++p) w.conc(p) = w.rate(p) = 0.0;
  // A component number outside 1..NCC still occupies its position, with concentration and
  // molecular weight 0, so the positions of the other species do not shift. A component listed
  // twice in one list keeps the later index in the map.
  const auto enter = [&](i32 pos, i32 c, Vec<i32> map, i32 i, bool concentration) {
    const bool known = c >= 1 && c <= ncc;
    w.component(pos) = c;
    if (known && map.data() != nullptr) map(c) = i;
    // Concentration is mole fraction over molar volume: x = 0.2 with Vm = 0.1 gives 2.0.
    w.conc(pos) = known && concentration && ph.vm > rsmall ? w.x(c) / ph.vm : 0.0;
    w.mw(pos) = mw_of(c);
  };
  const auto lists = [&](int i) { return items.list(io::kSpeciesLists[static_cast<std::size_t>(i)]); };
  const auto la = lists(0), lb = lists(1), lc = lists(2), ld = lists(3), le = lists(4), lf = lists(5);
  const auto monomers = items.monomer_item(io::kMonomers);
  const auto segment_of = items.ints(io::kMonomerSegments);
  for (i32 i = 1; i <= n.na; ++i) enter(sp.a(i), la(i), w.map_a, i, true);
  for (i32 i = 1; i <= n.nb; ++i) enter(sp.b(i), lb(i), w.map_b, i, true);
  for (i32 i = 1; i <= n.nc; ++i) enter(sp.c(i), lc(i), w.map_c, i, true);
  for (i32 i = 1; i <= NM; ++i) enter(sp.monomer(i), monomers(i), w.map_monomer, i, true);
  // Segments are entered for their component numbers, molecular weights and map only; their
  // concentration stays 0.
  for (i32 i = 1; i <= NM; ++i) enter(sp.segment(i), segment_of(i), w.map_segment, i, false);
  for (i32 i = 1; i <= n.nd; ++i) enter(sp.d(i), ld(i), w.map_d, i, true);
  for (i32 i = 1; i <= n.ne; ++i) enter(sp.e(i), le(i), w.map_e, i, true);
  for (i32 i = 1; i <= n.nf; ++i) enter(sp.f(i), lf(i), w.map_f, i, true);
  // The polymer has a single position, so it is given an empty map, which enter recognises by its
  // null data pointer.
  enter(sp.polymer(), polymer, Vec<i32>(), 0, true);
  // Sets tiny and negative concentrations to exactly 0, also in positions that no species uses.
  for (i32 p = 1; p <= cap; ++p)
    if (w.conc(p) < rsmall) w.conc(p) = 0.0;

  // Rate parameters.  Packed arrays are indexed by component numbers:
  //   a pair I2(j1, j2) = (j2-1)·NCC + j1, a type and a component
  //   IS(s, j) = (j-1)·NSITE + s, a type and two members
  //   IS3(s, j1, j2) = (j2-1)·NCC·NSITE + (j1-1)·NSITE + s.
  const auto I2 = [&](i32 j1, i32 j2) { return (j2 - 1) * ncc + j1; };
  // With two types, IS(2, 3) = 2·2 + 2 = 6.
  const auto IS = [&](i32 st, i32 j) { return (j - 1) * S + st; };
  // With NCC = 10 and two types, IS3(1, 3, 4) = 3·20 + 2·2 + 1 = 65.
  const auto IS3 = [&](i32 st, i32 j1, i32 j2) { return (j2 - 1) * ncc * S + (j1 - 1) * S + st; };
  // Copies one reaction from the packed arrays, addressed by component numbers, to the work
  // arrays, addressed by list positions. A word of 0 in the kind's table means that the kind has
  // no such parameter, and that array is left alone.
  const auto gather = [&](int kind, i32 dense, i32 packed_index) {
    const io::IonicKindWords& kw = io::kKind[static_cast<std::size_t>(kind)];
    const KindArrays& d = w.kind[kind];
    d.k0(dense) = items.reals(kw.k0)(packed_index);
    d.e(dense) = items.reals(kw.e)(packed_index);
    d.tref(dense) = items.reals(kw.tref)(packed_index);
    if (kw.k0r != 0) {
      d.k0r(dense) = items.reals(kw.k0r)(packed_index);
      d.er(dense) = items.reals(kw.er)(packed_index);
    }
    if (kw.nu != 0) d.nu(dense) = items.ints(kw.nu)(packed_index);
    if (kw.nu2 != 0) d.nu2(dense) = items.ints(kw.nu2)(packed_index);
    if (kw.order != 0) d.order(dense) = items.reals(kw.order)(packed_index);
  };
  // Packed indices need component numbers, so a loop's list position is first turned into one
  // through the species table; the segment m and the monomer M go through different positions.
  const auto cseg = [&](i32 m) { return w.component(sp.segment(m)); };
  const auto cmon = [&](i32 M) { return w.component(sp.monomer(M)); };

  // Kind 1, and the molecular weights of every pair with a dissociation:
  // n initiators weigh what one associated initiator weighs.
  for (i32 ia = 1; ia <= n.na; ++ia)
    for (i32 ib = 1; ib <= n.nb; ++ib) {
      const i32 e = ix.ab(ia, ib);
      gather(1, e, I2(la(ia), lb(ib)));
      const KindArrays& d = w.kind[1];
      if (d.k0(e) == 0.0 && d.k0r(e) == 0.0) continue;  // no reaction for this pair
      // With n = 2 and an initiator of 64.00, an associated initiator of 128.02 is off by 0.02 and
      // is reported. The message does not stop the evaluation.
      if (std::fabs(w.mw(sp.a(ia)) - d.nu(e) * w.mw(sp.b(ib))) > 0.01)
        msg::issue(kIonc, 1, 5, msg::kinetics_core_family(),
                   "6X \"**ERROR - The Stoichiometry and MW for INIT-DISSOC\" \" reaction are\""
                   " / 16X \"inconsistent. Please use a\" \" PROP-DATA to enter the\""
                   " / 16X \"correct molecular\" \" weights for ASSOCIATED INITIATOR and\""
                   " / 16X \"INITIATOR and run the simulation again.\"");
    }
  // The dense kinds, types outermost, then the entries in list order.
  bool association = false, coupling = false;
  for (i32 st = 1; st <= S; ++st) {
    for (i32 ib = 1; ib <= n.nb; ++ib) {
      for (i32 ic = 1; ic <= n.nc; ++ic) gather(2, ix.s3(st, ib, n.nb, ic), IS3(st, lb(ib), lc(ic)));
      for (i32 M = 1; M <= NM; ++M) gather(4, ix.s3(st, ib, n.nb, M), IS3(st, lb(ib), cmon(M)));
    }
    for (i32 M = 1; M <= NM; ++M) {
      gather(3, ix.sm(st, M), IS(st, cmon(M)));
      gather(5, ix.sm(st, M), IS(st, cmon(M)));
    }
    for (i32 m = 1; m <= NM; ++m) {
      for (i32 M = 1; M <= NM; ++M) {
        // The first member is keyed by its segment and the second by its monomer, while the dense
        // index takes the list positions of both.
        gather(6, ix.s3(st, m, NM, M), IS3(st, cseg(m), cmon(M)));
        gather(12, ix.s3(st, m, NM, M), IS3(st, cseg(m), cmon(M)));
      }
      gather(7, ix.sm(st, m), IS(st, cseg(m)));
      const KindArrays& d7 = w.kind[7];
      // A forward or a reverse constant above 0 for one type and segment is enough to set the flag
      // for the whole set.
      if (d7.k0(ix.sm(st, m)) > 0.0 || d7.k0r(ix.sm(st, m)) > 0.0) association = true;
      // The last index is a type here, not a component, yet the packed array still steps by
      // NCC·NSITE from one s2 to the next.
      for (i32 s2 = 1; s2 <= S; ++s2) gather(10, ix.s3(st, m, NM, s2), IS3(st, cseg(m), s2));
      gather(11, ix.sm(st, m), IS(st, cseg(m)));
      for (i32 ie = 1; ie <= n.ne; ++ie) gather(14, ix.s3(st, m, NM, ie), IS3(st, cseg(m), le(ie)));
      gather(15, ix.sm(st, m), IS(st, cseg(m)));
      for (i32 jf = 1; jf <= n.nf; ++jf) gather(16, ix.s3(st, m, NM, jf), IS3(st, cseg(m), lf(jf)));
    }
    for (i32 s2 = 1; s2 <= S; ++s2)
      for (i32 s3 = 1; s3 <= S; ++s3) {
        const i32 e = ix.sss(st, s2, s3);
        // The first type varies fastest: with two types, (1, 2, 2) reads element 1·4 + 1·2 + 1 =
        // 7.
        gather(17, e, (s3 - 1) * S * S + (s2 - 1) * S + st);
        if (w.kind[17].k0(e) > 0.0 || w.kind[17].k0r(e) > 0.0) coupling = true;
      }
  }
  // Both: COUPLING governs (ASSOCIATION is the part of it that joins two
  // chains of one type).
  if (association && coupling)
    msg::issue(kIonc, 1, 6, msg::kinetics_core_family(),
               "6X \"**ERROR - You can use only one of the following\" \" reactions : \""
               " / 16X \"COUPLING, ASSOCIATION.\" \" ASSOCIATION reaction is a \""
               " / 16X \"subset of\" \" COUPLING reaction. You may have to close\""
               " / 16X \"and reopen the bkp file.\"");

  // The sparse kinds: an element no entry names has no reaction.  An entry
  // whose type or member lies outside the set is not a reaction of it.
  for (int kind : {8, 9, 13}) {
    const io::IonicKindWords& kw = io::kKind[static_cast<std::size_t>(kind)];
    const KindArrays& d = w.kind[kind];
    const i32 ne = kind_elements(n, kind);
    // Entries write only the elements they name, so everything is reset first, including the
    // computed constants k and kr; otherwise an unnamed element would keep whatever the work array
    // held.
    for (i32 e = 1; e <= ne; ++e) {
      d.k0(e) = d.e(e) = d.k(e) = 0.0;
      d.tref(e) = rmiss;
      if (kw.k0r != 0) d.k0r(e) = d.er(e) = d.kr(e) = 0.0;
      if (kw.nu != 0) d.nu(e) = 0;
    }
    const i32 count = items.position_count(kw.count).count;
    // Checks the range before reading the map, and gives 0 both for a number outside 1..NCC and
    // for a component that is not in the list.
    const auto member = [&](Vec<i32> map, i32 c) { return c >= 1 && c <= ncc ? map(c) : 0; };
    for (i32 i = 1; i <= count; ++i) {
      const i32 st = items.ints(kw.type)(i), s2 = items.ints(kw.type2)(i);
      const i32 m = member(w.map_segment, items.ints(kw.segment)(i));
      const i32 c4 = items.ints(kw.fourth)(i);
      // The fourth index belongs to a different list for each kind: a segment for 8, a member of
      // list D for 9, a monomer for 13.
      const i32 fourth = kind == 8 ? member(w.map_segment, c4)
                         : kind == 9 ? member(w.map_d, c4)
                                     : member(w.map_monomer, c4);
      if (st < 1 || st > S || s2 < 1 || s2 > S || m == 0 || fourth == 0) continue;
      // Two entries that name the same types and members land on the same element, and the later
      // one replaces the earlier; they are not summed.
      const i32 e = ix.s4(st, m, s2, fourth);
      d.k0(e) = items.reals(kw.k0)(i);
      d.e(e) = items.reals(kw.e)(i);
      d.tref(e) = items.reals(kw.tref)(i);
      if (kw.k0r != 0) {
        d.k0r(e) = items.reals(kw.k0r)(i);
        d.er(e) = items.reals(kw.er)(i);
      }
      if (kw.nu != 0) d.nu(e) = items.ints(kw.nu)(i);
    }
  }

  // Chain state of every type, per unit volume.  A monomer whose segment is
  // not in SEGLST reads no attribute element: its chain values are 0.  An
  // optional attribute the polymer lacks reads as 0.
  const bool d_class_needed = association || coupling;
  // One row per attribute held by type and segment: where it is stored, whether its absence stops
  // the call, and which message reports it. The rows are tested in order, so the first missing one
  // is the one reported.
  struct PerSegment {
    Attr attr;
    Vec<double> to;
    bool required;
    i32 number;
    const char* name;
    bool association_only, d_class;
  };
  const PerSegment per_segment[] = {
      {kLseflow, w.le, true, 5, "LSEFLOW", false, false},
      {kAseflow, w.ae, association, 5, "ASEFLOW", true, false},
      {kDseflow, w.de, d_class_needed, 5, "DSEFLOW", false, true},
      {kLssflow, w.ls, true, 4, "LSSFLOW", false, false},
      {kAssflow, w.as, association, 4, "ASSFLOW", true, false},
      {kDssflow, w.ds, d_class_needed, 4, "DSSFLOW", false, true},
      {kSsflow, w.ss, true, 3, "SSFLOW", false, false},
  };
  for (i32 st = 1; st <= S; ++st) {
    for (i32 m = 1; m <= NM; ++m) {
      // The position in the polymer's segment list, not in the set's monomer list; the two orders
      // may differ, so m must not be used to address the attribute.
      const i32 pos = w.segpos(m);
      for (const PerSegment& ps : per_segment) {
        const attr::Attribute& at = a[ps.attr];
        if (!at && ps.required) {
          if (ps.attr == kSsflow)
            msg::issue(kIonc, 1, 3, msg::kinetics_core_family(),
                       "6X \"**ERROR - THE SSFLOW ATTRIBUTE MUST BE \" \"DEFINED FOR THE POLYMER \""
                       " / 17X \" COMPONENT. \" \"PLEASE UPDATE THE INPUT FILE AND TRY AGAIN.\"");
          else
            missing_per_segment(ps.number, ps.name, ps.association_only, ps.d_class);
          return;
        }
        // Attribute elements step by the full segment list for each type: with 3 listed segments,
        // type 2 and position 1 read element 4. The destination steps through the set's own
        // monomers instead.
        ps.to(ix.sm(st, m)) =
            at && pos >= 1 ? per_volume(s.attribute(at, (st - 1) * n.nseg + pos)) : 0.0;
      }
    }
    // The zeroth moment is the only per-type attribute that is required; the other moments read as
    // 0 when absent.
    if (!a[kSzmom]) {
      msg::issue(kIonc, 1, 1, msg::kinetics_core_family(),
                 "6X \"**ERROR - THE ZEROTH MOMENT ATTRIBUTE MUST BE \" \"DEFINED FOR THE POLYMER \""
                 " / 17X \" COMPONENT. \" \"PLEASE UPDATE THE INPUT FILE AND TRY AGAIN.\"");
      return;
    }
    const struct {
      Attr attr;
      Vec<double> to;
    } per_type[] = {{kSzmom, w.zmom}, {kSsmom, w.smom},  {kStmom, w.tmom},
                    {kLssmom, w.mu2}, {kLstmom, w.mu3},  {kAssmom, w.a2},
                    {kDssmom, w.d2},  {kAstmom, w.a3},   {kDstmom, w.d3}};
    for (const auto& pt : per_type)
      pt.to(st) = a[pt.attr] ? per_volume(s.attribute(a[pt.attr], st)) : 0.0;
  }

  // Active centres, attributes of the initiators: the last initiator of
  // list B supplies them (and receives their rates).
  attr::Attribute p0a, pt0a, ciona;
  // Cleared first so that the centres are 0 when list B is empty or holds no valid component.
  for (i32 st = 1; st <= S; ++st) w.p0(st) = w.pt0(st) = w.cion(st) = 0.0;
  for (i32 ib = 1; ib <= n.nb; ++ib) {
    const i32 c = lb(ib);
    if (c < 1 || c > ncc) continue;
    // The handles and the values are replaced together for each valid initiator, so the rates
    // written at the end go to the component whose values were read. A later initiator without one
    // of these attributes sets that state back to 0.
    p0a = attr::locate(c, kP0flow);
    pt0a = attr::locate(c, kPt0flow);
    ciona = attr::locate(c, kCionflow);
    for (i32 st = 1; st <= S; ++st) {
      w.p0(st) = p0a ? per_volume(s.attribute(p0a, st)) : 0.0;
      w.pt0(st) = pt0a ? per_volume(s.attribute(pt0a, st)) : 0.0;
      w.cion(st) = ciona ? per_volume(s.attribute(ciona, st)) : 0.0;
    }
  }

  // Everything gathered above is input here, and the rates come back in the work vectors per unit
  // volume, which is why each one is multiplied by the volume below.
  IOMECH(n, w, t, mwpol, coupling);

  // Component rates, kmol/s: V times the species rates, a component in two
  // lists taking both.
  const double v = ph.volume;
  const auto rates = k.component_rate_vector();
  // add accumulates, so the rates must start from 0.
  for (i32 c = 1; c <= ncc; ++c) rates(c) = 0.0;
  const auto add = [&](i32 pos) {
    const i32 c = w.component(pos);
    if (c >= 1 && c <= ncc) rates(c) += v * w.rate(pos);
  };
  for (i32 i = 1; i <= n.na; ++i) add(sp.a(i));
  for (i32 i = 1; i <= n.nb; ++i) add(sp.b(i));
  for (i32 i = 1; i <= n.nc; ++i) add(sp.c(i));
  // The segment positions are left out of these sums; what happens to segments is returned through
  // the attribute rates.
  for (i32 i = 1; i <= NM; ++i) add(sp.monomer(i));
  for (i32 i = 1; i <= n.nd; ++i) add(sp.d(i));
  for (i32 i = 1; i <= n.ne; ++i) add(sp.e(i));
  for (i32 i = 1; i <= n.nf; ++i) add(sp.f(i));
  // The polymer's rate counts chains of weight mwpol, while the component is counted with its own
  // molecular weight, so the ratio keeps the mass. With mwpol = 20000 and a component weight of
  // 100, 0.001 becomes 0.2. A component weight of 0 is skipped to avoid the division.
  if (polymer_listed && mw_of(polymer) != 0.0)
    rates(polymer) += v * mwpol * w.rate(sp.polymer()) / mw_of(polymer);

  // Attribute rates.
  const auto ar = k.attribute_rate_vector();
  // Cleared before the polymer test, so leaving early still returns zero attribute rates, and so
  // do attributes and elements that are not written below.
  ar.clear();
  if (!polymer_listed) return;
  for (i32 st = 1; st <= S; ++st) {
    for (i32 m = 1; m <= NM; ++m) {
      const i32 pos = w.segpos(m);
      if (pos < 1) continue;  // the segment has no element
      // el addresses the stream's attribute with the same formula used to read it, and e addresses
      // the work arrays; they agree only when the set and the segment list have the same order and
      // length.
      const i32 el = (st - 1) * n.nseg + pos, e = ix.sm(st, m);
      const struct {
        Attr attr;
        Vec<double> rate;
      } out[] = {{kLseflow, w.dle}, {kLssflow, w.dls}, {kSsflow, w.dss}, {kAseflow, w.dae},
                 {kDseflow, w.dde}, {kAssflow, w.das}, {kDssflow, w.dds}};
      for (const auto& o : out)
        if (a[o.attr]) ar(a[o.attr], el) = v * o.rate(e);
    }
    const struct {
      Attr attr;
      Vec<double> rate;
    } out[] = {{kSzmom, w.dzmom}, {kSsmom, w.dsmom}, {kStmom, w.dtmom},
               {kLssmom, w.dmu2}, {kLstmom, w.dmu3}, {kAssmom, w.da2},
               {kDssmom, w.dd2},  {kAstmom, w.da3},  {kDstmom, w.dd3}};
    for (const auto& o : out)
      if (a[o.attr]) ar(a[o.attr], st) = v * o.rate(st);
    // These go to the last valid initiator of list B, whose handles were kept from the reading
    // loop.
    if (p0a) ar(p0a, st) = v * w.dp0(st);
    if (pt0a) ar(pt0a, st) = v * w.dpt0(st);
    if (ciona) ar(ciona, st) = v * w.dcion(st);
  }
}

}  // namespace trv::ionic
