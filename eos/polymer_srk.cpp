// The polymer SRK routines: the entries TRV_ES40 and TRV_ES40A, the
// excess Gibbs energy ESPLGE, the mixing rule ESDBPL, the core ES40MD and
// the departures and ln φ ESPLPR.
//
// A call publishes its calculation flags in KMB_EOSLOG, names its model
// from the mixing-rule code and the excess-Gibbs model's letter, completes
// the components' parameters once per data set, and then evaluates the
// cubic on true mole fractions; ln φ comes back on the caller's apparent
// basis, V, H, S, G and their slopes per kmol of the apparent mixture.
// Every temperature derivative is analytic.
#include "eos/polymer_srk.h"

#include <cmath>
#include <string_view>

#include "components/composition_bases.h"
#include "components/getters.h"
#include "eos/host_words.h"
#include "host/felgra.h"
#include "host/kembra.h"
#include "host/numok.h"
#include "host/wendal.h"

namespace trv::eos::polymer_srk {

namespace {

constexpr auto kRoutine = host::name8("ES40");

// WDL_IPOFF1 words of the model's per-component arrays (element
// (s-1)·NCOMP + i of data set s) and of its pair array.
constexpr int kTcWord = words::kTcSrk;  // "TCRKS", K
constexpr int kPcWord = words::kPcSrk;  // "PCRKS", Pa
constexpr int kOmegaWord = 322;     // "OMGRKS"
constexpr int kCovolumeWord = words::kSrkCovolume;  // b_i, m3/kmol
constexpr int kPairWord = 146;      // per pair: element (s-1)·NCOMP² + (i-1)·NCOMP + j
constexpr int kAttractionWord = words::kSrkAttraction;  // a_ci, J m3/kmol²
constexpr int kAlphaWord145 = 145, kAlphaWord516 = 516, kAlphaWord517 = 517;  // alpha data
constexpr int kAlphaConstants = 3;  // reals per component of words 516 and 517
constexpr int kMarkerWord = 627;    // 1.0 once the component's parameters are completed

// Defaults of missing parameters.
constexpr double kDefaultTc = 507.4;       // K
constexpr double kDefaultPc = 2968820.0;   // Pa
constexpr double kDefaultOmega = 0.296;
constexpr double kDefaultCovolume = 0.110549;  // m3/kmol
constexpr double kDefaultPair = 2740830.0;
constexpr double kCompleted = 1.0;

// Bounds on ln γ below which the basis correction ln(x/Z) is left out: in
// the excess Gibbs energy, and in its temperature derivatives.
constexpr double kLnGammaFloorExcess = -250.0;
constexpr double kLnGammaFloorSlopes = -30.0;

// The cubic's critical volume in co-volumes, V_c/b = 1/(3 Ωb) = 3.8473, and
// its critical temperature T_c = (Ωb/Ωa) a/(b R) = 0.20268 a/(b R): above
// it the vapour-like search starts from the co-volume.
constexpr double kCriticalVolumeRatio = 3.8473;
constexpr double kCriticalTemperatureFactor = 0.20268;

// Model names by mixing-rule code (2, 3, 4) and excess-Gibbs model letter
// (1..7); every other combination is the plain SRK name.
constexpr Name8 kModelNames[3][7] = {
    {host::name8("ESRKWSI"), host::name8("ESRKWS"), host::name8("ESRKWSW"),
     host::name8("ESRKWSV"), host::name8("ESRKWSN"), host::name8("ESRKWSQ"),
     host::name8("ESRKWSU")},
    {host::name8("ESRKV1I"), host::name8("ESRKV1"), host::name8("ESRKV1W"),
     host::name8("ESRKV1V"), host::name8("ESRKV1N"), host::name8("ESRKV1Q"),
     host::name8("ESRKV1U")},
    {host::name8("ESRKV2I"), host::name8("ESRKV2"), host::name8("ESRKV2W"),
     host::name8("ESRKV2V"), host::name8("ESRKV2N"), host::name8("ESRKV2Q"),
     host::name8("ESRKV2U")},
};
constexpr Name8 kPlainModel = host::name8("ESRKS");

Name8 model_name(i32 rule, i32 letter) {
  if (rule < 2 || rule > 4 || letter < 1 || letter > 7) return kPlainModel;
  return kModelNames[rule - 2][letter - 1];
}
std::string_view model_word(const Name8& name) {
  return std::string_view(reinterpret_cast<const char*>(name.w), 8);
}

// ---------------------------------------------------------------------------
// The calculation flags, KMB_EOSLOG words 1 to 24.
struct Flags {
  bool phi, dphi, h, dh, g, dg, s, ds, v;  // words 1 to 9
  bool any_slope;   // word 10: any code asks for a derivative
  bool second;      // word 11: DH or DS, which need d²a/dT²
  bool a_slope;     // word 12: da/dT and ∂α/∂T are needed
  bool dv;          // word 24

