// SBCTOS: the concentrations of a segment-based power law.
//
// The reacting polymer does not react as one species: its mole fraction x_p
// in the rate-basis phase is shared out among its segments by their mole
// fractions SFRAC_k in the polymer,
//
//     x_k = x_p · SFRAC_k · MW_p / Σ_i SFRAC_i·MW_i,
//
// moles of segment k per mole of phase (segments outnumber polymer
// molecules, so these may sum above 1; the split keeps mass,
// Σ x_k·MW_k = x_p·MW_p).  The expanded composition is then put into the
// set's concentration basis CBASIS, one value per component number:
//
//   2 MOLEFRAC     x                 3 MOLALITY   x·1000·A/S (S solvent mass)
//   4 MOLARITY     x/Vm              5 MASSFRAC   x·MW/MWavg
//   9 PARTIALPRES  x·P              11 MASSCONC   x·MW/Vm
//   0 MOLE-GAMMA, 1 MOLAL-GAMMA, 6, 7, 8 FUGACITY, 10: no value (0);
//   any other code: mole fractions.
#pragma once

#include <cstdint>

#include "components/polymers_record.h"
#include "host/plex.h"
#include "host/wendal.h"
#include "kinetics/framework/call_frame.h"

namespace trv::segmentbased {

using i32 = std::int32_t;
using host::Vec;

// Codes of CBASIS.
enum ConcentrationBasis : i32 {
  kMoleGamma = 0,
  kMolalGamma = 1,
  kMoleFraction = 2,
  kMolality = 3,
  kMolarity = 4,
  kMassFraction = 5,
  kFugacity = 8,
  kPartialPressure = 9,
  kMassConcentration = 11,
};

// The concentration of a component of expanded mole fraction x and
// molecular weight mw in basis `code`; 0 where the basis gives no value (and
// for molality without a solvent, S not above 0).
double concentration(i32 code, double x, double mw, double amount, double solvent_mass,
                     double molar_volume, double pressure, double mw_avg);

// The arguments in their order: the stream (the polymer's flow and SFRAC),
// the phase's amount A, its N packed fractions X with their component numbers
// IDX, the segment list, the polymer p, the molecular weights; out the
// expanded fractions XE, their count NE and component numbers IE; the basis
// code, NCOMP, out the concentrations C(1..NCOMP); the molar volume, the
// solvent mass (0: no solvent), the pressure and the mean molecular weight.
// XE and IE hold at most N + nseg entries.  A component that occurs more
// than once in the expanded list gets the sum of its entries.
void SBCTOS(const kinetics::StreamVector& s, double amount, Vec<const double> x, i32 n,
            Vec<const i32> idx, const polymers::SegmentList& seg, i32 p,
            const host::MolecularWeights& mw, Vec<double> xe, i32& ne, Vec<i32> ie, i32 cbasis,
            i32 ncomp, Vec<double> c, double molar_volume, double solvent_mass, double pressure,
            double mw_avg);

}  // namespace trv::segmentbased
