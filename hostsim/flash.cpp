// The emulated host's flash library (dorvex) and corvik's scratch stream.
//
// Phase equilibrium with constant weights: component i's mole fraction in
// phase j is proportional to e_ij.  The phase amounts minimise Michelsen's
//   Q(β) = Σ_j β_j - Σ_i z_i ln D_i,   D_i = Σ_j β_j e_ij,
// a convex function on β >= 0 whose gradient g_j = 1 - Σ_i z_i e_ij / D_i
// vanishes exactly when Σ_i x_ij = 1 with x_ij = z_i e_ij / D_i; a phase
// held at β_j = 0 has g_j >= 0 (its incipient fractions sum to at most 1).
// Newton steps on the active set, with H_jk = Σ_i z_i e_ij e_ik / D_i².
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "host/corvik.h"
#include "host/dorvex.h"
#include "host/jorlan.h"
#include "host/numok.h"
#include "host/wendal.h"
#include "hostsim/flash_state.h"
#include "hostsim/state.h"

namespace hostsim {
namespace host = trv::host;
using detail::state;

// Solves a multiphase equilibrium for a stream and leaves the answer in the work areas, in the
// stream's own state elements and in a log of calls. The setters fill the shared flash state,
// which DVX_FLASH reads at each call. DVX_FLASH packs the components with flow, sizes the result
// areas and publishes their positions, minimises Q, puts the liquids in the reported order, then
// writes compositions and splits flows and attributes over the phases. The scratch stream is
// prepared by CVK_SDUMMY, CVK_SMISS and CVK_SETH in that order: the first two clear the mark that
// the last sets and DVX_FLASH records.
void set_equilibrium(i32 c, const EquilibriumWeights& e) {
  if (e.vapour < 0.0 || e.liquid1 < 0.0 || e.liquid2 < 0.0 || e.liquid3 < 0.0)
    protocol_error("set_equilibrium: weights are not negative");
  state().flash.weights[c] = e;
}
// The forced status surfaces only where the flash would otherwise report success, and the results
// are still computed and written beside it.
void fail_flashes(i32 status) { state().flash.fail_status = status; }
void set_flash_liquid_order(const std::vector<int>& order) { state().flash.liquid_order = order; }
// Replaces all 16 values: a shorter list is padded with zeros and entries past the sixteenth are
// ignored, so write_positions can index 16 unconditionally.
void set_flash_phase_reals(const std::vector<double>& reals) {
  auto& r = state().flash.phase_reals;
  r.assign(16, 0.0);
  for (std::size_t i = 0; i < reals.size() && i < 16; ++i) r[i] = reals[i];
}
void set_flash_state_value(double v) { state().flash.state_value = v; }
const std::vector<FlashCall>& flash_calls() { return state().flash.calls; }

namespace {

constexpr int kMaxPhases = 4;
constexpr int kScratchGuards = 4;
constexpr double kGuardValue = -7.77e77;

using Weights = std::array<double, kMaxPhases>;

// The defaults describe a flash that was not run: no phase amounts and not converged. DVX_FLASH
// relies on this for a rejected type or phase count.
struct Equilibrium {
  std::array<double, kMaxPhases> beta{};
  int iterations = 0;
  bool converged = false;
};

// Q at a trial point. A component left with no phase to hold it has D = 0, where -ln D is
// unbounded; the infinite value makes the line search in minimise turn the step down.
double objective(const std::vector<double>& z, const std::vector<Weights>& e, int m,
                 const std::array<double, kMaxPhases>& beta) {
  double q = 0.0;
  for (int j = 0; j < m; ++j) q += beta[j];
  for (std::size_t i = 0; i < z.size(); ++i) {
    double d = 0.0;
    for (int j = 0; j < m; ++j) d += beta[j] * e[i][j];
    if (!(d > 0.0)) return HUGE_VAL;
    q -= z[i] * std::log(d);
  }
  return q;
}

// Needs z > 0 and at least one positive weight per component among the first m phases; DVX_FLASH
// ensures both. Otherwise the start divides by zero.
Equilibrium minimise(const std::vector<double>& z, const std::vector<Weights>& e, int m, int maxit,
                     double tol) {
  // Start: each component spread over the phases by its weights.
  Equilibrium r;
  // The starting amounts sum to 1 and give every component a positive D. With z = {0.5, 0.5} and
  // weights {1, 1} and {3, 1}, the first component adds 0.25 to each phase and the second 0.375
  // and 0.125, so β = {0.625, 0.375}.
  for (std::size_t i = 0; i < z.size(); ++i) {
    double se = 0.0;
    for (int j = 0; j < m; ++j) se += e[i][j];
    for (int j = 0; j < m; ++j) r.beta[j] += z[i] * e[i][j] / se;
  }
  std::array<double, kMaxPhases> g{};
  auto gradient = [&](const std::array<double, kMaxPhases>& beta) {
    for (int j = 0; j < m; ++j) g[j] = 1.0;
    for (std::size_t i = 0; i < z.size(); ++i) {
      double d = 0.0;
      for (int j = 0; j < m; ++j) d += beta[j] * e[i][j];
      for (int j = 0; j < m; ++j) g[j] -= z[i] * e[i][j] / d;
    }
  };
  // The exact comparison with zero works because the line search stores a true 0.0 for a phase
  // that vanishes. A present phase needs a gradient near zero, an absent one only a gradient that
  // is not clearly negative.
  auto converged = [&] {
    for (int j = 0; j < m; ++j) {
      if (r.beta[j] > 0.0 && std::fabs(g[j]) > tol) return false;
      if (r.beta[j] == 0.0 && g[j] < -tol) return false;
    }
    return true;
  };
  gradient(r.beta);
  r.converged = converged();
  while (!r.converged && r.iterations < maxit) {
    ++r.iterations;
    std::array<bool, kMaxPhases> active{};
    // Absent phases with a negative gradient join, since adding them lowers Q. The set is rebuilt
    // in every iteration, so a phase that vanished earlier can come back.
    for (int j = 0; j < m; ++j) active[j] = r.beta[j] > 0.0 || g[j] < 0.0;
    std::array<double, kMaxPhases> d{};
    // β and g stay fixed over the attempts and only the set shrinks. Each repeat has removed at
    // least one phase, so kMaxPhases attempts are enough.
    for (int attempt = 0; attempt < kMaxPhases; ++attempt) {
      int idx[kMaxPhases], n = 0;
      for (int j = 0; j < m; ++j)
        if (active[j]) idx[n++] = j;
      // H d = -g on the active set, column-stored for the host's solver.
      double h[kMaxPhases * kMaxPhases] = {}, step[kMaxPhases] = {}, work[kMaxPhases] = {};
      // Rows and columns are numbered by position in idx, but the column stride stays kMaxPhases
      // even for a smaller n; the solver gets that stride as its leading dimension.
      for (std::size_t i = 0; i < z.size(); ++i) {
        double di = 0.0;
        for (int j = 0; j < m; ++j) di += r.beta[j] * e[i][j];
        for (int a = 0; a < n; ++a)
          for (int b = 0; b < n; ++b) h[b * kMaxPhases + a] += z[i] * e[i][idx[a]] * e[i][idx[b]] / (di * di);
      }
      double trace = 0.0;
      for (int a = 0; a < n; ++a) trace += h[a * kMaxPhases + a];
      for (int a = 0; a < n; ++a) {
        // Proportional weights make H singular, as in {{1, 1}, {1, 1}}. The shift, here 2e-13 on
        // the diagonal, keeps the system solvable, and scaling it by the trace keeps it negligible
        // beside H.
        h[a * kMaxPhases + a] += 1e-13 * trace;  // phases with proportional weights
        step[a] = -g[idx[a]];
      }
      d = {};
      if (n > 0) {
        // The solution replaces the right-hand side in step. An entry that is not finite leaves
        // that phase's move at zero.
        NMK_LINEQ(h, kMaxPhases, n, step, work);
        for (int a = 0; a < n; ++a)
          if (std::isfinite(step[a])) d[idx[a]] = step[a];
      }
      // A phase at zero that the step would make negative leaves the set.
      bool dropped = false;
      for (int j = 0; j < m; ++j)
        if (active[j] && r.beta[j] == 0.0 && d[j] < 0.0) {
          active[j] = false;
          dropped = true;
        }
      if (!dropped) break;
    }
    // Shortens the step so that no present phase goes below zero: with β = 0.2 and d = -0.5, t
    // becomes 0.4 and the phase ends at zero.
    double t = 1.0;
    for (int j = 0; j < m; ++j)
      if (d[j] < 0.0 && r.beta[j] > 0.0) t = std::min(t, -r.beta[j] / d[j]);
    const double q0 = objective(z, e, m, r.beta);
    std::array<double, kMaxPhases> next{};
    // Halves the step until Q no longer rises. If no trial passes, next keeps the last and
    // shortest one.
    for (int halving = 0; halving < 60; ++halving, t *= 0.5) {
      for (int j = 0; j < m; ++j) {
        next[j] = r.beta[j] + t * d[j];
        // Rounding can leave a vanishing phase at something like 1e-17. It is set to exactly zero,
        // because the active set and the convergence test tell absent phases by equality with 0.0.
        if (next[j] < 1e-15 * std::fabs(d[j]) || next[j] < 0.0) next[j] = 0.0;
      }
      if (objective(z, e, m, next) <= q0) break;
    }
    r.beta = next;
    gradient(r.beta);
    r.converged = converged();
  }
  return r;
}

// The result areas, laid out for `cap` packed components and reused while
// they are large enough.  Positions start past 1 on purpose.
void result_areas(i32 need) {
  auto& f = state().flash;
  // The block positions depend on the capacity, not on the number of components packed, so flashes
  // with fewer components reuse the same layout.
  if (f.real_area != 0 && need <= f.capacity) return;
  f.capacity = std::max<i32>(need, std::max<i32>(ncomp(), 1));
  // Seven blocks of `cap` reals start at position 3, so the last ends at 2 + 7·cap. For cap = 2
  // that is position 16 of 19 allocated.
  f.real_area = alloc_reals(3 + 7 * f.capacity + 2);
  f.int_area = alloc_ints(5 + f.capacity + 1);
}

// Positions count from 1 relative to the area's base: element k of a block is at B(base + position
// + k - 1). `components` refers to the integer area, the others to the real area.
struct Positions {
  i32 liquid, liquid1, liquid2, vapour, liquid3, further1, further2, components;
};
Positions positions(i32 cap) {
  // The values are matched to the fields by order alone, so a reordered struct needs the same
  // change here.
  return Positions{3, 3 + cap, 3 + 2 * cap, 3 + 3 * cap, 3 + 4 * cap, 3 + 5 * cap, 3 + 6 * cap, 5};
}
constexpr i32 kFurtherShift = 4;  // CVK_STWORK word 25

// Must follow result_areas, which may move the areas and change the capacity that the positions
// are derived from.
void write_positions(i32 n) {
  auto& f = state().flash;
  const Positions p = positions(f.capacity);
  host::Area work(WDL_STWKWK);
  work.word(1) = real_loc(f.real_area);
  work.word(2) = int_loc(f.int_area);
  work.word(3) = n;
  host::Area st(CVK_STWORK);
  st.word(16) = p.liquid;
  st.word(17) = p.liquid1;
  st.word(18) = p.liquid2;
  st.word(19) = p.vapour;
  st.word(103) = p.liquid3;
  st.word(25) = kFurtherShift;
  // These two positions are stored less the shift, so a reader recovers them as word + shift - 1.
  // With cap = 3, further1 is 18, the word holds 15, and 15 + 4 - 1 = 18.
  st.word(7) = p.further1 - kFurtherShift + 1;
  st.word(8) = p.further2 - kFurtherShift + 1;
  st.word(26) = p.components;
  for (int e = 1; e <= 16; ++e)
    st.real(host::stwork::kFirstPhaseResult + e - 1) = f.phase_reals[static_cast<std::size_t>(e - 1)];
}

}  // namespace

// Looks only at the guard values directly behind the stream; a write that lands beyond them goes
// unnoticed. With no scratch stream yet the answer is true.
bool scratch_stream_intact() {
  auto& f = state().flash;
  if (f.scratch == 0) return true;
  const i32 L = real_loc(f.scratch);
  for (int g = 1; g <= kScratchGuards; ++g)
    if (host::B(L + f.scratch_size + g) != kGuardValue) return false;
  return true;
}
i32 scratch_stream_location() {
  auto& f = state().flash;
  return f.scratch == 0 ? 0 : real_loc(f.scratch) + 1;
}

}  // namespace hostsim

