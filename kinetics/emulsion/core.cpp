// EMU01: the emulsion core.
//
// Volumes are volumetric flows (m3/s), concentrations kmol/m3 of their
// phase, the particle number N_p and the size moments ψ_k per m3 of the
// aqueous phase (the stream carries them times V_aq).
#include "kinetics/emulsion/core.h"

#include <algorithm>
#include <cmath>

#include "components/attributes.h"
#include "components/getters.h"
#include "host/corvik.h"
#include "host/saldor.h"
#include "host/wendal.h"
#include "kinetics/emulsion/accumulation.h"
#include "kinetics/emulsion/mechanism.h"
#include "kinetics/emulsion/nucleation.h"
#include "kinetics/emulsion/phase_split.h"
#include "kinetics/emulsion/rate_constants.h"
#include "kinetics/framework/crxemv.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/framework/polymer_attributes.h"
#include "kinetics/framework/reaction_set.h"
#include "properties/transition_temperatures.h"
#include "runtime/message.h"

namespace trv::emulsion {

constinit CoreState emu01_state{};

namespace {

namespace emw = kinetics::em;
using kinetics::ReactionItems;

constexpr host::Name8 kEmu01 = host::name8("EMU01");
constexpr i32 kDefaultPrintInterval = 5000;
constexpr double kGasConstant = 8314.39;  // J/(kmol K)
constexpr double kPi = 3.141592654;
constexpr double kTiny = 1.0e-30;
// Defaults of an empty particle phase: chains, the second and third
// moments, and a polymer of equal segment fractions.
constexpr double kDefaultZmom = 0.0002;
constexpr double kDefaultSmom = 10000.0;
constexpr double kDefaultTmom = 0.0;
// The longest segment list the no-polymer defaults are stored for.
constexpr i32 kMaxDefaultSegments = 1024;
constinit double default_sflow[kMaxDefaultSegments] = {};

// The polymer's attributes with its particle-size moments, located on
// every call.
struct PolymerAttributes : kinetics::PolymerAttributes {
  attr::Attribute psdzmom, psdfmom, psdsmom, psdtmom;
  explicit PolymerAttributes(i32 cp)
      : kinetics::PolymerAttributes(cp),
        psdzmom(attr::locate(cp, host::name8("PSDZMOM"))),
        psdfmom(attr::locate(cp, host::name8("PSDFMOM"))),
        psdsmom(attr::locate(cp, host::name8("PSDSMOM"))),
        psdtmom(attr::locate(cp, host::name8("PSDTMOM"))) {}
};

// A required attribute the polymer lacks: the call ends without rates.
constexpr kinetics::MissingAttributeText kMissingAttribute[] = {
    {1,
     "6X \"**ERROR - PSD ZEROTH MOMENT ATTRIBUTE MUST BE \" \"DEFINED FOR THE POLYMER \""
     " / 17X \" COMPONENT. \" \"PLEASE UPDATE THE INPUT FILE AND TRY AGAIN.\""},
    {2,
     "6X \"**ERROR - PSD FIRST MOMENT ATTRIBUTE MUST BE \" \"DEFINED FOR THE POLYMER \""
     " / 17X \" COMPONENT. \" \"PLEASE UPDATE THE INPUT FILE AND TRY AGAIN.\""},
    {5,
     "6X \"**ERROR - THE ZEROTH MOMENT ATTRIBUTE MUST BE \" \"DEFINED FOR THE POLYMER \""
     " / 17X \" COMPONENT. \" \"PLEASE UPDATE THE INPUT FILE AND TRY AGAIN.\""},
    {7,
     "6X \"**ERROR - THE SFLOW ATTRIBUTE MUST BE \" \"DEFINED FOR THE POLYMER \""
     " / 17X \" COMPONENT. \" \"PLEASE UPDATE THE INPUT FILE AND TRY AGAIN.\""},
};
void missing_attribute(i32 number) {
  kinetics::missing_attribute(kEmu01, number, kMissingAttribute);
}

// Molar volume of a packed composition: the liquid's, or the vapour's.
double molar_volume(bool vapour, double t, double p, const CoreWork& w, i32 n, i32 kop) {
  double v = 0.0, dv = 0.0;
  i32 status = 0;
  const i32 kdiag = 4, kcal = 1;
  if (vapour)
    SLD_VOLV(t, p, w.packed_x.data(), n, w.packed.data(), kop, kdiag, kcal, v, dv, status);
  else
    SLD_VOLL(t, p, w.packed_x.data(), n, w.packed.data(), kop, kdiag, kcal, v, dv, status);
  return v;
}

// The species classes in layout order with their lists (word 0: a single
// item) and counts.
struct SpeciesClass {
  int word;
  bool single;
  i32 offset, count;
};

}  // namespace

CoreWork CoreWork::from(const kinetics::KineticsArgs& k, const kinetics::WorkOffsets& w) {
  CoreWork d;
  auto r = [&](i32 n) { return k.real_vector(w, n); };
  auto i = [&](i32 n) { return k.int_vector(w, n); };
  d.conc_aq = r(1);
  d.conc_pol = r(2);
  d.conc_mon = r(3);
  d.packed = i(59);
  d.packed_x = r(38);
  d.mech47 = r(4);
  d.added = r(5);
  d.by_radical = r(6);
  d.zeros50 = r(7);
  d.fmat = r(8);
  d.scmat = r(9);
  d.zeros53 = r(10);
  d.species_rate = r(11);
  d.eff[0] = r(13);
  d.eff[1] = r(14);
  d.eff[2] = r(15);
  d.mw = r(12);
  d.component = i(55);
  d.rlam1 = r(16);
  d.rmu1 = r(17);
  d.rmu0 = r(18);
  d.monomer_reals[0] = r(19);
  d.monomer_reals[1] = r(20);
  d.monomer_reals[2] = r(21);
  d.k = r(31);
  for (int c = 0; c < 3; ++c) {
    d.k0[c] = r(22 + c);
    d.eact[c] = r(25 + c);
    d.vact[c] = r(28 + c);
    d.nu[c] = i(56 + c);
    d.tref[c] = r(67 + c);
  }
  d.sflow = r(32);
  d.lsflow = r(33);
  d.leflow = r(34);
  d.sfrac = r(35);
  d.flux = r(36);
  d.phi = r(37);
  d.tg = r(51);
  d.unused87 = r(52);
  d.emulsifier = r(53);
  d.partition = r(54);
  d.classes = i(60);
  d.feed = r(47);
  d.kept_out = r(48);
  d.cleared = r(49);
  d.aqueous_only = r(50);
  d.saqu = r(43);
  d.spol = r(44);
  d.smon = r(45);
  d.svap = r(46);
  d.x_aq = r(39);
  d.x_pol = r(40);
  d.x_mon = r(41);
  d.x_vap = r(42);
  d.flash_reals = r(61);
  d.flash_ints = i(62);
  d.unused105 = r(63);
  d.unused106 = i(64);
  d.droplet = r(65);
  d.segpos = i(66);
  d.monomer = i(70);
  d.segment = i(71);
  return d;
}

void EMU01(const kinetics::KineticsArgs& k, const CorePacked& packed, const CoreWork& w,
           const CoreCounts& counts) {
  auto& st = emu01_state;
  auto& area = kinetics::crxemv;
  const double rsmall = host::rsmall();
  const double rmiss = host::rmiss();
  const i32 imiss = host::imiss();
  const i32 ncc = k.n_components();
  const auto s = k.stream_vector();
  const Vec<double> sv(k.stream);
  const ReactionItems items(packed.data(), kinetics::emulsion_table());
  const SpeciesCounts& n = counts.n;
  const i32 m = n.m;
  const i32 kop = *k.property_option;

  // 1. Set up.
  const double t = s.temperature();
  const double p = s.pressure();
  const i32 live = 1;  // the live quantities are quasi-steady: written directly
  const double mechanism_scalar = items.rpack_scalar(emw::kMechanismScalar);
  const i32 option = items.single(emw::kPhaseSplitOption);
  i32 interval = kDefaultPrintInterval;
  if (*k.n_user_ints >= 1 && k.user_ints[0] != 0 && k.user_ints[0] < imiss)
    interval = k.user_ints[0];
  const i32 cp = items.single(emw::kPolymer);
  const bool polymer_listed = cp >= 1 && cp <= ncc;
  const double mw_cp = polymer_listed ? host::molecular_weight(cp) : 0.0;
  const PolymerAttributes pa(cp);

  // 2. Phase split (each call complete in itself), then the host's update of
  // the stream's attributes.
  {
    emulsion::PhaseSplitFrame f;
    f.reactor = k.stream;
    for (int j = 0; j < 3; ++j) f.substream[j] = k.substream[j];
    f.property_option = kop;
    f.ncc = ncc;
    f.ipack = packed.ipack;
    f.rpack = packed.rpack;
    f.n_initiators = n.na;
    f.n_aqueous_partners = n.nd;
    f.n_aqueous_catalyst = n.ne;
    f.n_dispersant = n.nh;
    f.n_polymer = counts.npolymer;
    f.feed = w.feed.data();
    f.kept_out = w.kept_out.data();
    f.aqueous_only = w.aqueous_only.data();
    f.cleared = w.cleared.data();
    f.classes = w.classes.data();
    f.saqu = w.saqu.data();
    f.spol = w.spol.data();
    f.smon = w.smon.data();
    f.svap = w.svap.data();
    f.x_aqu = w.x_aq.data();
    f.x_pol = w.x_pol.data();
    f.x_mon = w.x_mon.data();
    f.x_vap = w.x_vap.data();
    f.partition = w.partition.data();
    f.flash_reals = w.flash_reals.data();
    f.flash_ints = w.flash_ints.data();
    f.droplet_fractions = w.droplet.data();
    f.option = option;
    PPART(f);
  }
  CVK_CAUPDT(k.stream, k.substream[0], k.substream[1], k.substream[2]);

  // 3. Density of the pure polymer.
  double rho_polymer = 1000.0;  // kg/m3
  if (polymer_listed) {
    w.packed(1) = cp;
    w.packed_x(1) = 1.0;
    const double v = molar_volume(false, t, p, w, 1, kop);
    if (v > 0.0) rho_polymer = mw_cp / v;
  }

  // 4. Phase volumes.  A molar volume not computed keeps its earlier value.
  double ftotal = 0.0;
  i32 np = 0;
  const double f_aq = w.saqu(ncc + 1), f_pol = w.spol(ncc + 1), f_mon = w.smon(ncc + 1),
               f_vap = w.svap(ncc + 1);
  double v_aq_flow = 0.0;
  if (f_aq > kTiny) {
    CVK_CPACK(w.saqu.data(), np, w.packed.data(), w.packed_x.data(), &ftotal);
    st.v_aq = molar_volume(false, t, p, w, np, kop);
    v_aq_flow = st.v_aq * f_aq;
  }
  const i32 nseg = counts.nseg;
  const i32 ndefault = std::min(nseg, kMaxDefaultSegments);
  // The no-polymer defaults, stored by segment-list position.
  const auto store_defaults = [&](double zmom) {
    for (i32 j = 0; j < ndefault; ++j) default_sflow[j] = 1.0 / nseg;
    TRV_CALOAD(cp, zmom, default_sflow, ndefault, st.lam2, st.lam3, st.lam3);
  };
  if (f_pol <= kTiny) {
    for (i32 i = 1; i <= m; ++i) w.sflow(i) = nseg > 0 ? 1.0 / nseg : 0.0;
    st.lam2 = kDefaultSmom;
    st.lam3 = kDefaultTmom;
    store_defaults(kDefaultZmom);
  }
  EMXPAK(w.x_pol.data(), np, w.packed.data(), w.packed_x.data(), ftotal);
  if (np >= 1) st.v_pol = molar_volume(false, t, p, w, np, kop);
  const double v_pol_flow = st.v_pol * f_pol;
  double v_mon_flow = 0.0;
  if (f_mon > kTiny) {
    CVK_CPACK(w.smon.data(), np, w.packed.data(), w.packed_x.data(), &ftotal);
    st.v_mon = molar_volume(false, t, p, w, np, kop);
    v_mon_flow = st.v_mon * f_mon;
    if (v_mon_flow < rsmall) v_mon_flow = 0.0;
  }
  CVK_CPACK(w.svap.data(), np, w.packed.data(), w.packed_x.data(), &ftotal);
  double v_vap_flow = 0.0;
  if (f_vap > kTiny) {
    st.v_vap = molar_volume(true, t, p, w, np, kop);
    v_vap_flow = st.v_vap * f_vap;
  }
  const double V_aq = v_aq_flow, V_pol = v_pol_flow, V_mon = v_mon_flow;
  area.aqueous_volume = V_aq;
  area.polymer_volume = V_pol;
  area.total_volume = V_aq + V_pol + V_mon + v_vap_flow;

  // 5. The polymer's molecular weight and masses.
  double mwp = mw_cp;
  const double fp = polymer_listed ? s.flow(cp) : 0.0;
  if (fp >= kTiny && pa.mwn) {
    const double v = pa.mwn.in_stream(sv, 1);
    if (v >= kTiny && v < rmiss) mwp = v;
  }
  const double mass_p = fp * mw_cp;
  double mass_pol_phase = 0.0;
  for (i32 c = 1; c <= ncc; ++c) mass_pol_phase += w.x_pol(c) * host::molecular_weight(c);
  mass_pol_phase *= f_pol;

  // 6. Species concentrations in the three liquid phases.
  const SpeciesLayout at(n);
  const i32 nspecies = at.length();
  for (i32 e = 1; e <= nspecies; ++e) w.conc_aq(e) = w.conc_pol(e) = w.conc_mon(e) = 0.0;
  const SpeciesClass classes[] = {
      {emw::kInitiators, false, at.A, n.na},      {emw::kCatalysts, false, at.B, n.nb},
      {emw::kPartners, false, at.C, n.nc},        {emw::kAqueousPartners, false, at.D, n.nd},
      {emw::kAqueousCatalyst, true, at.E, n.ne},  {emw::kMonomers, false, at.M, n.m},
      {emw::kAgents, false, at.G, n.ng},          {emw::kDispersant, true, at.H, n.nh},
      {emw::kInhibitors, false, at.J, n.nj},      {emw::kPolymer, true, at.P - 1, 1},
  };
  double mass_m = 0.0;
  for (const auto& cl : classes) {
    const auto list = items.list(cl.word);
    for (i32 i = 1; i <= cl.count; ++i) {
      const i32 pos = cl.offset + i;
      const i32 c = cl.single ? static_cast<i32>(items.single(cl.word)) : static_cast<i32>(list(i));
      w.component(pos) = c;
      if (c < 1 || c > ncc) {
        w.mw(pos) = 0.0;
        continue;
      }
      w.mw(pos) = host::molecular_weight(c);
      if (st.v_aq > kTiny) w.conc_aq(pos) = w.x_aq(c) / st.v_aq;
      if (st.v_pol > kTiny) w.conc_pol(pos) = w.x_pol(c) / st.v_pol;
      if (st.v_mon > kTiny) w.conc_mon(pos) = w.x_mon(c) / st.v_mon;
      if (cl.word == emw::kMonomers) {
        // Without a particle molar volume the particles take the droplets'
        // monomer concentrations.
        if (st.v_pol < kTiny) w.conc_pol(pos) = w.conc_mon(pos);
        mass_m += s.flow(c) * w.mw(pos);
      }
    }
  }
  for (i32 e = 1; e <= nspecies; ++e) {
    for (const Vec<double>* v : {&w.conc_aq, &w.conc_pol, &w.conc_mon})
      if ((*v)(e) < kTiny) (*v)(e) = 0.0;
    if (V_mon < rsmall) w.conc_mon(e) = 0.0;
  }

  // 7, 8. Conversion; the particles' density and polymer weight fraction.
  const double mass_ratio = mass_p + mass_m > kTiny ? mass_p / (mass_p + mass_m) : 0.0;
  const double rho_particles = V_pol > rsmall ? mass_pol_phase / V_pol : 0.0;
  const double x_gel = rho_particles > kTiny ? w.conc_pol(at.P) * mw_cp / rho_particles : 0.0;

  // 9. Gel effect.
  double gf[9] = {};
  const freeradical::GelCallerArgs caller{
      k.stream,         k.substream[0], k.substream[1], k.substream[2], k.n_user_ints,
      k.user_ints,      k.n_user_reals, k.user_reals,   k.user_value_10, k.property_option,
      k.user_value_9,   k.ncc,          packed.lipack,  packed.ipack,   packed.lrpack,
      packed.rpack};
  emulsion_gel_factors(items, x_gel, caller, gf);

  // 10. Rate constants of the 16 groups, per phase code.
  const PhaseRateVectors codes[3] = {
      {w.k0[0].data(), w.eact[0].data(), w.vact[0].data(), w.tref[0].data(), w.eff[0].data(),
       w.nu[0].data()},
      {w.k0[1].data(), w.eact[1].data(), w.vact[1].data(), w.tref[1].data(), w.eff[1].data(),
       w.nu[1].data()},
      {w.k0[2].data(), w.eact[2].data(), w.vact[2].data(), w.tref[2].data(), w.eff[2].data(),
       w.nu[2].data()}};
  i32 nrx = gather_rate_constants(items, n, MonomerKeys{w.monomer.data(), w.segment.data()}, gf,
                                  codes);
  for (int a = 0; a < 3; ++a) {
    const auto per_monomer = items.reals(emw::kMechanismArrays[static_cast<std::size_t>(a)]);
    for (i32 i = 1; i <= m; ++i) w.monomer_reals[a](i) = per_monomer(w.monomer(i));
  }

  // 11. Particle parameters and the emulsifiers.
  const double a_m0 = items.rpack_scalar(emw::kMicelleEntryK0);
  const double e_m = items.rpack_scalar(emw::kMicelleEntryE);
  const double a_e = items.rpack_scalar(emw::kParticleEntryK0);
  const double e_e = items.rpack_scalar(emw::kParticleEntryE);
  const double a_d = items.rpack_scalar(emw::kDesorptionK0);
  const double e_d = items.rpack_scalar(emw::kDesorptionE);
  const double jcrit = items.rpack_scalar(emw::kCriticalChainLength);
  st.divisor = items.rpack_scalar(emw::kNucleationDivisor);  // the core's copy
  const double divisor_packed = st.divisor;
  const auto emulsifiers = items.ints(emw::kEmulsifiers);
  const auto cmc_of = items.reals(emw::kEmulsifierCmc);
  const auto areas = items.position_count(emw::kEmulsifierArea);
  const kinetics::RealArray area_of(items.data(), areas.position);
  const i32 ns = std::max<i32>(areas.count, 0);

  // 12. The polymer's attributes, each required one ending the call when
  // absent.
  if (!pa.psdzmom) return missing_attribute(1);
  double np_conc = V_aq > kTiny ? pa.psdzmom.in_stream(sv, 1) / V_aq : 0.0;
  if (!pa.psdfmom) return missing_attribute(2);
  st.psi1 = V_aq > kTiny ? pa.psdfmom.in_stream(sv, 1) / V_aq : 0.0;
  if (pa.psdsmom) st.psi2 = V_aq > kTiny ? pa.psdsmom.in_stream(sv, 1) / V_aq : 0.0;
  if (pa.psdtmom) st.psi3 = V_aq > kTiny ? pa.psdtmom.in_stream(sv, 1) / V_aq : 0.0;
  if (!pa.zmom) return missing_attribute(5);
  const bool no_particles = V_pol <= kTiny;
  const double lam0 = no_particles ? kDefaultZmom : pa.zmom.in_stream(sv, 1) / V_pol;
  if (pa.smom) st.lam2 = no_particles ? kDefaultSmom : pa.smom.in_stream(sv, 1) / V_pol;
  if (pa.tmom) st.lam3 = no_particles ? kDefaultTmom : pa.tmom.in_stream(sv, 1) / V_pol;
  if (m >= 1 && !pa.sflow) return missing_attribute(7);
  // A monomer whose segment is not in the segment list (position 0) reads
  // no segment element: its segment values are 0, it still reacts.
  const auto per_particles = [&](const attr::Attribute& a, i32 kseg) {
    return a && kseg >= 1 && !no_particles ? a.in_stream(sv, kseg) / V_pol : 0.0;
  };
  double lam1 = 0.0;
  for (i32 i = 1; i <= m; ++i) {
    const i32 kseg = w.segpos(i);
    if (no_particles) {
      w.sflow(i) = nseg > 0 ? 1.0 / nseg : 0.0;
      store_defaults(lam0);
    } else {
      w.sflow(i) = kseg >= 1 ? pa.sflow.in_stream(sv, kseg) / V_pol : 0.0;
      lam1 += w.sflow(i);
    }
    w.lsflow(i) = per_particles(pa.lsflow, kseg);
    w.leflow(i) = per_particles(pa.leflow, kseg);
  }
  double lsmom = pa.lsmom && !no_particles ? pa.lsmom.in_stream(sv, 1) / V_pol : 0.0;
  for (i32 i = 1; i <= m; ++i) {
    const i32 kseg = w.segpos(i);
    if (pa.sfrac)
      w.sfrac(i) = kseg >= 1 ? static_cast<double>(pa.sfrac.in_stream(sv, kseg)) : 0.0;
    else
      w.sfrac(i) = lam1 > kTiny ? w.sflow(i) / lam1 : 0.0;
  }

  // 13. Clear the rates.
  const auto rates = k.component_rate_vector();
  for (i32 c = 1; c <= ncc; ++c) rates(c) = 0.0;
  k.attribute_rate_vector().clear();

  // 14. Free micelle surface: the emulsifier above its critical micelle
  // concentration, times its area per unit amount.
  double cs = 0.0, sigma = 0.0;
  for (i32 j = 1; j <= ns; ++j) {
    const i32 e = emulsifiers(j);
    const double x = e >= 1 && e <= ncc ? w.x_aq(e) : 0.0;
    sigma += x;
    if (st.v_aq > kTiny) cs += x / st.v_aq;
  }
  double cmc = 0.0, a_s = 0.0;
  for (i32 j = 1; j <= ns; ++j) {
    const i32 e = emulsifiers(j);
    const double x = e >= 1 && e <= ncc ? w.x_aq(e) : 0.0;
    w.emulsifier(j) = sigma >= rsmall ? x / sigma : 0.0;
    cmc += w.emulsifier(j) * cmc_of(j);
    a_s += w.emulsifier(j) * area_of(j);
  }
  const double surface_emulsifier = (cs - cmc) * a_s;

  // 15. Entry and desorption constants.
  const double rt = kGasConstant * t;
  area.particle_entry = a_e * std::exp(-e_e / rt);
  area.micelle_entry = a_m0 * std::exp(-e_m / rt);
  area.desorption = a_d * std::exp(-e_d / rt);

  // 16. The particles: volume and surface of one, and the free micelle
  // surface left by them (per m3 of water).
  if (np_conc >= rmiss) np_conc = 0.0;
  const double vp =
      np_conc <= rsmall ? 0.0 : ((V_pol + 1.0e-10) / (np_conc + 6.03e13)) / V_aq;
  const double dp = std::cbrt(6.0 * vp / kPi);
  const double ap = dp * dp * np_conc * kPi;
  double am = surface_emulsifier - ap;
  const double coverage = surface_emulsifier <= kTiny ? 0.0
                          : surface_emulsifier < ap   ? 100.0 * surface_emulsifier / ap
                                                      : 100.0;
  if (am <= kTiny) am = 0.0;
  area.particle_volume = vp;
  area.particle_surface = ap;
  area.free_micelle_surface = am;

  // 17, 18. The two passes of the mechanism, each accumulated times its
  // phase volume.  The aqueous pass sees n̄ = 0: radicals desorbed from the
  // particles are left out of the water balance, while the nucleation
  // below counts them with the particles' n̄.
  double rlam0 = 0.0, rlam2 = 0.0, zero56 = 0.0, rlcb = 0.0, rscb = 0.0, zero62 = 0.0;
  double wtc = 0.0, wtd = 0.0, wz = 0.0, ri[2] = {}, unused68 = 0.0, wtrm = 0.0, wtra = 0.0,
         zero71 = 0.0, wb = 0.0, unused75 = 0.0, unused76 = 0.0, unused77 = 0.0, nbar = 0.0;
  const double primary = 0.0;
  const i32 unused_int = 0;
  const i32 nclear = ncc;
  enum Pass { kAqueous = 0, kParticles = 1 };
  const auto run_mechanism = [&](Pass pass) {
    // Phase code 2 for the water, 1 for the particles.
    const int code = pass == kAqueous ? 1 : 0;
    const Vec<double>& conc = pass == kAqueous ? w.conc_aq : w.conc_pol;
    EMMECH(t, p, lam0, lam1, st.lam2, st.lam3, st.mu0, st.mu1, lsmom, w.sfrac.data(),
           w.sflow.data(), w.flux.data(), w.lsflow.data(), w.phi.data(), w.leflow.data(), nclear,
           w.species_rate.data(), n.na, n.nb, n.nc, n.nd, n.ne, n.m, n.ng, n.nh, n.nj,
           counts.npolymer, counts.nseg, nrx, conc.data(), w.mw.data(), w.k0[code].data(),
           w.eact[code].data(), w.vact[code].data(), live, live, live, live, primary,
           w.nu[code].data(), w.eff[code].data(), w.monomer_reals[0].data(),
           w.monomer_reals[1].data(), w.monomer_reals[2].data(), mechanism_scalar, w.k.data(),
           w.mech47.data(), w.added.data(), w.by_radical.data(), w.zeros50.data(),
           w.fmat.data(), w.scmat.data(), w.zeros53.data(), rlam0, rlam2, zero56, rlcb, rscb,
           w.rlam1.data(), w.rmu1.data(), w.rmu0.data(), zero62, mwp, wtc, wtd, wz, ri[pass],
           unused68, wtrm, wtra, zero71, wb, interval, np_conc, unused75, unused76, unused77,
           nbar, jcrit, divisor_packed, st.kbarp[pass], st.monomer[pass], st.kbart[pass], st.rw,
           w.tref[code].data());
  };
  // EMRADD's arguments as the core fills them:
  //   1 S                  2 species rates (55)     3, 4 V, V
  //   5 components (60)    6 MW_P                   7 NCC
  //   8 component rates    10 attribute rates       17 - 26 the counts, 1 polymer
  //   28 - 37 class starts sA .. sP                 38 - 41 live switches 1
  //   42 μ1_c (81)         43 μ0_r (82)             44 LSMOM concentration (μ2)
  //   47 RLAM0             48 RLAM2                 49 TMOM rate (EMMECH 56, 0)
  //   50 RLCB              51 RSCB                  52 RLAM1_c (61)
  //   66 - 69 ZMOM, SMOM, TMOM, SFLOW positions     70 - 72 LZMOM, LFMOM, LSFRAC
  //   73 LSMOM  74 LSFLOW  75 LEFRAC  76 LEFLOW     78, 79 LCB, SCB
  //   80 SEGLST positions (108); the rest (9, 11 - 16, 27, 45, 46, 53 - 65,
  //   77) are not read and get the nearest work vector or 0.
  const i32 sa = at.A + 1, sb = at.B + 1, sc = at.C + 1, sd = at.D + 1, se = at.E + 1,
            sm = at.M + 1, sg = at.G + 1, sh = at.H + 1, sj = at.J + 1, sp = at.P;
  const double* u = w.species_rate.data();
  const auto accumulate = [&](double volume) {
    EMRADD(k.stream, w.species_rate.data(), volume, volume, w.component.data(), mwp, ncc,
           k.component_rates, u, k.attribute_rates, u, u, u, u, u, u, n.na, n.nb, n.nc, n.nd,
           n.ne, n.m, n.ng, n.nh, n.nj, counts.npolymer, u, sa, sb, sc, sd, se, sm, sg, sh, sj,
           sp, live, live, live, live, w.lsflow.data(), w.leflow.data(), lsmom, u, u, rlam0,
           rlam2, zero56, rlcb, rscb, w.rlam1.data(), u, u, u, u, u, u, u, u, u, u, u, u, u,
           pa.zmom.pos, pa.smom.pos, pa.tmom.pos, pa.sflow.pos, pa.lzmom.pos, pa.lfmom.pos,
           pa.lsfrac.pos, pa.lsmom.pos, pa.lsflow.pos, pa.lefrac.pos, pa.leflow.pos, unused_int,
           pa.lcb.pos, pa.scb.pos, w.segpos.data());
  };
  area.emulsion_flag = 1;
  area.phase_mode = 2;
  run_mechanism(kAqueous);
  accumulate(V_aq);
  area.phase_mode = 1;
  run_mechanism(kParticles);
  accumulate(V_pol);

  // 19. Summaries.
  k.rate_summary[0][0] = wtrm + wtd + wtra + wz + wb;
  k.rate_summary[1][0] = wtc;
  const host::Mat<double> F(w.fmat.data(), m);
  double mass_added = 0.0;
  for (i32 r = 1; r <= m; ++r)
    for (i32 c = 1; c <= m; ++c) mass_added += F(r, c) * w.mw(at.M + c);
  k.rate_summary[2][0] = mass_added;
  k.rate_summary[3][0] = V_pol * mass_added;
  if (pa.dpn) {
    const double d = pa.dpn.in_stream(sv, 1);
    if (d > 0.0) {
      *k.dpn = d;
      *k.mw_over_dpn = mwp / d;
    }
  }
  *k.polymer = cp;

  // 20. Particle growth and nucleation.  One particle's volume grows at
  // G_v = (polymer volume formed per second) / (number of particles):
  // rate(c_P)·MW/ρ_P over N_p·V_aq particles.
  const double polymer_rate = polymer_listed ? rates(cp) : 0.0;
  const double gv = rho_polymer <= kTiny || np_conc <= kTiny || V_aq <= kTiny
                        ? 0.0
                        : polymer_rate * mw_cp / (rho_polymer * np_conc * V_aq);
  double nucleation = 0.0, first = 0.0, second = 0.0, third = 0.0;
  EMNUCL(st.rw, gv, np_conc, st.psi1, st.psi2, st.psi3, nucleation, first, second, third,
         ri[kAqueous], st.kbarp[kAqueous], st.monomer[kAqueous], st.kbart[kAqueous], st.divisor,
         jcrit, nbar);
  const Vec<double> ar(k.attribute_rates);
  pa.psdzmom.in_rates(ar, 1) += V_aq * nucleation;
  pa.psdfmom.in_rates(ar, 1) += V_aq * first;
  if (pa.psdsmom) pa.psdsmom.in_rates(ar, 1) += V_aq * second;
  if (pa.psdtmom) pa.psdtmom.in_rates(ar, 1) += V_aq * third;

  // 21. Glass transition of the particles' polymer: the last packed
  // polymer of the particle phase (none: 0).
  double* R = st.results;
  EMXPAK(w.spol.data(), np, w.packed.data(), w.packed_x.data(), ftotal);
  i32 polymer_at = 0;
  for (i32 e = 1; e <= np; ++e)
    if (host::is_true(CVK_ISPOLY(w.packed(e)))) polymer_at = e;
  // A host without the molecular-weight or TGVK array (offset word 0) has
  // no Tg to give: 0, as for a polymer whose segments carry no value.
  double tg = 0.0;
  const i32 mw_offset = host::ipoff1().word(306), tgvk_offset = host::ipoff1().word(543);
  if (V_pol > rsmall && polymer_at > 0 && mw_offset > 0 && tgvk_offset > 0) {
    i32 status = 0;
    const i32 kdiag = host::global_area().word(11), nset = 1;
    const double* mw = host::b_address(std::int64_t{mw_offset} + 1);
    const double* tgvk = host::b_address(std::int64_t{tgvk_offset} + 1);
    TG001(t, np, w.packed.data(), kdiag, nset, status, mw, tgvk, w.tg.data());
    tg = w.tg(polymer_at);
  }

  // 22. Results: what fits of 3M + 9 values in the 60 places.
  const i32 nr = *k.n_summary;
  const bool wanted = nr > 0 && nr < imiss;
  if (wanted)
    for (i32 e = 0; e < std::min<i32>(nr, kResults); ++e) R[e] = 0.0;
  const auto put = [&](i32 e, double v) {
    if (e >= 1 && e <= kResults) R[e - 1] = v;
  };
  put(1, tg);
  put(2, nbar);
  put(3, coverage);
  put(4, V_mon);
  for (i32 i = 1; i <= m; ++i) put(4 + i, w.conc_mon(at.M + i));
  put(5 + m, V_aq);
  for (i32 i = 1; i <= m; ++i) put(5 + m + i, w.conc_aq(at.M + i));
  put(6 + 2 * m, V_pol);
  for (i32 i = 1; i <= m; ++i) put(6 + 2 * m + i, w.conc_pol(at.M + i));
  put(7 + 3 * m, mass_ratio);
  put(8 + 3 * m, w.conc_aq(at.P));
  put(9 + 3 * m, n.nh >= 1 ? w.conc_pol(at.H + 1) : 0.0);  // no dispersant: none
  if (wanted) {
    const auto out = k.summary_values();
    for (i32 e = 1; e <= nr; ++e) {
      if (e > kResults) {
        out(e) = 0.0;
        continue;
      }
      if (R[e - 1] <= rsmall) R[e - 1] = 0.0;
      out(e) = R[e - 1];
    }
  }
}

}  // namespace trv::emulsion
