// What the polymer equations of state share: the argument frames by which
// the host calls them, the calculation codes, the density-root search by
// reverse communication with the host's solvers, the check of the solution
// with its two messages, the missing-parameter messages (the binary-symmetry
// message is components/binary_symmetry.h),
// the temperature step of the perturbed evaluation, dV/dT, the factor from
// the true to the caller's apparent basis, and the pure-component loop over
// a mixture routine.  Nothing here knows a model's terms.
//
// A model's exported routines declare themselves with the parameter-list
// macros and turn their arguments into a call record in one line:
//
//   extern "C" TRV_EXPORT void TRV_ESSLP(TRV_EOS_MIXTURE_PARAMS) TRV_SYMBOL(TRV_ESSLP);
//   void TRV_ESSLP(TRV_EOS_MIXTURE_PARAMS) { const auto call = TRV_EOS_MIXTURE_ARGS; ... }
#pragma once

#include <cstdint>
#include <string_view>

#include "host/plex.h"
#include "host/wendal.h"
#include "runtime/message.h"

namespace trv::eos {

using host::i32;
using host::Name8;
using host::Vec;

// ---------------------------------------------------------------------------
// Calculation codes: 1 or 3 ask for the value, 2 or 3 (any code above 1) for
// the temperature derivative, 0 for nothing.  A result not asked for is left
// as the caller had it.
struct Wanted {
  bool value = false;
  bool derivative = false;
  bool any() const { return value || derivative; }
};
constexpr Wanted decode(i32 code) { return Wanted{code == 1 || code == 3, code > 1}; }

struct Codes {
  Wanted phi, h, s, g, v;
  static constexpr Codes decode(i32 kphi, i32 kh, i32 ks, i32 kg, i32 kv) {
    return Codes{eos::decode(kphi), eos::decode(kh), eos::decode(ks), eos::decode(kg),
                 eos::decode(kv)};
  }
};

// ---------------------------------------------------------------------------
// The mixture frame (27 arguments): T, P, Z(N), N, IDX(N), KRW, KIW, KVL,
// KPHI, KH, KS, KG, KV, NSET array, KDIAG, PHI(N), H, S, G, V, DPHI(N), DH,
// DS, DG, DV, KER, and one argument handed on unread.  Units: K, Pa, J/kmol,
// J/(kmol K), m3/kmol; ln φ dimensionless.
#define TRV_EOS_MIXTURE_PARAMS                                                                    \
  const double &t, const double &p, const double *z, const std::int32_t &n,                       \
      const std::int32_t *idx, const std::int32_t &krw, const std::int32_t &kiw,                  \
      const std::int32_t &kvl, const std::int32_t &kphi, const std::int32_t &kh,                  \
      const std::int32_t &ks, const std::int32_t &kg, const std::int32_t &kv,                     \
      const std::int32_t *nset, const std::int32_t &kdiag, double *phi, double &h, double &s,     \
      double &g, double &v, double *dphi, double &dh, double &ds, double &dg, double &dv,         \
      std::int32_t &ker, void *pass
#define TRV_EOS_MIXTURE_ARGS                                                                      \
  ::trv::eos::MixtureCall {                                                                       \
    t, p, ::trv::host::Vec<const double>(z), n, ::trv::host::Vec<const std::int32_t>(idx), krw,  \
        kiw, kvl, kphi, kh, ks, kg, kv, nset, kdiag, ::trv::host::Vec<double>(phi), &h, &s, &g,   \
        &v, ::trv::host::Vec<double>(dphi), &dh, &ds, &dg, &dv, &ker, pass                        \
  }

struct MixtureCall {
  double t, p;
  Vec<const double> z;
  i32 n;
  Vec<const i32> idx;
  i32 krw, kiw, kvl;
  i32 kphi, kh, ks, kg, kv;
  const i32* nset;
  i32 kdiag;
  Vec<double> phi;
  double *h, *s, *g, *v;
  Vec<double> dphi;
  double *dh, *ds, *dg, *dv;
  i32* ker;
  void* pass;

