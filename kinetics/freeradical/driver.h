// FRA01: the free-radical driver.
//
// One rate evaluation of a free-radical reaction set: the reacting phase
// and its molar volume, the concentrations of the model's species, the
// polymer's attributes as moments and segment concentrations, the eight
// gel-effect factors, the Arrhenius parameters of every reaction gathered
// into the mechanism's compact vectors, the mechanism FRMECH, and its
// volumetric rates turned into the host's component and attribute rates
// (times the phase volume), the quasi-steady live attributes written into
// the stream, rate summaries and summary values.
#pragma once

#include <cstdint>

#include "host/plex.h"
#include "kinetics/framework/call_frame.h"
#include "kinetics/freeradical/gel_effect.h"

namespace trv::freeradical {

using i32 = std::int32_t;
using host::Vec;

// The work vectors of a free-radical set, from the starts W(1) .. W(33) of
// its work-offset table.
struct DriverWork {
  Vec<double> conc;          // W(1)  species concentrations C, kmol/m3
  Vec<double> mech[7];       // W(2) .. W(8): the mechanism's arguments 45 .. 51
  Vec<double> species_rate;  // W(9)  the mechanism's species rates
  Vec<double> mw;            // W(10) species molecular weights
  Vec<double> eff;           // W(11) initiator efficiency per initiation entry
  Vec<double> sflow_rate;    // W(12) per monomer: SFLOW, LSFLOW, LEFLOW rates
  Vec<double> lsflow_rate;   // W(13)
  Vec<double> leflow_rate;   // W(14)
  Vec<double> order[3];      // W(15) .. W(17): INIT-SP orders per monomer
  Vec<double> k0;            // W(18) .. W(21) per rate entry: k0, E, ΔV, k
  Vec<double> eact;
  Vec<double> vact;
  Vec<double> k;
  Vec<double> sf;            // W(22) per monomer: segment concentrations SF
  Vec<double> ls;            // W(23) live segments LS
  Vec<double> pm;            // W(24) live radicals P
  Vec<double> f;             // W(25) segment fractions F
  Vec<double> g;             // W(26) live-segment fractions g
  Vec<double> phi;           // W(27) live end fractions φ
  Vec<double> x;             // W(28) mole fractions by component
  Vec<i32> idx;              // W(29) component of each species entry
  Vec<i32> nu;               // W(30) radicals per initiation entry
  Vec<i32> packed;           // W(31) packed component numbers
  Vec<i32> segpos;           // W(32) SEGLST position of each monomer's segment
  Vec<double> tref;          // W(33) reference temperature per rate entry

  static DriverWork from(const kinetics::KineticsArgs& k, const kinetics::WorkOffsets& w);
};

// Counts of the set's species: initiators, catalysts, INIT-SP partners,
// monomers, agents, solvents, inhibitors, polymers (1), and the number of
// segments of the POLYMERS record.
struct DriverCounts {
  i32 ni, nc, nx, m, na, ns, nh, npolymer, nseg;
};

// The set's packed data as the entry hands it on.
using DriverPacked = kinetics::PackedArgs;

void FRA01(const kinetics::KineticsArgs& k, const DriverPacked& packed, const DriverWork& w,
           const DriverCounts& n);

// State kept between calls.
struct DriverState {
  static constexpr int kMaxMonomerWeights = 64;
  static constexpr int kMaxGelParameters = freeradical::kMaxGelParameters;
  i32 calls = 0;       // since the last diagnostic listing
  i32 gel_print = 1;   // 1 until the end of the first call's gel step, then -1
  double gel_parameters[kMaxGelParameters] = {};  // the last parameters copied
  double weights[kMaxMonomerWeights] = {};         // monomer weights of the summary
  double mu2 = 0.0;    // polymer second and third moments when the polymer
  double mu3 = 0.0;    // carries no SMOM or TMOM: the previous values
};
extern constinit DriverState fra01_state;

// Default diagnostic print interval.
inline constexpr i32 kDefaultPrintInterval = 5000;

}  // namespace trv::freeradical
