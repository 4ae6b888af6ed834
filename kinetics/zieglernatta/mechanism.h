// ZNMECH: the multi-site Ziegler-Natta mechanism.
//
// Catalyst c holds potential sites P_c, which activation turns into vacant
// sites V_cj of site type j; a vacant site starts a chain with monomer m
// (CHAIN-INI), chains grow by propagation, end by transfer (to monomer, H2,
// cocatalyst, agent, solvent, donor, spontaneously: the site is vacant
// again, the dead chain may carry a terminal double bond), die with their
// site on deactivation, and sites are reversibly inhibited by H2 or
// poisons.  Chains are counted per site type j and end type i (the monomer
// whose segment ends the chain): live chains LE_ji, live segments LS_ji,
// live second moment λ2_j, bulk (live + dead) zeroth, segment, second and
// third moments.  Every rate constant is
//     k = K0·exp(-EACT/R·(1/T - 1/TREF)),  R = 8314.39 J/(kmol K)
// (K0 = 0: k = 0; no reference temperature: K0 the pre-exponential factor).
// A term k·X·C^ORD is taken only where C > 0.  Concentrations kmol/m3,
// rates kmol/(m3 s); the driver multiplies by the reacting volume.
//
// The mechanism publishes its inputs and results for user routines in
// VNT_UZNI / VNT_UZNR after the moment rates, before the TDB consumption.
#pragma once

#include "host/plex.h"
#include "kinetics/zieglernatta/species.h"

namespace trv::zieglernatta {

using host::Vec;

// The mechanism's 83 arguments (their numbers after each).  Site-by-end-type
// arrays have element (j-1)·NMON + i, site-by-catalyst arrays (j-1)·NCAT + c,
// the propagation rates (m-1)·NSITE·NMON + (j-1)·NMON + i; species vectors
// are ZNSPEC positions; compact arrays are entries 1 .. VNT_USRZNX word 30.
struct MechanismArgs {
  double t;                          //  1 K
  double p;                          //  2 Pa (the snapshot only)
  i32 ncc;                           //  3
  Vec<double> conc;                  //  4 C
  Vec<double> species_rate;          //  5 out dC/dt
  Vec<double> mw;                    //  6
  Counts n;                          //  7 NSITE, 8 NSEG, 9-18 NCAT .. NEDON, 78 NTDB, 82 NL
  double mw_polymer;                 // 19 MWN per chain
  Vec<double> live_ends;             // 20 LE
  Vec<double> live_segments;         // 21 LS
  Vec<double> live_second;           // 22 λ2 per site
  Vec<double> bulk_zeroth;           // 23
  Vec<double> bulk_segments;         // 24 SSF
  Vec<double> bulk_second;           // 25
  Vec<double> bulk_third;            // 26 (the snapshot only)
  Vec<double> end_fraction;          // 27 EF
  Vec<double> k;                     // 28 out
  Vec<double> k0, eact, ord;         // 29, 30, 31
  Vec<double> live_end_rate;         // 32 out
  Vec<double> live_segment_rate;     // 33 out
  Vec<double> live_second_rate;      // 34 out
  Vec<double> bulk_zeroth_rate;      // 35 out
  Vec<double> bulk_segment_rate;     // 36 out
  Vec<double> bulk_second_rate;      // 37 out
  Vec<double> bulk_third_rate;       // 38 out
  Vec<double> potential;             // 39 P per catalyst
  Vec<double> vacant;                // 40 V site by catalyst
  Vec<double> inhibited;             // 41 I site by catalyst
  Vec<double> active;                // 42 out A_j = N_j + V_j
  Vec<double> user_sites_43;         // 43 the snapshot only
  Vec<double> vacant_per_site;       // 44 out V_j
  Vec<double> inhibited_per_site;    // 45 out I_j
  Vec<double> unused_46;             // 46
  Vec<double> potential_rate;        // 47 out
  Vec<double> vacant_rate;           // 48 out
  Vec<double> inhibited_rate;        // 49 out
  Vec<double> dead_site_rate;        // 50 out per catalyst
  Vec<double> user_sites_51;         // 51 the snapshot only
  Vec<double> termination_frequency; // 52 out f_ji, 1/s
  Vec<double> propagation_rate;      // 53 out
  Vec<double> live_chains;           // 54 out N_j
  Vec<double> site_summary[17];      // 55-71 out, per site
  Vec<double> atactic_rate;          // 72 out
  Vec<double> unused_73;             // 73
  Vec<double> lcb_rate;              // 74 out
  Vec<double> unused_75, unused_76;  // 75, 76
  Vec<double> tdb_fraction;          // 77 (kinds 8 to 15)
  Vec<double> tdb_conc;              // 79 T_j
  Vec<double> tdb_rate;              // 80 out
  Vec<double> tref;                  // 81
  const double* site_parameters;     // 83 potential sites per kg of catalyst
};

// Positions of the per-site summaries in MechanismArgs::site_summary
// (arguments 55 to 71): the activation, initiation and propagation rates,
// then the chain-transfer and deactivation rates by mass of the end unit.
enum SiteSummary : int {
  kSumActCocat, kSumActSpon, kSumChainIni, kSumPropagation, kSumChatH2, kSumChatCocat,
  kSumChatSol, kSumChatAgent, kSumChatSpon, kSumChatMon, kSumDeactCocat, kSumChatEdonor,
  kSumDeactEdonor, kSumDeactH2, kSumDeactPoison, kSumDeactSpon, kSumDeactMon
};

void ZNMECH(const MechanismArgs& a);

// Capacities of the user-routine snapshot: species positions, monomers,
// site types, catalysts and compact entries.  A larger set is published cut
// to them.
inline constexpr i32 kSnapshotSpecies = 80;
inline constexpr i32 kSnapshotMonomers = 20;
inline constexpr i32 kSnapshotSites = 10;
inline constexpr i32 kSnapshotCatalysts = 5;
inline constexpr i32 kSnapshotEntries = 300;

}  // namespace trv::zieglernatta
