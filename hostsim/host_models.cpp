// The emulated host's pure-component property models for conventional
// components (morvath's vapour pressure, ideal gas and heat of
// vaporisation; kembra's equation-of-state departure), each a closed form.
#include <cmath>
#include <initializer_list>
#include <string>

#include "host/felgra.h"
#include "host/helcon.h"
#include "host/kembra.h"
#include "host/morvath.h"
#include "host/wendal.h"
#include "hostsim/state.h"

namespace hostsim {
namespace host = trv::host;
using detail::state;

namespace {

// Reference temperature in kelvin: h298, s298 and the stored volumes hold here, so at t = kT0 the
// linear and logarithmic terms vanish and the models return the stored values.
constexpr double kT0 = 298.15;

// A component without parameters is reported through protocol_error and then answered with a
// default T, so the calling model still runs to its end and fills its outputs. The caller gets a
// reference, either into the map or to the shared default.
template <class T>
const T& model_of(const std::map<i32, T>& m, i32 c, const char* routine) {
  // Static because a reference to it outlives the call; each T has its own.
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
  // The search works backwards from a bare address: it tries each laid-out array and asks whether
  // the address is the exact start of one of its data sets. Byte pointers let an address inside an
  // element show up as a remainder.
  const auto* at = static_cast<const unsigned char*>(p);
  for (const auto& [key, param] : state().params) {
    // The key also carries the offset area, and the same word number in another area would name a
    // different array.
    if (key.first != WDL_IPOFF1) continue;
    // The offset is read from the area at each call because arrays move when they are laid out
    // again.
    const i32 o = host::Area(WDL_IPOFF1).word(key.second);
    if (o == 0) continue;
    // The offset points one element before the array, so element 1 is B(o + 1). Widening first
    // keeps the addition out of 32-bit range.
    const auto* first = reinterpret_cast<const unsigned char*>(host::b_address(std::int64_t{o} + 1));
    // Reals in one data set: with 3 components and 5 values each it is 3 · 5 = 15, while a pair
    // array with 8 values per pair takes 3 · 3 · 8 = 72.
    const long per_set =
        static_cast<long>(ncomp()) * (param.pair ? ncomp() : 1) * param.shape.per;
    const long bytes = at - first;
    // With 15 reals a set spans 120 bytes: a distance of 240 gives set 3, while 248 lies inside a
    // set and is no match.
    if (bytes < 0 || bytes % (8 * per_set) != 0) continue;
    const long set = bytes / (8 * per_set) + 1;
    // An address beyond the last set held belongs to some other storage, so the search goes on.
    if (set <= param.shape.sets) return {key.second, static_cast<int>(set)};
  }
  // Word 0 and set 0 mean that the address starts no known array.
  return {};
}

// Compares addresses, not contents: a copy of the identifier table does not count.
bool is_id_table(const i32* ids) { return ids == id_table(); }

// Every model starts here, then adds its own fields through the returned reference. That reference
// points into a growing vector, so it must not be used after another call is recorded.
HostModelCall& record(const char* name, i32 n, const i32* idx, std::vector<i32> codes, i32 nset,
                      double t) {
  HostModelCall c;
  c.name = name;
  c.n = n;
  // The component numbers are copied, so the record stays right if the caller reuses its list.
  // With n = 0 idx is not read.
  for (i32 i = 0; i < n; ++i) c.idx.push_back(idx[i]);
  c.codes = std::move(codes);
  c.nset = nset;
  c.t = t;
  state().host_model_calls.push_back(std::move(c));
  return state().host_model_calls.back();
}

// ln Psat with its first and second temperature derivatives; the second is needed for the slope of
// the heat of vaporisation.
struct LnPsat {
  double v, d, d2;
};
LnPsat ln_psat(i32 c, double t, const char* routine) {
  const Antoine& a = model_of(state().antoine, c, routine);
  const double u = t + a.c;
  // Differentiating −b/u twice gives b/u² and −2b/u³. With a = 20, b = 3000, c = −50 and t = 350,
  // u is 300, so v = 10, d = 0.0333 and d2 = −0.000222. The sum t + c must not be zero.
  return {a.a - a.b / u, a.b / (u * u), -2.0 * a.b / (u * u * u)};
}

// Calculation codes: 1 asks for the value, 2 for the temperature derivative, 3 for both. Under
// another code neither test holds, and the models leave the matching outputs as they were.
bool value(i32 code) { return code == 1 || code == 3; }
bool slope(i32 code) { return code == 2 || code == 3; }

struct Ideal {
  double h, s, cp;
};
// A constant cp makes h linear and s logarithmic in t, which must be positive. With cp = 30000 and
// t = 398.15, h rises by 3.0e6 and s by about 8677 above their 298.15 K values.
Ideal ideal_gas_at(i32 c, double t, const char* routine) {
  const auto& m = model_of(state().ideal_gas, c, routine);
  return {m.h298 + m.cp * (t - kT0), m.s298 + m.cp * std::log(t / kT0), m.cp};
}
// Clausius-Clapeyron for an ideal vapour: ΔHvap = R·T²·d ln Psat/dT.
struct Vaporisation {
  double v, d;
};
Vaporisation heat_of_vaporisation(i32 c, double t, const char* routine) {
  const double r = trv::host::gas_constant();
  const auto l = ln_psat(c, t, routine);
  // The slope is the product rule on T²·(d ln Psat/dT), which is why the second derivative is
  // needed. For R = 8314.46, t = 350, d = 0.0333 and d2 = −0.000222 the value is about 3.4e7 and
  // the slope about −3.2e4.
  return {r * t * t * l.d, r * (2.0 * t * l.d + t * t * l.d2)};
}

const Solid& solid_of(i32 c, const char* routine) { return model_of(state().solid, c, routine); }

// Shared loop of the front-end models: the callback works out value and slope together, and kcal
// then decides which is stored. Results go by position in the list, not by component number: for
// idx = {7, 2}, result[0] belongs to component 7.
template <class F>
void each_component(const char* routine, i32 n, const i32* idx, i32 kcal, double* result,
                    double* dresult, F&& value_slope) {
  for (i32 i = 0; i < n; ++i) {
    // Zeroed for each component, so a callback that returns early after an error stores 0 instead
    // of the previous component's numbers.
    double v = 0.0, d = 0.0;
    value_slope(idx[i], v, d);
    // The array that was not asked for is not touched, so a caller may leave it unprepared.
    if (value(kcal)) result[i] = v;
    if (slope(kcal)) dresult[i] = d;
  }
  (void)routine;
}

// Adds to the basic record what the front ends share. The result arrays are kept as addresses and
// not read here, so they show where the caller wanted its answers, not what was written.
HostModelCall& record_front_end(const char* name, i32 n, const i32* idx, std::vector<i32> codes,
                                i32 nset, double t, i32 kdiag,
                                std::initializer_list<const double*> arrays, const i32* ids,
                                const void* result, const void* dresult) {
  auto& c = record(name, n, idx, std::move(codes), nset, t);
  c.kdiag = kdiag;
  // Resolved during the call, while the addresses still match the current layout; a later layout
  // could move the arrays.
  for (const double* a : arrays) c.arrays.push_back(array_at(a));
  c.ids = is_id_table(ids);
  c.result = result;
  c.dresult = dresult;
  return c;
}

// Added to k to mark the first element of location L_k's array; HLC_HL001 subtracts it again to
// find out which array it received.
constexpr double kMarker = 1000.0;

}  // namespace

// Entry i stands for position i + 7, so entry 0 (44) is position 7 and entry 51 (45) is position
// 58. The order must stay in step with the address list in HLC_HL001, which is compared with it
// entry by entry.
const std::vector<int>& hl001_locations() {
  // Positions 7 to 58 of HLC_HL001, as its argument list gives them.
  static const std::vector<int> k = {44, 32, 33, 40, 41, 27, 28, 42, 43, 11,  // 7-16
                                     0,  0,                                   // 17, 18
                                     5,  24, 1,  2,  3,  4,  6,  7,  8,  9,   // 19-28
                                     12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,  // 29-40
                                     25, 26, 29, 30, 31, 34, 35, 36, 37, 38, 39,      // 41-51
                                     0,  10, 47, 0,  0,  46, 45};                     // 52-58
  return k;
}

// These setters replace any earlier values of the component. The models look the values up when
// called, so a change takes effect at the next call.
void set_solid(i32 c, const Solid& v) { state().solid[c] = v; }
void set_vapour_pressure(i32 c, const Antoine& p) { state().antoine[c] = p; }
void set_ideal_gas(i32 c, const IdealGas& g) { state().ideal_gas[c] = g; }
void set_virial(i32 c, const Virial& v) { state().virial[c] = v; }
const std::vector<HostModelCall>& host_model_calls() { return state().host_model_calls; }

namespace {
constexpr int kViscosityWord = 297, kViscosityValues = 5;
// μ of component c at T from five coefficients.
double liquid_viscosity(const double* p, double t) {
  // The coefficients are A, B, C, D, E in that order. With −10, 1000, 0, 0, 0 at t = 300 the
  // exponent is −6.667 and μ about 0.00127; D = 0 removes the last term whatever E is.
  return std::exp(p[0] + p[1] / t + p[2] * std::log(t) + p[3] * std::pow(t, p[4]));
}
}  // namespace

void set_liquid_viscosity(i32 c, const LiquidViscosity& v, int set) {
  // This order is what liquid_viscosity relies on when it reads the array back.
  const double p[kViscosityValues] = {v.a, v.b, v.c, v.d, v.e};
  // Element numbers in the host's arrays start at 1, hence the e − 1 for the C++ array. The shape
  // names `set` as the number of data sets, so the set written lies within it.
  for (int e = 1; e <= kViscosityValues; ++e)
    set_param(kViscosityWord, c, p[e - 1], e, set, ParamShape{kViscosityValues, set});
}
void set_critical_mw(i32 c, double mcr) { set_param(682, c, mcr); }
void set_melt_viscosity(i32 c, const std::vector<double>& p) {
  // The shape stays at five values per component however many are given; a shorter list writes
  // just its leading elements.
  for (std::size_t e = 1; e <= p.size(); ++e)
    set_param(683, c, p[e - 1], static_cast<int>(e), 1, ParamShape{5, 1});
}
void set_solution_viscosity(i32 c, double b, double a) {
  // b is element 1 and a element 2, and both calls must state the same two-value shape.
  set_param(696, c, b, 1, 1, ParamShape{2, 1});
  set_param(696, c, a, 2, 1, ParamShape{2, 1});
}

}  // namespace hostsim

