// Section: methanolysis of poly(vinyl acetate) in a batch of methanol at
// 60 °C, the rates from TRV_SEGBA (a "SEGMENT-BAS" set), integrated with
// CVODE (BDF, dense Newton).
//
//   VAc segment (86.09) + MeOH (32.04) -> VOH segment (44.05) + MeOAc (74.08),
//   rate k·[VAc][MeOH] in the liquid, k = 2.0E-6 m3/(kmol s) at 333.15 K.
//
// The host checks the set after input (TRV_ZRXNSB: complete, numbered and
// mass-balanced), asks the component hook which components it integrates
// (TRV_SBPACK: every one but the segments, which it follows through the
// polymer's SFLOW), and integrates the amounts and the polymer's SFLOW and
// ZMOM.  Its SFRAC is the segment mole fractions of SFLOW.  The acetate
// groups (methyl acetate plus VAc segments), the polymer's mass (its
// segments' mass) and its chain count stay what they were at the start.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "examples/host/batch.h"
#include "examples/host/demo.h"
#include "hostsim/hostsim.h"
#include "hostsim/reaction_sets.h"
#include "hostsim/segment_based.h"

namespace {

using hostsim::i32;
using Zrxnsb = void (*)(i32* ipack, const double* rpack);
using Sbpack = demo::ComponentHook;

constexpr double kMolarVolume = 0.045;  // m3/kmol of the liquid
constexpr double kPolymerMw = 43045.0;  // 500 VAc segments

struct Reactor {
  hostsim::SegmentBasedEntry segba = nullptr;
  hostsim::PackedSet set;
  std::vector<i32> components;  // integrated amounts, then SFLOW (2) and ZMOM
  i32 pvac = 0;
  long evaluations = 0;
  long not_finite = 0;

