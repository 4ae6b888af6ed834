// A call of the segment-based kinetics entry with its 48-argument list,
// every argument held here: fill what the case needs, call, read the rates
// and the work vectors.
//
//   auto call = hostsim::SegmentBasedCall::of(set, stream);
//   call.composition({{"PVAC", 0.1}, {"MEOH", 0.9}});
//   call.phase(2).amount = 1.0;  call.phase(2).molar_volume = 0.05;
//   call.liquid_volume = 2.0;
//   call.call(TRV_SEGBA);
//   double r = call.rate(2, "MEOH");
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/reaction_sets.h"
#include "kinetics/segmentbased/call_frame.h"

namespace hostsim {

using SegmentBasedEntry = void (*)(TRV_SEGBA_PARAMS);

struct SegmentBasedCall {
  // What the host hands for one phase (arguments 5-8, 9-12, 18-21, 22-25).
  struct Phase {
    double amount = 0.0;            // kmol/s
    std::vector<double> x;          // packed mole fractions
    double molar_volume = 0.0;      // m3/kmol
    std::vector<double> rates;      // component rates by number (NCOMP)
  };

  i32 nr = 0;                       //  1, default: the set's STOIC reactions
  std::vector<double> stream;       //  2
  double t = 298.15;                //  3, default: the stream's
  double p = 101325.0;              //  4, default: the stream's
  Phase vapour, liquid1, liquid2, liquid;
  std::vector<i32> idx;             // 36, and N (14) its size
  i32 natr = 0;                     // 26, default WDL_NCOMP word 8
  std::vector<double> attribute_rates;  // 27
  i32 solvent = 0;                  // 30 position of the solvent in the packed list
  double vapour_volume = 0.0;       // 31 m3
  double liquid_volume = 0.0;       // 32 m3
  double liquid_check = 1.0;        // 33
  i32 kdiag = 4;                    // 40
  std::vector<i32> int_work;        // 44
  std::vector<double> real_work;    // 45
  i32 set_id = 0;                   // 46-48 are located from it at the call
  std::vector<i32> work_offsets;    // W(1) .. W(4)

  // A call of a packed set with a stream: the work arrays from the set,
  // rate arrays sized for the current components and attributes.
  static SegmentBasedCall of(const PackedSet& set, const std::vector<double>& stream);
  // The packed list: these components in this order, with the same mole
  // fractions in every phase.
  SegmentBasedCall& composition(const std::vector<std::pair<std::string, double>>& x);
  // The phase of a PHASE code: 1 vapour, 2 liquid, 3 first liquid, 4 second.
  Phase& phase(i32 code);
  const Phase& phase(i32 code) const;
  void call(SegmentBasedEntry entry);

  // The rate of a component in the rate array of a phase, kmol/s.
  double rate(i32 phase_code, const std::string& c) const;
  // The work vectors after the call: W(1) concentration of a component,
  // W(2) rate of reaction r, W(3)/W(4) expanded entry e.
  double concentration(const std::string& c) const;
  double reaction_rate(i32 r) const;
  std::pair<i32, double> expanded(i32 e) const;
};

}  // namespace hostsim