  Codes codes() const { return Codes::decode(kphi, kh, ks, kg, kv); }
  i32 set() const { return nset[0]; }
};

// An exported mixture entry (the host's calling convention).
using MixtureRoutine = void(TRV_CALL*)(TRV_EOS_MIXTURE_PARAMS);

// The pure-component frame (26 arguments): T, P(N), N, IDX(N), KRW, KIW,
// KVL, KPHI, KH, KS, KG, KV, NSET array, KDIAG, PHI(N), H(N), S(N), G(N),
// V(N), DPHI(N), DH(N), DS(N), DG(N), DV(N), KER, one argument unread.
// Element k of every array belongs to the k-th listed component.
#define TRV_EOS_PURE_PARAMS                                                                       \
  const double &t, const double *p, const std::int32_t &n, const std::int32_t *idx,               \
      const std::int32_t &krw, const std::int32_t &kiw, const std::int32_t &kvl,                  \
      const std::int32_t &kphi, const std::int32_t &kh, const std::int32_t &ks,                   \
      const std::int32_t &kg, const std::int32_t &kv, const std::int32_t *nset,                   \
      const std::int32_t &kdiag, double *phi, double *h, double *s, double *g, double *v,         \
      double *dphi, double *dh, double *ds, double *dg, double *dv, std::int32_t &ker, void *pass
#define TRV_EOS_PURE_ARGS                                                                         \
  ::trv::eos::PureCall {                                                                          \
    t, ::trv::host::Vec<const double>(p), n, ::trv::host::Vec<const std::int32_t>(idx), krw, kiw, \
        kvl, kphi, kh, ks, kg, kv, nset, kdiag, ::trv::host::Vec<double>(phi),                    \
        ::trv::host::Vec<double>(h), ::trv::host::Vec<double>(s), ::trv::host::Vec<double>(g),    \
        ::trv::host::Vec<double>(v), ::trv::host::Vec<double>(dphi),                              \
        ::trv::host::Vec<double>(dh), ::trv::host::Vec<double>(ds),                               \
        ::trv::host::Vec<double>(dg), ::trv::host::Vec<double>(dv), &ker, pass                    \
  }

struct PureCall {
  double t;
  Vec<const double> p;
  i32 n;
  Vec<const i32> idx;
  i32 krw, kiw, kvl;
  i32 kphi, kh, ks, kg, kv;
  const i32* nset;
  i32 kdiag;
  Vec<double> phi, h, s, g, v, dphi, dh, ds, dg, dv;
  i32* ker;
  void* pass;

  Codes codes() const { return Codes::decode(kphi, kh, ks, kg, kv); }
  i32 set() const { return nset[0]; }
};

// Each listed component alone through a mixture routine: N = 1, a one-entry
// list holding IDX(k), composition 1.0, its own pressure P(k), the caller's
// other inputs unchanged and private result cells; each result asked for is
// then copied into element k.
void pure_component_loop(MixtureRoutine mixture, const PureCall& call);

// One component's results of a mixture call, and their copy into element k
// of the pure-component routine's arrays, each as its code asks.
struct Cells {
  double phi = 0.0, h = 0.0, s = 0.0, g = 0.0, v = 0.0;
  double dphi = 0.0, dh = 0.0, ds = 0.0, dg = 0.0, dv = 0.0;
};
struct PureResults {
  Vec<double> phi, h, s, g, v, dphi, dh, ds, dg, dv;
};
void copy_pure_results(const Codes& codes, i32 k, const Cells& cells, const PureResults& out);

// ---------------------------------------------------------------------------
// The extensive results of one evaluation (per kmol), and their scaling to
// the caller's apparent basis: each result asked for (V with DV, H with DH,
// S with DS, G with DG, each under its own code) is multiplied by f.  ln φ
// is not scaled.
struct Extensive {
  double *h, *s, *g, *v, *dh, *ds, *dg, *dv;
};
void scale_to_apparent_basis(double f, const Codes& codes, const Extensive& results);

// f = Σ_k Z_k MW(IDX_k) / M_k: kmol of true molecules per kmol of the
// caller's apparent mixture, MW the parameter set's molecular weights
// (element c of mw is component c's), M the number-average molecular
// weights of the listed components.
double basis_factor(i32 n, Vec<const double> z, Vec<const i32> idx, host::PlexReals mw,
                    Vec<const double> m);
// The same with the molecular weights handed over as an array (element c
// component c's).
double basis_factor(i32 n, Vec<const double> z, Vec<const i32> idx, Vec<const double> mw,
                    Vec<const double> m);

// The temperature step of the perturbed evaluation: +1e-4 T for the
// vapour-like root and -1e-4 T for the liquid-like root, so that the
// perturbed state stays on the same branch.  A selector other than 1 or 2
// searches like 1 and takes its step.
constexpr double kTemperatureStep = 1.0e-4;
constexpr double temperature_step(i32 kvl, double t) {
  return kvl == 2 ? -kTemperatureStep * t : kTemperatureStep * t;
}

// dV/dT at constant P from the pressure function's partial derivatives at
// the root: -(∂F/∂T)_V / (∂F/∂V)_T.
constexpr double volume_slope(double dfdt, double dfdv) { return -dfdt / dfdv; }

// ---------------------------------------------------------------------------
// The density root.  The model's pressure function F(V) (Pa), and with
// `slope` its derivative dF/dV (Pa kmol/m3), handed to the search as any
// callable f(V, slope, F, dFdV).  V is the solver's volume cell: a model
// that moves a volume it cannot evaluate (below its close packing) takes it
// by reference and writes the volume it evaluated.
class PressureFunction {
 public:
  template <class Fn>
  PressureFunction(const Fn& fn)  // NOLINT: implicit on purpose
      : object_(&fn), call_([](const void* o, double& v, bool slope, double& f, double& dfdv) {
          (*static_cast<const Fn*>(o))(v, slope, f, dfdv);
        }) {}
  void operator()(double& v, bool slope, double& f, double& dfdv) const {
    call_(object_, v, slope, f, dfdv);
  }