using hostsim::i32;

extern "C" {

// Returns ln Psat itself, not the pressure, and its derivative, by position in the list. The data
// set is recorded but does not select parameters: each component has one set of Antoine constants.
void MRV_PL001(const double& t, const i32& n, const i32* idx, const i32& nset, const i32& code,
               const i32& /*kdiag*/, double* lnp, double* dlnp) {
  hostsim::record("MRV_PL001", n, idx, {code}, nset, t);
  for (i32 i = 0; i < n; ++i) {
    const auto l = hostsim::ln_psat(idx[i], t, "MRV_PL001");
    if (hostsim::value(code)) lnp[i] = l.v;
    if (hostsim::slope(code)) dlnp[i] = l.d;
  }
}

// Enthalpy, entropy and Gibbs energy each have their own code, so one call may ask for, say, h
// with its slope and g without. The codes k4 to k6 are recorded and produce no output.
void MRV_IDLGAS(const double& t, const double* x, const i32& n, const i32* idx,
                const i32& kdiag, const i32& one, const i32& kh, const i32& ks, const i32& kg,
                const i32& k4, const i32& k5, const i32& k6, double* h, double* s, double* g,
                double* dh, double* ds, double* dg, double* /*r7*/, double* /*r8*/,
                double* /*r9*/, double* /*r10*/, double* /*r11*/, double* /*r12*/, i32& status) {
  auto& c = hostsim::record("MRV_IDLGAS", n, idx, {one, kh, ks, kg, k4, k5, k6}, 0, t);
  c.kdiag = kdiag;
  // The record has room for one result pair, and the enthalpy arrays stand for the call.
  c.result = h;
  c.dresult = dh;
  // The ideal gas of each component does not depend on the mixture, but
  // the host reads all N mole fractions it is handed.
  for (i32 i = 0; i < n; ++i) c.x.push_back(x[i]);
  // Stays 0 even if a component has no model; that case shows up among the protocol errors
  // instead.
  status = 0;
  for (i32 i = 0; i < n; ++i) {
    const auto m = hostsim::ideal_gas_at(idx[i], t, "MRV_IDLGAS");
    if (hostsim::value(kh)) h[i] = m.h;
    if (hostsim::slope(kh)) dh[i] = m.cp;
    if (hostsim::value(ks)) s[i] = m.s;
    if (hostsim::slope(ks)) ds[i] = m.cp / t;
    if (hostsim::value(kg)) g[i] = m.h - t * m.s;
    // Differentiating h − t·s gives cp − s − t·(cp/t); the cp terms cancel and −s remains.
    if (hostsim::slope(kg)) dg[i] = -m.s;
  }
}

// The outputs are single numbers, so the heat is worked out for idx[0], which must exist, while
// the record keeps the whole list.
void MRV_DHVL01(const double& t, const i32& n, const i32* idx, const i32& nset, const i32& /*kdiag*/,
                const i32& kcal, const double* a89, const double* a86, const double* a428,
                const double* a416, const double* a414, const double* a85, const double* a608,
                const i32* ids, double& dhvap, double& ddhvap, const double* a769,
                const double* a801, const i32& dim) {
  auto& c = hostsim::record("MRV_DHVL01", n, idx, {kcal, dim}, nset, t);
  // The order here fixes the order of the recorded arrays, which is that of the argument list with
  // the identifier table left out.
  for (const double* a : {a89, a86, a428, a416, a414, a85, a608, a769, a801})
    c.arrays.push_back(hostsim::array_at(a));
  c.ids = hostsim::is_id_table(ids);
  const auto h = hostsim::heat_of_vaporisation(idx[0], t, "MRV_DHVL01");
  if (hostsim::value(kcal)) dhvap = h.v;
  if (hostsim::slope(kcal)) ddhvap = h.d;
}

// Of the outputs, status, h and dh are written. The other property codes are recorded, but their
// outputs stay as the caller left them.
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
  // Another root is reported, yet the vapour result is still worked out below.
  if (kvl != 1) hostsim::protocol_error("KMB_ES01A: only the vapour root is emulated");
  // The virial constants of the first listed component are used, so n must be at least 1.
  const auto& m = hostsim::model_of(hostsim::state().virial, idx[0], "KMB_ES01A");
  const double b = m.b0 + m.b1 / t + m.b2 / (t * t);
  const double db = -m.b1 / (t * t) - 2.0 * m.b2 / (t * t * t);
  const double d2b = 2.0 * m.b1 / (t * t * t) + 6.0 * m.b2 / (t * t * t * t);
  // With b0 = 0.1, b1 = −300, b2 = 0, t = 300 and p = 1e5, b is −0.9 and t·db is 1.0, so h =
  // −1.9e5.
  if (hostsim::value(kh)) h = p * (b - t * db);
  // In the derivative of B − T·B' the two B' terms cancel, leaving −T·B''. The example of the
  // value gives d2b = −2.22e-5 and dh of about 667.
  if (hostsim::slope(kh)) dh = -p * t * d2b;
}

