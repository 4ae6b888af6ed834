// The rate data of a step-growth reaction set as the host packs them, read
// by the rate code, the hooks and the report alike:
//
//  - the user routines of the set (kinetics, rate constants, liquid
//    composition): their 8-character names and the references by which the
//    host calls them, with the one rule for "no routine";
//  - the user power-law reactions: STOIC (numbers, NCOMP coefficients per
//    reaction, NU reactions), RATE-CON (numbers, all k0, then all E, then all
//    temperature exponents b, each run NRC long, with a multiplier index and
//    a reference temperature per entry) and POWLAW-EXP (numbers, NCOMP
//    exponents per entry, NPE entries).  The input translation lines RATE-CON
//    and POWLAW-EXP entry j up with STOIC reaction j where it finds them;
//    a reaction without its aligned entries has no rate;
//  - the SG-RATE-CON rate-constant sets of the generated reactions: set k's
//    catalyst component (0: none) and catalyst group (two words, "ALL     "
//    for any), k0, E, b (runs NSC long), multiplier index and reference
//    temperature.
//
// Every reader takes the set's packed data as kinetics::PackedData, so it
// serves the block's header, the hooks' offsets and arrays handed by
// reference alike.
#pragma once

#include <algorithm>
#include <cstdint>

#include "host/plex.h"
#include "host/wendal.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/framework/reaction_set.h"

namespace trv::stepgrowth {

using host::i32;
using host::Name8;

// ---------------------------------------------------------------------------
// User routines.

// A name that designates no user routine: the host's blank name (WDL_GLOBAL
// words 9-10), eight blanks, or "MISSING " (what the host writes when the
// input named none).
inline bool no_user_routine(const Name8& n) {
  constexpr Name8 blanks = host::name8("        ");
  constexpr Name8 missing = host::name8("MISSING");
  const host::Area g = host::global_area();
  auto is = [&](i32 a, i32 b) { return n.w[0] == a && n.w[1] == b; };
  return is(g.word(9), g.word(10)) || is(blanks.w[0], blanks.w[1]) || is(missing.w[0], missing.w[1]);
}

enum class UserRoutine : int {
  kKinetics = 1,       // whole rates
  kRateConstants = 2,  // rate-constant multipliers
  kLiquid = 3,         // liquid concentrations
};

// The set's user-routine name area (header word 15: names of the kinetics,
// rate-constant and liquid-composition routines, two words each) and
// reference area (header word 16: one reference each, for WDL_DOCALL).
class UserRoutines {
 public:
  // names, refs: IB index of element 1 of each area (refs 0: not known).
  UserRoutines(std::int64_t names, std::int64_t refs) : names_(names), refs_(refs) {}
  static UserRoutines of(const kinetics::ReactionSetBlock& b) {
    return UserRoutines(std::int64_t{b.ip()} + b.header(15), std::int64_t{b.ip()} + b.header(16));
  }
  Name8 name(UserRoutine r) const {
    const std::int64_t at = names_ + 2 * (static_cast<int>(r) - 1);
    return Name8{{host::IB(at), host::IB(at + 1)}};
  }
  // The name's two words, for handing on by reference.
  i32* name_address(UserRoutine r) const {
    return host::IB(names_ + 2 * (static_cast<int>(r) - 1)).address();
  }
  bool named(UserRoutine r) const { return !no_user_routine(name(r)); }
  i32 reference(UserRoutine r) const {
    return refs_ == 0 ? 0 : static_cast<i32>(host::IB(refs_ + static_cast<int>(r) - 1));
  }
  // A named routine the host can call: its reference is at least 1.
  bool callable(UserRoutine r) const { return named(r) && reference(r) >= 1; }
  std::int64_t names_location() const { return names_; }

 private:
  std::int64_t names_, refs_;
};

// ---------------------------------------------------------------------------
// User power-law reactions.

class PowerLawReactions {
 public:
  explicit PowerLawReactions(const kinetics::PackedData& d) : d_(d) {
    namespace sg = kinetics::sg;
    const auto t = kinetics::step_growth_table();
    auto at = [&](int w) -> i32 { return d_.ipack(t.position(w)); };
    ncomp_ = host::ncomp();
    stoic_numbers_ = at(sg::kStoicNumbers);
    stoic_coefficients_ = at(sg::kStoicCoefficients);
    nu_ = std::max<i32>(d_.ipack(t.position(sg::kStoicCoefficients) + 1), 0);
    rate_numbers_ = at(sg::kRateConNumbers);
    rate_values_ = at(sg::kRateConValues);
    nrc_ = std::max<i32>(at(sg::kRateConCount), 0);
    rate_multipliers_ = at(sg::kPowlawMultipliers);
    rate_tref_ = at(sg::kPowlawReferenceT);
    powlaw_numbers_ = at(sg::kPowlawNumbers);
    powlaw_exponents_ = at(sg::kPowlawExponents);
    npe_ = std::max<i32>(at(sg::kPowlawCount), 0);
  }
  PowerLawReactions(i32* ipack, double* rpack) : PowerLawReactions(kinetics::PackedData::from_arrays(ipack, rpack)) {}