 private:
  const void* object_;
  void (*call_)(const void*, double&, bool, double&, double&);
};

struct RootSearch {
  double bound;  // lowest volume of the model (m3/kmol)
  double scale;  // a second volume scale, the critical volume
  double start;  // the model's start volume
  double t, p;
  Name8 model;   // the model's name for the solvers
  i32 kdiag;
  i32 kvl;       // 2 liquid-like; 1, and any other value, vapour-like
  // FGR_ESROOT words 1 and 2 are set before the first call of each solver:
  // true when `pure`, false otherwise; a model that leaves them alone for
  // mixtures clears `flag_mixtures`.
  bool pure;
  bool flag_mixtures = true;
  double* dfdv_cell = nullptr;  // the cell handed on as dF/dV; MRV_ESDPDV real 1 when null
  double* volume_out = nullptr;  // V written here when KV asks for the value
  i32* ker = nullptr;            // set to 0 when the search fails
};

struct Root {
  double v;     // the solver's volume: the root, or its last volume after a failure
  double f;     // F at v
  double dfdv;  // dF/dV at v
  bool failed;
};

// Runs the search to its end: F and dF/dV are evaluated wherever a solver
// asks (dF/dV unless the solver's derivative switch is 2); the result's F
// and dF/dV belong to its volume (evaluated there once more when the solver
// ended at a volume it had not asked about).
Root find_root(const RootSearch& search, PressureFunction pressure);

// ---------------------------------------------------------------------------
// Messages.  Every message goes through the host's check with the routine's
// name; the model word ("POLYSL", ...) names the model in the text.

// What the check of the solution and its listing need to know of the call.
struct Listing {
  Name8 routine;
  std::string_view model_word;
  i32 kdiag;
  i32 set;
  double t, p;
  i32 n;
  Vec<const i32> idx;
  Vec<const double> z;
  // The word that names the model in the convergence message, when it is
  // not model_word (the root solver's model name).
  std::string_view convergence_word = {};
};

enum class Solution { Feasible, Infeasible, Difficult };

// The check after the root search: a negative F, or F = 0 with P above the
// pressure limit (FGR_ESROOT real 4), is infeasible -- the message (class 2,
// number 7) with the listing of the components; F = 0 otherwise is a
// convergence difficulty (class 3, number 6).  Either way F becomes P.
Solution check_solution(double& f, const Listing& listing);

// The missing-parameter messages of one call: the first one printed carries
// the heading line "EQUATION OF STATE MODEL <word> HAS MISSING PARAMETERS:",
// every later one is its parameter line alone.  WDL_ERRTWO word 20 (the
// heading option) is set to 0 after each print.
class MissingParameters {
 public:
  MissingParameters(const Name8& routine, std::string_view model_word, i32 kdiag)
      : routine_(routine), word_(model_word), kdiag_(kdiag) {}
  template <class... A>
  void report(i32 cls, i32 number, std::string_view line, const A&... items) {
    msg::Message m(routine_, cls, number, msg::activity_family(kdiag_));
    if (!m) return;
    if (printed_ == 0) write_heading(m);
    m.write(line, items...);
    m.print();
    ++printed_;
    clear_heading_option();
  }
  // Messages printed so far in this call.
  int count() const { return printed_; }

 private:
  void write_heading(msg::Message& m) const;
  static void clear_heading_option();
  Name8 routine_;
  std::string_view word_;
  i32 kdiag_;
  int printed_ = 0;
};


// The binary-symmetry warning (components/binary_symmetry.h) as message
// number 1 of the routine's class.
void symmetry_message(const Name8& routine, i32 cls, std::string_view parameter, i32 ci, i32 cj,
                      i32 set, double value);

}  // namespace trv::eos
