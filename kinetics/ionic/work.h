// The ionic model's counts, its species table and the work vectors shared by
// the core and the mechanism.
//
// Living (anionic or cationic) polymerization on NSITE active-species types
// s: chains are counted per type by their end segment m (the segment of
// monomer m), with the live, associated (dormant aggregates) and D-class
// (chains bound by ASSOCIATION or COUPLING) populations kept apart.  The
// host lays every vector out once per set (its work-offset table); the views
// below name them, so the core and the mechanism read one layout.
#pragma once

#include <cstdint>

#include "host/plex.h"
#include "kinetics/framework/call_frame.h"
#include "kinetics/framework/reaction_set.h"

namespace trv::ionic {

using host::i32;
using host::Vec;

// The list counts of the set and of the POLYMERS record.
struct Counts {
  i32 na = 0;     // A: associated initiators
  i32 nb = 0;     // B: initiators
  i32 nc = 0;     // C: co-initiators
  i32 nmon = 0;   // monomers, one segment each
  i32 nd = 0;     // D: exchange agents
  i32 ne = 0;     // E: transfer agents
  i32 nf = 0;     // F: terminating agents
  i32 nseg = 0;   // SEGLST count
  i32 nsite = 0;  // active-species types
};

// IOSPEC: one position per species, lists in the order A, B, C, monomers,
// monomer segments, D, E, F, the polymer.
struct SpeciesLayout {
  explicit SpeciesLayout(const Counts& n)
      : b0(n.na), c0(b0 + n.nb), m0(c0 + n.nc), g0(m0 + n.nmon), d0(g0 + n.nmon), e0(d0 + n.nd),
        f0(e0 + n.ne), p(f0 + n.nf + 1) {}
  i32 a(i32 i) const { return i; }
  i32 b(i32 i) const { return b0 + i; }
  i32 c(i32 i) const { return c0 + i; }
  i32 monomer(i32 i) const { return m0 + i; }
  i32 segment(i32 i) const { return g0 + i; }
  i32 d(i32 i) const { return d0 + i; }
  i32 e(i32 i) const { return e0 + i; }
  i32 f(i32 i) const { return f0 + i; }
  i32 polymer() const { return p; }
  i32 length() const { return p; }  // positions used
  // Room the host gives the table: NCC + 10 positions.
  static i32 capacity(i32 ncc) { return ncc + 10; }

  i32 b0, c0, m0, g0, d0, e0, f0, p;
};

// Dense indexes of the per-type arrays, first index fastest.
struct Index {
  i32 S = 0, nmon = 0, na = 0;
  i32 sm(i32 s, i32 m) const { return (m - 1) * S + s; }                          // (s, m)
  i32 ab(i32 a, i32 b) const { return (b - 1) * na + a; }                         // kind 1 (a, b)
  i32 s3(i32 s, i32 x, i32 nx, i32 y) const { return ((y - 1) * nx + (x - 1)) * S + s; }
  i32 s4(i32 s, i32 m, i32 s2, i32 w) const {                                    // (s, m, s2, w)
    return (((w - 1) * S + (s2 - 1)) * nmon + (m - 1)) * S + s;
  }
  i32 sss(i32 s, i32 s2, i32 s3) const { return ((s3 - 1) * S + (s2 - 1)) * S + s; }  // kind 17
};

// The arrays of one reaction kind: pre-exponential factor, activation energy,
// rate constant, their reverse, reference temperature (shared by both
// directions), and its integer coefficient or real order.
struct KindArrays {
  Vec<double> k0, e, k, k0r, er, kr, tref;
  Vec<i32> nu;       // kind 2: the co-initiator coefficient
  Vec<i32> nu2;      // kind 2: the counter-ion coefficient
  Vec<double> order;
};

// The ionic model's work vectors, in the host's integer and real work arrays.
struct Work {
  // Live chains (s, m): end segments, segments, bulk segments and their rates.
  Vec<double> le, dle, ls, dls, ss, dss;
  Vec<double> l0, l1;          // live chains and live first moment per type
  Vec<double> fl, fd, fa;      // end fractions of live, D-class, associated chains (s, m)
  Vec<double> loss;            // first-order loss frequency of live ends (s, m)
  // Moments per type: bulk zeroth, second, third; live second, third; rates.
  Vec<double> zmom, dzmom, smom, dsmom, tmom, dtmom;
  Vec<double> mu2, mu3, dmu2, dmu3;
  // Active centres per type: counter-ions, initiator- and transfer-derived.
  Vec<double> cion, p0, pt0, dcion, dp0, dpt0;
  // D-class and associated chains: end segments, segments (s, m), moments (s).
  Vec<double> de, dde, ds, dds, d2, dd2, d3, dd3;
  Vec<double> ae, dae, as, das, a2, da2, a3, da3;
  // Species table: concentration, molecular weight, rate, component number.
  Vec<double> conc, mw, rate;
  Vec<i32> component;
  Vec<double> x;       // mole fractions of the reacting phase, NCC
  Vec<i32> packed;     // packed component numbers of the volume call, NCC
  // Reverse maps (NCC each): position of component c in its list, 0 if none.
  Vec<i32> map_monomer, map_d, map_a, map_b, map_c, map_e, map_f, map_segment;
  Vec<i32> segpos;     // SEGLST position of each monomer's segment
  KindArrays kind[18];  // kinds 1 to 17

  // W(1) .. W(157) of the set's work-offset table.
  static Work from(const kinetics::KineticsArgs& k, const kinetics::WorkOffsets& w);
};

}  // namespace trv::ionic
