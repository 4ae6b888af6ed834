// EMU01: the emulsion core.
//
// One rate evaluation of an emulsion reaction set: the reactor contents
// split into the aqueous phase, the polymer particles, the monomer droplets
// and the vapour (PPART); their volumes and the species concentrations in
// each; the polymer's attributes; the gel effect and the rate constants of
// the set; the particle size and the free micelle surface; the phase
// kinetics EMMECH run for the water and then for the particles, each pass's
// volumetric rates times its phase volume accumulated into the host's rates
// (EMRADD); particle nucleation and the growth of the particle-size moments
// (EMNUCL); rate summaries and the results vector with the particles' glass
// transition.
#pragma once

#include <cstdint>

#include "host/plex.h"
#include "kinetics/emulsion/layout.h"
#include "kinetics/framework/call_frame.h"

namespace trv::emulsion {

using i32 = std::int32_t;
using host::Vec;

// The core's work vectors, sliced from the host's work arrays by the
// work-offset table W(1) .. W(71) of the set (built in one place, from()).
// Each field names the core argument it stands for.
struct CoreWork {
  Vec<double> conc_aq;           //  43 W(1)   concentrations by species position: water,
  Vec<double> conc_pol;          //  44 W(2)   particles,
  Vec<double> conc_mon;          //  45 W(3)   droplets
  Vec<i32> packed;               //  46 W(59)  packed component numbers (molar volumes)
  Vec<double> packed_x;          //  47 W(38)  their mole fractions
  Vec<double> mech47;            //  48 W(4)   EMMECH 47 (not read)
  Vec<double> added;             //  49 W(5)   EMMECH 48: Σ_r F(r,c)
  Vec<double> by_radical;        //  50 W(6)   EMMECH 49: Σ_c F(r,c)
  Vec<double> zeros50;           //  51 W(7)   EMMECH 50
  Vec<double> fmat;              //  52 W(8)   EMMECH 51: the φ matrix, then F(r,c) (M×M)
  Vec<double> scmat;             //  53 W(9)   EMMECH 52: μ0_r·ksc(r,c) (M×M)
  Vec<double> zeros53;           //  54 W(10)  EMMECH 53 (M×M)
  Vec<double> species_rate;      //  55 W(11)  species rates of a pass (EMMECH 17)
  Vec<double> eff[3];            //  56-58 W(13), W(14), W(15)  efficiency, phase codes 1-3
  Vec<double> mw;                //  59 W(12)  molecular weight by species position
  Vec<i32> component;            //  60 W(55)  component number by species position
  Vec<double> rlam1;             //  61 W(16)  EMMECH 59: RLAM1_c
  Vec<double> rmu1;              //  62 W(17)  EMMECH 60
  Vec<double> rmu0;              //  63 W(18)  EMMECH 61
  Vec<double> monomer_reals[3];  //  64-66 W(19), W(20), W(21)  RPACK arrays of words 111-113
  Vec<double> k;                 //  67 W(31)  evaluated rate constants (EMMECH 46)
  Vec<double> k0[3];             //  68, 71, 74 W(22), W(23), W(24)  k0, phase codes 1-3
  Vec<double> eact[3];           //  69, 72, 75 W(25), W(26), W(27)  E
  Vec<double> vact[3];           //  70, 73, 76 W(28), W(29), W(30)  ΔV
  Vec<i32> nu[3];                //  77-79 W(56), W(57), W(58)  radicals per event
  Vec<double> sflow;             //  80 W(32)  SFLOW concentration by monomer
  Vec<double> lsflow;            //  81 W(33)  LSFLOW by monomer (EMMECH 13: μ1_c)
  Vec<double> leflow;            //  82 W(34)  LEFLOW by monomer (EMMECH 15: μ0_r)
  Vec<double> sfrac;             //  83 W(35)  segment fractions by monomer (EMMECH 10)
  Vec<double> flux;              //  84 W(36)  EMMECH 12: f_c, the solver's scratch
  Vec<double> phi;               //  85 W(37)  EMMECH 14: φ_r
  Vec<double> tg;                //  86 W(51)  TG001 results by packed component
  Vec<double> unused87;          //  87 W(52)
  Vec<double> emulsifier;        //  88 W(53)  fractions of the emulsifiers
  Vec<double> partition;         //  89 W(54)  phase split: partition coefficients
  Vec<i32> classes;              //  90 W(60)  phase split: class codes
  Vec<double> feed;              //  91 W(47)  phase split: flash feed
  Vec<double> kept_out;          //  92 W(48)  phase split: class-2 stream
  Vec<double> cleared;           //  93 W(49)  phase split: cleared
  Vec<double> aqueous_only;      //  94 W(50)  phase split: class-3 stream
  Vec<double> saqu;              //  95 W(43)  pseudo-phase streams: aqueous,
  Vec<double> spol;              //  96 W(44)  particles,
  Vec<double> smon;              //  97 W(45)  droplets,
  Vec<double> svap;              //  98 W(46)  vapour
  Vec<double> x_aq;              //  99 W(39)  and their mole fractions
  Vec<double> x_pol;             // 100 W(40)
  Vec<double> x_mon;             // 101 W(41)
  Vec<double> x_vap;             // 102 W(42)
  Vec<double> flash_reals;       // 103 W(61)  the flash's work areas
  Vec<i32> flash_ints;           // 104 W(62)
  Vec<double> unused105;         // 105 W(63)
  Vec<i32> unused106;            // 106 W(64)
  Vec<double> droplet;           // 107 W(65)  phase split: mass fractions in the droplets
  Vec<i32> segpos;               // 108 W(66)  SEGLST position k_i of monomer i's segment
  Vec<double> tref[3];           // 116-118 W(67), W(68), W(69)  Tref, phase codes 1-3
  Vec<i32> monomer;              // 119 W(70)  monomer component c_i
  Vec<i32> segment;              // 120 W(71)  its segment's component s_i

