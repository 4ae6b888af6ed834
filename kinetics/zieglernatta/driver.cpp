// ZNA01: the Ziegler-Natta driver, reactor state and rate-parameter gather.
//
// The reacting phase's volumetric flow Q = F·Vm turns the stream's flows
// into concentrations (C = x/Vm) and the polymer's and catalysts' attribute
// flows into concentrations (attribute/Q, kmol/m3): live chains, live and
// bulk segments by end type and the bulk moments per site type, potential,
// vacant and inhibited sites per catalyst.
#include "kinetics/zieglernatta/driver.h"

#include "components/attributes.h"
#include "host/corvik.h"
#include "host/vantry.h"
#include "host/wendal.h"
#include "kinetics/framework/polymer_attributes.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/framework/reacting_phase.h"
#include "kinetics/framework/reaction_set.h"
#include "kinetics/zieglernatta/kinds.h"
#include "kinetics/zieglernatta/mechanism.h"
#include "runtime/message.h"

namespace trv::zieglernatta {

constinit DriverState zna01_state{};

namespace {

namespace zn = kinetics::zn;
using kinetics::RealArray;
using kinetics::ReactionItems;

constexpr host::Name8 kZna01 = host::name8("ZNA01");

constexpr host::Name8 kPolymerAttributeNames[] = {
    host::name8("DPN"),    host::name8("MWN"),     host::name8("SZMOM"),   host::name8("SSMOM"),
    host::name8("STMOM"),  host::name8("SSFLOW"),  host::name8("LSSMOM"),  host::name8("LSSFLOW"),
    host::name8("LSEFLOW"), host::name8("SLCB"),   host::name8("SATFLOW"),
};
constexpr host::Name8 kCatalystAttributeNames[] = {
    host::name8("CPSFLOW"), host::name8("CVSFLOW"), host::name8("CISFLOW"), host::name8("CDSFLOW")};

// Summary values the host keeps room for.
constexpr i32 kSummaryCapacity = 60;

// The driver's messages.  Each ends the call without outputs, printed or not.
void report(i32 number, const char* lines) {
  msg::issue(kZna01, 1, number, msg::kinetics_core_family(), lines);
}
constexpr kinetics::MissingAttributeText kMissingAttribute[] = {
    {1,
     "6X \"**ERROR - THE ZEROTH MOMENT ATTRIBUTE MUST BE \" \"DEFINED FOR THE POLYMER \""
     " / 17X \" COMPONENT. \" \"PLEASE UPDATE THE INPUT FILE AND TRY AGAIN.\""},
    {3,
     "6X \"**ERROR - THE SSFLOW ATTRIBUTE MUST BE \" \"DEFINED FOR THE POLYMER \""
     " / 17X \" COMPONENT. \" \"PLEASE UPDATE THE INPUT FILE AND TRY AGAIN.\""},
    {4,
     "6X \"**ERROR - THE LSSFLOW ATTRIBUTE MUST BE DEFINED FOR\" \" THE POLYMER \""
     " / 17X \" COMPONENT. PLEASE UPDATE THE\" \" INPUT FILE AND TRY AGAIN.\""},
    {5,
     "6X \"**ERROR - THE LSEFLOW ATTRIBUTE MUST BE DEFINED FOR\" \" THE POLYMER \""
     " / 17X \" COMPONENT. PLEASE UPDATE THE\" \" INPUT FILE AND TRY AGAIN.\""},
};
void missing_attribute(i32 number) {
  kinetics::missing_attribute(kZna01, number, kMissingAttribute);
}
void more_than_one_tdb_segment() {
  report(1,
         "6X \"**ERROR - THIS VERSION ONLY SUPPORTS ONE TDBS\" \"EGMENT FOR TDB POLYMER\""
         " / 17X \"-IZATION. PLEASE \" \"UPDATE THE INPUT FILE AND TRY AGAIN.\"");
}
// More site types, catalysts or monomers than the fixed storage holds.
bool beyond_capacity(const Counts& n) {
  if (n.nsite <= kMaxSites && n.ncat <= kMaxCatalysts && n.nmon <= kMaxMonomers) return false;
  report(6,
         "6X \"**ERROR - THIS VERSION ONLY SUPPORTS 10 SITE TYPES, \" \"10 CATALYSTS\""
         " / 17X \"AND 20 MONOMERS. PLEASE \" \"UPDATE THE INPUT FILE AND TRY AGAIN.\"");
  return true;
}

// Every kind's K0, EACT, ORD, TREF (and the TDB fraction of kinds 8 to 15)
// copied from its dense arrays into one compact entry per combination;
// VNT_USRZNX word k the first entry of kind k, word 30 their number.
void gather_rate_parameters(const ReactionItems& items, const KindWalker& walker, const Counts& n,
                            const DriverWork& w) {
  i32 next = 1;
  for (int code = 1; code <= kKinds; ++code) {
    const auto& kw = words(code);
    const i32 declared = kw.count != 0 ? static_cast<i32>(items.single(kw.count)) : 0;
    if (!laid_out(code, declared, n)) continue;
    VNT_USRZNX[code - 1] = next;
    if (!condition_holds(code, n)) continue;
    const RealArray k0 = items.reals(kw.k0), eact = items.reals(kw.eact),
                    ord = items.reals(kw.ord), tref = items.reals(kw.tref);
    const bool fourth = kw.fourth != 0;
    const RealArray fraction = items.reals(fourth ? kw.fourth : kw.k0);
    next += walker.walk(code, next, [&](const Combination& c) {
      w.k0(c.entry) = k0(c.element);
      w.eact(c.entry) = eact(c.element);
      w.ord(c.entry) = ord(c.element);
      w.tref(c.entry) = tref(c.element);
      if (fourth) w.tdb_fraction(c.entry) = fraction(c.element);
    });
  }
  VNT_USRZNX[kKinds] = next - 1;
}


// The mechanism's arguments from the driver's.
MechanismArgs mechanism_args(const DriverArgs& a, DriverState& st) {
  const DriverWork& w = a.work;
  MechanismArgs m{};
  m.t = st.t;
  m.p = st.p;
  m.ncc = a.host.n_components();
  m.conc = w.conc;
  m.species_rate = w.species_rate;
  m.mw = w.mw;
  m.n = a.n;
  m.mw_polymer = st.mw_polymer;
  m.live_ends = w.live_ends;
  m.live_segments = w.live_segments;
  m.live_second = w.live_second;
  m.bulk_zeroth = w.bulk_zeroth;
  m.bulk_segments = w.bulk_segments;
  m.bulk_second = w.bulk_second;
  m.bulk_third = w.bulk_third;
  m.end_fraction = w.end_fraction;
  m.k = w.k;
  m.k0 = w.k0;
  m.eact = w.eact;
  m.ord = w.ord;
  m.live_end_rate = w.live_end_rate;
  m.live_segment_rate = w.live_segment_rate;
  m.live_second_rate = w.live_second_rate;
  m.bulk_zeroth_rate = w.bulk_zeroth_rate;
  m.bulk_segment_rate = w.bulk_segment_rate;
  m.bulk_second_rate = w.bulk_second_rate;
  m.bulk_third_rate = w.bulk_third_rate;
  m.potential = w.potential;
  m.vacant = w.vacant;
  m.inhibited = w.inhibited;
  m.active = w.active;
  m.user_sites_43 = w.user_sites_48;
  m.vacant_per_site = w.vacant_per_site;
  m.inhibited_per_site = w.inhibited_per_site;
  m.unused_46 = w.mechanism_51;
  m.potential_rate = w.potential_rate;
  m.vacant_rate = w.vacant_rate;
  m.inhibited_rate = w.inhibited_rate;
  m.dead_site_rate = w.dead_site_rate;
  m.user_sites_51 = w.user_sites_56;
  m.termination_frequency = w.termination_frequency;
  m.propagation_rate = w.propagation_rate;
  m.live_chains = w.live_chains;
  for (int j = 0; j < 17; ++j) m.site_summary[j] = w.site_summary[j];
  m.atactic_rate = w.atactic_rate;
  m.unused_73 = w.mechanism_67;
  m.lcb_rate = w.lcb_rate;
  m.unused_75 = w.mechanism_69;
  m.unused_76 = w.mechanism_70;
  m.tdb_fraction = w.tdb_fraction;
  m.tdb_conc = Vec<double>(st.tdb_conc);
  m.tdb_rate = Vec<double>(st.tdb_rate);
  m.tref = w.tref;
  m.site_parameters = a.site_parameters;
  return m;
}

// The rate output: component rates, attribute rates, the summary, the user
// areas, the per-site summaries and the degree of polymerization, each rate
// of the mechanism times the reacting volume V.
void write_rates(const DriverArgs& a, const SpeciesLayout& at, const attr::Attribute (&pa)[11],
                 const DriverState& st) {
  const kinetics::KineticsArgs& k = a.host;
  const DriverWork& w = a.work;
  const Counts& n = a.n;
  const double v = st.volume;
  const i32 ncc = k.n_components();
  const Vec<double> sv(k.stream);

  // Component rates: every class but the segment entries and the TDB
  // segments; the polymer's by mass (its rate is in chains of MWpol).
  const Vec<double> rates = k.component_rate_vector();
  for (i32 c = 1; c <= ncc; ++c) rates(c) = 0.0;
  auto add = [&](i32 from, i32 count) {
    for (i32 j = from + 1; j <= from + count; ++j) {
      const i32 c = w.species(j);
      if (c >= 1 && c <= ncc) rates(c) += v * w.species_rate(j);
    }
  };
  add(at.cat, n.ncat);
  add(at.cocat, n.ncocat);
  add(at.mon, n.nmon);
  add(at.agent, n.nagent);
  add(at.sol, n.nsol);
  add(at.poison, n.npois);
  add(at.byp, n.nbyp);
  add(at.h2, n.nh2);
  const i32 cp = w.species(at.polymer());
  if (cp >= 1 && cp <= ncc) {
    const double mwc = host::molecular_weight(cp);
    if (mwc > 0.0) rates(cp) += v * w.species_rate(at.polymer()) * st.mw_polymer / mwc;
  }
  add(at.donor, n.nedon);
  add(at.former, n.nl);

  // Attribute rates.  A segment the segment list lacks gets none.
  const auto ar = k.attribute_rate_vector();
  ar.clear();
  const i32 tdb_position = n.ntdb >= 1 ? static_cast<i32>(w.tdb_segment(1)) : 0;
  for (i32 s = 1; s <= n.nsite; ++s) {
    for (i32 i = 1; i <= n.nmon; ++i) {
      const i32 pos = w.monomer_segment(i);
      if (pos < 1) continue;
      const i32 e = (s - 1) * n.nseg + pos, si = (s - 1) * n.nmon + i;
      if (pa[kLseflow]) ar(pa[kLseflow], e) = v * w.live_end_rate(si);
      if (pa[kLssflow]) ar(pa[kLssflow], e) = v * w.live_segment_rate(si);
      if (pa[kSsflow]) ar(pa[kSsflow], e) = v * w.bulk_segment_rate(si);
    }
    if (pa[kSsflow] && tdb_position >= 1) ar(pa[kSsflow], (s - 1) * n.nseg + tdb_position) = v * st.tdb_rate[s - 1];
    auto per_site = [&](int attribute, const Vec<double>& rate) {
      if (pa[attribute]) ar(pa[attribute], s) = v * rate(s);
    };
    per_site(kSlcb, w.lcb_rate);
    per_site(kSzmom, w.bulk_zeroth_rate);
    per_site(kSsmom, w.bulk_second_rate);
    per_site(kLssmom, w.live_second_rate);
    per_site(kStmom, w.bulk_third_rate);
    per_site(kSatflow, w.atactic_rate);
  }
  const auto catalysts = ReactionItems(a.packed.data(), kinetics::ziegler_natta_table()).list(zn::kCatalysts);
  for (i32 c = 1; c <= n.ncat; ++c) {
    attr::Attribute ca[4];
    for (int j = 0; j < 4; ++j) ca[j] = attr::locate(catalysts(c), kCatalystAttributeNames[j]);
    if (ca[kCpsflow]) ar(ca[kCpsflow], 1) = v * w.potential_rate(c);
    if (ca[kCdsflow]) ar(ca[kCdsflow], 1) = v * w.dead_site_rate(c);
    for (i32 s = 1; s <= n.nsite; ++s) {
      const i32 e = (s - 1) * n.ncat + c;
      if (ca[kCvsflow]) ar(ca[kCvsflow], s) = v * w.vacant_rate(e);
      if (ca[kCisflow]) ar(ca[kCisflow], s) = v * w.inhibited_rate(e);
    }
  }

  // The summary: seven values; a longer request gets zeros after them (up
  // to the sixty the host keeps).
  double total_propagation = 0.0;
  for (i32 p = 1; p <= n.nmon * n.nsite * n.nmon; ++p) total_propagation += w.propagation_rate(p);
  const double summary[7] = {st.polymer_mass_fraction, total_propagation, st.q, st.true_flow,
                             st.mean_mw, st.monomer_mass_flow, st.polymer_mass_flow};
  const i32 requested = *k.n_summary;
  if (requested > 0 && requested < host::imiss()) {
    const auto out = k.summary_values();
    for (i32 i = 1; i <= requested && i <= kSummaryCapacity; ++i) out(i) = i <= 7 ? summary[i - 1] : 0.0;
  }

  // The user areas: the species' component numbers, Vm, Q and V.
  const i32 np = ncc < kSnapshotSpecies ? ncc : kSnapshotSpecies;
  for (i32 p = 1; p <= np; ++p) VNT_UZNI[p - 1] = p <= at.length ? static_cast<i32>(w.species(p)) : 0;
  VNT_UZNR[2237] = st.vm;
  VNT_UZNR[2238] = st.q;
  VNT_UZNR[2239] = v;

  // Per site: transfer and deactivation, 0, propagation by mass, and it
  // for the reacting volume.
  for (i32 s = 1; s <= n.nsite; ++s) {
    double ended = 0.0;
    for (int j = kSumChatH2; j <= kSumDeactMon; ++j) ended += w.site_summary[j](s);
    k.rate_summary[0][s - 1] = ended;
    k.rate_summary[1][s - 1] = 0.0;
    k.rate_summary[2][s - 1] = w.site_summary[kSumPropagation](s);
    k.rate_summary[3][s - 1] = v * w.site_summary[kSumPropagation](s);
  }

  // The degree of polymerization, when the polymer carries a positive one.
  if (pa[kDpn]) {
    const double d = pa[kDpn].in_stream(sv, 1);
    if (d > 0.0) {
      *k.dpn = d;
      *k.mw_over_dpn = st.mw_polymer / d;
    }
  }
}

}  // namespace

DriverWork DriverWork::from(const kinetics::KineticsArgs& k, const kinetics::WorkOffsets& w) {
  DriverWork d;
  auto r = [&](i32 n) { return k.real_vector(w, n); };
  auto i = [&](i32 n) { return k.int_vector(w, n); };
  d.termination_frequency = r(1);
  d.end_fraction = r(2);
  d.live_ends = r(3);
  d.live_segments = r(4);
  d.live_chains = r(5);
  d.live_end_rate = r(6);
  d.live_segment_rate = r(7);
  d.bulk_zeroth = r(8);
  d.bulk_segments = r(9);
  d.bulk_second = r(10);
  d.bulk_zeroth_rate = r(11);
  d.bulk_segment_rate = r(12);
  d.bulk_second_rate = r(13);
  d.atactic_rate = r(14);
  d.live_second = r(15);
  d.live_second_rate = r(16);
  d.bulk_third = r(17);
  d.bulk_third_rate = r(18);
  d.vacant = r(19);
  d.active = r(20);
  d.inhibited = r(21);
  d.potential = r(22);
  d.vacant_per_site = r(23);
  d.inhibited_per_site = r(24);
  d.vacant_rate = r(25);
  d.inhibited_rate = r(26);
  d.potential_rate = r(27);
  d.dead_site_rate = r(28);
  d.propagation_rate = r(29);
  d.unused_58 = r(30);
  d.conc = r(31);
  d.mw = r(32);
  d.species_rate = r(33);
  d.k = r(34);
  d.k0 = r(35);
  d.eact = r(36);
  d.ord = r(37);
  d.tdb_fraction = r(38);
  d.x = r(39);
  d.species = i(40);
  d.packed = i(41);
  d.monomer_segment = i(42);
  d.user_sites_48 = r(43);
  d.mechanism_51 = r(44);
  d.user_sites_56 = r(45);
  d.mechanism_67 = r(46);
  d.lcb_rate = r(47);
  d.mechanism_69 = r(48);
  d.mechanism_70 = r(49);
  for (int j = 0; j < 17; ++j) d.site_summary[j] = r(50 + j);
  d.tdb_segment = i(67);
  d.tref = r(68);
  return d;
}

void ZNA01(const DriverArgs& a) {
  const kinetics::KineticsArgs& k = a.host;
  const DriverWork& w = a.work;
  const Counts& n = a.n;
  if (beyond_capacity(n)) return;

  auto& st = zna01_state;
  const double rsmall = host::rsmall();
  const double rmiss = host::rmiss();
  const i32 ncc = k.n_components();
  const auto s = k.stream_vector();
  const Vec<double> sv(k.stream);
  const ReactionItems items(a.packed.data(), kinetics::ziegler_natta_table());

  // 1, 2. The start table, the stream's state, the species table's classes.
  for (i32& word : VNT_USRZNX) word = 0;
  st.t = s.temperature();
  st.p = s.pressure();
  const SpeciesLayout at(n);
  const i32 cp = items.single(zn::kPolymer);
  *k.polymer = cp;
  auto listed = [&](i32 c) { return c >= 1 && c <= ncc; };

  // 3. The polymer's attributes.
  CVK_CAUPDT(k.stream, k.substream[0], k.substream[1], k.substream[2]);
  attr::Attribute pa[11];
  for (int j = 0; j < 11; ++j) {
    pa[j] = attr::locate(cp, kPolymerAttributeNames[j]);
    st.polymer_attribute[j] = pa[j].pos;
  }

  // 4, 5. The reacting phase, its flow F and volumetric flow Q.
  const kinetics::ReactingPhase phase = kinetics::reacting_phase(k, w.x, w.packed);
  st.mode = phase.mode;
  st.vm = phase.vm;
  st.flow = phase.flow;
  st.volume = phase.volume;
  st.q = phase.q();
  const double vm = phase.vm, flow = phase.flow, q = st.q;

  // 6. The polymer's molecular weight, mass flow and chain flow.
  const double fp = listed(cp) ? s.flow(cp) : 0.0;
  const double mw_cp = listed(cp) ? host::molecular_weight(cp) : 0.0;
  st.mw_polymer = mw_cp;
  if (fp >= rsmall && pa[kMwn]) {
    const double v = pa[kMwn].in_stream(sv, 1);
    if (v >= rsmall && v < rmiss) st.mw_polymer = v;
  }
  st.polymer_mass_flow = fp * mw_cp;
  st.chain_flow = st.mw_polymer > rsmall ? st.polymer_mass_flow / st.mw_polymer : fp;

  // 7. The true molar flow (the polymer as chains) and its mean molecular
  // weight; the species table cleared over its own length.
  for (i32 j = 1; j <= at.length; ++j) w.conc(j) = 0.0;
  double true_flow = st.chain_flow, mass = 0.0;
  for (i32 c = 1; c <= ncc; ++c) {
    if (c != cp) true_flow += flow * w.x(c);
    mass += flow * w.x(c) * host::molecular_weight(c);
  }
  st.true_flow = true_flow;
  st.mean_mw = true_flow > rsmall ? mass / true_flow : s.mean_molecular_weight();

  // 8. The species table, class by class.
  auto enter = [&](i32 j, i32 c) {
    w.species(j) = c;
    w.mw(j) = listed(c) ? host::molecular_weight(c) : 0.0;
    if (vm > rsmall && listed(c)) w.conc(j) = w.x(c) / vm;
  };
  auto enter_list = [&](int word, i32 offset) {
    const auto list = items.list(word);
    for (i32 i = 1; i <= list.size(); ++i) enter(offset + i, list(i));
  };
  enter_list(zn::kCatalysts, at.cat);
  enter_list(zn::kCocatalysts, at.cocat);
  enter_list(zn::kMonomers, at.mon);
  const auto monomers = items.list(zn::kMonomers);
  const auto segment_of = items.ints(zn::kSegmentOfMonomer);
  st.monomer_mass_flow = 0.0;
  for (i32 i = 1; i <= n.nmon; ++i) {
    const i32 c = monomers(i);
    if (listed(c)) st.monomer_mass_flow += s.flow(c) * host::molecular_weight(c);
    // The segment entry: component and molecular weight only; a monomer
    // whose map entry is unset has none.
    const i32 sg = kinetics::mapped_segment(segment_of(c));
    w.species(at.seg + i) = sg;
    w.mw(at.seg + i) = sg >= 1 ? host::molecular_weight(sg) : 0.0;
  }
  enter_list(zn::kAgents, at.agent);
  enter_list(zn::kSolvents, at.sol);
  enter_list(zn::kPoisons, at.poison);
  enter_list(zn::kPoisoningProducts, at.byp);
  enter_list(zn::kHydrogen, at.h2);
  enter(at.polymer(), cp);
  enter_list(zn::kDonors, at.donor);
  const auto tdb = items.list(zn::kTdbSegments);
  for (i32 t = 1; t <= n.ntdb; ++t) w.species(at.tdb + t) = tdb(t);  // the component only
  enter_list(zn::kSiteFormers, at.former);

  // 9. Traces are no concentration.
  for (i32 j = 1; j <= at.length; ++j)
    if (w.conc(j) < rsmall) w.conc(j) = 0.0;

  // 10. The polymer's share of the polymer and monomer mass.
  const double pm = st.polymer_mass_flow + st.monomer_mass_flow;
  st.polymer_mass_fraction = pm > rsmall ? st.polymer_mass_flow / pm : 0.0;

  // 11. The rate parameters.
  gather_rate_parameters(items, KindWalker(items, at, w.species, n), n, w);

  // 12. The polymer's state per site type.  A monomer whose segment is not
  // in the segment list reads no per-segment element: its chains and
  // segments are 0 (it still reacts as a monomer).
  auto per_q = [&](double v) { return q > rsmall ? v / q : 0.0; };
  const i32 nm = n.nmon, nsite = n.nsite;
  const i32 tdb_position = n.ntdb >= 1 ? static_cast<i32>(w.tdb_segment(1)) : 0;
  for (i32 site = 1; site <= nsite; ++site) {
    double live = 0.0;
    for (i32 i = 1; i <= nm; ++i) {
      const i32 pos = w.monomer_segment(i);
      const i32 e = (site - 1) * n.nseg + pos;
      const i32 si = (site - 1) * nm + i;
      if (!pa[kLseflow]) return missing_attribute(5);
      w.live_ends(si) = pos >= 1 ? per_q(pa[kLseflow].in_stream(sv, e)) : 0.0;
      live += w.live_ends(si);
      if (!pa[kLssflow]) return missing_attribute(4);
      w.live_segments(si) = pos >= 1 ? per_q(pa[kLssflow].in_stream(sv, e)) : 0.0;
      if (!pa[kSsflow]) return missing_attribute(3);
      w.bulk_segments(si) = pos >= 1 ? per_q(pa[kSsflow].in_stream(sv, e)) : 0.0;
    }
    w.live_chains(site) = live;
    // Terminal double bonds: the TDB segment's bulk flow at this site (none
    // without a listed TDB segment).
    st.tdb_conc[site - 1] =
        pa[kSsflow] && tdb_position >= 1
            ? per_q(pa[kSsflow].in_stream(sv, (site - 1) * n.nseg + tdb_position))
            : 0.0;
    for (i32 i = 1; i <= nm; ++i) {
      const i32 si = (site - 1) * nm + i;
      w.end_fraction(si) = live > rsmall ? w.live_ends(si) / live : 1.0 / (nm * nsite);
    }
    if (!pa[kSzmom]) return missing_attribute(1);
    w.bulk_zeroth(site) = per_q(pa[kSzmom].in_stream(sv, site));
    auto optional = [&](int j) { return pa[j] ? per_q(pa[j].in_stream(sv, site)) : 0.0; };
    w.bulk_second(site) = optional(kSsmom);
    w.live_second(site) = optional(kLssmom);
    w.bulk_third(site) = optional(kStmom);
  }

  // 13. The catalysts' sites.
  const auto catalysts = items.list(zn::kCatalysts);
  for (i32 c = 1; c <= n.ncat; ++c) {
    attr::Attribute ca[4];
    for (int j = 0; j < 4; ++j) {
      ca[j] = attr::locate(catalysts(c), kCatalystAttributeNames[j]);
      st.catalyst_attribute[c - 1][j] = ca[j].pos;
    }
    w.potential(c) = ca[kCpsflow] ? per_q(ca[kCpsflow].in_stream(sv, 1)) : 0.0;
    for (i32 site = 1; site <= nsite; ++site) {
      const i32 e = (site - 1) * n.ncat + c;
      w.vacant(e) = ca[kCvsflow] ? per_q(ca[kCvsflow].in_stream(sv, site)) : 0.0;
      w.inhibited(e) = ca[kCisflow] ? per_q(ca[kCisflow].in_stream(sv, site)) : 0.0;
    }
  }

  // 14. One TDB segment at most.
  if (n.ntdb > 1) return more_than_one_tdb_segment();

  // 15. The mechanism, then the rates for the whole reacting volume.
  for (i32 e = 1; e <= n.ncat * nsite; ++e) w.user_sites_48(e) = w.user_sites_56(e) = 0.0;
  ZNMECH(mechanism_args(a, st));
  write_rates(a, at, pa, st);
}

}  // namespace trv::zieglernatta
