// The emulated host's equation-of-state services: the scratch of an
// equation-of-state call, the density-root solvers FGR_VPROOT and FGR_LQROOT
// with their area FGR_ESROOT, and a scripted stand-in for the solvers.
#include <algorithm>
#include <cmath>
#include <string>

#include "host/felgra.h"
#include "host/morvath.h"
#include "host/wendal.h"
#include "hostsim/state.h"

namespace hostsim {
namespace host = trv::host;
using detail::state;
using Mode = detail::RootSearch::Mode;

namespace {

constexpr i32 kGuardWords = 16;
constexpr double kRealGuard = -7.0e77;

// Solver statuses: search step, Newton step, bisection step, converged,
// failed, and the hand-over from the vapour-like to the liquid-like search.
constexpr i32 kSearch = 1, kNewton = 2, kBisect = 3, kConverged = 4, kFailed = 5, kHandOver = 7;
constexpr int kMaxEvaluations = 200;
constexpr double kPressureTolerance = 1.0e-10;
constexpr double kStepTolerance = 1.0e-14;
constexpr double kInside = 1.0e-3;  // a start on the bound moves this far inside

struct Args {
  i32& status;
  i32& dswitch;
  double bound, scale, start, t, p;
  double& v;
  double f, dfdv;
};

// A volume strictly inside (bound, ∞).
double inside(double v, double bound) {
  return v > bound ? v : bound + kInside * std::max(std::fabs(bound), 1.0e-30);
}

i32 ask(detail::RootSearch& s, Args& a, double v, i32 status) {
  a.v = v;
  s.awaiting = true;
  return status;
}

// The next volume from a point whose F is known, inside the bracket: a
// Newton step when it stays strictly inside and the slope is stable, else
// bisection (towards the bound while the bracket has no lower end).
i32 next_in_bracket(detail::RootSearch& s, Args& a) {
  const double lo = s.have_lo ? s.lo : a.bound;
  const double hi = s.hi;
  if (a.dfdv < 0.0 && std::isfinite(a.dfdv)) {
    const double vn = a.v - (a.f - a.p) / a.dfdv;
    if (vn > lo && vn < hi) return ask(s, a, vn, kNewton);
  }
  return ask(s, a, 0.5 * (lo + hi), kBisect);
}

i32 step(Mode entry, Args& a) {
  auto& s = state().root;
  if (a.status == kConverged) {
    // A fresh search by the solver called.
    s = detail::RootSearch();
    s.mode = entry;
    const double v0 = entry == Mode::Vapour ? std::max(a.start, host::gas_constant() * a.t / a.p)
                                            : a.start;
    return ask(s, a, inside(v0, a.bound), kSearch);
  }
  if (s.mode == Mode::Idle) {
    protocol_error("root solver called to continue a search that was never started");
    return kFailed;
  }
  if (!s.awaiting) return next_in_bracket(s, a);  // a hand-over: go on from the bracket
  s.awaiting = false;
  if (++s.evaluations > kMaxEvaluations || !std::isfinite(a.f)) return kFailed;

  // The point just evaluated sharpens the bracket.
  const bool above = a.f >= a.p;
  if (above) {
    if (!s.have_lo || a.v > s.lo) s.lo = a.v;
    s.have_lo = true;
  } else {
    if (!s.have_hi || a.v < s.hi) s.hi = a.v;
    s.have_hi = true;
  }
  if (std::fabs(a.f - a.p) <= kPressureTolerance * a.p) return kConverged;
  if (a.dfdv < 0.0 && std::isfinite(a.dfdv) &&
      std::fabs((a.f - a.p) / a.dfdv) <= kStepTolerance * a.v)
    return kConverged;

  if (s.mode == Mode::Vapour) {
    // The largest root lies beyond every point where F >= P: grow until F < P.
    if (!s.have_hi) return ask(s, a, 2.0 * a.v, kSearch);
    // A root below the second volume scale is liquid-like.
    if (!s.handed_over && s.have_lo && s.hi < a.scale) {
      s.handed_over = true;
      s.mode = Mode::Liquid;
      return kHandOver;
    }
    return next_in_bracket(s, a);
  }

  // Liquid-like search: from the left, where F > P between the bound and the
  // smallest root.
  if (!s.have_lo) return ask(s, a, a.bound + 0.5 * (a.v - a.bound), kSearch);
  if (above && !(a.dfdv < 0.0)) {
    // Past a local minimum that stays above P: no root here; look further out.
    if (s.have_hi) return ask(s, a, 0.5 * (s.lo + s.hi), kBisect);
    return ask(s, a, a.bound + 1.5 * (a.v - a.bound), kSearch);
  }
  if (!s.have_hi) {
    // Newton from the left, at most doubling the distance from the bound.
    double vn = a.v - (a.f - a.p) / a.dfdv;
    vn = std::min(vn, a.bound + 2.0 * (a.v - a.bound));
    return ask(s, a, vn, kNewton);
  }
  return next_in_bracket(s, a);
}

i32 scripted(Args& a) {
  auto& s = state();
  if (s.script_at >= s.script_status.size()) {
    protocol_error("scripted root solver called past the end of its script");
    return kFailed;
  }
  const std::size_t k = s.script_at++;
  if (k < s.script_volume.size()) a.v = s.script_volume[k];
  if (k < s.script_switch.size()) a.dswitch = s.script_switch[k];
  return s.script_status[k];
}

// One call of either solver: the script's next entry, or the real search.
i32 advance(Mode entry, Args& a) {
  if (state().root_scripted) return scripted(a);
  a.dswitch = 1;  // Newton steps want the slope at every point
  return step(entry, a);
}

void solve(const char* name, Mode entry, i32& status, i32& dswitch, const double& bound,
           const double& scale, const double& start, const double& t, const double& p, double& v,
           const double& f, const double& dfdv, const i32* model, const i32& kdiag) {
  auto& s = state();
  if (status == kConverged) ++s.root_counts.searches;
  RootSolverCall c;
  const bool record = s.record_root_calls;
  if (record) {
    c.solver = name;
    c.status_in = status;
    c.switch_in = dswitch;
    c.bound = bound;
    c.scale = scale;
    c.start = start;
    c.t = t;
    c.p = p;
    c.v_in = v;
    c.f = f;
    c.dfdv = dfdv;
    c.liquid_flag = host::esroot_area().word(1);
    c.vapour_flag = host::esroot_area().word(2);
    c.model = detail::words_to_string(model, 2);
    c.kdiag = kdiag;
  }
  Args a{status, dswitch, bound, scale, start, t, p, v, f, dfdv};
  status = advance(entry, a);
  if (status >= kSearch && status <= kBisect) ++s.root_counts.evaluations;
  if (!record) return;
  c.status_out = status;
  c.switch_out = dswitch;
  c.v_out = v;
  s.root_calls.push_back(c);
}

}  // namespace

void set_eos_call(const EosCallInput& in) {
  auto& call = state().eos_call;
  const i32 n = ncomp();
  call.nreals = in.nreals >= 0 ? in.nreals : 6 * n + (named_data_sets() + 1) * n * n;
  // Guards before and after the scratch: element 1 of the scratch is the
  // block's element kGuardWords + 1.
  call.label = alloc_reals(call.nreals + 2 * kGuardWords);
  const i32 L = WDL_LOCATR(call.label);
  for (i32 k = 1; k <= kGuardWords; ++k) {
    host::B(L + k) = kRealGuard;
    host::B(L + kGuardWords + call.nreals + k) = kRealGuard;
  }
  host::Area(WDL_PPWORK).word(1) = L + kGuardWords + 1 - in.krw;
}

bool eos_scratch_intact() {
  const auto& call = state().eos_call;
  if (call.label == 0 || !block(call.label)) return true;
  const i32 L = WDL_LOCATR(call.label);
  for (i32 k = 1; k <= kGuardWords; ++k)
    if (static_cast<double>(host::B(L + k)) != kRealGuard ||
        static_cast<double>(host::B(L + kGuardWords + call.nreals + k)) != kRealGuard)
      return false;
  return true;
}

void script_root_solver(const std::vector<i32>& statuses, const std::vector<double>& volumes,
                        const std::vector<i32>& switches) {
  auto& s = state();
  s.root_scripted = true;
  s.script_status = statuses;
  s.script_volume = volumes;
  s.script_switch = switches;
  s.script_at = 0;
}

void use_real_root_solvers() { state().root_scripted = false; }

const std::vector<RootSolverCall>& root_solver_calls() { return state().root_calls; }
void record_root_solver_calls(bool on) { state().record_root_calls = on; }
RootSolverCounts root_solver_counts() { return state().root_counts; }

void set_root_pressure_limit(double p) { host::esroot_area().real(4) = p; }

RootFlags root_flags() {
  return RootFlags{host::esroot_area().word(1), host::esroot_area().word(2),
                   host::esroot_area().real(4), host::esdpdv()};
}

}  // namespace hostsim

using hostsim::i32;

extern "C" {

void FGR_VPROOT(i32& status, i32& dswitch, const double& bound, const double& scale,
                const double& start, const double& t, const double& p, double& v, const double& f,
                const double& dfdv, const i32* model, const i32& kdiag) {
  hostsim::solve("FGR_VPROOT", hostsim::Mode::Vapour, status, dswitch, bound, scale, start, t, p,
                 v, f, dfdv, model, kdiag);
}

void FGR_LQROOT(i32& status, i32& dswitch, const double& bound, const double& scale,
                const double& start, const double& t, const double& p, double& v, const double& f,
                const double& dfdv, const i32* model, const i32& kdiag) {
  hostsim::solve("FGR_LQROOT", hostsim::Mode::Liquid, status, dswitch, bound, scale, start, t, p,
                 v, f, dfdv, model, kdiag);
}

}  // extern "C"
