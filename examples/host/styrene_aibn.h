// Bulk polymerization of styrene at 60 °C initiated by AIBN: the case the
// example host integrates, and its literature constants.
//
// Mechanism: AIBN → 2 R· (INIT-DEC, efficiency f); R· + M → P1 (CHAIN-INI);
// Pn + M → Pn+1 (PROPAGATION); Pn + M → Dn + P1 (CHAT-MON); Pn + Pm → Dn+m
// (TERM-COMB: styrene terminates almost only by combination).
//
// Constants at 60 °C (333.15 K) from G. Odian, Principles of
// Polymerization, 4th ed. (Wiley 2004):
//   AIBN in benzene (Table 3-13):   kd = 8.45e-6 1/s,  Ed = 123.4 kJ/mol;
//   efficiency of AIBN (§3-4g):      f = 0.6  (0.5 to 0.7 usual);
//   styrene (Table 3-11):            kp = 176 L/(mol s),  Ep = 32.6 kJ/mol,
//                                    kt = 7.2e7 L/(mol s),  Et = 10.0 kJ/mol;
//   transfer to monomer (Table 3-5): Cm = ktr,M/kp ≈ 0.6e-4.
// Odian writes termination as d[M·]/dt = -2·kt·[M·]², so the TERM-COMB
// constant of the mechanism, which removes radicals at ktc·λ0², is 2·kt.
// L/(mol s) is m3/(kmol s).  With two radicals per AIBN molecule the
// quasi-steady radical concentration is λ0 = √(f·kd·[I]/kt) and the
// polymerization rate Rp = kp·[M]·√(f·kd·[I]/kt).
//
// Densities at 60 °C: styrene 0.869 g/cm3, polystyrene 1.05 g/cm3, AIBN
// taken as 1.1 g/cm3 (a minor species); volumes mix ideally.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "hostsim/flash_state.h"
#include "hostsim/hostsim.h"
#include "hostsim/reaction_sets.h"

namespace styrene {

using i32 = std::int32_t;

inline constexpr double kT = 333.15;       // K
inline constexpr double kP = 1.01325e5;    // Pa
inline constexpr double kRGas = 8314.39;   // J/(kmol K), as the rate constants use it

inline constexpr double kMwStyrene = 104.15;
inline constexpr double kMwAibn = 164.21;
inline constexpr double kVStyrene = kMwStyrene / 869.0;  // m3/kmol
inline constexpr double kVPolymer = kMwStyrene / 1050.0; // per kmol of segments
inline constexpr double kVAibn = kMwAibn / 1100.0;

inline constexpr double kKd = 8.45e-6;     // 1/s
inline constexpr double kEd = 1.234e8;     // J/kmol
inline constexpr double kF = 0.6;
inline constexpr double kKp = 176.0;       // m3/(kmol s)
inline constexpr double kEp = 3.26e7;      // J/kmol
inline constexpr double kKt = 7.2e7;       // m3/(kmol s), d[R·]/dt = -2·kt·[R·]²
inline constexpr double kEt = 1.0e7;       // J/kmol
inline constexpr double kCm = 0.6e-4;

// The rate constant at T from its value at 60 °C.
inline double at(double k60, double e, double t) {
  return k60 * std::exp(-e / kRGas * (1.0 / t - 1.0 / kT));
}

struct Case {
  i32 aibn = 0, sty = 0, seg = 0, ps = 0;
  hostsim::PackedSet set;
};

// Components, POLYMERS record, pure-liquid volumes and the packed reaction
// set, on the emulated host (reset first).  All live quantities are solved
// as quasi-steady: the host integrates only the species and the moments.
inline Case setup() {
  Case c;
  c.aibn = hostsim::add_component("AIBN", kMwAibn);
  c.sty = hostsim::add_component("STY", kMwStyrene);
  c.seg = hostsim::add_component("STY-SEG", kMwStyrene, hostsim::Kind::Segment);
  c.ps = hostsim::add_component("PS", kMwStyrene, hostsim::Kind::Polymer);
  for (const char* a : {"ZMOM", "SMOM", "LSMOM"}) hostsim::add_attribute(c.ps, a, 1);
  for (const char* a : {"SFLOW", "LSFLOW", "LEFLOW"}) hostsim::add_attribute(c.ps, a, 1);
  hostsim::build_polymers_record({.segments = {{c.seg, 1}}, .polymers = {c.ps}, .oligomers = {}, .catalysts = {}, .nsite = 0});
  hostsim::set_liquid_volume(c.aibn, kVAibn);
  hostsim::set_liquid_volume(c.sty, kVStyrene);
  hostsim::set_liquid_volume(c.ps, kVPolymer);

  auto fr = hostsim::free_radical_set("STY-AIBN");
  fr.initiator("AIBN").monomer("STY").polymer("PS").segment_of("STY", "STY-SEG");
  fr.init_dec("AIBN", {kKd, kEd, 0.0, kT}).efficiency("AIBN", kF).radicals("AIBN", 2);
  fr.chain_ini("STY", {kKp, kEp, 0.0, kT});
  fr.propagation("STY", "STY-SEG", {kKp, kEp, 0.0, kT});
  fr.chat_mon("STY", "STY-SEG", {kCm * kKp, kEp, 0.0, kT});
  fr.term_comb("STY-SEG", "STY-SEG", {2.0 * kKt, kEt, 0.0, kT});
  fr.quasi_steady_all();
  c.set = fr.pack();
  return c;
}

// The reactor's holdup as the host hands it to the kinetics: amounts (kmol)
// in place of flows, and the polymer's moments (kmol of chains, of segments,
// second moment).
struct Holdup {
  double aibn = 0.0, sty = 0.0, ps = 0.0;  // kmol (polymer: kmol of segments)
  double zmom = 0.0, smom = 0.0;
};

inline std::vector<double> stream(const Holdup& h, double t = kT) {
  return hostsim::stream()
      .flow("AIBN", h.aibn)
      .flow("STY", h.sty)
      .flow("PS", h.ps)
      .temperature(t)
      .pressure(kP)
      .attribute("PS", "ZMOM", {h.zmom})
      .attribute("PS", "SMOM", {h.smom})
      .attribute("PS", "SFLOW", {h.ps})
      .build();
}

// Liquid volume of the holdup, m3 (ideal mixing).
inline double volume(const Holdup& h) {
  return h.aibn * kVAibn + h.sty * kVStyrene + h.ps * kVPolymer;
}

}  // namespace styrene
