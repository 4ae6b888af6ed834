// Section: ethylene/1-hexene copolymerization in a hexane slurry batch
// reactor at 80 °C on a two-site Ziegler-Natta catalyst with
// triethylaluminium (TEA), integrated over an hour with CVODE through
// TRV_ZNAT.
//
// Ethylene is made up to hold the pressure (its concentration stays
// constant; the make-up is integrated as the ethylene fed); 1-hexene and
// hydrogen are charged once.  The two site types of the catalyst are
// activated by TEA (ACT-COCAT), start chains with either monomer
// (CHAIN-INI), propagate (PROPAGATION, 2 x 2 per site), transfer to
// monomer, H2 and TEA, and die spontaneously (DEACT-SPON).  The host packs
// the set, completes its segment map with TRV_ZRXNZN, and integrates the
// components and attributes the hooks TRV_ZNPACK and TRV_ZNCAPK name.
//
// Rate constants: the two-site model of McAuley, MacGregor and Hamielec
// (AIChE J. 36 (1990) 837) for ethylene/1-butene, at its order of
// magnitude and taken here for 1-hexene; site 2 incorporates the comonomer
// more readily and responds more to hydrogen, so it makes the shorter,
// richer chains.  Densities at 80 °C (kg/m3): hexane 610, ethylene (in
// solution) 340, 1-hexene 620, H2 (in solution) 70, TEA 800, catalyst
// 2000, polyethylene 950; volumes mix ideally.
//
// Each site makes a Flory distribution (Mw/Mn near 2); the composite of
// sites of weight fractions w_s has Mw/Mn = (Σ w_s·Mw_s)·(Σ w_s/Mn_s) > 2.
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
using hostsim::Rate;
using Pack = demo::ComponentHook;
using Capk = demo::AttributeHook;
using AfterInput = void (*)(i32* ipack, const double* rpack);

constexpr double kT = 353.15, kP = 1.5e6;
constexpr i32 kSites = 2;
constexpr double kMwEthylene = 28.05, kMwHexene = 84.16;

// Per site type: m3/(kmol s) for the bimolecular steps, 1/s for DEACT-SPON.
struct SiteConstants {
  double activation;      // ACT-COCAT
  double initiation[2];   // CHAIN-INI with ethylene, hexene
  double kp[2][2];        // PROPAGATION, end type (ethylene, hexene) x monomer
  double to_monomer[2];   // CHAT-MON to ethylene, hexene
  double to_h2;           // CHAT-H2
  double to_cocat;        // CHAT-COCAT
  double deactivation;    // DEACT-SPON
};
constexpr SiteConstants kSite[kSites] = {
    {1.0, {1.0, 0.14}, {{85.0, 2.0}, {64.0, 1.5}}, {0.0021, 0.006}, 0.088, 0.024, 1.0e-4},
    {1.0, {1.0, 0.14}, {{85.0, 15.0}, {64.0, 6.2}}, {0.0060, 0.020}, 0.37, 0.12, 1.0e-4},
};

