/*
 * Computes heat capacity, enthalpy and Gibbs energy of one polymer or oligomer in the liquid
 * state, the crystal state, or a blend weighted by temperature. Each parameter is resolved first,
 * from the component's own value or else a mean over its segments. The helpers build the Cp
 * polynomial with its integrals, then the T0 energies, then a value with its slope. The L and C
 * entry points fix the state, while the A ones find the transition temperatures first and combine
 * both states. Results leave through caller references, and w1 to w4 are caller scratch filled on
 * the segment path for Cp.
 */
#include "properties/polymer_thermo.h"

#include <cmath>

#include "components/getters.h"
#include "components/missing_values.h"
#include "properties/pure_polymer.h"
#include "properties/transition_temperatures.h"

namespace trv {

namespace {

using pure::ValueSlope;
using pure::Values;

// ---------------------------------------------------------------------------
// Heat capacity.

struct HeatCapacity {
  double cp = 0.0, dcp = 0.0, icp = 0.0, icpt = 0.0;  // Cp, dCp/dT, ∫Cp dT, ∫Cp/T dT
  // Sum and scaling act on all four members alike. Integration and differentiation are linear, so
  // a weighted mean of segments keeps Cp, its slope and its integrals consistent with one another.
  HeatCapacity& operator+=(const HeatCapacity& o) {
    cp += o.cp;
    dcp += o.dcp;
    icp += o.icp;
    icpt += o.icpt;
    return *this;
  }
  HeatCapacity operator*(double w) const { return {cp * w, dcp * w, icp * w, icpt * w}; }
};

// Integrals run from t0 to t and vanish at t = t0; both temperatures must be positive for the
// logarithm. With a1 = 1000, a2 = 2, a3 = a4 = 0, t0 = 200 and t = 300: cp = 1600, dcp = 2, icp =
// 100000 + 50000 = 150000, icpt = 1000·ln 1.5 + 200 ≈ 605.5.
HeatCapacity polynomial(double t, double t0, double a1, double a2, double a3, double a4) {
  const double t2 = t * t, t02 = t0 * t0;
  return {a1 + a2 * t + a3 * t2 + a4 * t2 * t,
          a2 + 2.0 * a3 * t + 3.0 * a4 * t2,
          a1 * (t - t0) + a2 * (t2 - t02) / 2.0 + a3 * (t2 * t - t02 * t0) / 3.0 +
              a4 * (t2 * t2 - t02 * t02) / 4.0,
          a1 * std::log(t / t0) + a2 * (t - t0) + a3 * (t2 - t02) / 2.0 +
              a4 * (t2 * t - t02 * t0) / 3.0};
}

// The component's own polynomial when its a1 is present (TRV_ISVALU; a
// polymer a1 of 0 takes the segment path), else the mole-weighted mean of
// its segments' polynomials, scaled by MW/MRF.  A segment with a missing
// coefficient gives neither value nor weight.
HeatCapacity heat_capacity(double t, double t0, i32 c, const double* mw, const double* cpvk,
                           double* w1, double* w2, double* w3, double* w4) {
  const Values a(cpvk, pure::kHeatCapacityValues);
  if (is_valid(a(c, 1))) {
    // Missing higher coefficients count as 0, as the set-up stores them.
    auto coeff = [&](int e) { return is_missing(a(c, e)) ? 0.0 : a(c, e); };
    // The component's own coefficients are used as they are, without MW/MRF scaling, and w1 to w4
    // stay untouched.
    return polynomial(t, t0, a(c, 1), coeff(2), coeff(3), coeff(4));
  }
  return pure::segment_mean<HeatCapacity>(
      c, mw,
      [&](i32 s, HeatCapacity& q) {
        // Stricter than the component's own path: here a missing a2, a3 or a4 drops the whole
        // segment instead of counting as 0.
        if (!has_value(a(s, 1)) || !has_value(a(s, 2)) || !has_value(a(s, 3)) || !has_value(a(s, 4)))
          return false;
        q = polynomial(t, t0, a(s, 1), a(s, 2), a(s, 3), a(s, 4));
        return true;
      },
      [&](i32 s, const HeatCapacity& q) {
        // The work arrays are indexed by component number, not by position among the segments, so
        // they must reach the highest segment number.
        w1[s - 1] = q.cp;
        w2[s - 1] = q.dcp;
        w3[s - 1] = q.icp;
        w4[s - 1] = q.icpt;
      });
}

// REQ above 3 is a comparison, not a bit test: 3 stores cp and dcp, 4 the integrals alone, 5 cp
// and the integrals, 7 everything. Outputs not asked for keep the caller's value.
void store_heat_capacity(const HeatCapacity& h, i32 req, double& cp, double& dcp, double& icp,
                         double& icpt) {
  if (req & 1) cp = h.cp;
  if (req & 2) dcp = h.dcp;
  if (req > 3) {
    icp = h.icp;
    icpt = h.icpt;
  }
}

// ---------------------------------------------------------------------------
// Energies at T0: the component's own value when present (TRV_ISVALU), else
// the mole-weighted mean of its segments' values times MW/MRF; segments
// without a value are left out.

double energy(i32 c, const double* mw, const double* e) {
  if (is_valid(e[c - 1])) return e[c - 1];
  return pure::segment_mean<double>(
      c, mw,
      [&](i32 s, double& v) {
        // v is assigned before the test; the returned flag alone decides whether the segment takes
        // part.
        v = e[s - 1];
        return has_value(v);
      },
      [](i32, double) {});
}

// H0 and G0 of one state: the formation term plus (liquid) or minus
// (crystal) the state term.
enum class State { Liquid, Crystal };
// With formation -100, a condensation term of -30 gives -130 for the liquid, and a sublimation
// term of 50 gives -150 for the crystal.
double at_reference(State s, double formation, double state_term) {
  return s == State::Liquid ? formation + state_term : formation - state_term;
}

ValueSlope state_enthalpy(State s, double t, i32 c, const double* mw, const double* dhfvk,
                          const double* hs, const double* cpvk, double* w1, double* w2,
                          double* w3, double* w4) {
  // Formation term, state term and Cp fall back to the segments independently, so one result may
  // mix the component's own values with segment means.
  const double h0 = at_reference(s, energy(c, mw, dhfvk), energy(c, mw, hs));
  const HeatCapacity cp = heat_capacity(t, pure::kT0, c, mw, cpvk, w1, w2, w3, w4);
  // h0 does not depend on T, so the slope is Cp itself.
  return {h0 + cp.icp, cp.cp};
}

ValueSlope state_gibbs(State s, double t, i32 c, const double* mw, const double* dgfvk,
                       const double* gs, const double* dhfvk, const double* hs, const double* cpvk,
                       double* w1, double* w2, double* w3, double* w4) {
  const double t0 = pure::kT0;
  const double g0 = at_reference(s, energy(c, mw, dgfvk), energy(c, mw, gs));
  const double h0 = at_reference(s, energy(c, mw, dhfvk), energy(c, mw, hs));
  const HeatCapacity cp = heat_capacity(t, t0, c, mw, cpvk, w1, w2, w3, w4);
  // In the slope the Cp from ∫Cp dT cancels against T·(Cp/T), leaving no Cp term. Check with Cp =
  // 0, g0 = 100, h0 = 400, T = 2·T0: G = 200 - 400 = -200, T·slope = 2·(-300) = -600, and G -
  // T·slope = 400 = h0.
  return {g0 * t / t0 + h0 * (1.0 - t / t0) + cp.icp - t * cp.icpt, (g0 - h0) / t0 - cp.icpt};
}

}  // namespace

// The integrals start at the caller's t0 here, whereas the enthalpy and Gibbs routines fix it at
// pure::kT0.
void CPP01L(const double& t, const double& t0, const i32& c, const i32& req, const i32& /*kdiag*/,
            const i32& /*nset*/, const double* mw, const double* cplvk, double* w1, double* w2,
            double* w3, double* w4, double& cp, double& dcp, double& icp, double& icpt) {
  store_heat_capacity(heat_capacity(t, t0, c, mw, cplvk, w1, w2, w3, w4), req, cp, dcp, icp, icpt);
}

void CPP01C(const double& t, const double& t0, const i32& c, const i32& req, const i32& /*kdiag*/,
            const i32& /*nset*/, const double* mw, const double* cpcvk, double* w1, double* w2,
            double* w3, double* w4, double& cp, double& dcp, double& icp, double& icpt) {
  store_heat_capacity(heat_capacity(t, t0, c, mw, cpcvk, w1, w2, w3, w4), req, cp, dcp, icp, icpt);
}

void HLP01L(const double& t, const i32& c, const i32& kcal, const i32& /*kdiag*/, const i32& /*nset*/,
            const double* mw, const double* dhfvk, const double* dhcon, const double* cplvk,
            double* w1, double* w2, double* w3, double* w4, double& h, double& dhdt) {
  state_enthalpy(State::Liquid, t, c, mw, dhfvk, dhcon, cplvk, w1, w2, w3, w4).store(kcal, h, dhdt);
}

void HLP01C(const double& t, const i32& c, const i32& kcal, const i32& /*kdiag*/, const i32& /*nset*/,
            const double* mw, const double* dhfvk, const double* dhsub, const double* cpcvk,
            double* w1, double* w2, double* w3, double* w4, double& h, double& dhdt) {
  state_enthalpy(State::Crystal, t, c, mw, dhfvk, dhsub, cpcvk, w1, w2, w3, w4).store(kcal, h, dhdt);
}

void GLP01L(const double& t, const i32& c, const i32& kcal, const i32& /*kdiag*/, const i32& /*nset*/,
            const double* mw, const double* dgfvk, const double* dgcon, const double* dhfvk,
            const double* dhcon, const double* cplvk, double* w1, double* w2, double* w3,
            double* w4, double& g, double& dgdt) {
  state_gibbs(State::Liquid, t, c, mw, dgfvk, dgcon, dhfvk, dhcon, cplvk, w1, w2, w3, w4)
      .store(kcal, g, dgdt);
}

void GLP01C(const double& t, const i32& c, const i32& kcal, const i32& /*kdiag*/, const i32& /*nset*/,
            const double* mw, const double* dgfvk, const double* dgsub, const double* dhfvk,
            const double* dhsub, const double* cpcvk, double* w1, double* w2, double* w3,
            double* w4, double& g, double& dgdt) {
  state_gibbs(State::Crystal, t, c, mw, dgfvk, dgsub, dhfvk, dhsub, cpcvk, w1, w2, w3, w4)
      .store(kcal, g, dgdt);
}

// Both transition temperatures are obtained before the state weights, which need them, and both
// calls share ker. The two state callables also share w1 to w4, so if both take the segment path
// the later one overwrites the earlier one's entries; the blend relies on the returned values
// alone.
void HLP01A(const double& t, const i32& c, const i32& kcal, const i32& kdiag, const i32& nset,
            i32& ker, const double* mw, const double* dhfvk, const double* dhcon,
            const double* dhsub, const double* cplvk, const double* cpcvk, const double* tmvk,
            const double* tgvk, double* w1, double* w2, double* w3, double* w4, double& h,
            double& dhdt) {
  const double tm = pure::melt_transition(t, c, kdiag, nset, ker, mw, tmvk);
  const double tg = pure::glass_transition(t, c, kdiag, nset, ker, mw, tgvk);
  pure::by_state(
      pure::state_weights(pure::StateRow::Enthalpy, t, tg, tm, c),
      [&] { return state_enthalpy(State::Crystal, t, c, mw, dhfvk, dhsub, cpcvk, w1, w2, w3, w4); },
      [&] { return state_enthalpy(State::Liquid, t, c, mw, dhfvk, dhcon, cplvk, w1, w2, w3, w4); },
      [] { return ValueSlope{}; })
      .store(kcal, h, dhdt);
}

// Same course as HLP01A, but with the Gibbs row of state weights. Each state must get the enthalpy
// terms and Cp array that HLP01A gives it, or G - T·dG/dT would no longer equal that state's H.
void GLP01A(const double& t, const i32& c, const i32& kcal, const i32& kdiag, const i32& nset,
            i32& ker, const double* mw, const double* dgfvk, const double* dgcon,
            const double* dgsub, const double* dhfvk, const double* dhcon, const double* dhsub,
            const double* cplvk, const double* cpcvk, const double* tmvk, const double* tgvk,
            double* w1, double* w2, double* w3, double* w4, double& g, double& dgdt) {
  const double tm = pure::melt_transition(t, c, kdiag, nset, ker, mw, tmvk);
  const double tg = pure::glass_transition(t, c, kdiag, nset, ker, mw, tgvk);
  pure::by_state(
      pure::state_weights(pure::StateRow::Gibbs, t, tg, tm, c),
      [&] {
        return state_gibbs(State::Crystal, t, c, mw, dgfvk, dgsub, dhfvk, dhsub, cpcvk, w1, w2, w3, w4);
      },
      [&] {
        return state_gibbs(State::Liquid, t, c, mw, dgfvk, dgcon, dhfvk, dhcon, cplvk, w1, w2, w3, w4);
      },
      [] { return ValueSlope{}; })
      .store(kcal, g, dgdt);
}

}  // namespace trv
