// ZNA01: the Ziegler-Natta driver.
//
// One rate evaluation of a multi-site Ziegler-Natta set: the reacting phase
// and its volumetric flow Q, the species table ZNSPEC (concentrations
// C = x/Vm, molecular weights, component numbers), the polymer's flows and
// molecular weights, the rate parameters of every kind present gathered
// into the compact arrays with their start table VNT_USRZNX, and the
// per-site state (live and bulk chains by end type, moments, vacant,
// inhibited and potential sites, each attribute flow over Q) that the
// mechanism works on.
#pragma once

#include <cstdint>

#include "host/plex.h"
#include "kinetics/framework/call_frame.h"
#include "kinetics/zieglernatta/species.h"

namespace trv::zieglernatta {

using host::Vec;

// The work vectors of a set, from the starts W(1) .. W(68) of its
// work-offset table (driver argument numbers after each).  Sites-by-end-type
// arrays have element (s-1)·NMON + i, sites-by-catalyst arrays (s-1)·NCAT + c.
struct DriverWork {
  Vec<double> termination_frequency;  // W(1)  29  per site and end type (mechanism)
  Vec<double> end_fraction;           // W(2)  30
  Vec<double> live_ends;              // W(3)  25  LE(i, s), kmol/m3
  Vec<double> live_segments;          // W(4)  26
  Vec<double> live_chains;            // W(5)  28  per site: Σ_i LE(i, s)
  Vec<double> live_end_rate;          // W(6)  31
  Vec<double> live_segment_rate;      // W(7)  32
  Vec<double> bulk_zeroth;            // W(8)  35  per site ("SZMOM")
  Vec<double> bulk_segments;          // W(9)  36
  Vec<double> bulk_second;            // W(10) 37  per site ("SSMOM")
  Vec<double> bulk_zeroth_rate;       // W(11) 39
  Vec<double> bulk_segment_rate;      // W(12) 40
  Vec<double> bulk_second_rate;       // W(13) 41
  Vec<double> atactic_rate;           // W(14) 43  per site ("SATFLOW")
  Vec<double> live_second;            // W(15) 27  per site ("LSSMOM")
  Vec<double> live_second_rate;       // W(16) 33
  Vec<double> bulk_third;             // W(17) 38  per site ("STMOM")
  Vec<double> bulk_third_rate;        // W(18) 42
  Vec<double> vacant;                 // W(19) 44  V(c, s)
  Vec<double> active;                 // W(20) 45  per site (mechanism)
  Vec<double> inhibited;              // W(21) 46  I(c, s)
  Vec<double> potential;              // W(22) 47  P(c)
  Vec<double> vacant_per_site;        // W(23) 49  (mechanism)
  Vec<double> inhibited_per_site;     // W(24) 50  (mechanism)
  Vec<double> vacant_rate;            // W(25) 52
  Vec<double> inhibited_rate;         // W(26) 53
  Vec<double> potential_rate;         // W(27) 54
  Vec<double> dead_site_rate;         // W(28) 55
  Vec<double> propagation_rate;       // W(29) 57  (m-1)·NSITE·NMON + (s-1)·NMON + i
  Vec<double> unused_58;              // W(30) 58
  Vec<double> conc;                   // W(31) 59  ZNSPEC concentrations C
  Vec<double> mw;                     // W(32) 60  ZNSPEC molecular weights
  Vec<double> species_rate;           // W(33) 61  dC/dt
  Vec<double> k;                      // W(34) 62  rate constant per compact entry
  Vec<double> k0;                     // W(35) 63  K0 per compact entry
  Vec<double> eact;                   // W(36) 64  EACT, J/kmol
  Vec<double> ord;                    // W(37) 65  reaction order
  Vec<double> tdb_fraction;           // W(38) 66  kinds 8 to 15 only
  Vec<double> x;                      // W(39) 71  mole fractions of the reacting phase
  Vec<i32> species;                   // W(40) 73  ZNSPEC component numbers
  Vec<i32> packed;                    // W(41) 72  packed component numbers (scratch)
  Vec<i32> monomer_segment;           // W(42) 34  SEGLST position of each monomer's segment
  Vec<double> user_sites_48;          // W(43) 48  copied to the user areas only
  Vec<double> mechanism_51;           // W(44) 51
  Vec<double> user_sites_56;          // W(45) 56  copied to the user areas only
  Vec<double> mechanism_67;           // W(46) 67
  Vec<double> lcb_rate;               // W(47) 68  per site ("SLCB")
  Vec<double> mechanism_69;           // W(48) 69
  Vec<double> mechanism_70;           // W(49) 70
  Vec<double> site_summary[17];       // W(50) .. W(66): 74 .. 90, per site
  Vec<i32> tdb_segment;               // W(67) 118 SEGLST position of each TDB segment
  Vec<double> tref;                   // W(68) 119 TREF per compact entry

  static DriverWork from(const kinetics::KineticsArgs& k, const kinetics::WorkOffsets& w);
};

// The driver's 121 arguments: the host's (1-20, 91, 92, 105-116), the
// packed data (21-24), the work vectors (25-90, 118, 119), the counts
// (93-104, 117, 120) and the catalysts' site parameters (121).
struct DriverArgs {
  const kinetics::KineticsArgs& host;
  kinetics::PackedArgs packed;
  DriverWork work;
  Counts n;
  const double* site_parameters;  // one per catalyst of the set
};

void ZNA01(const DriverArgs& a);

// State kept between calls: the phase quantities of the last evaluation,
// the attribute locations, the TDB segment concentration and its rate per
// site (the rate array belongs to the mechanism).
struct DriverState {
  double t = 0.0, p = 0.0;  // K, Pa
  i32 mode = 0;             // 1 single phase, 2 the flashed liquid
  double flow = 0.0;        // F, kmol/s
  double vm = 0.0;          // m3/kmol
  double q = 0.0;           // m3/s
  double volume = 0.0;      // m3
  double mw_polymer = 0.0;  // MWpol
  double polymer_mass_flow = 0.0;   // kg/s
  double chain_flow = 0.0;          // kmol/s
  double true_flow = 0.0;           // kmol/s, the polymer as chains
  double mean_mw = 0.0;
  double monomer_mass_flow = 0.0;   // kg/s
  double polymer_mass_fraction = 0.0;
  double tdb_conc[kMaxSites] = {};  // kmol/m3
  double tdb_rate[kMaxSites] = {};
  // The polymer's attributes ("DPN", "MWN", "SZMOM", "SSMOM", "STMOM",
  // "SSFLOW", "LSSMOM", "LSSFLOW", "LSEFLOW", "SLCB", "SATFLOW") and each
  // catalyst's ("CPSFLOW", "CVSFLOW", "CISFLOW", "CDSFLOW"): CVK_LCATT
  // positions, 0 when absent.
  i32 polymer_attribute[11] = {};
  i32 catalyst_attribute[kMaxCatalysts][4] = {};
};
extern constinit DriverState zna01_state;

// Positions in DriverState::polymer_attribute.
enum PolymerAttribute : int {
  kDpn, kMwn, kSzmom, kSsmom, kStmom, kSsflow, kLssmom, kLssflow, kLseflow, kSlcb, kSatflow
};
enum CatalystAttribute : int { kCpsflow, kCvsflow, kCisflow, kCdsflow };

}  // namespace trv::zieglernatta
