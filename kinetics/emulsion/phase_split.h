// PPART: the emulsion phase split.  Once per rate evaluation the reactor
// contents are divided by the host's flash into four pseudo-phase streams:
// vapour SVAP, aqueous SAQU, monomer droplets SMON and polymer particles
// SPOL, each with the layout of the stream vector up to its mean molecular
// weight (flows 1..N, total N+1, T, P, state words N+4..N+8 with the vapour
// and liquid fractions at N+5 and N+6, mean MW N+9), with their mole
// fractions.  The phase-split option of the set chooses the variant:
//
//   1  PPART1  vapour and two liquids flashed; the liquid holding more
//              dispersant is SAQU, the other SPOL; SMON stays empty
//   2  PPART2  vapour and two liquids, the polymer kept out of the flash;
//              SAQU and SMON from the liquids, SPOL the polymer, which then
//              takes up the partitioning components (partition below)
//   3  PPART3  vapour and three liquids: most dispersant SAQU, most polymer
//              of the other two SPOL, the last SMON
//
// Components are classed before the flash: 1 flashed (the dispersant and,
// in options 1 and 3, the polymer), 2 kept out to form SPOL (the polymer in
// option 2), 3 aqueous only, added to SAQU after the flash (the initiators,
// the aqueous-only lists of words 7 and 162 and the single of word 163: no
// initiator of this model is oil-soluble).
//
// Each call is complete in itself: nothing is kept from an earlier call.
// Any other option, and a flash that fails (with a warning), leave empty
// phase streams (the reactor's state words, no flows, zero fractions).
#pragma once

#include <cstdint>

#include "host/plex.h"

namespace trv::emulsion {

using i32 = std::int32_t;

// The arguments of PPART as the emulsion core hands them over (core
// argument numbers in brackets).  Every vector is 1-based; N = NCC.  The
// core's arguments 5 - 9, 11, 13, 15, 18, 21 - 23, 25, 27 - 31, 48 and 49 of
// the split are not read and have no place here.
struct PhaseSplitFrame {
  const double* reactor = nullptr;   //  1 [1]  S, the reactor's stream vector
  void* substream[3] = {};           //  2-4 [2-4]  handed to the flash
  i32 property_option = 0;           // 10 [10]  handed to the flash
  i32 ncc = 0;                       // 12 [12]  N
  i32* ipack = nullptr;              // 14 [22]
  double* rpack = nullptr;           // 16 [24]  option 2: partition coefficients
  i32 n_initiators = 0;              // 17 [25]  count of the list of word 2
  i32 n_aqueous_partners = 0;        // 19 [27]  count of the list of word 162
  i32 n_aqueous_catalyst = 0;        // 20 [28]  count of the single of word 163
  i32 n_dispersant = 0;              // 24 [32]  count of the single of word 9
  i32 n_polymer = 0;                 // 26 [34]  count of the single of word 10
  // Work and results, each N entries unless said otherwise.
  double* feed = nullptr;            // 32 [91]  flash feed: N + 9 + attribute values
  double* kept_out = nullptr;        // 33 [92]  class-2 stream, N + 9
  double* aqueous_only = nullptr;    // 34 [94]  class-3 stream, N + 9
  double* cleared = nullptr;         // 35 [93]  cleared, not otherwise used
  i32* classes = nullptr;            // 36 [90]  class codes
  double* saqu = nullptr;            // 37 [95]  N + 9
  double* spol = nullptr;            // 38 [96]  N + 9
  double* smon = nullptr;            // 39 [97]  N + 9
  double* svap = nullptr;            // 40 [98]  N + 9
  double* x_aqu = nullptr;           // 41 [99]  mole fractions of SAQU
  double* x_pol = nullptr;           // 42 [100]
  double* x_mon = nullptr;           // 43 [101]
  double* x_vap = nullptr;           // 44 [102]
  double* partition = nullptr;       // 45 [89]  option 2: the partition coefficients
  double* flash_reals = nullptr;     // 46 [103]  the flash's real work area
  i32* flash_ints = nullptr;         // 47 [104]  the flash's integer work area
  double* droplet_fractions = nullptr;  // 50 [107]  option 2: mass fractions in the droplets
  i32 option = 0;                    // 51 [IPACK(p(191))]  the phase-split option
};

// Dispatches on the option (1 to 3); any other option leaves empty phase
// streams.
void PPART(const PhaseSplitFrame& f);
void PPART1(const PhaseSplitFrame& f);
void PPART2(const PhaseSplitFrame& f);
void PPART3(const PhaseSplitFrame& f);

// kmol/s per kmol/h, as the report divides its flows.
inline constexpr double kPerHour = 0.0002777777;

}  // namespace trv::emulsion
