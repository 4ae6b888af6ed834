#include "properties/polymer_nrtl.h"

#include <cmath>

#include "components/attributes.h"
#include "components/composition_bases.h"
#include "components/getters.h"
#include "components/ln_gamma_bounds.h"
#include "components/polymers_record.h"
#include "host/corvik.h"
#include "host/felgra.h"
#include "host/wendal.h"
#include "properties/host_arrays.h"
#include "properties/nrtl_pairs.h"
#include "properties/property_scratch.h"
#include "runtime/message.h"

namespace trv {

namespace polymer_nrtl {

i32 flory_huggins_terms(i32 n, const i32* idx, const double* x, host::Vec<double> r,
                        host::Vec<i32> basis, host::Vec<double> y, host::Vec<double> phi,
                        host::Vec<double> mseg) {
  chain_lengths(n, idx, r);
  i32 nbasis = 0;
  double segments = 0.0;
  XBASIS(n, host::Vec<const i32>(idx), host::Vec<const double>(x), nbasis, basis, y, phi, mseg,
         segments);
  double s = 0.0;
  for (i32 m = 1; m <= n; ++m) s += phi(m) / r(m);
  const host::Vec<const i32> component(idx);
  for (i32 k = 1; k <= n; ++k)
    phi(k) = 1.0 - r(k) * s + segment_log_term(component(k), mseg(k), segments);
  return nbasis;
}

void chain_lengths(i32 n, const i32* idx, host::Vec<double> r) {
  TRV_GETDPN(1, n, idx, r.data());
  for (i32 k = 1; k <= n; ++k)
    if (!(r(k) >= 1.0)) r(k) = 1.0;
}

double segment_log_term(i32 c, double mseg, double segments) {
  return std::log(host::molecular_weight(c) / (mseg * segments));
}

const double* molecular_weights() {
  return host_arrays::first(host::kMolecularWeightWord);
}

}  // namespace polymer_nrtl

namespace {

using polymer_nrtl::molecular_weights;

using host::Mat;

constexpr host::Name8 kRoutine = host::name8("GMNRTL");

bool is_polymer_or_oligomer(i32 c) { return polymers::is_polymer(c) || polymers::is_oligomer(c); }

// A listed component that is a species of the first group: with a POLYMERS
// record neither a polymer nor an oligomer nor a SEGLST segment; in any case
// not listed before (a component listed twice is one species, its mole
// fractions added).
bool first_listing(Vec<const i32> idx, i32 k, const polymers::Record& rec,
                   const polymers::SegmentList& seg) {
  const i32 c = idx(k);
  if (rec && (is_polymer_or_oligomer(c) || seg.position(c) > 0)) return false;
  for (i32 j = 1; j < k; ++j)
    if (idx(j) == c) return false;
  return true;
}

// Chain moles of a polymer: its "ZMOM", or half the flow of its end segments
// (two ends per linear chain).
double chain_moles(i32 c, const polymers::Record& rec, const polymers::SegmentList& seg,
                   const attr::Attribute& sflow) {
  if (const attr::Attribute zmom = attr::locate(c, attr::kZmom)) return zmom.value(1);
  const polymers::ComponentList ends = polymers::endlst(rec);
  double end_flow = 0.0;
  for (i32 e = 1; e <= ends.size(); ++e)
    if (const i32 p = seg.position(ends(e)); p > 0) end_flow += sflow.value(p);
  return 0.5 * end_flow;
}

}  // namespace

i32 segment_basis_size(i32 n, Vec<const i32> idx) {
  const polymers::Record rec = polymers::record();
  const polymers::SegmentList seg = polymers::seglst(rec);
  i32 ns = seg.size();
  for (i32 k = 1; k <= n; ++k)
    if (first_listing(idx, k, rec, seg)) ++ns;
  return ns;
}

void SBASIS(i32 n, Vec<const i32> idx, Vec<const double> x, Vec<double> w, i32& ns,
            Vec<i32> species, Vec<double> xs, Mat<double> m) {
  ns = 0;
  const polymers::Record rec = polymers::record();
  const polymers::SegmentList seg = polymers::seglst(rec);
  const polymers::OligomerRecord olg = polymers::olgrec(rec);
  const i32 nseg = seg.size();

  // Species list: the conventional components, then the segments.
  i32 nconv = 0;
  for (i32 k = 1; k <= n; ++k)
    if (first_listing(idx, k, rec, seg)) species(++nconv) = idx(k);
  for (i32 p = 1; p <= nseg; ++p) species(nconv + p) = seg(p);
  ns = nconv + nseg;
  // The species of a conventional or segment component.
  auto species_of = [&](i32 c) {
    if (const i32 p = seg.position(c); p > 0) return nconv + p;
    for (i32 s = 1; s <= nconv; ++s)
      if (species(s) == c) return s;
    return i32{0};
  };

  // The matrix, column by column in list order.
  const double rmiss = host::rmiss();
  for (i32 k = 1; k <= n; ++k) {
    const i32 c = idx(k);
    for (i32 s = 1; s <= ns; ++s) m(s, k) = 0.0;
    if (rec && polymers::is_polymer(c)) {
      const attr::Attribute sflow = attr::locate(c, attr::kSflow);
      const double z = chain_moles(c, rec, seg, sflow);
      if (!(z > host::rsmall())) continue;
      for (i32 p = 1; p <= nseg; ++p) {
        if (!host::is_true(FGR_ISSEG(seg(p)))) continue;
        double f = sflow.value(p);
        if (f >= rmiss) f = 1.0 / nseg;
        m(nconv + p, k) = f / z;
      }
    } else if (rec && polymers::is_oligomer(c)) {
      const i32 q = olg.position(c);
      if (q < 1) continue;
      for (i32 p = 1; p <= nseg; ++p)
        if (host::is_true(FGR_ISSEG(seg(p)))) m(nconv + p, k) = olg.segment_count(q, p);
    } else {
      if (const i32 s = species_of(c); s > 0) m(s, k) = 1.0;
    }
  }

  // Segment-basis mole fractions; without a POLYMERS record those of the
  // listed components as they are.
  double total = 0.0;
  for (i32 s = 1; s <= ns; ++s) {
    w(s) = 0.0;
    for (i32 k = 1; k <= n; ++k) w(s) += m(s, k) * x(k);
    total += w(s);
  }
  for (i32 s = 1; s <= ns; ++s) xs(s) = rec && total != 0.0 ? w(s) / total : w(s);
}

void GMNRTL(const double& t, const double* /*ipoff3_59*/, const double* x_arg, const i32& n,
            const i32* idx_arg, const i32& rwk, const i32& iwk, const i32& kcal,
            const i32* /*opt*/, const i32& nset, const i32& kdiag, double* res_arg,
            double* /*dres*/, i32& /*ker*/) {
  if (kcal != 1 && kcal != 3) return;
  const Vec<const i32> idx(idx_arg);
  const Vec<const double> x(x_arg);
  const Vec<double> result(res_arg);
  const i32 ncomp = host::ncomp();
  if (polymer_nrtl::empty_phase(n, x)) {
    for (i32 k = 1; k <= n; ++k) result(k) = 0.0;
    return;
  }
  const i32 ns = segment_basis_size(n, idx);

  // Scratch, sized from the species of this call.
  ScratchSlices<double> reals(host::real_scratch(rwk));
  ScratchSlices<i32> ints(host::int_scratch(iwk));
  const Vec<double> xt = reals.take(n);      // true mole fractions
  const Vec<double> xs = reals.take(ns);     // segment-basis mole fractions
  const Vec<double> w = reals.take(ns);      // SBASIS's weights
  const Mat<double> m = reals.take(ns, n);   // species per component
  const Mat<double> g = reals.take(ns, ns);  // G(s, t)
  const Mat<double> tg = reals.take(ns, ns); // τ(s, t)·G(s, t)
  const Vec<double> a = reals.take(ns);      // A_t = Σ_s x_s G_st
  const Vec<double> e = reals.take(ns);      // B_t / A_t, B_t = Σ_s x_s τ_st G_st
  const Vec<double> residual = reals.take(n);
  // XBASIS writes NCOMP elements of each output, N of them without a
  // POLYMERS record.
  const i32 nbasis = n > ncomp ? n : ncomp;
  const Vec<double> ybasis = reals.take(nbasis);  // XBASIS: segment-basis fractions,
  const Vec<double> comb = reals.take(nbasis);    //   segment fractions, then the
                                                  //   combinatorial terms,
  const Vec<double> mseg = reals.take(nbasis);    //   mean segment molecular weights
  const Vec<double> r = reals.take(n);        // degrees of polymerization
  const Vec<i32> species = ints.take(ns);
  const Vec<i32> ibasis = ints.take(nbasis);
  if (reals.used() > polymer_nrtl::real_scratch_provided(ncomp) ||
      ints.used() > polymer_nrtl::int_scratch_provided(ncomp))
    return;

  // Segment basis on the true mole fractions.
  TRV_XATOXT(n, idx_arg, molecular_weights(), x_arg, xt.data());
  i32 nspecies = 0;
  SBASIS(n, idx, Vec<const double>(xt.data()), w, nspecies, species, xs, m);

  // NRTL among the species; a component with itself has τ = 0, G = 1.
  const nrtl::BinaryParameters params(nset);
  const nrtl::Temperature temp(t);
  for (i32 tt = 1; tt <= ns; ++tt)
    for (i32 s = 1; s <= ns; ++s) {
      if (species(s) == species(tt)) {
        g(s, tt) = 1.0;
        tg(s, tt) = 0.0;
        continue;
      }
      const nrtl::Pair q = params.pair(species(s), species(tt), temp);
      g(s, tt) = q.g;
      tg(s, tt) = q.tau * q.g;
    }
  for (i32 tt = 1; tt <= ns; ++tt) {
    double at = 0.0, bt = 0.0;
    for (i32 s = 1; s <= ns; ++s) {
      at += xs(s) * g(s, tt);
      bt += xs(s) * tg(s, tt);
    }
    a(tt) = at;
    e(tt) = bt / at;
  }

  // Residual part: Σ_t M_tk (B_t/A_t - D_kt/C_kt) + (x_t/A_t)(D_kt - C_kt B_t/A_t),
  // C_kt and D_kt the sums A_t and B_t over the species of pure k.
  for (i32 k = 1; k <= n; ++k) {
    double sum = 0.0;
    for (i32 tt = 1; tt <= ns; ++tt) {
      double c = 0.0, d = 0.0;
      for (i32 s = 1; s <= ns; ++s) {
        const double msk = m(s, k);
        if (msk == 0.0) continue;
        c += msk * g(s, tt);
        d += msk * tg(s, tt);
      }
      if (m(tt, k) != 0.0) sum += m(tt, k) * (e(tt) - d / c);
      if (xs(tt) != 0.0) sum += xs(tt) / a(tt) * (d - c * e(tt));
    }
    residual(k) = sum;
  }

  // Combinatorial part, bound, result.
  polymer_nrtl::flory_huggins_terms(n, idx_arg, x_arg, r, ibasis, ybasis, comb, mseg);
  const msg::Family family = msg::activity_family(kdiag);
  for (i32 k = 1; k <= n; ++k) {
    const i32 c = idx(k);
    const double lng = residual(k) + comb(k);
    result(k) = bound_ln_gamma(lng, polymer_nrtl::kLnGammaMin, polymer_nrtl::kLnGammaMax,
                               kRoutine, polymer_nrtl::kBoundMessageClass, c, family);
  }
}

}  // namespace trv
