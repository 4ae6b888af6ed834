// The step-growth rate driver: segments and groups, the user routines, the
// power-law and generated reactions, then the oligomer, segment-flow and
// moment rates.
#include <algorithm>
#include <array>
#include <cmath>

#include "components/attributes.h"
#include "host/corvik.h"
#include "host/wendal.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/stepgrowth/rates.h"

namespace trv::stepgrowth {

namespace {
constexpr auto kSflow = host::name8("SFLOW");
constexpr auto kZmom = host::name8("ZMOM");

// Position of a component's attribute in the stream vector (below 1: none).
i32 attribute_position(i32 c, const Name8& name) { return c >= 1 ? CVK_LCATT(1, c, name.w) : 0; }

using Args80 = std::array<void*, 80>;
Args80 dummies() {
  Args80 a;
  a.fill(host::dummy_argument());
  return a;
}
void call_user(i32 ref, const Args80& a) {
  WDL_DOCALL(ref, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10], a[11], a[12], a[13],
             a[14], a[15], a[16], a[17], a[18], a[19], a[20], a[21], a[22], a[23], a[24], a[25], a[26], a[27],
             a[28], a[29], a[30], a[31], a[32], a[33], a[34], a[35], a[36], a[37], a[38], a[39], a[40], a[41],
             a[42], a[43], a[44], a[45], a[46], a[47], a[48], a[49], a[50], a[51], a[52], a[53], a[54], a[55],
             a[56], a[57], a[58], a[59], a[60], a[61], a[62], a[63], a[64], a[65], a[66], a[67], a[68], a[69],
             a[70], a[71], a[72], a[73], a[74], a[75], a[76], a[77], a[78], a[79]);
}
}  // namespace

void SGXPLD(const kinetics::StreamVector& s, const RateModel& m, Vec<double> c, Vec<double> cg) {
  const double rsmall = host::rsmall();
  const auto mw = host::molecular_weights();
  const i32 poly = m.polymer;
  // The polymer as its segments: segment k carries the share F(k)·MW(k)/M of
  // the polymer's mass, M = Σ F·MW, so the segments' mass is the polymer's.
  const i32 pos = attribute_position(poly, kSflow);
  if (pos >= 1 && m.is_component(poly) && s(poly) > rsmall) {
    double sum = 0.0, mass = 0.0;
    for (i32 k = 1; k <= m.nseg; ++k) {
      const double f = s(pos + k);
      sum += f;
      mass += f * mw(m.segments(k));
    }
    if (sum > rsmall && mass > 0.0) {
      const double cp = c(poly) * mw(poly) / mass;
      for (i32 k = 1; k <= m.nseg; ++k)
        if (m.is_component(m.segments(k))) c(m.segments(k)) = cp * s(pos + k);
    }
    c(poly) = 0.0;
  }
  // Each oligomer lends its segments too, and keeps its own concentration.
  for (i32 j = 1; j <= m.noligomers; ++j) {
    const i32 p = m.oligomer_position(j);
    if (p == 0) continue;
    const double co = m.conc(c, m.olgrec_components(p));
    for (i32 k = 1; k <= m.nseg; ++k)
      if (m.is_component(m.segments(k))) c(m.segments(k)) += co * m.segments_in(p, k);
  }
  for (i32 g = 1; g <= m.ng; ++g) {
    double sum = 0.0;
    for (i32 sp = 1; sp <= m.nsp; ++sp) sum += m.M(sp, g) * m.conc(c, m.species(sp));
    cg(g) = sum;
  }
}

