// Section: a seeded emulsion polymerization of styrene with persulphate at
// 70 °C in a batch reactor, integrated with CVODE (BDF, dense Newton), the
// rates from TRV_EMUL at every right-hand-side evaluation.
//
// As for the styrene/AIBN batch, the host fills the layout tables, packs
// the set and asks the hooks (TRV_EMPACK, TRV_EMCAPK) which components and
// polymer attributes it integrates.  Every evaluation splits the latex into
// water, particles, droplets and vapour; the particles are the seed, swollen
// with styrene while droplets remain (interval II), then drained of it
// (interval III).  The results vector gives n̄ = R(2) and [M]p = R(7 + 2M).
//
// In interval II a zero-one latex polymerizes at a rate proportional to n̄
// and to the number of particles: Rp = (kp + ktr,M)·[M]p·n̄·N_p·V_aq/N_A,
// with [M]p the swelling concentration.  The check column prints
// Rp/n̄ over (kp + ktr,M)·[M]p·N_p·V_aq/N_A.  Constants and sources:
// styrene_emulsion.h.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "examples/host/batch.h"
#include "examples/host/demo.h"
#include "examples/host/styrene_emulsion.h"
#include "hostsim/hostsim.h"
#include "hostsim/reaction_sets.h"

namespace {

using hostsim::i32;
using Mlcipp = void (*)();
using Empack = demo::ComponentHook;
using Emcapk = demo::AttributeHook;

constexpr double kAvogadro = 6.03e26;  // per kmol, as the model takes it

struct Reactor {
  latex::Case c;
  latex_kinetics::Seed seed;
  hostsim::KineticsEntry emul = nullptr;
  std::vector<i32> components;
  std::vector<std::string> attributes;
  long evaluations = 0;
  long nan_evaluations = 0;
  std::vector<double> results = std::vector<double>(60, 0.0);

