// A free-radical mechanism case for the tests: the counts, concentrations
// and rate constants written by name, every FRMECH argument held here, and
// one call.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "kinetics/freeradical/mechanism.h"

namespace frtest {

using i32 = std::int32_t;

enum class Sp { I, C, X, M, Seg, A, S, H, Polymer };
enum class Rx { Dec = 1, Cat, InitSp, Ci, P, Trm, Trp, Tra, Trs, B, Td, Tc, Z, Sc };

struct Counts {
  i32 ni = 0, nc = 0, nx = 0, m = 1, na = 0, ns = 0, nh = 0;
};

struct MechanismCase {
  Counts n;
  double T = 343.15, P = 1.0e5;
  double mu0 = 0, mu1 = 0, mu2 = 0, mu3 = 0, lam0 = 0, lam1 = 0, lam2 = 0;
  std::vector<double> F, SF, g, LS, phi, Prad;
  i32 ncc;
  std::vector<double> rate, conc, mw;
  i32 nrate = -1;
  std::vector<double> k0, E, dV, tref, k;
  i32 s1 = 0, s2 = 0, s3 = 0, s4 = 0;
  double primary = 0;
  std::vector<i32> nu;
  std::vector<double> eff, o1, o2, o3;
  double base3 = 1.0;
  std::vector<double> loss, rp_into, rp_from, ls_loss, rp, rsc, rtrp;
  double dzmom = 0, dsmom = 0, dtmom = 0, rlcb = 0, rscb = 0;
  std::vector<double> sflow, dlsflow, dleflow;
  double dlsmom = 0, mwp = 1.0e5;
  double rtc = 0, rtd = 0, rz = 0, ri = 0, rsp = 0, rtrm = 0, rtra = 0, rtrs = 0, rb = 0;
  i32 interval = 0;
  double wtd = 0, wtrm = 0, wtra = 0, wtrs = 0, wz = 0, wb = 0, wtc = 0;

  explicit MechanismCase(Counts c) : n(c) {
    const auto m = static_cast<std::size_t>(n.m);
    F.assign(m, 0.0);
    SF.assign(m, 0.0);
    g.assign(m, 0.0);
    LS.assign(m, 0.0);
    phi.assign(m, 0.0);
    Prad.assign(m, 0.0);
    o1.assign(m, 0.0);
    o2.assign(m, 0.0);
    o3.assign(m, 0.0);
    for (auto* v : {&loss, &rp_into, &rp_from, &ls_loss, &sflow, &dlsflow, &dleflow})
      v->assign(m, 0.0);
    for (auto* v : {&rp, &rsc, &rtrp}) v->assign(m * m, 0.0);
    ncc = species_length();
    rate.assign(static_cast<std::size_t>(species_length()), 0.0);
    conc.assign(rate.size(), 0.0);
    mw.assign(rate.size(), 100.0);
    const auto nr = static_cast<std::size_t>(rate_length());
    k0.assign(nr, 0.0);
    E.assign(nr, 0.0);
    dV.assign(nr, 0.0);
    tref.assign(nr, T);
    k.assign(nr, 0.0);
    nu.assign(static_cast<std::size_t>(n.ni + n.ni * n.nc), 0);
    eff.assign(nu.size(), 0.0);
  }

  i32 species_length() const { return n.ni + n.nc + n.nx + 2 * n.m + n.na + n.ns + n.nh + 1; }
  i32 rate_length() const {
    const i32 m = n.m;
    return n.ni + n.ni * n.nc + m * n.nx + m + 3 * m * m + m * n.na + m * n.ns + m + 2 * m * m +
           m * n.nh + m * m;
  }

  // 0-based index of species entry i of a class.
  std::size_t at(Sp s, i32 i = 1) const {
    i32 off = 0;
    const i32 len[] = {n.ni, n.nc, n.nx, n.m, n.m, n.na, n.ns, n.nh};
    for (int c = 0; c < static_cast<int>(s); ++c) off += len[c];
    return static_cast<std::size_t>(off + i - 1);
  }
  double& c(Sp s, i32 i = 1) { return conc[at(s, i)]; }
  double& r(Sp s, i32 i = 1) { return rate[at(s, i)]; }
  double& w(Sp s, i32 i = 1) { return mw[at(s, i)]; }

