#include "components/getters.h"

#include "components/attributes.h"
#include "host/wendal.h"

namespace trv {

namespace {

using attr::Attribute;
using host::molecular_weight;
using host::rmiss;
using host::rsmall;

// Segment weights of a polymer from one per-segment attribute; a value at or
// above RMISS stands for an unknown weight and counts as 1/nseg.
double weight_or_uniform(double v, i32 nseg) { return v >= rmiss() ? 1.0 / nseg : v; }

bool is_polymer_or_oligomer(i32 c) { return polymers::is_polymer(c) || polymers::is_oligomer(c); }

// Σ_j w_j q_j / Σ_j w_j, or 0 when the weights sum to zero (no segments to
// average over).
struct WeightedMean {
  double sum_wq = 0.0, sum_w = 0.0;
  void add(double w, double q) {
    sum_wq += w * q;
    sum_w += w;
  }
  double value() const { return sum_w != 0.0 ? sum_wq / sum_w : 0.0; }
};

// A getter over the host's list (IDX(N), OUT(N)), the record located once.
using PerComponent = double (*)(const PolymerLists& p, i32 isub, i32 c);
void for_each_listed(PerComponent f, i32 isub, i32 n, const i32* idx, double* out) {
  const PolymerLists p = PolymerLists::locate();
  const Vec<const i32> c(idx);
  const Vec<double> result(out);
  for (i32 i = 1; i <= n; ++i) result(i) = f(p, isub, c(i));
}

}  // namespace

// ---------------------------------------------------------------------------
// The POLYMERS record as the getters read it.

PolymerLists PolymerLists::locate() {
  PolymerLists p;
  const polymers::Record r = polymers::record();
  p.record = r.present;
  if (!p.record) return p;
  p.seg = polymers::seglst(r);
  p.olg = polymers::olgrec(r);
  p.npolymers = polymers::plmlst(r).size();
  return p;
}

double PolymerLists::segment_mw(i32 j) const { return molecular_weight(seg(j)); }

i32 PolymerLists::oligomer_position(i32 c) const {
  return polymers::is_oligomer(c) ? olg.position(c) : 0;
}

double PolymerLists::oligomer_segments(i32 k) const {
  double s = 0.0;
  for (i32 j = 1; j <= nseg(); ++j) s += olg.segment_count(k, j);
  return s;
}

double PolymerLists::oligomer_segment_mass(i32 k) const {
  double m = 0.0;
  for (i32 j = 1; j <= nseg(); ++j) m += olg.segment_count(k, j) * segment_mw(j);
  return m;
}

// ---------------------------------------------------------------------------
// Number-average degree of polymerization.  A polymer's own "DPN" when it is
// a value above 1; otherwise segments per chain from the moments, μ1/μ0,
// with the chain count taken as half the end-segment flow (two ends per
// linear chain) and the segment count as the total segment flow where the
// moments are not carried.  An oligomer: its segments per molecule.

double degree_of_polymerization(const PolymerLists& p, i32 isub, i32 c) {
  double dpn = host::component_param(param_word::kDefaultDegreeOfPolymerization, c);
  if (!p.with_segments()) return dpn;
  if (polymers::is_polymer(c)) {
    if (const Attribute own = attr::locate(c, attr::kDpn, isub)) {
      const double v = own.value();
      if (v > 1.0 && v < rmiss()) dpn = v;
    } else {
      const Attribute sflow = attr::locate(c, attr::kSflow, isub);
      double chains = 0.0;
      if (const Attribute zmom = attr::locate(c, attr::kZmom, isub)) {
        chains = zmom.value();
      } else {
        const polymers::ComponentList ends = polymers::endlst();
        double end_flow = 0.0;
        for (i32 e = 1; e <= ends.size(); ++e)
          if (const i32 j = p.seg.position(ends(e)); j > 0) end_flow += sflow.value(j);
        chains = 0.5 * end_flow;
      }
      double segments = 0.0;
      if (const Attribute fmom = attr::locate(c, attr::kFmom, isub)) {
        segments = fmom.value();
      } else {
        for (i32 j = 1; j <= p.nseg(); ++j) segments += sflow.value(j);
      }
      dpn = chains > rsmall() && segments > rsmall() ? segments / chains : 1.0;
    }
  } else if (const i32 k = p.oligomer_position(c)) {
    dpn = p.oligomer_segments(k);
  }
  return dpn >= 1.0 ? dpn : 1.0;  // also replaces a NaN
}

// Mean segment molecular weight: a polymer's own "MWSEG" when above 1, else
// the segment molecular weights averaged by "SFRAC" (or "SFLOW"); an
// oligomer's count-weighted mean.
double mean_segment_mw(const PolymerLists& p, i32 isub, i32 c) {
  const double mw = molecular_weight(c);
  if (!p.with_segments()) return mw;
  const i32 nseg = p.nseg();
  if (polymers::is_polymer(c)) {
    if (const Attribute own = attr::locate(c, attr::kMwseg, isub)) {
      const double v = own.value();
      if (v > 1.0 && v < rmiss()) return v;
    }
    Attribute weights = attr::locate(c, attr::kSfrac, isub);
    if (!weights) weights = attr::locate(c, attr::kSflow, isub);
    double w_sum = 0.0, wm_sum = 0.0, m_sum = 0.0;
    for (i32 j = 1; j <= nseg; ++j) {
      const double w = weight_or_uniform(weights.value(j), nseg);
      w_sum += w;
      wm_sum += w * p.segment_mw(j);
      m_sum += p.segment_mw(j);
    }
    if (w_sum > rsmall()) return wm_sum / w_sum;
    return nseg > 0 ? m_sum / nseg : mw;
  }
  if (const i32 k = p.oligomer_position(c)) {
    const double count = p.oligomer_segments(k);
    const double mass = p.oligomer_segment_mass(k);
    return count > 0.0 ? mass / count : mass;
  }
  return mw;
}

double number_average_mw(const PolymerLists& p, i32 isub, i32 c) {
  if (!p.record || !is_polymer_or_oligomer(c)) return molecular_weight(c);
  return degree_of_polymerization(p, isub, c) * mean_segment_mw(p, isub, c);
}

double degree_of_polymerization(i32 c, i32 isub) {
  return degree_of_polymerization(PolymerLists::locate(), isub, c);
}
double mean_segment_mw(i32 c, i32 isub) { return mean_segment_mw(PolymerLists::locate(), isub, c); }
double number_average_mw(i32 c, i32 isub) {
  return number_average_mw(PolymerLists::locate(), isub, c);
}

namespace {

// Molecular weight from the segment flows and the chain count: Σ MW_j F_j / μ0.
double mw_from_segment_flows(const PolymerLists& p, i32 isub, i32 c) {
  const double mw = molecular_weight(c);
  if (!p.record || p.npolymers < 1 || !polymers::is_polymer(c)) return mw;
  const double z = attr::locate(c, attr::kZmom, isub).value();
  const Attribute sflow = attr::locate(c, attr::kSflow, isub);
  double s = 0.0;
  for (i32 j = 1; j <= p.nseg(); ++j) s += p.segment_mw(j) * sflow.value(j);
  return s > rsmall() && z > rsmall() && z < rmiss() ? s / z : mw;
}

// Weight-average molecular weight Mw = Mn · PDI with Mn = Σ MW_j F_j / μ0 and
// PDI = μ2 μ0 / μ1² (μ1 the total segment flow), or the default ratio.
double weight_average_mw(const PolymerLists& p, i32 isub, i32 c) {
  const double pdi0 = host::component_param(param_word::kDefaultPolydispersity, c);
  const double fallback = pdi0 * molecular_weight(c);
  if (!p.record || p.npolymers < 1 || host::global_area().word(30) == kRunModeDefaultsOnly ||
      !polymers::is_polymer(c))
    return fallback;
  const Attribute sflow = attr::locate(c, attr::kSflow, isub);
  double s1 = 0.0, s2 = 0.0;
  for (i32 j = 1; j <= p.nseg(); ++j) {
    s1 += sflow.value(j);
    s2 += sflow.value(j) * p.segment_mw(j);
  }
  const double z = attr::locate(c, attr::kZmom, isub).value();
  if (!(s2 >= rsmall() && s1 >= rsmall() && z > rsmall() && z < rmiss())) return fallback;
  const double mn = s2 / z;
  const Attribute smom = attr::locate(c, attr::kSmom, isub);
  const double pdi = smom ? smom.value() * z / (s1 * s1) : pdi0;
  return mn * pdi;
}

// Crystallinity: the per-component parameter; attributes are not read.
double crystallinity(const PolymerLists& /*p*/, i32 /*isub*/, i32 c) {
  return host::component_param(param_word::kCrystallinity, c);
}

}  // namespace

void segment_weight_fractions(i32 isub, i32 c, Vec<double> w) {
  const PolymerLists p = PolymerLists::locate();
  if (!p.with_segments()) return;
  const i32 nseg = p.nseg();
  if (polymers::is_polymer(c)) {
    const Attribute sflow = attr::locate(c, attr::kSflow, isub);
    double total = 0.0;
    for (i32 j = 1; j <= nseg; ++j) {
      double v = sflow.value(j) * p.segment_mw(j);
      if (v >= rmiss()) v = 0.0;
      w(j) = v;
      total += v;
    }
    for (i32 j = 1; j <= nseg; ++j) w(j) = total > rsmall() ? w(j) / total : 1.0 / nseg;
  } else if (const i32 k = p.oligomer_position(c)) {
    const double mw = molecular_weight(c);
    for (i32 j = 1; j <= nseg; ++j) w(j) = p.olg.segment_count(k, j) * p.segment_mw(j) / mw;
  }
}

// ---------------------------------------------------------------------------
// Segment averages.

void QSGTOQ(i32 n, Vec<const i32> idx, Vec<const double> q, Vec<double> out) {
  const PolymerLists p = PolymerLists::locate();
  const i32 nseg = p.nseg();
  for (i32 i = 1; i <= n; ++i) {
    const i32 c = idx(i);
    if (!p.record) {
      out(i) = q(c);
    } else if (polymers::is_polymer(c)) {
      // Mole fractions "SFRAC" sum to 1 by definition; flows are normalised.
      const Attribute sfrac = attr::locate(c, attr::kSfrac, 1);
      const Attribute weights = sfrac ? sfrac : attr::locate(c, attr::kSflow, 1);
      double sum_wq = 0.0, sum_w = 0.0;
      for (i32 j = 1; j <= nseg; ++j) {
        const double w = weight_or_uniform(weights.value(j), nseg);
        sum_wq += w * q(p.seg(j));
        sum_w += w;
      }
      const double total = sfrac ? 1.0 : sum_w;
      out(i) = total > rsmall() ? sum_wq / total : 0.0;
    } else if (const i32 k = p.oligomer_position(c)) {
      WeightedMean mean;
      for (i32 j = 1; j <= nseg; ++j) mean.add(p.olg.segment_count(k, j), q(p.seg(j)));
      out(i) = mean.value();
    } else {
      out(i) = q(c);
    }
  }
}

void QSTOQA(Vec<const double> a, i32 n, Vec<const i32> idx, Vec<const double> q, Vec<double> out) {
  const PolymerLists p = PolymerLists::locate();
  const i32 nseg = p.nseg();
  for (i32 i = 1; i <= n; ++i) {
    const i32 c = idx(i);
    if (!p.record) {
      out(i) = q(c);
    } else if (polymers::is_polymer(c)) {
      const Attribute sflow = attr::locate(c, attr::kSflow, 1);
      double s = 0.0;
      for (i32 j = 1; j <= nseg; ++j) s += weight_or_uniform(sflow.value(j), nseg);
      WeightedMean mean;
      if (s > rsmall())
        for (i32 j = 1; j <= nseg; ++j)
          mean.add(weight_or_uniform(sflow.value(j), nseg) / s * a(p.seg(j)), q(p.seg(j)));
      out(i) = mean.value();
    } else if (const i32 k = p.oligomer_position(c)) {
      const double count = p.oligomer_segments(k);
      WeightedMean mean;
      if (count != 0.0)
        for (i32 j = 1; j <= nseg; ++j)
          mean.add(p.olg.segment_count(k, j) / count * a(p.seg(j)), q(p.seg(j)));
      out(i) = mean.value();
    } else {
      out(i) = q(c);
    }
  }
}

SegmentWeights::SegmentWeights(const PolymerLists& p, i32 c, SegmentBasis basis, const double* mw)
    : p_(&p), basis_(basis), mw_(mw) {
  if (!p.record) return;
  if (polymers::is_polymer(c)) {
    if (basis == SegmentBasis::Mole) weights_ = attr::locate(c, attr::kSfrac, 1);
    if (!weights_) weights_ = attr::locate(c, attr::kSflow, 1);
    n_ = p.nseg();
  } else if ((oligomer_ = p.oligomer_position(c)) > 0) {
    n_ = p.nseg();
  }
}

double SegmentWeights::operator()(i32 j) const {
  const double w = oligomer_ > 0 ? p_->olg.segment_count(oligomer_, j)
                                 : weight_or_uniform(weights_.value(j), n_);
  if (basis_ == SegmentBasis::Mole) return w;
  return w * (mw_ != nullptr ? mw_[p_->seg(j) - 1] : p_->segment_mw(j));
}

}  // namespace trv