  std::size_t n() const { return components.size() + 3; }
  void rates(const double* y, double* dy) {
    const double vac = y[components.size()], voh = y[components.size() + 1];
    auto b = hostsim::stream().temperature(333.15).pressure(1.0e5);
    std::vector<std::pair<std::string, double>> x;
    double total = 0.0;
    for (std::size_t i = 0; i < components.size(); ++i) total += y[i];
    for (std::size_t i = 0; i < components.size(); ++i) {
      const std::string& id = hostsim::component_info(components[i]).id;
      b.flow(id, y[i]);
      x.emplace_back(id, y[i] / total);
    }
    b.attribute("PVAC", "SFRAC", {vac / (vac + voh), voh / (vac + voh)})
        .attribute("PVAC", "SFLOW", {vac, voh}).attribute("PVAC", "ZMOM", {y[components.size() + 2]});
    auto call = hostsim::SegmentBasedCall::of(set, b.build());
    call.composition(x);
    call.liquid.amount = total;
    call.liquid.molar_volume = kMolarVolume;
    call.liquid_volume = total * kMolarVolume;
    call.call(segba);
    ++evaluations;
    for (std::size_t i = 0; i < components.size(); ++i)
      dy[i] = call.liquid.rates[static_cast<std::size_t>(components[i] - 1)];
    dy[components.size()] = hostsim::attribute_rate(call.attribute_rates, "PVAC", "SFLOW", 1);
    dy[components.size() + 1] = hostsim::attribute_rate(call.attribute_rates, "PVAC", "SFLOW", 2);
    dy[components.size() + 2] = hostsim::attribute_rate(call.attribute_rates, "PVAC", "ZMOM");
    for (std::size_t i = 0; i < n(); ++i)
      if (!std::isfinite(dy[i])) {
        ++not_finite;
        break;
      }
  }
};

void run_methanolysis(demo::Library& lib) {
  Reactor r;
  r.segba = lib.routine<hostsim::SegmentBasedEntry>("TRV_SEGBA", 48);
  const auto zrxnsb = lib.routine<Zrxnsb>("TRV_ZRXNSB", 2);
  const auto sbpack = lib.routine<Sbpack>("TRV_SBPACK", 4);

  const i32 meoh = hostsim::add_component("MEOH", 32.04);
  const i32 meoac = hostsim::add_component("MEOAC", 74.08);
  r.pvac = hostsim::add_component("PVAC", kPolymerMw, hostsim::Kind::Polymer);
  const i32 vac = hostsim::add_component("VAC-SEG", 86.09, hostsim::Kind::Segment);
  const i32 voh = hostsim::add_component("VOH-SEG", 44.05, hostsim::Kind::Segment);
  hostsim::PolymersInput in;
  in.segments = {{vac, 1}, {voh, 1}};
  in.polymers = {r.pvac};
  hostsim::build_polymers_record(in);
  for (const char* a : {"SFRAC", "SFLOW"}) hostsim::add_attribute(r.pvac, a, 2);
  hostsim::add_attribute(r.pvac, "ZMOM", 1);

  auto sb = hostsim::segment_based_set("METHANOL");
  sb.stoic(1, {{"VAC-SEG", -1}, {"MEOH", -1}, {"VOH-SEG", 1}, {"MEOAC", 1}})
      .rate_con(1, 2.0e-6, 4.0e7, 0.0).powlaw_exp(1, {{"VAC-SEG", 1}, {"MEOH", 1}})
      .basis(4).phase(2).polymer("PVAC").reference_temperature(333.15);
  r.set = sb.pack();
  zrxnsb(r.set.ipack_data(), r.set.rpack_data());
  std::printf("  Reaction set METHANOL: after-input check TRV_ZRXNSB, %zu message(s)\n",
              hostsim::printed_messages().size());
  if (!hostsim::printed_messages().empty()) demo::fail("the methanolysis set failed its check");
  std::printf("  component hook TRV_SBPACK:");
  r.components = demo::hooked_components(sbpack, r.set.k(), r.set.r());
  std::printf("\n\n");

  // 20 kmol of methanol and 10 kmol of VAc segments in 0.0232 kmol of polymer.
  const double segments0 = 10.0, zmom0 = segments0 * 86.09 / kPolymerMw;
  demo::Batch batch(r.n(), 1e-9, [&r](const double* y, double* dy) { r.rates(y, dy); });
  batch.abstol(1e-12);
  double* yv = batch.y();
  for (std::size_t i = 0; i < r.components.size(); ++i)
    yv[i] = r.components[i] == meoh ? 20.0 : r.components[i] == r.pvac ? zmom0 : 0.0;
  yv[r.components.size()] = segments0;
  yv[r.components.size() + 1] = 0.0;
  yv[r.components.size() + 2] = zmom0;
  auto amount = [&](i32 c) {
    for (std::size_t i = 0; i < r.components.size(); ++i)
      if (r.components[i] == c) return yv[i];
    return 0.0;
  };

  std::printf("  %7s  %12s  %12s  %14s  %14s\n", "t (h)", "hydrolysed", "MeOAc kmol", "acetate error",
              "mass error");
  double t = 0.0, worst = 0.0;
  for (const double hour : {0.25, 0.5, 1.0, 2.0, 4.0, 8.0}) {
    if (!batch.advance(hour * 3600.0, t)) {
      std::printf("  CVODE failed at t = %.1f s\n", t);
      break;
    }
    const double s_vac = yv[r.components.size()], s_voh = yv[r.components.size() + 1];
    // Acetate groups, and the polymer's mass against its segments' mass.
    const double acetate = (amount(meoac) + s_vac) / segments0 - 1.0;
    const double mass = amount(r.pvac) * kPolymerMw / (s_vac * 86.09 + s_voh * 44.05) - 1.0;
    worst = std::max({worst, std::abs(acetate), std::abs(mass),
                      std::abs(yv[r.components.size() + 2] / zmom0 - 1.0)});
    std::printf("  %7.2f  %12.5f  %12.5f  %14.2e  %14.2e\n", t / 3600.0, s_voh / segments0,
                amount(meoac), acetate, mass);
  }
  const long steps = batch.steps();
  std::printf("\n  CVODE: %ld steps, %ld rate evaluations through TRV_SEGBA\n", steps, r.evaluations);
  if (r.not_finite > 0 || t < 8.0 * 3600.0 - 1.0 || worst > 1e-6)
    demo::fail("the methanolysis batch lost acetate groups, polymer mass or chains");
}

const demo::Register reg{{"Methanolysis of poly(vinyl acetate), segment-based kinetics", 47,
                          run_methanolysis}};

}  // namespace