  // 0-based index of the rate constant of type t for the pair (p, q).
  std::size_t at(Rx t, i32 p, i32 q = 1) const {
    const i32 m = n.m;
    // Block lengths and inner dimensions in type order.
    const i32 outer[] = {n.ni, n.ni, m, m, m, m, m, m, m, m, m, m, m, m};
    const i32 inner[] = {1, n.nc, n.nx, 1, m, m, m, n.na, n.ns, 1, m, m, n.nh, m};
    i32 off = 0;
    for (int b = 0; b < static_cast<int>(t) - 1; ++b) off += outer[b] * inner[b];
    return static_cast<std::size_t>(off + (p - 1) * inner[static_cast<int>(t) - 1] + q - 1);
  }
  // A reaction given by its constant at the case temperature (Tref = T).
  void set(Rx t, i32 p, i32 q, double value) { k0[at(t, p, q)] = value; }
  void set(Rx t, i32 p, double value) { set(t, p, 1, value); }
  double kval(Rx t, i32 p, i32 q = 1) const { return k[at(t, p, q)]; }
  // Radicals per event and efficiency of an initiation entry.
  void initiator(Rx t, i32 p, i32 q, i32 radicals, double efficiency) {
    nu[at(t, p, q)] = radicals;
    eff[at(t, p, q)] = efficiency;
  }

  double mat(const std::vector<double>& a, i32 row, i32 col) const {
    return a[static_cast<std::size_t>((col - 1) * n.m + row - 1)];
  }

  void run() {
    const double unused = 0.0;
    trv::freeradical::FRMECH(
        T, P, mu0, mu1, mu2, mu3, lam0, lam1, lam2, F.data(), SF.data(), g.data(), LS.data(),
        phi.data(), Prad.data(), ncc, rate.data(), n.ni, n.nc, n.nx, n.m, n.na, n.ns, n.nh, 1, n.m,
        nrate, conc.data(), mw.data(), k0.data(), E.data(), dV.data(), s1, s2, s3, s4, primary,
        nu.data(), eff.data(), o1.data(), o2.data(), o3.data(), base3, k.data(), loss.data(),
        rp_into.data(), rp_from.data(), ls_loss.data(), rp.data(), rsc.data(), rtrp.data(), dzmom,
        dsmom, dtmom, rlcb, rscb, sflow.data(), dlsflow.data(), dleflow.data(), dlsmom, mwp, rtc,
        rtd, rz, ri, rsp, rtrm, rtra, rtrs, rb, interval, unused, unused, unused, unused, unused,
        wtd, wtrm, wtra, wtrs, wz, wb, wtc, tref.data());
  }

  // The live state (λ0, λ1, λ2, φ, P, g, LS) of another call, as an
  // integrator would hand it on.
  void take_live_state(const MechanismCase& o) {
    lam0 = o.lam0;
    lam1 = o.lam1;
    lam2 = o.lam2;
    phi = o.phi;
    Prad = o.Prad;
    g = o.g;
    LS = o.LS;
  }

  void switches(int bits) {  // bit 0 -> S1, ... bit 3 -> S4
    s1 = bits & 1 ? 1 : 0;
    s2 = bits & 2 ? 1 : 0;
    s3 = bits & 4 ? 1 : 0;
    s4 = bits & 8 ? 1 : 0;
  }

  // Every real the call writes, for finiteness checks.
  std::vector<double> outputs() const {
    std::vector<double> all{lam0,   lam1, lam2, primary, dzmom, dsmom, dtmom, rlcb, rscb,
                            dlsmom, rtc,  rtd,  rz,      ri,    rsp,   rtrm,  rtra, rtrs,
                            rb,     wtd,  wtrm, wtra,    wtrs,  wz,    wb,    wtc};
    for (const auto* v : {&g, &LS, &phi, &Prad, &rate, &k, &loss, &rp_into, &rp_from, &ls_loss, &rp,
                          &rsc, &rtrp, &sflow, &dlsflow, &dleflow})
      all.insert(all.end(), v->begin(), v->end());
    return all;
  }
  bool all_finite() const {
    for (double x : outputs())
      if (!std::isfinite(x)) return false;
    return true;
  }
};

// One initiator (kd, radicals per event, efficiency) and one monomer with
// chain initiation and propagation.
inline MechanismCase homopolymer_case(double I, double kd, i32 radicals, double f, double M,
                                      double kci, double kp) {
  MechanismCase c(Counts{.ni = 1, .m = 1});
  c.c(Sp::I) = I;
  c.set(Rx::Dec, 1, kd);
  c.initiator(Rx::Dec, 1, 1, radicals, f);
  c.c(Sp::M) = M;
  c.set(Rx::Ci, 1, kci);
  c.set(Rx::P, 1, 1, kp);
  return c;
}

}  // namespace frtest