// The coefficients come from the array handed over, so the slice the caller passes decides the
// data set; nset is just recorded.
void MRV_MUL001(const double& t, const i32& n, const i32* idx, const i32& nset, const i32& /*kdiag*/,
                double* result, const double* a297, const double* a640, const i32* ids,
                const double* a298, const double* a434, const double* a772, const double* a416,
                const double* a805, const i32& dim) {
  auto& c = hostsim::record("MRV_MUL001", n, idx, {dim}, nset, t);
  for (const double* a : {a297, a640, a298, a434, a772, a416, a805})
    c.arrays.push_back(hostsim::array_at(a));
  c.ids = hostsim::is_id_table(ids);
  // Each component takes five consecutive reals, so component 3 starts at a297 + 10. The component
  // number picks the coefficients and the list position picks the result.
  for (i32 i = 0; i < n; ++i)
    result[i] = hostsim::liquid_viscosity(a297 + (idx[i] - 1) * hostsim::kViscosityValues, t);
}

void MRV_MUL202(const double& t, const double* x, const i32& n, const i32* idx, const i32& /*kdiag*/,
                double* result, const double* a416, const double* a326, const double* a306,
                const double* a314, const double* a641, const i32* ids) {
  // There is no code or data set among the arguments, so the record holds an empty code list and
  // set 0.
  auto& c = hostsim::record("MRV_MUL202", n, idx, {}, 0, t);
  for (const double* a : {a416, a326, a306, a314, a641}) c.arrays.push_back(hostsim::array_at(a));
  c.ids = hostsim::is_id_table(ids);
  c.x.assign(x, x + n);
  double ln_mu = 0.0;
  for (i32 i = 0; i < n; ++i) {
    double p[hostsim::kViscosityValues];
    // No coefficient array is handed over, so the values are fetched from the host's own storage,
    // data set 1.
    for (int e = 1; e <= hostsim::kViscosityValues; ++e)
      p[e - 1] = hostsim::param(hostsim::kViscosityWord, idx[i], e, 1);
    // The fractions are used as given, without dividing by their sum. Equal halves of 1e-3 and
    // 4e-3 give 2e-3, the geometric mean.
    ln_mu += x[i] * std::log(hostsim::liquid_viscosity(p, t));
  }
  // One value for the whole mixture; an empty list leaves the sum at 0 and gives 1.
  result[0] = std::exp(ln_mu);
}

