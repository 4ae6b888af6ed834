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

void set_liquid_volume(i32 c, double vm);  // m3/kmol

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

}  // namespace hostsim
