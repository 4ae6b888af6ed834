// Section: the solvent activity of toluene in polystyrene at 298 K by
// polymer UNIFAC (model 309) and UNIFAC with the Oishi-Prausnitz free-volume
// term (model 303), through TRV_MDMON7 as the host's property system calls
// it.
//
// The polystyrene segment is 5 ACH, 1 ACCH and 1 CH2, toluene 5 ACH and 1
// ACCH3; group volumes, areas and interaction parameters are the published
// original-UNIFAC values (Hansen, Rasmussen, Fredenslund, Schiller and
// Gmehling, Ind. Eng. Chem. Res. 30 (1991) 2352).  The library gives the
// polymer its groups per chain (DPN times the segment's) before every
// evaluation.  The free-volume term needs the liquid volumes: toluene's from
// the host (0.10686 m3/kmol at 298.15 K), the polymer's from the Tait fit of
// polystyrene (Danner and High, 1993) taken down to 25 °C, 0.946 cm3/g,
// close to the glass's 0.95.  The combinatorial part of UNIFAC alone gives
// too low an activity to a solvent in a polymer; the free-volume term,
// which tells the dense polymer from the expanded solvent, raises it.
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

constexpr double kDpn = 1000.0, kMwSeg = 104.15, kMwTol = 92.14, kT = 298.15;

struct Solution {
  i32 tol = 0, seg = 0, ps = 0;
  Mdmon7 mdmon7 = nullptr;
  // ln γ of toluene and polystyrene (values only) by one model.
  std::array<double, 2> ln_gamma(i32 model, const std::array<double, 2>& x) const {
    hostsim::PropertyCallInput in;
    in.n = 2;
    in.lists = {{1, 2}, {}};
    in.second_derivative_after = 2;
    in.real_scratch = hostsim::unifac_real_scratch(2);
    in.w10 = hostsim::unifac_w10(2, in.rwk);
    hostsim::set_property_call(in);
    std::array<double, 4> res{}, res2{};
    double w11[4] = {};
    const std::array<i32, 2> idx = {tol, ps}, flags = {1, 0};
    const double p = 1.0e5, unused = 0.0;
    mdmon7(model, idx.data(), kT, p, &unused, x.data(), &unused, flags.data(), 1,
           hostsim::property_w10(), w11, res.data(), res2.data(), nullptr);
    if (hostsim::property_status() != 0)
      demo::fail("polymer UNIFAC: KER of model " + std::to_string(model));
    if (!std::isfinite(res[0]) || !std::isfinite(res[1]))
      demo::fail("polymer UNIFAC: ln gamma of model " + std::to_string(model) + " is not finite");
    return {res[0], res[1]};
  }
};

void run_polymer_unifac(demo::Library& lib) {
  using hostsim::Kind;
  Solution s;
  s.mdmon7 = lib.routine<Mdmon7>("TRV_MDMON7", 14);
  s.tol = hostsim::add_component("TOLUENE", kMwTol);
  s.seg = hostsim::add_component("STY-SEG", kMwSeg, Kind::Segment);
  s.ps = hostsim::add_component("PS", kDpn * kMwSeg, Kind::Polymer);  // MW = Mn
  hostsim::build_polymers_record({{{s.seg, 1}}, {s.ps}, {}, {}, 0});
  hostsim::set_attribute(s.ps, "ZMOM", {1.0e-4});
  hostsim::set_attribute(s.ps, "SFLOW", {1.0e-4 * kDpn});

  // Groups (number, main group, R, Q) and a_mn (K) between main groups 1
  // CH2, 3 ACH and 4 ACCH2.
  hostsim::set_unifac_groups({{2, 1, 0.6744, 0.540},
                              {9, 3, 0.5313, 0.400},
                              {11, 4, 1.2663, 0.968},
                              {13, 4, 0.8121, 0.348}});
  const struct {
    i32 m, n;
    double a;
  } interactions[] = {{1, 3, 61.13}, {3, 1, -11.12}, {1, 4, 76.50},
                      {4, 1, -69.70}, {3, 4, 167.0}, {4, 3, -146.8}};
  for (const auto& k : interactions) hostsim::set_unifac_interaction(k.m, k.n, k.a);
  hostsim::set_group_assignment(s.tol, {{9, 5}, {11, 1}});
  hostsim::set_group_assignment(s.seg, {{9, 5}, {13, 1}, {2, 1}});
  hostsim::set_unifac_directory(1);

  // Volumes for the free-volume term.
  hostsim::set_liquid_volume(s.tol, 0.10686, 1.1e-4);
  for (int w : {574, 575, 576, 544, 543}) hostsim::fill_param(w, hostsim::kNone, {w == 576 ? 5 : 4, 1});
  hostsim::fill_param(595, hostsim::kNone, {9, 1});
  const double tait[9] = {9.3805e-4, 3.3086e-7, 6.6910e-10, 2.5001e8, 4.1815e-3,
                          -1.0e6,    2.0e8,     273.15,     600.0};
  for (int e = 1; e <= 9; ++e) hostsim::set_param(595, s.ps, tait[e - 1], e, 1, {9, 1});

  std::printf("  toluene (1) in polystyrene (DPN %.0f, segment 5 ACH + ACCH + CH2), T = %.2f K\n",
              kDpn, kT);
  std::printf("    %6s %10s %12s %12s %12s %12s\n", "w1", "x1", "ln g1 (309)", "a1 (309)",
              "ln g1 (303)", "a1 (303)");
  for (double w1 : {0.05, 0.1, 0.2, 0.3, 0.5, 0.7, 0.9}) {
    const double n1 = w1 / kMwTol, n2 = (1.0 - w1) / (kDpn * kMwSeg);
    const std::array<double, 2> x = {n1 / (n1 + n2), n2 / (n1 + n2)};
    const auto g309 = s.ln_gamma(309, x), g303 = s.ln_gamma(303, x);
    std::printf("    %6.2f %10.6f %12.5f %12.5f %12.5f %12.5f\n", w1, x[0], g309[0],
                x[0] * std::exp(g309[0]), g303[0], x[0] * std::exp(g303[0]));
  }
  const std::vector<double> v = hostsim::group_assignment(s.ps);
  std::printf("  groups per chain of PS as the library wrote them:");
  for (int p = 0; p < 3; ++p) std::printf("%s group %.0f: %.0f", p ? "," : "", v[2 * p], v[2 * p + 1]);
  std::printf("\n");
  if (!hostsim::protocol_errors().empty()) demo::fail("polymer UNIFAC: " + hostsim::protocol_errors()[0]);
}

const demo::Register reg{{"Polymer UNIFAC", 33, run_polymer_unifac}};

}  // namespace
