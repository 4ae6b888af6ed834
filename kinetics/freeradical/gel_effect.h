// GELEFF: the gel-effect factor.
//
// As a free-radical mixture thickens, the diffusion-controlled steps slow
// down (the Trommsdorff-Norrish effect): termination first, propagation and
// initiator efficiency later.  A gel-effect factor GF multiplies a group of
// rate parameters; it is a function of the gel-effect variable X, the
// polymer mass fraction of the reacting phase.  Two correlations are built
// in:
//
//   1:  GF = a1 / (1 + a2·X^a3)
//   2:  GF = [ (a1 + a2·T)/(1 - a9·X) ·
//              exp(-((a3 + a4·T)·X + (a5 + a6·T)·X² + (a7 + a8·T)·X³)) ]^a10
//
// (T in K); correlation 3 and above is the reaction set's user routine,
// called through the host with the caller's arguments.
#pragma once

#include <cstdint>

#include "kinetics/framework/reaction_set.h"

namespace trv::freeradical {

using i32 = std::int32_t;

// The caller's arguments that GELEFF hands to the user routine unchanged:
// the kinetics arguments 1 to 8, 10, 11, 9 and 12, then the caller's packed
// data (the length of IPACK, IPACK, the length of RPACK, RPACK).  GELEFF
// itself reads only the stream vector and NCC, for the temperature
// T = STRVEC(NCC+2).
struct GelCallerArgs {
  double* strvec;   // kinetics 1
  void* sub2;       // kinetics 2 to 4: substream descriptors
  void* sub3;
  void* sub4;
  const i32* nuint; // kinetics 5, 6: user integers
  i32* uint;
  const i32* nureal; // kinetics 7, 8: user reals
  double* ureal;
  void* host10;     // kinetics 10
  void* kop;        // kinetics 11: property option set
  void* host9;      // kinetics 9
  const i32* ncc;   // kinetics 12
  const i32* lipack; // packed data of the set
  i32* ipack;
  const i32* lrpack;
  double* rpack;
};

// What GELEFF keeps between calls: the warning that a correlation above 2
// names no user routine is issued once in a run.
struct GelEffectState {
  bool no_routine_warned = false;
};
extern constinit GelEffectState geleff_state;

// Number of parameters a built-in correlation needs (0 for the others).
constexpr i32 gel_parameters_required(i32 corr) { return corr == 1 ? 3 : corr == 2 ? 10 : 0; }

// One gel-effect factor.  corr: correlation number (1, 2 built in, 3 or more
// the user routine); npar: number of parameters the input gives; par: a1,
// a2, ...; x: the gel-effect variable; print: the caller's flag, 1 during
// its first rate evaluation (warnings about unusable parameters are issued
// only then); gf: out, the factor.  A correlation number below 1 means no
// gel effect (GF = 1); callers do not pass one.
void GELEFF(const i32& corr, const i32& npar, const double* par, const double& x,
            const i32& print, double& gf, const GelCallerArgs& caller);

// ---------------------------------------------------------------------------
// The gel-effect entries of a reaction set and its eight gel factors, as the
// free-radical driver and the emulsion core evaluate them.

inline constexpr int kGelSlots = 8;
// Parameters a correlation is handed at most (the caller's parameter array).
inline constexpr int kMaxGelParameters = 64;

// The layout words of a set's gel-effect entries: slots, correlation
// numbers and numbers of parameters given (integer arrays, one element per
// entry), and the parameter pairs.
struct GelItemWords {
  int slot, correlation, given, pairs;
};

// The entries slot by slot.  A slot outside 1 to 8 names no group of rate
// parameters and is skipped; a later entry for a slot replaces an earlier one.
struct GelEntries {
  i32 corr[kGelSlots + 1] = {};    // 0: no gel effect on the slot
  i32 given[kGelSlots + 1] = {};   // parameters the input gives
  i32 stored[kGelSlots + 1] = {};  // parameters stored in RPACK
  i32 first[kGelSlots + 1] = {};   // RPACK position of the first
};
GelEntries gel_entries(const kinetics::ReactionItems& items, const GelItemWords& words);

// GF(1..8) at the gel-effect variable x: 1 on a slot without a correlation,
// otherwise GELEFF with the slot's stored parameters copied into par
// (kMaxGelParameters values); parameters the input counts beyond those
// stored read as missing, never as a value another slot left there.  print
// is the caller's warning switch, passed to every slot and then set to -1,
// so that only the caller's first evaluation can warn.
void gel_factors(const GelEntries& gel, const kinetics::PackedData& packed, double x, i32& print,
                 const GelCallerArgs& caller, double* par, double* gf);

}  // namespace trv::freeradical
