// A call of the phase split with every argument held here, sized as the
// emulsion core sizes its work vectors: the feed N + 9 + attribute values,
// the class and phase streams N + 9, fractions, class codes, partition
// coefficients and droplet fractions N.
#pragma once

#include <cstdint>
#include <vector>

#include "hostsim/hostsim.h"
#include "hostsim/reaction_sets.h"
#include "kinetics/emulsion/phase_split.h"
#include "kinetics/framework/layout_tables.h"

namespace split {

using i32 = std::int32_t;

struct Call {
  std::vector<double> s;
  hostsim::PackedSet set;
  i32 option = 0;
  i32 n = 0;
  i32 substream[3] = {101, 102, 103};
  i32 property_option = 4;
  i32 n_initiators = 0, n_aqueous_partners = 0, n_aqueous_catalyst = 0, n_dispersant = 0,
      n_polymer = 1;
  std::vector<double> feed, kept, aqueous_only, cleared, saqu, spol, smon, svap;
  std::vector<double> x_aqu, x_pol, x_mon, x_vap, partition, droplet, flash_reals;
  std::vector<i32> classes, flash_ints;

  // The counts as the core takes them from the set's packed items.
  static Call of(const hostsim::PackedSet& set, const std::vector<double>& s, i32 option) {
    namespace em = trv::kinetics::em;
    Call c;
    c.s = s;
    c.set = set;
    c.option = option;
    c.n = hostsim::ncomp();
    auto p = [](int w) { return trv::kinetics::kEmulsionWords[static_cast<std::size_t>(w - 1)]; };
    c.n_initiators = set.ipack_at(p(em::kInitiators));
    c.n_aqueous_partners = set.ipack_at(p(em::kAqueousPartners));
    c.n_aqueous_catalyst = set.ipack_at(p(em::kAqueousCatalyst)) > 0 ? 1 : 0;
    c.n_dispersant = set.ipack_at(p(em::kDispersant)) > 0 ? 1 : 0;
    const auto n9 = static_cast<std::size_t>(c.n + 9);
    const auto n = static_cast<std::size_t>(c.n);
    c.feed.assign(n9 + static_cast<std::size_t>(hostsim::attribute_values()), -1.0);
    for (auto* v : {&c.kept, &c.aqueous_only, &c.saqu, &c.spol, &c.smon, &c.svap}) v->assign(n9, -1.0);
    for (auto* v : {&c.cleared, &c.x_aqu, &c.x_pol, &c.x_mon, &c.x_vap, &c.partition, &c.droplet})
      v->assign(n, -1.0);
    c.classes.assign(n, -1);
    c.flash_reals.assign(16, 0.0);
    c.flash_ints.assign(16, 0);
    return c;
  }

  trv::emulsion::PhaseSplitFrame frame() {
    trv::emulsion::PhaseSplitFrame f;
    f.reactor = s.data();
    for (int k = 0; k < 3; ++k) f.substream[k] = &substream[k];
    f.property_option = property_option;
    f.ncc = n;
    f.ipack = set.ipack_data();
    f.rpack = set.rpack_data();
    f.n_initiators = n_initiators;
    f.n_aqueous_partners = n_aqueous_partners;
    f.n_aqueous_catalyst = n_aqueous_catalyst;
    f.n_dispersant = n_dispersant;
    f.n_polymer = n_polymer;
    f.feed = feed.data();
    f.kept_out = kept.data();
    f.aqueous_only = aqueous_only.data();
    f.cleared = cleared.data();
    f.classes = classes.data();
    f.saqu = saqu.data();
    f.spol = spol.data();
    f.smon = smon.data();
    f.svap = svap.data();
    f.x_aqu = x_aqu.data();
    f.x_pol = x_pol.data();
    f.x_mon = x_mon.data();
    f.x_vap = x_vap.data();
    f.partition = partition.data();
    f.flash_reals = flash_reals.data();
    f.flash_ints = flash_ints.data();
    f.droplet_fractions = droplet.data();
    f.option = option;
    return f;
  }
  void call() { trv::emulsion::PPART(frame()); }

  // Element i (1-based) of a stream or vector.
  template <class T>
  static T at(const std::vector<T>& v, i32 i) { return v[static_cast<std::size_t>(i - 1)]; }
  // Mass fraction of component c in a phase stream.
  static double mass_fraction(const std::vector<double>& stream, i32 c) {
    double w = 0.0;
    for (i32 i = 1; i <= hostsim::ncomp(); ++i) w += at(stream, i) * hostsim::param(306, i);
    return w > 0.0 ? at(stream, c) * hostsim::param(306, c) / w : 0.0;
  }
};

}  // namespace split
