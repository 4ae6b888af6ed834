#include "components/composition_bases.h"

#include "components/attributes.h"
#include "components/getters.h"
#include "host/wendal.h"

namespace trv {

namespace {

using host::molecular_weight;

// x_i divided by Σ x over 1..n, where that sum is not zero.
void normalise(i32 n, Vec<double> x, double sum) {
  if (sum == 0.0) return;
  for (i32 i = 1; i <= n; ++i) x(i) /= sum;
}

double sum_of(i32 n, Vec<const double> x) {
  double s = 0.0;
  for (i32 i = 1; i <= n; ++i) s += x(i);
  return s;
}

}  // namespace

void XBASIS(i32 n, Vec<const i32> idx, Vec<const double> x, i32& nout, Vec<i32> iout,
            Vec<double> xs, Vec<double> r, Vec<double> ms, double& sum) {
  const i32 ncomp = host::ncomp();
  for (i32 k = 1; k <= ncomp; ++k) {
    iout(k) = 0;
    xs(k) = r(k) = ms(k) = 0.0;
  }
  const PolymerLists p = PolymerLists::locate();
  if (!p.record) {
    for (i32 i = 1; i <= n; ++i) {
      xs(i) = r(i) = x(i);
      iout(i) = idx(i);
      ms(i) = molecular_weight(idx(i));
    }
    sum = 1.0;
    nout = n;
    return;
  }

  const i32 nseg = p.nseg();
  const double rsmall = host::rsmall();
  for (i32 i = 1; i <= n; ++i) {
    const i32 c = idx(i);
    // Segment moles of listed component i per mole of the mixture: its mass
    // x·MW over its mean segment molecular weight MS.
    const double mass = x(i) * molecular_weight(c);
    if (polymers::is_polymer(c) && nseg > 0) {
      attr::Attribute weights = attr::locate(c, attr::kSfrac);
      if (!weights) weights = attr::locate(c, attr::kSflow);
      double w_sum = 0.0, wm_sum = 0.0, m_sum = 0.0;
      for (i32 j = 1; j <= nseg; ++j) {
        w_sum += weights.value(j);
        wm_sum += weights.value(j) * p.segment_mw(j);
        m_sum += p.segment_mw(j);
      }
      if (w_sum > rsmall) {
        ms(i) = wm_sum / w_sum;
        for (i32 j = 1; j <= nseg; ++j) xs(p.seg(j)) += weights.value(j) / w_sum * mass / ms(i);
      } else {
        // Without segment composition, equal numbers of every segment.
        ms(i) = m_sum / nseg;
        for (i32 j = 1; j <= nseg; ++j) xs(p.seg(j)) += mass / m_sum;
      }
      xs(c) = 0.0;
      r(i) = mass / ms(i);
    } else if (const i32 k = p.oligomer_position(c); k > 0 && p.oligomer_segments(k) != 0.0) {
      const double count = p.oligomer_segments(k);
      ms(i) = p.oligomer_segment_mass(k) / count;
      xs(c) = 0.0;
      for (i32 j = 1; j <= nseg; ++j)
        xs(p.seg(j)) += p.olg.segment_count(k, j) / count * mass / ms(i);
      r(i) = mass / ms(i);
    } else {
      // A conventional component (or a polymer or oligomer with no segments
      // to be replaced by) is a species of its own.  A listed segment adds its own
      // fraction to what the polymers listed before it brought.
      xs(c) += x(i);
      r(i) = x(i);
      ms(i) = molecular_weight(c);
    }
  }

  sum = sum_of(ncomp, Vec<const double>(r.data()));
  const double s = sum_of(ncomp, Vec<const double>(xs.data()));
  for (i32 k = 1; k <= ncomp; ++k) iout(k) = k;
  normalise(ncomp, r, sum);
  normalise(ncomp, xs, s);
  nout = ncomp;
}

}  // namespace trv

using trv::i32;

void TRV_XATOXT(const i32& n, const i32* idx_arg, const double* mwa_arg, const double* x_arg,
                double* xt_arg) {
  const trv::Vec<const i32> idx(idx_arg);
  const trv::Vec<const double> mwa(mwa_arg), x(x_arg);
  const trv::Vec<double> xt(xt_arg);
  const trv::PolymerLists p = trv::PolymerLists::locate();
  for (i32 i = 1; i <= n; ++i) xt(i) = x(i);
  if (!p.record) return;
  for (i32 i = 1; i <= n; ++i) {
    const i32 c = idx(i);
    if (!trv::polymers::is_polymer(c) && !trv::polymers::is_oligomer(c)) continue;
    // A molecule counts with its number-average molecular weight Mn.
    const double mn = trv::number_average_mw(p, 1, c);
    if (mn > 0.0) xt(i) = x(i) * mwa(c) / mn;
  }
  trv::normalise(n, xt, trv::sum_of(n, trv::Vec<const double>(xt_arg)));
}

void TRV_XATOWT(const double* x_arg, const i32& n, const i32* idx_arg, double* w_arg) {
  const trv::Vec<const i32> idx(idx_arg);
  const trv::Vec<const double> x(x_arg);
  const trv::Vec<double> w(w_arg);
  for (i32 i = 1; i <= n; ++i) w(i) = x(i) * trv::host::molecular_weight(idx(i));
  const double sum = trv::sum_of(n, trv::Vec<const double>(w_arg));
  if (sum > trv::host::rsmall()) trv::normalise(n, w, sum);
}
