// Two steps of the emulsion core: the eight gel factors of a set, and the
// gathering of its packed Arrhenius data into the per-constant vectors the
// mechanism takes, one set of vectors per phase code (1 the particles, 2
// the aqueous phase, 3 stored only).
#pragma once

#include <cstdint>

#include "kinetics/emulsion/layout.h"
#include "kinetics/framework/reaction_set.h"
#include "kinetics/freeradical/gel_effect.h"

namespace trv::emulsion {

using i32 = std::int32_t;

// The gel slots: the groups of rate parameters each factor multiplies (in
// the particles; group 5 in every phase code).
enum GelSlot : int {
  kGelInitiation = 1,       // k0 of groups 1, 2, 4 and both constants of 5
  kGelEfficiency = 2,       // efficiency of groups 1, 2, 4 and of 5's second constant
  kGelPropagation = 3,      // k0 of INIT-SP, CHAIN-INI and PROPAGATION
  kGelTransferMonomer = 4,  // CHAT-MON
  kGelTransferPolymer = 5,  // CHAT-POL
  kGelTransferAgent = 6,    // CHAT-AGENT
  kGelTransferSolvent = 7,  // CHAT-SOL
  kGelTermination = 8,      // TERM-DIS and TERM-COMB
};

// State kept between calls: the warning switch (1 until the end of the
// first core call's gel step, then -1) and the parameters handed to GELEFF.
struct GelStepState {
  i32 print = 1;
  double parameters[freeradical::kMaxGelParameters] = {};
};
extern constinit GelStepState emulsion_gel_state;

// GF(1..8) at x, the polymer weight fraction of the particles; gf has 9
// elements, gf[0] unused.
void emulsion_gel_factors(const kinetics::ReactionItems& items, double x,
                          const freeradical::GelCallerArgs& caller, double* gf);

// The vectors of one phase code, NRX elements each (1-based views of the
// core's work vectors).
struct PhaseRateVectors {
  double* k0;
  double* eact;
  double* vact;
  double* tref;
  double* eff;
  i32* nu;
};

// The monomers: component c_i and its segment's component s_i (an unset
// map entry, below 1, IMISS or above NCOMP, means the monomer's own key).
struct MonomerKeys {
  const i32* component;
  const i32* segment;
};

// Fills the three codes' vectors for every constant of the 16 groups and
// returns NRX.  Every vector is cleared over NRX first, so that a constant
// no block addresses has k0 = 0 and no stale efficiency or count; missing
// reference temperatures are RMISS.
i32 gather_rate_constants(const kinetics::ReactionItems& items, const SpeciesCounts& n,
                          const MonomerKeys& monomers, const double* gf,
                          const PhaseRateVectors (&codes)[3]);

}  // namespace trv::emulsion
