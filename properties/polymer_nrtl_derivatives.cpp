#include "properties/polymer_nrtl_derivatives.h"

#include "components/composition_bases.h"
#include "components/getters.h"
#include "components/ln_gamma_bounds.h"
#include "components/polymers_record.h"
#include "host/wendal.h"
#include "properties/nrtl_pairs.h"
#include "properties/polymer_nrtl.h"
#include "properties/property_scratch.h"
#include "runtime/message.h"

namespace trv {

namespace {


constexpr host::Name8 kRoutine = host::name8("GMPL");

bool is_polymer_or_oligomer(i32 c) { return polymers::is_polymer(c) || polymers::is_oligomer(c); }

// Infinite-dilution ln γ of component p in component c and its slope.
struct Dilute {
  double value = 0.0;
  double slope = 0.0;
};

// In a conventional medium c: binary NRTL at x_p → 0, τ_cp + τ_pc·G_pc.
Dilute dilute_in_molecule(const nrtl::BinaryParameters& params, const nrtl::Temperature& temp,
                          i32 c, i32 p) {
  const nrtl::PairSlope cp = params.pair_with_slope(c, p, temp);
  const nrtl::PairSlope pc = params.pair_with_slope(p, c, temp);
  return {cp.tau + pc.tau * pc.g, cp.dtau + pc.dtau * pc.g + pc.tau * pc.dg};
}

// In a polymer or oligomer medium of degree of polymerization r, made of the
// SEGLST segments with mole fractions u_s:
//   Σ_s u_s τ_sp G_sp / Σ_s u_s G_sp + Σ_s u_s τ_ps G_ps + (1 - 1/r).
Dilute dilute_in_polymer(const nrtl::BinaryParameters& params, const nrtl::Temperature& temp,
                         const polymers::SegmentList& seg, Vec<const double> u, i32 p, double r) {
  double num = 0.0, den = 0.0, dnum = 0.0, dden = 0.0, second = 0.0, dsecond = 0.0;
  for (i32 s = 1; s <= seg.size(); ++s) {
    const nrtl::PairSlope sp = params.pair_with_slope(seg(s), p, temp);
    const nrtl::PairSlope ps = params.pair_with_slope(p, seg(s), temp);
    num += u(s) * sp.tau * sp.g;
    den += u(s) * sp.g;
    dnum += u(s) * (sp.dtau * sp.g + sp.tau * sp.dg);
    dden += u(s) * sp.dg;
    second += u(s) * ps.tau * ps.g;
    dsecond += u(s) * (ps.dtau * ps.g + ps.tau * ps.dg);
  }
  return {num / den + second + (1.0 - 1.0 / r), (dnum * den - num * dden) / (den * den) + dsecond};
}

}  // namespace

void GMPL(const double& t, const double* /*ipoff3_59*/, const double* x_arg, const i32& n,
          const i32& nl1, const i32& nl2, const i32* idx_arg, const i32& rwk, const i32* l1_arg,
          const i32* l2_arg, const i32& iwk, const i32& kcal, const i32* /*opt*/,
          const i32& /*nset*/, const i32& kdiag, double* res_arg, double* res2_arg,
          double* dres_arg, double* dres2_arg, i32& /*ker*/) {
  const bool values = kcal == 1 || kcal == 3;
  const bool slopes = kcal > 1;
  const Vec<const i32> idx(idx_arg);
  const Vec<const double> x(x_arg);
  const i32 ncomp = host::ncomp();
  // The host provides nine vectors of NCOMP reals: room for NCOMP listed
  // components at most.
  if (n > ncomp) return;

  // Scratch.  While the segment terms are formed, four vectors that are not
  // yet (or no longer) needed hold the per-species sums.
  ScratchSlices<double> reals(host::real_scratch(rwk));
  const Vec<double> y = reals.take(ncomp);     // XBASIS: segment-basis mole fractions
  const Vec<double> comb = reals.take(ncomp);  // XBASIS: segment fractions; then the
                                               //   combinatorial terms
  const Vec<double> mseg = reals.take(ncomp);  // XBASIS: mean segment molecular weights
  const Vec<double> a = mseg;                  //   then A_j
  const Vec<double> r = reals.take(ncomp);     // degrees of polymerization
  const Vec<double> l = reals.take(ncomp);     // segment terms L by component number
  const Vec<double> dl = reals.take(ncomp);
  const Vec<double> q = reals.take(ncomp);     // Q_k of the listed components;
  const Vec<double> e = q;                     //   before them B_j/A_j
  const Vec<double> dq = reals.take(ncomp);
  const Vec<double> da = dq;                   //   before them dA_j/dT
  const Vec<double> u = reals.take(ncomp);     // segment weight (then mole) fractions;
  const Vec<double> de = u;                    //   before them d(B_j/A_j)/dT
  ScratchSlices<i32> ints(host::int_scratch(iwk));
  const Vec<i32> basis = ints.take(ncomp);     // XBASIS: species

  const polymers::Record rec = polymers::record();
  const polymers::SegmentList seg = polymers::seglst(rec);
  for (i32 c = 1; c <= ncomp; ++c) l(c) = dl(c) = 0.0;

  const i32 nout = polymer_nrtl::flory_huggins_terms(n, idx_arg, x_arg, r, basis, y, comb, mseg);
  // An empty phase: ln γ = 0 and slope 0 (see empty_phase); the dilute
  // array below does not depend on the composition.
  const bool empty = polymer_nrtl::empty_phase(n, x);

  // NRTL among the species; sums over the species present (y ≠ 0).
  const nrtl::BinaryParameters params(1);
  const nrtl::Temperature temp(t);
  for (i32 j = 1; j <= nout && !empty; ++j) {
    double aj = 0.0, bj = 0.0, daj = 0.0, dbj = 0.0;
    for (i32 k = 1; k <= nout; ++k) {
      if (y(k) == 0.0) continue;
      const nrtl::PairSlope kj = params.pair_with_slope(basis(k), basis(j), temp);
      aj += y(k) * kj.g;
      bj += y(k) * kj.tau * kj.g;
      daj += y(k) * kj.dg;
      dbj += y(k) * (kj.dtau * kj.g + kj.tau * kj.dg);
    }
    a(j) = aj;
    e(j) = bj / aj;
    da(j) = daj;
    de(j) = (dbj - e(j) * daj) / aj;
  }
  for (i32 i = 1; i <= nout && !empty; ++i) {
    double li = e(i), dli = de(i);
    for (i32 j = 1; j <= nout; ++j) {
      if (y(j) == 0.0) continue;
      const nrtl::PairSlope ij = params.pair_with_slope(basis(i), basis(j), temp);
      const double h = ij.tau - e(j);
      li += y(j) * ij.g / a(j) * h;
      dli += y(j) * (ij.dg * h + ij.g * (ij.dtau - de(j)) - ij.g * h * da(j) / a(j)) / a(j);
    }
    l(basis(i)) = li;
    dl(basis(i)) = dli;
  }

  // Segment averages, ln γ and its slope.
  QSGTOQ(n, idx, Vec<const double>(l.data()), q);
  if (slopes) QSGTOQ(n, idx, Vec<const double>(dl.data()), dq);
  const msg::Family family = msg::activity_family(kdiag);
  const Vec<double> res(res_arg), dres(dres_arg);
  for (i32 k = 1; k <= n; ++k) {
    if (empty) {
      if (values) res(k) = 0.0;
      if (slopes) dres(k) = 0.0;
      continue;
    }
    const double lng = bound_ln_gamma(r(k) * q(k) + comb(k), polymer_nrtl::kLnGammaMin,
                                      polymer_nrtl::kLnGammaMax, kRoutine,
                                      polymer_nrtl::kBoundMessageClass, idx(k), family);
    if (values) res(k) = lng;
    if (slopes) dres(k) = r(k) * dq(k);
  }

  // Infinite dilution of the second list's components in the first list's.
  if (nl2 == 0) return;
  const Vec<const i32> l1(l1_arg), l2(l2_arg);
  const Vec<double> res2(res2_arg), dres2(dres2_arg);
  for (i32 m = 1; m <= nl2; ++m)
    for (i32 pos = 1; pos <= nl1; ++pos) {
      const i32 p = idx(l2(m)), c = idx(l1(pos));
      Dilute d;
      if (!is_polymer_or_oligomer(c)) {
        d = dilute_in_molecule(params, temp, c, p);
      } else {
        for (i32 s = 1; s <= seg.size(); ++s) u(s) = 0.0;
        TRV_GETSWF(1, c, u.data());
        double total = 0.0;
        for (i32 s = 1; s <= seg.size(); ++s) total += u(s) / host::molecular_weight(seg(s));
        for (i32 s = 1; s <= seg.size(); ++s) u(s) = u(s) / host::molecular_weight(seg(s)) / total;
        d = dilute_in_polymer(params, temp, seg, Vec<const double>(u.data()), p, r(l1(pos)));
      }
      const std::int64_t at = std::int64_t{m - 1} * nl1 + pos;
      if (values) res2(at) = d.value;
      if (slopes) dres2(at) = d.slope;
    }
}

}  // namespace trv
