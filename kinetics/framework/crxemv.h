// CRXEMV: the small area shared by the free-radical driver, the emulsion
// core and mechanism, and the gel-effect routine.  Static storage, zero at
// load; every call writes what it reads before reading it.
#pragma once

#include <cstdint>

namespace trv::kinetics {

struct Crxemv {
  // Reals 1 to 10, written by the emulsion core (10 by the aqueous pass of
  // the emulsion mechanism, read by its particle pass).
  double particle_volume = 0.0;        // v_p, m3
  double particle_entry = 0.0;         // k_e
  double micelle_entry = 0.0;          // k_m
  double desorption = 0.0;             // k_des
  double particle_surface = 0.0;       // A_p
  double free_micelle_surface = 0.0;   // A_m (clamped to 0 or more by the nucleation)
  double total_volume = 0.0;           // V_aq + V_pol + V_mon + V_vap
  double polymer_volume = 0.0;         // V_pol
  double aqueous_volume = 0.0;         // V_aq
  double aqueous_initiation = 0.0;     // R_I of the last aqueous pass
  // Words 21 to 23.
  std::int32_t emulsion_flag = 0;      // 1 while the emulsion core runs
  std::int32_t phase_mode = 0;         // 2 aqueous pass, 1 particle pass, 0 free radical
  // Location L of the current reaction set's user-routine word: IB(L) is the
  // integer by which the host designates the set's user routine.  Stored by
  // the free-radical and emulsion entries on every call.
  std::int32_t user_routine_word = 0;
};

extern constinit Crxemv crxemv;

}  // namespace trv::kinetics
