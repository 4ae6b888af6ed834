// Polymer attribute getters and segment averages.
//
// Per-component polymer quantities the host holds no parameter for, formed
// from the component attributes in the current stream's attribute area and
// the POLYMERS record: number-average degree of polymerization, mean segment
// molecular weight, number- and weight-average molecular weights,
// crystallinity, segment weight fractions, and a per-component quantity
// averaged over a polymer's or oligomer's segments.  A missing attribute or
// parameter reads as 0 and leads to a fallback (MW, the per-component
// defaults, 1.0, a uniform split); nothing here issues messages.
//
// The exported getters take the host's list form (ISUB, N, IDX, OUT); C++
// callers may use the per-component forms in namespace trv, which give the
// same values.
#pragma once

#include <cstdint>

#include "components/attributes.h"
#include "components/polymers_record.h"
#include "exports/export.h"
#include "host/plex.h"

namespace trv {

using host::i32;
template <class T>
using Vec = host::Vec<T>;

// Per-component parameters in WDL_IPOFF1 words (data set 1).
namespace param_word {
constexpr int kDefaultDegreeOfPolymerization = 540;
constexpr int kCrystallinity = 601;
constexpr int kDefaultPolydispersity = 684;  // weight- to number-average ratio
}  // namespace param_word

// WDL_GLOBAL word 30: the run-mode code; with kRunModeDefaultsOnly the
// weight-average molecular weight is always the default ratio times MW.
constexpr i32 kRunModeDefaultsOnly = 100;

// What the getters read of the POLYMERS record, located once per call.
struct PolymerLists {
  bool record = false;
  polymers::SegmentList seg;
  polymers::OligomerRecord olg;
  i32 npolymers = 0;

  static PolymerLists locate();
  // A record lists a polymer or an oligomer: the getters work on segments.
  bool with_segments() const { return record && (npolymers > 0 || olg.size() > 0); }
  i32 nseg() const { return seg.size(); }
  double segment_mw(i32 j) const;  // MW of the segment at SEGLST position j
  // Position k of component c in OLGREC when c is an oligomer listed there, else 0.
  i32 oligomer_position(i32 c) const;
  // Σ_j cnt_j and Σ_j cnt_j MW_j of the oligomer at OLGREC position k.
  double oligomer_segments(i32 k) const;
  double oligomer_segment_mass(i32 k) const;
};

// Per-component forms (isub is CVK_LCATT's first argument; callers pass 1).
double degree_of_polymerization(const PolymerLists& p, i32 isub, i32 c);  // TRV_GETDPN
double mean_segment_mw(const PolymerLists& p, i32 isub, i32 c);           // TRV_GETMRF
double number_average_mw(const PolymerLists& p, i32 isub, i32 c);         // TRV_GETMWN
double degree_of_polymerization(i32 c, i32 isub = 1);
double mean_segment_mw(i32 c, i32 isub = 1);
double number_average_mw(i32 c, i32 isub = 1);
// Segment weight fractions w(1..nseg) of component c (TRV_GETSWF): left
// unchanged for a component that is neither polymer nor oligomer, or
// without segments.
void segment_weight_fractions(i32 isub, i32 c, Vec<double> w);

// Q(c), a per-component quantity indexed by component number, averaged over
// the segments of each listed polymer or oligomer by segment mole fraction;
// any other component keeps Q(c).  An oligomer whose segment counts sum to
// zero has no segments to average over and gets 0, as does a polymer without
// segment flows.
void QSGTOQ(i32 n, Vec<const i32> idx, Vec<const double> q, Vec<double> out);
// As QSGTOQ with the weights flow × A(segment): with molecular weights as A a
// mass-weighted mean.  Where the weights sum to zero (no segment counts, or
// A zero on every segment present) the average is 0.
void QSTOQA(Vec<const double> a, i32 n, Vec<const i32> idx, Vec<const double> q, Vec<double> out);

// The weights of one polymer's or oligomer's segments, by SEGLST position:
// on the mole basis the weights of QSGTOQ (a polymer's "SFRAC", else its
// "SFLOW"; an oligomer's segment counts), on the mass basis those of QSTOQA
// with the molecular weights (flow or count times MW of the segment).  Any
// other component has no segments (size() 0).
enum class SegmentBasis { Mole, Mass };
class SegmentWeights {
 public:
  // mw: the molecular weights by component number of the mass basis (the
  // host's when not given).
  SegmentWeights(const PolymerLists& p, i32 c, SegmentBasis basis, const double* mw = nullptr);
  i32 size() const { return n_; }
  double operator()(i32 j) const;

 private:
  const PolymerLists* p_;
  SegmentBasis basis_;
  i32 n_ = 0;
  attr::Attribute weights_;  // polymer: SFRAC or SFLOW
  i32 oligomer_ = 0;         // OLGREC position of an oligomer
  const double* mw_ = nullptr;
};

// The segment mean of a per-segment quantity over the segments that have a
// usable value: value(s, v) returns false for a segment s whose parameters
// cannot give one (a missing value, a zero density), and such a segment
// gives neither value nor weight; the weights are renormalised over the
// rest.  With no usable weight left the mean is 0.
template <class Value>
double usable_segment_mean(const PolymerLists& p, const SegmentWeights& w, Value&& value) {
  double sum_wv = 0.0, sum_w = 0.0;
  for (i32 j = 1; j <= w.size(); ++j) {
    double v = 0.0;
    if (!value(p.seg(j), v)) continue;
    const double wj = w(j);
    sum_wv += wj * v;
    sum_w += wj;
  }
  return sum_w > host::rsmall() ? sum_wv / sum_w : 0.0;
}

}  // namespace trv

extern "C" {
// (ISUB, N, IDX(N), OUT(N)): one result per listed component, in list order.
TRV_EXPORT void TRV_GETDPN(const std::int32_t& isub, const std::int32_t& n, const std::int32_t* idx,
                           double* out) TRV_SYMBOL(TRV_GETDPN);
TRV_EXPORT void TRV_GETMRF(const std::int32_t& isub, const std::int32_t& n, const std::int32_t* idx,
                           double* out) TRV_SYMBOL(TRV_GETMRF);
TRV_EXPORT void TRV_GETMWN(const std::int32_t& isub, const std::int32_t& n, const std::int32_t* idx,
                           double* out) TRV_SYMBOL(TRV_GETMWN);
TRV_EXPORT void TRV_GETMRT(const std::int32_t& isub, const std::int32_t& n, const std::int32_t* idx,
                           double* out) TRV_SYMBOL(TRV_GETMRT);
TRV_EXPORT void TRV_GETMWW(const std::int32_t& isub, const std::int32_t& n, const std::int32_t* idx,
                           double* out) TRV_SYMBOL(TRV_GETMWW);
// ISUB is not read.
TRV_EXPORT void TRV_GETCRY(const std::int32_t& isub, const std::int32_t& n, const std::int32_t* idx,
                           double* out) TRV_SYMBOL(TRV_GETCRY);
// (ISUB, C, W(nseg)): segment weight fractions of component C.
TRV_EXPORT void TRV_GETSWF(const std::int32_t& isub, const std::int32_t& c, double* w)
    TRV_SYMBOL(TRV_GETSWF);
// Stores a polymer's attributes into the current stream's attribute area,
// which it first points WDL_GLOBAL word 17 at.
TRV_EXPORT void TRV_CALOAD(const std::int32_t& c, const double& zmom, const double* sflow,
                           const std::int32_t& ns, const double& smom, const double& tmom,
                           const double& cfrac) TRV_SYMBOL(TRV_CALOAD);
}
