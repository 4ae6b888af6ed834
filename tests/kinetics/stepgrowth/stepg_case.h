// The polyester of step_growth_case.h in a liquid: a composition given as
// concentrations (kmol/m3) of the monomers, the water and the polymer's
// segments, turned into the stream the host hands TRV_STEPG (PET carries
// its segments in SFLOW; Vm is 1/F so that every concentration equals its
// flow), and the rates read back as the rates of those concentrations.
#pragma once

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "hostsim/step_growth_set.h"
#include "kinetics/stepgrowth/entry.h"
#include "step_growth_case.h"

namespace stepg {

using hostsim::i32;

// Species whose concentration a composition names; segments by SEGLST position.
inline const std::vector<std::string> kSegments = {"T-E", "G-E", "T-R", "G-R"};

// The attributes of PET, defined before any stream or call is made.
inline void pet_attributes() {
  const i32 pet = hostsim::component("PET");
  hostsim::add_attribute(pet, "SFLOW", 4);
  hostsim::add_attribute(pet, "ZMOM", 1);
}

struct Composition {
  std::map<std::string, double> c;  // kmol/m3 of TPA, EG, W, the segments, oligomers
  double zmom = 0.0;
  double t = 533.15, p = 1.0e5;
  double get(const std::string& id) const {
    auto i = c.find(id);
    return i == c.end() ? 0.0 : i->second;
  }
};

inline std::vector<double> stream_of(const Composition& x) {
  auto sb = hostsim::stream().temperature(x.t).pressure(x.p);
  double mass = 0.0;
  std::vector<double> sflow;
  for (const auto& s : kSegments) {
    sflow.push_back(x.get(s));
    mass += x.get(s) * hostsim::component_info(hostsim::component(s)).mw;
  }
  for (const auto& [id, v] : x.c) {
    bool seg = false;
    for (const auto& s : kSegments) seg = seg || s == id;
    if (!seg) sb.flow(id, v);
  }
  sb.flow("PET", mass / hostsim::component_info(hostsim::component("PET")).mw);
  sb.attribute("PET", "SFLOW", sflow).attribute("PET", "ZMOM", {x.zmom});
  return sb.build();
}

// The call for a composition: Vm = 1/F makes C = F.
inline hostsim::StepGrowthCall call_of(const hostsim::PackedSet& set, const Composition& x, bool shared = false) {
  auto call = hostsim::StepGrowthCall::of(set, stream_of(x), shared);
  double total = 0.0;
  for (i32 i = 1; i <= hostsim::ncomp(); ++i) total += call.stream[static_cast<std::size_t>(i - 1)];
  call.vm = 1.0 / total;
  return call;
}

// d/dt of a species' concentration after the call (V = 1 m3): a segment's
// from the SFLOW rates, any other from the component rates.
inline double rate_of(const hostsim::StepGrowthCall& call, const std::string& id) {
  for (std::size_t k = 0; k < kSegments.size(); ++k)
    if (kSegments[k] == id)
      return hostsim::attribute_rate(call.attribute_rates, "PET", "SFLOW", static_cast<int>(k + 1)) / call.volume;
  return call.component_rates[static_cast<std::size_t>(hostsim::component(id) - 1)] / call.volume;
}

// Acid groups (the OH of TPA and T-E) and glycol groups (the H of EG and G-E).
inline double acid(const Composition& x) { return 2 * x.get("TPA") + x.get("T-E"); }
inline double glycol(const Composition& x) { return 2 * x.get("EG") + x.get("G-E"); }
inline double acid_rate(const hostsim::StepGrowthCall& c) { return 2 * rate_of(c, "TPA") + rate_of(c, "T-E"); }

// The paragraph with one rate-constant set on the condensations (an H
// attacking, an OH leaving), optionally self-catalysed by the acid groups.
inline hostsim::StepGrowthSet condensation(hostsim::Rate k, bool self_catalysed = false) {
  auto sg = sgcase::polyester();
  sg.rxn_set({.a_elec_grp = "H", .v_nucl_grp = "OH"}, {1});
  if (self_catalysed) sg.sg_rate_con(1, k, 0, "OH");
  else sg.sg_rate_con(1, k);
  return sg;
}

}  // namespace stepg
