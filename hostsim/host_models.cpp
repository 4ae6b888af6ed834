// The emulated host's pure-component property models for conventional
// components (morvath's vapour pressure, ideal gas and heat of
// vaporisation; kembra's equation-of-state departure), each a closed form.
#include <cmath>
#include <string>

#include "host/felgra.h"
#include "host/kembra.h"
#include "host/morvath.h"
#include "host/wendal.h"
#include "hostsim/state.h"

namespace hostsim {
namespace host = trv::host;
using detail::state;

namespace {

constexpr double kT0 = 298.15;

template <class T>
const T& model_of(const std::map<i32, T>& m, i32 c, const char* routine) {
  static const T none{};
  auto it = m.find(c);
  if (it == m.end()) {
    protocol_error(std::string(routine) + ": no model for component " + std::to_string(c));
    return none;
  }
  return it->second;
}

// The WDL_IPOFF1 array and data set an argument address starts.
HostArray array_at(const void* p) {
  const auto* at = static_cast<const unsigned char*>(p);
  for (const auto& [key, param] : state().params) {
    if (key.first != WDL_IPOFF1 || param.pair) continue;
    const i32 o = host::Area(WDL_IPOFF1).word(key.second);
    if (o == 0) continue;
    const auto* first = reinterpret_cast<const unsigned char*>(host::b_address(std::int64_t{o} + 1));
    const long per_set = static_cast<long>(ncomp()) * param.shape.per;
    const long bytes = at - first;
    if (bytes < 0 || bytes % (8 * per_set) != 0) continue;
    const long set = bytes / (8 * per_set) + 1;
    if (set <= param.shape.sets) return {key.second, static_cast<int>(set)};
  }
  return {};
}

bool is_id_table(const i32* ids) { return ids == id_table(); }

HostModelCall& record(const char* name, i32 n, const i32* idx, std::vector<i32> codes, i32 nset,
                      double t) {
  HostModelCall c;
  c.name = name;
  c.n = n;
  for (i32 i = 0; i < n; ++i) c.idx.push_back(idx[i]);
  c.codes = std::move(codes);
  c.nset = nset;
  c.t = t;
  state().host_model_calls.push_back(std::move(c));
  return state().host_model_calls.back();
}

struct LnPsat {
  double v, d, d2;
};
LnPsat ln_psat(i32 c, double t, const char* routine) {
  const Antoine& a = model_of(state().antoine, c, routine);
  const double u = t + a.c;
  return {a.a - a.b / u, a.b / (u * u), -2.0 * a.b / (u * u * u)};
}

bool value(i32 code) { return code == 1 || code == 3; }
bool slope(i32 code) { return code == 2 || code == 3; }

}  // namespace

void set_vapour_pressure(i32 c, const Antoine& p) { state().antoine[c] = p; }
void set_ideal_gas(i32 c, const IdealGas& g) { state().ideal_gas[c] = g; }
void set_virial(i32 c, const Virial& v) { state().virial[c] = v; }
const std::vector<HostModelCall>& host_model_calls() { return state().host_model_calls; }

}  // namespace hostsim

using hostsim::i32;

