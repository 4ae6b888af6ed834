// Sanchez-Lacombe mixtures (TRV_ESSLP, ESSLPD) and pure components
// (TRV_ESSLPA).
//
// Mixing rule over the listed components (close-packed volume fractions φ):
//   σ = Σ w_k/(ρ*_k v*_k), φ_k = w_k/(ρ*_k v*_k)/σ, 1/r = Σ φ_k/r_k,
//   v*_ij = (1 - η_ij)(v*_i + v*_j)/2, ε*_ij = (1 - k_ij) √(ε*_i ε*_j),
//   v* = Σ Σ φ_i φ_j v*_ij, ε* = Σ Σ φ_i φ_j ε*_ij v*_ij / v*,
//   T* = ε*/R, P* = ε*/v*.
#include "eos/sanchez_lacombe_routines.h"

#include <cmath>

#include "components/composition_bases.h"
#include "components/getters.h"
#include "eos/sanchez_lacombe.h"
#include "eos/sanchez_lacombe_parameters.h"
#include "host/felgra.h"
#include "host/morvath.h"
#include "host/wendal.h"

namespace trv::eos::sanchez_lacombe {

namespace {

constexpr auto kMixtureRoutine = host::name8("ESSLP");
constexpr auto kPureRoutine = host::name8("ESSLPA");
constexpr auto kMixtureModel = host::name8("ESPLSL");
constexpr auto kPureModel = host::name8("ESPLSL0");
constexpr std::string_view kModelWord = "POLYSL";
// Below this pressure a pure component is an ideal gas, Pa.
constexpr double kIdealGasPressure = 5.5e-5;
// The host's per-component real at WDL_IPOFF1 word 14: ln φ is computed
// only where it is 0.0.
constexpr int kFugacityExclusionWord = 14;

// The mixture routine's real scratch, from element 1 at B(WDL_PPWORK word 1
// + KRW): x, w, M of the listed components, ln φ of the call (kept for the
// difference quotient), the work of SLSEGP for the k-th listed component
// from element 4·NCOMP + k, ln φ of the perturbed evaluation, and the
// working k_ij and η_ij of every data set up to the current one.
struct MixtureScratch {
  MixtureScratch(i32 krw, i32 nc)
      : a0(host::eos_scratch(krw)),
        x(a0),
        w(a0 + nc),
        m(a0 + 2 * nc),
        ln_phi(a0 + 3 * nc),
        segment_work(a0 + 4 * nc),
        ln_phi_perturbed(a0 + 5 * nc),
        kij(a0 + 6 * nc),
        eta(a0 + 6 * nc + static_cast<std::int64_t>(nc) * nc) {}
  double* a0;
  Vec<double> x, w, m, ln_phi;
  double* segment_work;
  Vec<double> ln_phi_perturbed;
  double *kij, *eta;
};

// One listed component's lattice: site volume v* = R T*/P* (m3/kmol), site
// energy ε* = R T* (J/kmol), sites per molecule r = M/(ρ* v*).
struct Site {
  double vstar, estar, r, rhostar;
};

// The mixture of the listed components.
class Mixture {
 public:
  Mixture(const Arrays& a, const MixtureScratch& sc, i32 set, Vec<const i32> idx, i32 n)
      : a_(a), sc_(sc), idx_(idx), n_(n), nc_(a.ncomp), set_(set), gas_(host::gas_constant()) {
    sigma_ = 0.0;
    for (i32 k = 1; k <= n_; ++k) {
      const Site s = site(k);
      sigma_ += sc_.w(k) / (s.rhostar * s.vstar);
    }
    double inv_r = 0.0;
    for (i32 k = 1; k <= n_; ++k) inv_r += phi(k) / site(k).r;
    double vs = 0.0, ev = 0.0;
    for (i32 i = 1; i <= n_; ++i)
      for (i32 j = 1; j <= n_; ++j) {
        const double pij = phi(i) * phi(j), vij = vstar(i, j);
        vs += pij * vij;
        ev += pij * estar(i, j) * vij;
      }
    const double es = ev / vs;
    fluid_ = LatticeFluid{es / gas_, es / vs, vs, 1.0 / inv_r};
  }