using hostsim::i32;

extern "C" {

void DVX_FLASH(double* s, const void* sub1, const void* sub2, const void* sub3, const i32& kop,
               const i32& type, const i32& nphase, const i32& mode8, const i32& maxit,
               const double& tol, const double& spec1, const double& spec2, const double& estimate,
               const i32& level1, const i32& level2, const i32& mode16, const i32& mode17,
               double* rwork, i32* iwork, i32& status) {
  namespace host = trv::host;
  auto& st = hostsim::state();
  auto& f = st.flash;
  const i32 n = hostsim::ncomp();
  const i32 nattr = hostsim::attribute_values();
  if (!f.bracket_open) hostsim::protocol_error("DVX_FLASH outside WDL_PPENT/WDL_PPEXT");

  hostsim::FlashCall call;
  // Copied before the results go into s, so the record keeps the state elements as the caller
  // passed them.
  call.feed.assign(s, s + (n + 9 + nattr));
  call.stream = s;
  call.substream[0] = sub1;
  call.substream[1] = sub2;
  call.substream[2] = sub3;
  call.kop = kop;
  call.type = type;
  call.nphase = nphase;
  call.mode8 = mode8;
  call.maxit = maxit;
  call.tol = tol;
  call.spec1 = spec1;
  call.spec2 = spec2;
  call.estimate = estimate;
  call.level1 = level1;
  call.level2 = level2;
  call.mode16 = mode16;
  call.mode17 = mode17;
  call.rwork = rwork;
  call.iwork = iwork;
  call.kbase = host::kbase_area().word(1);
  call.scratch_set_up = f.seth_location != 0 && s == host::b_address(f.seth_location);

  // Packed components: those with flow.
  std::vector<i32> idx;
  std::vector<double> z;
  double total = 0.0;
  // Zero and negative flows are left out of both the packing and the total. Flows {2, 0, 6} give
  // idx = {1, 3}, total = 8 and z = {0.25, 0.75}.
  for (i32 c = 1; c <= n; ++c)
    if (s[c - 1] > 0.0) {
      idx.push_back(c);
      total += s[c - 1];
    }
  for (i32 c : idx) z.push_back(s[c - 1] / total);
  const i32 np = static_cast<i32>(idx.size());
  hostsim::result_areas(np);
  hostsim::write_positions(np);
  // The bases are read after result_areas, since an enlarged area has a new location.
  const i32 rb = hostsim::real_loc(f.real_area), ibs = hostsim::int_loc(f.int_area);
  const hostsim::Positions p = hostsim::positions(f.capacity);
  for (i32 k = 1; k <= np; ++k) host::IB(ibs + p.components + k - 1) = idx[static_cast<std::size_t>(k - 1)];

  const bool type_ok = type == 2;
  const bool phases_ok = nphase >= 2 && nphase <= 4;
  // A rejected phase count falls back to two, which keeps the loops below inside the four-entry
  // arrays.
  const int m = phases_ok ? nphase : 2;
  std::vector<hostsim::Weights> e;
  for (i32 c : idx) {
    auto it = f.weights.find(c);
    hostsim::Weights w{1.0, 1.0, 1.0, 1.0};
    if (it == f.weights.end()) {
      hostsim::protocol_error("DVX_FLASH: no equilibrium weights for component " + std::to_string(c));
    } else {
      w = {it->second.vapour, it->second.liquid1, it->second.liquid2, it->second.liquid3};
      bool any = false;
      // Only the phases being flashed count: a component whose sole weight is for liquid 3 has
      // none in a two-phase flash. The equal weights put in its place keep D positive.
      for (int j = 0; j < m; ++j) any = any || w[j] > 0.0;
      if (!any) {
        hostsim::protocol_error("DVX_FLASH: component " + std::to_string(c) +
                                " has no positive weight among the phases flashed");
        w = {1.0, 1.0, 1.0, 1.0};
      }
    }
    e.push_back(w);
  }

  hostsim::Equilibrium eq;
  // An empty feed counts as converged with no phase amounts, so it is not reported as a failure.
  if (type_ok && phases_ok && np > 0) eq = hostsim::minimise(z, e, m, maxit, tol);
  else if (np == 0) eq.converged = true;
  // Within the tolerance Σ β differs from 1 by about ∂Q/∂β: the amounts are
  // reported as fractions of the feed, and the compositions taken with them
  // (x = z e / Σ β e), so that the phases hold the feed exactly.
  double beta_sum = 0.0;
  for (int j = 0; j < m; ++j) beta_sum += eq.beta[j];
  if (beta_sum > 0.0)
    for (int j = 0; j < m; ++j) eq.beta[j] /= beta_sum;
  call.iterations = eq.iterations;
  // A rejected type outranks a rejected phase count, then comes missing convergence; the status
  // set by fail_flashes is used last.
  status = !type_ok ? hostsim::kFlashTypeRejected
           : !phases_ok ? hostsim::kFlashPhasesRejected
           : !eq.converged ? hostsim::kFlashNotConverged
           : f.fail_status;
  call.status = status;

  // The liquids as reported: reported liquid r is computed liquid order[r-1].
  std::array<int, hostsim::kMaxPhases> phase{0, 1, 2, 3};
  // Slot 0 stays the vapour. For three phases the order {2, 1} gives phase = {0, 2, 1, 3}; an
  // order of another length leaves the computed order in place.
  if (static_cast<int>(f.liquid_order.size()) == m - 1)
    for (int r = 1; r < m; ++r) phase[r] = f.liquid_order[static_cast<std::size_t>(r - 1)];

  // Compositions by packed position, per reported phase.
  std::vector<std::array<double, hostsim::kMaxPhases>> x(static_cast<std::size_t>(np));
  std::array<double, hostsim::kMaxPhases> sum{};
  // D is zero for a rejected flash, and the compositions are then zero rather than a division by
  // zero.
  for (i32 k = 0; k < np; ++k) {
    double d = 0.0;
    for (int j = 0; j < m; ++j) d += eq.beta[j] * e[k][j];
    for (int r = 0; r < m; ++r) {
      const int j = phase[r];
      x[k][r] = d > 0.0 ? z[k] * e[k][j] / d : 0.0;
      sum[r] += x[k][r];
    }
  }
  std::array<double, hostsim::kMaxPhases> beta{};
  for (int r = 0; r < m; ++r) beta[r] = (type_ok && phases_ok) ? eq.beta[phase[r]] : 0.0;
  for (int r = 0; r < m; ++r)  // absent phases: incipient composition, normalised
    if (beta[r] == 0.0 && sum[r] > 0.0)
      for (i32 k = 0; k < np; ++k) x[k][r] /= sum[r];
  double liquid_amount = 0.0;
  for (int r = 1; r < m; ++r) liquid_amount += beta[r];

  for (i32 k = 1; k <= np; ++k) {
    const auto& xk = x[static_cast<std::size_t>(k - 1)];
    double xl = 0.0;
    // The overall liquid is the amount-weighted mean: amounts 0.2 and 0.4 with fractions 0.9 and
    // 0.3 give (0.18 + 0.12) / 0.6 = 0.5. Without any liquid, the incipient composition of liquid
    // 1 stands in.
    if (liquid_amount > 0.0) {
      for (int r = 1; r < m; ++r) xl += beta[r] * xk[r];
      xl /= liquid_amount;
    } else {
      xl = xk[1];
    }
    host::B(rb + p.liquid + k - 1) = xl;
    host::B(rb + p.vapour + k - 1) = xk[0];
    host::B(rb + p.liquid1 + k - 1) = xk[1];
    host::B(rb + p.liquid2 + k - 1) = m > 2 ? xk[2] : 0.0;
    host::B(rb + p.liquid3 + k - 1) = m > 3 ? xk[3] : 0.0;
    host::B(rb + p.further1 + k - 1) = xl > 0.0 ? xk[0] / xl : 0.0;                 // K = y/x
    host::B(rb + p.further2 + k - 1) = m > 2 && xk[2] > 0.0 ? xk[1] / xk[2] : 0.0;  // x1/x2
  }

  const double t = spec1, pres = spec2;
  host::Area work(WDL_STWKWK);
  work.real_at_byte(32) = t;
  work.real_at_byte(40) = pres;
  work.real_at_byte(48) = beta[0];
  // Shares of the total liquid, not of the feed: β = {0.4, 0.2, 0.4} gives 1/3 here and 2/3 below.
  // With no liquid, liquid 1 counts as the whole.
  work.real_at_byte(64) = liquid_amount > 0.0 ? beta[1] / liquid_amount : 1.0;
  work.real_at_byte(240) = liquid_amount > 0.0 && m > 2 ? beta[2] / liquid_amount : 0.0;

  // Index n + 1 is stream element NCC + 2. The component flows stay untouched, as the attribute
  // split below still divides by them.
  s[n + 1] = t;
  s[n + 2] = pres;
  s[n + 3] = f.state_value;
  s[n + 4] = beta[0];
  s[n + 5] = 1.0 - beta[0];

  // The phases, with the feed's attributes shared in proportion to the flow
  // of the component that carries them.
  std::vector<i32> owner(static_cast<std::size_t>(nattr), 0);
  for (i32 c = 1; c <= n; ++c)
    for (const auto& a : st.attrs[static_cast<std::size_t>(c - 1)])
      for (int kk = 1; kk <= a.nelem; ++kk) {
        // With n = 3, an attribute at pos 12 has its first element at 12 + 1 - 12 = 1. Elements
        // outside the section are skipped, and those no component claims keep owner 0 and get a
        // zero share.
        const i32 el = a.pos + kk - (n + 9);  // 1-based in the attribute section
        if (el >= 1 && el <= nattr) owner[static_cast<std::size_t>(el - 1)] = c;
      }
  for (int r = 0; r < m; ++r) {
    hostsim::FlashPhase ph;
    ph.beta = beta[r];
    ph.x.assign(static_cast<std::size_t>(n), 0.0);
    ph.flows.assign(static_cast<std::size_t>(n), 0.0);
    for (i32 k = 1; k <= np; ++k) {
      const i32 c = idx[static_cast<std::size_t>(k - 1)];
      ph.x[static_cast<std::size_t>(c - 1)] = x[static_cast<std::size_t>(k - 1)][r];
      ph.flows[static_cast<std::size_t>(c - 1)] = total * beta[r] * x[static_cast<std::size_t>(k - 1)][r];
    }
    ph.attributes.assign(static_cast<std::size_t>(nattr), 0.0);
    // An attribute of 10 on a component with flow 4 gives 2.5 to a phase carrying 1 of it. The
    // phase flows add up to the feed, so the shares add up to the feed's attribute.
    for (i32 el = 1; el <= nattr; ++el) {
      const i32 c = owner[static_cast<std::size_t>(el - 1)];
      const double feed = c > 0 ? s[c - 1] : 0.0;
      if (feed > 0.0)
        ph.attributes[static_cast<std::size_t>(el - 1)] =
            s[n + 9 + el - 1] * ph.flows[static_cast<std::size_t>(c - 1)] / feed;
    }
    call.phases.push_back(std::move(ph));
  }
  // The most recent calls only: a reactor integration flashes at every rate
  // evaluation.
  constexpr std::size_t kKept = 64;
  // The oldest record goes first, so the log stays in call order with the latest at the back.
  if (f.calls.size() == kKept) f.calls.erase(f.calls.begin());
  f.calls.push_back(std::move(call));
}

// A zero total gives zero fractions. The sum is complete before x is written, so s and x may be
// the same array.
void DVX_NORMX(const double* s, double* x, const i32& n, double& total) {
  total = 0.0;
  for (i32 i = 0; i < n; ++i) total += s[i];
  for (i32 i = 0; i < n; ++i) x[i] = total != 0.0 ? s[i] / total : 0.0;
}

// The scratch stream on the stream-structure record: NCC + 9 + attribute
// values, element j at B(s + j - 1), followed by guard values.
void CVK_SDUMMY(i32& loc, i32& s, double* /*x*/) {
  namespace host = trv::host;
  auto& f = hostsim::state().flash;
  if (loc != WDL_LOCATI(f.structure_record))
    hostsim::protocol_error("CVK_SDUMMY: not the stream-structure record of root word 173");
  const i32 size = hostsim::ncomp() + 9 + hostsim::attribute_values();
  // The stream is reallocated only when its size changes; otherwise its location stays the same
  // and its old contents remain until CVK_SMISS resets them.
  if (f.scratch == 0 || f.scratch_size != size) {
    f.scratch = hostsim::alloc_reals(size + hostsim::kScratchGuards);
    f.scratch_size = size;
  }
  const i32 L = hostsim::real_loc(f.scratch);
  // The guards are renewed at every call, so scratch_stream_intact has to be asked before the next
  // CVK_SDUMMY or an earlier overrun is lost.
  for (int g = 1; g <= hostsim::kScratchGuards; ++g) host::B(L + size + g) = hostsim::kGuardValue;
  s = L + 1;
  f.seth_location = 0;
}

void CVK_SMISS(const i32& loc, const i32& s) {
  namespace host = trv::host;
  auto& f = hostsim::state().flash;
  if (loc != WDL_LOCATI(f.structure_record) || s != hostsim::scratch_stream_location()) {
    hostsim::protocol_error("CVK_SMISS: not the scratch stream of CVK_SDUMMY");
    return;
  }
  const i32 n = hostsim::ncomp();
  const double rmiss = trv::host::rmiss();
  // With n = 3, elements 5 to 12 become missing, while the flows, element 4 and the attributes
  // from 13 on become zero. The loop stops at the stream's size and leaves the guards alone.
  for (i32 j = 1; j <= f.scratch_size; ++j)
    host::B(s + j - 1) = (j >= n + 2 && j <= n + 9) ? rmiss : 0.0;
  f.seth_location = 0;
}

void CVK_SETH(const i32& s, const i32& /*a*/, const i32& /*b*/, const i32& /*c*/, const i32& /*d*/) {
  auto& f = hostsim::state().flash;
  if (s != hostsim::scratch_stream_location())
    hostsim::protocol_error("CVK_SETH: not the scratch stream of CVK_SDUMMY");
  // DVX_FLASH compares its stream's address with this location to fill scratch_set_up.
  f.seth_location = s;
}

}  // extern "C"
