// What the pure-polymer property routines share: the per-component
// parameter arrays as they are handed over, the calculation code, and a
// value with its temperature derivative.
//
// The parameter arrays hold n reals per component, value e of component c at
// element (c-1)·n + e of the array as passed.  The property routines are
// handed the arrays from their first element, so they read data set 1
// whatever NSET the call carries; the host keeps one data set of the van
// Krevelen parameters.
#pragma once

#include <cstdint>

#include "components/getters.h"
#include "components/missing_values.h"
#include "host/plex.h"

namespace trv::pure {

using host::i32;

// Values per component of the van Krevelen arrays.
constexpr int kDensityValues = 4;       // DNLVK, DNCVK: p1, p2
constexpr int kGlassDensityValues = 5;  // DNGVK: p1, p2, p3
constexpr int kTaitValues = 9;          // VLTAIT: a0 a1 a2 b0 b1 Pmin Pmax Tmin Tmax
constexpr int kHeatCapacityValues = 6;  // CPLVK, CPCVK: a1 .. a4

// The van Krevelen reference temperature of the formation energies (K).
constexpr double kT0 = 298.15;

// A per-component parameter array as passed: a(c, e).
template <class T>
class PerComponent {
 public:
  PerComponent(T* first, int per) : p_(first), per_(per) {}
  T& operator()(i32 c, int e = 1) const { return p_[(std::int64_t{c} - 1) * per_ + (e - 1)]; }
  T* data() const { return p_; }

 private:
  T* p_;
  int per_;
};
using Values = PerComponent<const double>;

// KCAL: 1 values, 2 temperature derivatives, 3 both.
constexpr bool wants_value(i32 kcal) { return kcal == 1 || kcal == 3; }
constexpr bool wants_slope(i32 kcal) { return kcal == 2 || kcal == 3; }

// A value and its temperature derivative.
struct ValueSlope {
  double v = 0.0, d = 0.0;
  ValueSlope& operator+=(const ValueSlope& o) {
    v += o.v;
    d += o.d;
    return *this;
  }
  ValueSlope operator*(double w) const { return {v * w, d * w}; }
  // Stores what KCAL asks for.
  void store(i32 kcal, double& value, double& slope) const {
    if (wants_value(kcal)) value = v;
    if (wants_slope(kcal)) slope = d;
  }
};

// A kmol of segments to a kmol of component c: MW(c)/MRF when the mean
// segment molecular weight is present (signed test: an oligomer without
// segment counts has MRF 0), else 1 and the segment mean stands.
inline double segments_to_component(const PolymerLists& p, i32 c, const double* mw) {
  const double mrf = mean_segment_mw(p, 1, c);
  return is_present(mrf) ? mw[c - 1] / mrf : 1.0;
}

// The mole-weighted mean over component c's segments of a per-segment
// quantity Q (a value with its slopes), scaled to a kmol of c.  segment(s, q)
// gives segment s's quantity and false where its coefficients cannot give
// one; such a segment gives neither value nor weight and the weights are
// renormalised over the rest (0 when none is left).  scratch(s, q) is told
// every segment's quantity, Q{} for one without.
template <class Q, class Segment, class Scratch>
Q segment_mean(i32 c, const double* mw, Segment&& segment, Scratch&& scratch) {
  const PolymerLists p = PolymerLists::locate();
  const SegmentWeights w(p, c, SegmentBasis::Mole);
  Q sum{};
  double sum_w = 0.0;
  for (i32 j = 1; j <= p.nseg(); ++j) {
    const i32 s = p.seg(j);
    Q q{};
    const bool usable = segment(s, q);
    if (!usable) q = Q{};
    scratch(s, q);
    if (!usable || w.size() == 0) continue;
    sum += q * w(j);
    sum_w += w(j);
  }
  if (!(sum_w > host::rsmall())) return Q{};
  return sum * (segments_to_component(p, c, mw) / sum_w);
}

}  // namespace trv::pure
