// SBRATE and SBRCON.
#include "kinetics/segmentbased/rates.h"

#include <cmath>

#include "components/attributes.h"
#include "host/felgra.h"
#include "kinetics/framework/arrhenius.h"
#include "runtime/format.h"
#include "runtime/message.h"

namespace trv::segmentbased {

namespace {

// Turns concentrations into reaction rates, and those into component and attribute rates. SBRATE
// matches each STOIC row to its RATE-CON and POWLAW-EXP entries by reaction number, takes the
// constant from ln_rate_constant and multiplies in the concentration powers. SBRCON then sums the
// rates over the stoichiometry, moves the segments' share to the polymer and its attributes, and
// scales by the volume last. It reads the rate vector that SBRATE filled, for the same nr rows.
constexpr host::Name8 kSbrate = host::name8("SBRATE");

void negative_pre_exponential(i32 r, i32 kdiag) {
  msg::issue(kSbrate, 2, 1, msg::segment_based_family(kdiag),
             R"f(6X "PRE-EXPONENTIAL FACTOR IN POWER LAW EXPRESSION" / 6X "FOR REACTION NUMBER """ I12 """ IS LESS THAN" / 6X "ZERO. ITS REACTION RATE IS SET TO ZERO.")f",
             r);
}

void rate_constant_capped(i32 r, double ln_k, i32 kdiag) {
  msg::Message m(kSbrate, 2, 3, msg::segment_based_family(kdiag));
  m.write(R"f(6X "RATE CONSTANT FOR REACTION (" I12 ") IS TOO LARGE" / 6X "LN OF RATE CONSTANT CALCULATED AS (" E13.5 ")")f",
          r, ln_k);
  m.write(R"f(6X "LN OF RATE CONSTANT SET TO (" E13.5 ")" / 6X "CHECK VALUES OF ""PRE-EXP"", ""ACT-ENERGY"", AND " """TEMP-EXPONENT"".")f",
          kLnRateConstantCap);
}

void zero_concentration(i32 j, i32 r, i32 kdiag) {
  msg::issue(kSbrate, 3, 1, msg::segment_based_family(kdiag),
             R"f(6X "COMPONENT """ 2A4 """ IN REACTION (" I12 ") HAS ZERO CONCENTRATION." / 6X "REACTION RATE SET TO ZERO.")f",
             rt::Ident8{host::component_id(j)}, r);
}

}  // namespace

// Needs k0 and t above 0, as both go through a logarithm. At t equal to the reference temperature
// both temperature terms vanish and the result is ln k0; with inv_tref 0 the last factor is plain
// 1/t.
double ln_rate_constant(double k0, double e, double n, double t, double inv_tref, double r) {
  // (T/Tref)^n, or T^n without a reference temperature.
  const double ln_t = inv_tref > 0.0 ? std::log(t * inv_tref) : std::log(t);
  return n * ln_t + std::log(k0) +
         kinetics::activation_temperature(e, 0.0, 0.0, r) * (1.0 / t - inv_tref);
}

void SBRATE(i32 nr, double inv_tref, double t, i32 ncomp, Vec<const double> c,
            const ReactionMatrix& stoic, const RateConstants& rate_con,
            const ReactionMatrix& exponents, i32 kdiag, Vec<double> rate) {
  const double rsmall = host::rsmall();
  const double gas_constant = host::gas_constant();
  for (i32 r = 1; r <= nr; ++r) {
    rate(r) = 0.0;
    const i32 number = stoic.number(r);
    const i32 e = rate_con.entry_of(number);
    const i32 q = exponents.row_of(number);
    if (e == 0 || q == 0) continue;  // no rate constant or no power law: no rate

    const double k0 = rate_con.k0(e);
    if (k0 < 0.0) {
      negative_pre_exponential(r, kdiag);
    } else if (k0 > 0.0) {
      double ln_k = ln_rate_constant(k0, rate_con.activation_energy(e),
                                     rate_con.temperature_exponent(e), t, inv_tref, gas_constant);
      // The cap is applied to the logarithm, before exp could overflow.
      if (ln_k > kLnRateConstantCap) {
        rate_constant_capped(r, ln_k, kdiag);
        ln_k = kLnRateConstantCap;
      }
      rate(r) = std::exp(ln_k);
    }

    // The concentration factors, also where k is 0 (for their messages).
    for (i32 j = 1; j <= ncomp; ++j) {
      const double cj = c(j);
      const double a = exponents(q, j);
      // This test comes before the one for negative exponents, so an absent reactant stops the
      // reaction without a message, whatever its exponent.
      if (cj < rsmall && stoic(r, j) < 0.0) {  // a reactant that is absent
        rate(r) = 0.0;
        break;
      }
      // A component that is not consumed but has a negative exponent would make pow divide by
      // almost zero, so the rate is dropped with a message.
      if (cj < rsmall && a < 0.0) {
        zero_concentration(j, r, kdiag);
        rate(r) = 0.0;
        break;
      }
      // A zero exponent means a factor of 1 and is skipped. With k = 3, concentration 2 and
      // exponent 2, the rate becomes 12.
      if (std::abs(a) >= rsmall) rate(r) *= std::pow(cj, a);
    }
  }
}

void SBRCON(const polymers::SegmentList& seg, i32 p, const host::MolecularWeights& mw, i32 ncomp,
            i32 nr, const ReactionMatrix& stoic, Vec<const double> rate, Vec<double> r,
            const kinetics::AttributeRates& attribute_rates, double v) {
  const double rsmall = host::rsmall();
  const attr::Attribute sflow = attr::locate(p, attr::kSflow);
  const attr::Attribute zmom = attr::locate(p, attr::kZmom);

  for (i32 q = 1; q <= nr; ++q)
    for (i32 j = 1; j <= ncomp; ++j) {
      const double nu = stoic(q, j);
      // Adds to what r already holds, and the later scaling by v covers that content too.
      if (std::abs(nu) >= rsmall) r(j) += nu * rate(q);
    }

  // The segments' rates become the polymer's: its own stoichiometric rate is
  // discarded, and the mass put into its segments counts in moles of MW_p.
  double polymer_mass = 0.0;
  double end_segments = 0.0;
  for (i32 k = 1; k <= seg.size(); ++k) {
    const i32 g = seg(k);
    if (g < 1 || g > ncomp) continue;
    // Mass is summed before r(g) is cleared below. A segment rate of -2 at weight 100 gives -200,
    // which for a polymer of weight 50000 becomes -0.004.
    polymer_mass += r(g) * mw(g);
    if (sflow) attribute_rates(sflow, k) = r(g);
    if (seg.type(k) == polymers::kEnd) end_segments += r(g);
    // Cleared so that the same material is not counted both as segment and as polymer.
    r(g) = 0.0;
  }
  r(p) = polymer_mass / mw(p);
  // A linear chain has two ends, so 4 end segments formed count as 2 chains.
  if (zmom) attribute_rates(zmom) = 0.5 * end_segments;

  // Scaling comes last, so component and attribute rates carry the same volume factor.
  for (i32 j = 1; j <= ncomp; ++j) r(j) *= v;
  for (i32 e = 1; e <= attribute_rates.size(); ++e) attribute_rates.element(e) *= v;
}

}  // namespace trv::segmentbased
