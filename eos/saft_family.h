// What the SAFT-family equations of state (PC-SAFT and SAFT) share beyond
// the hard-chain terms of eos/hard_chain.h: the SRK constants they complete
// for the host, the rule that makes a binary parameter given for one or
// both orders of a pair one value, and the start of the density search
// from pseudo-critical constants of the polymers.
#pragma once

#include "host/plex.h"

namespace trv::eos::saft_family {

using host::i32;
using host::Vec;

// A polymer or an oligomer; a segment (the host's answer).
bool is_chain(i32 c);
bool is_segment(i32 c);

// The SRK constants of the conventional components of data set `set`, for
// the host: TCRKS and PCRKS from TC and PC where their magnitude is RMISS
// exactly, then b = 0.08664035 R Tc/Pc and a = 0.42748025 R² Tc²/Pc.
void complete_srk_constants(i32 set, i32 nc);

// A binary parameter of the pair (i, j) given as a for (i, j) and b for
// (j, i): a when it is non-zero, else b.  Both non-zero and different is
// asymmetric input (the (i, j) value is used).
struct PairValue {
  double value;
  bool asymmetric;
};
constexpr PairValue pair_value(double a, double b) {
  return PairValue{a != 0.0 ? a : b, a != 0.0 && b != 0.0 && a != b};
}

// The geometric-mean pair energy (1 - k) √(u_i u_j); 0 when either energy
// is negative (no real mean).
double pair_energy(double k, double ui, double uj);

// Where the density search starts.  Each listed polymer or oligomer gets
// pseudo-critical constants from its number-average molecular weight Mn
// (kg/kmol), TC = 318.305 + 696.86 exp(-120.876/Mn) K and PC = 532 Mn^-0.6602
// bar, written into the host's arrays (element c at tc[c-1], pc[c-1]; a null
// array is not written and a null tc counts 0).  The mixture's
// Tcm = Σ x_k TC_k and M = Σ x_k Mn_k; the close-packed volume
// Vcp = (π/6) S3, the liquid-like estimate V0 = 0.005102 M m3/kmol (at least
// 1.201 Vcp), and the start: V0 below Tcm or on the liquid-like root, Vcp
// otherwise.
struct SearchStart {
  double vcp, v0, start;
};
SearchStart search_start(i32 n, Vec<const i32> idx, Vec<const double> x, Vec<const double> mn,
                         double* tc, double* pc, double s3, double t, i32 kvl);

}  // namespace trv::eos::saft_family
