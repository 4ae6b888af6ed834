// Section: a batch reactor of bulk styrene at 60 °C with AIBN, integrated
// with CVODE (BDF, dense Newton), the rates from TRV_FRAD at every
// right-hand-side evaluation.
//
// The host first fills the layout tables (TRV_MLCIPP), packs the reaction
// set, and asks the hooks which components (TRV_FRPACK) and which polymer
// attributes (TRV_FRCAPK) the set supplies rates for: those are the states
// it integrates.  The live-radical attributes are quasi-steady, so the set
// returns them in the stream vector instead of as rates.  A batch holdup is
// handed over as amounts (kmol) in place of flows and the liquid volume of
// the holdup as the reacting volume; rates come back in kmol/s.
//
// The same set's rates per m3 of liquid, without a reactor, come from
// TRV_SRXINI (the rates of named reaction sets) at the start composition.
//
// The constants and their sources are in styrene_aibn.h.  At low conversion
// the polymerization rate is the steady-state rate kp·[M]·√(f·kd·[I]/kt),
// printed beside the library's for the first step.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "examples/host/batch.h"
#include "examples/host/demo.h"
#include "examples/host/styrene_aibn.h"
#include "hostsim/hostsim.h"
#include "hostsim/named_sets.h"
#include "hostsim/reaction_sets.h"

namespace {

using hostsim::i32;
using Mlcipp = void (*)();
using Frpack = demo::ComponentHook;
using Frcapk = demo::AttributeHook;

// The reactor: which components and attributes are states, and the rates.
struct Reactor {
  styrene::Case c;
  hostsim::KineticsEntry frad = nullptr;
  std::vector<i32> components;               // integrated components
  std::vector<std::string> attributes;       // integrated attributes of the polymer
  long evaluations = 0;
  long nan_evaluations = 0;  // evaluations that returned a rate that is not finite

