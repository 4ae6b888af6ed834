#include "properties/polymer_unifac.h"

#include <cmath>
#include <string_view>

#include "components/composition_bases.h"
#include "components/getters.h"
#include "components/ln_gamma_bounds.h"
#include "components/polymers_record.h"
#include "host/morvath.h"
#include "host/wendal.h"
#include "properties/host_arrays.h"
#include "properties/property_front_ends.h"
#include "properties/pure_polymer.h"
#include "properties/unifac_groups.h"
#include "runtime/message.h"

namespace trv {

namespace {

namespace pu = polymer_unifac;

constexpr host::Name8 kGmpluf = host::name8("GMPLUF");
constexpr host::Name8 kGmufv = host::name8("GMUFV");
constexpr host::Name8 kGmufva = host::name8("GMUFVA");

// The host UNIFAC's parameter arrays by their WDL_IPOFF1 word, in the order
// of its call, with the size of one data set of each.
enum class Size { Groups, Components, ComponentGroups, GroupPairs };
struct UnifacArray {
  int word;
  Size size;
};
constexpr UnifacArray kUnifacArrays[11] = {
    {222, Size::Groups},          {220, Size::Groups},     {223, Size::Components},
    {221, Size::Components},      {225, Size::ComponentGroups}, {224, Size::Components},
    {233, Size::ComponentGroups}, {219, Size::Components}, {217, Size::Components},
    {218, Size::GroupPairs},      {630, Size::Components}};
// The volume parameters R of the components (word 223, NCOMP per data set).
constexpr int kVolumeParameterWord = 223;

// An array's first element of data set NSET.
const double* of_set(const UnifacArray& a, i32 nset, i32 ng) {
  const std::int64_t nc = host::ncomp(), g = ng;
  std::int64_t per = 0;
  switch (a.size) {
    case Size::Groups: per = g; break;
    case Size::Components: per = nc; break;
    case Size::ComponentGroups: per = nc * g; break;
    case Size::GroupPairs: per = g * g; break;
  }
  return host_arrays::of_set_sized(a.word, per, nset);
}

// The volume parameter R of component c in data set NSET; without the
// array every value reads 0 and nothing is stored.
struct VolumeParameters {
  std::int64_t o;
  i32 nc, nset;
  double operator()(i32 c) const {
    return o == 0 ? 0.0 : static_cast<double>(host::B(o + (std::int64_t{nset} - 1) * nc + c));
  }
  void store(i32 c, double v) const {
    if (o != 0) host::B(o + (std::int64_t{nset} - 1) * nc + c) = v;
  }
};
VolumeParameters volume_parameters(i32 nset) {
  return {host::ipoff1().word(kVolumeParameterWord), host::ncomp(), nset};
}

using pure::wants_slope;
using pure::wants_value;

// The road both models share: true mole fractions, the polymers' groups
// per chain, and the host's UNIFAC on the true basis.  Returns the true
// mole fractions.
Vec<double> unifac_on_true_basis(const double& t, const double& p, const double* x, const i32& n,
                                 const i32& c1, const i32& c2, const i32* idx, const i32* l1,
                                 const i32* l2, const i32& rwk, const i32& kcal, const i32& nset,
                                 const i32& kdiag, const double* mw, double* res, double* res2,
                                 double* dres, double* dres2, i32& ker, double* w10) {
  const i32 nc = host::ncomp();
  const Vec<double> xt(host::real_scratch(static_cast<i32>(pu::true_fractions_at(rwk, n, nc))));
  TRV_XATOXT(n, idx, mw, x, xt.data());

  // UFGRP packs the data set its directory entry names, the host's UNIFAC
  // reads data set NSET: the host keeps the two the same.
  double* group_scratch = host::real_scratch(rwk + n + nc);
  UFGRP(t, p, xt.data(), n, c1, c2, idx, l1, l2, kcal, nset, kdiag, unifac::kPairCapacity,
        group_scratch, group_scratch + unifac::kPairCapacity, ker);

  const i32 ng = host::ncomp_area().word(13);
  const std::int64_t s0 = pu::slices_at(rwk, n, nc), g = ng;
  double* s[13];
  for (int k = 1; k <= 8; ++k) s[k - 1] = w10 + s0 + (k - 1) * g;
  s[8] = w10 + s0 + 8 * g;
  for (int k = 10; k <= 13; ++k) s[k - 1] = w10 + s0 + 8 * g + g * g + (k - 10) * g;
  const double* a[11];
  for (int k = 0; k < 11; ++k) a[k] = of_set(kUnifacArrays[k], nset, ng);
  static constexpr i32 kOne = 1;

  MRV_GM11(nset);
  MRV_GM12(t, xt.data(), n, c1, c2, idx, l1, l2, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7],
           a[8], a[9], a[10], ng, host_arrays::id_table(), s[0], s[1], s[2], s[3], s[4], s[5],
           s[6], s[7], s[8], s[9], s[10], s[11], s[12], kcal, nset, kdiag, res, res2, dres, dres2,
           kOne, ker);
  return xt;
}

// Back to the apparent basis and bounded (values wanted).  RES2 is converted
// by list position, as the host's second result set is laid out.
void apparent_and_bounded(const host::Name8& routine, const i32& n, const i32* idx,
                          Vec<double> xt, const double* x, const i32& kdiag, double* res,
                          double* res2) {
  GTTOGA(n, idx, xt.data(), x, res);
  GTTOGA(n, idx, xt.data(), x, res2);
  const msg::Family family = msg::unifac_family(kdiag);
  for (i32 i = 0; i < n; ++i)
    res[i] = bound_ln_gamma(res[i], pu::kLnGammaMin, pu::kLnGammaMax, routine,
                            pu::kBoundMessageClass, idx[i], family);
}

// GMUFVA's messages.
constexpr std::string_view kVolumeHeading =
    R"fmt(6X "ACTIVITY COEFFICIENT MODEL GMUFV HAS MISSING PARAMETERS:")fmt";
constexpr std::string_view kVolumeLine =
    R"fmt(6X "VOLUME PARAMETER (DATA SET " I3 ") MISSING FOR COMPONENT " 2A4)fmt";
constexpr std::string_view kTaitFormat =
    R"fmt(6X "TAIT MOLAR VOLUME MODEL VL0TAIT HAS MISSING PARAMETERS" /)fmt"
    R"fmt( 6X "FOR COMPONENT """ 2A4 """. VAN KREVELEN ESTIMATION WILL " /)fmt"
    R"fmt( 6X "BE USED. THIS MAY RESULT IN A WRONG FREE VOLUME TERM" /)fmt"
    R"fmt( 6X "FOR THE ACTIVITY COEFFICIENT CALCULATIONS.")fmt";
constexpr std::string_view kFreeVolumeFormat =
    R"fmt(6X "AN INCORRECT FREE VOLUME TERM WAS FOUND. THIS MAY RESULT " /)fmt"
    R"fmt( 6X "IN WRONG VALUES FROM THE ACTIVITY COEFFICIENT CALCULATIONS.")fmt";
constexpr i32 kVolumeClass = 1, kVolumeNumber = 2;
constexpr i32 kTaitClass = 4, kTaitNumber = 3;
constexpr i32 kFreeVolumeClass = 4, kFreeVolumeNumber = 4;

void free_volume_message(const msg::Family& family) {
  msg::issue(kGmufva, kFreeVolumeClass, kFreeVolumeNumber, family, kFreeVolumeFormat);
}

}  // namespace

