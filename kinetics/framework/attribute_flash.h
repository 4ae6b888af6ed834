// TRV_CAFLSH: the flash of a mixture whose polymer carries chain-length
// moments and segment flows known per unit mass.
//
// A scratch stream of the host is filled from a short list of components
// (their flows are taken as fractions: the stream's total is set to 1.0
// whatever they add up to), the polymer's attributes are set from the
// values per unit mass times its mass in the stream (flow × MW), and the
// stream is flashed by the host at the caller's specifications with the
// calculation basis of argument 14 in force.  Returned: temperature,
// pressure, the state word at NCOMP+4, vapour fraction, first-liquid
// fraction, and per listed component the liquid, first- and second-liquid
// and vapour mole fractions and the flash's two further results (the
// second-liquid ones only for more than two phases), 0 for a component the
// flash did not pack.  DVX_PRKALD receives the flash's 16 phase results
// (element 1 only with vapour).  The flash's status (argument 29) is handed
// back unread; no message is written.
//
// Arguments (all by reference):
//   1 flash type, 2-3 the specifications, 4 flows of the listed components,
//   5 n, 6 their component numbers (0, or a number outside 1..NCOMP: skipped,
//   results 0), 7 number of phases, 8 flash mode word, 9 iteration limit,
//   10 tolerance, 11 property option set, 12-13 message levels, 14 basis;
//   out: 15 T, 16 P, 17 state word, 18 vapour fraction, 19 first-liquid
//   fraction, 20 liquid, 21 first liquid, 22 second liquid, 23 vapour mole
//   fractions, 24-25 further results; 26 flash mode word; 27-29 the flash's
//   real and integer work areas and status; 30 the polymer (outside
//   1..NCOMP: no attributes), 31 number of segment values, 32 zeroth moment,
//   33 segment flows, 34 second and 35 third moment, per unit mass.
#pragma once

#include <cstdint>

#include "exports/export.h"

extern "C" TRV_EXPORT void TRV_CAFLSH(
    const std::int32_t& type, const double& spec1, const double& spec2, const double* flows,
    const std::int32_t& n, const std::int32_t* components, const std::int32_t& nphase,
    const std::int32_t& mode8, const std::int32_t& maxit, const double& tol,
    const std::int32_t& kop, const std::int32_t& level1, const std::int32_t& level2,
    const std::int32_t& basis, double& t, double& p, double& state, double& vapour,
    double& first_liquid, double* x, double* x1, double* x2, double* y, double* further1,
    double* further2, const std::int32_t& mode16, double* rwork, std::int32_t* iwork,
    std::int32_t& status, const std::int32_t& polymer, const std::int32_t& nseg,
    const double& zmom, const double* sflow, const double& smom,
    const double& tmom) TRV_SYMBOL(TRV_CAFLSH);
