// EMNUCL: particle nucleation and the growth of the particle-size moments.
//
// New particles form when an aqueous radical enters a micelle (micellar
// nucleation) and when an aqueous oligoradical grows past the critical
// chain length j without being captured or terminated first (homogeneous
// nucleation, Fitch and Tsai); every particle's volume grows at G_v, so
// the size moments ψ_k of the volume distribution grow at k·G_v·ψ_{k-1}.
#pragma once

namespace trv::emulsion {

// Arguments in their calling order (argument 6, ψ3, is not read).  The
// first-moment rate is G_v·N_p, the rule of the second and third.  A
// critical length below -1 counts as -1 (no monomer added); the divisor is
// at least 1 and left so in the caller's variable.
void EMNUCL(const double& rw,       // 1  [R]w, aqueous radical concentration
            const double& gv,       // 2  G_v, volume growth rate of one particle
            const double& np,       // 3  N_p, particles per m3 of aqueous phase
            const double& psi1,     // 4  ψ1, ψ2: size moments per m3 of aqueous phase
            const double& psi2,     // 5
            const double& psi3,     // 6  not read
            double& nucleation,     // 7  out: dN_p/dt
            double& first,          // 8  out: dψ1/dt
            double& second,         // 9  out: dψ2/dt
            double& third,          // 10 out: dψ3/dt
            const double& ri,       // 11 R_I, aqueous initiation rate
            const double& kbarp,    // 12 k̄p, [M], k̄t of the aqueous phase
            const double& monomer,  // 13
            const double& kbart,    // 14
            double& divisor,        // 15 divisor of the homogeneous rate (in/out)
            const double& j,        // 16 critical chain length
            const double& nbar);    // 17 n̄, radicals per particle

}  // namespace trv::emulsion