// ---------------------------------------------------------------------------
// The host's models the property front ends call.

void MRV_VL004(const double& t, const i32& n, const i32* idx, const i32& kcal, const i32& kdiag,
               const i32& nset, const double* a416, const double* a326, const double* a14,
               const double* a364, const double* a658, const i32* ids, const double* a99,
               const double* a428, double* result, double* dresult, i32& ker, const double* a768,
               const double* a439, const double* a306, const double* a799, const i32& dim) {
  hostsim::record_front_end("MRV_VL004", n, idx, {kcal, dim}, nset, t, kdiag,
                            {a416, a326, a14, a364, a658, a99, a428, a768, a439, a306, a799}, ids,
                            result, dresult);
  ker = 0;
  auto& volumes = hostsim::state().liquid_volume;
  auto& slopes = hostsim::state().liquid_volume_slope;
  hostsim::each_component("MRV_VL004", n, idx, kcal, result, dresult, [&](i32 c, double& v, double& d) {
    // Tested before the lookups below because operator[] would insert a zero volume and make the
    // component look known from then on.
    if (!volumes.count(c)) {
      hostsim::protocol_error("MRV_VL004: no liquid volume for component " + std::to_string(c));
      return;
    }
    // A component with a volume but no slope entry gets slope 0 here, that is, a constant volume.
    v = volumes[c] + slopes[c] * (t - hostsim::kT0);
    d = slopes[c];
  });
}

