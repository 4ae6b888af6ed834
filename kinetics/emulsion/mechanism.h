// EMMECH: the emulsion polymerization mechanism, one reacting phase of the
// latex per call.
//
// The emulsion core calls it twice per rate evaluation: first for the
// aqueous phase (CRXEMV phase mode 2), where radicals are made by the
// initiators and either grow in water, enter particles and micelles,
// terminate or reach the critical chain length j; then for the particles
// (any other mode), where the radicals that entered propagate, transfer and
// terminate, n̄ of them per particle (NBACAL).  Rates are per unit volume of
// the pass's phase; the core scales them by its volume.
//
// Species and rate-constant layouts: kinetics/emulsion/layout.h.  M-vectors
// are indexed by radical or monomer type, M×M matrices stored by columns,
// element (r, c) at (c-1)·M + r.
#pragma once

#include <cstdint>

#include "kinetics/emulsion/layout.h"

namespace trv::emulsion {

using i32 = std::int32_t;

// Particles (molecules) per kmol, and its square, as the model writes them.
inline constexpr double kAvogadro = 6.03e26;
inline constexpr double kAvogadroSquared = 3.63609e53;

// The largest number of monomers whose fractions x_c are kept between
// calls (a pass whose radical fractions cannot be formed keeps the previous
// ones); beyond it x_c is recomputed, or 0.
inline constexpr int kMaxKeptMonomers = 64;

// State kept between calls: what the passes share when a guard keeps
// earlier values, the particle balance and the listing's call count.
struct MechanismState {
  i32 calls = 0;                       // both passes, since the last listing
  double x[kMaxKeptMonomers] = {};     // x_c, monomer fractions of the phase
  double ktd = 0.0;                    // k̄td, k̄tc: mean termination constants
  double ktc = 0.0;
  double kpm = 0.0;                    // k̄p·[M]
  double wbar = 0.0;                   // W̄, mean monomer weight
  double alpha = 0.0;                  // α and m of the particle balance
  double m = 0.0;
};
extern constinit MechanismState emmech_state;

// The aqueous radical concentration [R]w: the root of x = f(x),
//   f(x) = G·(1 - p^J)/(x·k̄t + L),   p = K/D,  D = x·k̄t + L + K,
// the radicals supplied (G) balanced against those lost by entry (L),
// termination in water (x·k̄t) and growth past the critical length (the
// fraction p^J of those that add J = j + 1 ≥ 0 monomers before being lost
// otherwise); at p = 1 the sum Σ_{i<J} p^i is J.  kbarp is k̄p, K = k̄p·[M].
double aqueous_radicals(double g, double l, double kbart, double kbarp, double kpm, double j,
                        double rsmall);

// Arguments in their calling order; "n" is the argument number.  Arguments
// 6, 11, 16, 27, 28, 35 - 38, 42 - 45, 47, 68, 75 - 77 and 80 are not read.
void EMMECH(const double& t,          // 1  temperature, K
            const double& p,          // 2  pressure, Pa
            const double& lam0,       // 3  dead-polymer moments λ0 (listed only),
            const double& lam1,       // 4  λ1
            const double& lam2,       // 5  λ2
            const double& unused6,    // 6
            double& mu0,              // 7  out (particles): live radicals μ0
            double& mu1,              // 8  out (particles): μ1
            double& mu2,              // 9  out (particles): μ2
            const double* s,          // 10 polymer segment fractions s_c (M)
            const double* unused11,   // 11
            double* f,                // 12 out: flux composition f_c; the solver's scratch
            double* mu1c,             // 13 out (particles): μ1 by segment type (M)
            double* phi,              // 14 out: radical fractions φ_r (M)
            double* mu0r,             // 15 out (particles): μ0_r (M)
            const i32& nclear,        // 16 not read: the species vector is cleared over its length
            double* rate,             // 17 out: species rates
            const i32& na,            // 18 initiators
            const i32& nb,            // 19 catalysts of INIT-CAT
            const i32& nc,            // 20 partners of INIT-SP
            const i32& nd,            // 21 aqueous-only partners
            const i32& ne,            // 22 aqueous-only catalyst (0 or 1)
            const i32& m,             // 23 monomers
            const i32& ng,            // 24 chain-transfer agents
            const i32& nh,            // 25 dispersant (0 or 1)
            const i32& nj,            // 26 inhibitors
            const i32& unused27,      // 27
            const i32& unused28,      // 28
            i32& nrx,                 // 29 out: length of the rate-constant vector
            const double* conc,       // 30 concentrations, kmol/m3
            const double* mw,         // 31 molecular weights
            const double* k0,         // 32 k0 per rate constant
            const double* eact,       // 33 activation energies, J/kmol
            const double* vact,       // 34 activation volumes, m3/kmol
            const i32& unused35,      // 35 - 38
            const i32& unused36,
            const i32& unused37,
            const i32& unused38,
            const double& primary,    // 39 listed as the primary-radical concentration
            const i32* nu,            // 40 radicals per event
            const double* eff,        // 41 efficiencies
            const double* unused42,   // 42 - 45
            const double* unused43,
            const double* unused44,
            const double& unused45,
            double* k,                // 46 out: rate constants
            double* unused47,         // 47
            double* added,            // 48 out (particles): Σ_r F(r,c) (M)
            double* by_radical,       // 49 out (particles): Σ_c F(r,c) (M)
            double* zeros50,          // 50 out (particles): zeros (M)
            double* fmat,             // 51 out: the φ matrix; F(r,c) in the particle pass
            double* scmat,            // 52 out (particles): μ0_r·ksc(r,c)
            double* zeros53,          // 53 out (particles): zeros; scratch of the φ solve
            double& rlam0,            // 54 out: RLAM0
            double& rlam2,            // 55 out: RLAM2
            double& zero56,           // 56 out (particles): 0
            double& rlcb,             // 57 out: long-chain branching
            double& rscb,             // 58 out: short-chain branching
            double* rlam1,            // 59 out: RLAM1_c (M)
            double* rmu1,             // 60 out (particles): zeros (M)
            double* rmu0,             // 61 out (particles): zeros (M)
            double& zero62,           // 62 out (particles): 0
            const double& mwp,        // 63 polymer number-average molecular weight
            double& wtc,              // 64 out (particles): combination, mass basis
            double& wtd,              // 65 out (particles): disproportionation, mass basis
            double& wz,               // 66 out (particles): inhibition, mass basis
            double& ri,               // 67 out (aqueous): initiation rate R_I
            double& unused68,         // 68
            double& wtrm,             // 69 out (particles): transfer to monomer, mass basis
            double& wtra,             // 70 out (particles): transfer to agents, mass basis
            double& zero71,           // 71 out (particles): 0
            double& wb,               // 72 out (particles): beta-scission, mass basis
            const i32& interval,      // 73 diagnostic print interval
            const double& np,         // 74 particles N_p
            double& unused75,         // 75 - 77
            double& unused76,
            double& unused77,
            double& nbar,             // 78 in (aqueous), out (particles): n̄
            const double& jcrit,      // 79 critical chain length j
            const double& unused80,   // 80
            double& kbarp,            // 81 out: k̄p (the plain Σ kp when φ is not formed)
            double& monomer,          // 82 out: [M]
            double& kbart,            // 83 out: k̄t
            double& rw,               // 84 out (aqueous), in (particles): [R]w
            const double* tref);      // 85 reference temperatures

}  // namespace trv::emulsion
