// NBACAL: the average number of radicals per latex particle.
//
// The steady radical balance over particles holding 0, 1, 2, ... radicals
// (entry at rate ρ per particle, desorption k_des·n, termination of pairs
// with k̄t/v_p; Smith and Ewart) has the exact solution of Stockmayer and
// O'Toole,
//
//     n̄ = (a'/4) · I_m(a') / I_{m-1}(a'),   a' = √(8α),
//
// with α = ρ·v_p/k̄t and m = k_des·v_p/k̄t, I the modified Bessel function
// of the first kind (Stockmayer, J. Polym. Sci. 24 (1957) 314; O'Toole,
// J. Appl. Polym. Sci. 9 (1965) 1291).  By the Bessel recurrence the ratio
// is Ugelstad's continued fraction (J. Polym. Sci. A-1 5 (1967) 2281),
//
//     n̄ = ½·e_0,   e_k = 2α / (m + k + e_{k+1}),
//
// which is evaluated here.  Smith-Ewart limits: n̄ → ½ for α → 0 at m = 0
// (case 2), n̄ → α/m for α ≪ m (case 1), n̄ → √(α/2) + (1 - 2m)/8 for
// large α (case 3).
#pragma once

namespace trv::emulsion {

// Approximants of depth 3, 4, 5, ... (each evaluated from its innermost
// term outwards) until two successive ones agree to a relative 1e-5, the
// result the mean of the last two; the fraction's approximants bracket its
// value, so the mean is then within 5e-6 of it.  Where that test is not met
// by depth 100 (large particles with a strong gel effect: α of order 1e6
// and above) the fraction is evaluated once from a depth where it has
// converged instead.  α ≥ 0 and m ≥ 0.
void NBACAL(const double& alpha, const double& m, double& nbar);

}  // namespace trv::emulsion
