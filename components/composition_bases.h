// Composition bases of polymer mixtures.
//
// The host's mole fractions are apparent: a polymer or oligomer counts with
// the molecular weight MW of its parameter set.  The polymer models need
//   true mole fractions   (a molecule counts with its number-average
//                          molecular weight Mn = MRF · DPN),
//   weight fractions, and
//   the segment basis     (every polymer and oligomer replaced by its
//                          segments).
#pragma once

#include <cstdint>

#include "exports/export.h"
#include "host/plex.h"

namespace trv {

using host::i32;

// The segment basis of a mixture of n listed components (idx, x).  Outputs
// are indexed over 1..NCOMP (the arrays hold at least NCOMP elements):
//   iout, xs   the mixture on the segment basis, species iout(k) with mole
//              fraction xs(k) -- conventional components and segments carry
//              fractions, polymers and oligomers 0;
//   r(i)       the share of segment moles carried by listed component i;
//   ms(i)      the mean segment molecular weight of listed component i (MW
//              for a conventional component);
//   sum        segment moles per mole of the apparent mixture.
// A segment listed as a component of its own adds its fraction to the
// segments that the listed polymers and oligomers bring, whatever the order
// of the list.
// Without a POLYMERS record the listed components and fractions come back
// unchanged (nout = n) with sum 1.  An all-zero composition leaves r and xs
// at zero (sum 0), and an oligomer whose segment counts sum to zero, or a
// polymer when the record lists no segment at all, stays a species of its
// own, like a conventional component.
void XBASIS(i32 n, host::Vec<const i32> idx, host::Vec<const double> x, i32& nout,
            host::Vec<i32> iout, host::Vec<double> xs, host::Vec<double> r, host::Vec<double> ms,
            double& sum);

}  // namespace trv

extern "C" {
// (N, IDX(N), MWA, X(N), XT(N)): true mole fractions from apparent ones; MWA
// is a molecular-weight array indexed by component number.  Without a
// POLYMERS record XT = X; otherwise XT is normalised to sum 1 unless every
// term is zero (an empty mixture stays all zero).  A polymer or oligomer
// whose Mn is not positive (an oligomer without segment counts) keeps its
// apparent fraction before the normalisation.
TRV_EXPORT void TRV_XATOXT(const std::int32_t& n, const std::int32_t* idx, const double* mwa,
                           const double* x, double* xt) TRV_SYMBOL(TRV_XATOXT);
// (X(N), N, IDX(N), W(N)): weight fractions, normalised when their sum
// exceeds RSMALL, else the products x·MW as they are.
TRV_EXPORT void TRV_XATOWT(const double* x, const std::int32_t& n, const std::int32_t* idx,
                           double* w) TRV_SYMBOL(TRV_XATOWT);
}
