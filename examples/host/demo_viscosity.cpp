// Section: polymer viscosities through the property monitor TRV_MDMON7 as
// the host's property system calls it.  Model 312 gives the melt viscosity
// of polystyrene against its weight-average molecular weight across the
// critical molecular weight at 473 K, by both routes to the viscosity at
// Mcr: an Arrhenius correlation with user parameters (component PS) and van
// Krevelen's correlation on Tg and the viscosity-temperature gradient
// (component PS-VK, no p1); model 316 gives the viscosity of polystyrene in
// ethylbenzene against the polymer weight fraction.
//
// Mcr = 35000 kg/kmol, Tg = 373 K and E = 45 (E³ = 9.1e4 J/mol) are of
// the size van Krevelen tabulates for polystyrene; the Arrhenius pair
// (p1 = 1.25e-11 Pa s, p2 = 1.2e8 J/kmol, chosen to meet the van Krevelen
// value at Mcr) and the solution exponent a = 3.4 are illustrative values,
// not a fit to particular data.  The solution correlation is one for
// concentrated solutions: below wp of about 0.5 its shift of Tg takes the
// value under the solvent's own, so the table starts there.  Ethylbenzene's
// own viscosity comes from the host's model (about 0.2 mPa s here).
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "examples/host/demo.h"
#include "hostsim/hostsim.h"

namespace {

using hostsim::i32;
using demo::Mdmon7;

constexpr double kMwSeg = 104.15, kMcr = 35000.0, kPdi = 2.0, kT = 473.0;

void run_viscosity(demo::Library& lib) {
  const auto mdmon7 = lib.routine<Mdmon7>("TRV_MDMON7", 14);
  using hostsim::Kind;
  const i32 eb = hostsim::add_component("EB", 106.17);
  const i32 seg = hostsim::add_component("STY-SEG", kMwSeg, Kind::Segment);
  const i32 ps = hostsim::add_component("PS", 1.0e5, Kind::Polymer);
  const i32 psvk = hostsim::add_component("PS-VK", 1.0e5, Kind::Polymer);
  hostsim::build_polymers_record({{{seg, 1}}, {ps, psvk}, {}, {}, 0});
  for (int w : {682, 543, 685}) hostsim::fill_param(w, hostsim::kNone);
  hostsim::fill_param(683, hostsim::kNone, {5, 1});
  hostsim::fill_param(696, 1.0, {2, 1});
  hostsim::set_liquid_viscosity(eb, {-10.82, 1032.0, 0.0, 0.0, 0.0});
  hostsim::set_param(543, eb, 115.0);
  hostsim::set_solution_viscosity(eb, 373.0 / 115.0, 0.0);  // b = Tgp/Tgs: Fox's rule
  for (i32 c : {ps, psvk}) {
    hostsim::set_critical_mw(c, kMcr);
    hostsim::set_param(543, c, 373.0);
    hostsim::set_param(685, c, 45.0);
    hostsim::set_param(684, c, kPdi);
    hostsim::set_solution_viscosity(c, 1.0, 3.4);
  }
  hostsim::set_melt_viscosity(ps, {1.25e-11, 1.2e8, 3.4, 1.0, 1.0});
  hostsim::set_melt_viscosity(psvk, {hostsim::kNone, 0.0, 3.4, 1.0, 1.0});

  // The chains: Mn = DPN·MW(segment), Mw = 2·Mn (ZMOM and SFLOW).
  auto chains = [&](double mw) {
    const double z = 1.0e-4, dpn = mw / kPdi / kMwSeg;
    for (i32 c : {ps, psvk}) {
      hostsim::set_attribute(c, "ZMOM", {z});
      hostsim::set_attribute(c, "SFLOW", {z * dpn});
    }
  };
  const double p = 1.0e5, unused = 0.0;
  const std::array<i32, 2> values = {1, 0};

  std::printf("  melt viscosity of polystyrene at %.0f K, Mcr = %.0f kg/kmol (model 312)\n", kT,
              kMcr);
  std::printf("    %12s %18s %18s\n", "Mw", "eta, Arrhenius", "eta, van Krevelen");
  hostsim::PropertyCallInput call;
  call.n = 2;
  hostsim::set_property_call(call);
  for (double mw : {5.0e3, 1.0e4, 2.0e4, 3.5e4, 7.0e4, 1.4e5, 2.8e5, 5.6e5}) {
    chains(mw);
    const std::array<i32, 2> idx = {ps, psvk};
    const std::array<double, 2> x = {0.5, 0.5};
    std::array<double, 2> eta{};
    mdmon7(312, idx.data(), kT, p, &unused, x.data(), &unused, values.data(), 1, nullptr, nullptr,
           eta.data(), nullptr, nullptr);
    std::printf("    %12.4E %15.4E Pa s %15.4E Pa s%s\n", mw, eta[0], eta[1],
                mw == kMcr ? "   (Mcr)" : "");
  }

  chains(2.0e5);
  std::printf("\n  polystyrene (Mw 2.0E+05) in ethylbenzene at %.0f K (model 316)\n", kT);
  std::printf("    %8s %18s %14s\n", "wp", "eta, solution", "log10 eta");
  call.n = 2;
  hostsim::set_property_call(call);
  for (double wp : {0.5, 0.6, 0.7, 0.8, 0.9, 0.95, 1.0}) {
    const double a = (1.0 - wp) / 106.17, b = wp / 1.0e5;
    const std::array<i32, 2> idx = {eb, ps};
    const std::array<double, 2> x = {a / (a + b), b / (a + b)};
    double eta = 0.0;
    mdmon7(316, idx.data(), kT, p, &unused, x.data(), &unused, values.data(), 1, nullptr, nullptr,
           &eta, nullptr, nullptr);
    std::printf("    %8.2f %13.4E Pa s %14.4f\n", wp, eta, std::log10(eta));
  }
  if (!hostsim::property_scratch_intact()) demo::fail("viscosity models wrote past their scratch");
}

const demo::Register reg{{"Polymer viscosity", 38, run_viscosity}};

}  // namespace
