// Section: activity coefficients of a polystyrene solution in ethylbenzene
// and styrene from the polymer NRTL models, through the property monitor
// TRV_MDMON7 as the host's property system calls it: model 318 (NRTL on the
// segment basis, values only) and model 301 (with temperature derivatives and
// the infinite-dilution ln γ of the solvents in the polymer).
//
// The polymer is made of one repeat segment, STY-SEG; its chains carry a
// number-average degree of polymerization of 200 (attributes ZMOM and
// SFLOW), and the host counts it with MW = Mn.  The NRTL parameters below
// are plausible values of the size found in the literature for aromatic
// solvents with polystyrene segments (τ = b/T, α = 0.3); they are not a fit
// to any particular data set.  On the host's mole basis the polymer's ln γ is
// large and negative: its combinatorial part 1 - r·Σ φ/r outweighs the rest.
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "examples/host/demo.h"
#include "hostsim/hostsim.h"

namespace {

using hostsim::i32;
using demo::Mdmon7;

void run_polymer_nrtl(demo::Library& lib) {
  const auto mdmon7 = lib.routine<Mdmon7>("TRV_MDMON7", 14);
  using hostsim::Kind;
  constexpr double kDpn = 200.0, kMwSeg = 104.15;
  const i32 eb = hostsim::add_component("EB", 106.17);
  const i32 sty = hostsim::add_component("STY", 104.15);
  const i32 seg = hostsim::add_component("STY-SEG", kMwSeg, Kind::Segment);
  const i32 ps = hostsim::add_component("PS", kDpn * kMwSeg, Kind::Polymer);
  hostsim::PolymersInput input;
  input.segments = {{seg, 1}};
  input.polymers = {ps};
  hostsim::build_polymers_record(input);
  hostsim::set_attribute(ps, "ZMOM", {1.0e-4});
  hostsim::set_attribute(ps, "SFLOW", {1.0e-4 * kDpn});
  // τ_ij = b_ij / T, α = 0.3 (b in K).
  const struct {
    i32 i, j;
    double b;
  } pairs[] = {{eb, seg, 220.0},  {seg, eb, -80.0}, {sty, seg, 150.0},
               {seg, sty, -60.0}, {eb, sty, 30.0},  {sty, eb, -20.0}};
  for (const auto& p : pairs) hostsim::set_nrtl(p.i, p.j, {0.0, p.b, 0.3, 0.0, 0.0, 0.0});

  // 60 wt% ethylbenzene, 10 wt% styrene, 30 wt% polystyrene.
  const std::array<i32, 3> idx = {eb, sty, ps};
  const std::array<double, 3> w = {0.6, 0.1, 0.3};
  std::array<double, 3> x{};
  double total = 0.0;
  for (std::size_t k = 0; k < 3; ++k) total += x[k] = w[k] / hostsim::component_info(idx[k]).mw;
  for (double& v : x) v /= total;

  hostsim::PropertyCallInput call;
  call.n = 3;
  call.lists = {{3}, {1, 2}};  // ln γ∞ of EB and STY in PS
  hostsim::set_property_call(call);

  std::printf("  polystyrene (DPN %.0f) 30 wt%%, ethylbenzene 60 wt%%, styrene 10 wt%%\n", kDpn);
  std::printf("  apparent mole fractions: EB %.6f  STY %.6f  PS %.3E\n\n", x[0], x[1], x[2]);
  const char* names[] = {"EB", "STY", "PS"};
  for (double t : {350.0, 420.0}) {
    std::array<double, 6> res318{}, res301{};
    std::array<double, 5> res2{};
    const double p = 1.0e5, unused = 0.0;
    const std::array<i32, 2> values_only = {1, 0}, both = {1, 1};
    mdmon7(318, idx.data(), t, p, &unused, x.data(), &unused, values_only.data(), 1, nullptr,
           nullptr, res318.data(), res2.data(), nullptr);
    mdmon7(301, idx.data(), t, p, &unused, x.data(), &unused, both.data(), 1, nullptr, nullptr,
           res301.data(), res2.data(), nullptr);
    std::printf("  T = %.2f K\n", t);
    std::printf("    %-4s %16s %16s %18s\n", "", "ln gamma (318)", "ln gamma (301)", "d ln gamma/dT (301)");
    for (std::size_t k = 0; k < 3; ++k)
      std::printf("    %-4s %16.6f %16.6f %18.6E\n", names[k], res318[k], res301[k], res301[3 + k]);
    std::printf("    infinite dilution in PS (301): EB %.6f (d/dT %.4E), STY %.6f (d/dT %.4E)\n\n",
                res2[0], res2[2], res2[1], res2[3]);
  }
}

const demo::Register reg{{"Polymer NRTL activity coefficients", 30, run_polymer_nrtl}};

}  // namespace
