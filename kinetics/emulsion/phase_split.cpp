// PPART, PPART1, PPART2, PPART3: the emulsion phase split by the host's flash.
#include "kinetics/emulsion/phase_split.h"

#include <algorithm>
#include <cmath>

#include "host/corvik.h"
#include "host/dorvex.h"
#include "host/wendal.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/framework/reaction_set.h"
#include "runtime/message.h"

namespace trv::emulsion {
namespace {

using host::Vec;
namespace em = kinetics::em;

constexpr host::Name8 kPpart1 = host::name8("PPART1");
constexpr host::Name8 kPpart2 = host::name8("PPART2");
constexpr host::Name8 kPpart3 = host::name8("PPART3");

// The host flash of the split: temperature and pressure given, at most 30
// iterations to a tolerance of 1E-4.
constexpr i32 kFlashTP = 2;
constexpr i32 kFlashIterations = 30;
constexpr double kFlashTolerance = 1.0e-4;

// Component classes.
enum : i32 { kFlashed = 1, kPolymerPhase = 2, kAqueousOnly = 3 };

// The partition iteration: passes until |Σ m_i - Wp| / W_pol / 1000 <= 1E-8,
// at most 40 (the cap is silent).
constexpr int kPartitionPasses = 40;
constexpr double kPartitionTolerance = 1.0e-8;

// The split's streams and vectors as views.
struct Streams {
  i32 n;
  Vec<const double> s;
  Vec<double> feed, kept, aqueous_only, cleared, aq, pol, mon, vap, xaq, xpol, xmon, xvap;
  Vec<i32> cls;
  explicit Streams(const PhaseSplitFrame& f)
      : n(f.ncc), s(f.reactor), feed(f.feed), kept(f.kept_out), aqueous_only(f.aqueous_only),
        cleared(f.cleared), aq(f.saqu), pol(f.spol), mon(f.smon), vap(f.svap), xaq(f.x_aqu),
        xpol(f.x_pol), xmon(f.x_mon), xvap(f.x_vap), cls(f.classes) {}
};

double mw(i32 c) { return host::molecular_weight(c); }

// A component number of the set, 0 when it is none of 1..N.
i32 component_or_none(i32 c, i32 n) { return c >= 1 && c <= n ? c : 0; }

// The empty phase streams: the reactor's state words, no flows, zero
// fractions; the vapour all vapour, the water all liquid.
void clear_phase_streams(const Streams& t) {
  const i32 n = t.n;
  for (const Vec<double>& p : {t.aq, t.pol, t.mon, t.vap}) {
    for (i32 i = 1; i <= n + 1; ++i) p(i) = 0.0;
    for (i32 j = n + 2; j <= n + 8; ++j) p(j) = t.s(j);
    p(n + 9) = 0.0;
  }
  for (const Vec<double>& x : {t.xaq, t.xpol, t.xmon, t.xvap})
    for (i32 i = 1; i <= n; ++i) x(i) = 0.0;
  t.vap(n + 5) = 1.0;
  t.vap(n + 6) = 0.0;
  t.aq(n + 5) = 0.0;
  t.aq(n + 6) = 1.0;
}

struct Prepared {
  double f1 = 0.0;      // flashed flow
  i32 dispersant = 0;   // 0: none named
  i32 polymer = 0;
};

// Preparation steps 1 - 3: clear, class, fill the three class streams.
Prepared prepare(const PhaseSplitFrame& f, const Streams& t, const kinetics::ReactionItems& items,
                 i32 option) {
  const i32 n = t.n;
  for (const Vec<double>& v : {t.feed, t.kept, t.aqueous_only, t.cleared, t.aq, t.pol, t.mon, t.vap})
    for (i32 i = 1; i <= n; ++i) v(i) = 0.0;
  for (const Vec<double>& v : {t.feed, t.kept, t.aqueous_only, t.aq, t.pol, t.mon, t.vap})
    for (i32 j = n + 2; j <= n + 9; ++j) v(j) = t.s(j);

  // Class codes, a later assignment overriding an earlier one.  Lists are
  // read from their start word with the count the core hands over (list 7:
  // its own count word).
  const kinetics::PackedData& d = items.data();
  auto listed = [&](int word, i32 count, i32 code) {
    if (count <= 0) return;
    const i32 start = d.ipack(items.position(word) + 1);
    for (i32 k = 1; k <= count; ++k)
      if (const i32 c = component_or_none(d.ipack(start + k - 1), n)) t.cls(c) = code;
  };
  for (i32 i = 1; i <= n; ++i) t.cls(i) = kFlashed;
  listed(em::kInitiators, f.n_initiators, kAqueousOnly);
  Prepared p;
  if (f.n_dispersant >= 1) p.dispersant = component_or_none(items.single(em::kDispersant), n);
  if (p.dispersant) t.cls(p.dispersant) = kFlashed;
  if (f.n_polymer >= 1) p.polymer = component_or_none(items.single(em::kPolymer), n);
  if (p.polymer) t.cls(p.polymer) = option == 2 ? kPolymerPhase : kFlashed;
  listed(em::kAqueousOnly, items.single(em::kAqueousOnly), kAqueousOnly);
  listed(em::kAqueousPartners, f.n_aqueous_partners, kAqueousOnly);
  if (f.n_aqueous_catalyst >= 1)
    if (const i32 c = component_or_none(items.single(em::kAqueousCatalyst), n)) t.cls(c) = kAqueousOnly;

  double f2 = 0.0, f3 = 0.0;
  for (i32 i = 1; i <= n; ++i) {
    const Vec<double>& to = t.cls(i) == kFlashed ? t.feed : t.cls(i) == kPolymerPhase ? t.kept : t.aqueous_only;
    to(i) = t.s(i);
    (t.cls(i) == kFlashed ? p.f1 : t.cls(i) == kPolymerPhase ? f2 : f3) += t.s(i);
  }
  t.feed(n + 1) = p.f1;
  t.kept(n + 1) = f2;
  t.aqueous_only(n + 1) = f3;

  // The polymer is flashed with its attribute values in options 1 and 3.
  if (option != 2) {
    const i32 ncomp = host::ncomp();
    const i32 nattr = host::ncomp_area().word(8);
    for (i32 j = ncomp + 10; j <= ncomp + 9 + nattr; ++j) t.feed(j) = t.s(j);
  }
  return p;
}

// Host call 1.
i32 flash(const PhaseSplitFrame& f, const Streams& t, i32 nphase) {
  const i32 n = t.n;
  const double temperature = t.feed(n + 2), pressure = t.feed(n + 3);
  const double estimate = host::rmiss();
  const i32 level1 = host::global_area().word(6), level2 = host::global_area().word(11);
  const i32 one = 1, zero = 0;
  i32 status = 0;
  WDL_PPENT();
  DVX_FLASH(f.feed, f.substream[0], f.substream[1], f.substream[2], f.property_option, kFlashTP,
            nphase, one, kFlashIterations, kFlashTolerance, temperature, pressure, estimate, level1,
            level2, zero, one, f.flash_reals, f.flash_ints, status);
  WDL_PPEXT();
  return status;
}

// A failed flash forms no phases.
void flash_failed(const host::Name8& routine, i32 status) {
  msg::issue(routine, 3, 2, msg::phase_split_family(),
             R"(6X "**WARNING - PHASE-SPLIT FLASH FAILED, STATUS" I6 ": NO PHASES FORMED")",
             status);
}

// One liquid of the flash: its flow and its composition by packed position.
struct Liquid {
  double amount = 0.0;
  int which = 1;  // 1, 2 or 3: the flash's first, second or third liquid
  double x(const host::FlashResults& r, i32 k) const {
    return which == 1 ? r.liquid1(k) : which == 2 ? r.liquid2(k) : r.liquid3(k);
  }
  // L·x at the packed position of component c, 0 when not packed.
  double holds(const host::FlashResults& r, i32 c) const {
    const i32 k = c > 0 ? r.position_of(c) : 0;
    return k > 0 ? amount * x(r, k) : 0.0;
  }
};

void fill(const Vec<double>& stream, const Liquid& l, const host::FlashResults& r) {
  for (i32 k = 1; k <= r.packed(); ++k) stream(r.component(k)) = l.amount * l.x(r, k);
}

// SVAP and SAQU from the flash (steps 6 and 8).
void vapour_and_water(const Streams& t, double v, const Liquid& water, const host::FlashResults& r) {
  const i32 n = t.n;
  for (i32 k = 1; k <= r.packed(); ++k) t.vap(r.component(k)) = v * r.vapour(k);
  t.vap(n + 5) = 1.0;
  t.vap(n + 6) = 0.0;
  fill(t.aq, water, r);
  double total = 0.0;
  for (i32 i = 1; i <= n; ++i) {
    t.aq(i) += t.aqueous_only(i);
    total += t.aq(i);
  }
  t.aq(n + 1) = total;
  t.aq(n + 5) = 0.0;
  t.aq(n + 6) = 1.0;
}

// ---------------------------------------------------------------------------
// The partition of option 2 between the polymer phase and the droplets or
// the water.  Masses in kg/s.

struct Partition {
  double w_p = 0.0;    // partitioning mass of the reactor, Σ MW_i S_i
  double w_pol = 0.0;  // the polymer phase, grown by dissolved droplets
};

// Passes from wp until the transfers add up to wp; `pass` computes Σ m_i for
// a given wp, `moved` runs after each unconverged pass.  Returns the wp of
// the last pass, whose transfers are the ones applied.
template <class Pass, class Moved>
double iterate(double wp, double w_pol, Pass pass, Moved moved) {
  for (int n = 1;; ++n) {
    const double sum = pass(wp);
    if (std::fabs(sum - wp) / w_pol / 1000.0 <= kPartitionTolerance || n == kPartitionPasses) return wp;
    wp = sum;
    moved(wp);
  }
}

// What m_i may be: from -give_back (what the polymer phase holds) to what
// the giving phase holds; a vanishing denominator takes the bound the
// numerator points to.
double bounded(double num, double den, double low, double high) {
  if (!(den > 0.0)) return num > 0.0 ? high : num < 0.0 ? low : 0.0;
  return std::clamp(num / den, low, high);
}

Partition partition(const PhaseSplitFrame& f, const Streams& t, const kinetics::ReactionItems& items,
                    i32 dispersant) {
  const i32 ncomp = host::ncomp();
  const double rsmall = host::rsmall();
  const i32 method = items.single(em::kPartitionMethod);
  const bool monomer_basis = method == 2 || method == 4;  // K = w_pol / w_mon
  const kinetics::RealArray coefficients = items.reals(em::kPartitionCoefficients);
  Vec<double> k(f.partition), wmon(f.droplet_fractions);
  for (i32 i = 1; i <= ncomp; ++i) k(i) = coefficients(i);
  auto partitions = [&](i32 i) { return k(i) > rsmall; };

  double w_mon = 0.0, w_aq = 0.0, w_aqp = 0.0;
  Partition out;
  for (i32 i = 1; i <= ncomp; ++i) {
    w_mon += mw(i) * t.mon(i);
    out.w_pol += mw(i) * t.pol(i);
    w_aq += mw(i) * t.aq(i);
    if (partitions(i)) {
      w_aqp += mw(i) * t.aq(i);
      out.w_p += mw(i) * t.s(i);
    }
  }
  double& w_pol = out.w_pol;
  // Nothing partitions into an empty polymer phase, nor when no
  // partitioning component is there at all.
  if (w_pol <= rsmall || out.w_p <= rsmall) return out;
  auto move = [&](const Vec<double>& from, i32 i, double m) {
    from(i) -= m / mw(i);
    t.pol(i) += m / mw(i);
  };
  auto move_all = [&](const Vec<double>& from, i32 i) {
    t.pol(i) += from(i);
    from(i) = 0.0;
  };

  if (w_mon <= rsmall) {
    // No droplets: from the water.
    if (w_aqp <= rsmall) return out;
    if (monomer_basis) {
      for (i32 i = 1; i <= ncomp; ++i)
        if (partitions(i)) move_all(t.aq, i);
      return out;
    }
    double sum_kw = 0.0;
    for (i32 i = 1; i <= ncomp; ++i)
      if (partitions(i)) sum_kw += k(i) * t.aq(i) * mw(i) / w_aq;
    const double phi = std::max(0.0, 1.0 - sum_kw);
    auto m = [&](i32 i, double wp) {
      const double held = t.aq(i) * mw(i);
      return bounded(k(i) * held * (wp + w_pol), (wp + w_pol) * k(i) + w_aq - wp, 0.0, held);
    };
    auto pass = [&](double wp) {
      double sum = 0.0;
      for (i32 i = 1; i <= ncomp; ++i)
        if (partitions(i)) sum += m(i, wp);
      return sum;
    };
    const double start = phi <= rsmall ? out.w_p : std::min((1.0 - phi) * w_pol / phi, out.w_p);
    const double wp = iterate(start, w_pol, pass, [](double) {});
    for (i32 i = 1; i <= ncomp; ++i)
      if (partitions(i)) move(t.aq, i, m(i, wp));
    return out;
  }

  // Droplets present.  x_d: the dispersant's mass fraction in the droplets
  // (none named: 0).
  const double x_d = dispersant ? t.mon(dispersant) * mw(dispersant) / w_mon : 0.0;
  auto dispersant_with = [&](double wp) { return x_d < 1.0 ? wp * x_d / (1.0 - x_d) : 0.0; };
  auto w_aq_of = [&](i32 i) { return w_aq > rsmall ? t.aq(i) * mw(i) / w_aq : 0.0; };
  double sum_t = 0.0;
  for (i32 i = 1; i <= ncomp; ++i)
    if (partitions(i)) {
      wmon(i) = t.mon(i) * mw(i) / w_mon;
      sum_t += k(i) * (monomer_basis ? wmon(i) : w_aq_of(i));
    }
  const double phi = std::max(0.0, 1.0 - sum_t);

  if (w_pol / (w_mon + w_pol) <= 1.1 * phi) {
    // The droplets may persist.
    double wd = 0.0;
    auto m = [&](i32 i, double wp) {
      const double held = t.mon(i) * mw(i);
      if (monomer_basis)
        return bounded(k(i) * held * (wp + w_pol), (wp + w_pol) * k(i) + w_mon - wp - wd, 0.0, held);
      return bounded(k(i) * t.aq(i) * mw(i) * (wp + w_pol), wd + w_aq, 0.0, held);
    };
    auto pass = [&](double wp) {
      double sum = 0.0;
      for (i32 i = 1; i <= ncomp; ++i)
        if (partitions(i)) sum += m(i, wp);
      return sum;
    };
    const double start = phi <= rsmall ? w_mon : std::min((1.0 - phi) * w_pol / phi, w_mon);
    wd = dispersant_with(start);
    const double wp = iterate(start, w_pol, pass, [&](double next) { wd = dispersant_with(next); });
    if ((w_mon - wp - wd) / out.w_p > 1.0e-4) {
      for (i32 i = 1; i <= ncomp; ++i)
        if (partitions(i)) move(t.mon, i, m(i, wp));
      if (dispersant) {
        const double carried = std::min(wd, t.mon(dispersant) * mw(dispersant));
        t.aq(dispersant) += carried / mw(dispersant);
        t.mon(dispersant) -= carried / mw(dispersant);
      }
      return out;
    }
  }

  // The droplets dissolve: their partitioning components into the polymer
  // phase, their dispersant into the water; then the polymer phase and the
  // water come to equilibrium with K' = K/r (r = w_aq/w_mon of the droplets)
  // on the monomer basis, K otherwise.
  double w_aq1 = w_aq;
  for (i32 i = 1; i <= ncomp; ++i)
    if (partitions(i)) {
      w_pol += t.mon(i) * mw(i);
      move_all(t.mon, i);
    }
  if (dispersant) {
    w_aq1 += t.mon(dispersant) * mw(dispersant);
    t.aq(dispersant) += t.mon(dispersant);
    t.mon(dispersant) = 0.0;
  }
  auto m = [&](i32 i, double wp) {
    const double in_water = t.aq(i) * mw(i), in_polymer = t.pol(i) * mw(i);
    double kk = k(i);
    if (monomer_basis && wmon(i) > rsmall) {
      const double r = w_aq_of(i) / wmon(i);
      if (!(r > 0.0)) return 0.0;  // none in the water: the limit of the form
      kk /= r;
    }
    return bounded(((wp + w_pol) * kk * t.aq(i) - (w_aq1 - wp) * t.pol(i)) * mw(i),
                   (wp + w_pol) * kk + w_aq1 - wp, -in_polymer, in_water);
  };
  auto pass = [&](double wp) {
    double sum = 0.0;
    for (i32 i = 1; i <= ncomp; ++i)
      if (partitions(i)) sum += m(i, wp);
    return sum;
  };
  const double wp = iterate(0.0, w_pol, pass, [](double) {});
  for (i32 i = 1; i <= ncomp; ++i)
    if (partitions(i)) move(t.aq, i, m(i, wp));
  return out;
}

// Finishing step 3: a polymer phase too small to hold its own composition
// takes the equilibrium fractions x_pol,i = (M̄ K_i / M̄_ref) x_ref,i of the
// partitioning components (reference: the droplets on the monomer basis,
// the water otherwise), the polymer the rest.  M̄, the polymer phase's mean
// molecular weight, is the fixed point of the linear map
//   M̄ ← MW_P + s·M̄,   s = Σ_i K_i x_ref,i (MW_i - MW_P) / M̄_ref,
// i.e. M̄ = MW_P / (1 - s); for s >= 1 (no fixed point) or a negative
// polymer fraction the normalised fractions stay.
void small_polymer_phase(const PhaseSplitFrame& f, const Streams& t,
                         const kinetics::ReactionItems& items, i32 polymer) {
  const i32 ncomp = host::ncomp();
  const double rsmall = host::rsmall();
  const i32 method = items.single(em::kPartitionMethod);
  const bool monomer_basis = method == 2 || method == 4;
  const Vec<double> xref = monomer_basis ? t.xmon : t.xaq;
  const double mref = (monomer_basis ? t.mon : t.aq)(t.n + 9);
  Vec<double> k(f.partition);
  const double mwp = mw(polymer);
  double s = 0.0, sum_kx = 0.0;
  if (mref > rsmall)
    for (i32 i = 1; i <= ncomp; ++i)
      if (k(i) > rsmall && i != polymer) {
        s += k(i) * xref(i) * (mw(i) - mwp) / mref;
        sum_kx += k(i) * xref(i) / mref;
      }
  if (s >= 1.0) return;
  const double mbar = mwp / (1.0 - s);
  const double rest = 1.0 - mbar * sum_kx;
  if (rest < 0.0) return;
  for (i32 i = 1; i <= ncomp; ++i)
    if (k(i) > rsmall && i != polymer) t.xpol(i) = mref > rsmall ? mbar * k(i) * xref(i) / mref : 0.0;
  t.xpol(polymer) = rest;
}

// Finishing: normalise, mean molecular weights, the report.
void finish(const Streams& t) {
  const i32 n = t.n;
  const i32 ncomp = host::ncomp();
  DVX_NORMX(t.vap.data(), t.xvap.data(), ncomp, t.vap(n + 1));
  DVX_NORMX(t.aq.data(), t.xaq.data(), ncomp, t.aq(n + 1));
  DVX_NORMX(t.mon.data(), t.xmon.data(), ncomp, t.mon(n + 1));
  DVX_NORMX(t.pol.data(), t.xpol.data(), ncomp, t.pol(n + 1));
  const std::pair<Vec<double>, Vec<double>> phases[] = {
      {t.vap, t.xvap}, {t.aq, t.xaq}, {t.mon, t.xmon}, {t.pol, t.xpol}};
  for (const auto& [stream, x] : phases) {
    double m = 0.0;
    for (i32 i = 1; i <= n; ++i) m += x(i) * mw(i);
    stream(n + 9) = m;
  }
}

void report(const Streams& t, const host::Name8& routine) {
  msg::Message m(routine, 5, 1, msg::phase_split_family());
  if (!m) return;
  m.write(R"(6X "EMULSION MODEL PHASE SPLIT: MOLE FLOWS")");
  m.write(R"(6X "SVAP" 7X "SAQU" 7X "SMON" 7X "SPOL")");
  m.print_and_restart();
  for (i32 i = 1; i <= t.n; ++i) {
    m.write("6X G11.4 3(2X G11.4)", t.vap(i) / kPerHour, t.aq(i) / kPerHour, t.mon(i) / kPerHour,
            t.pol(i) / kPerHour);
    m.print_and_restart();
  }
}

// The three variants share their preparation, flash and finishing.
void split(const PhaseSplitFrame& f, const host::Name8& routine, i32 option) {
  const Streams t(f);
  const kinetics::ReactionItems items(kinetics::PackedData::from_arrays(f.ipack, f.rpack),
                                      kinetics::emulsion_table());
  const Prepared p = prepare(f, t, items, option);
  const i32 status = flash(f, t, option == 3 ? 4 : 3);
  if (status != 0) {
    flash_failed(routine, status);
    clear_phase_streams(t);
    return;
  }
  const host::FlashResults r = host::FlashResults::last();
  const double v = p.f1 * r.vapour_fraction();
  const double liquid = p.f1 - v;

  Partition masses;
  if (option == 3) {
    Liquid l[3] = {{liquid * r.first_liquid_fraction(), 1}, {liquid * r.second_liquid_fraction(), 2}, {}};
    l[2] = {p.f1 - v - l[0].amount - l[1].amount, 3};
    // Most dispersant: the water (ties keep the lower-numbered liquid); most
    // polymer of the other two: the particles; the last: the droplets.
    int a = 0;
    for (int j = 1; j < 3; ++j)
      if (l[j].holds(r, p.dispersant) > l[a].holds(r, p.dispersant)) a = j;
    int b = a == 0 ? 1 : 0;
    for (int j = 0; j < 3; ++j)
      if (j != a && l[j].holds(r, p.polymer) > l[b].holds(r, p.polymer)) b = j;
    const int c = 3 - a - b;
    vapour_and_water(t, v, l[a], r);
    fill(t.mon, l[c], r);
    fill(t.pol, l[b], r);
  } else {
    const Liquid l1{liquid * r.first_liquid_fraction(), 1};
    const Liquid l2{p.f1 - v - l1.amount, 2};
    // The liquid holding more dispersant is the water; on a tie the second.
    const bool first_is_water = l2.holds(r, p.dispersant) < l1.holds(r, p.dispersant);
    const Liquid& water = first_is_water ? l1 : l2;
    const Liquid& organic = first_is_water ? l2 : l1;
    vapour_and_water(t, v, water, r);
    if (option == 1) {
      fill(t.pol, organic, r);
    } else {
      fill(t.mon, organic, r);
      const i32 ncomp = host::ncomp();
      for (i32 j = 1; j <= ncomp + 9; ++j) t.pol(j) = t.kept(j);
      masses = partition(f, t, items, p.dispersant);
    }
  }
  finish(t);
  if (option == 2 && p.polymer && masses.w_p > host::rsmall() && masses.w_pol / masses.w_p < 1.0e-4)
    small_polymer_phase(f, t, items, p.polymer);
  report(t, routine);
}

}  // namespace

void PPART1(const PhaseSplitFrame& f) { split(f, kPpart1, 1); }
void PPART2(const PhaseSplitFrame& f) { split(f, kPpart2, 2); }
void PPART3(const PhaseSplitFrame& f) { split(f, kPpart3, 3); }

void PPART(const PhaseSplitFrame& f) {
  switch (f.option) {
    case 1:
      return PPART1(f);
    case 2:
      return PPART2(f);
    case 3:
      return PPART3(f);
    default:
      // No split: empty phase streams rather than those of an earlier call.
      return clear_phase_streams(Streams(f));
  }
}

}  // namespace trv::emulsion
