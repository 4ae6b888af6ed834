// Transition temperatures and the state split of the pure-polymer
// properties.
//
// TG001 (glass transition, model 307), TM001 (melt transition, model 308)
// and HMU01 (the temperature parameter of the van Krevelen melt viscosity)
// give a polymer or oligomer its own parameter when it has one, else the
// mass-weighted mean of its segments' values.
//
// The state rule: above Tm a polymer is a melt; between Tg and Tm a fraction
// xc (the crystallinity) is crystal and the rest liquid; below Tg the
// amorphous part is a glass.  Volume, enthalpy and Gibbs energy combine their
// state routines' values and slopes with the weights of their row:
//
//   property     T > Tm    Tg <= T <= Tm            T < Tg (T <= Tm)
//   volume       liquid    xc crystal + (1-xc) liq  xc crystal + (1-xc) glass
//   enthalpy     liquid    xc crystal + (1-xc) liq  xc crystal + (1-xc) liquid
//   Gibbs        liquid    xc crystal + (1-xc) liq  crystal alone
//
// The weights are taken as independent of temperature: the slope jumps where
// the state changes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "host/plex.h"
#include "properties/pure_polymer.h"

namespace trv {

using host::i32;

// (T, N, IDX, KDIAG, NSET, KER, MW, TGVK / TMVK / HMUVK, RESULT): RESULT(i)
// for every listed polymer and oligomer; anything else, and every element
// without a POLYMERS record, is left as it was.  T, KDIAG, NSET and KER are
// not read (KER is never written).
void TG001(const double& t, const i32& n, const i32* idx, const i32& kdiag, const i32& nset,
           i32& ker, const double* mw, const double* tgvk, double* result);
void TM001(const double& t, const i32& n, const i32* idx, const i32& kdiag, const i32& nset,
           i32& ker, const double* mw, const double* tmvk, double* result);
void HMU01(const double& t, const i32& n, const i32* idx, const i32& kdiag, const i32& nset,
           i32& ker, const double* mw, const double* hmuvk, double* result);

namespace pure {

// The parameter of one component c as TG001 / TM001 give it (their call with
// N = 1); c's own array value when c is neither polymer nor oligomer or
// there is no record.
double glass_transition(const double& t, i32 c, const i32& kdiag, const i32& nset, i32& ker,
                        const double* mw, const double* tgvk);
double melt_transition(const double& t, i32 c, const i32& kdiag, const i32& nset, i32& ker,
                       const double* mw, const double* tmvk);

enum class StateRow { Volume, Enthalpy, Gibbs };
struct StateWeights {
  double crystal = 0.0, liquid = 0.0, glass = 0.0;
};

// The crystallinity of component c as the split uses it: the host's value
// clamped to 0 .. 1, a missing (or NaN) value read as 0.
double crystallinity(i32 c);

// The weights of the state rule for one component at T; xc is read only
// where the row needs it.
StateWeights state_weights(StateRow row, double t, double tg, double tm, i32 c);

// Σ weight · state value over the states with a positive weight: a state
// routine whose weight is 0 is not called.
template <class Crystal, class Liquid, class Glass>
ValueSlope by_state(const StateWeights& w, Crystal&& crystal, Liquid&& liquid, Glass&& glass) {
  ValueSlope r;
  if (w.crystal > 0.0) r += crystal() * w.crystal;
  if (w.liquid > 0.0) r += liquid() * w.liquid;
  if (w.glass > 0.0) r += glass() * w.glass;
  return r;
}

}  // namespace pure
}  // namespace trv