struct Reactor {
  hostsim::PackedSet set;
  hostsim::KineticsEntry znat = nullptr;
  i32 cat = 0, tea = 0, c2 = 0, c6 = 0, h2 = 0, hexane = 0, pe = 0;
  std::vector<i32> components;
  // The attributes integrated: (component, name, elements).
  struct State {
    i32 component;
    std::string name;
    int elements;
  };
  std::vector<State> attributes;
  std::vector<double> volume;  // m3/kmol by component
  long evaluations = 0;
  std::size_t n() const {
    std::size_t k = components.size() + 1;  // + the ethylene fed
    for (const auto& a : attributes) k += static_cast<std::size_t>(a.elements);
    return k;
  }
  double amount(const double* y, i32 c) const {
    for (std::size_t i = 0; i < components.size(); ++i)
      if (components[i] == c) return y[i];
    return 0.0;
  }
  // Element k of an attribute in the state vector.
  double value(const double* y, i32 c, const std::string& a, int k) const {
    std::size_t at = components.size() + 1;
    for (const auto& s : attributes) {
      if (s.component == c && s.name == a) return y[at + static_cast<std::size_t>(k - 1)];
      at += static_cast<std::size_t>(s.elements);
    }
    return 0.0;
  }
  void rates(const double* y, double* dy) {
    auto b = hostsim::stream().temperature(kT).pressure(kP).vapour_fraction(0.0);
    double v = 0.0;
    for (std::size_t i = 0; i < components.size(); ++i) {
      b.flow(hostsim::component_info(components[i]).id, y[i]);
      v += y[i] * volume[static_cast<std::size_t>(components[i])];
    }
    std::size_t at = components.size() + 1;
    for (const auto& s : attributes) {
      b.attribute(hostsim::component_info(s.component).id, s.name,
                  std::vector<double>(y + at, y + at + s.elements));
      at += static_cast<std::size_t>(s.elements);
    }
    auto call = hostsim::KineticsCall::of(set, b.build());
    call.liquid_volume = v;
    call.call(znat);
    ++evaluations;
    for (std::size_t i = 0; i < components.size(); ++i)
      dy[i] = call.component_rates[static_cast<std::size_t>(components[i] - 1)];
    // Ethylene is made up at the rate it is taken.
    for (std::size_t i = 0; i < components.size(); ++i)
      if (components[i] == c2) {
        dy[components.size()] = -dy[i];
        dy[i] = 0.0;
      }
    at = components.size() + 1;
    for (const auto& s : attributes)
      for (int k = 1; k <= s.elements; ++k)
        dy[at++] = hostsim::attribute_rate(call.attribute_rates, hostsim::component_info(s.component).id,
                                           s.name, k);
  }
};

