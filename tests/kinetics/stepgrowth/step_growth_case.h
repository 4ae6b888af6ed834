// Step-growth paragraphs for the tests: poly(ethylene terephthalate) from
// terephthalic acid and ethylene glycol, and a polyester from a hydroxy acid.
//
// Groups: the acid's OH is the N-GRP leaving group (it leaves an
// electrophilic carbonyl), the glycol's H the E-GRP leaving group (it leaves
// a nucleophilic oxygen); the cores carry two sites each.  Segment weights
// are the monomer's less its lost leaving groups, so that every generated
// reaction balances in mass.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "hostsim/hostsim.h"
#include "hostsim/step_growth_set.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/stepgrowth/entry.h"
#include "kinetics/stepgrowth/model_block.h"

namespace sgcase {

using hostsim::i32;

constexpr double kOH = 17.007, kH = 1.008;
constexpr double kTPA = 166.13, kEG = 62.068;

// Components in the order TPA, EG, W, T-E, G-E, T-R, G-R, PET; the POLYMERS
// record with the four segments; optionally in another order.
inline void polyester_components(const std::vector<std::string>& order = {}) {
  struct C {
    std::string id;
    double mw;
    hostsim::Kind kind;
  };
  std::vector<C> all = {
      {"TPA", kTPA, hostsim::Kind::Conventional},        {"EG", kEG, hostsim::Kind::Conventional},
      {"W", kOH + kH, hostsim::Kind::Conventional},      {"T-E", kTPA - kOH, hostsim::Kind::Segment},
      {"G-E", kEG - kH, hostsim::Kind::Segment},         {"T-R", kTPA - 2 * kOH, hostsim::Kind::Segment},
      {"G-R", kEG - 2 * kH, hostsim::Kind::Segment},     {"PET", 2.0e4, hostsim::Kind::Polymer},
  };
  std::vector<std::string> ids = order;
  if (ids.empty())
    for (const auto& c : all) ids.push_back(c.id);
  for (const auto& id : ids)
    for (const auto& c : all)
      if (c.id == id) hostsim::add_component(c.id, c.mw, c.kind);
  hostsim::PolymersInput p;
  p.segments = {{hostsim::component("T-E"), 2}, {hostsim::component("G-E"), 2},
                {hostsim::component("T-R"), 1}, {hostsim::component("G-R"), 1}};
  std::sort(p.segments.begin(), p.segments.end());
  p.polymers = {hostsim::component("PET")};
  hostsim::build_polymers_record(p);
}

// The paragraph: the generator's sentences only.
inline hostsim::StepGrowthSet polyester(const std::string& name = "PET-SG") {
  hostsim::StepGrowthSet sg(name);
  sg.species("PET")
      .reac_grp("OH", "N-GRP")
      .reac_grp("H", "E-GRP")
      .reac_grp("TPA", "EE-GRP")
      .reac_grp("EG", "NN-GRP")
      .spec_grp("TPA", "TPA", 1)
      .spec_grp("TPA", "OH", 2)
      .spec_grp("EG", "EG", 1)
      .spec_grp("EG", "H", 2)
      .spec_grp("W", "OH", 1)
      .spec_grp("W", "H", 1)
      .spec_grp("T-E", "TPA", 1)
      .spec_grp("T-E", "OH", 1)
      .spec_grp("G-E", "EG", 1)
      .spec_grp("G-E", "H", 1)
      .spec_grp("T-R", "TPA", 1)
      .spec_grp("G-R", "EG", 1);
  return sg;
}

// 8 characters, blank-padded, as the identifiers of a listing.
inline std::string id8(const std::string& s) {
  std::string p = s;
  p.resize(8, ' ');
  return p;
}

inline trv::host::Name8 name8(const std::string& s) {
  const auto w = hostsim::identifier_words(s);
  return trv::host::Name8{{w.first, w.second}};
}

inline bool same(const trv::host::Name8& n, const std::string& s) {
  const auto w = name8(s);
  return n.w[0] == w.w[0] && n.w[1] == w.w[1];
}

// Block sizes as the emulated host knows them, for the model validator.
inline std::int64_t block_size(i32 label, bool real) {
  const auto* b = hostsim::block(label);
  if (!b) return -2;
  return real ? b->nreals : b->nints;
}

// Packs and translates the paragraph (TRV_ZRXNSG); returns its model block.
struct Translated {
  hostsim::PackedSet set;
  trv::stepgrowth::ModelBlock model{0};
};
inline Translated translate(hostsim::StepGrowthSet& sg) {
  Translated t;
  TRV_MLCIPP();  // the host fills the layout tables before any packing
  t.set = sg.pack();
  const auto id = name8(sg.name());
  const i32 unused = 0;
  TRV_ZRXNSG(t.set.ipack_data(), t.set.rpack_data(), &unused, id.w);
  t.model = trv::stepgrowth::ModelBlock::of_set(id);
  return t;
}

}  // namespace sgcase
