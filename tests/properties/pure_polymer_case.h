// A small pure-polymer case for the van Krevelen set-ups and the property
// routines by state: a solvent, a repeat segment and an end segment, a
// polymer made of both and an oligomer of two repeat units and one end.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/hostsim.h"
#include "properties/property_monitor.h"

namespace tests {

using i32 = std::int32_t;
using hostsim::kNone;

struct PurePolymerCase {
  i32 solv = 0, seg = 0, end = 0, pol = 0, olig = 0;
  static constexpr double kMwSeg = 104.15, kMwEnd = 15.03, kMwPol = 52075.0;
  static constexpr double kMwOlig = 2 * kMwSeg + kMwEnd;

  explicit PurePolymerCase(bool with_record = true) {
    using hostsim::Kind;
    hostsim::reset();
    solv = hostsim::add_component("SOLV", 100.0);
    seg = hostsim::add_component("SEG", kMwSeg, Kind::Segment);
    end = hostsim::add_component("END", kMwEnd, Kind::Segment);
    pol = hostsim::add_component("POL", kMwPol, Kind::Polymer);
    olig = hostsim::add_component("OLIG", kMwOlig, Kind::Oligomer);
    if (!with_record) return;
    hostsim::PolymersInput in;
    in.segments = {{seg, 1}, {end, 2}};
    in.polymers = {pol};
    in.oligomers = {{olig, {{seg, 2.0}, {end, 1.0}}}};
    hostsim::build_polymers_record(in);
  }
  std::vector<i32> all() const { return {solv, seg, end, pol, olig}; }
  // Segment flows by SEGLST position (SEG, END).
  void sflow(double fseg, double fend) const { hostsim::set_attribute(pol, "SFLOW", {fseg, fend}); }
};

// A per-component array as a host passes it to a set-up: n values per
// component, every value missing until given.
struct Array {
  int per = 1;
  std::vector<double> v;
  explicit Array(int per_ = 1) : per(per_), v(static_cast<std::size_t>(per_ * hostsim::ncomp()), kNone) {}
  double& operator()(i32 c, int e = 1) { return v[static_cast<std::size_t>((c - 1) * per + e - 1)]; }
  double* data() { return v.data(); }
};

// What the message check was asked and what was printed, as (number, lines).
inline std::vector<std::pair<i32, std::vector<std::string>>> printed() {
  std::vector<std::pair<i32, std::vector<std::string>>> out;
  for (const auto& p : hostsim::printed_messages()) out.emplace_back(p.call.number, p.lines);
  return out;
}
inline std::vector<i32> printed_numbers() {
  std::vector<i32> out;
  for (const auto& p : hostsim::printed_messages()) out.push_back(p.call.number);
  return out;
}

}  // namespace tests
