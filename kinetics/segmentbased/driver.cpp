// SBPOWL: the rate-basis phase, the polymer checks and the three steps.
#include "kinetics/segmentbased/driver.h"

#include <algorithm>

#include "components/polymers_record.h"
#include "host/felgra.h"
#include "host/wendal.h"
#include "kinetics/segmentbased/concentrations.h"
#include "kinetics/segmentbased/rates.h"
#include "runtime/message.h"

namespace trv::segmentbased {

// Evaluates one reaction set in one phase. SBPOWL refreshes the liquid split, checks the POLYMERS
// record and the polymer number, picks the phase through rate_basis, then lets SBCTOS fill the
// concentrations that SBRATE turns into reaction rates and SBRCON into component and attribute
// rates. A failed check or an inactive phase returns before SBRCON, so the output rates are left
// as the caller set them. The state is shared by all calls, and the split must be current before a
// phase is chosen.
constinit DriverState sbpowl_state{};

namespace {

constexpr host::Name8 kSbpowl = host::name8("SBPOWL");

// The phase a call evaluates: what the host handed for it, the volume its
// rates are scaled by, and its solvent-mass slot (none for the vapour).
struct RateBasis {
  const PhaseData* phase = nullptr;
  double volume = 0.0;
  double* solvent_slot = nullptr;
};

// A null phase in the result means no rates: the code has no phase here, or an amount or volume is
// not above 0. For the two liquids the volume depends on st.liquid_share, so that must be set
// first.
RateBasis rate_basis(i32 code, const SegmentBasedArgs& a, DriverState& st) {
  switch (code) {
    case kVapour:
      if (a.vapour_volume > 0.0 && a.vapour.amount > 0.0) {
        st.solvent_mass[0] = 0.0;
        return {&a.vapour, a.vapour_volume, nullptr};
      }
      break;
    case kLiquid:
      if (a.liquid.amount > 0.0 && a.liquid_volume > 0.0 && a.liquid_check > 0.0)
        return {&a.liquid, a.liquid_volume, &st.solvent_mass[0]};
      break;
    case kLiquid1:
      if (a.liquid_volume > 0.0 && a.liquid1.amount > 0.0)
        return {&a.liquid1, st.liquid_share * a.liquid_volume, &st.solvent_mass[1]};
      break;
    case kLiquid2:
      if (a.liquid_volume > 0.0 && a.liquid2.amount > 0.0)
        return {&a.liquid2, (1.0 - st.liquid_share) * a.liquid_volume, &st.solvent_mass[2]};
      break;
    default:  // LS and unknown codes: the set gives no rates
      break;
  }
  return {};
}

}  // namespace

void SBPOWL(const SegmentBasedArgs& a, double inv_tref, const SetData& set, const DriverWork& w) {
  DriverState& st = sbpowl_state;
  const i32 ncomp = host::ncomp();

  const double liquids = a.liquid1.amount + a.liquid2.amount;
  // With next to no liquid the last share is kept, which also avoids 0/0. Amounts 3 and 1 give
  // 0.75, so a liquid volume of 2 splits into 1.5 and 0.5.
  if (liquids > host::rsmall()) st.liquid_share = a.liquid1.amount / liquids;

  st.polymers_label = polymers::record_label();
  if (st.polymers_label < 1) {
    msg::issue(kSbpowl, 2, 1, msg::segment_based_family(a.kdiag),
               R"f(6X "POLYMER PARAGRAPH NOT FOUND. " "SEGMENT-BAS KINETICS ROUTINE BY-PASSED.")f");
    return;
  }
  const i32 p = set.polymer();
  if (p < 1 || p > ncomp) {
    msg::issue(kSbpowl, 2, 2, msg::segment_based_family(a.kdiag),
               R"f(6X "COMPONENT ID FOR POLYMER REACTING POLYMER " "MUST BE SPECIFIED. " / 6X "SEGMENT-BAS KINETICS BYPASSED.")f");
    return;
  }
  const polymers::SegmentList seg = polymers::seglst();

  const RateBasis basis = rate_basis(set.rate_phase(), a, st);
  if (!basis.phase) return;
  const PhaseData& ph = *basis.phase;
  const Vec<const double> x(ph.x);
  const Vec<const i32> idx(a.idx);
  const host::MolecularWeights mw = host::molecular_weights();

  // The solvent mass of a liquid basis, for molality.  Without a solvent
  // (none named, or the vapour) molality has no value.
  double solvent_mass = 0.0;
  // a.solvent is a position in the packed fractions while the host's solvent is a component
  // number, so each is checked against its own range. If either fails, solvent_mass stays 0.
  if (basis.solvent_slot && a.solvent != 0) {
    const i32 solvent = host::solvent_component();
    if (a.solvent >= 1 && a.solvent <= a.n && solvent >= 1 && solvent <= ncomp) {
      *basis.solvent_slot = std::max(x(a.solvent) * ph.amount * mw(solvent), kLeastSolventMass);
      solvent_mass = *basis.solvent_slot;
    }
  }

  const double mw_avg = FGR_AVEMW(a.n, a.idx, ph.x);
  const kinetics::StreamVector s(a.stream, ncomp);
  SBCTOS(s, ph.amount, x, a.n, idx, seg, p, mw, w.xe, st.expanded_count, w.ie,
         set.concentration_basis(), ncomp, w.c, ph.molar_volume, solvent_mass, a.p, mw_avg);

  // Rows past STOIC's last are never read, and a negative count runs no reaction.
  const i32 nr = std::clamp<i32>(a.nr, 0, set.stoic.rows());
  SBRATE(nr, inv_tref, a.t, ncomp, Vec<const double>(w.c.data()), set.stoic, set.rate_con,
         set.exponents, a.kdiag, w.rate);
  SBRCON(seg, p, mw, ncomp, nr, set.stoic, Vec<const double>(w.rate.data()), Vec<double>(ph.rates),
         kinetics::AttributeRates(a.attribute_rates, a.natr), basis.volume);
}

}  // namespace trv::segmentbased
