#include "properties/flory_huggins.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "components/binary_symmetry.h"
#include "components/composition_bases.h"
#include "components/ln_gamma_bounds.h"
#include "components/missing_values.h"
#include "components/polymers_record.h"
#include "host/wendal.h"
#include "properties/host_arrays.h"
#include "properties/polymer_nrtl.h"
#include "properties/property_front_ends.h"
#include "properties/property_monitor.h"
#include "properties/property_scratch.h"
#include "runtime/message.h"

namespace trv {

namespace {

using host::Mat;
using host::Vec;

// The Flory-Huggins parameter arrays, by their WDL_IPOFF1 word.
constexpr int kFhchi = 705;         // a, b of χ = a + b/T, per ordered pair and data set
constexpr int kFhSize = 706;        // p1, p2 of r = p1·DPN^p2, per component
constexpr int kAlphfh = 546;        // α, per ordered pair and data set
constexpr int kBethfh = 547;        // β1, β2, β3
constexpr int kPsihfh = 548;        // ψ
constexpr int kWorkingCopy = 3;     // words 549 to 551: the working copies of 546 to 548

constexpr host::Name8 kGmfh01 = host::name8("GMFH01");
constexpr host::Name8 kGmflor = host::name8("GMFLOR");

// An array of n reals per ordered pair (a, b) and data set: value e at
// element O + (P-1)·n + e, P the pair index.  Without the array (offset 0)
// every value reads 0 and nothing is written.
struct PairArray {
  std::int64_t o;
  int per;
  i32 nc;
  explicit PairArray(int word, int per_)
      : o(host::ipoff1().word(word)), per(per_), nc(host::ncomp()) {}
  explicit operator bool() const { return o != 0; }
  double operator()(i32 a, i32 b, int e, i32 set) const {
    return o == 0 ? 0.0 : static_cast<double>(host::B(o + host::pair_element(a, b, e, set, per, nc)));
  }
  host::RealRef at(i32 a, i32 b, int e, i32 set) const {
    return host::B(o + host::pair_element(a, b, e, set, per, nc));
  }
};

// The logarithmic term ln(Φ_k/x_k) from a basis mean: a mean at or below
// RSMALL (an all-zero composition, or volumes that vanish) gives no
// fractions to compare with, and the term is 0.
bool mean_usable(double mean) { return mean > host::rsmall(); }

// The segment fractions, mean segment molecular weights and segment moles
// per apparent mole of XBASIS for the listed components.
struct SegmentBasis {
  Vec<double> phi, mseg;
  double segments = 0.0;
};
SegmentBasis segment_basis(i32 n, const i32* idx, const double* x, Vec<i32> ibasis, Vec<double> y,
                           Vec<double> phi, Vec<double> mseg) {
  SegmentBasis s{phi, mseg};
  i32 nout = 0;
  XBASIS(n, Vec<const i32>(idx), Vec<const double>(x), nout, ibasis, y, phi, mseg, s.segments);
  return s;
}
double segment_log(i32 c, const SegmentBasis& s, i32 k) {
  return mean_usable(s.segments) ? polymer_nrtl::segment_log_term(c, s.mseg(k), s.segments) : 0.0;
}

// r_k = p1·DPN_k^p2 when p1 is present and p2 not missing, else DPN_k (model
// 302's size): size parameters that were never given would make r 0 or
// about 1e35.
double chain_size(i32 c, double dpn) {
  const double p1 = host::component_param(kFhSize, c, 1, 1, 2);
  const double p2 = host::component_param(kFhSize, c, 2, 1, 2);
  return is_present(p1) && !is_missing(p2) ? p1 * std::pow(dpn, p2) : dpn;
}

}  // namespace

void GMFH01(const double& t, const double* /*ipoff3_59*/, const double* x_arg, const i32& n,
            const i32* idx_arg, const i32& rwk, const i32& iwk, const i32& kcal, const i32* opt,
            const i32& nset, const i32& kdiag, double* res, double* /*dres*/, i32& ker) {
  ker = 0;
  if (kcal != 1 && kcal != 3) return;
  const i32 basis = opt[0];
  if (basis < 1 || basis > 3) {
    // No basis fractions can be formed: no values, and the caller is told.
    ker = flory_huggins::kUnknownBasis;
    return;
  }
  const Vec<const i32> idx(idx_arg);
  const Vec<const double> x(x_arg);
  const i32 nc = host::ncomp();
  const i32 nb = std::max(n, nc);  // XBASIS writes NCOMP elements of each output

  ScratchSlices<double> reals(host::real_scratch(rwk));
  ScratchSlices<i32> ints(host::int_scratch(iwk));
  const Vec<double> phi = reals.take(nb);    // basis fractions Φ
  const Vec<double> y = reals.take(nb);      // XBASIS: segment-basis fractions,
  const Vec<double> sphi = reals.take(nb);   //   segment fractions,
  const Vec<double> mseg = reals.take(nb);   //   mean segment molecular weights
  const Vec<double> r = reals.take(n);       // chain sizes
  const Vec<double> ct = reals.take(n);      // C_k
  const Vec<double> logt = reals.take(n);    // the logarithmic terms
  const Vec<double> v = reals.take(n);       // VLP01: molar volumes
  const Vec<double> dv = reals.take(n);      //   and their slopes
  const Mat<double> chi = reals.take(n, n);
  const Vec<i32> ibasis = ints.take(nb);
  if (reals.used() > nc * std::int64_t{nc} + 9 * std::int64_t{nc} || ints.used() > nc) return;

  // Basis fractions and the logarithmic terms.
  const host::MolecularWeights mw = host::molecular_weights();
  switch (basis) {
    case 1: {
      TRV_XATOWT(x_arg, n, idx_arg, phi.data());
      double m = 0.0;
      for (i32 k = 1; k <= n; ++k) m += x(k) * mw(idx(k));
      for (i32 k = 1; k <= n; ++k) logt(k) = mean_usable(m) ? std::log(mw(idx(k)) / m) : 0.0;
      break;
    }
    case 2: {
      const SegmentBasis s = segment_basis(n, idx_arg, x_arg, ibasis, y, sphi, mseg);
      for (i32 k = 1; k <= n; ++k) {
        phi(k) = sphi(k);
        logt(k) = segment_log(idx(k), s, k);
      }
      break;
    }
    case 3: {
      // The molar volumes from the molar-volume front end, in the scratch
      // after this model's own.
      const i32 vrwk = rwk + nc * nc + 9 * nc, viwk = iwk + nc;
      VLP01(t, n, idx_arg, vrwk, viwk, kcal, kdiag, nset, ker, host_arrays::first(param_word::kMolecularWeight),
            host_arrays::first(param_word::kDnlvk), host_arrays::first(param_word::kDncvk),
            host_arrays::first(param_word::kDngvk), host_arrays::first(param_word::kTmvk),
            host_arrays::first(param_word::kTgvk), v.data(), dv.data());
      double vm = 0.0;
      for (i32 k = 1; k <= n; ++k) vm += x(k) * v(k);
      const double rsmall = host::rsmall();
      for (i32 k = 1; k <= n; ++k) {
        // Without a usable mean the fractions stay x_k·V_k, unnormalised,
        // and the logarithm has nothing to compare with; a vanishing V_k
        // is a component of no volume, ln(0) = −∞ (the lower bound).
        phi(k) = mean_usable(vm) ? x(k) * v(k) / vm : x(k) * v(k);
        logt(k) = !mean_usable(vm) ? 0.0
                  : v(k) > rsmall  ? std::log(v(k) / vm)
                                   : -std::numeric_limits<double>::infinity();
      }
      break;
    }
  }

  // Chain sizes and interaction parameters.  The diagonal of FHCHI is used
  // as stored.
  polymer_nrtl::chain_lengths(n, idx_arg, r);
  for (i32 k = 1; k <= n; ++k) r(k) = chain_size(idx(k), r(k));
  const PairArray fhchi(kFhchi, 2);
  for (i32 b = 1; b <= n; ++b)
    for (i32 a = 1; a <= n; ++a)
      chi(a, b) = fhchi(idx(a), idx(b), 1, nset) + fhchi(idx(a), idx(b), 2, nset) / t;

  double s1 = 0.0, s2 = 0.0;
  for (i32 a = 1; a <= n; ++a) {
    s1 += phi(a) / r(a);
    double c = 0.0;
    for (i32 b = 1; b <= n; ++b) c += chi(a, b) * phi(b);
    ct(a) = c;
    s2 += 0.5 * c * phi(a);
  }
  const msg::Family family = msg::activity_family(kdiag);
  for (i32 k = 1; k <= n; ++k) {
    const double lng = logt(k) + 1.0 - r(k) * (s1 + s2 - ct(k));
    res[k - 1] = bound_ln_gamma(lng, flory_huggins::kLnGammaMin, flory_huggins::kLnGammaMax,
                                kGmfh01, flory_huggins::kBoundMessageClass, idx(k), family);
  }
}

void GMFLOR(const double& t, const double* /*ipoff3_59*/, const double* x_arg, const i32& n,
            const i32* idx_arg, const i32& rwk, const i32& iwk, const i32& kcal,
            const i32* /*opt*/, const i32& nset, const i32& kdiag, double* res, double* dres,
            i32& ker) {
  ker = 0;
  const bool values = kcal == 1 || kcal == 3, slopes = kcal == 2 || kcal == 3;
  // Both arrays are cleared for every KCAL, 0 included: the host finds 0
  // where nothing was asked for.
  for (i32 k = 0; k < n; ++k) res[k] = dres[k] = 0.0;
  if (!values && !slopes) return;
  const Vec<const i32> idx(idx_arg);
  const i32 nc = host::ncomp();
  const i32 nb = std::max(n, nc);

  ScratchSlices<double> reals(host::real_scratch(rwk));
  ScratchSlices<i32> ints(host::int_scratch(iwk));
  const Vec<double> phi = reals.take(nb);   // XBASIS segment fractions φ
  const Vec<double> y = reals.take(nb);     //   its fractions by component number
  const Vec<double> r = reals.take(nb);     // DPN
  const Vec<double> mseg = reals.take(nb);  // mean segment molecular weights
  const Mat<double> chi = reals.take(n, n);
  const Mat<double> dchi = reals.take(n, n);
  const Vec<i32> ibasis = ints.take(nb);
  if (reals.used() > flory_huggins::concentration_real_scratch_provided(nc) || ints.used() > nc)
    return;

  polymer_nrtl::chain_lengths(n, idx_arg, r);
  const SegmentBasis s = segment_basis(n, idx_arg, x_arg, ibasis, y, phi, mseg);

  // χ of every ordered pair, the diagonal included.  For two polymers w_ab
  // = φ_b and w_ba = φ_a differ, so χ_ab and χ_ba may differ; S2 takes
  // χ_ab over a < b.  The square (1 − ψ·w)² is floored at RSMALL: where ψ·w
  // reaches 1 the parameter is unbounded, and ∞·0 would make ln γ NaN; the
  // floor gives a huge χ and ln γ its bound, with the message.
  const PairArray alpha(kAlphfh + kWorkingCopy, 1), beta(kBethfh + kWorkingCopy, 3),
      psi(kPsihfh + kWorkingCopy, 1);
  const double rsmall = host::rsmall();
  for (i32 b = 1; b <= n; ++b) {
    const bool b_polymer = polymers::is_polymer(idx(b));
    for (i32 a = 1; a <= n; ++a) {
      const i32 ca = idx(a), cb = idx(b);
      const double w = b_polymer ? phi(b) : phi(a);
      const double d = 1.0 - psi(ca, cb, 1, nset) * w;
      const double den = std::max(d * d, rsmall);
      const double b1 = beta(ca, cb, 1, nset), b2 = beta(ca, cb, 2, nset), b3 = beta(ca, cb, 3, nset);
      chi(a, b) = alpha(ca, cb, 1, nset) + (b1 + b2 / t + b3 / (r(a) * r(b))) / den;
      dchi(a, b) = -b2 / (t * t * den);
    }
  }
  double s1 = 0.0, s2 = 0.0, ds2 = 0.0;
  for (i32 a = 1; a <= n; ++a) {
    s1 += phi(a) / r(a);
    for (i32 b = a + 1; b <= n; ++b) {
      s2 += chi(a, b) * phi(a) * phi(b);
      ds2 += dchi(a, b) * phi(a) * phi(b);
    }
  }
  // The concentration-dependent χ enters the constant-χ expression: with
  // ψ ≠ 0 the result does not satisfy Gibbs-Duhem exactly.
  const msg::Family family = msg::activity_family(kdiag);
  for (i32 k = 1; k <= n; ++k) {
    double c = 0.0, dc = 0.0;
    for (i32 b = 1; b <= n; ++b) {
      c += chi(k, b) * phi(b);
      dc += dchi(k, b) * phi(b);
    }
    if (values) {
      const double lng = segment_log(idx(k), s, k) + 1.0 - r(k) * (s1 + s2 - c);
      res[k - 1] = bound_ln_gamma(lng, flory_huggins::kConcentrationLnGammaMin,
                                  flory_huggins::kConcentrationLnGammaMax, kGmflor,
                                  flory_huggins::kBoundMessageClass, idx(k), family);
    }
    if (slopes) dres[k - 1] = r(k) * (dc - ds2);
  }
}

}  // namespace trv

