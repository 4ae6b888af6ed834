// The emulated host's molar volumes and the state of its last flash.
//
//   hostsim::set_liquid_volume(sty, 0.1153);      // m3/kmol, pure liquid
//   hostsim::set_last_flash({.vapour_fraction = 0.3,
//                            .components = {sty, ps},
//                            .liquid = {0.9, 0.1}});
//
// SLD_VOLL mixes the pure-liquid volumes ideally, Vm = Σ x_i·v_i / Σ x_i;
// SLD_VOLV takes the ideal gas, Vm = R·T/P with the host's gas constant.
// Both answer Vm = 0 for an empty composition (no components, or fractions
// that sum to zero).
#pragma once

#include <vector>

#include "hostsim/hostsim.h"

namespace hostsim {

// The pure liquid's molar volume v(T) = vm + dvdt·(T − 298.15 K), m3/kmol,
// which SLD_VOLL mixes ideally and the host's own liquid models answer:
// MRV_VL004 the pure components' v and dv/dT, MRV_VL202 the ideal mixture
// Σ x_i·v_i / Σ x_i of the same volumes.
void set_liquid_volume(i32 c, double vm, double dvdt = 0.0);
// The status SLD_VOLL and SLD_VOLV return from now on, beside the volume
// they compute as ever (0, the default: computed).
void set_volume_status(i32 status);

// What the host's last flash left for its callers: the vapour fraction, the
// packed component numbers and the liquid (and vapour) mole fractions in
// the flash's work areas, located through WDL_STWKWK and CVK_STWORK.
struct LastFlash {
  double vapour_fraction = 0.0;
  std::vector<i32> components;
  std::vector<double> liquid;
  std::vector<double> vapour;  // optional
};
void set_last_flash(const LastFlash& f);

// Calls of CVK_CAUPDT since the last reset.
int attribute_update_calls();

// Molar-volume calls the library made since the last reset (the last 64).
struct VolumeCall {
  bool vapour = false;
  double t = 0.0, p = 0.0;
  std::vector<i32> components;
  std::vector<double> x;
  i32 kop = 0, kdiag = 0, kcal = 0;
};
const std::vector<VolumeCall>& volume_calls();


// ---------------------------------------------------------------------------
// The emulated host's flash (dorvex), a true phase-equilibrium calculation.
//
//   hostsim::set_equilibrium(water, {0.05, 1.0, 1.0e-4, 1.0e-4});
//   hostsim::set_equilibrium(styrene, {0.5, 1.0e-4, 1.0, 0.3});
//
// Every component carries four constant weights e >= 0, one per phase
// (vapour, liquid 1, liquid 2, liquid 3); its mole fraction in phase j is
// proportional to its weight there, so K-values are ratios of weights.
// DVX_FLASH (type 2: T and P given; 2 to 4 phases: the vapour and up to
// three liquids) finds the phase amounts β >= 0 that minimise Michelsen's
//   Q(β) = Σ_j β_j - Σ_i z_i ln Σ_j β_j e_ij
// (Comput. Chem. Eng. 18 (1994) 545), by Newton steps on the active set
// within the caller's iteration limit and tolerance on ∂Q/∂β_j.  At the
// minimum Σ_j β_j = 1 and x_ij = z_i e_ij / Σ_k β_k e_ik conserves every
// component exactly; a phase that does not form has β = 0 and its incipient
// composition (x ∝ z_i e_ij / Σ_k β_k e_ik, normalised).  Only the
// components with flow are packed.  A component without weights is a
// protocol error.
struct EquilibriumWeights {
  double vapour = 0.0, liquid1 = 0.0, liquid2 = 0.0, liquid3 = 0.0;
};
void set_equilibrium(i32 c, const EquilibriumWeights& e);
// Every flash from now on returns this status (0: flashes succeed again).
void fail_flashes(i32 status = 7);
// The flash reports its liquids in this order: order[r-1] is the computed
// liquid reported as liquid r (e.g. {2, 1}); used when it has as many
// entries as the flash has liquids.
void set_flash_liquid_order(const std::vector<int>& order);
// The 16 phase reals the flash leaves in CVK_STWORK (bytes 184 to 304), and
// the state value it writes at NCC+4 of the stream (both 0 by default).
void set_flash_phase_reals(const std::vector<double>& reals);
void set_flash_state_value(double v);

// Status words of DVX_FLASH.
constexpr i32 kFlashNotConverged = 1;
constexpr i32 kFlashTypeRejected = 2;
constexpr i32 kFlashPhasesRejected = 3;

// One DVX_FLASH call as the library made it.
struct FlashPhase {
  double beta = 0.0;           // phase amount, fraction of the feed
  std::vector<double> x;       // mole fractions by component (1..NCC at [c-1])
  std::vector<double> flows;   // kmol/s by component
  std::vector<double> attributes;  // the attribute section, this phase's share
};
struct FlashCall {
  std::vector<double> feed;    // the stream as handed in: NCC + 9 + attribute values
  const double* stream = nullptr;
  const void* substream[3] = {nullptr, nullptr, nullptr};
  i32 kop = 0, type = 0, nphase = 0, mode8 = 0, maxit = 0;
  double tol = 0.0, spec1 = 0.0, spec2 = 0.0, estimate = 0.0;
  i32 level1 = 0, level2 = 0, mode16 = 0, mode17 = 0;
  const double* rwork = nullptr;
  const i32* iwork = nullptr;
  i32 kbase = 0;               // JRL_KBASE word 1 during the call
  bool scratch_set_up = false; // CVK_SETH was called on this stream before
  int iterations = 0;
  i32 status = 0;
  std::vector<FlashPhase> phases;  // vapour, then the liquids as reported
};
const std::vector<FlashCall>& flash_calls();  // since the last reset, the last 64

// The scratch stream of CVK_SDUMMY: false once something wrote past its end.
bool scratch_stream_intact();
i32 scratch_stream_location();  // s of the last CVK_SDUMMY (element j at B(s + j - 1))

}  // namespace hostsim