// ---------------------------------------------------------------------------
// Exported forms.

using trv::i32;

void TRV_GETDPN(const i32& isub, const i32& n, const i32* idx, double* out) {
  trv::for_each_listed(trv::degree_of_polymerization, isub, n, idx, out);
}

void TRV_GETMRF(const i32& isub, const i32& n, const i32* idx, double* out) {
  trv::for_each_listed(trv::mean_segment_mw, isub, n, idx, out);
}

void TRV_GETMWN(const i32& isub, const i32& n, const i32* idx, double* out) {
  trv::for_each_listed(trv::number_average_mw, isub, n, idx, out);
}

void TRV_GETMRT(const i32& isub, const i32& n, const i32* idx, double* out) {
  trv::for_each_listed(trv::mw_from_segment_flows, isub, n, idx, out);
}

void TRV_GETMWW(const i32& isub, const i32& n, const i32* idx, double* out) {
  trv::for_each_listed(trv::weight_average_mw, isub, n, idx, out);
}

void TRV_GETCRY(const i32& isub, const i32& n, const i32* idx, double* out) {
  trv::for_each_listed(trv::crystallinity, isub, n, idx, out);
}

void TRV_GETSWF(const i32& isub, const i32& c, double* w) {
  trv::segment_weight_fractions(isub, c, trv::Vec<double>(w));
}

