// The rates of named reaction sets, for any caller of the host (a user
// routine, a report, a custom model): the caller names the sets, the phase
// ("V" or "L"), temperature and pressure, the components present with their
// mole fractions and the polymer's attribute values per unit mass of
// polymer; the entry builds a stream of total flow 1 in the host's work
// array, has the reaction-set rate driver SRXRAT evaluate the sets with a
// phase volume of 1 m3, and returns the component and attribute rates per
// cubic metre of that phase.
//
//  - TRV_SRXINI (24 arguments): scalar and per-segment polymer attributes;
//  - TRV_SRXIZN (34 arguments): the form for Ziegler-Natta sets, with
//    per-site polymer attributes, per-site-and-segment ones, and the scalar
//    and per-site attributes of a catalyst.
//
// A character argument is followed by its length.  Attribute names are 8
// characters (two integer words) each.  IERR: 1 when the input has no
// POLYMERS paragraph, none of the named sets exists or the phase letter is
// neither V nor L; 2 when some but not all of the sets exist (nothing is
// evaluated); otherwise the status of the host's molar-volume call (left
// as the caller gave it when the stream's phase computes none).  On 1 and 2
// the outputs are untouched.
#pragma once

#include <cstdint>

#include "exports/export.h"

extern "C" {

TRV_EXPORT void TRV_SRXINI(const char* phase, const std::int32_t& lphase, const std::int32_t& nrset,
                           const char* setid, const std::int32_t& lsetid, const std::int32_t& ncmp,
                           const std::int32_t& ipoly, const std::int32_t* icmp, const std::int32_t& nsege,
                           const std::int32_t* iseg, const double* flow, const double& t, const double& p,
                           std::int32_t& kop, const std::int32_t* aname, const double* aval,
                           const std::int32_t& na, const std::int32_t* sname, const double* sval,
                           const std::int32_t& ns, double* rate, double* arate, double* srate,
                           std::int32_t& ierr) TRV_SYMBOL(TRV_SRXINI);

// nsite: on entry the leading dimension of the per-site arrays, on return
// the number of site types of the POLYMERS paragraph; at most the entry
// value of them are filled.
TRV_EXPORT void TRV_SRXIZN(const char* phase, const std::int32_t& lphase, const std::int32_t& nrset,
                           const char* setid, const std::int32_t& lsetid, const std::int32_t& ncmp,
                           const std::int32_t& ipoly, const std::int32_t& icat, const std::int32_t* icmp,
                           const std::int32_t& nsege, std::int32_t& nsite, const std::int32_t* iseg,
                           const double* flow, const double& t, const double& p, std::int32_t& kop,
                           const std::int32_t* aname, const double* aval, const std::int32_t& na,
                           const std::int32_t* sname, const double* sval, const std::int32_t& ns,
                           const std::int32_t* cname, const double* cval, const std::int32_t& nc,
                           const std::int32_t* csname, const double* csval, const std::int32_t& ncs,
                           double* rate, double* arate, double* srate, double* crate, double* csrate,
                           std::int32_t& ierr) TRV_SYMBOL(TRV_SRXIZN);
}
