// EMNUCL: micellar and homogeneous nucleation, size-moment growth.
#include "kinetics/emulsion/nucleation.h"

#include <algorithm>
#include <cmath>

#include "kinetics/emulsion/mechanism.h"
#include "kinetics/framework/crxemv.h"

namespace trv::emulsion {

void EMNUCL(const double& rw, const double& gv, const double& np, const double& psi1,
            const double& psi2, const double& /*psi3*/, double& nucleation, double& first,
            double& second, double& third, const double& ri, const double& kbarp,
            const double& monomer, const double& kbart, double& divisor, const double& j,
            const double& nbar) {
  auto& area = kinetics::crxemv;
  nucleation = first = second = third = 0.0;
  // The free micelle surface, never below zero, back to the shared area.
  const double am = area.free_micelle_surface > 0.0 ? area.free_micelle_surface : 0.0;
  area.free_micelle_surface = am;

  // Micellar nucleation: every radical entering a micelle makes a particle.
  const double micellar = area.micelle_entry * kAvogadro * am * rw;

  // F: the probability that an aqueous radical adds a monomer before it is
  // captured by a particle or micelle or terminates in water.
  const double kpm = kbarp * monomer;
  const double d = kbart * rw + area.particle_surface * area.particle_entry +
                   am * area.micelle_entry + kpm;
  const double f = d >= 1.0e-30 ? kpm / d : 0.0;
  if (divisor < 1.0) divisor = 1.0;
  // Radicals supplied to the water (desorbed and initiated), per second
  // and m3; the fraction F^(j+1) of them grows past the critical length.
  const double g = (area.desorption * nbar * np / kAvogadro + ri) * kAvogadro;
  const double homogeneous = std::pow(f, std::max(j + 1.0, 0.0)) * g / divisor;

  nucleation = homogeneous + micellar;
  // New particles are born of negligible size and add nothing to ψ_k.
  first = gv * np;
  second = 2.0 * gv * psi1;
  third = 3.0 * gv * psi2;
}

}  // namespace trv::emulsion