void MRV_VS001(const double& t, const i32& n, const i32* idx, const i32& nset, const i32& kdiag,
               const i32& kcal, const double* a416, const double* a460, const double* a100,
               const double* a428, const i32* ids, const double* a663, double* result,
               double* dresult, const double* a798, const i32& dim) {
  hostsim::record_front_end("MRV_VS001", n, idx, {kcal, dim}, nset, t, kdiag,
                            {a416, a460, a100, a428, a663, a798}, ids, result, dresult);
  hostsim::each_component("MRV_VS001", n, idx, kcal, result, dresult, [&](i32 c, double& v, double& d) {
    // A component without solid parameters yields zeros for both results, after solid_of has
    // reported it.
    const auto& m = hostsim::solid_of(c, "MRV_VS001");
    v = m.v + m.dvdt * (t - hostsim::kT0);
    d = m.dvdt;
  });
}

void MRV_HS002(const double& t, const i32& n, const i32* idx, const i32& nset, const i32& kdiag,
               const i32& kcal, const double* a42, const double* a41, const double* a428,
               const double* a80, const double* a637, const i32* ids, const double* a589,
               const double& pref, const double* a44, const double* a45, const double* a46,
               const double* a47, const double* a48, const double* a49, const double* a50,
               double* result, double* dresult, const i32* options, const double* a802,
               const i32& dim) {
  auto& c = hostsim::record_front_end(
      "MRV_HS002", n, idx, {kcal, dim}, nset, t, kdiag,
      {a42, a41, a428, a80, a637, a589, a44, a45, a46, a47, a48, a49, a50, a802}, ids, result,
      dresult);
  c.options = options;
  // The address of the caller's own variable, since pref is a reference. A test can compare it
  // with the variable it expects the library to pass.
  c.pref = &pref;
  // The callback's component is called k because c is already the call record.
  hostsim::each_component("MRV_HS002", n, idx, kcal, result, dresult, [&](i32 k, double& v, double& d) {
    const auto& m = hostsim::solid_of(k, "MRV_HS002");
    v = m.h298 + m.cp * (t - hostsim::kT0);
    d = m.cp;
  });
}