  styrene::Holdup holdup(const double* y) const {
    styrene::Holdup h;
    for (std::size_t i = 0; i < components.size(); ++i) {
      const i32 k = components[i];
      (k == c.aibn ? h.aibn : k == c.sty ? h.sty : h.ps) = y[i];
    }
    return h;
  }
  // The stream of the state: amounts, then the attributes as the host holds them.
  std::vector<double> stream(const double* y) const {
    auto s = styrene::stream(holdup(y));
    for (std::size_t a = 0; a < attributes.size(); ++a) {
      const i32 pos = hostsim::attribute_pos(c.ps, attributes[a]);
      s[static_cast<std::size_t>(pos)] = y[components.size() + a];
    }
    return s;
  }
  void rates(const double* y, double* dy) {
    auto call = hostsim::KineticsCall::of(c.set, stream(y));
    call.liquid_volume = styrene::volume(holdup(y));
    call.call(frad);
    ++evaluations;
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
  double value(const double* y, const std::string& attribute) const {
    for (std::size_t a = 0; a < attributes.size(); ++a)
      if (attributes[a] == attribute) return y[components.size() + a];
    return 0.0;
  }
};

void run_styrene(demo::Library& lib) {
  Reactor r;
  lib.routine<Mlcipp>("TRV_MLCIPP", 0)();
  r.c = styrene::setup();
  r.frad = lib.routine<hostsim::KineticsEntry>("TRV_FRAD", 37);
  const auto frpack = lib.routine<Frpack>("TRV_FRPACK", 4);
  const auto frcapk = lib.routine<Frcapk>("TRV_FRCAPK", 7);

  std::printf("  Reaction set %s: INIT-DEC, CHAIN-INI, PROPAGATION, CHAT-MON, TERM-COMB\n",
              r.c.set.id > 0 ? "STY-AIBN" : "?");
  std::printf("  component hook TRV_FRPACK:");
  r.components = demo::hooked_components(frpack, r.c.set.k(), r.c.set.r());
  std::printf("\n  attribute hook TRV_FRCAPK (PS):");
  r.attributes = demo::hooked_attributes(frcapk, r.c.set.k(), r.c.set.r(), r.c.ps, "quasi-steady");
  std::printf("\n\n");

  // 0.05 kmol of AIBN in 8.3 kmol (about 1 m3) of styrene.
  const std::size_t n = r.components.size() + r.attributes.size();
  demo::Batch batch(n, 1e-8, [&r](const double* y, double* dy) { r.rates(y, dy); });
  double* yv = batch.y();
  double* tol = batch.abstol();
  for (std::size_t i = 0; i < r.components.size(); ++i) {
    const i32 k = r.components[i];
    yv[i] = k == r.c.aibn ? 0.05 : k == r.c.sty ? 8.3 : 0.0;
    tol[i] = k == r.c.aibn ? 1e-12 : 1e-10;
  }
  for (std::size_t a = 0; a < r.attributes.size(); ++a)
    tol[r.components.size() + a] = r.attributes[a] == "ZMOM" ? 1e-14 : r.attributes[a] == "SMOM" ? 1e-6 : 1e-10;
  const double monomer0 = 8.3;

  // The first rate against the steady-state closed form.
  {
    std::vector<double> dy(n);
    r.rates(yv, dy.data());
    const styrene::Holdup h = r.holdup(yv);
    const double v = styrene::volume(h);
    double consumed = 0.0;
    for (std::size_t i = 0; i < r.components.size(); ++i)
      if (r.components[i] == r.c.sty) consumed = -dy[i] / v;
    const double rp = styrene::kKp * (h.sty / v) * std::sqrt(styrene::kF * styrene::kKd * (h.aibn / v) / styrene::kKt);
    std::printf("  initial rate: -d[M]/dt = %.5E kmol/(m3 s); kp[M]sqrt(f kd [I]/kt) = %.5E (%+.2f %%)\n",
                consumed, rp, 100.0 * (consumed / rp - 1.0));
    // The same rate without a reactor: the set named, the liquid's mole
    // fractions, per m3 of liquid.
    const auto srxini = lib.routine<hostsim::NamedSetsEntry>("TRV_SRXINI", 24);
    hostsim::NamedSetsCall named;
    named.sets = {"STY-AIBN"};
    named.t = styrene::kT;
    named.p = styrene::kP;
    const double total = h.aibn + h.sty;
    named.component("AIBN", h.aibn / total).component("STY", h.sty / total);
    named.polymer = r.c.ps;
    named.call(srxini);
    const double per_m3 = -named.rate_of("STY");
    std::printf("  named set through TRV_SRXINI, phase L: -d[M]/dt = %.5E kmol/(m3 s) (IERR %d)\n\n", per_m3,
                named.ierr);
    if (named.ierr != 0 || !(std::fabs(per_m3 / consumed - 1.0) < 1e-9))
      demo::fail("the named set's rate is not the reactor's");
  }

  std::printf("  %7s  %10s  %12s  %12s  %10s\n", "t (h)", "conversion", "Mn", "Mw", "Mw/Mn");
  std::printf("  %7.2f  %10.5f  %12s  %12s  %10s\n", 0.0, 0.0, "-", "-", "-");
  // 50 h: past the half-life of AIBN (ln 2/kd = 22.8 h), into the range
  // where the integrator's steps take the initiator a little below zero.
  double t = 0.0;
  double mn = 0.0, mw = 0.0, conversion = 0.0;
  const double hours[] = {0.5, 1, 2, 3, 4, 6, 8, 12, 16, 20, 25, 30, 40, 50};
  for (const double hour : hours) {
    const double tout = hour * 3600.0;
    if (!batch.advance(tout, t)) {
      std::printf("  CVODE failed at t = %.1f s\n", t);
      break;
    }
    const styrene::Holdup h = r.holdup(yv);
    const double zmom = r.value(yv, "ZMOM"), smom = r.value(yv, "SMOM"), seg = r.value(yv, "SFLOW");
    mn = zmom > 0.0 ? styrene::kMwStyrene * seg / zmom : 0.0;
    mw = seg > 0.0 ? styrene::kMwStyrene * smom / seg : 0.0;
    conversion = 1.0 - h.sty / monomer0;
    std::printf("  %7.2f  %10.5f  %12.1f  %12.1f  %10.4f\n", t / 3600.0, conversion, mn, mw,
                mn > 0.0 ? mw / mn : 0.0);
  }
  const long steps = batch.steps();
  std::printf("\n  after %.0f h: conversion %.5f, Mn %.1f, Mw %.1f\n", t / 3600.0, conversion, mn, mw);
  std::printf("  CVODE: %ld steps, %ld rate evaluations through TRV_FRAD, %ld with a rate not finite\n",
              steps, r.evaluations, r.nan_evaluations);
  if (r.nan_evaluations > 0 || t < 50.0 * 3600.0 - 1.0) demo::fail("the styrene batch met a NaN rate");
}

const demo::Register reg{{"Batch polymerization of styrene with AIBN", 40, run_styrene}};

}  // namespace
