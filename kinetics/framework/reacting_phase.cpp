// The reacting phase of a kinetics rate evaluation.
#include "kinetics/framework/reacting_phase.h"

#include "host/corvik.h"
#include "host/saldor.h"
#include "host/wendal.h"

namespace trv::kinetics {

// Picks the phase the reaction runs in and gathers its molar volume, reactor volume, flow and mole
// fractions. A vapour fraction of exactly 0 or 1 uses the whole stream; anything else relies on
// the last flash, which must therefore belong to this stream.
ReactingPhase reacting_phase(const KineticsArgs& k, host::Vec<double> x, host::Vec<i32> packed) {
  const auto s = k.stream_vector();
  const i32 ncc = k.n_components();
  const double t = s.temperature();
  const double p = s.pressure();
  const double beta = s.vapour_fraction();
  ReactingPhase ph;
  double dvm = 0.0;
  i32 status = 0;
  if (beta == 1.0 || beta == 0.0) {
    ph.vapour = beta == 1.0;
    i32 npacked = 0;
    double unused = 0.0;
    CVK_CPACK(k.stream, npacked, &packed(1), &x(1), &unused);
    if (ph.vapour) {
      SLD_VOLV(t, p, &x(1), npacked, &packed(1), *k.property_option, 4, 1, ph.vm, dvm, status);
      ph.volume = *k.vapour_volume;
    } else {
      SLD_VOLL(t, p, &x(1), npacked, &packed(1), *k.property_option, 4, 1, ph.vm, dvm, status);
      ph.volume = *k.liquid_volume;
    }
    ph.flow = s.total_flow();
    const double rsmall = host::rsmall();
    // Replaces the packed fractions in x by one per component number, so it has to follow the
    // volume call that reads them.
    for (i32 c = 1; c <= ncc; ++c) x(c) = ph.flow > rsmall ? s.flow(c) / ph.flow : 0.0;
  } else {
    ph.mode = ReactingPhase::kFlashedLiquid;
    const auto liquid = host::last_flash_liquid();
    SLD_VOLL(t, p, liquid.x, liquid.n, liquid.components, *k.property_option,
             host::global_area().word(11), 1, ph.vm, dvm, status);
    for (i32 c = 1; c <= ncc; ++c) x(c) = 0.0;  // components the flash did not list
    CVK_UNPACK(liquid.x, liquid.n, liquid.components, &x(1));
    ph.volume = *k.liquid_volume;
    // Uses the flash's own vapour fraction, not beta: 0.25 with a total flow of 8 gives 6.
    ph.flow = (1.0 - liquid.vapour_fraction) * s.total_flow();
  }
  return ph;
}

}  // namespace trv::kinetics
