// Seeded emulsion polymerization of styrene with potassium persulphate at
// 70 °C, in a batch reactor: the latex of styrene_latex.h with its
// kinetics, the case the example host integrates and the emulsion tests
// and benchmarks evaluate.
//
// Mechanism: S2O8²⁻ → 2 SO4·⁻ in the water (INIT-DEC, efficiency f);
// radicals propagate (PROPAGATION) and terminate (TERM-COMB) in the water
// and enter the seed particles; in the particles they propagate, transfer
// to monomer (CHAT-MON) and terminate.  The seed particles are small and
// intraparticle termination fast, so a particle holds 0 or 1 radical
// (zero-one kinetics, n̄ = ½ without desorption); no emulsifier above its
// CMC, so no micelles form particles.
//
// Constants (L/(mol s) = m3/(kmol s)):
//   kp of styrene, the IUPAC benchmark (Buback et al., Macromol. Chem.
//     Phys. 196 (1995) 3267): kp = 10^7.630·exp(-32.51 kJ/mol / RT),
//     480 L/(mol s) at 70 °C;
//   transfer to monomer ktr,M/kp = 6e-5, termination in water
//     kt,aq = 1e9 L/(mol s), intraparticle termination 1e8 L/(mol s),
//     critical chain length of aqueous radicals j_crit = 5 (R. G. Gilbert,
//     Emulsion Polymerization: A Mechanistic Approach, Academic Press 1995);
//   persulphate: kd = 2.3e-5 1/s at 70 °C, E = 140 kJ/mol, f = 0.5 (as
//     in Gilbert 1995, from Kolthoff and Miller, JACS 73 (1951) 3055);
//   entry into particles by a mass-transfer coefficient of 1e-2 m/s per
//     unit particle surface, desorption 0 (the zero-one limit);
//   swelling of the particles: the partition coefficient of styrene
//     between particles and droplets (mass fractions) 0.6, which gives
//     [M]p ≈ 5.5 kmol/m3 while droplets remain (Gilbert 1995: 5.8 at 50 °C);
//     the droplets vanish, and interval III starts, near 40 % conversion.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "examples/host/styrene_latex.h"
#include "hostsim/hostsim.h"
#include "hostsim/reaction_sets.h"

namespace latex_kinetics {

using i32 = std::int32_t;

inline constexpr double kRGas = 8314.39;     // J/(kmol K), as the rate constants use it
inline constexpr double kKpA = 4.266e7;      // m3/(kmol s): 10^7.630
inline constexpr double kEp = 3.251e7;       // J/kmol
inline constexpr double kCm = 6.0e-5;        // ktr,M / kp
inline constexpr double kKtWater = 1.0e9;    // m3/(kmol s)
inline constexpr double kKtParticle = 1.0e8; // m3/(kmol s)
inline constexpr double kKd = 2.3e-5;        // 1/s at 70 °C
inline constexpr double kEd = 1.4e8;         // J/kmol
inline constexpr double kF = 0.5;
inline constexpr double kEntry = 1.0e-2;     // m/s
inline constexpr double kJcrit = 5.0;
inline constexpr double kTg = 373.0;         // K, polystyrene of high molecular weight

// kp (and ktr,M) at T.
inline double kp(double t) { return kKpA * std::exp(-kEp / (kRGas * t)); }

// The latex components with the particle-size attributes and TGVK, and the
// set (phase-split option 2: the polymer forms the particles, which take
// up styrene by partition with the droplets).
inline latex::Case setup() {
  latex::Case c = latex::setup(2, 2);
  for (const char* a : {"PSDZMOM", "PSDFMOM", "PSDSMOM", "PSDTMOM"})
    hostsim::add_attribute(c.polymer, a, 1);
  hostsim::set_param(543, c.polymer, kTg);
  // Dissolved nitrogen: its partial molar volume in water, about 35 cm3/mol.
  hostsim::set_liquid_volume(c.nitrogen, 0.035);

  auto s = hostsim::emulsion_set("STY-EMUL");
  s.initiator("KPS").monomer("STY").dispersant("WATER").polymer("PS").segment_of("STY", "STY-SEG");
  s.partition_coefficient("STY", latex::kPartitionMonomerBasis).partition_method(2).phase_split(2);
  const double tref = latex::kT;
  const double kp70 = kp(tref);
  const i32 kps = hostsim::EmulsionSet::flat_index("KPS");
  const i32 sty = hostsim::EmulsionSet::flat_index("STY-SEG", "STY");
  s.phase_blocks(1, {2});
  s.rate(1, kps, {kKd, kEd, 0.0, tref}).efficiency(1, kps, kF).radicals(1, kps, 2);
  // Propagation and termination in both phases, transfer in the particles.
  s.phase_blocks(7, {1, 2});
  s.rate(7, sty, {kp70, kEp, 0.0, tref}, 1).rate(7, sty, {kp70, kEp, 0.0, tref}, 2);
  s.phase_blocks(8, {1});
  s.rate(8, sty, {kCm * kp70, kEp, 0.0, tref});
  const i32 seg = hostsim::EmulsionSet::flat_index("STY-SEG", "STY-SEG");
  s.phase_blocks(14, {1, 2});
  s.rate(14, seg, {kKtParticle, 0.0, 0.0, tref}, 1).rate(14, seg, {kKtWater, 0.0, 0.0, tref}, 2);
  s.particle_entry(kEntry, 0.0).micelle_entry(0.0, 0.0).desorption(0.0, 0.0);
  s.critical_chain_length(kJcrit).nucleation_divisor(1.0);
  c.set = s.pack();
  return c;
}

// The seeded latex: the holdup of styrene_latex.h with N_p seed particles
// per m3 of water, each of an equal share of the polymer (the size moments
// count the polymer's volume, which grows at the rate the polymer forms;
// the particles swell with monomer beyond it); the polymer's chains of DPn
// 1000 and PDI 2.
struct Seed {
  latex::Holdup h;
  double particles_per_m3 = 1.0e21;
};
inline std::vector<double> stream(const Seed& seed, double t = latex::kT) {
  const latex::Holdup& h = seed.h;
  const double v_water = h.water * latex::kMwWater / 977.8;
  const double particles = seed.particles_per_m3 * v_water;
  const double v_polymer = h.polymer * latex::kMwStyrene / 1050.0;
  const double d = std::cbrt(6.0 * v_polymer / particles / std::acos(-1.0));
  return hostsim::stream()
      .flow("WATER", h.water)
      .flow("STY", h.styrene)
      .flow("PS", h.polymer)
      .flow("KPS", h.persulphate)
      .flow("N2", h.nitrogen)
      .temperature(t)
      .pressure(latex::kP)
      .seed_polymer("PS", {h.polymer}, h.polymer / h.zmom, 2.0)
      .seed_particles("PS", particles, d)
      .build();
}

}  // namespace latex_kinetics