void MRV_GS002(const double& t, const i32& n, const i32* idx, const i32& nset, const i32& kdiag,
               const i32& kcal, const double* a42, const double* a41, const double* a428,
               const double* a80, const double* a61, const double& pref, const double* a589,
               const double* a637, double* scratch, const i32* ids, const double* a44,
               const double* a45, const double* a46, const double* a47, const double* a48,
               const double* a49, const double* a50, double* result, double* dresult,
               const i32* options, const double* a802, const i32& dim) {
  auto& c = hostsim::record_front_end(
      "MRV_GS002", n, idx, {kcal, dim}, nset, t, kdiag,
      {a42, a41, a428, a80, a61, a589, a637, a44, a45, a46, a47, a48, a49, a50, a802}, ids,
      result, dresult);
  c.options = options;
  c.scratch = scratch;
  c.pref = &pref;
  hostsim::each_component("MRV_GS002", n, idx, kcal, result, dresult, [&](i32 k, double& v, double& d) {
    const auto& m = hostsim::solid_of(k, "MRV_GS002");
    // The entropy serves twice: in G = H − T·S and, with its sign changed, as the slope. At 298.15
    // K, G is h298 − 298.15·s298.
    const double s = m.s298 + m.cp * std::log(t / hostsim::kT0);
    v = m.h298 + m.cp * (t - hostsim::kT0) - t * s;
    d = -s;
  });
}

void MRV_VL202(const double& t, const double* x, const i32& n, const i32* list, const i32& kcal,
               const i32& kdiag, const i32& nset, double& v, double& dv, const double* a416,
               const double* a326, const double* a443, const double* a455, const double* a661,
               const i32* ids, const double* a364) {
  // The scalars v and dv are recorded by address, in the places where the other front ends record
  // arrays.
  auto& c = hostsim::record_front_end("MRV_VL202", n, list, {kcal}, nset, t, kdiag,
                                      {a416, a326, a443, a455, a661, a364}, ids, &v, &dv);
  auto& volumes = hostsim::state().liquid_volume;
  auto& slopes = hostsim::state().liquid_volume_slope;
  double sx = 0.0, sv = 0.0, sd = 0.0;
  for (i32 i = 0; i < n; ++i) {
    // Stored before the volume check, so the record holds all n fractions, including those of
    // components that are skipped below.
    c.x.push_back(x[i]);
    if (!volumes.count(list[i])) {
      hostsim::protocol_error("MRV_VL202: no liquid volume for component " + std::to_string(list[i]));
      // A component without a volume is left out of sx as well as of sv and sd, so the mean covers
      // the remaining components.
      continue;
    }
    sx += x[i];
    sv += x[i] * (volumes[list[i]] + slopes[list[i]] * (t - hostsim::kT0));
    sd += x[i] * slopes[list[i]];
  }
  // Dividing by the sum makes the result independent of the scale of x: fractions 0.2 and 0.3 with
  // volumes 0.1 and 0.2 give 0.08 / 0.5 = 0.16. A sum that is not positive gives 0.
  if (hostsim::value(kcal)) v = sx > 0.0 ? sv / sx : 0.0;
  if (hostsim::slope(kcal)) dv = sx > 0.0 ? sd / sx : 0.0;
}

