// Emulsion polymerization of styrene in water with potassium persulphate at
// 70 °C, under a nitrogen blanket: the latex the example host and the
// emulsion tests split into phases and flash.
//
// The recipe: 200 kg water, 96 kg styrene of which about a quarter is
// polymerized, 0.5 kg persulphate, 0.56 kg nitrogen in the head space;
// amounts in kmol (the host hands holdups in place of flows), the polymer
// in kmol of segments.
//
// Phase equilibrium of the emulated flash: constant weights per phase
// (vapour, liquid 1, liquid 2, liquid 3), mole fractions proportional to
// them.  Styrene and water are nearly immiscible (styrene dissolves to about
// 0.03 wt% in water, i.e. x ≈ 5E-5; water in styrene about 0.1 wt%); at
// 70 °C their vapour pressures are 0.31 and 0.08 bar, so at 1.2 bar with the
// nitrogen a little vapour forms.  The particles are swollen with styrene
// (about 0.45 of the droplets' styrene activity; Morton, Kaizerman and
// Altier, J. Colloid Sci. 9 (1954) 300), the droplets hold little polymer,
// persulphate stays in the water.  With liquid 1 the water, liquid 2 the
// droplets and liquid 3 the particles, a four-phase flash forms all four
// phases and a three-phase flash (no third liquid) vapour, water and one
// organic liquid.  The nitrogen makes these splits generic: without it
// three components could not hold four phases at a given T and P.
//
// Partition coefficient of styrene between particles and droplets (mass
// fractions, methods 2 and 4): 0.6; between particles and water (other
// methods): 0.6 / w_water,STY ≈ 200.
#pragma once

#include <cstdint>
#include <vector>

#include "hostsim/flash_state.h"
#include "hostsim/hostsim.h"
#include "hostsim/reaction_sets.h"

namespace latex {

using i32 = std::int32_t;

inline constexpr double kT = 343.15;      // K
inline constexpr double kP = 1.2e5;       // Pa

inline constexpr double kMwWater = 18.015;
inline constexpr double kMwStyrene = 104.15;
inline constexpr double kMwPersulphate = 270.32;  // K2S2O8
inline constexpr double kMwNitrogen = 28.013;

// Weights (vapour, water, droplets, particles).
inline constexpr hostsim::EquilibriumWeights kWater{0.25, 1.0, 0.003, 0.003};
inline constexpr hostsim::EquilibriumWeights kStyrene{0.6, 5.0e-4, 1.0, 0.45};
inline constexpr hostsim::EquilibriumWeights kPolystyrene{0.0, 1.0e-9, 0.002, 1.0};
inline constexpr hostsim::EquilibriumWeights kNitrogen{1.0, 1.0e-5, 1.0e-4, 1.0e-4};
inline constexpr hostsim::EquilibriumWeights kPersulphate{0.0, 1.0, 0.0, 0.0};

inline constexpr double kPartitionMonomerBasis = 0.6;  // w_pol / w_mon
inline constexpr double kPartitionWaterBasis = 200.0;  // w_pol / w_aq

struct Holdup {
  double water = 11.1, styrene = 0.70, polymer = 0.26, persulphate = 1.85e-3, nitrogen = 0.02;
  // The polymer's moments: chains (a number-average chain of 1000 segments),
  // segments, second moment (a polydispersity of 2).
  double zmom = 0.26e-3, smom = 0.26 * 2.0e3;
};

struct Case {
  i32 water = 0, styrene = 0, seg = 0, polymer = 0, persulphate = 0, nitrogen = 0;
  hostsim::PackedSet set;
};

// Components with their attributes, POLYMERS record, pure-liquid volumes
// (70 °C), flash weights and the packed emulsion set with the given
// phase-split option and partition method, on the emulated host (reset
// first; the emulsion layout table filled).
inline Case setup(i32 option = 3, i32 method = 2) {
  Case c;
  c.water = hostsim::add_component("WATER", kMwWater);
  c.styrene = hostsim::add_component("STY", kMwStyrene);
  c.seg = hostsim::add_component("STY-SEG", kMwStyrene, hostsim::Kind::Segment);
  c.polymer = hostsim::add_component("PS", kMwStyrene, hostsim::Kind::Polymer);
  c.persulphate = hostsim::add_component("KPS", kMwPersulphate);
  c.nitrogen = hostsim::add_component("N2", kMwNitrogen);
  for (const char* a : {"ZMOM", "SFLOW", "SMOM", "TMOM"}) hostsim::add_attribute(c.polymer, a, 1);
  hostsim::build_polymers_record(
      {.segments = {{c.seg, 1}}, .polymers = {c.polymer}, .oligomers = {}, .catalysts = {}, .nsite = 0});
  hostsim::set_liquid_volume(c.water, kMwWater / 977.8);
  hostsim::set_liquid_volume(c.styrene, kMwStyrene / 860.0);
  hostsim::set_liquid_volume(c.polymer, kMwStyrene / 1050.0);
  hostsim::set_liquid_volume(c.persulphate, kMwPersulphate / 2477.0);
  hostsim::set_equilibrium(c.water, kWater);
  hostsim::set_equilibrium(c.styrene, kStyrene);
  hostsim::set_equilibrium(c.polymer, kPolystyrene);
  hostsim::set_equilibrium(c.nitrogen, kNitrogen);
  hostsim::set_equilibrium(c.persulphate, kPersulphate);

  auto em = hostsim::emulsion_set("STY-LATEX");
  em.initiator("KPS").monomer("STY").dispersant("WATER").polymer("PS").segment_of("STY", "STY-SEG");
  em.partition_coefficient("STY", method == 2 || method == 4 ? kPartitionMonomerBasis
                                                             : kPartitionWaterBasis);
  em.partition_method(method).phase_split(option);
  c.set = em.pack();
  return c;
}

// The reactor's stream vector for a holdup.
inline std::vector<double> stream(const Holdup& h = Holdup(), double t = kT, double p = kP) {
  return hostsim::stream()
      .flow("WATER", h.water)
      .flow("STY", h.styrene)
      .flow("PS", h.polymer)
      .flow("KPS", h.persulphate)
      .flow("N2", h.nitrogen)
      .temperature(t)
      .pressure(p)
      .attribute("PS", "ZMOM", {h.zmom})
      .attribute("PS", "SFLOW", {h.polymer})
      .attribute("PS", "SMOM", {h.smom})
      .attribute("PS", "TMOM", {h.smom * 3.0e3})
      .build();
}

}  // namespace latex
