// SBRATE and SBRCON: segment-based power-law rates and their accumulation.
//
// Reaction r (row r of STOIC, number ν_r) has the rate
//
//     rate_r = k_r · Π_j C_j^a_rj,
//     k_r    = k0 · (T/Tref)^n · exp( -E/R · (1/T - 1/Tref) ),
//
// with k0, E, n its RATE-CON entry and a_rj its POWLAW-EXP row (the entry
// and row that carry ν_r; without either the reaction has no rate).  ln k is
// capped at 82.893 (ln 1.0E36 = 82.89306).  Without a reference temperature
// (1/Tref = 0) the form is k0·T^n·exp(-E/(R T)).  R is the host's gas
// constant.  An absent reactant (C below RSMALL, coefficient below 0) stops
// the reaction; so does a zero concentration under a negative exponent, with
// a message.
//
// The component rates are Σ_r ν_rj·rate_r.  A segment's rate becomes the
// rate of its SFLOW element and its mass goes to the polymer, whose rate is
// the mass the reactions put into its segments in moles of its molecular
// weight; the ZMOM rate is half the rate of the end segments (two new ends
// make one new chain).  Everything is then multiplied by the phase volume.
#pragma once

#include <cstdint>

#include "components/polymers_record.h"
#include "host/plex.h"
#include "host/wendal.h"
#include "kinetics/framework/call_frame.h"
#include "kinetics/segmentbased/packed.h"

namespace trv::segmentbased {

using i32 = std::int32_t;
using host::Vec;

// The cap of ln k.
inline constexpr double kLnRateConstantCap = 82.893;

// ln k of a rate constant k0·(T/Tref)^n·exp(-E/R·(1/T - 1/Tref)), k0 > 0.
double ln_rate_constant(double k0, double e, double n, double t, double inv_tref, double r);

// Rates RATE(1..NR) of the first NR reactions (rows of STOIC) at T, for the
// concentrations C(1..NCOMP) by component number.  Messages at level kdiag.
void SBRATE(i32 nr, double inv_tref, double t, i32 ncomp, Vec<const double> c,
            const ReactionMatrix& stoic, const RateConstants& rate_con,
            const ReactionMatrix& exponents, i32 kdiag, Vec<double> rate);

// Adds the component rates of the NR reactions into R(1..NCOMP), moves the
// segments' rates into the polymer p and its SFLOW and ZMOM rates, and
// multiplies R and the attribute rates by the phase volume v.
void SBRCON(const polymers::SegmentList& seg, i32 p, const host::MolecularWeights& mw, i32 ncomp,
            i32 nr, const ReactionMatrix& stoic, Vec<const double> rate, Vec<double> r,
            const kinetics::AttributeRates& attribute_rates, double v);

}  // namespace trv::segmentbased
