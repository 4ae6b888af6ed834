// Section: living anionic polymerization of styrene initiated by
// sec-butyllithium in THF at 25 °C, a batch integrated with CVODE through
// TRV_IONI.
//
// One active-species type: direct initiation sec-BuLi + styrene → a live
// chain of one segment (kind 4), then propagation (kind 6), no termination.
// The host asks the component hook (TRV_IOPACK) and the attribute hook
// (TRV_IOCAPK) which components and polymer attributes the set supplies
// rates for, and integrates those.
//
// Constants at 25 °C: propagation of polystyryllithium ion pairs in THF,
// kp = 160 m3/(kmol s) (Bhattacharyya, Lee, Smid and Szwarc, J. Phys. Chem.
// 69 (1965) 612); sec-butyllithium initiates styrene in THF within seconds,
// taken here as ki = 1e4 m3/(kmol s).  Densities at 25 °C: styrene 0.906,
// THF 0.889, polystyrene 1.05, sec-butyllithium (in solution) 0.77 g/cm3;
// volumes mix ideally.
//
// With fast initiation and no termination each chain adds a Poisson number
// of monomers ν: Mn = ([M]0 - [M])·MWseg/[I]0 and Mw/Mn = 1 + ν/(ν+1)².
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "examples/host/batch.h"
#include "examples/host/demo.h"
#include "hostsim/flash_state.h"
#include "hostsim/hostsim.h"
#include "hostsim/reaction_sets.h"

namespace {

using hostsim::i32;
using Pack = demo::ComponentHook;
using Capk = demo::AttributeHook;

constexpr double kT = 298.15;
constexpr double kMwStyrene = 104.15, kMwBuli = 64.06, kMwThf = 72.11;
constexpr double kKp = 160.0, kKi = 1.0e4;  // m3/(kmol s)

struct Reactor {
  hostsim::PackedSet set;
  hostsim::KineticsEntry ioni = nullptr;
  i32 buli = 0, sty = 0, thf = 0, ps = 0;
  std::vector<i32> components;
  std::vector<std::string> attributes;  // of the polymer
  std::vector<double> volume;            // m3/kmol by component
  long evaluations = 0;