  static CoreWork from(const kinetics::KineticsArgs& k, const kinetics::WorkOffsets& w);
};

// Core arguments 25 - 35: the species counts and the segment count.
struct CoreCounts {
  SpeciesCounts n;  // nA, nB, nC, nD, nE, M, nG, nH, nJ
  i32 npolymer = 1;
  i32 nseg = 0;
};

// Core arguments 21 - 24.
using CorePacked = kinetics::PackedArgs;

// The other core arguments are the kinetics arguments (1 - 20, 36 - 42,
// 109 - 115), read from the frame.
void EMU01(const kinetics::KineticsArgs& k, const CorePacked& packed, const CoreWork& w,
           const CoreCounts& n);

// Places of the results vector.
inline constexpr int kResults = 60;

// What the core keeps between calls.  Molar volumes a call does not
// compute, the moments whose attribute is absent and the size moments keep
// their earlier values; EMMECH's radical state per pass keeps its earlier
// values where the phase has no propagation.
struct CoreState {
  double v_aq = 0.0, v_pol = 0.0, v_mon = 0.0, v_vap = 0.0;  // m3/kmol
  double lam2 = 0.0, lam3 = 0.0;                             // λ2, λ3 per m3 of particles
  double psi1 = 0.0, psi2 = 0.0, psi3 = 0.0;                 // ψ per m3 of water
  double divisor = 0.0;                                      // nucleation divisor
  // EMMECH's outputs kept between calls.
  double mu0 = 0.0, mu1 = 0.0, mu2 = 0.0;
  double kbarp[2] = {}, monomer[2] = {}, kbart[2] = {};      // aqueous, particle pass
  double rw = 0.0;                                           // [R]w
  double results[kResults] = {};
};
extern constinit CoreState emu01_state;

}  // namespace trv::emulsion
