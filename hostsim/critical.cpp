// The emulated host's critical constants and the arrays of its cubic
// equations of state (one builder for them), the ln γ array an equation of
// state is handed, and kembra's flag areas as the library left them.
#include <cmath>
#include <cstring>
#include <limits>

#include "host/kembra.h"
#include "host/numok.h"
#include "hostsim/state.h"

namespace hostsim {
namespace host = trv::host;

namespace {

// WDL_IPOFF1 words of the critical constants and of the SRK arrays.
constexpr int kTcWord = 416, kPcWord = 326;
constexpr int kTcSrkWord = 424, kPcSrkWord = 332, kOmegaSrkWord = 322;
constexpr int kSrkBWord = 144, kSrkAWord = 513;
constexpr int kSrkPairWord = 146, kSrkMarkerWord = 627;
constexpr int kAlphaWord145 = 145, kAlphaConstantsWord = 516, kAlphaWord517 = 517;
constexpr int kAlphaConstants = 3;  // reals per component of words 516 and 517

// SRK's critical-point constants: a_c = Ωa R²Tc²/Pc, b = Ωb R Tc/Pc.
constexpr double kOmegaA = 0.42748025, kOmegaB = 0.08664035;

bool given(double v) { return v != Srk{}.tc; }

}  // namespace

void set_critical(i32 c, double tc, double pc, int sets) {
  set_param(kTcWord, c, tc);
  set_param(kPcWord, c, pc);
  const double rmiss = config().rmiss;
  for (int s = 1; s <= sets; ++s) {
    const ParamShape shape{1, sets};
    set_param(kTcSrkWord, c, rmiss, 1, s, shape);
    set_param(kPcSrkWord, c, rmiss, 1, s, shape);
    set_param(kSrkBWord, c, 0.0, 1, s, shape);
    set_param(kSrkAWord, c, 0.0, 1, s, shape);
  }
}

void set_srk(i32 c, const Srk& p, int set) {
  const double rmiss = config().rmiss, r = config().gas_constant;
  const ParamShape one{1, set}, three{kAlphaConstants, set};
  const auto value = [&](double v) { return given(v) ? v : rmiss; };
  set_param(kTcSrkWord, c, value(p.tc), 1, set, one);
  set_param(kPcSrkWord, c, value(p.pc), 1, set, one);
  set_param(kOmegaSrkWord, c, value(p.omega), 1, set, one);
  if (given(p.tc) && given(p.pc)) {
    set_param(kSrkAWord, c, kOmegaA * r * r * p.tc * p.tc / p.pc, 1, set, one);
    set_param(kSrkBWord, c, kOmegaB * r * p.tc / p.pc, 1, set, one);
  }
  set_param(kSrkMarkerWord, c, 0.0, 1, set, one);
  set_param(kAlphaWord145, c, rmiss, 1, set, one);
  for (int e = 1; e <= kAlphaConstants; ++e) {
    if (param(kAlphaConstantsWord, c, e, set) == 0.0)
      set_param(kAlphaConstantsWord, c, rmiss, e, set, three);
    set_param(kAlphaWord517, c, rmiss, e, set, three);
  }
  for (i32 j = 1; j <= ncomp(); ++j) {
    set_pair_param(kSrkPairWord, c, j, rmiss, 1, set, one);
    set_pair_param(kSrkPairWord, j, c, rmiss, 1, set, one);
  }
}

void set_srk_alpha_constants(i32 c, const SrkAlphaConstants& k, int set) {
  const ParamShape three{kAlphaConstants, set};
  set_param(kAlphaConstantsWord, c, k.c1, 1, set, three);
  set_param(kAlphaConstantsWord, c, k.c2, 2, set, three);
  set_param(kAlphaConstantsWord, c, k.c3, 3, set, three);
}

std::vector<double> ln_gamma_array(const std::vector<double>& values,
                                   const std::vector<double>& d1,
                                   const std::vector<double>& d2) {
  const std::size_t n = values.size();
  if (d1.size() != n || d2.size() != n) protocol_error("ln_gamma_array: unequal lengths");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // values at 1..n, a gap, d1 from n + 2, a gap, d2 from 2n + 3.
  std::vector<double> a(3 * n + 2, nan);
  for (std::size_t k = 0; k < n; ++k) {
    a[k] = values[k];
    a[n + 1 + k] = d1[k];
    a[2 * n + 2 + k] = d2[k];
  }
  host::ppsclr::ln_gamma_slope_after() = static_cast<i32>(n + 1);
  host::ppsclr::ln_gamma_curvature_after() = static_cast<i32>(2 * n + 2);
  return a;
}

EosFlags eos_flags() {
  EosFlags f;
  for (int w = 1; w <= host::kEosLogWords; ++w) f.eoslog.push_back(host::eoslog_area().word(w));
  for (int b = 0; b < kDphidpBytes; ++b)
    if (KMB_DPHIDP[b] != kDphidpPattern) f.dphidp_untouched = false;
  return f;
}

}  // namespace hostsim
