// GELEFF: the gel-effect factor (built-in correlations 1 and 2, or the
// reaction set's user routine).
#include "kinetics/freeradical/gel_effect.h"

#include <algorithm>
#include <cmath>

#include "host/plex.h"
#include "host/wendal.h"
#include "kinetics/framework/call_frame.h"
#include "kinetics/framework/crxemv.h"
#include "runtime/message.h"

namespace trv::freeradical {
namespace {

// Turns the gel-effect entries of a reaction set into eight factors. gel_entries first sorts the
// entries into tables by slot; gel_factors then loads each slot's parameters into a shared array
// and calls GELEFF, which evaluates a built-in formula or calls the user routine through the host.
// Unusable parameters or a missing routine give a warning and a factor of 1, so the calculation
// carries on. The user routine is found through a word in shared state that must be set before
// GELEFF runs.
constexpr host::Name8 kGeleff = host::name8("GELEFF");

// Warnings about the parameters (1, 2) and about the result (3, 4).
void warn_too_few(i32 corr, i32 required, i32 given) {
  msg::issue(kGeleff, 3, 1, msg::kinetics_core_family(),
             "/ 6X \"**WARNING - GEL EFFECT CORRELATION \" I2 \" REQUIRES \" I2 \" PARAMETERS BUT\""
             " / 19X \"ONLY \" I2 \" WERE SPECIFIED. A GEL EFFECT WILL NOT BE\""
             " / 19X \"INCLUDE FOR THIS SIMULATION. PLEASE UPDATE MAXGP AND\""
             " / 19X \"THE LIST OF PARAMETERS IN THE INPUT FILE AND TRY \" \"AGAIN.\" /",
             corr, required, given);
}

void warn_missing(i32 corr, i32 required) {
  msg::issue(kGeleff, 3, 2, msg::kinetics_core_family(),
             "/ 6X \"**WARNING - GEL EFFECT CORRELATION \" I2 \" REQUIRES \" I2 \" PARAMETERS BUT SOME\""
             " / 19X \"OF THEM WERE NOT SPECIFIED.  A GEL EFFECT WILL NOT BE\""
             " / 19X \"INCLUDE FOR THIS SIMULATION. PLEASE UPDATE THE LIST\""
             " / 19X \"OF PARAMETERS IN THE INPUT FILE AND TRY AGAIN.\" /",
             corr, required);
}

void warn_zero_denominator(i32 corr) {
  msg::issue(kGeleff, 3, 3, msg::kinetics_core_family(),
             "/ 6X \"**WARNING - THE DENOMINATOR TERM FOR GEL EFFECT\" \" CORRELATION \" I2"
             " / 19X \"WAS ZERO. PLEASE CHECK THE SPECIFIED PARAMETERS IN THE\""
             " / 19X \"INPUT FILE AND TRY AGAIN. A GEL EFFECT WILL NOT BE\""
             " / 19X \"INCLUDE FOR THIS SIMULATION.\" /",
             corr);
}

void warn_too_low(i32 corr, double gf) {
  msg::issue(kGeleff, 3, 4, msg::kinetics_core_family(),
             "/ 6X \"**WARNING - THE GEL EFFECT FACTOR PREDICTED BY\" \" CORRELATION \" I2"
             " / 19X \"MAY BE TOO LOW (\" E14.5 \"). PLEASE CHECK THE\""
             " / 19X \"SPECIFIED PARAMETERS IN THE INPUT FILE.\" /",
             corr, gf);
}

void warn_no_user_routine(i32 corr) {
  msg::issue(kGeleff, 3, 5, msg::kinetics_core_family(),
             "/ 6X \"**WARNING - GEL EFFECT CORRELATION \" I2 \" REQUIRES A USER\""
             " / 19X \"GEL EFFECT ROUTINE BUT NONE WAS SPECIFIED. A GEL EFFECT\""
             " / 19X \"WILL NOT BE INCLUDED FOR THIS SIMULATION. PLEASE SPECIFY\""
             " / 19X \"THE USER ROUTINE IN THE INPUT FILE AND TRY AGAIN.\" /",
             corr);
}

// The reaction set's own correlation, called by the host with the
// correlation number, the parameters, X, GF and the caller's arguments; the
// other 59 of its 80 positions get the host's placeholder.
void call_user_routine(const i32& corr, const i32& npar, const double* par, const double& x,
                       double& gf, const GelCallerArgs& a) {
  const i32 ref = host::IB(kinetics::crxemv.user_routine_word);
  void* const d = WDL_INITV + 8;  // WDL_INITV word 3
  // The host call takes untyped, writable pointers, so const is cast away here; the arguments
  // still refer to the caller's own variables, not to copies.
  auto in = [](const auto& v) { return const_cast<void*>(static_cast<const void*>(&v)); };
  // Arguments are matched by position alone: 5 for the correlation, 16 from the caller and 59
  // placeholders make 80. Note that host10 and kop come before host9.
  WDL_DOCALL(ref, in(corr), in(npar), const_cast<double*>(par), in(x), &gf,  //
             a.strvec, a.sub2, a.sub3, a.sub4, in(*a.nuint), a.uint, in(*a.nureal), a.ureal,
             a.host10, a.kop, a.host9, in(*a.ncc), in(*a.lipack), a.ipack, in(*a.lrpack), a.rpack,  //
             d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d,  //
             d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d,  //
             d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d, d);
}

}  // namespace

constinit GelEffectState geleff_state{};

void GELEFF(const i32& corr, const i32& npar, const double* par, const double& x,
            const i32& print, double& gf, const GelCallerArgs& caller) {
  const double rsmall = host::rsmall();
  if (corr < 1) {
    gf = 1.0;
    return;
  }
  if (corr >= 3) {
    // A routine reference below 1 names no routine: there is nothing to
    // call, and the factor stays 1 (one warning in a run).
    if (host::IB(kinetics::crxemv.user_routine_word) < 1) {
      // This warning is governed by its own flag and not by print, so it can still appear after
      // the first evaluation.
      if (!geleff_state.no_routine_warned) warn_no_user_routine(corr);
      geleff_state.no_routine_warned = true;
      gf = 1.0;
      return;
    }
    call_user_routine(corr, npar, par, x, gf, caller);
  } else {
    const i32 required = gel_parameters_required(corr);
    // This test must come before the loop below, which reads the first required elements of par.
    if (npar < required) {
      if (print == 1) warn_too_few(corr, required, npar);
      gf = 1.0;
      return;
    }
    const double rmiss = host::rmiss();
    // Only the parameters the formula uses are tested, so a missing fourth value does not disable
    // correlation 1. Values that gel_factors marked as missing are caught here.
    for (i32 i = 0; i < required; ++i)
      if (par[i] >= rmiss) {
        if (print == 1) warn_missing(corr, required);
        gf = 1.0;
        return;
      }
    // a1 .. a10 as the correlations write them.
    auto a = [par](int i) { return par[i - 1]; };
    if (corr == 1) {
      // With a1 = 1, a2 = 2, a3 = 1 and x = 0.5, d is 2 and the factor is 0.5.
      const double d = 1.0 + a(2) * std::pow(x, a(3));
      // The comparison rejects negative denominators as well as those at or near zero, so the
      // division below cannot yield a negative factor from a positive a1.
      if (d <= rsmall) {
        warn_zero_denominator(corr);
        gf = 1.0;
        return;
      }
      gf = a(1) / d;
    } else {
      // Only this correlation reads the caller's stream vector and component count; correlation 1
      // depends on x and its parameters alone.
      const double t = kinetics::StreamVector(caller.strvec, *caller.ncc).temperature();
      const double x2 = x * x, x3 = x2 * x;
      const double exponent = (a(3) + a(4) * t) * x + (a(5) + a(6) * t) * x2 +
                                 (a(7) + a(8) * t) * x3;
      // The power a10 applies to the whole product, exponential included. With a1 = 1, a2 to a8
      // zero, a9 = 0.5, x = 0.5 and a10 = 2, the bracket is 1/0.75 = 1.333 and the factor about
      // 1.778.
      gf = std::pow((a(1) + a(2) * t) / (1.0 - a(9) * x) * std::exp(-exponent), a(10));
    }
  }
  // Reached by built-in and user results alike, but not by the early returns that set 1. It only
  // reports; gf keeps its low value.
  if (gf < rsmall) warn_too_low(corr, gf);
}

GelEntries gel_entries(const kinetics::ReactionItems& items, const GelItemWords& words) {
  // The tables start at zero, so a slot that no entry names keeps correlation 0 and later gets the
  // factor 1.
  GelEntries g;
  const auto pairs = items.parameter_pairs(words.pairs);
  const auto slot = items.ints(words.slot);
  const auto corr = items.ints(words.correlation);
  const auto given = items.ints(words.given);
  for (i32 i = 1; i <= pairs.count(); ++i) {
    const i32 s = slot(i);
    if (s < 1 || s > kGelSlots) continue;
    g.corr[s] = corr(i);
    g.given[s] = given(i);
    g.stored[s] = pairs.stored(i);
    g.first[s] = pairs.first(i);
  }
  return g;
}

void gel_factors(const GelEntries& gel, const kinetics::PackedData& packed, double x, i32& print,
                 const GelCallerArgs& caller, double* par, double* gf) {
  // Slots count from 1, so gf needs nine elements, with element 0 left untouched.
  for (int sl = 1; sl <= kGelSlots; ++sl) {
    if (gel.corr[sl] == 0) {
      gf[sl] = 1.0;
      continue;
    }
    // Both counts are capped at the size of par; with 70 stored values, only the first 64 are
    // copied.
    const i32 ncopy = std::min<i32>(gel.stored[sl], kMaxGelParameters);
    const i32 given = std::min<i32>(gel.given[sl], kMaxGelParameters);
    for (i32 e = 0; e < ncopy; ++e) par[e] = packed.rpack(gel.first[sl] + e);
    // Fills the gap between stored and given counts. For correlation 1 with 3 given and 2 stored,
    // par[2] becomes the missing marker, and GELEFF returns 1 instead of using a leftover value. A
    // negative stored count starts the fill at 0, which keeps the index in range.
    for (i32 e = ncopy < 0 ? 0 : ncopy; e < given; ++e) par[e] = host::rmiss();
    GELEFF(gel.corr[sl], given, par, x, print, gf[sl], caller);
  }
  // Cleared after the loop, not inside it, so that one bad slot does not silence the warnings of
  // later slots in the same evaluation.
  print = -1;
}

}  // namespace trv::freeradical
