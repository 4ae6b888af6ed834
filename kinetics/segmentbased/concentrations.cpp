// SBCTOS: the polymer split into its segments, and the concentration basis.
#include "kinetics/segmentbased/concentrations.h"

#include "components/attributes.h"

namespace trv::segmentbased {

double concentration(i32 code, double x, double mw, double amount, double solvent_mass,
                     double molar_volume, double pressure, double mw_avg) {
  switch (code) {
    case kMoleGamma:
    case kMolalGamma:
    case 6:
    case 7:
    case kFugacity:
    case 10:
      return 0.0;
    case kMolality:
      // kmol of the species per 1000 kg of solvent; none without a solvent.
      return solvent_mass > 0.0 ? x * 1000.0 * amount / solvent_mass : 0.0;
    case kMolarity:
      return x / molar_volume;
    case kMassFraction:
      return x * mw / mw_avg;
    case kPartialPressure:
      return x * pressure;
    case kMassConcentration:
      return x * mw / molar_volume;
    case kMoleFraction:
    default:
      return x;
  }
}

void SBCTOS(const kinetics::StreamVector& s, double amount, Vec<const double> x, i32 n,
            Vec<const i32> idx, const polymers::SegmentList& seg, i32 p,
            const host::MolecularWeights& mw, Vec<double> xe, i32& ne, Vec<i32> ie, i32 cbasis,
            i32 ncomp, Vec<double> c, double molar_volume, double solvent_mass, double pressure,
            double mw_avg) {
  const attr::Attribute sfrac = attr::locate(p, attr::kSfrac);
  const attr::Attribute sflow = attr::locate(p, attr::kSflow);
  const i32 nseg = seg.size();

  // A polymer without segment flows, without segment fractions or without
  // flow stays one species.
  ne = 0;
  if (!sflow || !sfrac || !(s.flow(p) > host::rsmall())) {
    for (i32 j = 1; j <= n; ++j) {
      xe(j) = x(j);
      ie(j) = idx(j);
    }
    ne = n;
  } else {
    double segment_weight = 0.0;  // Σ SFRAC_k·MW_k: mass of the mean segment
    for (i32 k = 1; k <= nseg; ++k) segment_weight += s.attribute(sfrac, k) * mw(seg(k));
    if (!(segment_weight > 0.0)) segment_weight = mw(p);
    const double segments_per_polymer = mw(p) / segment_weight;
    i32 first_segment = 0;  // XE position of the polymer's first segment
    for (i32 j = 1; j <= n; ++j) {
      if (idx(j) != p) {
        ++ne;
        xe(ne) = x(j);
        ie(ne) = idx(j);
        continue;
      }
      // A polymer listed twice adds to the segments of its first entry.
      const bool first = first_segment == 0;
      if (first) first_segment = ne + 1;
      for (i32 k = 1; k <= nseg; ++k) {
        const double share = x(j) * s.attribute(sfrac, k) * segments_per_polymer;
        if (first) {
          ++ne;
          xe(ne) = share;
          ie(ne) = seg(k);
        } else {
          xe(first_segment + k - 1) += share;
        }
      }
    }
  }

  for (i32 j = 1; j <= ncomp; ++j) c(j) = 0.0;
  for (i32 j = 1; j <= ne; ++j) {
    const i32 cj = ie(j);
    if (cj < 1 || cj > ncomp) continue;
    c(cj) += concentration(cbasis, xe(j), mw(cj), amount, solvent_mass, molar_volume, pressure,
                           mw_avg);
  }
}

}  // namespace trv::segmentbased