void MRV_IDLGSF(const i32& one, i32& l1, i32& l2, i32& l3, i32& l4, i32& l5, i32& l6, i32& l7,
                i32& l8, i32& l9, i32& l10, i32& l11, i32& l12, i32& l13, i32& l14, i32& l15,
                i32& l16, i32& l17, i32& l18, i32& l19, i32& l20, i32& l21, i32& l22, i32& l23,
                i32& l24, i32& l25, i32& l26, i32& l27, i32& l28, i32& l29, i32& l30, i32& l31,
                i32& l32, i32& l33, i32& l34, i32& l35, i32& l36, i32& l37, i32& l38, i32& l39,
                i32& l40, i32& l41, i32& l42, i32& l43, i32& l44, i32& l45, i32& l46, i32& l47) {
  // Collects the 47 separate output arguments so that the loops can address L_k as out[k − 1].
  i32* out[hostsim::kEnthalpyLocations] = {
      &l1,  &l2,  &l3,  &l4,  &l5,  &l6,  &l7,  &l8,  &l9,  &l10, &l11, &l12,
      &l13, &l14, &l15, &l16, &l17, &l18, &l19, &l20, &l21, &l22, &l23, &l24,
      &l25, &l26, &l27, &l28, &l29, &l30, &l31, &l32, &l33, &l34, &l35, &l36,
      &l37, &l38, &l39, &l40, &l41, &l42, &l43, &l44, &l45, &l46, &l47};
  // A valid address for the recorder; with n = 0 nothing is read from it.
  const i32 none = 0;
  hostsim::record("MRV_IDLGSF", 0, &none, {one}, 0, 0.0);
  auto& labels = hostsim::state().enthalpy_marker_labels;
  // The arrays are made at the first call and used again by later ones, as their labels stay in
  // the host's state.
  if (labels.empty()) {
    // Each location's array: its first element is 1000 + k.
    for (int k = 1; k <= hostsim::kEnthalpyLocations; ++k) {
      const bool integer = k == 7 || k == 10;
      // The integer block needs two words because the marker goes into word 1, IB(L + 1), leaving
      // word 0 unused. A real block's element 1 is B(L + 1), so both kinds keep their marker one
      // past the location handed out.
      const i32 label = integer ? hostsim::alloc_ints(2) : hostsim::alloc_reals(1);
      labels.push_back(label);
      if (integer)
        trv::host::IB(std::int64_t{hostsim::int_loc(label)} + 1) = static_cast<i32>(hostsim::kMarker) + k;
      else
        trv::host::B(std::int64_t{hostsim::real_loc(label)} + 1) = hostsim::kMarker + k;
    }
  }
  for (int k = 1; k <= hostsim::kEnthalpyLocations; ++k) {
    // Locations are looked up from the labels at every call, since a block may have moved since
    // the last one while its label stays.
    const i32 label = labels[static_cast<std::size_t>(k - 1)];
    *out[k - 1] = (k == 7 || k == 10) ? hostsim::int_loc(label) : hostsim::real_loc(label);
  }
}

void HLC_HL001(const double& t, const i32& n, const i32* idx, const i32& nset, const i32& kdiag,
               const i32& kcal, const double* l44, const double* l32, const double* l33,
               const double* l40, const double* l41, const double* l27, const double* l28,
               const double* l42, const double* l43, const double* l11, const double* a635,
               const double* a509, const double* l5, const double* l24, const double* l1,
               const double* l2, const double* l3, const double* l4, const double* l6,
               const i32* l7, const double* l8, const double* l9, const double* l12,
               const double* l13, const double* l14, const double* l15, const double* l16,
               const double* l17, const double* l18, const double* l19, const double* l20,
               const double* l21, const double* l22, const double* l23, const double* l25,
               const double* l26, const double* l29, const double* l30, const double* l31,
               const double* l34, const double* l35, const double* l36, const double* l37,
               const double* l38, const double* l39, double* scratch, const i32* l10,
               const double* l47, double* result, double* dresult, const double* l46,
               const double* l45, const double* a801, const i32& dim801, const double* a803,
               const i32& dim803, const double* a804, const i32& dim804, const double* a800,
               const i32& dim800) {
  // No identifier table is among the arguments, hence the null pointer. The six arrays recorded
  // are the two data-set arrays at positions 17 and 18 and the four that come with dimensions.
  auto& c = hostsim::record_front_end("HLC_HL001", n, idx, {kcal, dim801, dim803, dim804, dim800},
                                      nset, t, kdiag, {a635, a509, a801, a803, a804, a800}, nullptr,
                                      result, dresult);
  c.scratch = scratch;
  // Positions 7 to 58 in order; integers where the list takes L7 and L10.
  const void* at[52] = {l44, l32, l33, l40, l41, l27, l28, l42, l43, l11, a635, a509, l5,
                        l24, l1,  l2,  l3,  l4,  l6,  l7,  l8,  l9,  l12, l13,  l14,  l15,
                        l16, l17, l18, l19, l20, l21, l22, l23, l25, l26, l29,  l30,  l31,
                        l34, l35, l36, l37, l38, l39, scratch, l10, l47, result, dresult, l46,
                        l45};
  const auto& want = hostsim::hl001_locations();
  for (std::size_t i = 0; i < 52; ++i) {
    const int k = want[i];
    if (k == 0) {
      // A 0 is stored for positions without a marked array, so that markers[i] still belongs to
      // position i + 7.
      c.markers.push_back(0);
      continue;
    }
    // L7 and L10 point to integer arrays and must be read as such; the same bytes read as a double
    // would not give 1000 + k.
    const double found = (k == 7 || k == 10)
                             ? static_cast<const i32*>(at[i])[0] - hostsim::kMarker
                             : static_cast<const double*>(at[i])[0] - hostsim::kMarker;
    c.markers.push_back(static_cast<int>(found));
    // The comparison uses the unrounded number: an element of 1044.5 would be recorded as 44 but
    // still be reported. A mismatch does not stop the call, and the enthalpies are worked out all
    // the same.
    if (found != k)
      hostsim::protocol_error("HLC_HL001: position " + std::to_string(i + 7) +
                              " does not hold the array of L" + std::to_string(k));
  }
  hostsim::each_component("HLC_HL001", n, idx, kcal, result, dresult, [&](i32 k, double& v, double& d) {
    const auto ig = hostsim::ideal_gas_at(k, t, "HLC_HL001");
    const auto dh = hostsim::heat_of_vaporisation(k, t, "HLC_HL001");
    // The liquid lies below the ideal gas by the heat of vaporisation, and the slopes subtract in
    // the same way. Both parts come from the helpers behind MRV_IDLGAS and MRV_DHVL01, so the
    // three models agree with each other.
    v = ig.h - dh.v;
    d = ig.cp - dh.d;
  });
}

}  // extern "C"

