#include "properties/polymer_viscosity.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "components/composition_bases.h"
#include "components/getters.h"
#include "components/missing_values.h"
#include "components/polymers_record.h"
#include "host/felgra.h"
#include "host/morvath.h"
#include "host/wendal.h"
#include "properties/host_arrays.h"
#include "properties/property_monitor.h"
#include "properties/pure_polymer.h"
#include "properties/transition_temperatures.h"
#include "runtime/message.h"

namespace trv {

namespace viscosity {

double reduced_log_viscosity(double k, double x) {
  const double a = k * (x - 1.0), q = (15.51 * x + 7.93) * x - 17.36;
  const double hi = std::max(a, q), lo = std::min(a, q);
  return hi + std::log1p(std::exp(lo - hi));
}

// 2.303 and 8.3 as the correlation was fitted: E³ in J/mol, R in J/(mol K).
double curve_slope(double e, double tg) { return e * e * e / (2.303 * 8.3 * tg); }

}  // namespace viscosity

namespace {


using pure::Values;

constexpr host::Name8 kMup01 = host::name8("MUP01");
constexpr host::Name8 kMuvkpp = host::name8("MUVKPP");
constexpr host::Name8 kMup201 = host::name8("MUP201");

using host_arrays::first;
using host_arrays::id_table;
using host_arrays::of_set;

constexpr i32 kOne = 1;
constexpr i32 kMul001Dimension = 17;

// The host's pure liquid viscosity of n listed components.
void host_pure_viscosity(double t, i32 n, const i32* idx, i32 nset, i32 kdiag, double* result) {
  MRV_MUL001(t, n, idx, nset, kdiag, result, of_set(297, 5, nset), of_set(640, 1, nset),
             id_table(), of_set(298, 7, nset), of_set(434, 5, nset),
             of_set(772, 7, nset), first(416), of_set(805, 17, nset),
             kMul001Dimension);
}

// The host's mixture liquid viscosity into result(1).
void host_mixture_viscosity(double t, const double* x, i32 n, const i32* idx, i32 kdiag,
                            double* result) {
  MRV_MUL202(t, x, n, idx, kdiag, result, first(416), first(326),
             first(306), first(314), first(641), id_table());
}

bool is_polymer_or_oligomer(i32 c) { return polymers::is_polymer(c) || polymers::is_oligomer(c); }

rt::Ident8 ident(i32 c) { return rt::Ident8{host::component_id(c)}; }

// MUP01's messages, each naming the component: 1 the critical molecular
// weight, 2 the weight-average molecular weight is missing.
constexpr std::string_view kMissingCritmw =
    R"fmt(6X "MARK-HOUWINK VISCOSITY MODEL HAS MISSING" /)fmt"
    R"fmt( 6X "PARAMETERS: THE CRITICAL MOLECULAR WEIGHT IS" /)fmt"
    R"fmt( 6X "MISSING FOR COMPONENT """ 2A4 """.")fmt";
constexpr std::string_view kMissingMww =
    R"fmt(6X "MARK-HOUWINK VISCOSITY MODEL HAS MISSING" /)fmt"
    R"fmt( 6X "PARAMETERS: THE WEIGHT AVERAGED MOLECULAR WEIGHT IS" /)fmt"
    R"fmt( 6X "MISSING FOR COMPONENT """ 2A4 """.")fmt";
// MUVKPP's warning: T, Tg, the component.
constexpr std::string_view kBelowGlassTransition =
    R"fmt(6X "TEMPERATURE (" E10.4 ") IS BELOW THE GLASS TRANSITION" /)fmt"
    R"fmt( 6X "TEMPERATURE (" E10.4 ") OF COMPONENT """ 2A4 """." /)fmt"
    R"fmt( 6X "VAN KREVELEN VISCOSITY ESTIMATION MAY BE OFF.")fmt";
// MUP201's: 1 the polymer weight fraction below 0.05, 2 a solvent's Tg
// missing, 3 a polymer's viscosity missing.
constexpr std::string_view kDilute =
    R"fmt(6X "POLYMER WEIGHT FRACTION IN THE MIXTURE (" E10.4 ")" /)fmt"
    R"fmt( 6X "IS BELOW CRITICAL CONCENTRATION OF THE MIXTURE (0.05)" /)fmt"
    R"fmt( 6X "VAN KREVELEN VISCOSITY ESTIMATION MAY BE OFF.")fmt";
constexpr std::string_view kSolventTgMissing =
    R"fmt(6X "VAN KREVELEN MIXTURE VISCOSITY MODEL HAS MISSING" /)fmt"
    R"fmt( 6X "PARAMETERS: THE GLASS TRANSITION TEMPERATURE" /)fmt"
    R"fmt( 6X "MISSING FOR COMPONENT """ 2A4 """.")fmt";
constexpr std::string_view kPolymerViscosityMissing =
    R"fmt(6X "THE PURE COMPONENT VISCOSITY MODEL RETURNS MISSING" /)fmt"
    R"fmt( 6X "OR UNREASONABLE VALUE FOR COMPONENT """ 2A4 """." /)fmt"
    R"fmt( 6X "PLEASE CHECK YOUR INPUT FOR MWW, CRITMW AND TGVK.")fmt";

// The polymer concentration below which the solution is not entangled and
// the correlation loses its footing.
constexpr double kCriticalPolymerFraction = 0.05;
// A solution with less solvent than this is the polymers' melt.
constexpr double kNoSolvent = 1.0e-8;

}  // namespace

void MUP01(const double& t, const i32& n, const i32* idx_arg, const i32& rwk, const i32& /*iwk*/,
           const i32& nset, const i32& kdiag, const i32& kcal, i32& ker, const double* mw,
           const double* critmw, const double* visc, const double* tgvk, const double* hmuvk,
           double* result_arg) {
  if (kcal <= 0) return;
  if (!polymers::have_record()) {
    host_pure_viscosity(t, n, idx_arg, nset, kdiag, result_arg);
    return;
  }
  const Vec<const i32> idx(idx_arg);
  const Vec<double> result(result_arg);
  const i32 ncomp = host::ncomp();
  const Vec<double> mww(host::real_scratch(rwk));
  const Vec<double> tg(mww.data() + ncomp);
  TRV_GETMWW(kOne, n, idx_arg, mww.data());
  for (i32 i = 1; i <= n; ++i) tg(i) = tgvk[idx(i) - 1];
  TG001(t, n, idx_arg, kdiag, nset, ker, mw, tgvk, tg.data());

  const double rmiss = host::rmiss();
  const msg::Family family = msg::viscosity_family(kdiag);
  for (i32 i = 1; i <= n; ++i) {
    const i32 c = idx(i);
    if (!is_polymer_or_oligomer(c)) {
      host_pure_viscosity(t, kOne, &idx(i), nset, kdiag, &result(i));
      continue;
    }
    // Both molecular weights must be present: a critical molecular weight
    // of zero or less would give a NaN, and a weight average of 0 (what the
    // getter falls back to on a host without a polydispersity) a viscosity
    // of 0.
    if (!is_present(critmw[c - 1])) {
      msg::issue(kMup01, 2, 1, family, kMissingCritmw, ident(c));
      result(i) = rmiss;
    } else if (!is_present(mww(i))) {
      msg::issue(kMup01, 2, 2, family, kMissingMww, ident(c));
      result(i) = rmiss;
    } else {
      MUMHPP(t, c, kcal, kdiag, nset, ker, mw, critmw, visc, tg(i), hmuvk, mww(i), result(i));
    }
  }
}

void MUMHPP(const double& t, const i32& c, const i32& kcal, const i32& kdiag, const i32& nset,
            i32& ker, const double* mw, const double* critmw, const double* visc, const double& tg,
            const double* hmuvk, const double& mww, double& eta) {
  // p1 .. p5 of component c (data set 1), used as stored.
  const Values p(visc, viscosity::kMeltValues);
  double eta_cr = 0.0;
  if (is_present(p(c, 1))) {
    eta_cr = p(c, 1) * std::exp(p(c, 2) / (host::gas_constant() * std::pow(t, p(c, 5))));
  } else {
    MUVKPP(t, c, kcal, kdiag, nset, ker, mw, tg, hmuvk, eta_cr);
    if (eta_cr >= host::rmiss()) {
      eta = eta_cr;  // missing passes on as it is
      return;
    }
  }
  const double mcr = critmw[c - 1];
  const double a = mww > mcr ? p(c, 3) : p(c, 4);
  eta = eta_cr * std::pow(mww / mcr, a);
}

void MUVKPP(const double& t, const i32& c, const i32& /*kcal*/, const i32& kdiag,
            const i32& nset, i32& ker, const double* mw, const double& tg, const double* hmuvk,
            double& etacr) {
  // Without Tg, or with E missing, the correlation has nothing to stand on:
  // Tg divides and E is cubed.
  double e = hmuvk[c - 1];
  {
    const i32 one = 1;
    i32 cc = c;
    HMU01(t, one, &cc, kdiag, nset, ker, mw, hmuvk, &e);
  }
  if (!is_present(tg) || !has_value(e)) {
    etacr = host::rmiss();
    return;
  }
  if (t <= tg)
    msg::issue(kMuvkpp, 5, 1, msg::viscosity_family(kdiag), kBelowGlassTransition, t, tg,
               ident(c));
  const double e3 = e * e * e;
  const double y = e3 * (0.052 - 8.5e-5 * tg) / tg - 1.4;
  const double l = viscosity::reduced_log_viscosity(viscosity::curve_slope(e, tg), tg / t);
  etacr = std::pow(10.0, y + l);
}

void MUP201(const double& t, const double* x, const i32& n, const i32* idx_arg, const i32& rwk,
            const i32& iwk, const i32& nset, const i32& kdiag, const i32& kcal, i32& ker,
            const double* pair_arg, double* result) {
  if (kcal <= 0) return;
  const Vec<const i32> idx(idx_arg);
  i32 npolymers = 0;
  for (i32 i = 1; i <= n; ++i)
    if (is_polymer_or_oligomer(idx(i))) ++npolymers;
  if (npolymers == 0 || !polymers::have_record()) {
    host_mixture_viscosity(t, x, n, idx_arg, kdiag, result);
    return;
  }

  // Four vectors of NCOMP reals; MUP01's scratch follows them.
  const i32 ncomp = host::ncomp();
  const Vec<double> w(host::real_scratch(rwk));
  const Vec<double> tg(w.data() + ncomp), e(w.data() + 2 * ncomp), eta(w.data() + 3 * ncomp);
  TRV_XATOWT(x, n, idx_arg, w.data());
  // Every listed polymer at zero weight fraction: the mixture is free of
  // polymer, and the polymer means below would divide by wp = 0.
  double wp = 0.0;
  for (i32 i = 1; i <= n; ++i)
    if (is_polymer_or_oligomer(idx(i))) wp += w(i);
  if (!(wp > 0.0)) {
    host_mixture_viscosity(t, x, n, idx_arg, kdiag, result);
    return;
  }

  namespace pw = param_word;
  const double* mw = first(pw::kMolecularWeight);
  const double* tgvk = first(pw::kTgvk);
  const double* hmuvk = first(pw::kHmuvk);
  for (i32 i = 1; i <= n; ++i) {
    tg(i) = tgvk[idx(i) - 1];
    e(i) = hmuvk[idx(i) - 1];
  }
  TG001(t, n, idx_arg, kdiag, nset, ker, mw, tgvk, tg.data());
  HMU01(t, n, idx_arg, kdiag, nset, ker, mw, hmuvk, e.data());
  const i32 rwk_pure = rwk + 4 * ncomp;
  MUP01(t, n, idx_arg, rwk_pure, iwk, nset, kdiag, kcal, ker, mw, first(pw::kCritmw),
        first(pw::kViscosityParameters), tgvk, hmuvk, eta.data());

  // b (a solvent's weight in the solution's Tg) and a (a polymer's exponent
  // of wp), used as stored.
  const Values pair(pair_arg, viscosity::kSolutionValues);
  const double rmiss = host::rmiss();
  const msg::Family family = msg::viscosity_mixture_family(kdiag);
  double ws = 0.0, sum_tg = 0.0, sum_e = 0.0, sum_eta = 0.0, sum_a = 0.0, sum_tgs = 0.0,
         sum_b = 0.0;
  wp = 0.0;
  for (i32 i = 1; i <= n; ++i) {
    const i32 c = idx(i);
    if (is_polymer_or_oligomer(c)) {
      // A polymer without Tg or E has no place on the curve either, even
      // when its own viscosity came from p1: message 3 names TGVK.
      if (eta(i) >= rmiss || !is_present(tg(i)) || !has_value(e(i))) {
        msg::issue(kMup201, 2, 3, family, kPolymerViscosityMissing, ident(c));
        result[0] = rmiss;
        return;
      }
      wp += w(i);
      sum_tg += w(i) * tg(i);
      sum_e += w(i) * e(i);
      sum_eta += w(i) * eta(i);
      sum_a += w(i) * pair(c, 2);
    } else {
      const double tgs = tgvk[c - 1];  // the solvent's own, no fallback
      if (tgs >= rmiss) {
        msg::issue(kMup201, 2, 2, family, kSolventTgMissing, ident(c));
        result[0] = rmiss;
        return;
      }
      ws += w(i);
      sum_tgs += w(i) * tgs;
      sum_b += w(i) * pair(c, 1);
    }
  }
  // Only a warning: the value is still formed.
  if (wp < kCriticalPolymerFraction) msg::issue(kMup201, 3, 1, family, kDilute, wp);
  // The polymers' melt: Σ w·η, not divided by wp (wp is then 1 to 1e-8).
  if (ws < kNoSolvent) {
    result[0] = sum_eta;
    return;
  }
  const double e_mean = sum_e / wp, eta_mean = sum_eta / wp, tgp = sum_tg / wp,
               a_mean = sum_a / wp;
  const double tgs = sum_tgs / ws, b_mean = sum_b / ws;
  const double k = viscosity::curve_slope(e_mean, tgp);
  // Gordon-Taylor: Tgmix = (wp·Tgp + b·ws·Tgs)/(wp + b·ws), with wp = 1 - ws.
  const double tgmix = ((b_mean * tgs - tgp) * ws + tgp) / ((b_mean - 1.0) * ws + 1.0);
  result[0] = std::pow(wp, a_mean) * eta_mean *
              std::pow(10.0, viscosity::reduced_log_viscosity(k, tgmix / t) -
                                 viscosity::reduced_log_viscosity(k, tgp / t));
}

}  // namespace trv
