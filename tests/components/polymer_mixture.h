// A small polymer mixture for the getter and composition-basis tests: a
// solvent, two repeat segments A (MW 100) and B (MW 200), two end segments,
// a polymer POL (apparent MW 20000) and an oligomer OLIG made of 2 A and 3 B.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hostsim/hostsim.h"

namespace tests {

using i32 = std::int32_t;

struct PolymerMixture {
  i32 sty = 0, a = 0, b = 0, e1 = 0, e2 = 0, pol = 0, olig = 0;
  static constexpr double kMwA = 100.0, kMwB = 200.0, kMwEnd1 = 15.0, kMwEnd2 = 17.0;
  static constexpr double kMwPol = 20000.0, kMwOlig = 2 * kMwA + 3 * kMwB;

  // with_record false: the same components without a POLYMERS paragraph.
  explicit PolymerMixture(bool with_record = true,
                          std::vector<std::pair<i32, double>> olig_counts = {}) {
    using hostsim::Kind;
    hostsim::reset();
    sty = hostsim::add_component("STY", 104.15);
    a = hostsim::add_component("A-SEG", kMwA, Kind::Segment);
    b = hostsim::add_component("B-SEG", kMwB, Kind::Segment);
    e1 = hostsim::add_component("E1-SEG", kMwEnd1, Kind::Segment);
    e2 = hostsim::add_component("E2-SEG", kMwEnd2, Kind::Segment);
    pol = hostsim::add_component("POL", kMwPol, Kind::Polymer);
    olig = hostsim::add_component("OLIG", kMwOlig, Kind::Oligomer);
    if (!with_record) return;
    hostsim::PolymersInput input;
    input.segments = {{a, 1}, {b, 1}, {e1, 2}, {e2, 2}};
    input.polymers = {pol};
    hostsim::OligomerInput o{olig, {}};
    if (olig_counts.empty()) olig_counts = {{a, 2.0}, {b, 3.0}};
    for (auto& [seg, n] : olig_counts) o.counts[seg] = n;
    input.oligomers = {o};
    hostsim::build_polymers_record(input);
  }
  // Segment flows by SEGLST position: A, B, E1, E2.
  void sflow(double fa, double fb, double fe1 = 0.0, double fe2 = 0.0) const {
    hostsim::set_attribute(pol, "SFLOW", {fa, fb, fe1, fe2});
  }
  void set(const std::string& name, std::vector<double> v) const {
    hostsim::set_attribute(pol, name, v);
  }
};

// Relative closeness for values of any magnitude.
inline double rel(double expected) { return 1e-12 * (expected < 0 ? -expected : expected) + 1e-300; }

}  // namespace tests