// ---------------------------------------------------------------------------
// Storing a polymer's attributes for the current stream: the emulsion core
// loads the polymer particles' state before evaluating their properties.

void TRV_CALOAD(const i32& c, const double& zmom, const double* sflow, const i32& ns,
                const double& smom, const double& tmom, const double& cfrac) {
  namespace attr = trv::attr;
  namespace host = trv::host;
  // The current stream's attribute area: root record word 3 names the stream
  // record, whose word 8 names the real block of its attributes.
  const i32 stream_record = host::locate_ints(trv::polymers::kRootLabel)(3);
  const i32 area_label = host::locate_ints(stream_record)(8);
  host::global_area().word(17) = WDL_LOCATR(area_label);

  const attr::Attribute a_zmom = attr::locate(c, attr::kZmom), a_sflow = attr::locate(c, attr::kSflow),
                        a_smom = attr::locate(c, attr::kSmom), a_tmom = attr::locate(c, attr::kTmom),
                        a_sfrac = attr::locate(c, attr::kSfrac), a_dpn = attr::locate(c, attr::kDpn),
                        a_cfrac = attr::locate(c, attr::kCfrac);

  const trv::Vec<const double> f(sflow);
  double s = 0.0;
  for (i32 j = 1; j <= ns; ++j) s += f(j);
  const double rsmall = host::rsmall();
  const double dpn = s <= rsmall || zmom <= rsmall ? 1.0 : s / zmom;

  if (a_zmom) a_zmom.current() = zmom;
  if (a_sflow)
    for (i32 j = 1; j <= ns; ++j) a_sflow.current(j) = f(j);
  if (a_sfrac)
    for (i32 j = 1; j <= ns; ++j) a_sfrac.current(j) = s <= rsmall ? 1.0 / ns : f(j) / s;
  if (a_smom) a_smom.current() = smom;
  if (a_tmom) a_tmom.current() = tmom;
  if (a_dpn) a_dpn.current() = dpn;
  if (a_cfrac) a_cfrac.current() = cfrac;
}