  std::vector<double> stream(const double* y) const {
    latex_kinetics::Seed s = seed;
    for (std::size_t i = 0; i < components.size(); ++i) {
      const i32 k = components[i];
      double& v = k == c.water       ? s.h.water
                  : k == c.styrene   ? s.h.styrene
                  : k == c.polymer   ? s.h.polymer
                  : k == c.persulphate ? s.h.persulphate
                                     : s.h.nitrogen;
      v = y[i];
    }
    auto st = latex_kinetics::stream(s);
    for (std::size_t a = 0; a < attributes.size(); ++a)
      st[static_cast<std::size_t>(hostsim::attribute_pos(c.polymer, attributes[a]))] =
          y[components.size() + a];
    return st;
  }
  void rates(const double* y, double* dy) {
    auto call = hostsim::KineticsCall::of(c.set, stream(y));
    call.n_summary = 60;
    call.call(emul);
    ++evaluations;
    results = call.summary;
    for (std::size_t i = 0; i < components.size(); ++i)
      dy[i] = call.component_rates[static_cast<std::size_t>(components[i] - 1)];
    for (std::size_t a = 0; a < attributes.size(); ++a)
      dy[components.size() + a] = hostsim::attribute_rate(call.attribute_rates, "PS", attributes[a]);
    for (std::size_t i = 0; i < components.size() + attributes.size(); ++i)
      if (!std::isfinite(dy[i])) {
        ++nan_evaluations;
        break;
      }
  }
  double state(const double* y, i32 component) const {
    for (std::size_t i = 0; i < components.size(); ++i)
      if (components[i] == component) return y[i];
    return 0.0;
  }
  double value(const double* y, const std::string& attribute) const {
    for (std::size_t a = 0; a < attributes.size(); ++a)
      if (attributes[a] == attribute) return y[components.size() + a];
    return 0.0;
  }
};

void run_emulsion(demo::Library& lib) {
  Reactor r;
  lib.routine<Mlcipp>("TRV_MLCIPP", 0)();
  r.c = latex_kinetics::setup();
  r.emul = lib.routine<hostsim::KineticsEntry>("TRV_EMUL", 37);
  const auto empack = lib.routine<Empack>("TRV_EMPACK", 4);
  const auto emcapk = lib.routine<Emcapk>("TRV_EMCAPK", 7);

  std::printf("  Reaction set STY-EMUL: INIT-DEC (water), PROPAGATION and TERM-COMB (water and\n"
              "  particles), CHAT-MON (particles); seed 1E21 particles per m3 of water\n");
  std::printf("  component hook TRV_EMPACK:");
  r.components = demo::hooked_components(empack, r.c.set.k(), r.c.set.r());
  std::printf("\n  attribute hook TRV_EMCAPK (PS):");
  r.attributes = demo::hooked_attributes(emcapk, r.c.set.k(), r.c.set.r(), r.c.polymer, "no");
  std::printf("\n\n");

  // The initial latex: 5 % of the styrene polymerized in the seed.
  const double styrene0 = 0.96;  // kmol
  r.seed.h.styrene = 0.95 * styrene0;
  r.seed.h.polymer = 0.05 * styrene0;
  r.seed.h.zmom = r.seed.h.polymer / 1000.0;
  const auto s0 = latex_kinetics::stream(r.seed);
  demo::Batch batch(r.components.size() + r.attributes.size(), 1e-8,
                    [&r](const double* y, double* dy) { r.rates(y, dy); });
  double* yv = batch.y();
  double* tol = batch.abstol();
  for (std::size_t i = 0; i < r.components.size(); ++i) {
    yv[i] = s0[static_cast<std::size_t>(r.components[i] - 1)];
    tol[i] = r.components[i] == r.c.persulphate ? 1e-12 : 1e-9;
  }
  for (std::size_t a = 0; a < r.attributes.size(); ++a) {
    const double v = s0[static_cast<std::size_t>(hostsim::attribute_pos(r.c.polymer, r.attributes[a]))];
    yv[r.components.size() + a] = v;
    tol[r.components.size() + a] = std::max(1e-6 * std::abs(v), 1e-30);
  }

  const double kp = latex_kinetics::kp(latex::kT);
  const double ktrm = latex_kinetics::kCm * kp;
  const i32 m = 1;
  std::printf("  %6s %6s %10s %7s %8s %11s %9s %7s %9s %9s %8s\n", "t min", "conv", "Np 1/m3",
              "nbar", "[M]p", "Rp kmol/s", "Mn", "dp nm", "Rp/nbar", "check", "droplets");
  double t = 0.0, worst = 0.0, first = 0.0, spread = 0.0;
  bool interval_three = false;
  const double minutes[] = {1, 2, 4, 6, 8, 10, 12, 15, 20, 25, 30, 40, 50, 60};
  std::vector<double> dy(batch.size());
  for (const double minute : minutes) {
    if (!batch.advance(minute * 60.0, t)) {
      std::printf("  CVODE failed at t = %.1f s\n", t);
      break;
    }
    r.rates(yv, dy.data());
    const auto& R = r.results;
    const double vaq = R[static_cast<std::size_t>(4 + m)], vpol = R[static_cast<std::size_t>(5 + 2 * m)];
    const double nbar = R[1], mp = R[static_cast<std::size_t>(6 + 2 * m)];
    const bool droplets = R[4] > 0.0;  // styrene left in the droplets
    const double np = vaq > 0.0 ? r.value(yv, "PSDZMOM") / vaq : 0.0;
    double rp = 0.0;
    for (std::size_t i = 0; i < r.components.size(); ++i)
      if (r.components[i] == r.c.styrene) rp = -dy[i];
    const double zmom = r.value(yv, "ZMOM"), seg = r.value(yv, "SFLOW");
    const double mn = zmom > 0.0 ? latex::kMwStyrene * seg / zmom : 0.0;
    const double dp = np > 0.0 ? std::cbrt(6.0 * vpol / (std::acos(-1.0) * np * vaq)) * 1e9 : 0.0;
    const double conversion = 1.0 - r.state(yv, r.c.styrene) / styrene0;
    const double ideal = (kp + ktrm) * mp * np * vaq / kAvogadro;
    const double check = nbar > 0.0 && ideal > 0.0 ? rp / nbar / ideal : 0.0;
    const double per_radical = nbar > 0.0 ? rp / nbar : 0.0;
    if (first == 0.0) first = per_radical;
    if (droplets) {
      worst = std::max(worst, std::abs(check - 1.0));
      spread = std::max(spread, std::abs(per_radical / first - 1.0));
    } else {
      interval_three = true;
    }
    std::printf("  %6.1f %6.3f %10.4E %7.4f %8.4f %11.4E %9.3E %7.1f %9.4E %9.6f %8s\n", t / 60.0,
                conversion, np, nbar, mp, rp, mn, dp, per_radical, check, droplets ? "yes" : "no");
  }
  const long steps = batch.steps();
  std::printf("\n  interval II: Rp/nbar constant to %.2E and equal to (kp + ktrM)[M]p Np Vaq/N to"
              " %.2E;\n  interval III (no droplets) %s\n",
              spread, worst, interval_three ? "reached" : "not reached");
  std::printf("  CVODE: %ld steps, %ld rate evaluations through TRV_EMUL, %ld with a rate not finite\n",
              steps, r.evaluations, r.nan_evaluations);
  if (r.nan_evaluations > 0 || worst > 1e-3 || spread > 1e-2 || !interval_three) demo::fail("the emulsion batch left interval II kinetics");
}

const demo::Register reg{{"Seeded emulsion polymerization of styrene", 42, run_emulsion}};

}  // namespace
