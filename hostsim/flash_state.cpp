// The emulated host's molar volumes (saldor), its last flash and the
// stream packing and attribute update of corvik.
#include <algorithm>
#include <string>

#include "host/corvik.h"
#include "host/saldor.h"
#include "host/wendal.h"
#include "hostsim/flash_state.h"
#include "hostsim/state.h"

namespace hostsim {
namespace host = trv::host;
using detail::state;

void set_liquid_volume(i32 c, double vm, double dvdt) {
  state().liquid_volume[c] = vm;
  state().liquid_volume_slope[c] = dvdt;
}

void set_volume_status(i32 status) { state().volume_status = status; }

void set_last_flash(const LastFlash& f) {
  const auto n = static_cast<i32>(f.components.size());
  if (f.liquid.size() != f.components.size() ||
      (!f.vapour.empty() && f.vapour.size() != f.components.size()))
    protocol_error("set_last_flash: one mole fraction per packed component");
  // Real work area: the liquid from position 1, the vapour after it.
  const i32 reals = alloc_reals(2 * n + 1);
  const i32 ints = alloc_ints(n + 1);
  const i32 rb = real_loc(reals);
  const i32 ibs = int_loc(ints);
  for (i32 i = 1; i <= n; ++i) {
    host::B(rb + i) = f.liquid[static_cast<std::size_t>(i - 1)];
    if (!f.vapour.empty()) host::B(rb + n + i) = f.vapour[static_cast<std::size_t>(i - 1)];
    host::IB(ibs + i) = f.components[static_cast<std::size_t>(i - 1)];
  }
  host::Area work(WDL_STWKWK);
  work.word(1) = rb;
  work.word(2) = ibs;
  work.word(3) = n;
  work.real_at_byte(48) = f.vapour_fraction;
  host::Area stwork(CVK_STWORK);
  stwork.word(16) = 1;      // liquid
  stwork.word(19) = n + 1;  // vapour
  stwork.word(26) = 1;      // packed component numbers
}

int attribute_update_calls() { return state().caupdt_calls; }
const std::vector<VolumeCall>& volume_calls() { return state().volume_calls; }

}  // namespace hostsim

using hostsim::i32;

namespace {

void record(bool vapour, const double& t, const double& p, const double* x, i32 n, const i32* idx,
            i32 kop, i32 kdiag, i32 kcal) {
  hostsim::VolumeCall c;
  c.vapour = vapour;
  c.t = t;
  c.p = p;
  for (i32 i = 0; i < n; ++i) {
    c.components.push_back(idx[i]);
    c.x.push_back(x[i]);
  }
  c.kop = kop;
  c.kdiag = kdiag;
  c.kcal = kcal;
  // The most recent calls only: a reactor integration calls for a volume at
  // every rate evaluation.
  auto& calls = hostsim::state().volume_calls;
  constexpr std::size_t kKept = 64;
  if (calls.size() == kKept) calls.erase(calls.begin());
  calls.push_back(std::move(c));
}

}  // namespace

extern "C" {

// Ideal mixing of the pure-liquid molar volumes set by the test.
void SLD_VOLL(const double& t, const double& p, const double* x, const i32& n, const i32* idx,
              const i32& kop, const i32& kdiag, const i32& kcal, double& vm, double& dvm,
              i32& kerr) {
  record(false, t, p, x, n, idx, kop, kdiag, kcal);
  auto& volumes = hostsim::state().liquid_volume;
  auto& slopes = hostsim::state().liquid_volume_slope;
  double sx = 0.0, sv = 0.0, sd = 0.0;
  for (i32 i = 0; i < n; ++i) {
    auto it = volumes.find(idx[i]);
    if (it == volumes.end()) {
      hostsim::protocol_error("SLD_VOLL: no liquid volume for component " + std::to_string(idx[i]));
      continue;
    }
    const double slope = slopes[idx[i]];
    sx += x[i];
    sv += x[i] * (it->second + slope * (t - 298.15));
    sd += x[i] * slope;
  }
  vm = sx > 0.0 ? sv / sx : 0.0;
  dvm = sx > 0.0 ? sd / sx : 0.0;
  kerr = hostsim::state().volume_status;
}

// The ideal gas with the host's gas constant.
void SLD_VOLV(const double& t, const double& p, const double* x, const i32& n, const i32* idx,
              const i32& kop, const i32& kdiag, const i32& kcal, double& vm, double& dvm,
              i32& kerr) {
  record(true, t, p, x, n, idx, kop, kdiag, kcal);
  double sx = 0.0;
  for (i32 i = 0; i < n; ++i) sx += x[i];
  const double r = hostsim::config().gas_constant;
  const bool gas = sx > 0.0 && p > 0.0;
  vm = gas ? r * t / p : 0.0;
  dvm = gas ? r / p : 0.0;
  kerr = hostsim::state().volume_status;
}

// Packs the components present in the stream (flow above zero) with their
// mole fractions.
void CVK_CPACK(const double* s, i32& n, i32* idx, double* x, double* /*f*/) {
  const i32 ncc = trv::host::ncomp();
  double total = 0.0;
  for (i32 c = 1; c <= ncc; ++c)
    if (s[c - 1] > 0.0) total += s[c - 1];
  n = 0;
  if (!(total > 0.0)) return;
  for (i32 c = 1; c <= ncc; ++c)
    if (s[c - 1] > 0.0) {
      idx[n] = c;
      x[n] = s[c - 1] / total;
      ++n;
    }
}

void CVK_UNPACK(const double* xp, const i32& n, const i32* idx, double* x) {
  for (i32 i = 0; i < n; ++i) x[idx[i] - 1] = xp[i];
}

void CVK_CAUPDT(double* /*s*/, void* /*a2*/, void* /*a3*/, void* /*a4*/) {
  ++hostsim::state().caupdt_calls;
}

}  // extern "C"
