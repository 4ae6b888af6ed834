// Electrolyte polymer NRTL on a segment basis (property model 320, GM08).
//
// A liquid of solvents, dissolved molecular components and ions, any of
// which may be a polymer or an oligomer (a polyelectrolyte carrying charged
// segments).  The mixture is rewritten on the segment basis of the polymer
// NRTL model (SBASIS), the species are sorted by the sign of their charge
// into molecular species, cations and anions, and the host's electrolyte
// library (norbel) returns ln γ of every species and the infinite-dilution
// ln γ of each molecular species in each other.  Each listed component's ln γ
// is then its species' value plus a Flory-Huggins combinatorial term
//   F(r) = ln r + 1 - ln S - r/S,  S = Σ_k r_k X_k,
// which is ln(φ/x) + 1 - φ/x with the segment fraction φ = r X / S; a
// polymer adds its segments' ln γ weighted by r·y_i.  A charged polymer's
// combinatorial term is F(r) less its value at S = 1, and its neutral
// segments count relative to their infinite dilution in water.  The second
// result array holds the infinite-dilution ln γ of every solute in every
// solvent.  Values only, bounded without messages.
#pragma once

#include <cstdint>

#include "components/polymers_record.h"
#include "host/plex.h"

namespace trv {

using host::i32;

namespace electrolyte_nrtl {
// The bounds of ln γ and of the second results.  80.5905 is the stored
// value as it stands (a little below ln 1e35); kept exactly.
constexpr double kLnGammaMin = -250.0;
constexpr double kLnGammaMax = 80.5905;
constexpr double kSecondMin = -80.5905;
constexpr double kSecondMax = 80.5905;
// A value outside [lo, hi] takes the bound it passed; a NaN the lower bound
// (the model failed to give a value), as every activity model bounds it.
double bound(double v, double lo, double hi);
}  // namespace electrolyte_nrtl

// The segment fractions y(1..nseg) of polymer or oligomer c: a polymer's
// "SFLOW" elements (a missing element or attribute counting 0), an
// oligomer's row of OLGREC counts, each divided by its sum; a sum at or
// below RSMALL gives y_i = 1/nseg.  isub is CVK_LCATT's first argument;
// nplm and nolg the PLMLST and OLGREC counts: when both are below 1, y is
// left as it was.
void GM08SF(i32 isub, i32 c, i32 nplm, i32 nolg, i32 nseg, const polymers::OligomerRecord& olg,
            host::Vec<double> y);

// Property model 320 with the monitor's 51 arguments.  Scratch: W10 (reals)
// and W11 (integers) of the monitor, sized by WDL_PPRIV word 9, P9, which
// must be at least the number of segment-basis species and at least N; a
// smaller P9 returns with every output untouched.
void GM08(const double& t, const double& p, const double* x, const i32& n, const i32& c1,
          const i32& c2, const i32& c3, const i32& c4, const i32* idx, const i32* l5,
          const i32* l1, const i32* l2, const i32* l3, const i32* l4, double* w10, i32* w11,
          const i32& kcal, const i32& nset, const i32& kdiag, double* res, double* res2,
          double* dres, double* dres2, const i32* opt, const double* charges, const i32* formula,
          const double* a27, const double* a28, const double* a29, const double* a30,
          const double* a31, const double* a32, const double* a33, const double* a34,
          const double* a35, const double* a36, const double* a37, const double* a38,
          const double* a39, const double* a40, const double* a41, const double* a42,
          const double* a43, const i32* a44, const double* a45, const double* a46,
          const double* a47, const double* a48, const double* a49, const double* a50,
          const double* a51);

}  // namespace trv
