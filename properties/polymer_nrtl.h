// Polymer NRTL on a segment basis (property model 318, GMNRTL).
//
// Polymers and oligomers do not enter the NRTL sums as molecules: the
// mixture is rewritten on a segment basis (SBASIS), in which every
// conventional component is a species of its own and every polymer and
// oligomer is replaced by the segments it is built from.  NRTL is evaluated
// among those species, each component's residual ln γ is the sum over the
// species it contains of their NRTL terms in the mixture minus those in the
// pure component (a group-contribution form, so that Gibbs-Duhem holds and
// a pure component has ln γ = 0), and the Flory-Huggins combinatorial term
//   1 - r_k·Σ_m φ_m/r_m + ln(φ_k/x_k)
// is added, r_k being the number-average degree of polymerization and φ_k
// the segment fraction.  ln γ is on the host's apparent mole-fraction basis
// and bounded to [-250, 30].
#pragma once

#include <cstdint>

#include "host/plex.h"

namespace trv {

using host::i32;

namespace polymer_nrtl {
// The range of ln γ of the polymer NRTL models (318 and 301) and the class
// of their bound messages.
constexpr double kLnGammaMin = -250.0;
constexpr double kLnGammaMax = 30.0;
constexpr i32 kBoundMessageClass = 5;

// Real and integer scratch the host provides for GMNRTL: enough for NCOMP
// segment-basis species.
constexpr std::int64_t real_scratch_provided(std::int64_t ncomp) {
  return 6 * ncomp * ncomp + 9 * ncomp + 7;
}
constexpr std::int64_t int_scratch_provided(std::int64_t ncomp) { return 2 * ncomp; }

// The Flory-Huggins combinatorial term of the n listed components (idx,
// apparent mole fractions x) on the apparent basis,
//   comb_k = 1 - r_k·S + ln(MW_k/(m_k·R)),  S = Σ_m φ_m/r_m,
// from the degrees of polymerization r (TRV_GETDPN, each at least 1: without
// a POLYMERS paragraph the getter hands back the host's default array, which
// reads 0 where the host laid none out, and a molecule is at least one
// segment) and the segment basis of XBASIS: φ the segment fractions, m the
// mean segment molecular weights, R the segment moles per apparent mole.
// The logarithm equals ln(φ_k/x_k) but is formed without x_k, so that a
// component at zero mole fraction gets a finite value.
//   Calls TRV_GETDPN, then XBASIS into basis, y, phi and mseg (NCOMP each);
// leaves r(1..n) and comb_k in phi(k), and returns the XBASIS species count.
i32 flory_huggins_terms(i32 n, const i32* idx, const double* x, host::Vec<double> r,
                        host::Vec<i32> basis, host::Vec<double> y, host::Vec<double> phi,
                        host::Vec<double> mseg);

// The parts of that term, for the Flory-Huggins models: the degrees of
// polymerization r(1..n) from TRV_GETDPN, each at least 1; and the
// logarithm ln(MW_c/(m_k·R)) of a component c whose mean segment molecular
// weight is m_k, R being the segment moles per apparent mole (XBASIS).
void chain_lengths(i32 n, const i32* idx, host::Vec<double> r);
double segment_log_term(i32 c, double mseg, double segments);

// An empty phase: every listed mole fraction is 0, as a host's flash hands
// over a phase that is absent.  The NRTL sums A_t = Σ_s x_s G_st are then 0
// and B_t/A_t is 0/0; both models return the ideal value ln γ = 0 (and a
// slope of 0) for such a phase, whatever was called before.
inline bool empty_phase(i32 n, host::Vec<const double> x) {
  for (i32 k = 1; k <= n; ++k)
    if (x(k) != 0.0) return false;
  return true;
}

// The host's molecular weights (WDL_IPOFF1 word 306) as an array indexed by
// component number, for TRV_XATOXT.
const double* molecular_weights();
}  // namespace polymer_nrtl

// The number of segment-basis species of the listed components: the
// distinct listed components -- with a POLYMERS record only those that are
// neither polymers nor oligomers nor segments of SEGLST -- and every SEGLST
// segment.  At most NCOMP.
i32 segment_basis_size(i32 n, host::Vec<const i32> idx);

// The mixture of the n listed components (idx, mole fractions x) on the
// segment basis: ns species, their component numbers and mole fractions xs,
// and M (ns rows, n columns), M(s, k) the number of species s in one mole of
// listed component k.  w is scratch of ns reals; species, xs and m must hold
// segment_basis_size(n, idx) species.
//   Species: the listed components that are neither polymers nor oligomers,
// in list order, then every SEGLST segment in SEGLST order.  A component
// listed twice is one species; so is a segment that is itself listed: the
// polymers' and oligomers' segments and the listed segment's own mole
// fraction go to its SEGLST species, never to two.
//   Columns: a conventional (or listed segment) component has 1 at its own
// species; a polymer F_p/Z at segment p (F its "SFLOW", an element at or
// above RMISS counting 1/nseg; Z its "ZMOM", or half the flow of its end
// segments); an oligomer its OLGREC segment counts.  A polymer without
// chains (Z at or below RSMALL) contributes no segments.
//   Fractions: xs(s) = Σ_k M(s, k)·x(k), normalised.  Without a POLYMERS
// record the species are the listed components (polymers and oligomers
// included), with their mole fractions as they are, not normalised.
void SBASIS(i32 n, host::Vec<const i32> idx, host::Vec<const double> x, host::Vec<double> w,
            i32& ns, host::Vec<i32> species, host::Vec<double> xs, host::Mat<double> m);

// Property model 318 in the monitor's activity-coefficient argument list:
// T; the WDL_IPOFF3 word 59 array (not read); apparent mole fractions X(N);
// N; IDX(N); the real and integer work offsets; KCAL; the option integers
// (not read); NSET; KDIAG; RES(N), ln γ written when KCAL is 1 or 3; DRES
// and KER, neither read nor written.  NRTL parameters of data set NSET; the
// pair of a component with itself has τ = 0, G = 1.
void GMNRTL(const double& t, const double* ipoff3_59, const double* x, const i32& n,
            const i32* idx, const i32& rwk, const i32& iwk, const i32& kcal, const i32* opt,
            const i32& nset, const i32& kdiag, double* res, double* dres, i32& ker);

}  // namespace trv
