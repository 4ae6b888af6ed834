// A three-monomer free-radical set with every reaction type, on the
// emulated host: initiator decomposition and catalysed initiation, special
// initiation by a partner species, chain initiation, propagation and
// transfer to monomer between all pairs, transfer to polymer, agent and
// solvent, beta-scission, termination by disproportionation and
// combination, inhibition and short-chain branching.  The constants are of
// realistic orders of magnitude, not of one particular system.
#pragma once

#include <string>
#include <vector>

#include "hostsim/flash_state.h"
#include "hostsim/hostsim.h"
#include "hostsim/reaction_sets.h"

namespace terpolymer {

using i32 = std::int32_t;

inline const char* const kMonomers[3] = {"MA", "MB", "MC"};
inline const char* const kSegments[3] = {"SA", "SB", "SC"};
inline constexpr double kT = 343.15;
inline constexpr double kTref = 333.15;

// Components and the POLYMERS record; the polymer carries every attribute
// the driver reads.
inline void components() {
  hostsim::add_component("INI", 164.21);
  hostsim::add_component("CAT", 120.0);
  hostsim::add_component("XSP", 90.0);
  const double mw[3] = {104.15, 100.12, 86.09};
  for (int i = 0; i < 3; ++i) hostsim::add_component(kMonomers[i], mw[i]);
  for (int i = 0; i < 3; ++i) hostsim::add_component(kSegments[i], mw[i], hostsim::Kind::Segment);
  hostsim::add_component("CTA", 202.4);
  hostsim::add_component("SOL", 92.14);
  hostsim::add_component("INH", 110.1);
  const i32 pol = hostsim::add_component("POL", 100.0, hostsim::Kind::Polymer);
  for (const char* a : {"ZMOM", "SMOM", "TMOM", "LSMOM", "LCB", "SCB", "DPN", "MWN"})
    hostsim::add_attribute(pol, a, 1);
  for (const char* a : {"SFLOW", "SFRAC", "LSFLOW", "LEFLOW"}) hostsim::add_attribute(pol, a, 3);
  hostsim::PolymersInput record;
  for (const char* sg : kSegments) record.segments.push_back({hostsim::component(sg), 1});
  record.polymers = {pol};
  hostsim::build_polymers_record(record);
  const char* all[] = {"INI", "CAT", "XSP", "MA", "MB", "MC", "CTA", "SOL", "INH", "POL"};
  const double v[] = {0.149, 0.11, 0.1, 0.1199, 0.1067, 0.0929, 0.24, 0.1065, 0.1, 0.095};
  for (int i = 0; i < 10; ++i) hostsim::set_liquid_volume(hostsim::component(all[i]), v[i]);
}

inline hostsim::Rate rate(double k0, double e) { return {k0, e, 1.0e-3, kTref}; }

// The set; switches as given (all live quantities quasi-steady by default).
inline hostsim::FreeRadicalSet reaction_set(bool quasi_steady = true) {
  auto fr = hostsim::free_radical_set("TERPOLY");
  fr.initiator("INI").catalyst("CAT").partner("XSP");
  for (int i = 0; i < 3; ++i) fr.monomer(kMonomers[i]).segment_of(kMonomers[i], kSegments[i]);
  fr.agent("CTA").solvent("SOL").inhibitor("INH").polymer("POL");
  fr.init_dec("INI", rate(1.0e-5, 1.25e8)).efficiency("INI", 0.6).radicals("INI", 2);
  fr.init_cat("CAT", "INI", rate(2.0e-4, 6.0e7)).efficiency("CAT", "INI", 0.5).radicals("CAT", "INI", 1);
  const double kp[3][3] = {{180, 420, 260}, {300, 550, 390}, {150, 240, 650}};
  for (int m = 0; m < 3; ++m) {
    fr.init_sp("XSP", kMonomers[m], rate(1.0e-9 * (m + 1), 8.0e7));
    fr.init_sp_orders(kMonomers[m], 1.0, 2.0, 0.0);
    fr.chain_ini(kMonomers[m], rate(500.0 + 100 * m, 3.0e7));
    fr.b_scission(kMonomers[m], rate(0.2 * (m + 1), 5.0e7));
    fr.chat_agent("CTA", kSegments[m], rate(5.0 + m, 3.5e7));
    fr.chat_sol("SOL", kSegments[m], rate(0.02 * (m + 1), 4.0e7));
    fr.inhibition("INH", kSegments[m], rate(1.0e4 * (m + 1), 1.0e7));
    for (int j = 0; j < 3; ++j) {
      // radical of segment m adds monomer j
      fr.propagation(kMonomers[j], kSegments[m], rate(kp[m][j], 3.0e7));
      fr.chat_mon(kMonomers[j], kSegments[m], rate(1e-4 * kp[m][j], 4.0e7));
      fr.chat_pol(kSegments[j], kSegments[m], rate(0.05 * (j + 1), 3.8e7));
      fr.term_dis(kSegments[j], kSegments[m], rate(2.0e7 * (1 + 0.1 * (m + j)), 1.0e7));
      fr.term_comb(kSegments[j], kSegments[m], rate(4.0e7 * (1 + 0.1 * (m + j)), 1.0e7));
      fr.sc_branch(kSegments[j], kSegments[m], rate(1.0 * (j + 1), 2.0e7));
    }
  }
  fr.init_sp_third_base(2.0);
  if (quasi_steady) fr.quasi_steady_all();
  return fr;
}

// A liquid stream part way through the polymerization, kmol/s; attribute
// values consistent with the polymer flow.
inline hostsim::StreamBuilder stream(double scale = 1.0) {
  auto s = hostsim::stream()
               .flow("INI", 0.02 * scale)
               .flow("CAT", 0.005 * scale)
               .flow("XSP", 0.01 * scale)
               .flow("MA", 3.0 * scale)
               .flow("MB", 2.0 * scale)
               .flow("MC", 1.5 * scale)
               .flow("CTA", 0.01 * scale)
               .flow("SOL", 1.0 * scale)
               .flow("INH", 1.0e-4 * scale)
               .flow("POL", 0.8 * scale)
               .temperature(kT)
               .pressure(2.0e5);
  s.attribute("POL", "ZMOM", {0.8 / 400 * scale})
      .attribute("POL", "SMOM", {0.8 * 900 * scale})
      .attribute("POL", "TMOM", {0.8 * 900 * 1300 * scale})
      .attribute("POL", "SFLOW", {0.4 * scale, 0.25 * scale, 0.15 * scale})
      .attribute("POL", "SFRAC", {0.5, 0.3125, 0.1875})
      .attribute("POL", "LSFLOW", {4e-7 * scale, 2e-7 * scale, 1e-7 * scale})
      .attribute("POL", "LEFLOW", {1e-9 * scale, 5e-10 * scale, 4e-10 * scale})
      .attribute("POL", "LSMOM", {2e-3 * scale})
      .attribute("POL", "DPN", {400.0})
      .attribute("POL", "MWN", {41000.0});
  return s;
}

}  // namespace terpolymer
