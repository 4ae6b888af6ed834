// Section: a polystyrene solution in ethylbenzene (the polymer NRTL
// section's PS, DPN 200, MW = Mn) by the Flory-Huggins models and the
// property front ends, through TRV_MDMON7 as the host's property system
// calls it.
//
// After the set-ups TRV_FH01I (χ given for one order of the pair only) and
// TRV_GMFHI, ln γ and the solvent's activity a1 = x1·γ1 over the whole
// composition range by model 317 (constant χ = 0.2 + 100/T on segment
// fractions, r = DPN) and model 302 (the same χ written as α + β2/T, and
// once with a concentration term ψ = 0.3); the critical χ_c = ½(1 + 1/√r)²
// of the chain length beside χ at each temperature; then the enthalpy (305)
// and Gibbs energy (310) of the solvent and the polymer, and the mixture's
// molar volume by van Krevelen (321) and by the Tait equation (322).  The
// parameters are of the size found for aromatic solvents with polystyrene;
// they are not a fit to any particular data set.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "examples/host/demo.h"
#include "hostsim/flash_state.h"
#include "hostsim/hostsim.h"

namespace {

using hostsim::i32;
using demo::Mdmon7;
using Setup = void (*)(const i32& n);

constexpr double kDpn = 200.0, kMwSeg = 104.15;

struct Solution {
  i32 eb = 0, seg = 0, ps = 0;
  Mdmon7 mdmon7;
  // One monitor call for the two components (EB, PS) or one scalar.
  std::array<double, 4> call(i32 model, const std::array<double, 2>& x, double t,
                             std::array<i32, 2> flags = {1, 1}, i32 basis = 2) const {
    hostsim::PropertyCallInput in;
    in.n = 2;
    in.options = {basis};
    hostsim::set_property_call(in);
    std::array<double, 4> res{};
    std::array<double, 2> res2{};
    const std::array<i32, 2> idx = {eb, ps};
    const double p = 1.0e5, unused = 0.0;
    mdmon7(model, idx.data(), t, p, &unused, x.data(), &unused, flags.data(), 1, res2.data(),
           res2.data(), res.data(), res2.data(), nullptr);
    if (hostsim::property_status() != 0) demo::fail("polystyrene solution: KER of model " + std::to_string(model));
    return res;
  }
};

void run_polystyrene_solution(demo::Library& lib) {
  using hostsim::Kind;
  Solution s{};
  s.mdmon7 = lib.routine<Mdmon7>("TRV_MDMON7", 14);
  const auto fh01i = lib.routine<Setup>("TRV_FH01I", 1);
  const auto gmfhi = lib.routine<Setup>("TRV_GMFHI", 1);
  s.eb = hostsim::add_component("EB", 106.17);
  s.seg = hostsim::add_component("STY-SEG", kMwSeg, Kind::Segment);
  s.ps = hostsim::add_component("PS", kDpn * kMwSeg, Kind::Polymer);
  hostsim::build_polymers_record({{{s.seg, 1}}, {s.ps}, {}, {}, 0});
  hostsim::set_attribute(s.ps, "ZMOM", {1.0e-4});
  hostsim::set_attribute(s.ps, "SFLOW", {1.0e-4 * kDpn});

  // χ(EB, PS) = 0.2 + 100/T given one way round; r = 1·DPN^1.
  hostsim::set_fh_chi(s.eb, s.ps, 0.2, 100.0);
  hostsim::set_fh_size(s.eb, 1.0, 1.0);
  hostsim::set_fh_size(s.ps, 1.0, 1.0);
  fh01i(1);
  if (hostsim::fh_chi(s.ps, s.eb, 2) != 100.0) demo::fail("TRV_FH01I did not make chi symmetric");
  hostsim::set_fh_concentration(s.eb, s.ps, {0.2, 0.0, 100.0, 0.0, 0.0});
  gmfhi(1);

  std::printf("  polystyrene (DPN %.0f) in ethylbenzene, chi = 0.2 + 100/T\n", kDpn);
  const double chi_c = 0.5 * std::pow(1.0 + 1.0 / std::sqrt(kDpn), 2);
  for (double t : {300.0, 400.0})
    std::printf("  T = %.0f K: chi = %.5f, critical chi 0.5(1 + 1/sqrt(r))^2 = %.5f (%s)\n", t,
                0.2 + 100.0 / t, chi_c, 0.2 + 100.0 / t > chi_c ? "two liquid phases possible" : "miscible");
  const double t = 400.0;
  std::printf("\n  T = %.0f K; phi2 the segment fraction of PS\n", t);
  std::printf("    %6s %12s %12s %12s %12s %12s\n", "phi2", "x2", "ln g1 (317)", "ln g2 (317)",
              "a1 (317)", "a1 (302)");
  for (double phi : {0.0, 0.05, 0.1, 0.2, 0.4, 0.6, 0.8, 0.95, 1.0}) {
    const double x2 = phi / (kDpn * (1.0 - phi) + phi);
    const std::array<double, 2> x = {1.0 - x2, x2};
    const auto g317 = s.call(317, x, t, {1, 0});
    const auto g302 = s.call(302, x, t, {1, 0});
    std::printf("    %6.3f %12.4E %12.6f %12.4f %12.6f %12.6f\n", phi, x2, g317[0], g317[1],
                x[0] * std::exp(g317[0]), x[0] * std::exp(g302[0]));
  }
  // A concentration term: χ grows as the polymer's fraction w rises,
  // (1 − ψ·w)^-2 with ψ = 0.3.
  hostsim::set_fh_concentration(s.eb, s.ps, {0.2, 0.0, 100.0, 0.0, 0.3});
  gmfhi(1);
  std::printf("\n  with psi = 0.3 (302):\n    %6s %12s %14s\n", "phi2", "a1", "d ln g1/dT");
  for (double phi : {0.1, 0.4, 0.8}) {
    const double x2 = phi / (kDpn * (1.0 - phi) + phi);
    const auto g = s.call(302, {1.0 - x2, x2}, t);
    std::printf("    %6.3f %12.6f %14.4E\n", phi, (1.0 - x2) * std::exp(g[0]), g[2]);
  }

  // The front ends: the solvent from the host's models, the polymer by
  // state (Tg 373 K, a melt above it) from van Krevelen parameters.
  hostsim::set_ideal_gas(s.eb, {2.98e7, 3.61e5, 1.28e5});
  hostsim::set_vapour_pressure(s.eb, {21.0, 3300.0, -60.0});
  hostsim::set_liquid_volume(s.eb, 0.1228, 1.3e-4);
  const struct {
    int word, per;
  } arrays[] = {{574, 4}, {575, 4}, {576, 5}, {544, 1}, {543, 1}, {595, 9}, {694, 1}, {577, 1},
                {578, 1}, {539, 6}, {538, 6}, {695, 1}, {541, 1}, {542, 1}};
  for (const auto& a : arrays) hostsim::fill_param(a.word, hostsim::kNone, {a.per, 1});
  const double mw = hostsim::component_info(s.ps).mw;
  auto set = [&](int word, double v, int e = 1, int per = 1) {
    hostsim::set_param(word, s.ps, v, e, 1, {per, 1});
  };
  set(543, 373.0);
  set(574, 1.0e3 / mw * 1.0 / 0.98, 1, 4);  // about 0.98 m3/t at 0 K, expanding 6e-4 per K
  set(574, 6.0e-4, 2, 4);
  set(694, 4.0e5 * mw / kMwSeg);            // enthalpy of formation of the repeat unit, J/kmol
  set(577, -4.0e6 * mw / kMwSeg);            // condensation enthalpy
  set(695, 2.1e8 * mw / kMwSeg);
  set(541, -1.0e6 * mw / kMwSeg);
  set(539, 1.9e5 * mw / kMwSeg, 1, 6);
  set(539, 0.0, 2, 6);
  set(539, 0.0, 3, 6);
  set(539, 0.0, 4, 6);
  std::printf("\n  front ends at %.0f K           %14s %14s\n", 450.0, "EB", "PS");
  const auto h = s.call(305, {0.5, 0.5}, 450.0), g = s.call(310, {0.5, 0.5}, 450.0);
  std::printf("    H (305), J/kmol            %14.6E %14.6E\n", h[0], h[1]);
  std::printf("    dH/dT (305), J/(kmol K)    %14.6E %14.6E\n", h[2], h[3]);
  std::printf("    G (310), J/kmol            %14.6E %14.6E\n", g[0], g[1]);
  std::printf("    G - T dG/dT (= H)          %14.6E %14.6E\n", g[0] - 450.0 * g[2], g[1] - 450.0 * g[3]);
  std::printf("\n  mixture molar volume, 30 wt%% PS, m3/kmol\n");
  const double w2 = 0.3;
  const double n1 = (1.0 - w2) / 106.17, n2 = w2 / mw;
  const std::array<double, 2> x = {n1 / (n1 + n2), n2 / (n1 + n2)};
  const auto v321 = s.call(321, x, 450.0);
  // The polystyrene melt by its Tait fit (Danner and High, 1993) in place
  // of the van Krevelen density.
  const double tait[9] = {9.3805e-4, 3.3086e-7, 6.6910e-10, 2.5001e8, 4.1815e-3,
                          -1.0e6,    2.0e8,     300.0,      600.0};
  for (int e = 1; e <= 9; ++e) set(595, tait[e - 1], e, 9);
  set(574, hostsim::kNone, 1, 4);
  const auto v322 = s.call(322, x, 450.0);
  std::printf("    van Krevelen (321): V = %.6f, dV/dT = %.4E\n", v321[0], v321[2]);
  std::printf("    Tait at 0.1 MPa (322): V = %.6f, dV/dT = %.4E\n", v322[0], v322[2]);
  if (!hostsim::protocol_errors().empty()) demo::fail("polystyrene solution: " + hostsim::protocol_errors()[0]);
}

const demo::Register reg{{"Polystyrene solution: Flory-Huggins and the property front ends", 32,
                          run_polystyrene_solution}};

}  // namespace