namespace hostsim {
namespace {

// α of the alpha function's forms, with its first two temperature
// derivatives.  q = 1 - √(T/Tc): dq/dT = -1/(2√(T Tc)), d²q/dT² = 1/(4T√(T Tc)).
struct Alpha {
  double v, d, d2;
};
// Returns α itself, not its square. With t = 100, tc = 400, c1 = 0.8 and the other constants 0, q
// is 0.5, dq −0.0025 and d2q 1.25e-5, so α = 1.4 with derivatives −0.002 and 1e-5. Both
// temperatures must be positive.
Alpha polynomial_alpha(double t, double tc, double c1, double c2, double c3) {
  const double root = std::sqrt(t * tc);
  const double q = 1.0 - std::sqrt(t / tc), dq = -0.5 / root, d2q = 0.25 / (t * root);
  const double v = 1.0 + q * (c1 + q * (c2 + q * c3));
  // These two are derivatives with respect to q, not yet to temperature.
  const double dv = c1 + q * (2.0 * c2 + 3.0 * q * c3);
  const double d2v = 2.0 * c2 + 6.0 * q * c3;
  // The chain rule: the second derivative needs both the curvature in q times dq² and the slope in
  // q times d2q.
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
  // An address that starts no array comes back as word 0 and is reported here too.
  if (tcrks.word != 424) hostsim::protocol_error("KMB_ESALFA: not handed a TCRKS slice");
  // The data set recorded is the one deduced from the slice, as the caller passes none.
  auto& c = hostsim::record("KMB_ESALFA", n, idx, {option}, tcrks.set, t);
  for (const double* a : {tc, a145, a516, a517}) c.arrays.push_back(hostsim::array_at(a));
  c.ids = hostsim::is_id_table(ids);
  // Checked ahead of the loop, so a bad option is reported once per call and not once per
  // component.
  if (option != 1 && option != 2)
    hostsim::protocol_error("KMB_ESALFA: option " + std::to_string(option) + " is not emulated");
  for (i32 k = 0; k < n; ++k) {
    const i32 comp = idx[k];
    // Parameters are found by component number, the outputs by position in the list.
    const double tck = tc[comp - 1];
    // Stands unchanged for an option that is not emulated: α = 1 with zero derivatives.
    hostsim::Alpha a{1.0, 0.0, 0.0};
    if (option == 1) {
      const double w = trv::host::component_param(kOmegaSrkWord, comp, 1, tcrks.set);
      // For ω = 0.1 this is 0.480 + 0.1574 − 0.00176 = 0.63564.
      const double m = 0.480 + 1.574 * w - 0.176 * w * w;
      // With the higher constants 0 the polynomial reduces to 1 + m·q.
      a = hostsim::polynomial_alpha(t, tck, m, 0.0, 0.0);
    } else if (option == 2) {
      // Three reals per component: component 2 starts at a516 + 3.
      const double* k3 = a516 + 3 * (comp - 1);
      // Above tc q is negative and just the c1 term is kept. At t = tc both branches give α = 1
      // and the same first derivative, but the second differs by 2·c2·dq².
      a = t > tck ? hostsim::polynomial_alpha(t, tck, k3[0], 0.0, 0.0)
                  : hostsim::polynomial_alpha(t, tck, k3[0], k3[1], k3[2]);
    }
    alpha[k] = a.v;
    dalpha[k] = a.d;
    d2alpha[k] = a.d2;
  }
}

}  // extern "C"