  static Flags decode(i32 kphi, i32 kh, i32 ks, i32 kg, i32 kv) {
    const Codes c = Codes::decode(kphi, kh, ks, kg, kv);
    Flags f{};
    f.phi = c.phi.value;
    f.dphi = c.phi.derivative;
    f.h = c.h.value;
    f.dh = c.h.derivative;
    f.g = c.g.value;
    f.dg = c.g.derivative;
    f.s = c.s.value;
    f.ds = c.s.derivative;
    f.v = c.v.value;
    f.any_slope = f.dphi || f.dh || f.ds || f.dg || c.v.derivative;
    f.second = f.dh || f.ds;
    f.a_slope = f.any_slope || f.s || f.h;
    f.dv = c.v.derivative;
    return f;
  }
  void publish() const {
    const host::Area log = host::eoslog_area();
    const bool words[host::kEosLogWords] = {phi, dphi, h, dh, g, dg, s, ds, v, any_slope,
                                            second, a_slope};  // 13 to 24 false
    for (int w = 1; w <= host::kEosLogWords; ++w) log.word(w) = host::logical(words[w - 1]);
    log.word(24) = host::logical(dv);
  }
};
constexpr int kCoreClearedWord = 23;

// ---------------------------------------------------------------------------
// The real scratch: N reals per array from element 1 at B(WDL_PPWORK word 1
// + KRW): x, M, α, α', α'', ln γ, d ln γ/dT, d² ln γ/dT², a_k, da_k/dT,
// ā_k, dā_k/dT of the listed components.
struct Scratch {
  Scratch(i32 krw, i32 n)
      : a0(host::eos_scratch(krw)),
        x(at(0, n)),
        m(at(1, n)),
        alpha(at(2, n)),
        dalpha(at(3, n)),
        d2alpha(at(4, n)),
        ln_gamma(at(5, n)),
        dln_gamma(at(6, n)),
        d2ln_gamma(at(7, n)),
        ak(at(8, n)),
        dak(at(9, n)),
        abar(at(10, n)),
        dabar(at(11, n)) {}
  double* a0;
  Vec<double> x, m, alpha, dalpha, d2alpha, ln_gamma, dln_gamma, d2ln_gamma, ak, dak, abar,
      dabar;

 private:
  double* at(int array, i32 n) const { return a0 + static_cast<std::int64_t>(array) * n; }
};

// The host's arrays of one data set: element i of a per-component view is
// component i's value in that set.
struct Arrays {
  i32 ncomp, set;
  std::int64_t per_set, per_pair_set;  // (s-1)·NCOMP, (s-1)·NCOMP²
  host::PlexReals tc, pc, omega, b, ac, marker, mw;
  std::int64_t pair_offset, alpha516, alpha517, alpha145;