  i32 ncomp() const { return ncomp_; }
  i32 nu() const { return nu_; }    // STOIC reactions
  i32 nrc() const { return nrc_; }  // RATE-CON entries
  i32 npe() const { return npe_; }  // POWLAW-EXP entries

  // STOIC reaction j: its number and the coefficient of component i.
  host::WordRef stoic_number(i32 j) const { return d_.ipack(stoic_numbers_ + j - 1); }
  host::RealRef coefficient(i32 j, i32 i) const {
    return d_.rpack(static_cast<i32>(stoic_coefficients_ + std::int64_t{j - 1} * ncomp_ + i - 1));
  }
  // RPACK position of reaction 1's coefficients (NCOMP per reaction).
  i32 coefficients_start() const { return stoic_coefficients_; }
  // RATE-CON entry k.
  host::WordRef rate_number(i32 k) const { return d_.ipack(rate_numbers_ + k - 1); }
  host::RealRef k0(i32 k) const { return d_.rpack(rate_values_ + k - 1); }
  host::RealRef energy(i32 k) const { return d_.rpack(rate_values_ + nrc_ + k - 1); }
  host::RealRef exponent_b(i32 k) const { return d_.rpack(rate_values_ + 2 * nrc_ + k - 1); }
  host::RealRef tref(i32 k) const { return d_.rpack(rate_tref_ + k - 1); }
  host::WordRef multiplier(i32 k) const { return d_.ipack(rate_multipliers_ + k - 1); }
  // POWLAW-EXP entry k: its number and the exponent of component i.
  host::WordRef powlaw_number(i32 k) const { return d_.ipack(powlaw_numbers_ + k - 1); }
  host::RealRef exponent(i32 k, i32 i) const {
    return d_.rpack(static_cast<i32>(powlaw_exponents_ + std::int64_t{k - 1} * ncomp_ + i - 1));
  }

  // STOIC reaction j has its own RATE-CON / POWLAW-EXP entry at j.
  bool has_rate(i32 j) const { return j >= 1 && j <= nrc_ && rate_number(j) == stoic_number(j); }
  bool has_exponents(i32 j) const { return j >= 1 && j <= npe_ && powlaw_number(j) == stoic_number(j); }

 private:
  kinetics::PackedData d_;
  i32 ncomp_ = 0;
  i32 stoic_numbers_ = 0, stoic_coefficients_ = 0, nu_ = 0;
  i32 rate_numbers_ = 0, rate_values_ = 0, nrc_ = 0, rate_multipliers_ = 0, rate_tref_ = 0;
  i32 powlaw_numbers_ = 0, powlaw_exponents_ = 0, npe_ = 0;
};

// ---------------------------------------------------------------------------
// SG-RATE-CON rate-constant sets: set k is entry k, k = 1..NSC.

class RateConstantSets {
 public:
  explicit RateConstantSets(const kinetics::PackedData& d) : d_(d) {
    namespace sg = kinetics::sg;
    const auto t = kinetics::step_growth_table();
    species_ = d_.ipack(t.position(sg::kSetSpecies));
    groups_ = d_.ipack(t.position(sg::kSetGroups));
    values_ = d_.ipack(t.position(sg::kSetRateValues));
    multipliers_ = d_.ipack(t.position(sg::kSetMultipliers));
    nsc_ = std::max<i32>(d_.ipack(t.position(sg::kSetMultipliers) + 1), 0);
    tref_ = d_.ipack(t.position(sg::kSetReferenceT));
  }

  i32 count() const { return nsc_; }  // NSC
  bool has(i32 k) const { return k >= 1 && k <= nsc_; }
  i32 catalyst(i32 k) const { return d_.ipack(species_ + k - 1); }
  Name8 catalyst_group(i32 k) const {
    const i32 at = groups_ + 2 * (k - 1);
    return Name8{{d_.ipack(at), d_.ipack(at + 1)}};
  }
  double k0(i32 k) const { return d_.rpack(values_ + k - 1); }
  double energy(i32 k) const { return d_.rpack(values_ + nsc_ + k - 1); }
  double exponent_b(i32 k) const { return d_.rpack(values_ + 2 * nsc_ + k - 1); }
  double tref(i32 k) const { return d_.rpack(tref_ + k - 1); }
  i32 multiplier(i32 k) const { return d_.ipack(multipliers_ + k - 1); }

  // Starts of the arrays, for handing them on by reference.
  i32* catalysts_address() const { return d_.ipack_address(species_); }
  i32* groups_address() const { return d_.ipack_address(groups_); }
  double* values_address() const { return d_.rpack_address(values_); }
  i32* multipliers_address() const { return d_.ipack_address(multipliers_); }
  double* tref_address() const { return d_.rpack_address(tref_); }

 private:
  kinetics::PackedData d_;
  i32 species_ = 0, groups_ = 0, values_ = 0, multipliers_ = 0, nsc_ = 0, tref_ = 0;
};

}  // namespace trv::stepgrowth