extern "C" {

void MRV_PL001(const double& t, const i32& n, const i32* idx, const i32& nset, const i32& code,
               const i32& /*kdiag*/, double* lnp, double* dlnp) {
  hostsim::record("MRV_PL001", n, idx, {code}, nset, t);
  for (i32 i = 0; i < n; ++i) {
    const auto l = hostsim::ln_psat(idx[i], t, "MRV_PL001");
    if (hostsim::value(code)) lnp[i] = l.v;
    if (hostsim::slope(code)) dlnp[i] = l.d;
  }
}

void MRV_IDLGAS(const double& t, const double& /*x*/, const i32& n, const i32* idx,
                const i32& /*kdiag*/, const i32& one, const i32& kh, const i32& ks, const i32& kg,
                const i32& k4, const i32& k5, const i32& k6, double& h, double& s, double& g,
                double& dh, double& ds, double& dg, double& /*r7*/, double& /*r8*/,
                double& /*r9*/, double& /*r10*/, double& /*r11*/, double& /*r12*/, i32& status) {
  hostsim::record("MRV_IDLGAS", n, idx, {one, kh, ks, kg, k4, k5, k6}, 0, t);
  status = 0;
  if (n != 1) hostsim::protocol_error("MRV_IDLGAS: one component expected");
  const auto& m = hostsim::model_of(hostsim::state().ideal_gas, idx[0], "MRV_IDLGAS");
  const double hv = m.h298 + m.cp * (t - hostsim::kT0);
  const double sv = m.s298 + m.cp * std::log(t / hostsim::kT0);
  if (hostsim::value(kh)) h = hv;
  if (hostsim::slope(kh)) dh = m.cp;
  if (hostsim::value(ks)) s = sv;
  if (hostsim::slope(ks)) ds = m.cp / t;
  if (hostsim::value(kg)) g = hv - t * sv;
  if (hostsim::slope(kg)) dg = -sv;
}

void MRV_DHVL01(const double& t, const i32& n, const i32* idx, const i32& nset, const i32& /*kdiag*/,
                const i32& kcal, const double* a89, const double* a86, const double* a428,
                const double* a416, const double* a414, const double* a85, const double* a608,
                const i32* ids, double& dhvap, double& ddhvap, const double* a769,
                const double* a801, const i32& dim) {
  auto& c = hostsim::record("MRV_DHVL01", n, idx, {kcal, dim}, nset, t);
  for (const double* a : {a89, a86, a428, a416, a414, a85, a608, a769, a801})
    c.arrays.push_back(hostsim::array_at(a));
  c.ids = hostsim::is_id_table(ids);
  const double r = trv::host::gas_constant();
  const auto l = hostsim::ln_psat(idx[0], t, "MRV_DHVL01");
  if (hostsim::value(kcal)) dhvap = r * t * t * l.d;
  if (hostsim::slope(kcal)) ddhvap = r * (2.0 * t * l.d + t * t * l.d2);
}

void KMB_ES01A(const double& t, const double& p, const i32& n, const i32* idx, const i32& kvl,
               const i32& kphi, const i32& kh, const i32& ks, const i32& kg, const i32& kv,
               const i32& nset, const i32& /*kdiag*/, i32& status, const i32* ids, const double* a416,
               const double* a326, const double* a136, const double* a143, const double* a614,
               double& /*phi*/, double& h, double& /*s*/, double& /*g*/, double& /*v*/,
               double& /*dphi*/, double& dh, double& /*ds*/, double& /*dg*/, double& /*dv*/,
               double& /*r11*/, double& /*r12*/) {
  auto& c = hostsim::record("KMB_ES01A", n, idx, {kvl, kphi, kh, ks, kg, kv}, nset, t);
  c.p = p;
  for (const double* a : {a416, a326, a136, a143, a614}) c.arrays.push_back(hostsim::array_at(a));
  c.ids = hostsim::is_id_table(ids);
  status = 0;
  if (kvl != 1) hostsim::protocol_error("KMB_ES01A: only the vapour root is emulated");
  const auto& m = hostsim::model_of(hostsim::state().virial, idx[0], "KMB_ES01A");
  const double b = m.b0 + m.b1 / t + m.b2 / (t * t);
  const double db = -m.b1 / (t * t) - 2.0 * m.b2 / (t * t * t);
  const double d2b = 2.0 * m.b1 / (t * t * t) + 6.0 * m.b2 / (t * t * t * t);
  if (hostsim::value(kh)) h = p * (b - t * db);
  if (hostsim::slope(kh)) dh = -p * t * d2b;
}

}  // extern "C"

namespace hostsim {
namespace {

// α of the alpha function's forms, with its first two temperature
// derivatives.  q = 1 - √(T/Tc): dq/dT = -1/(2√(T Tc)), d²q/dT² = 1/(4T√(T Tc)).
struct Alpha {
  double v, d, d2;
};
Alpha polynomial_alpha(double t, double tc, double c1, double c2, double c3) {
  const double root = std::sqrt(t * tc);
  const double q = 1.0 - std::sqrt(t / tc), dq = -0.5 / root, d2q = 0.25 / (t * root);
  const double v = 1.0 + q * (c1 + q * (c2 + q * c3));
  const double dv = c1 + q * (2.0 * c2 + 3.0 * q * c3);
  const double d2v = 2.0 * c2 + 6.0 * q * c3;
  return {v, dv * dq, d2v * dq * dq + dv * d2q};
}

}  // namespace
}  // namespace hostsim

extern "C" {

void KMB_ESALFA(const double& t, const double& /*p*/, const i32& n, const i32* idx, double* alpha,
                double* dalpha, double* d2alpha, const i32& option, const i32& /*kdiag*/,
                const i32* ids, const i32* /*iarr*/, const i32* /*model*/, const double* tc,
                const double* a145, const double* a516, const double* a517) {
  constexpr int kOmegaSrkWord = 322;
  // The data set is not handed over: the TCRKS slice's place in its array
  // tells which one the caller means.
  const hostsim::HostArray tcrks = hostsim::array_at(tc);
  if (tcrks.word != 424) hostsim::protocol_error("KMB_ESALFA: not handed a TCRKS slice");
  auto& c = hostsim::record("KMB_ESALFA", n, idx, {option}, tcrks.set, t);
  for (const double* a : {tc, a145, a516, a517}) c.arrays.push_back(hostsim::array_at(a));
  c.ids = hostsim::is_id_table(ids);
  if (option != 1 && option != 2)
    hostsim::protocol_error("KMB_ESALFA: option " + std::to_string(option) + " is not emulated");
  for (i32 k = 0; k < n; ++k) {
    const i32 comp = idx[k];
    const double tck = tc[comp - 1];
    hostsim::Alpha a{1.0, 0.0, 0.0};
    if (option == 1) {
      const double w = trv::host::component_param(kOmegaSrkWord, comp, 1, tcrks.set);
      const double m = 0.480 + 1.574 * w - 0.176 * w * w;
      a = hostsim::polynomial_alpha(t, tck, m, 0.0, 0.0);
    } else if (option == 2) {
      const double* k3 = a516 + 3 * (comp - 1);
      a = t > tck ? hostsim::polynomial_alpha(t, tck, k3[0], 0.0, 0.0)
                  : hostsim::polynomial_alpha(t, tck, k3[0], k3[1], k3[2]);
    }
    alpha[k] = a.v;
    dalpha[k] = a.d;
    d2alpha[k] = a.d2;
  }
}

}  // extern "C"