  double amount(const double* y, i32 c) const {
    for (std::size_t i = 0; i < components.size(); ++i)
      if (components[i] == c) return y[i];
    return 0.0;
  }
  double value(const double* y, const std::string& a) const {
    for (std::size_t i = 0; i < attributes.size(); ++i)
      if (attributes[i] == a) return y[components.size() + i];
    return 0.0;
  }
  void rates(const double* y, double* dy) {
    auto b = hostsim::stream().temperature(kT).pressure(1.0e5);
    double v = 0.0;
    for (std::size_t i = 0; i < components.size(); ++i) {
      b.flow(hostsim::component_info(components[i]).id, y[i]);
      v += y[i] * volume[static_cast<std::size_t>(components[i])];
    }
    for (std::size_t i = 0; i < attributes.size(); ++i)
      b.attribute("PS", attributes[i], {y[components.size() + i]});
    auto call = hostsim::KineticsCall::of(set, b.build());
    call.liquid_volume = v;
    call.call(ioni);
    ++evaluations;
    for (std::size_t i = 0; i < components.size(); ++i)
      dy[i] = call.component_rates[static_cast<std::size_t>(components[i] - 1)];
    for (std::size_t i = 0; i < attributes.size(); ++i)
      dy[components.size() + i] = hostsim::attribute_rate(call.attribute_rates, "PS", attributes[i]);
  }
};

void run_anionic(demo::Library& lib) {
  using Mlcipp = void (*)();
  lib.routine<Mlcipp>("TRV_MLCIPP", 0)();
  Reactor r;
  r.buli = hostsim::add_component("SBULI", kMwBuli);
  r.sty = hostsim::add_component("STY", kMwStyrene);
  r.thf = hostsim::add_component("THF", kMwThf);
  const i32 seg = hostsim::add_component("STY-SEG", kMwStyrene, hostsim::Kind::Segment);
  r.ps = hostsim::add_component("PS", kMwStyrene, hostsim::Kind::Polymer);
  for (const char* a : {"LSEFLOW", "LSSFLOW", "SSFLOW", "SZMOM", "SSMOM", "STMOM", "LSSMOM", "LSTMOM"})
    hostsim::add_attribute(r.ps, a, 1);
  hostsim::build_polymers_record({.segments = {{seg, 1}}, .polymers = {r.ps}, .oligomers = {},
                                  .catalysts = {}, .nsite = 1});
  r.volume.assign(static_cast<std::size_t>(hostsim::ncomp() + 1), 0.0);
  const auto liquid = [&](i32 c, double rho) {
    r.volume[static_cast<std::size_t>(c)] = hostsim::component_info(c).mw / rho;
    hostsim::set_liquid_volume(c, r.volume[static_cast<std::size_t>(c)]);
  };
  liquid(r.buli, 770.0);
  liquid(r.sty, 906.0);
  liquid(r.thf, 889.0);
  liquid(seg, 1050.0);
  liquid(r.ps, 1050.0);

  auto set = hostsim::ionic_set("ANIONIC");
  set.species('B', "SBULI").monomer("STY", "STY-SEG").polymer("PS").sites(1);
  set.direct_initiation(1, "SBULI", "STY", {kKi, 0.0, 0.0, kT}, 0);
  set.propagation(1, "STY-SEG", "STY", {kKp, 0.0, 0.0, kT});
  r.set = set.pack();
  r.ioni = lib.routine<hostsim::KineticsEntry>("TRV_IONI", 37);
  const auto pack = lib.routine<Pack>("TRV_IOPACK", 4);
  const auto capk = lib.routine<Capk>("TRV_IOCAPK", 7);

  std::printf("  Reaction set ANIONIC: direct initiation by sec-BuLi, propagation (kp = %.0f m3/(kmol s))\n",
              kKp);
  std::printf("  component hook TRV_IOPACK:");
  r.components = demo::hooked_components(pack, r.set.k(), r.set.r());
  r.components.push_back(r.thf);  // the solvent is a state of the reactor, at rate 0
  std::printf("\n  attribute hook TRV_IOCAPK (PS):");
  r.attributes = demo::hooked_attributes(capk, r.set.k(), r.set.r(), r.ps, "-");
  std::printf("\n\n");

  // 1 kmol of styrene in THF, about 1 m3; [M]0/[I]0 = 1000.
  const double m0 = 1.0, i0 = 1.0e-3;
  demo::Batch batch(r.components.size() + r.attributes.size(), 1e-9,
                    [&r](const double* y, double* dy) { r.rates(y, dy); });
  double* yv = batch.y();
  double* tol = batch.abstol();
  batch.abstol(1e-14);
  for (std::size_t i = 0; i < r.components.size(); ++i) {
    const i32 c = r.components[i];
    yv[i] = c == r.sty ? m0 : c == r.buli ? i0 : c == r.thf ? 10.9 : 0.0;
  }
  for (std::size_t a = 0; a < r.attributes.size(); ++a) {
    const std::string& name = r.attributes[a];
    tol[r.components.size() + a] = name == "STMOM" || name == "LSTMOM" ? 1e-2 : name == "SSMOM" || name == "LSSMOM" ? 1e-6 : 1e-14;
  }

  std::printf("  %7s  %10s  %10s  %10s  %9s  %9s\n", "t (s)", "conversion", "Mn", "balance", "Mw/Mn",
              "Poisson");
  double t = 0.0, dispersity = 0.0, poisson = 0.0;
  for (const double tout : {1.0, 5.0, 10.0, 20.0, 40.0, 60.0, 90.0, 120.0}) {
    if (!batch.advance(tout, t)) demo::fail("CVODE failed on the anionic batch");
    const double m = r.amount(yv, r.sty);
    const double chains = r.value(yv, "SZMOM"), segs = r.value(yv, "SSFLOW"), s2 = r.value(yv, "SSMOM");
    const double mn = chains > 0.0 ? kMwStyrene * segs / chains : 0.0;
    const double mw = segs > 0.0 ? kMwStyrene * s2 / segs : 0.0;
    const double nu = chains > 0.0 ? segs / chains - 1.0 : 0.0;
    dispersity = mn > 0.0 ? mw / mn : 0.0;
    poisson = 1.0 + nu / ((nu + 1.0) * (nu + 1.0));
    std::printf("  %7.1f  %10.5f  %10.1f  %10.1f  %9.5f  %9.5f\n", t, 1.0 - m / m0, mn,
                (m0 - m) * kMwStyrene / i0, dispersity, poisson);
  }
  const long steps = batch.steps();
  std::printf("\n  Mw/Mn = %.5f (Poisson %.5f)\n", dispersity, poisson);
  std::printf("  CVODE: %ld steps, %ld rate evaluations through TRV_IONI\n", steps, r.evaluations);
}

const demo::Register reg{{"Living anionic polymerization of styrene", 52, run_anionic}};

}  // namespace
