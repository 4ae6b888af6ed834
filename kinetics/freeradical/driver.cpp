// FRA01: the free-radical driver.
//
// The reacting phase is the stream's liquid (or its vapour when the stream
// is all vapour); its volumetric flow Q = F·Vm turns the stream's flows into
// concentrations C = x/Vm and the polymer's attribute flows into
// concentrations (attribute/Q).  The mechanism's volumetric rates times the
// reactor volume V of that phase give the host's rates.
#include "kinetics/freeradical/driver.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "components/attributes.h"
#include "host/corvik.h"
#include "host/wendal.h"
#include "kinetics/framework/crxemv.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/framework/polymer_attributes.h"
#include "kinetics/framework/reacting_phase.h"
#include "kinetics/framework/reaction_set.h"
#include "kinetics/freeradical/gel_effect.h"
#include "kinetics/freeradical/mechanism.h"
#include "kinetics/freeradical/rate_keys.h"
#include "runtime/format.h"
#include "runtime/message.h"

namespace trv::freeradical {

constinit DriverState fra01_state{};

namespace {

namespace fr = kinetics::fr;
using kinetics::RealArray;
using kinetics::ReactionItems;

constexpr host::Name8 kFra01 = host::name8("FRA01");
constexpr int kSummaryValues = 60;

// Gel slots: the groups of rate parameters a gel-effect factor multiplies.
enum GelSlot : int {
  kGelInitiation = 1,   // k0 of INIT-DEC and INIT-CAT
  kGelEfficiency = 2,   // initiator efficiencies
  kGelPropagation = 3,  // k0 of INIT-SP, CHAIN-INI and PROPAGATION
  kGelTransferMonomer = 4,
  kGelTransferPolymer = 5,
  kGelTransferAgent = 6,
  kGelTransferSolvent = 7,
  kGelTermination = 8,  // k0 of TERM-DIS and TERM-COMB
};
// The gel slot multiplying each reaction type's k0 (0: none).
constexpr std::array<int, fr::kTypes + 1> kGelSlotOfType = {
    0,                    kGelInitiation,      kGelInitiation,      kGelPropagation,
    kGelPropagation,      kGelPropagation,     kGelTransferMonomer, kGelTransferPolymer,
    kGelTransferAgent,    kGelTransferSolvent, 0,                   kGelTermination,
    kGelTermination,      0,                   0};

constexpr bool on(i32 s) { return s == 1; }


// The classes whose concentrations and rates the driver sums and returns:
// the seven species lists, then the polymer.
struct SpeciesClass {
  int list_word;
  i32 offset;
  i32 count;
};

using kinetics::PolymerAttributes;

// A required attribute the polymer lacks: the call ends without rates.
constexpr kinetics::MissingAttributeText kMissingAttribute[] = {
    {1,
     "6X \"**ERROR - THE ZEROTH MOMENT ATTRIBUTE MUST BE \" \"DEFINED FOR THE POLYMER \""
     " / 17X \" COMPONENT. \" \"PLEASE UPDATE THE INPUT FILE AND TRY AGAIN.\""},
    {3,
     "6X \"**ERROR - THE SFLOW ATTRIBUTE MUST BE \" \"DEFINED FOR THE POLYMER \""
     " / 17X \" COMPONENT. \" \"PLEASE UPDATE THE INPUT FILE AND TRY AGAIN.\""},
    {4,
     "6X \"**ERROR - THE LSFLOW ATTRIBUTE MUST BE DEFINED FOR\" \" THE POLYMER \""
     " / 17X \" COMPONENT. PLEASE UPDATE THE\" \" INPUT FILE AND TRY AGAIN.\""},
    {5,
     "6X \"**ERROR - THE LEFLOW ATTRIBUTE MUST BE DEFINED FOR\" \" THE POLYMER \""
     " / 17X \" COMPONENT. PLEASE UPDATE THE\" \" INPUT FILE AND TRY AGAIN.\""},
};
void missing_attribute(i32 number) {
  kinetics::missing_attribute(kFra01, number, kMissingAttribute);
}

// Rate parameters of one reaction type: K0, EACT, VACT and TREF arrays.
struct RateArrays {
  RealArray k0, eact, vact, tref;
  RateArrays(const ReactionItems& items, int type)
      : k0(items.reals(fr::kRate[static_cast<std::size_t>(type)].k0)),
        eact(items.reals(fr::kRate[static_cast<std::size_t>(type)].eact)),
        vact(items.reals(fr::kRate[static_cast<std::size_t>(type)].vact)),
        tref(items.reals(fr::kRate[static_cast<std::size_t>(type)].tref)) {}
};

}  // namespace

DriverWork DriverWork::from(const kinetics::KineticsArgs& k, const kinetics::WorkOffsets& w) {
  DriverWork d;
  auto r = [&](i32 n) { return k.real_vector(w, n); };
  auto i = [&](i32 n) { return k.int_vector(w, n); };
  d.conc = r(1);
  for (int j = 0; j < 7; ++j) d.mech[j] = r(2 + j);
  d.species_rate = r(9);
  d.mw = r(10);
  d.eff = r(11);
  d.sflow_rate = r(12);
  d.lsflow_rate = r(13);
  d.leflow_rate = r(14);
  for (int j = 0; j < 3; ++j) d.order[j] = r(15 + j);
  d.k0 = r(18);
  d.eact = r(19);
  d.vact = r(20);
  d.k = r(21);
  d.sf = r(22);
  d.ls = r(23);
  d.pm = r(24);
  d.f = r(25);
  d.g = r(26);
  d.phi = r(27);
  d.x = r(28);
  d.idx = i(29);
  d.nu = i(30);
  d.packed = i(31);
  d.segpos = i(32);
  d.tref = r(33);
  return d;
}

void FRA01(const kinetics::KineticsArgs& k, const DriverPacked& packed, const DriverWork& w,
           const DriverCounts& n) {
  auto& st = fra01_state;
  const double rsmall = host::rsmall();
  const double rmiss = host::rmiss();
  const i32 imiss = host::imiss();
  const i32 ncc = k.n_components();
  const auto s = k.stream_vector();
  const ReactionItems items(kinetics::PackedData::from_arrays(packed.ipack, packed.rpack),
                            kinetics::free_radical_table());
  const i32 m = n.m;

  // 1. Entry values.
  const double t = s.temperature();
  const double p = s.pressure();
  const i32 s1 = items.single(fr::kAllLiveQuasiSteady);
  const i32 s2 = items.single(fr::kLiveEndsQuasiSteady);
  const i32 s3 = items.single(fr::kLiveSegmentsAlgebraic);
  const i32 s4 = items.single(fr::kLiveSecondMomentAlgebraic);
  const double base3 = items.rpack_scalar(fr::kInitSpThirdBase);
  kinetics::crxemv.emulsion_flag = 0;
  kinetics::crxemv.phase_mode = 0;  // free-radical driver

  // 2. Gel-effect entries.
  const GelEntries gel = gel_entries(
      items, {fr::kGelSlot, fr::kGelCorrelation, fr::kGelParametersGiven, fr::kGelParameters});

  // 3. User values: the monomer weights of the weighted propagation rate
  // (only the user reals before the last one are used) and the print
  // interval.
  const i32 nureal = *k.n_user_reals;
  if (nureal >= 1) {
    const auto ureal = k.user_real_values();
    for (i32 j = 1; j <= m && j <= DriverState::kMaxMonomerWeights; ++j) {
      const double wj = j < nureal ? ureal(j) : 0.0;
      st.weights[j - 1] = wj >= rmiss ? 0.0 : wj;
    }
  }
  i32 interval = kDefaultPrintInterval;
  if (*k.n_user_ints >= 1 && k.user_ints[0] != 0 && k.user_ints[0] < imiss)
    interval = k.user_ints[0];
  CVK_CAUPDT(k.stream, k.substream[0], k.substream[1], k.substream[2]);
  const i32 cp = items.single(fr::kPolymer);
  const bool polymer_listed = cp >= 1 && cp <= ncc;
  const PolymerAttributes pa(cp);

  // 4. The reacting phase: its molar volume Vm, reactor volume V, molar
  // flow F and mole fractions x.
  const kinetics::ReactingPhase phase = kinetics::reacting_phase(k, w.x, w.packed);
  const double vm = phase.vm, volume = phase.volume, flow = phase.flow;

  // 5. Flows of the reacting phase.
  const double q = flow * vm;  // volumetric flow
  const double fp = polymer_listed ? s.flow(cp) : 0.0;
  const double mw_cp = polymer_listed ? host::molecular_weight(cp) : 0.0;
  double mwp = mw_cp;  // the polymer's number-average molecular weight
  if (fp >= rsmall && pa.mwn) {
    const double v = pa.mwn.in_stream(Vec<double>(k.stream), 1);
    if (v >= rsmall && v < rmiss) mwp = v;
  }
  const double mass_p = fp * mw_cp;
  const double chains = mwp > rsmall ? mass_p / mwp : fp;
  double true_flow = chains, mass = 0.0;
  for (i32 c = 1; c <= ncc; ++c) {
    if (c != cp) true_flow += flow * w.x(c);
    mass += flow * w.x(c) * host::molecular_weight(c);
  }
  const double mw_mean = true_flow > rsmall ? mass / true_flow : s.mean_molecular_weight();

  // 6. Species vector: components, molecular weights, concentrations.
  const SpeciesLayout at(SpeciesCounts{n.ni, n.nc, n.nx, n.m, n.na, n.ns, n.nh});
  const SpeciesClass classes[] = {
      {fr::kInitiators, at.ini, n.ni}, {fr::kCatalysts, at.cat, n.nc},
      {fr::kPartners, at.par, n.nx},   {fr::kMonomers, at.mon, n.m},
      {fr::kAgents, at.agt, n.na},     {fr::kSolvents, at.sol, n.ns},
      {fr::kInhibitors, at.inh, n.nh},
  };
  for (i32 e = 1; e <= at.pol; ++e) w.conc(e) = 0.0;
  const auto monomers = items.list(fr::kMonomers);
  const auto segment_of = items.ints(fr::kSegmentOfMonomer);
  auto mon = [&](i32 j) -> i32 { return monomers(j); };
  // A monomer's segment, or 0 when the map leaves it unset.
  auto seg = [&](i32 j) -> i32 { return kinetics::mapped_segment(segment_of(mon(j))); };
  double mass_m = 0.0;
  for (const auto& cl : classes) {
    const auto list = items.list(cl.list_word);
    for (i32 i = 1; i <= cl.count; ++i) {
      const i32 c = list(i);
      w.idx(cl.offset + i) = c;
      w.mw(cl.offset + i) = host::molecular_weight(c);
      if (vm > rsmall) w.conc(cl.offset + i) = w.x(c) / vm;
      if (cl.list_word == fr::kMonomers) mass_m += s.flow(c) * host::molecular_weight(c);
    }
  }
  for (i32 j = 1; j <= m; ++j) {
    w.idx(at.seg + j) = segment_of(mon(j));
    w.mw(at.seg + j) = seg(j) >= 1 ? host::molecular_weight(seg(j)) : 0.0;
  }
  w.idx(at.pol) = cp;
  w.mw(at.pol) = mw_cp;
  if (vm > rsmall && polymer_listed) w.conc(at.pol) = w.x(cp) / vm;

  // 7, 8. Class sums, mass fractions and the gel-effect variable X, the
  // polymer mass fraction of the reacting phase.
  double class_conc[8] = {}, class_mass[8] = {};
  for (int c = 0; c < 7; ++c)
    for (i32 i = 1; i <= classes[c].count; ++i) {
      class_conc[c] += w.conc(classes[c].offset + i);
      class_mass[c] += w.conc(classes[c].offset + i) * w.mw(classes[c].offset + i);
    }
  class_conc[7] = w.conc(at.pol);
  class_mass[7] = w.conc(at.pol) * w.mw(at.pol);
  const double density = q > rsmall ? mass / q : 0.0;
  double mass_fraction[8] = {}, x_gel = 0.0;
  if (density > rsmall) {
    for (int c = 0; c < 8; ++c) mass_fraction[c] = class_mass[c] / density;
    x_gel = class_mass[7] / density;
  }
  const double conversion = mass_p + mass_m > rsmall ? mass_p / (mass_p + mass_m) : 0.0;

  // 9. Gel-effect factors.
  double gf[kGelSlots + 1] = {};
  const GelCallerArgs caller{k.stream,        k.substream[0], k.substream[1], k.substream[2],
                             k.n_user_ints,   k.user_ints,    k.n_user_reals, k.user_reals,
                             k.user_value_10, k.property_option, k.user_value_9, k.ncc,
                             packed.lipack,   packed.ipack,   packed.lrpack,  packed.rpack};
  gel_factors(gel, items.data(), x_gel, st.gel_print, caller, st.gel_parameters, gf);

  // 10. Rate entries, type by type in the mechanism's block order, each
  // reading the element each_reaction keys it by (the reaction-data report
  // walks the same keys).
  {
    i32 e = 0;
    const RealArray dec_eff = items.reals(fr::kInitDecEfficiency);
    const RealArray cat_eff = items.reals(fr::kInitCatEfficiency);
    const auto dec_nu = items.ints(fr::kInitDecRadicals);
    const auto cat_nu = items.ints(fr::kInitCatRadicals);
    for (int type = 1; type <= fr::kTypes; ++type) {
      const RateArrays r(items, type);
      const int slot = kGelSlotOfType[static_cast<std::size_t>(type)];
      const double factor = slot != 0 ? gf[slot] : 1.0;
      each_reaction(items, type, [&](const RateKey& key) {
        ++e;
        w.k0(e) = r.k0(key.element) * factor;
        w.eact(e) = r.eact(key.element);
        w.vact(e) = r.vact(key.element);
        w.tref(e) = r.tref(key.element);
        if (type == 1) {
          w.eff(e) = dec_eff(key.element) * gf[kGelEfficiency];
          w.nu(e) = dec_nu(key.element);
        } else if (type == 2) {
          w.eff(e) = cat_eff(key.element) * gf[kGelEfficiency];
          w.nu(e) = cat_nu(key.element);
        }
      });
    }

    for (int o = 0; o < 3; ++o) {
      const RealArray order = items.reals(fr::kInitSpOrder[static_cast<std::size_t>(o)]);
      for (i32 j = 1; j <= m; ++j) w.order[o](j) = order(mon(j));
    }
  }

  // 11. The polymer's state as concentrations.  A monomer whose segment is
  // not in the segment list has no attribute element: it reads nothing and
  // contributes no polymer segments, live segments or live ends.
  const Vec<double> sv(k.stream);
  auto per_q = [&](double v) { return q > rsmall ? v / q : 0.0; };
  if (!pa.zmom) return missing_attribute(1);
  const double mu0 = per_q(pa.zmom.in_stream(sv, 1));
  if (pa.smom) st.mu2 = per_q(pa.smom.in_stream(sv, 1));
  if (pa.tmom) st.mu3 = per_q(pa.tmom.in_stream(sv, 1));
  double sum_sf = 0.0, sum_ls = 0.0, sum_p = 0.0;
  for (i32 j = 1; j <= m; ++j) {
    const i32 kj = w.segpos(j);
    if (!pa.sflow) return missing_attribute(3);
    w.sf(j) = kj >= 1 ? per_q(pa.sflow.in_stream(sv, kj)) : 0.0;
    if (!pa.lsflow && !on(s1) && !on(s3)) return missing_attribute(4);
    w.ls(j) = pa.lsflow && kj >= 1 ? per_q(pa.lsflow.in_stream(sv, kj)) : 0.0;
    if (!pa.leflow && !on(s1) && !on(s2)) return missing_attribute(5);
    w.pm(j) = pa.leflow && kj >= 1 ? per_q(pa.leflow.in_stream(sv, kj)) : 0.0;
    sum_sf += w.sf(j);
    sum_ls += w.ls(j);
    sum_p += w.pm(j);
  }
  double lam2 = pa.lsmom ? per_q(pa.lsmom.in_stream(sv, 1)) : 0.0;
  // The live state as the stream carries it.  When the switches make a
  // quantity algebraic the mechanism solves it, but may keep what it is
  // given (no termination and no inhibition leave λ0 as passed): every
  // value handed over is defined.
  double lam0 = pa.lzmom ? per_q(pa.lzmom.in_stream(sv, 1)) : sum_p;
  double lam1 = pa.lfmom ? per_q(pa.lfmom.in_stream(sv, 1)) : sum_ls;
  for (i32 j = 1; j <= m; ++j) {
    const i32 kj = w.segpos(j);
    w.phi(j) = pa.lefrac && kj >= 1 ? static_cast<double>(pa.lefrac.in_stream(sv, kj))
               : sum_p > rsmall     ? w.pm(j) / sum_p
                                    : 0.0;
    w.g(j) = pa.lsfrac && kj >= 1 ? static_cast<double>(pa.lsfrac.in_stream(sv, kj))
             : sum_ls > rsmall    ? w.ls(j) / sum_ls
                                  : 0.0;
    w.f(j) = pa.sfrac && kj >= 1 ? static_cast<double>(pa.sfrac.in_stream(sv, kj))
             : sum_sf > rsmall   ? w.sf(j) / sum_sf
                                 : 0.0;
  }

  // 12. The mechanism.
  i32 nrate = 0;
  double primary = 0.0, dzmom = 0.0, dsmom = 0.0, dtmom = 0.0, rlcb = 0.0, rscb = 0.0,
         dlsmom = 0.0, rtc = 0.0, rtd = 0.0, rz = 0.0, ri = 0.0, rsp = 0.0, rtrm = 0.0, rtra = 0.0,
         rtrs = 0.0, rb = 0.0, wtd = 0.0, wtrm = 0.0, wtra = 0.0, wtrs = 0.0, wz = 0.0, wb = 0.0,
         wtc = 0.0;
  const double unused = 0.0;
  const i32 npolymer = 1;
  FRMECH(t, p, mu0, sum_sf, st.mu2, st.mu3, lam0, lam1, lam2, &w.f(1), &w.sf(1), &w.g(1),
         &w.ls(1), &w.phi(1), &w.pm(1), ncc, &w.species_rate(1), n.ni, n.nc, n.nx, m, n.na, n.ns,
         n.nh, npolymer, n.nseg, nrate, &w.conc(1), &w.mw(1), &w.k0(1), &w.eact(1), &w.vact(1),
         s1, s2, s3, s4, primary, &w.nu(1), &w.eff(1), &w.order[0](1), &w.order[1](1),
         &w.order[2](1), base3, &w.k(1), &w.mech[0](1), &w.mech[1](1), &w.mech[2](1),
         &w.mech[3](1), &w.mech[4](1), &w.mech[5](1), &w.mech[6](1), dzmom, dsmom, dtmom, rlcb,
         rscb, &w.sflow_rate(1), &w.lsflow_rate(1), &w.leflow_rate(1), dlsmom, mwp, rtc, rtd, rz,
         ri, rsp, rtrm, rtra, rtrs, rb, interval, unused, unused, unused, unused, unused, wtd,
         wtrm, wtra, wtrs, wz, wb, wtc, &w.tref(1));

  // 13. Component rates, kmol/s: the polymer's in segment moles.
  const auto rates = k.component_rate_vector();
  for (i32 c = 1; c <= ncc; ++c) rates(c) = 0.0;
  for (const auto& cl : classes)
    for (i32 i = 1; i <= cl.count; ++i)
      rates(w.idx(cl.offset + i)) += volume * w.species_rate(cl.offset + i);
  if (polymer_listed) rates(cp) += volume * w.species_rate(at.pol) * mwp / mw_cp;

  // 14. Attribute rates, and the quasi-steady live attributes written into
  // the stream instead.
  const auto attr_rates = k.attribute_rate_vector();
  attr_rates.clear();
  const Vec<double> ar(k.attribute_rates);
  if (pa.zmom) pa.zmom.in_rates(ar, 1) = volume * dzmom;
  if (pa.smom) pa.smom.in_rates(ar, 1) = volume * dsmom;
  if (pa.tmom) pa.tmom.in_rates(ar, 1) = volume * dtmom;
  if (pa.lcb) pa.lcb.in_rates(ar, 1) = volume * rlcb;
  if (pa.scb) pa.scb.in_rates(ar, 1) = volume * rscb;
  if (pa.lsmom) {
    if (on(s1) || on(s4)) pa.lsmom.in_stream(sv, 1) = q * lam2;
    else pa.lsmom.in_rates(ar, 1) = volume * dlsmom;
  }
  for (i32 j = 1; j <= m; ++j) {
    const i32 kj = w.segpos(j);
    if (kj < 1) continue;  // no element of its own
    if (pa.sflow) pa.sflow.in_rates(ar, kj) = volume * w.sflow_rate(j);
    if (pa.lsflow) {
      if (on(s1) || on(s3)) pa.lsflow.in_stream(sv, kj) = q * w.ls(j);
      else pa.lsflow.in_rates(ar, kj) = volume * w.lsflow_rate(j);
    }
    if (pa.leflow) {
      if (on(s1) || on(s2)) pa.leflow.in_stream(sv, kj) = q * w.pm(j);
      else pa.leflow.in_rates(ar, kj) = volume * w.leflow_rate(j);
    }
  }

  // 15. Rate summaries.
  k.rate_summary[0][0] = wtd + wtrm + wtra + wtrs + wz + wb;
  k.rate_summary[1][0] = wtc;
  const host::Mat<double> rp(&w.mech[4](1), m);
  double mass_rp = 0.0, sum_rp = 0.0, weighted_rp = 0.0;
  for (i32 rm = 1; rm <= m; ++rm)
    for (i32 j = 1; j <= m; ++j) {
      mass_rp += rp(rm, j) * w.mw(at.mon + j);
      sum_rp += rp(rm, j);
      weighted_rp += (j <= DriverState::kMaxMonomerWeights ? st.weights[j - 1] : 0.0) * rp(rm, j);
    }
  k.rate_summary[2][0] = mass_rp;
  k.rate_summary[3][0] = volume * mass_rp;
  if (pa.dpn) {
    const double d = pa.dpn.in_stream(sv, 1);
    if (d > 0.0) {
      *k.dpn = d;
      *k.mw_over_dpn = mwp / d;
    }
  }
  *k.polymer = cp;

  // 16. Summary values.
  const i32 nsum = *k.n_summary;
  if (nsum > 0 && nsum < imiss) {
    double v[kSummaryValues] = {conversion, sum_rp, weighted_rp, q, true_flow, volume,
                                rtc, rtd, rz, ri, rsp, rtrm, rlcb, rtra, rtrs, rb, rscb};
    for (int c = 0; c < 8; ++c) {
      v[17 + c] = class_conc[c];
      v[25 + c] = mass_fraction[c];
    }
    v[33] = s.state_value_8();
    const auto out = k.summary_values();
    for (i32 e = 1; e <= std::min(nsum, kSummaryValues); ++e) out(e) = v[e - 1];
  }

  // 17. Diagnostic listing every interval-th call.
  if (++st.calls != interval) return;
  st.calls = 0;
  const i32 unit = host::history_unit();
  rt::write(unit,
            "/ 3X \"TIME (RESIDENCE TIME)  = \" E13.5"
            " / 3X \"REACTING PHASE AVERAGE MOLECULAR WEIGHT  = \" E13.5"
            " / 3X \"REACTING PHASE VOLUME = \" E13.5",
            *k.time, mw_mean, q);
  rt::write(unit,
            "3X \"COMPONENT INFORMATION \""
            " / 3X \"COMPONENT       KMOLES       MOL WEIGHT      MASS (KG)      MOL CONC.\"");
  constexpr const char* kRow = "3X A8 T17 E13.5 2X E13.5 2X E13.5 2X E13.5";
  if (monomers.start() != 0 && m >= 1) {
    const i32 c = mon(1);
    const double mwc = host::molecular_weight(c);
    rt::write(unit, kRow, "MONOMER ", s.flow(c), mwc, s.flow(c) * mwc, w.conc(at.mon + 1));
  }
  if (n.npolymer != 0) rt::write(unit, kRow, "POLYMER ", chains, mwp, mass_p, w.conc(at.pol));
  const auto solvents = items.list(fr::kSolvents);
  if (solvents.start() != 0 && n.ns >= 1) {
    const i32 c = solvents(1);
    const double mwc = host::molecular_weight(c);
    rt::write(unit, kRow, "SOLVENT ", s.flow(c), mwc, s.flow(c) * mwc, w.conc(at.sol + 1));
  }
  rt::write(unit, "3X \"TERMINATION GEL EFFECT  = \" E13.5", gf[kGelTermination]);
}

}  // namespace trv::freeradical