// ---------------------------------------------------------------------------
// Set-ups.

namespace {

using trv::host::i32;

constexpr trv::host::Name8 kFh01i = trv::host::name8("FH01I");
constexpr trv::host::Name8 kGmfhi = trv::host::name8("GMFHI");
constexpr i32 kFh01iClass = 2, kGmfhiClass = 3;

// The GMFHI messages: the parameter (8 characters) with its value number,
// the pair, what is done.
constexpr std::string_view kDiagonalFormat =
    R"fmt(6X A "( " I4 " ) SYMMETRIC FLORY-HUGGINS PARAMETERS" /)fmt"
    R"fmt( 6X "ARE NOT ZERO FOR THE PAIR """ 2A4 """ : """ 2A4 """." /)fmt"
    R"fmt( 6X "VALUES ARE RESET TO ZERO.")fmt";
constexpr std::string_view kUnequalFormat =
    R"fmt(6X A "( " I4 " ) SYMMETRIC FLORY-HUGGINS PARAMETERS" /)fmt"
    R"fmt( 6X "ARE NOT EQUAL FOR THE PAIR """ 2A4 """ : """ 2A4 """." /)fmt"
    R"fmt( 6X "THE FIRST NON-ZERO ENTRY IS USED FOR BOTH.")fmt";

// One GMFHI parameter value: its input array word, values per pair, value
// number, name and the message numbers of its diagonal and pair cases.
struct GmfhiValue {
  int word;
  int per;
  int e;
  std::string_view name;
  i32 diagonal_message, unequal_message;
};
constexpr GmfhiValue kGmfhiValues[] = {
    {546, 1, 1, "ALPHFH  ", 1, 4}, {547, 3, 1, "BETHFH  ", 2, 5}, {547, 3, 2, "BETHFH  ", 2, 5},
    {547, 3, 3, "BETHFH  ", 2, 5}, {548, 1, 1, "PSIHFH  ", 3, 6}};

}  // namespace