void GTTOGA(const i32& n, const i32* /*idx*/, const double* xt, const double* x, double* g) {
  if (!polymers::have_record()) return;
  for (i32 i = 0; i < n; ++i)
    if (x[i] > 0.0) g[i] += std::log(xt[i] / x[i]);
}

void GMPLUF(const double& t, const double& p, const double* x, const i32& n, const i32& c1,
            const i32& c2, const i32* idx, const i32* l1, const i32* l2, const i32& rwk,
            const i32& /*iwk*/, const i32& kcal, const i32& nset, const i32& kdiag,
            const double* mw, double* res, double* res2, double* dres, double* dres2, i32& ker,
            double* w10) {
  // KCAL 0 still runs the host's UNIFAC, whose results nothing after it
  // changes, as the host's road has it.
  const Vec<double> xt = unifac_on_true_basis(t, p, x, n, c1, c2, idx, l1, l2, rwk, kcal, nset,
                                              kdiag, mw, res, res2, dres, dres2, ker, w10);
  if (wants_value(kcal)) apparent_and_bounded(kGmpluf, n, idx, xt, x, kdiag, res, res2);
}

void GMUFV(const double& t, const double& p, const double* x, const i32& n, const i32& c1,
           const i32& c2, const i32* idx, const i32* l1, const i32* l2, const i32& rwk,
           const i32& iwk, const i32& kcal, const i32& nset, const i32& kdiag, const double* mw,
           const double* dnlvk, const double* dncvk, const double* dngvk, const double* tmvk,
           const double* tgvk, double* vltait, double* res, double* res2, double* dres,
           double* dres2, i32& ker, double* w10) {
  const Vec<double> xt = unifac_on_true_basis(t, p, x, n, c1, c2, idx, l1, l2, rwk, kcal, nset,
                                              kdiag, mw, res, res2, dres, dres2, ker, w10);
  const i32 nc = host::ncomp();
  const Vec<double> mwn(host::real_scratch(static_cast<i32>(pu::true_fractions_at(rwk, n, nc) + nc)));
  TRV_GETMWN(1, n, idx, mwn.data());
  const Vec<double> fv(host::real_scratch(rwk)), dfv(host::real_scratch(rwk + n));
  const i32 s0 = static_cast<i32>(pu::slices_at(rwk, n, nc));
  GMUFVA(t, p, xt.data(), n, idx, s0, iwk, kcal, nset, kdiag, mw, mwn.data(), dnlvk, dncvk,
         dngvk, tmvk, tgvk, vltait, fv.data(), dfv.data(), ker);
  for (i32 i = 1; i <= n; ++i) {
    if (wants_value(kcal)) res[i - 1] += fv(i);
    if (wants_slope(kcal)) dres[i - 1] += dfv(i);
  }
  if (wants_value(kcal)) apparent_and_bounded(kGmufv, n, idx, xt, x, kdiag, res, res2);
}