void SGMPLD(const RateModel& m, Vec<double> c, Vec<double> rates, kinetics::AttributeRates attr, double d,
            const OligomerBalance& b) {
  const double rsmall = host::rsmall();
  const i32 poly = m.polymer;
  const i32 poss = attribute_position(poly, kSflow), posz = attribute_position(poly, kZmom);
  if (poss < 1 || posz < 1 || !m.is_component(poly)) return;
  const i32 fixed = host::ncomp_area().word(6);  // NCC + 9
  auto attribute_rate = [&](i32 pos, i32 k, double v) {
    const i32 e = pos + k - fixed;
    if (e >= 1 && e <= attr.size()) attr.element(e) = v;
  };
  auto seg_rate = [&](i32 k) -> double { return m.is_component(m.segments(k)) ? rates(m.segments(k)) : 0.0; };

  // Links on electrophilic (e1) and nucleophilic (e2) sites.
  double e1 = 0.0, e2 = 0.0;
  for (i32 k = 1; k <= m.nseg; ++k) {
    const double ck = m.conc(c, m.segments(k));
    switch (m.link_code(k)) {
      case kEndOnElectrophile: e1 += ck; break;
      case kEndOnNucleophile: e2 += ck; break;
      case kRepeatEE: e1 += 2.0 * ck; break;
      case kRepeatNN: e2 += 2.0 * ck; break;
      case kRepeatEN: e1 += ck; e2 += ck; break;
      default: break;
    }
  }
  const double em = 0.5 * (e1 + e2);

  for (i32 j = 1; j <= m.noligomers; ++j) {
    const i32 p = m.oligomer_position(j);
    if (p == 0) continue;
    const i32 o = m.olgrec_components(p);
    if (!m.is_component(o)) continue;
    if (e1 <= rsmall || e2 <= rsmall) {
      // No chain ends of one kind: the oligomer follows its slowest segment.
      for (i32 k = 1; k <= m.nseg; ++k) {
        const double n = m.segments_in(p, k);
        if (n < rsmall) continue;
        const double r = seg_rate(k);
        if (r < rsmall) {
          rates(o) = 0.0;
          break;
        }
        rates(o) = rates(o) < rsmall ? r / n : std::min(rates(o), r / n);
      }
      continue;
    }
    // The amount a random distribution of links gives: each end segment
    // picks its partner among the links of the other kind.
    double sum = 0.0, product = 1.0;
    for (i32 k = 1; k <= m.nseg; ++k) {
      const double n = m.segments_in(p, k);
      if (n < rsmall) continue;
      const double ck = m.conc(c, m.segments(k));
      switch (m.link_code(k)) {
        case kEndOnElectrophile: sum += 1.0 / e1; product *= std::pow(ck, n); break;
        case kEndOnNucleophile: sum += 1.0 / e2; product *= std::pow(ck, n); break;
        case kRepeatEE: product *= std::pow(2.0 * ck / e1, n); break;
        case kRepeatNN: product *= std::pow(2.0 * ck / e2, n); break;
        case kRepeatEN: product *= std::pow(ck / em, n); break;
        default: product *= std::pow(ck, n); break;
      }
    }
    const double target = sum * product;
    if (!b.stirred_tank) {
      // A fast relaxation (1000 per second) towards half the target: stiff
      // by design, the oligomers follow their equilibrium amount closely.
      rates(o) = (0.5 * target - c(o)) * 1000.0;
    } else {
      // The tank's outlet balance: what leaves at the target less what came in.
      rates(o) = b.volume > 0.0 ? (0.5 * target * b.flow - b.inlet[o - 1]) / b.volume : 0.0;
    }
  }

  // The oligomers' segments come out of the polymer's.
  double zo = 0.0;
  for (i32 j = 1; j <= m.noligomers; ++j) {
    const i32 p = m.oligomer_position(j);
    if (p == 0 || !m.is_component(m.olgrec_components(p))) continue;
    const double ro = rates(m.olgrec_components(p));
    zo += ro;
    for (i32 k = 1; k <= m.nseg; ++k)
      if (m.is_component(m.segments(k))) rates(m.segments(k)) -= ro * m.segments_in(p, k);
  }

  // The segments' rates become the polymer's segment flows; its mass rate
  // is theirs.
  const auto mw = host::molecular_weights();
  double mass = 0.0;
  for (i32 k = 1; k <= m.nseg; ++k) {
    const double r = seg_rate(k);
    mass += r * mw(m.segments(k));
    attribute_rate(poss, k, r);
    if (m.is_component(m.segments(k))) rates(m.segments(k)) = 0.0;
  }
  rates(poly) = mw(poly) > 0.0 ? mass / mw(poly) : 0.0;
  // The polymer's molecules change as the set's molecules do, less those
  // that the oligomers take up.
  attribute_rate(posz, 1, d - zo);
}