  Site site(i32 k) const {
    const i32 c = idx_(k);
    const double ts = a_.t(c), ps = a_.p(c), rho = a_.rho(c);
    const double vs = gas_ * ts / ps;
    return Site{vs, gas_ * ts, sc_.m(k) / (rho * vs), rho};
  }
  double phi(i32 k) const {
    const Site s = site(k);
    return sc_.w(k) / (s.rhostar * s.vstar) / sigma_;
  }
  double vstar(i32 k, i32 l) const {
    return (1.0 - sc_.eta[at(idx_(k), idx_(l))]) * (site(k).vstar + site(l).vstar) / 2.0;
  }
  double estar(i32 k, i32 l) const {
    return (1.0 - sc_.kij[at(idx_(k), idx_(l))]) * std::sqrt(site(k).estar * site(l).estar);
  }
  double sigma() const { return sigma_; }
  const LatticeFluid& fluid() const { return fluid_; }

 private:
  std::int64_t at(i32 i, i32 j) const {
    return std::int64_t{set_ - 1} * nc_ * nc_ + std::int64_t{j - 1} * nc_ + i - 1;
  }
  const Arrays& a_;
  const MixtureScratch& sc_;
  Vec<const i32> idx_;
  i32 n_, nc_, set_;
  double gas_;
  double sigma_ = 0.0;
  LatticeFluid fluid_{};
};

// The root search of a lattice fluid at (T, P): from the critical volume,
// or from the close-packed volume B above the critical temperature unless
// the liquid-like root is asked for.
RootSearch lattice_root(const LatticeFluid& f, double t, double p, const Name8& model, i32 kdiag,
                        i32 kvl, bool pure) {
  const double b = f.close_packed_volume(), vc = critical_volume(f);
  const double start = critical_temperature(f) <= t && kvl != 2 ? b : vc;
  return RootSearch{b, vc, start, t, p, model, kdiag, kvl, pure};
}

Root solve(const LatticeFluid& f, RootSearch rs) {
  const auto pressure_fn = [&f, t = rs.t](double v, bool slope, double& pf, double& dfdv) {
    pf = pressure(f, t, v);
    if (slope) dfdv = pressure_volume_slope(f, t, v);
  };
  return find_root(rs, pressure_fn);
}

// The departures asked for, written where the codes say.  With `derivatives`
// the derivative section runs (dV/dT, then DV, DH, DS, DG as asked).
void write_departures(const Departures& d, const Codes& codes, bool derivatives,
                      const Extensive& out) {
  if (derivatives) {
    if (codes.v.derivative) *out.dv = d.dvdt;
    if (codes.h.derivative) *out.dh = d.dhdt;
    if (codes.s.derivative) *out.ds = d.dsdt;
    if (codes.g.derivative) *out.dg = d.dgdt;
  }
  if (codes.h.value) *out.h = d.h;
  if (codes.s.value) *out.s = d.s;
  if (codes.g.value) *out.g = d.g;
}

// TRV_ESSLP (perturbed = false) and ESSLPD (perturbed = true): one
// evaluation, every value on the stack or in the caller's scratch.
void evaluate_mixture(const MixtureCall& c, bool perturbed) {
  const double gas = host::gas_constant(), pref = host::reference_pressure();
  const i32 nc = host::ncomp(), set = c.set();
  const Codes codes = perturbed ? Codes{} : c.codes();
  const bool derivatives = !perturbed && (c.kv > 1 || c.kphi > 1 || c.kh > 1 || c.kg > 1 ||
                                          c.ks >= 1);

  const Arrays a = Arrays::locate(set);
  const MixtureScratch sc(c.krw, nc);
  TRV_XATOXT(c.n, c.idx.data(), a.mw_first(), c.z.data(), sc.x.data());
  TRV_XATOWT(c.z.data(), c.n, c.idx.data(), sc.w.data());
  TRV_GETMWN(1, c.n, c.idx.data(), sc.m.data());

  prepare_components(a, c.n, c.idx, Vec<const double>(sc.m.data()), sc.segment_work,
                     Caller{kMixtureRoutine, "SLTSTR", MissingTest::EqualsRmiss, c.kdiag}, set);
  settle_binary_parameters(a, set, sc.kij, sc.eta, kMixtureRoutine);

  const Mixture mix(a, sc, set, c.idx, c.n);
  const LatticeFluid& fluid = mix.fluid();
  RootSearch rs = lattice_root(fluid, c.t, c.p, kMixtureModel, c.kdiag, c.kvl, c.n == 1);
  rs.volume_out = (perturbed ? decode(c.kv).value : codes.v.value) ? c.v : nullptr;
  rs.ker = c.ker;
  const Root root = solve(fluid, rs);

  // An infeasible solution or a convergence difficulty is reported, and the
  // results are formed with F = P at the solver's volume, where they are
  // finite (at V = B the logarithm of the vacant fraction has no value).
  double pf = root.f;
  check_solution(pf, Listing{kMixtureRoutine, kModelWord, c.kdiag, set, c.t, c.p, c.n, c.idx,
                             c.z});
  const double v = root.v;
  host::esdpdv() = root.dfdv;
  const Departures d = departures(fluid, c.t, v, pf, root.dfdv, gas, pref);
  if (!perturbed)
    write_departures(d, codes, derivatives,
                     Extensive{c.h, c.s, c.g, c.v, c.dh, c.ds, c.dg, c.dv});

  if (perturbed || codes.phi.any()) {
    const Reduced s = reduced(fluid, c.t, v);
    const double r = fluid.r, vs = fluid.vstar, es = gas * fluid.tstar;
    double mbar = 0.0;
    for (i32 k = 1; k <= c.n; ++k) mbar += sc.x(k) * sc.m(k);
    const double big_x = (s.v - 1.0) * s.ln_holes + 1.0 - s.rho / s.t;
    for (i32 i = 1; i <= c.n; ++i) {
      double ln_phi = 0.0;
      if (host::component_param(kFugacityExclusionWord, c.idx(i)) == 0.0) {
        const Site si = mix.site(i);
        const double q = sc.x(i) == 0.0 ? sc.m(i) / (mbar * si.rhostar * si.vstar * mix.sigma())
                                        : mix.phi(i) / sc.x(i);
        const double ai = r / si.r, hi = 1.0 - (ai - 1.0) * q;
        double s1 = 0.0, s2 = 0.0;
        for (i32 j = 1; j <= c.n; ++j) {
          const double vij = mix.vstar(i, j);
          s1 += mix.phi(j) * vij;
          s2 += mix.phi(j) * vij * mix.estar(i, j);
        }
        ln_phi = r * hi * big_x - std::log(d.z) +
                 r * (-(q * (2.0 * s1 / vs - 1.0 - ai) + 1.0) * (s.v * s.ln_holes + 1.0) -
                      2.0 * q * (s.rho / s.t) * (s2 / (es * vs) - 1.0) - (s.rho / s.t) * hi);
        if (c.kvl == 2) ln_phi -= std::log(c.p / pf);
        if (c.z(i) > 0.0) ln_phi += std::log(sc.x(i) / c.z(i));  // to the caller's basis
      }
      if (perturbed) {
        c.phi(i) = ln_phi;
      } else {
        sc.ln_phi(i) = ln_phi;
        if (codes.phi.value) c.phi(i) = ln_phi;
      }
    }
  }
  if (perturbed) return;

  if (codes.phi.derivative) {
    const double dt = temperature_step(c.kvl, c.t), tp = c.t + dt;
    const i32 one = 1, zero = 0;
    double h = 0.0, s = 0.0, g = 0.0, vp = 0.0, dh = 0.0, ds = 0.0, dg = 0.0, dv = 0.0;
    ESSLPD(tp, c.p, c.z.data(), c.n, c.idx.data(), c.krw, c.kiw, c.kvl, one, zero, zero, zero,
           zero, c.nset, c.kdiag, sc.ln_phi_perturbed.data(), h, s, g, vp, nullptr, dh, ds, dg,
           dv, *c.ker, c.pass);
    for (i32 k = 1; k <= c.n; ++k) c.dphi(k) = (sc.ln_phi_perturbed(k) - sc.ln_phi(k)) / dt;
  }

  const double f = basis_factor(c.n, c.z, c.idx, a.mw, Vec<const double>(sc.m.data()));
  scale_to_apparent_basis(f, codes, Extensive{c.h, c.s, c.g, c.v, c.dh, c.ds, c.dg, c.dv});
}

}  // namespace

void ESSLPD(TRV_EOS_MIXTURE_PARAMS) { evaluate_mixture(TRV_EOS_MIXTURE_ARGS, true); }

// ---------------------------------------------------------------------------

namespace {

// The pure-component routine's real scratch: M of the listed components
// from element 1, the work of SLSEGP for the k-th listed component from
// element NCOMP + k.
struct PureScratch {
  PureScratch(i32 krw, i32 nc) : m(host::eos_scratch(krw)), segment_work(m.data() + nc) {}
  Vec<double> m;
  double* segment_work;
};

void ideal_gas(double t, double p, const Codes& codes, const PureCall& c, i32 k) {
  const double gas = host::gas_constant(), lnp = std::log(p / host::reference_pressure());
  if (codes.v.value) c.v(k) = gas * t / p;
  if (codes.v.derivative) c.dv(k) = gas / p;
  if (codes.h.value) c.h(k) = 0.0;
  if (codes.h.derivative) c.dh(k) = 0.0;
  if (codes.s.value) c.s(k) = -gas * lnp;
  if (codes.s.derivative) c.ds(k) = 0.0;
  if (codes.g.value) c.g(k) = gas * t * lnp;
  if (codes.g.derivative) c.dg(k) = gas * lnp;
  if (codes.phi.value) c.phi(k) = 0.0;
  if (codes.phi.derivative) c.dphi(k) = 0.0;
}

// TRV_ESSLPA: each listed component alone at its own pressure.
void evaluate_pure(const PureCall& c) {
  const double gas = host::gas_constant(), pref = host::reference_pressure();
  const i32 nc = host::ncomp(), set = c.set();
  const Codes codes = c.codes();
  const bool derivatives = c.kphi > 1 || c.kh > 1 || c.ks > 1 || c.kg > 1 || c.kv > 1;

  const Arrays a = Arrays::locate(set);
  const PureScratch sc(c.krw, nc);
  TRV_GETMWN(1, c.n, c.idx.data(), sc.m.data());
  const Vec<const double> m(sc.m.data());
  prepare_components(a, c.n, c.idx, m, sc.segment_work,
                     Caller{kPureRoutine, "TSLSTR", MissingTest::MagnitudeAtLeastRmiss, c.kdiag},
                     set);

  for (i32 k = 1; k <= c.n; ++k) {
    const i32 i = c.idx(k);
    const double p = c.p(k);
    const Extensive out{&c.h(k), &c.s(k), &c.g(k), &c.v(k), &c.dh(k), &c.ds(k), &c.dg(k), &c.dv(k)};
    if (p >= kIdealGasPressure) {
      const LatticeFluid fluid = pure_fluid(a.t(i), a.p(i), a.rho(i), m(k), gas);
      RootSearch rs = lattice_root(fluid, c.t, p, kPureModel, c.kdiag, c.kvl, true);
      rs.volume_out = codes.v.value ? &c.v(k) : nullptr;
      rs.ker = c.ker;
      const Root root = solve(fluid, rs);
      host::esdpdv() = root.dfdv;
      const Departures d = departures(fluid, c.t, root.v, root.f, root.dfdv, gas, pref);
      write_departures(d, codes, derivatives, out);
      if (derivatives && codes.phi.derivative)
        c.dphi(k) = ln_fugacity_coefficient_slope(fluid, c.t, root.v, d.z, d.dvdt);
      if (codes.phi.value) {
        double ln_phi = ln_fugacity_coefficient(fluid, c.t, root.v, d.z);
        if (c.kvl == 2) ln_phi -= std::log(p / root.f);
        c.phi(k) = ln_phi;
      }
    } else {
      ideal_gas(c.t, p, codes, c, k);
    }
    scale_to_apparent_basis(a.mw(i) / m(k), codes, out);
  }
}

}  // namespace

}  // namespace trv::eos::sanchez_lacombe

void TRV_ESSLP(TRV_EOS_MIXTURE_PARAMS) {
  trv::eos::sanchez_lacombe::evaluate_mixture(TRV_EOS_MIXTURE_ARGS, false);
}


void TRV_ESSLPA(TRV_EOS_PURE_PARAMS) {
  trv::eos::sanchez_lacombe::evaluate_pure(TRV_EOS_PURE_ARGS);
}