void TRV_FH01I(const std::int32_t& nsets) {
  const trv::PairArray fhchi(trv::kFhchi, 2);
  if (!fhchi) return;
  const i32 nc = trv::host::ncomp();
  // Word 30 of WDL_GLOBAL at 100 silences the warning; the arrays are made
  // symmetric all the same.
  const bool warn = trv::host::global_area().word(30) != 100;
  for (i32 s = 1; s <= nsets; ++s)
    for (int e = 1; e <= 2; ++e)
      for (i32 i = 1; i < nc; ++i)
        for (i32 j = i + 1; j <= nc; ++j) {
          // The entry (i, j) of the pair wins when it is given: the rule of
          // this set-up (GMFHI keeps the lower pair index, (j, i)).
          const double v = fhchi(i, j, e, s), w = fhchi(j, i, e, s);
          const double kept = v != 0.0 ? v : w;
          if (warn && v != 0.0 && w != 0.0 && v != w)
            trv::binary_symmetry_message(kFh01i, kFh01iClass, e, e == 1 ? "FHCHI/1" : "FHCHI/2", i,
                                         j, s, kept);
          fhchi.at(i, j, e, s) = kept;
          fhchi.at(j, i, e, s) = kept;
        }
}

void TRV_GMFHI(const std::int32_t& set) {
  const i32 nc = trv::host::ncomp();
  auto issue = [&](std::string_view format, const GmfhiValue& p, i32 number, i32 i, i32 j) {
    trv::msg::issue(kGmfhi, kGmfhiClass, number, trv::msg::gmfh_symmetry_family(), format, p.name,
                    p.e, trv::rt::Ident8{trv::host::component_id(i)},
                    trv::rt::Ident8{trv::host::component_id(j)});
  };
  for (i32 i = 1; i <= nc; ++i)
    for (i32 j = i; j <= nc; ++j) {
      // P1, the index of (j, i), is the lower of the pair's two.
      if (i == j) {
        for (const GmfhiValue& p : kGmfhiValues) {
          const trv::PairArray in(p.word, p.per), work(p.word + trv::kWorkingCopy, p.per);
          if (in(i, i, p.e, set) != 0.0) issue(kDiagonalFormat, p, p.diagonal_message, i, j);
          if (work) work.at(i, i, p.e, set) = 0.0;
        }
        continue;
      }
      for (const GmfhiValue& p : kGmfhiValues) {
        const trv::PairArray in(p.word, p.per);
        const double v1 = in(j, i, p.e, set), v2 = in(i, j, p.e, set);
        if (v1 != 0.0 && v2 != 0.0 && v1 != v2) issue(kUnequalFormat, p, p.unequal_message, i, j);
      }
      for (const GmfhiValue& p : kGmfhiValues) {
        const trv::PairArray in(p.word, p.per), work(p.word + trv::kWorkingCopy, p.per);
        if (!work) continue;
        const double v1 = in(j, i, p.e, set), v2 = in(i, j, p.e, set);
        const double kept = v1 != 0.0 ? v1 : v2;
        work.at(j, i, p.e, set) = kept;
        work.at(i, j, p.e, set) = kept;
      }
    }
}
