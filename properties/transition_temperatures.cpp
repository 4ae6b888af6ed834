#include "properties/transition_temperatures.h"

#include "components/getters.h"
#include "components/missing_values.h"
#include "components/polymers_record.h"

namespace trv {

namespace {

// A polymer's or oligomer's own value when present (signed test: zero,
// negative and missing values are absent), else the mass-weighted mean of
// its segments' values; a segment without a value gives neither value nor
// weight.
double own_or_segment_mean(const PolymerLists& p, i32 c, const double* mw, const double* param) {
  const double v = param[c - 1];
  if (is_present(v)) return v;
  const SegmentWeights w(p, c, SegmentBasis::Mass, mw);
  return usable_segment_mean(p, w, [&](i32 s, double& out) {
    out = param[s - 1];
    return has_value(out);
  });
}

void parameter_with_segment_fallback(i32 n, const i32* idx, const double* mw, const double* param,
                                     double* result) {
  if (!polymers::have_record()) return;
  const PolymerLists p = PolymerLists::locate();
  for (i32 i = 1; i <= n; ++i) {
    const i32 c = idx[i - 1];
    if (!polymers::is_polymer(c) && !polymers::is_oligomer(c)) continue;
    result[i - 1] = own_or_segment_mean(p, c, mw, param);
  }
}

}  // namespace

void TG001(const double& /*t*/, const i32& n, const i32* idx, const i32& /*kdiag*/,
           const i32& /*nset*/, i32& /*ker*/, const double* mw, const double* tgvk,
           double* result) {
  parameter_with_segment_fallback(n, idx, mw, tgvk, result);
}

void TM001(const double& /*t*/, const i32& n, const i32* idx, const i32& /*kdiag*/,
           const i32& /*nset*/, i32& /*ker*/, const double* mw, const double* tmvk,
           double* result) {
  parameter_with_segment_fallback(n, idx, mw, tmvk, result);
}

void HMU01(const double& /*t*/, const i32& n, const i32* idx, const i32& /*kdiag*/,
           const i32& /*nset*/, i32& /*ker*/, const double* mw, const double* hmuvk,
           double* result) {
  parameter_with_segment_fallback(n, idx, mw, hmuvk, result);
}

namespace pure {

double glass_transition(const double& t, i32 c, const i32& kdiag, const i32& nset, i32& ker,
                        const double* mw, const double* tgvk) {
  double tg = tgvk[c - 1];
  const i32 one = 1;
  TG001(t, one, &c, kdiag, nset, ker, mw, tgvk, &tg);
  return tg;
}

double melt_transition(const double& t, i32 c, const i32& kdiag, const i32& nset, i32& ker,
                       const double* mw, const double* tmvk) {
  double tm = tmvk[c - 1];
  const i32 one = 1;
  TM001(t, one, &c, kdiag, nset, ker, mw, tmvk, &tm);
  return tm;
}

double crystallinity(i32 c) {
  double xc = 0.0;
  const i32 isub = 1, one = 1;
  TRV_GETCRY(isub, one, &c, &xc);
  if (!has_value(xc)) return 0.0;  // missing or NaN
  return std::clamp(xc, 0.0, 1.0);
}

StateWeights state_weights(StateRow row, double t, double tg, double tm, i32 c) {
  if (t > tm) return {0.0, 1.0, 0.0};
  if (t < tg) {
    // Below Tg the Gibbs energy is the crystal's alone, whatever xc: the
    // model has always given it so, and results stored with it stay
    // comparable.
    if (row == StateRow::Gibbs) return {1.0, 0.0, 0.0};
    const double xc = crystallinity(c);
    if (row == StateRow::Volume) return {xc, 0.0, 1.0 - xc};
    return {xc, 1.0 - xc, 0.0};  // the enthalpy ignores Tg
  }
  const double xc = crystallinity(c);
  return {xc, 1.0 - xc, 0.0};
}

}  // namespace pure
}  // namespace trv
