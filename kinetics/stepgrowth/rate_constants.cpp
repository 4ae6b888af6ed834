// Step-growth rate constants and the rates of the generated and the user
// power-law reactions.
#include <algorithm>
#include <cmath>

#include "components/polymers_record.h"
#include "host/felgra.h"
#include "host/morvath.h"
#include "host/wendal.h"
#include "kinetics/framework/arrhenius.h"
#include "kinetics/stepgrowth/generator.h"
#include "kinetics/stepgrowth/rates.h"
#include "runtime/message.h"

namespace trv::stepgrowth {

namespace {
// Turns rate parameters into rate constants and these into rates per component. RateModel::locate
// collects counts and direct addresses from the model block and the POLYMERS record. SGRATC fills
// kset with one constant per set and sums these into kgen, which SGRXRT then needs for the
// generated reactions. SGPLAW works out its own constants from the packed power-law data. Both
// rate routines add to rates without clearing it, and each returns its summed change in polymer
// molecules.
constexpr auto kSgratc = host::name8("SGRATC");
constexpr auto kSgplaw = host::name8("SGPLAW");
rt::Ident8 id(const Name8& n) { return rt::Ident8{n.w}; }

template <class T>
Vec<T> at(T* p) {
  return Vec<T>(p);
}
i32* int_element(i32 label, std::int64_t j) { return host::ib_address(std::int64_t{WDL_LOCATI(label)} + j - 1); }
double* real_element(i32 label, std::int64_t e) { return host::b_address(std::int64_t{WDL_LOCATR(label)} + e); }
}  // namespace

// The model holds addresses, not labels, so it is good only until the host moves a block; after an
// allocation it has to be located again.
RateModel RateModel::locate(const ModelBlock& mb) {
  RateModel m;
  m.ncc = host::ncomp();
  m.polymer = mb.polymer();
  m.ng = std::max<i32>(mb.group_count(), 0);
  m.ngen = std::max<i32>(mb.reaction_count(), 0);
  auto ints = [&](int w, std::int64_t j) { return at(int_element(mb.word(w), j)); };
  auto reals = [&](int w, std::int64_t e) { return at(real_element(mb.word(w), e)); };
  m.group_ids = ints(word::kGroupIds, 1);
  m.nsp = std::max<i32>(mb.species_count(), 0);
  m.species = ints(word::kSpecies, 2);
  m.counts = int_element(mb.word(word::kGroupCounts), 1);
  m.rows = ints(word::kCountRows, 1);
  m.list_length = std::max<i32>(mb.reaction_list_length(), 0);
  m.entries = ints(word::kReactions, 2);
  // Starting at element 2 drops the leading count, so a stored offset a works directly as an
  // index: m.assignment(a) is the number of sets.
  m.assignment = ints(word::kSetAssignment, 2);
  m.n_molar_change = static_cast<i32>(mb.real_element(word::kMolarChange, 1));
  m.molar_change = reals(word::kMolarChange, 2);
  m.n_user_molar_change = static_cast<i32>(mb.real_element(word::kUserMolarChange, 1));
  m.user_molar_change = reals(word::kUserMolarChange, 2);
  m.n_class_codes = static_cast<i32>(mb.real_element(word::kClassCodes, 1));
  m.class_codes = reals(word::kClassCodes, 2);
  m.n_link_codes = std::max<i32>(mb.segment_count(), 0);
  m.link_codes = ints(word::kLinkCodes, 2);
  m.noligomers = std::max<i32>(mb.oligomer_count(), 0);
  m.oligomer_positions = ints(word::kOligomers, 2);

  const auto rec = polymers::record();
  const auto seg = polymers::seglst(rec);
  m.nseg = seg.size();
  if (m.nseg > 0) m.segments = at(host::ib_address(std::int64_t{WDL_LOCATI(rec.label(polymers::word::kSegments))} + 1));
  const i32 olg = rec.label(polymers::word::kOligomers);
  if (olg > 0) {
    const auto b = host::locate_mixed(olg);
    m.n_olgrec = std::max<i32>(b.count(), 0);
    m.olgrec_components = at(b.word_address(1));
    m.olgrec_counts = at(host::b_address(b.lr));
  }
  if (m.n_olgrec == 0) m.noligomers = 0;
  return m;
}

// ln k = ln k0 - E/R (1/T - 1/Tref) + b ln(T/Tref); an inverse of 0 leaves plain 1/T and T. With t
// = 400 and tref = 500, x = 0.8 and y = 0.0005. k0 and t must be positive. The logarithm is
// returned so that callers can limit it before exp.
double log_rate_constant(double k0, double e, double b, double t, double tref) {
  const double inv_tref = kinetics::inverse_reference_temperature(tref);
  const double x = inv_tref > 0.0 ? t * inv_tref : t;
  const double y = 1.0 / t - inv_tref;
  double lnk = std::log(k0) - y * e / host::gas_constant();
  if (b != 0.0) lnk += b * std::log(x);
  return lnk;
}

double log_rate_bound() { return host::log_rate_bound(); }

// ---------------------------------------------------------------------------

namespace {

// The catalyst factor of set k: the catalyst's concentration, or its number
// of the set's group times its concentration, or the group's concentration
// when the set names a group and no catalyst.  A group the model does not
// have, or a catalyst that is no species of it, gives no rate.
double catalyst_factor(const RateConstantInput& in, const RateModel& m, const RateConstantSets& sets, i32 k) {
  const i32 cat = sets.catalyst(k);
  const Name8 group = sets.catalyst_group(k);
  if (same_name(group, all_name())) return cat == 0 ? 1.0 : m.conc(in.c, cat);
  i32 g = 0;
  for (i32 j = 1; j <= m.ng && g == 0; ++j)
    if (same_name(m.group_id(j), group)) g = j;
  if (g == 0) return 0.0;
  if (cat == 0) return in.cg(g);
  // The count matrix is indexed by place in the species list, not by component number, hence this
  // second search. Two groups per molecule at concentration 0.5 give a factor of 1.0.
  i32 s = 0;
  for (i32 j = 1; j <= m.nsp && s == 0; ++j)
    if (m.species(j) == cat) s = j;
  return s == 0 ? 0.0 : m.M(s, g) * m.conc(in.c, cat);
}

}  // namespace

// Works in two passes: a set may serve several reactions, so the sets are evaluated once before
// the sums are formed.
void SGRATC(const RateConstantInput& in, const RateModel& m, const RateConstantSets& sets, Vec<double> kset,
            Vec<double> kgen) {
  const double rsmall = host::rsmall();
  const double bound = log_rate_bound();
  for (i32 k = 1; k <= sets.count(); ++k) {
    const double k0 = sets.k0(k);
    // Keeps log away from zero and negative k0; written as a negation, it also catches NaN.
    if (!(k0 > rsmall)) {
      kset(k) = 0.0;
      continue;
    }
    double lnk = log_rate_constant(k0, sets.energy(k), sets.exponent_b(k), in.t, sets.tref(k));
    if (lnk > bound) {
      msg::Message msg(kSgratc, 2, 3, msg::polsem_family());
      msg.write(R"(6X "RATE CONSTANT SET NUMBER (" I12 ") IS TOO LARGE" /)"
                R"f( 6X "LN OF RATE CONSTANT CALCULATED AS (" E13.5 ")" /)f"
                R"f( 6X "LN OF RATE CONSTANT SET TO (" E13.5 ")" /)f"
                R"( 6X "CHECK VALUES OF ""PRE-EXP"", ""ACT-ENERGY"", AND " """TEMP-EXPONENT"" " /)"
                R"( 6X "IN THE SG-RATE-CON SENTENCES.")",
                k, lnk, bound);
      // The limit covers the Arrhenius part alone; catalyst factor and multiplier are applied
      // after it.
      lnk = bound;
    }
    // A multiplier index beyond the user's multipliers multiplies by nothing.
    const i32 mi = sets.multiplier(k);
    const double g = mi >= 1 && mi <= in.nmult ? in.multipliers(mi) : 1.0;
    kset(k) = std::exp(lnk) * catalyst_factor(in, m, sets, k) * g;
  }
  for (i32 r = 1; r <= m.ngen; ++r) {
    // With assignment values [3, 6, 2, 1, 4, 1, 2], reaction 1 has a = 3: index 3 holds its count
    // 2, and indices 4 and 5 hold sets 1 and 4. A set number outside 1..NSC adds nothing.
    const i32 a = m.assignment(r);
    double sum = 0.0;
    for (i32 j = 1; j <= m.assignment(a); ++j) {
      const i32 set = m.assignment(a + j);
      if (sets.has(set)) sum += kset(set);
    }
    kgen(r) = sum;
  }
}

// First sums the links e, then walks the packed list with p as the offset before each entry: nr is
// at p + 1 and the reactants start at p + 3.
double SGRXRT(const RateModel& m, Vec<double> c, Vec<double> kgen, Vec<double> rates) {
  // Links on nucleophilic sites: one per end on a nucleophile, two per NN
  // repeat unit, one per EN repeat unit.
  double e = 0.0;
  for (i32 k = 1; k <= m.nseg; ++k) {
    const double ck = m.conc(c, m.segments(k));
    switch (m.link_code(k)) {
      case kEndOnNucleophile: e += ck; break;
      case kRepeatNN: e += 2.0 * ck; break;
      case kRepeatEN: e += ck; break;
      default: break;
    }
  }
  double z = 0.0;
  i32 p = 0;
  for (i32 r = 1; r <= m.ngen; ++r) {
    if (p + 2 > m.list_length) break;
    const i32 nr = m.entries(p + 1), np = m.entries(p + 2);
    // Malformed counts end the walk, since the start of the next entry cannot be found from them.
    if (nr < 0 || np < 0 || p + 2 + nr + np > m.list_length) break;
    const double ca = nr >= 1 ? m.conc(c, m.entries(p + 3)) : 0.0;
    const double cb = nr >= 2 ? m.conc(c, m.entries(p + 4)) : 0.0;
    const i32 q1 = m.rows(4 * (r - 1) + 1), q2 = m.rows(4 * (r - 1) + 2), q3 = m.rows(4 * (r - 1) + 3);
    double h = 1.0;
    // The third reactant's concentration relative to e scales q3: q3 = 2 with concentration 0.3
    // and e = 1.5 gives h = 0.4. With no such links or no third reactant h is q3, which also
    // avoids dividing by zero.
    if (q3 > 0) h = e > 0.0 && nr >= 3 ? q3 * m.conc(c, m.entries(p + 5)) / e : q3;
    const double w = double(q1) * q2 * h * kgen(r) * ca * cb;
    for (i32 i = 1; i <= nr + np; ++i) {
      const i32 comp = m.entries(p + 2 + i);
      // Adding per occurrence handles repeats: a component listed twice as reactant loses 2w, and
      // one listed once on each side has no net change.
      if (m.is_component(comp)) rates(comp) += i <= nr ? -w : w;
    }
    if (r <= m.n_molar_change) z += w * m.molar_change(r);
    p += nr + np + 2;
  }
  return z;
}

double SGPLAW(double t, const PowerLawReactions& u, const RateModel& m, Vec<double> c, i32 nmult,
              Vec<double> multipliers, Vec<double> rates) {
  const double rsmall = host::rsmall();
  const double bound = log_rate_bound();
  const i32 ncc = std::min(u.ncomp(), m.ncc);
  double z = 0.0;
  for (i32 k = 1; k <= u.nu(); ++k) {
    // Only a reaction with its own RATE-CON and POWLAW-EXP entries has a rate.
    if (!u.has_rate(k) || !u.has_exponents(k)) continue;
    double kk = 0.0;
    if (u.k0(k) > rsmall) {
      double lnk = log_rate_constant(u.k0(k), u.energy(k), u.exponent_b(k), t, u.tref(k));
      if (lnk > bound) {
        msg::Message msg(kSgplaw, 2, 3, msg::polsem_family());
        msg.write(R"(6X "RATE CONSTANT FOR REACTION (" I12 ") IS TOO LARGE" /)"
                  R"f( 6X "LN OF RATE CONSTANT CALCULATED AS (" E13.5 ")")f",
                  k, lnk);
        msg.write(R"f(6X "LN OF RATE CONSTANT SET TO (" E13.5 ")" /)f"
                  R"( 6X "CHECK VALUES OF ""PRE-EXP"", ""ACT-ENERGY"", AND " """TEMP-EXPONENT"".")",
                  bound);
        lnk = bound;
      }
      kk = std::exp(lnk);
    }
    if (std::abs(kk) < rsmall) continue;
    double product = 1.0;
    for (i32 i = 1; i <= ncc; ++i) {
      const double ci = c(i), a = u.exponent(k, i), nu = u.coefficient(k, i);
      // A negative power of a zero concentration would be infinite, so the reaction is stopped
      // here.
      if (ci < rsmall && a < 0.0) {
        msg::Message msg(kSgplaw, 3, 1, msg::polsem_family());
        msg.write(R"(6X "COMPONENT """ 2A4 """ IN REACTION (" I12 ") HAS ZERO CONCENTRATION." /)"
                  R"( 6X "REACTION RATE SET TO ZERO.")",
                  id(component_name(i)), k);
        product = 0.0;
        break;
      }
      // An absent component cannot be consumed. With a positive order the rate would vanish
      // anyway, so only a zeroth-order reactant is reported.
      if (ci < rsmall && nu < 0.0) {
        if (std::abs(a) < rsmall) {
          msg::Message msg(kSgplaw, 3, 2, msg::polsem_family());
          msg.write(R"(6X "REACTION RATE IS GREATER THAN ZERO FOR REACTION (" I12 ") BUT" /)"
                    R"( 6X "REACTANT """ 2A4 """ IS NOT PRESENT.  PROBABLE" " CAUSE:")",
                    k, id(component_name(i)));
          msg.write(R"(6X "ZEROTH ORDER REACTANT NOT PRESENT.  REACTION" " RATE SET TO ZERO.")");
        }
        product = 0.0;
        break;
      }
      // For concentrations 2 and 4 with exponents 1 and 0.5 the product is 2 * 2 = 4; exponents
      // near zero leave it unchanged.
      if (std::abs(a) > rsmall) product *= std::pow(ci, a);
    }
    double w = product * kk;
    const i32 mi = u.multiplier(k);
    if (mi >= 1 && mi <= nmult) w *= multipliers(mi);
    for (i32 i = 1; i <= ncc; ++i) rates(i) += w * u.coefficient(k, i);
    if (k <= m.n_user_molar_change) z += w * m.user_molar_change(k);
  }
  return z;
}

}  // namespace trv::stepgrowth
