// End fractions of the terminal model, shared by the free-radical and the
// emulsion mechanisms.
//
// In the long-chain limit a radical changes its terminal type only by
// propagation, at frequency q(c→r) = kp(c,r)·[M_r], and the fractions φ of
// live radicals by terminal type are the stationary distribution of that
// exchange,
//   Σ_c q(c→r)·φ_c - φ_r·Σ_{l≠r} q(r→l) = 0  (r < M),   Σ φ = 1.
#pragma once

#include <cstdint>

#include "host/plex.h"

namespace trv::kinetics {

using i32 = std::int32_t;

// Propagation constants kp(r, c) of radical type r with monomer c, M×M,
// laid out as both mechanisms' rate-constant vectors lay out a pair block:
// (r, c) at offset (r-1)·M + c from the block's first element.
class PropagationConstants {
 public:
  PropagationConstants(const double* first, i32 m) : p_(first), m_(m) {}
  double operator()(i32 r, i32 c) const { return p_[(r - 1) * m_ + (c - 1)]; }

 private:
  const double* p_;
  i32 m_;
};

// φ(1..M) for M ≥ 2 radical types from the propagation constants and the
// monomer concentrations monomer(1..M) (below zero read as none).  The
// matrix (rows 1..M-1 the balances of types r, row M the normalisation)
// goes to the host's dense solver in a (M×M); the right-hand side and the
// solution are phi, work (M) is the solver's scratch and reach (M×M) the
// scratch of the singularity test.
//
// The balance fixes φ only when propagation links the types into one group
// that every type drains into (one closed class of the exchange); otherwise
// the matrix is singular -- no monomer present at all, as at reactor
// start-up or in a phase the monomers do not dissolve in, or groups of types
// that propagation never connects.  φ is then closed by chain renewal:
// every radical is taken to restart, with a frequency ε far below any
// propagation frequency, on monomer r with probability w_r = [M_r]/Σ[M]
// (1/M without monomer), as chain initiation does.  Types linked by
// propagation keep their terminal-model ratios, separate groups share the
// radicals in proportion to their monomers, and without any propagation
// φ = w.  The same w stands in should the solver's answer not be a
// distribution.
void solve_end_fractions(i32 m, PropagationConstants kp, host::Vec<const double> monomer,
                         double rsmall, host::Mat<double> a, host::Vec<double> phi,
                         host::Vec<double> work, host::Mat<double> reach);

}  // namespace trv::kinetics
