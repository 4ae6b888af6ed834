// Poly(ethylene terephthalate) from terephthalic acid (TPA) and ethylene
// glycol (EG), as the step-growth sections set it up: the monomers, water,
// the two end segments and two repeat segments, the polymer, and the
// functional groups of each species.
#pragma once

#include <string>

#include "hostsim/hostsim.h"
#include "hostsim/step_growth_set.h"

namespace demo::pet {

// The components and the POLYMERS record; returns the polymer's number.
inline hostsim::i32 add_components() {
  const double oh = 17.007, h = 1.008, tpa = 166.13, eg = 62.068;
  hostsim::add_component("TPA", tpa);
  hostsim::add_component("EG", eg);
  hostsim::add_component("W", oh + h);
  const hostsim::i32 te = hostsim::add_component("T-E", tpa - oh, hostsim::Kind::Segment);
  const hostsim::i32 ge = hostsim::add_component("G-E", eg - h, hostsim::Kind::Segment);
  const hostsim::i32 tr = hostsim::add_component("T-R", tpa - 2 * oh, hostsim::Kind::Segment);
  const hostsim::i32 gr = hostsim::add_component("G-R", eg - 2 * h, hostsim::Kind::Segment);
  const hostsim::i32 pet = hostsim::add_component("PET", 2.0e4, hostsim::Kind::Polymer);
  hostsim::PolymersInput p;
  p.segments = {{te, 2}, {ge, 2}, {tr, 1}, {gr, 1}};
  p.polymers = {pet};
  hostsim::build_polymers_record(p);
  return pet;
}

// A step-growth set of that name with the species' groups: OH and H the
// acid's and the glycol's end groups, TPA and EG their cores.
inline hostsim::StepGrowthSet groups(const std::string& name) {
  hostsim::StepGrowthSet sg(name);
  sg.species("PET")
      .reac_grp("OH", "N-GRP").reac_grp("H", "E-GRP").reac_grp("TPA", "EE-GRP").reac_grp("EG", "NN-GRP")
      .spec_grp("TPA", "TPA", 1).spec_grp("TPA", "OH", 2)
      .spec_grp("EG", "EG", 1).spec_grp("EG", "H", 2)
      .spec_grp("W", "OH", 1).spec_grp("W", "H", 1)
      .spec_grp("T-E", "TPA", 1).spec_grp("T-E", "OH", 1)
      .spec_grp("G-E", "EG", 1).spec_grp("G-E", "H", 1)
      .spec_grp("T-R", "TPA", 1).spec_grp("G-R", "EG", 1);
  return sg;
}

}  // namespace demo::pet
