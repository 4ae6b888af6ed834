// Section: step-growth rates on the polyester of the generator section: a
// batch of terephthalic acid and ethylene glycol at 260 °C, the water
// stripped as it forms, integrated with CVODE through TRV_STEPG.
//
// Only the esterifications (a glycol H attacking, an acid OH leaving) carry
// a rate constant, one set for all: equal reactivity of the acid groups.
// Then d[COOH]/dt = -k[COOH][OH], and at equal stoichiometry Flory's
// second-order law 1/(1-p) = 1 + k[A]0·t holds for the acid conversion p,
// and Carothers' number-average degree of polymerization Xn = 1/(1-p)
// follows from counting: Xn = (monomers + segments)/(monomers + polymer
// molecules), the segments being the polymer's SFLOW and its molecules
// ZMOM.
//
// The activation energy, 77 kJ/mol, is of the order reported for the
// esterification of terephthalic acid with ethylene glycol (see the review
// of Ravindranath and Mashelkar, Chem. Eng. Sci. 41 (1986) 2197); the
// pre-exponential factor is chosen so that the batch runs its course in a
// few thousand seconds.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "examples/host/batch.h"
#include "examples/host/demo.h"
#include "examples/host/pet.h"
#include "hostsim/hostsim.h"
#include "hostsim/step_growth_set.h"

namespace {

using hostsim::i32;
using Zrxnsg = void (*)(i32* ipack, double* rpack, const i32* a3, const i32* id);
using Mlcipp = void (*)();

constexpr double kT = 533.15;               // K
constexpr double kK0 = 1.5e5, kE = 7.7e7;   // m3/(kmol s), J/kmol
constexpr double kAcid0 = 10.0;             // acid groups at the start, kmol/m3

const char* const kSpecies[] = {"TPA", "EG", "T-E", "G-E", "T-R", "G-R"};
constexpr std::size_t kZmom = 6;  // y[6]: the polymer's molecules

struct Reactor {
  hostsim::StepGrowthEntry stepg = nullptr;
  hostsim::PackedSet set;
  long evaluations = 0, not_finite = 0;

  // The stream of the batch's liquid in 1 m3: the monomers, no water, PET
  // carrying the segments in SFLOW.  Vm = 1/F makes each concentration the
  // amount in the cubic metre.
  hostsim::StepGrowthCall call_at(const double* y) const {
    auto b = hostsim::stream().temperature(kT).pressure(1.0e5).flow("TPA", y[0]).flow("EG", y[1]);
    double mass = 0.0;
    std::vector<double> sflow;
    for (std::size_t k = 2; k < 6; ++k) {
      sflow.push_back(y[k]);
      mass += y[k] * hostsim::component_info(hostsim::component(kSpecies[k])).mw;
    }
    b.flow("PET", mass / hostsim::component_info(hostsim::component("PET")).mw);
    b.attribute("PET", "SFLOW", sflow).attribute("PET", "ZMOM", {y[kZmom]});
    auto call = hostsim::StepGrowthCall::of(set, b.build());
    double total = 0.0;
    for (i32 i = 1; i <= hostsim::ncomp(); ++i) total += call.stream[static_cast<std::size_t>(i - 1)];
    call.vm = total > 0.0 ? 1.0 / total : 0.0;
    return call;
  }
  void rates(const double* y, double* dy) {
    auto call = call_at(y);
    call.call(stepg);
    ++evaluations;
    dy[0] = call.component_rates[static_cast<std::size_t>(hostsim::component("TPA") - 1)];
    dy[1] = call.component_rates[static_cast<std::size_t>(hostsim::component("EG") - 1)];
    for (int k = 1; k <= 4; ++k)
      dy[k + 1] = hostsim::attribute_rate(call.attribute_rates, "PET", "SFLOW", k);
    dy[kZmom] = hostsim::attribute_rate(call.attribute_rates, "PET", "ZMOM");
    for (int i = 0; i < 7; ++i)
      if (!std::isfinite(dy[i])) {
        ++not_finite;
        break;
      }
  }
};

void run_polyester_batch(demo::Library& lib) {
  Reactor r;
  r.stepg = lib.routine<hostsim::StepGrowthEntry>("TRV_STEPG", 49);
  const auto zrxnsg = lib.routine<Zrxnsg>("TRV_ZRXNSG", 4);
  lib.routine<Mlcipp>("TRV_MLCIPP", 0)();

  const i32 pet = demo::pet::add_components();
  hostsim::add_attribute(pet, "SFLOW", 4);
  hostsim::add_attribute(pet, "ZMOM", 1);

  hostsim::StepGrowthSet sg = demo::pet::groups("PET-BATCH");
  sg.rxn_set({.a_elec_grp = "H", .v_nucl_grp = "OH"}, {1}).sg_rate_con(1, {kK0, kE, 0.0, 0.0});
  r.set = sg.pack();
  const auto w = hostsim::identifier_words("PET-BATCH");
  const i32 id[2] = {w.first, w.second}, unused = 0;
  zrxnsg(r.set.ipack_data(), r.set.rpack_data(), &unused, id);
  hostsim::clear_captures();

  const double k = kK0 * std::exp(-kE / (hostsim::config().gas_constant * kT));
  std::printf("  k = %.4e m3/(kmol s) at %.2f K; [COOH]0 = %.1f kmol/m3, water removed\n\n", k, kT, kAcid0);

  demo::Batch batch(7, 1e-10, [&r](const double* y, double* dy) { r.rates(y, dy); });
  batch.abstol(1e-12);
  double* yv = batch.y();
  yv[0] = yv[1] = kAcid0 / 2;
  std::printf("  %8s  %9s  %10s  %10s  %10s\n", "t (s)", "p", "Xn", "Carothers", "Flory");
  double t = 0.0, worst = 0.0;
  for (const double tout : {0.0, 10.0, 30.0, 100.0, 300.0, 1000.0, 3000.0}) {
    if (tout > 0.0 && !batch.advance(tout, t)) demo::fail("CVODE failed on the polyester batch");
    const double acid = 2 * yv[0] + yv[2];
    const double pconv = 1.0 - acid / kAcid0;
    const double monomers = yv[0] + yv[1];
    const double segments = yv[2] + yv[3] + yv[4] + yv[5];
    const double xn = (monomers + segments) / (monomers + yv[kZmom]);
    const double carothers = 1.0 / (1.0 - pconv), flory = 1.0 + k * kAcid0 * tout;
    worst = std::max({worst, std::abs(xn / carothers - 1.0), std::abs(carothers / flory - 1.0)});
    std::printf("  %8.0f  %9.6f  %10.4f  %10.4f  %10.4f\n", tout, pconv, xn, carothers, flory);
  }
  const long steps = batch.steps();
  std::printf("\n  CVODE: %ld steps, %ld rate evaluations through TRV_STEPG\n", steps, r.evaluations);
  if (r.not_finite > 0 || worst > 1e-4 || !hostsim::printed_messages().empty() ||
      !hostsim::protocol_errors().empty())
    demo::fail("the polyester batch left Flory's or Carothers' law");}

const demo::Register reg{{"Step-growth rates: batch polyester, water removed (TRV_STEPG)", 61, run_polyester_batch}};

}  // namespace