void GMUFVA(const double& t, const double& p, const double* xt_arg, const i32& n,
            const i32* idx_arg, const i32& s0, const i32& iwk, const i32& kcal, const i32& nset,
            const i32& kdiag, const double* mw, const double* mwn_arg, const double* dnlvk,
            const double* dncvk, const double* dngvk, const double* tmvk, const double* tgvk,
            double* vltait, double* fv_arg, double* dfv_arg, i32& ker) {
  // A failure the host's UNIFAC reported stands; otherwise the status is
  // the volume routine's.
  const i32 unifac_status = ker;
  const Vec<const i32> idx(idx_arg);
  const Vec<const double> xt(xt_arg), mwn(mwn_arg);
  const Vec<double> fv(fv_arg), dfv(dfv_arg);
  for (i32 i = 1; i <= n; ++i) fv(i) = dfv(i) = 0.0;
  if (kcal == 0) return;
  const bool values = wants_value(kcal), slopes = wants_slope(kcal);
  const msg::Family family = msg::activity_family(kdiag);

  // Polymers and oligomers: a volume parameter of exactly 0 becomes 1.43,
  // stored for later calls (so its message comes once a run); the heading
  // line goes with the first message printed in the call.
  const VolumeParameters r_of = volume_parameters(nset);
  const double rsmall = host::rsmall(), rmiss = host::rmiss();
  int volume_messages = 0;
  for (i32 i = 1; i <= n; ++i) {
    const i32 c = idx(i);
    if (!polymers::is_polymer(c) && !polymers::is_oligomer(c)) continue;
    if (r_of(c) == 0.0) {
      r_of.store(c, pu::kPolymerVolumeParameter);
      msg::Message m(kGmufva, kVolumeClass, kVolumeNumber, family);
      if (m) {
        if (volume_messages++ == 0) m.write(kVolumeHeading);
        m.write(kVolumeLine, nset, rt::Ident8{host::component_id(c)});
      }
    }
    // The Tait a0 alone tells whether the polymer has Tait parameters.
    const double a0 = pure::Values(vltait, pure::kTaitValues)(c, 1);
    if (a0 < rsmall || a0 >= rmiss)
      msg::issue(kGmufva, kTaitClass, kTaitNumber, family, kTaitFormat,
                 rt::Ident8{host::component_id(c)});
  }

  // Liquid molar volumes of every listed component at T and P.
  const Vec<double> v(host::real_scratch(s0)), dv(host::real_scratch(s0 + n)),
      red(host::real_scratch(s0 + 2 * n)), root(host::real_scratch(s0 + 4 * n)),
      dred(host::real_scratch(s0 + 5 * n));
  i32 volume_status = 0;
  const i32 code = slopes ? 3 : 1;
  VLP02(t, p, n, idx_arg, s0 + 6 * n, iwk, code, kdiag, nset, volume_status, mw, dnlvk, dncvk,
        dngvk, tmvk, tgvk, vltait, v.data(), dv.data());
  if (unifac_status == 0) ker = volume_status;

  // Reduced volumes per mole of chains, and the mixture's.
  const host::MolecularWeights m = host::molecular_weights();
  double sum_v = 0.0, sum_r = 0.0, sum_d = 0.0;
  for (i32 i = 1; i <= n; ++i) {
    const i32 c = idx(i);
    // V is per apparent mole (of molecular weight MW); MWN/MW turns it into
    // the volume of a mole of chains.
    const double per_chain = mwn(i) / m(c);
    // A component without a hard-core volume has no reduced volume (a
    // solvent gets no term below); it still counts in the mixture's sums.
    const double r = pu::kHardCoreVolume * r_of(c);
    red(i) = r > 0.0 ? v(i) * per_chain / r : 0.0;
    root(i) = std::pow(red(i), 0.3333333333333333);
    if (slopes) dred(i) = r > 0.0 ? dv(i) * per_chain / r : 0.0;
    sum_v += xt(i) * v(i) * per_chain;
    sum_r += xt(i) * r_of(c);
    if (slopes) sum_d += xt(i) * dv(i) * per_chain;
  }
  const bool mixture_volume = sum_r > 0.0;
  const double red_m = mixture_volume ? sum_v / (pu::kHardCoreVolume * sum_r) : 0.0;
  double root_m = std::pow(red_m, 0.3333333333333333);
  const double dred_m = slopes && mixture_volume ? sum_d / (pu::kHardCoreVolume * sum_r) : 0.0;

  constexpr double C = pu::kFreeVolumeC;
  for (i32 i = 1; i <= n; ++i) {
    const i32 c = idx(i);
    if (polymers::is_polymer(c) || polymers::is_oligomer(c)) continue;
    // No hard-core volume, of the solvent or of the mixture: no reduced
    // volume to form a term from.
    if (!(r_of(c) > 0.0) || !mixture_volume) {
      free_volume_message(family);
      continue;
    }
    // Reduced volumes at or below the close-packed volume give no term; the
    // cube roots are put at 1.1 (the mixture's for the rest of the list),
    // for the value and the slope alike.
    double ci = root(i);
    if (ci <= 1.0 || root_m <= 1.0) free_volume_message(family);
    if (ci <= 1.0) ci = 1.1;
    if (root_m <= 1.0) root_m = 1.1;
    const double vi = red(i), vm = red_m, d = 1.0 - 1.0 / ci;
    if (values) fv(i) = C * (3.0 * std::log((ci - 1.0) / (root_m - 1.0)) - (vi / vm - 1.0) / d);
    if (slopes) {
      const double a = 1.0 / (vi - ci * ci), b = (vi / vm - 1.0) / (3.0 * vi * ci * d * d),
                   cc = 1.0 / (vm * d), e = 1.0 / (vm - root_m * root_m),
                   f = vi / (vm * vm * d);
      dfv(i) = C * ((a + b - cc) * dred(i) - (e - f) * dred_m);
    }
  }
}

}  // namespace trv