  static Arrays locate(i32 set) {
    const host::Area o = host::ipoff1();
    const i32 nc = host::ncomp();
    const std::int64_t ps = std::int64_t{set - 1} * nc, pps = ps * nc;
    const auto view = [&](int word) { return host::PlexReals(o.word(word) + ps); };
    return Arrays{nc,
                  set,
                  ps,
                  pps,
                  view(kTcWord),
                  view(kPcWord),
                  view(kOmegaWord),
                  view(kCovolumeWord),
                  view(kAttractionWord),
                  view(kMarkerWord),
                  host::PlexReals(o.word(host::kMolecularWeightWord)),
                  o.word(kPairWord) + pps,
                  o.word(kAlphaWord516) + kAlphaConstants * ps,
                  o.word(kAlphaWord517) + kAlphaConstants * ps,
                  o.word(kAlphaWord145) + ps};
  }
  // Element (i-1)·NCOMP + j of the data set's slice of the word-146 array.
  host::RealRef pair(i32 i, i32 j) const {
    return host::B(pair_offset + std::int64_t{i - 1} * ncomp + j);
  }
  // The first of component i's three alpha constants (word 516).
  double alpha_constant(i32 i) const {
    return host::B(alpha516 + kAlphaConstants * std::int64_t{i - 1} + 1);
  }
};

// ---------------------------------------------------------------------------
// Once per component and data set (until the host resets the marker): the
// defaults of what is missing, written into the host's arrays.
void complete_parameters(const Arrays& a, i32 n, Vec<const i32> idx, i32 alpha_option,
                         const Name8& model, i32 kdiag) {
  const double rmiss = host::rmiss();
  MissingParameters messages(kRoutine, model_word(model), kdiag);
  for (i32 k = 1; k <= n; ++k) {
    const i32 i = idx(k);
    if (a.marker(i) == kCompleted) continue;
    a.marker(i) = kCompleted;
    const rt::Ident8 id{host::component_id(i)};
    if (a.tc(i) == rmiss) {
      a.tc(i) = kDefaultTc;
      messages.report(1, 1,
                      "6X \"TCRKS AND ITS DEFAULT TC (DATA SET \" I3 \") \" "
                      "\"MISSING FOR COMPONENT \" 2A4",
                      a.set, id);
    }
    if (a.pc(i) == rmiss) {
      a.pc(i) = kDefaultPc;
      messages.report(1, 2,
                      "6X \"PCRKS AND ITS DEFAULT PC (DATA SET \" I3 \") \" "
                      "\"MISSING FOR COMPONENT \" 2A4",
                      a.set, id);
    }
    // The polynomial alpha function (option 2) needs no acentric factor
    // when the component has its constants.
    const bool waived = alpha_option == 2 && a.alpha_constant(i) != rmiss;
    if (a.omega(i) == rmiss && !waived) {
      a.omega(i) = kDefaultOmega;
      messages.report(1, 3,
                      "6X \"OMGRKS AND ITS DEFAULT OMEGA (DATA SET \" I3 \") \" "
                      "\"MISSING FOR COMPONENT \" 2A4",
                      a.set, id);
    }
    if (a.b(i) == rmiss) a.b(i) = kDefaultCovolume;
    for (i32 l = 1; l <= n; ++l)
      if (a.pair(i, idx(l)) == rmiss) a.pair(i, idx(l)) = kDefaultPair;
  }
}

// ---------------------------------------------------------------------------
// What the core is handed by the entry.
struct Call {
  double t, p;
  Vec<const double> z;
  i32 n;
  Vec<const i32> idx;
  i32 kvl, kdiag;
  const Arrays& arrays;
  Vec<double> phi;
  double *h, *s, *g, *v;
  Vec<double> dphi;
  double *dh, *ds, *dg, *dv;
  Name8 model;
  i32 alpha_option;
  i32* ker;
  const double* ln_gamma;  // the host's ln γ array
  const Scratch& sc;
  CubicForm form;
  Flags flags;
  Codes codes;
};

struct ExcessGibbs {
  double ae;     // g^E, J/kmol
  double ae_rt;  // g^E/(R T)
};

// ESPLGE: the excess Gibbs energy on the true basis from the host's ln γ on
// the caller's basis, g^E/(R T) = Σ x_k (ln γ_k - ln(x_k/Z_k)), and ln γ_k
// with its temperature derivatives into the scratch.
ExcessGibbs ESPLGE(const Call& c, double gas) {
  const Scratch& sc = c.sc;
  ExcessGibbs e{0.0, 0.0};
  if (c.n == 1) {
    sc.ln_gamma(1) = sc.dln_gamma(1) = sc.d2ln_gamma(1) = 0.0;
    return e;
  }
  const double rsmall = host::rsmall();
  const Vec<const double> host_ln_gamma(c.ln_gamma);
  const i32 slope_after = host::ppsclr::ln_gamma_slope_after();
  const i32 curvature_after = host::ppsclr::ln_gamma_curvature_after();
  for (i32 k = 1; k <= c.n; ++k) {
    const double g = host_ln_gamma(k), z = c.z(k), x = sc.x(k);
    if (z <= rsmall)
      e.ae_rt += z * g;
    else if (g > kLnGammaFloorExcess)
      e.ae_rt += x * (g - std::log(x / z));
    else
      e.ae_rt += x * g;
    sc.ln_gamma(k) = g;
    // The derivatives are read only when the call uses them.
    sc.dln_gamma(k) = c.flags.a_slope ? host_ln_gamma(k + slope_after) : 0.0;
    sc.d2ln_gamma(k) = c.flags.second ? host_ln_gamma(k + curvature_after) : 0.0;
  }
  e.ae = gas * c.t * e.ae_rt;
  return e;
}

// ESDBPL: the mixture's a, b and their temperature derivatives, and per
// component a_k, da_k/dT, ā_k and dā_k/dT into the scratch.
Cubic ESDBPL(const Call& c, double gas) {
  const Scratch& sc = c.sc;
  const Arrays& a = c.arrays;
  *c.ker = 0;
  {
    const i32* ids = host::component_id(1);
    const i32* iarr = host::ib_address(std::int64_t{host::ipoff4().word(1)} + 1);
    KMB_ESALFA(c.t, c.p, c.n, c.idx.data(), sc.alpha.data(), sc.dalpha.data(),
               sc.d2alpha.data(), c.alpha_option, c.kdiag, ids, iarr, c.model.w,
               host::b_address(a.tc.offset() + 1), host::b_address(a.alpha145 + 1),
               host::b_address(a.alpha516 + 1), host::b_address(a.alpha517 + 1));
  }
  const ExcessGibbs ge = ESPLGE(c, gas);
  const double rt = gas * c.t, rsmall = host::rsmall();
  const Flags& fl = c.flags;
  const auto bk = [&](i32 k) { return static_cast<double>(a.b(c.idx(k))); };
  const auto ack = [&](i32 k) { return static_cast<double>(a.ac(c.idx(k))); };

  Cubic q{c.form, 0.0, 0.0, 0.0, 0.0, gas};
  for (i32 k = 1; k <= c.n; ++k) {
    sc.ak(k) = ack(k) * sc.alpha(k) * sc.alpha(k);
    q.b += sc.x(k) * bk(k);
  }
  double s1 = 0.0, l = 0.0, d1 = 0.0, d2 = 0.0;
  for (i32 k = 1; k <= c.n; ++k) {
    s1 += sc.x(k) * sc.ak(k) / bk(k);
    l += sc.x(k) * std::log(q.b / bk(k));
    if (fl.a_slope) {
      sc.dak(k) = 2.0 * ack(k) * sc.alpha(k) * sc.dalpha(k);
      d1 += sc.x(k) * sc.dak(k) / bk(k);
      if (fl.second)
        d2 += sc.x(k) * 2.0 * ack(k) *
              (sc.alpha(k) * sc.d2alpha(k) + sc.dalpha(k) * sc.dalpha(k)) / bk(k);
    }
  }
  const double a_over_b = s1 + (ge.ae + rt * l) / kQ1;
  q.a = q.b * a_over_b;

  // The partial quantities: ln γ*_k on the true basis, e_k = ∂(n Σ x ln(b/b_k))/∂n_k.
  const auto e_k = [&](i32 k) { return bk(k) / q.b + std::log(q.b / bk(k)) - 1.0; };
  for (i32 k = 1; k <= c.n; ++k) {
    const double z = c.z(k);
    const double g_true = z > rsmall ? sc.ln_gamma(k) - std::log(sc.x(k) / z) : sc.ln_gamma(k);
    const double ab_k = sc.ak(k) / bk(k) + (rt * e_k(k) + rt * g_true) / kQ1;
    sc.abar(k) = q.b * ab_k + a_over_b * bk(k);
  }

  if (fl.a_slope) {
    // h_k = d(T ln γ*_k)/dT, without the basis correction below ln γ = -30.
    const auto h_k = [&](i32 k) {
      const double g = sc.ln_gamma(k), z = c.z(k);
      const double base = g <= kLnGammaFloorSlopes || z <= rsmall ? g : g - std::log(sc.x(k) / z);
      return base + c.t * sc.dln_gamma(k);
    };
    double xh = 0.0, xh2 = 0.0;
    for (i32 k = 1; k <= c.n; ++k) {
      xh += sc.x(k) * h_k(k);
      xh2 += sc.x(k) * (2.0 * sc.dln_gamma(k) + c.t * sc.d2ln_gamma(k));
    }
    const double dab_dt = d1 + (gas * l + gas * xh) / kQ1;
    q.dadt = q.b * dab_dt;
    if (fl.second) q.d2adt2 = q.b * (d2 + gas * xh2 / kQ1);
    if (fl.dphi)
      for (i32 k = 1; k <= c.n; ++k)
        sc.dabar(k) = q.b * ((gas * e_k(k) + gas * h_k(k)) / kQ1 + sc.dak(k) / bk(k)) +
                      bk(k) * dab_dt;
  }
  return q;
}

// ESPLPR: the results asked for at the root V (dF/dV there), then the
// extensive ones scaled to the caller's apparent basis.  The host's ln φ
// pressure derivatives (KMB_DPHIDP) would be written only under KMB_EOSLOG
// word 13, which this model never sets.
void ESPLPR(const Call& c, const Cubic& q, double v, double dfdv, unsigned char* /*dphidp*/) {
  const double pref = host::reference_pressure();
  const Flags& fl = c.flags;
  const Scratch& sc = c.sc;
  const Residual r = residual(q, c.t, v);
  if (fl.v) *c.v = v;
  if (fl.s) *c.s = entropy_departure(q, r, pref);
  if (fl.h) *c.h = enthalpy_departure(q, r);
  if (fl.g) *c.g = gibbs_departure(q, r, pref);
  DepartureSlopes d{};
  if (fl.any_slope) {
    d = departure_slopes(q, r, dfdv, pref, fl.second);
    if (fl.dv) *c.dv = d.dvdt;
    if (fl.ds) *c.ds = d.ds;
    if (fl.dh) *c.dh = d.dh;
    if (fl.dg) *c.dg = d.dg;
  }
  const double rsmall = host::rsmall();
  const auto partial = [&](i32 k) {
    return Partial{c.arrays.b(c.idx(k)), sc.abar(k), fl.dphi ? sc.dabar(k) : 0.0};
  };
  if (fl.phi)
    for (i32 k = 1; k <= c.n; ++k) {
      double ln_phi = chemical_potential(q, r, partial(k)) - std::log(r.z);
      if (c.kvl == 2) ln_phi -= std::log(c.p / r.f);
      if (c.z(k) > rsmall) ln_phi += std::log(sc.x(k) / c.z(k));  // to the caller's basis
      c.phi(k) = ln_phi;
    }
  if (fl.dphi)
    for (i32 k = 1; k <= c.n; ++k) c.dphi(k) = ln_phi_slope(q, r, partial(k), d.dfdt, dfdv);

  const double f = basis_factor(c.n, c.z, c.idx, c.arrays.mw, Vec<const double>(sc.m.data()));
  scale_to_apparent_basis(f, c.codes, Extensive{c.h, c.s, c.g, c.v, c.dh, c.ds, c.dg, c.dv});
}

// ES40MD: mixing rule, density root, results.
void ES40MD(const Call& c) {
  const double gas = host::gas_constant();
  host::eoslog_area().word(kCoreClearedWord) = host::kFalse;
  const Cubic q = ESDBPL(c, gas);

  // Above the cubic's critical temperature the vapour-like search starts
  // from the co-volume.
  double start = kCriticalVolumeRatio * q.b;
  if (kCriticalTemperatureFactor * q.a / (q.b * gas) <= c.t && c.kvl != 2) start = q.b;
  // The pure-component flags of FGR_ESROOT are set before each solver's
  // first call, true for one component and false for a mixture, so that a
  // flag left by an earlier call steers no later search.
  RootSearch rs{q.b, kCriticalVolumeRatio * q.b, start, c.t, c.p, c.model, c.kdiag, c.kvl,
                c.n == 1};
  double dfdv_cell = 0.0;  // the model's own derivative cell
  rs.dfdv_cell = &dfdv_cell;
  rs.ker = c.ker;
  const auto pressure_fn = [&q, t = c.t](double v, bool slope, double& f, double& dfdv) {
    f = q.pressure(t, v);
    if (slope) dfdv = q.pressure_volume_slope(t, v);
  };
  const Root root = find_root(rs, pressure_fn);
  ESPLPR(c, q, root.v, root.dfdv, KMB_DPHIDP);
}

void evaluate(TRV_ES40_PARAMS) {
  (void)kiw;
  const Name8 model = model_name(rule, letter);
  const Flags flags = Flags::decode(kphi, kh, ks, kg, kv);
  flags.publish();
  const Arrays arrays = Arrays::locate(nset[0]);
  const Vec<const i32> list(idx);
  complete_parameters(arrays, n, list, alpha_option, model, kdiag);

  const Scratch sc(krw, n);
  TRV_XATOXT(n, idx, host::b_address(arrays.mw.offset() + 1), z, sc.x.data());
  TRV_GETMWN(1, n, idx, sc.m.data());
  const Call call{t,        p,          Vec<const double>(z),
                  n,        list,       kvl,
                  kdiag,    arrays,     Vec<double>(phi),
                  &h,       &s,         &g,
                  &v,       Vec<double>(dphi), &dh,
                  &ds,      &dg,        &dv,
                  model,    alpha_option, &ker,
                  ln_gamma, sc,         kSoaveRedlichKwong,
                  flags,    Codes::decode(kphi, kh, ks, kg, kv)};
  ES40MD(call);
}

}  // namespace

}  // namespace trv::eos::polymer_srk

