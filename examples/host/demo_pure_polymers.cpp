// Section: pure polymers by state.  Polystyrene and polyethylene, one
// repeat segment each, whose van der Waals volumes come from Bondi's group
// increments (CH2 10.23, CH 6.78, C6H5 45.84 cm3/mol: PS 62.85, PE 20.46)
// and whose transition temperatures (PS Tg 373 K, PE Tg 195 K and Tm 414 K)
// from the groups.  The host runs the van Krevelen set-ups, asks models 307
// and 308 for Tg and Tm, and TRV_VLP02A for the densities: van Krevelen's
// volumes and, where Tait coefficients are given, the Tait melt (Danner and
// High, Handbook of Polymer Solution Thermodynamics, 1993), beside
// published values.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "examples/host/demo.h"
#include "hostsim/hostsim.h"

namespace {

using hostsim::i32;
using hostsim::kNone;
using demo::Mdmon7;
using Vlp02i = void (*)(const double*, const double*, const double*, const double*, double*,
                        double*, double*, const double*, const double*, const i32*);
using Setup1 = void (*)(double*, const i32*);
using Vlp02a = void (*)(const double& t, const double& p, const i32& c, const i32& kcal,
                        const i32& kdiag, const i32& nset, i32& ker, const double* mw,
                        const double* dnlvk, const double* dncvk, const double* dngvk,
                        const double* tmvk, const double* tgvk, double* vltait, double* w1,
                        double* w2, double& v, double& dvdt);

constexpr int kMw = 306, kDnlvk = 574, kDncvk = 575, kDngvk = 576, kTgvk = 543, kTmvk = 544,
              kVltait = 595;

struct Polymer {
  const char* name;
  double mw_seg, vw;  // kg/kmol, m3/kmol
  double tg, tm;
  std::array<double, 9> tait;  // a0 a1 a2 b0 b1 Pmin Pmax Tmin Tmax
  std::array<double, 2> t;     // the two temperatures shown
  // Published densities (g/cm3) at t[0] and t[1], 0.1 MPa, and at t[1],
  // 100 MPa (the Tait fits' own values at the melt temperature).
  std::array<double, 3> published;
  const char* published_note;
  i32 seg = 0, pol = 0;
};

void run_pure_polymers(demo::Library& lib) {
  const auto mdmon7 = lib.routine<Mdmon7>("TRV_MDMON7", 14);
  const auto vlp02i = lib.routine<Vlp02i>("TRV_VLP02I", 10);
  const auto tg001i = lib.routine<Setup1>("TRV_TG001I", 2);
  const auto tm001i = lib.routine<Setup1>("TRV_TM001I", 2);
  const auto vlp02a = lib.routine<Vlp02a>("TRV_VLP02A", 18);

  std::array<Polymer, 2> polymers = {{
      {"PS", 104.15, (10.23 + 6.78 + 45.84) * 1e-3, 373.0, 373.0,
       {9.3805e-4, 3.3086e-7, 6.6910e-10, 2.5001e8, 4.1815e-3, 0.0, 2.0e8, 388.0, 468.0},
       {298.15, 453.15}, {1.05, 1.0 / 1.01921, 1.0 / 0.96327}, "glass measured; melt Tait fit"},
      {"PE", 28.054, 2 * 10.23e-3, 195.0, 414.0,
       {1.1567e-3, 6.2888e-7, 1.1268e-9, 1.7867e8, 4.7254e-3, 0.0, 2.0e8, 413.0, 473.0},
       {298.15, 423.15}, {0.855, 1.0 / 1.27626, 1.0 / 1.18973}, "amorphous measured; melt Tait fit"},
  }};
  using hostsim::Kind;
  for (Polymer& p : polymers)
    p.seg = hostsim::add_component(std::string(p.name) + "-SEG", p.mw_seg, Kind::Segment);
  for (Polymer& p : polymers) p.pol = hostsim::add_component(p.name, 1000 * p.mw_seg, Kind::Polymer);
  hostsim::build_polymers_record({{{polymers[0].seg, 1}, {polymers[1].seg, 1}},
                                  {polymers[0].pol, polymers[1].pol}, {}, {}, 0});
  for (const Polymer& p : polymers) {
    hostsim::set_attribute(p.pol, "SFLOW", p.pol == polymers[0].pol ? std::vector<double>{1.0, 0.0}
                                                                    : std::vector<double>{0.0, 1.0});
    hostsim::set_van_krevelen(p.seg, {.vw = p.vw, .tg = p.tg, .tm = p.tm});
  }
  // The host's parameter arrays, every value missing until given.
  const std::pair<int, hostsim::ParamShape> arrays[] = {
      {kDnlvk, {4, 1}}, {kDncvk, {4, 1}}, {kDngvk, {5, 1}}, {kTgvk, {1, 1}}, {kTmvk, {1, 1}}, {kVltait, {9, 1}}};
  for (auto& [word, shape] : arrays) hostsim::fill_param(word, kNone, shape);
  for (const Polymer& p : polymers)
    for (int e = 1; e <= 9; ++e) hostsim::set_param(kVltait, p.pol, p.tait[static_cast<std::size_t>(e - 1)], e);

  // The set-ups: densities from Vw, transition temperatures from the groups.
  const std::size_t n = static_cast<std::size_t>(hostsim::ncomp());
  std::vector<double> mass4(4 * n, kNone), mass5(5 * n, kNone), vw(n, kNone);
  vlp02i(hostsim::param_array(kMw), mass4.data(), mass4.data(), mass5.data(),
         hostsim::param_array(kDnlvk), hostsim::param_array(kDncvk), hostsim::param_array(kDngvk),
         vw.data(), hostsim::param_array(kVltait), hostsim::id_table());
  tg001i(hostsim::param_array(kTgvk), hostsim::id_table());
  tm001i(hostsim::param_array(kTmvk), hostsim::id_table());
  std::printf("  set-ups: %zu message(s); segment densities 1/(1.3 Vw), Tg and Tm from the groups\n\n",
              hostsim::printed_messages().size());

  // Models 307 and 308 for both polymers.
  const std::array<i32, 2> idx = {polymers[0].pol, polymers[1].pol};
  hostsim::PropertyCallInput call;
  call.n = 2;
  hostsim::set_property_call(call);
  std::array<double, 4> tg{}, tm{};
  std::array<double, 2> x = {0.5, 0.5};
  std::array<double, 2> res2{};
  const std::array<i32, 2> values_only = {1, 0};
  const double t0 = 298.15, p0 = 1.0e5, unused = 0.0;
  mdmon7(307, idx.data(), t0, p0, &unused, x.data(), &unused, values_only.data(), 1, nullptr, nullptr,
         tg.data(), res2.data(), nullptr);
  mdmon7(308, idx.data(), t0, p0, &unused, x.data(), &unused, values_only.data(), 1, nullptr, nullptr,
         tm.data(), res2.data(), nullptr);
  for (std::size_t k = 0; k < 2; ++k)
    std::printf("  %s: Tg (model 307) %.1f K, Tm (model 308) %.1f K\n", polymers[k].name, tg[k], tm[k]);

  // Densities ρ = MW / V in g/cm3.
  std::vector<double> no_tait(9 * n, kNone), w1(n), w2(n);
  std::printf("\n  %-3s %8s %8s %12s %12s %10s\n", "", "T (K)", "P (MPa)", "van Krevelen", "Tait",
              "published");
  for (const Polymer& p : polymers) {
    for (std::size_t it = 0; it < 2; ++it) {
      for (double pressure : {1.0e5, 1.0e8}) {
        const double t = p.t[it];
        const bool melt = it == 1;
        if (!melt && pressure > 1.0e5) continue;
        double v = 0.0, dv = 0.0;
        i32 ker = 0;
        const i32 kcal = 3, kdiag = 4, nset = 1;
        vlp02a(t, pressure, p.pol, kcal, kdiag, nset, ker, hostsim::param_array(kMw),
               hostsim::param_array(kDnlvk), hostsim::param_array(kDncvk), hostsim::param_array(kDngvk),
               hostsim::param_array(kTmvk), hostsim::param_array(kTgvk), no_tait.data(), w1.data(),
               w2.data(), v, dv);
        const double mw = hostsim::component_info(p.pol).mw;
        const double rho_vk = mw / v / 1000.0;
        std::printf("  %-3s %8.2f %8.1f %12.4f", p.name, t, pressure / 1.0e6, rho_vk);
        if (melt) {
          vlp02a(t, pressure, p.pol, kcal, kdiag, nset, ker, hostsim::param_array(kMw),
                 hostsim::param_array(kDnlvk), hostsim::param_array(kDncvk),
                 hostsim::param_array(kDngvk), hostsim::param_array(kTmvk),
                 hostsim::param_array(kTgvk), hostsim::param_array(kVltait), w1.data(), w2.data(), v, dv);
          std::printf(" %12.4f", mw / v / 1000.0);
        } else {
          std::printf(" %12s", "");
        }
        const double published = !melt ? p.published[0] : pressure > 1.0e5 ? p.published[2] : p.published[1];
        std::printf(" %10.4f\n", published);
      }
    }
    std::printf("  %-3s (%s)\n", "", p.published_note);
  }
}

const demo::Register reg{{"Pure polymers by state", 35, run_pure_polymers}};

}  // namespace
