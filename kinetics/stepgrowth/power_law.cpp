// The user power-law reactions of a step-growth paragraph: STOIC gives each
// reaction a number and its coefficients, RATE-CON per number k0, E and the
// temperature exponent b (with a reference temperature and a multiplier
// index per entry), POWLAW-EXP per number the exponents.  The rate code
// takes entry j of all three as one reaction, so the entries are first lined
// up with STOIC; at the end each reaction's change in the number of polymer
// molecules is formed, and one that is not a whole molecule or none is
// switched off.
#include <algorithm>
#include <cmath>
#include <utility>

#include "host/wendal.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/framework/reaction_set.h"
#include "kinetics/stepgrowth/generator.h"
#include "kinetics/stepgrowth/packed_rates.h"
#include "runtime/message.h"

namespace trv::stepgrowth {

namespace sg = kinetics::sg;

namespace {

constexpr auto kSgplaw = host::name8("SGPLAW");
constexpr auto kSgsem8 = host::name8("SGSEM8");

using UserReactions = PowerLawReactions;

template <class T>
void swap_refs(host::StorageRef<T> a, host::StorageRef<T> b) {
  const T x = a;
  a = static_cast<T>(b);
  b = x;
}

bool in_stoic_from(const UserReactions& u, i32 number, i32 m) {
  for (i32 j = m; j <= u.nu(); ++j)
    if (u.stoic_number(j) == number) return true;
  return false;
}

}  // namespace

void SGPLCK(i32* ipack, double* rpack) {
  const UserReactions u(ipack, rpack);
  const double rmiss = host::rmiss();
  for (i32 j = 1; j <= u.nu(); ++j) {
    const i32 number = u.stoic_number(j);
    double d = 0.0;
    for (i32 i = 1; i <= u.ncomp(); ++i) d += u.coefficient(j, i) * component_weight(i);
    if (std::abs(d) > 0.001) {
      msg::Message m(kSgplaw, 3, 10, msg::polsem_family());
      m.write(R"(6X "USER REACTION (" I4 ") DOES NOT BALANCE.  DIFFERENCE= " E10.4 "." /)"
              R"( 6X "CHECK REACTION STOICHIOMETRY AND COMPONENT " "MOLECULAR WEIGHTS.")",
              number, d);
    }
    bool found = false;
    for (i32 k = j; k <= u.npe(); ++k) {
      if (u.powlaw_number(k) != number) continue;
      found = true;
      swap_refs(u.powlaw_number(j), u.powlaw_number(k));
      for (i32 i = 1; i <= u.ncomp(); ++i) swap_refs(u.exponent(j, i), u.exponent(k, i));
    }
    if (!found)
      msg::issue(kSgplaw, 2, 6, msg::polsem_family(),
                 R"(6X """POWLAW-EXP"" SENTENCE IS MISSING FOR USER REACTION (" I4 "). ")", number);
    found = false;
    for (i32 k = j; k <= u.nrc(); ++k) {
      if (u.rate_number(k) != number) continue;
      found = true;
      // The entry moves whole: its k0, E and b, its reference temperature
      // and its multiplier index.
      swap_refs(u.rate_number(j), u.rate_number(k));
      swap_refs(u.k0(j), u.k0(k));
      if (u.k0(j) >= rmiss)
        msg::issue(kSgplaw, 2, 4, msg::polsem_family(),
                   R"(6X "PRE-EXPONENTIAL FACTOR IS MISSING FOR " "USER REACTION (" I4 ").")",
                   static_cast<i32>(u.rate_number(j)));
      swap_refs(u.energy(j), u.energy(k));
      if (u.energy(j) >= rmiss)
        msg::issue(kSgplaw, 2, 5, msg::polsem_family(),
                   R"(6X "ACTIVATION ENERGY IS MISSING FOR " "USER REACTION (" I4 ").")",
                   static_cast<i32>(u.rate_number(j)));
      swap_refs(u.exponent_b(j), u.exponent_b(k));
      swap_refs(u.tref(j), u.tref(k));
      swap_refs(u.multiplier(j), u.multiplier(k));
    }
    if (!found)
      msg::issue(kSgplaw, 2, 8, msg::polsem_family(),
                 R"(6X """RATE-CON"" SENTENCE IS MISSING FOR USER REACTION (" I4 "). ")", number);
  }
  for (i32 m = 1; m <= u.nrc(); ++m)
    if (!in_stoic_from(u, u.rate_number(m), m))
      msg::issue(kSgplaw, 2, 7, msg::polsem_family(),
                 R"(6X """RATE-CON"" SENTENCE IS GIVEN FOR USER REACTION (" I4 ") " /)"
                 R"( 6X "WITH NO CORRESPONDING MATCHES IN ""STOIC"".")",
                 static_cast<i32>(u.rate_number(m)));
  for (i32 m = 1; m <= u.npe(); ++m)
    if (!in_stoic_from(u, u.powlaw_number(m), m))
      msg::issue(kSgplaw, 2, 9, msg::polsem_family(),
                 R"(6X """POWLAW-EXP"" SENTENCE IS GIVEN FOR USER REACTION (" I4 ") " /)"
                 R"( 6X "WITH NO CORRESPONDING MATCHES IN ""STOIC"".")",
                 static_cast<i32>(u.powlaw_number(m)));
}

void SGSEM8(const TranslationBlocks& b, i32* ipack, double* rpack) {
  const UserReactions u(ipack, rpack);
  const double rsmall = host::rsmall();
  for (i32 j = 1; j <= u.nu(); ++j) {
    // DN = Cs - S/2: the segments consumed or made less half the change in
    // their links, i.e. the change in the number of polymer molecules.
    double S = 0.0, Cs = 0.0;
    const i32 C = WDL_LOCATR(b.class_codes);
    for (i32 i = 1; i <= u.ncomp(); ++i) {
      const double nu = u.coefficient(j, i);
      if (std::abs(nu) <= rsmall) continue;
      const double code = host::B(C + i + 1);
      S += code * nu;
      if (code > 0.0) Cs += nu;
    }
    const double dn = Cs - 0.5 * S;
    host::B(WDL_LOCATR(b.user_molar_change) + j + 1) = dn;
    if (dn == 1.0 || dn == 0.0 || dn == -1.0) continue;
    msg::Message m(kSgsem8, 2, 1, msg::polsem_family());
    if (!m) continue;  // the level suppressed it: the reaction keeps its factor
    m.write(R"(6X "THE USER POWER LAW REACTION NUMBER" I6 " HAS AN INFEASIBLE SCHEME. THE" /)"
            R"( 6X "RATE OF" " MOLAR CHANGE  IS INCORRECT." " THE VALUE IS " F6.2 "." /)"
            R"( 6X "THE VALUE MUST" " BE EITHER 1.0 OR 0.0 OR -1.0")",
            j, dn);
    // Switched off in the rate code; a reaction beyond the RATE-CON entries
    // has no factor of its own.
    if (j <= u.nrc()) u.k0(j) = 0.0;
  }
}

}  // namespace trv::stepgrowth