void TRV_ES40(TRV_ES40_PARAMS) {
  trv::eos::polymer_srk::evaluate(t, p, z, n, idx, krw, kiw, kvl, kphi, kh, ks, kg, kv, nset,
                                  kdiag, alpha_option, letter, rule, phi, h, s, g, v, dphi, dh,
                                  ds, dg, dv, ker, ln_gamma);
}

// Each listed component alone at its own pressure, through TRV_ES40 with
// one component; a result is copied when the flags that call published ask
// for it, DV when KV asks for the derivative.
void TRV_ES40A(TRV_ES40A_PARAMS) {
  namespace host = trv::host;
  const std::int32_t one = 1;
  const double unit = 1.0;
  for (std::int32_t k = 0; k < n; ++k) {
    const std::int32_t component = idx[k];
    double phi1 = 0.0, h1 = 0.0, s1 = 0.0, g1 = 0.0, v1 = 0.0;
    double dphi1 = 0.0, dh1 = 0.0, ds1 = 0.0, dg1 = 0.0, dv1 = 0.0;
    TRV_ES40(t, p[k], &unit, one, &component, krw, kiw, kvl, kphi, kh, ks, kg, kv, nset, kdiag,
             alpha_option, letter, rule, &phi1, h1, s1, g1, v1, &dphi1, dh1, ds1, dg1, dv1, ker,
             ln_gamma);
    const auto flag = [](int w) { return host::is_true(host::eoslog_area().word(w)); };
    if (flag(1)) phi[k] = phi1;
    if (flag(3)) h[k] = h1;
    if (flag(7)) s[k] = s1;
    if (flag(5)) g[k] = g1;
    if (flag(9)) v[k] = v1;
    if (flag(2)) dphi[k] = dphi1;
    if (flag(4)) dh[k] = dh1;
    if (flag(8)) ds[k] = ds1;
    if (flag(6)) dg[k] = dg1;
    if (kv > 1) dv[k] = dv1;
  }
}