void SGMECH(const MechanismCall& call, const RateModel& m) {
  const i32 ncc = m.ncc;
  for (i32 i = 1; i <= ncc; ++i) call.rates(i) = 0.0;
  call.attribute_rates.clear();
  const double t = call.stream.temperature();
  namespace sg = kinetics::sg;
  const auto table = kinetics::step_growth_table();
  kinetics::store_step_growth_word(42, table.position(15) + 4);
  const kinetics::PackedData& d = call.packed;
  auto ip = [&](int w) -> i32 { return d.ipack(table.position(w)); };

  SGXPLD(call.stream, m, call.c, call.cg);

  const RateConstantSets sets(d);
  const PowerLawReactions u(d);
  i32 five = 5;
  const i32 nsc = sets.count();
  const i32 natr = call.attribute_rates.size();
  i32 n_int_work = call.n_int_work, n_real_work = call.n_real_work, nmult = call.nmult;
  double* mw = host::b_address(std::int64_t{host::ipoff1().word(host::kMolecularWeightWord)} + 1);
  i32* ids = host::ib_address(std::int64_t{host::ipoff4().word(2)} + 1);
  i32 nseg = m.nseg, n_olgrec = m.n_olgrec, ng = m.ng, nsp = m.nsp, polymer = m.polymer;
  i32 natr_arg = natr;
  // The part shared by both routines' argument lists (positions 1 to 14, 19 to 22).
  auto common = [&](Args80& a) {
    a[0] = call.stream.data();
    for (int k = 0; k < 3; ++k) a[static_cast<std::size_t>(1 + k)] = call.host_args[k];
    a[4] = mw;
    a[5] = ids;
    a[6] = call.host_args[3];
    a[7] = call.host_args[4];
    a[8] = &five;
    a[9] = call.sgcall;
    for (int k = 0; k < 4; ++k) a[static_cast<std::size_t>(10 + k)] = call.user_args[k];
    a[18] = &n_int_work;
    a[19] = call.int_work;
    a[20] = &n_real_work;
    a[21] = call.real_work;
  };
  auto parameters = [&](Args80& a, int count_word_i, int pos_word_i, int count_word_r, int pos_word_r) {
    a[14] = d.ipack_address(table.position(count_word_i));
    a[15] = d.ipack_address(ip(pos_word_i));
    a[16] = d.ipack_address(table.position(count_word_r));
    a[17] = d.rpack_address(ip(pos_word_r));
  };
  auto set_name = [&](UserRoutine r) {
    const Name8 n = call.routines.name(r);
    call.sgcall[8] = n.w[0];
    call.sgcall[9] = n.w[1];
  };

  // Rate-constant multipliers from the user.
  set_name(UserRoutine::kRateConstants);
  if (call.routines.callable(UserRoutine::kRateConstants)) {
    Args80 a = dummies();
    common(a);
    parameters(a, 4, 10, 5, 11);
    for (int k = 0; k < 7; ++k) a[static_cast<std::size_t>(22 + k)] = call.handed[k];       // 16-22
    for (int k = 0; k < 5; ++k) a[static_cast<std::size_t>(29 + k)] = call.handed[12 + k];  // 28-32
    a[34] = &polymer;
    a[35] = &nseg;
    a[36] = m.segments.data();
    a[37] = &n_olgrec;
    a[38] = m.olgrec_components.data();
    a[39] = m.olgrec_counts.data();
    a[40] = &ng;
    a[41] = m.group_ids.data();
    a[42] = &nsp;
    a[43] = m.species.data();
    a[44] = m.counts;
    a[45] = call.c.data();
    a[46] = call.cg.data();
    a[47] = &call.stream.temperature();
    a[48] = &call.stream.pressure();
    a[49] = &nmult;
    a[50] = call.multipliers.data();
    call_user(call.routines.reference(UserRoutine::kRateConstants), a);
  }

  // Whole rates from the user, into the set's own rate arrays (still
  // clear): its molecule change is that of the segments it makes, less half
  // the links they carry.
  double user_change = 0.0;
  set_name(UserRoutine::kKinetics);
  if (call.routines.callable(UserRoutine::kKinetics)) {
    Args80 a = dummies();
    common(a);
    parameters(a, 2, 8, 3, 9);
    for (int k = 0; k < 22; ++k) a[static_cast<std::size_t>(22 + k)] = call.handed[k];  // 16-37
    a[44] = &polymer;
    a[45] = &nseg;
    a[46] = m.segments.data();
    a[47] = &n_olgrec;
    a[48] = m.olgrec_components.data();
    a[49] = m.olgrec_counts.data();
    a[50] = &ng;
    a[51] = m.group_ids.data();
    a[52] = &nsp;
    a[53] = m.species.data();
    a[54] = m.counts;
    a[55] = call.c.data();
    a[56] = call.cg.data();
    a[57] = &call.stream.temperature();
    a[58] = &call.stream.pressure();
    a[59] = call.rwork8;
    a[60] = call.iwork9;
    a[61] = call.rates.data();
    a[62] = &natr_arg;
    a[63] = call.attribute_rates.data();
    i32 nsc_arg = nsc;
    a[64] = &nsc_arg;
    a[65] = sets.values_address();
    a[66] = sets.values_address() + nsc;
    a[67] = sets.values_address() + 2 * std::int64_t{nsc};
    a[68] = sets.tref_address();
    a[69] = sets.multipliers_address();
    a[70] = &nmult;
    a[71] = call.multipliers.data();
    call_user(call.routines.reference(UserRoutine::kKinetics), a);
    for (i32 k = 1; k <= m.nseg; ++k) {
      const i32 s = m.segments(k);
      if (!m.is_component(s)) continue;
      const double f = s <= m.n_class_codes ? m.class_codes(s) : 0.0;
      user_change += call.rates(s) * (1.0 - 0.5 * f);
    }
  }

  double power_law_change = 0.0, generated_change = 0.0;
  if (u.nu() > 0) power_law_change = SGPLAW(t, u, m, call.c, call.nmult, call.multipliers, call.rates);
  SGRATC(RateConstantInput{t, call.c, call.cg, call.nmult, call.multipliers}, m, sets, call.kset, call.kgen);
  if (m.ngen > 0) generated_change = SGRXRT(m, call.c, call.kgen, call.rates);

  OligomerBalance b = call.balance;
  b.stirred_tank = call.sgcall[2] == kStirredTank.w[0] && call.sgcall[3] == kStirredTank.w[1];
  SGMPLD(m, call.c, call.rates, call.attribute_rates, power_law_change + generated_change + user_change, b);
}

}  // namespace trv::stepgrowth