void run_ziegler_natta(demo::Library& lib) {
  using Mlcipp = void (*)();
  lib.routine<Mlcipp>("TRV_MLCIPP", 0)();
  Reactor r;
  r.cat = hostsim::add_component("ZN-CAT", 500.0);
  r.tea = hostsim::add_component("TEA", 114.17);
  r.c2 = hostsim::add_component("C2H4", kMwEthylene);
  r.c6 = hostsim::add_component("C6H12", kMwHexene);
  r.h2 = hostsim::add_component("H2", 2.016);
  r.hexane = hostsim::add_component("HEXANE", 86.18);
  const i32 seg2 = hostsim::add_component("C2-SEG", kMwEthylene, hostsim::Kind::Segment);
  const i32 seg6 = hostsim::add_component("C6-SEG", kMwHexene, hostsim::Kind::Segment);
  r.pe = hostsim::add_component("LLDPE", kMwEthylene, hostsim::Kind::Polymer);
  // The polymer carries single-site attributes too: the hook turns them off.
  for (const char* a : {"SFLOW", "ZMOM", "SZMOM", "SSMOM", "STMOM", "LSSMOM"})
    hostsim::add_attribute(r.pe, a, std::string(a) == "SFLOW" ? 2 : std::string(a) == "ZMOM" ? 1 : kSites);
  for (const char* a : {"SSFLOW", "LSSFLOW", "LSEFLOW"}) hostsim::add_attribute(r.pe, a, kSites * 2);
  hostsim::add_attribute(r.cat, "CPSFLOW", 1);
  hostsim::add_attribute(r.cat, "CVSFLOW", kSites);
  hostsim::add_attribute(r.cat, "CISFLOW", kSites);
  hostsim::add_attribute(r.cat, "CDSFLOW", 1);
  hostsim::build_polymers_record({.segments = {{seg2, 1}, {seg6, 1}}, .polymers = {r.pe}, .oligomers = {},
                                  .catalysts = {}, .nsite = kSites});
  r.volume.assign(static_cast<std::size_t>(hostsim::ncomp() + 1), 0.0);
  const auto liquid = [&](i32 c, double rho) {
    r.volume[static_cast<std::size_t>(c)] = hostsim::component_info(c).mw / rho;
    hostsim::set_liquid_volume(c, r.volume[static_cast<std::size_t>(c)]);
  };
  liquid(r.cat, 2000.0);
  liquid(r.tea, 800.0);
  liquid(r.c2, 340.0);
  liquid(r.c6, 620.0);
  liquid(r.h2, 70.0);
  liquid(r.hexane, 610.0);
  liquid(seg2, 950.0);
  liquid(seg6, 950.0);
  liquid(r.pe, 950.0);

  // The set as the host packs it: no segment map given (TRV_ZRXNZN fills it).
  auto zn = hostsim::ziegler_natta_set("SLURRY");
  zn.sites(kSites).catalyst("ZN-CAT").cocatalyst("TEA").monomer("C2H4").monomer("C6H12");
  zn.hydrogen("H2").solvent("HEXANE").polymer("LLDPE");
  const char* monomers[2] = {"C2H4", "C6H12"};
  const char* segments[2] = {"C2-SEG", "C6-SEG"};
  for (const int kind : {2, 6, 7, 8, 12, 13, 21}) zn.declared(kind, kind == 7 ? 4 : 2);
  for (i32 s = 1; s <= kSites; ++s) {
    const SiteConstants& k = kSite[s - 1];
    auto rate = [](double k0) { return Rate{k0, 0.0, 1.0, kT}; };
    zn.reaction(2, s, "ZN-CAT", "TEA", rate(k.activation));
    for (int m = 0; m < 2; ++m) zn.reaction(6, s, monomers[m], rate(k.initiation[m]));
    for (int e = 0; e < 2; ++e) {
      for (int m = 0; m < 2; ++m) {
        zn.reaction(7, s, segments[e], monomers[m], rate(k.kp[e][m]));
        zn.reaction(8, s, segments[e], monomers[m], rate(k.to_monomer[m]));
      }
      zn.reaction(12, s, segments[e], "TEA", rate(k.to_cocat));
      zn.reaction(13, s, segments[e], "H2", rate(k.to_h2));
    }
    zn.reaction(21, s, rate(k.deactivation));
  }
  r.set = zn.pack();
  // The map's entries are unset (0): the hook gives each monomer the
  // segment at its list position (the report below keys by them).
  lib.routine<AfterInput>("TRV_ZRXNZN", 2)(r.set.ipack_data(), r.set.rpack_data());
  r.znat = lib.routine<hostsim::KineticsEntry>("TRV_ZNAT", 37);
  const auto pack = lib.routine<Pack>("TRV_ZNPACK", 4);
  const auto capk = lib.routine<Capk>("TRV_ZNCAPK", 7);

  hostsim::call_report_writer(lib.routine<hostsim::ReportWriter>("TRV_ZNRXWR", 35), r.set);
  for (const std::string& line : hostsim::unit_lines(hostsim::config().report_unit))
    std::printf("  %s\n", line.c_str());
  std::printf("\n  component hook TRV_ZNPACK:");
  r.components = demo::hooked_components(pack, r.set.k(), r.set.r());
  for (const i32 c : {r.pe, r.cat}) {
    std::printf("\n  attribute hook TRV_ZNCAPK (%s):", hostsim::component_info(c).id.c_str());
    for (const std::string& name : demo::hooked_attributes(capk, r.set.k(), r.set.r(), c, "-"))
      r.attributes.push_back({c, name, hostsim::attribute_size(c, name)});
  }
  std::printf("\n\n");

  // About 1 m3 of hexane; ethylene 0.6 kmol/m3 held by the make-up.
  const std::size_t n = r.n();
  demo::Batch batch(n, 1e-7, [&r](const double* y, double* dy) { r.rates(y, dy); });
  double* yv = batch.y();
  double* tol = batch.abstol();
  batch.abstol(1e-12);
  for (std::size_t i = 0; i < r.components.size(); ++i) {
    const i32 c = r.components[i];
    yv[i] = c == r.hexane ? 7.0 : c == r.c2 ? 0.6 : c == r.c6 ? 0.15 : c == r.h2 ? 0.02
          : c == r.tea ? 5.0e-3 : c == r.cat ? 1.0e-4 : 0.0;
  }
  std::size_t at = r.components.size() + 1;
  for (const auto& s : r.attributes) {
    const double t = s.name == "CPSFLOW" || s.name == "CVSFLOW" || s.name == "CISFLOW" ||
                             s.name == "CDSFLOW" || s.name == "LSEFLOW" || s.name == "SZMOM"
                         ? 1e-14
                     : s.name == "SSFLOW" || s.name == "LSSFLOW" ? 1e-10
                     : s.name == "STMOM"                          ? 1e6
                                                                  : 1e-2;
    for (int k = 1; k <= s.elements; ++k) {
      if (s.name == "CPSFLOW") yv[at] = 2.0e-5;  // potential sites, kmol
      tol[at++] = t;
    }
  }

  std::printf("  %6s %9s %9s %9s %6s %9s %9s %6s %7s %9s %9s\n", "t(min)", "yield(kg)", "Mn site1",
              "Mw site1", "Mw/Mn", "Mn site2", "Mw site2", "Mw/Mn", "C6 mol%", "Mn", "Mw");
  double t = 0.0, composite = 0.0, mixing = 0.0;
  for (const double minutes : {1.0, 5.0, 10.0, 20.0, 30.0, 45.0, 60.0}) {
    if (!batch.advance(60.0 * minutes, t)) demo::fail("CVODE failed on the slurry batch");
    double mass = 0.0, chains = 0.0, mass_w = 0.0, hexene = 0.0, segments = 0.0;
    double mn[kSites], mw[kSites], w[kSites];
    for (i32 s = 1; s <= kSites; ++s) {
      const double e = r.value(yv, r.pe, "SSFLOW", (s - 1) * 2 + 1), h = r.value(yv, r.pe, "SSFLOW", (s - 1) * 2 + 2);
      const double mu0 = r.value(yv, r.pe, "SZMOM", s), mu2 = r.value(yv, r.pe, "SSMOM", s);
      const double mseg = (e * kMwEthylene + h * kMwHexene) / (e + h);  // mean segment mass
      mn[s - 1] = mseg * (e + h) / mu0;
      mw[s - 1] = mseg * mu2 / (e + h);
      w[s - 1] = mseg * (e + h);
      mass += w[s - 1];
      mass_w += mseg * mseg * mu2;
      chains += mu0;
      hexene += h;
      segments += e + h;
    }
    mixing = 0.0;
    double inverse = 0.0;
    for (int s = 0; s < kSites; ++s) {
      mixing += w[s] / mass * mw[s];
      inverse += w[s] / mass / mn[s];
    }
    mixing *= inverse;
    const double mn_all = mass / chains, mw_all = mass_w / mass;
    composite = mw_all / mn_all;
    std::printf("  %6.0f %9.2f %9.0f %9.0f %6.3f %9.0f %9.0f %6.3f %7.3f %9.0f %9.0f\n", minutes,
                r.amount(yv, r.pe) * kMwEthylene, mn[0], mw[0], mw[0] / mn[0], mn[1], mw[1], mw[1] / mn[1],
                100.0 * hexene / segments, mn_all, mw_all);
  }
  const long steps = batch.steps();
  std::printf("\n  ethylene fed: %.3f kmol; hexene left: %.4f kmol; H2 left: %.5f kmol\n",
              yv[r.components.size()], r.amount(yv, r.c6), r.amount(yv, r.h2));
  std::printf("  composite Mw/Mn = %.3f (mixing formula %.3f)\n", composite, mixing);
  std::printf("  CVODE: %ld steps, %ld rate evaluations through TRV_ZNAT\n", steps, r.evaluations);
  if (!(composite > 2.0)) demo::fail("the two-site polymer is no broader than one site's");}

const demo::Register reg{{"Ziegler-Natta slurry copolymerization of ethylene and 1-hexene", 54,
                          run_ziegler_natta}};

}  // namespace
