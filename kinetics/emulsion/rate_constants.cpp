// The emulsion core's gel factors and rate-constant vectors.
#include "kinetics/emulsion/rate_constants.h"

#include "host/wendal.h"
#include "kinetics/framework/layout_tables.h"

namespace trv::emulsion {

constinit GelStepState emulsion_gel_state{};

namespace {

namespace emw = kinetics::em;
using kinetics::pair_index;
using kinetics::ReactionItems;

// Copies every block of one constant into the vectors of its phase codes.
class Gatherer {
 public:
  Gatherer(const ReactionItems& items, const double* gf, const PhaseRateVectors (&codes)[3])
      : items_(items), gf_(gf), codes_(codes), ncomp_(host::ncomp()), rmiss_(host::rmiss()) {}

  // Constant number pos of group g, read with the data words of `data`
  // (group 5's second constant has its own) at flat index x, or at the
  // fallback index where the block's k0 at x is exactly 0 (0: none).
  // k_slot and e_slot are the gel slots of its k0 and efficiency (0: none).
  void constant(int g, const emw::GroupWords& data, i32 pos, i32 x, i32 fallback, int k_slot,
                int e_slot) const {
    const auto& gw = emw::kGroup[static_cast<std::size_t>(g)];
    const i32 stride = (g == kInitDec || g == kChainIni || g == kBetaScission) ? ncomp_ : ncomp_ * ncomp_;
    i32 nb = items_.position_count(gw.blocks).count;
    if (nb == 0) nb = 1;
    const auto phases = items_.ints(gw.phases);
    const auto k0 = items_.reals(data.k0), e = items_.reals(data.eact), dv = items_.reals(data.vact);
    // A TREF position of 0 or less: the group has no reference temperature.
    const bool has_tref = items_.single(data.tref) > 0;
    for (i32 b = 1; b <= nb; ++b) {
      const i32 t = phases(b);
      if (t < 1 || t > 3) continue;              // no phase of this model
      if (g == kInhibition && t != 1) continue;  // inhibition acts in the particles only
      const i32 shift = (b - 1) * stride;
      const i32 xb = fallback > 0 && k0(x + shift) == 0.0 ? fallback + shift : x + shift;
      // Gel factors act in the particles; on group 5 (aqueous by nature) in every code.
      const bool gel = t == 1 || g == kCatalysedPartner;
      const PhaseRateVectors& v = codes_[t - 1];
      v.k0[pos - 1] = k0(xb) * (gel && k_slot > 0 ? gf_[k_slot] : 1.0);
      v.eact[pos - 1] = e(xb);
      v.vact[pos - 1] = dv(xb);
      v.tref[pos - 1] = has_tref ? static_cast<double>(items_.reals(data.tref)(xb)) : rmiss_;
      if (data.efficiency != 0)
        v.eff[pos - 1] = items_.reals(data.efficiency)(xb) * (gel && e_slot > 0 ? gf_[e_slot] : 1.0);
      if (data.radicals != 0) v.nu[pos - 1] = items_.ints(data.radicals)(xb);
    }
  }

 private:
  const ReactionItems& items_;
  const double* gf_;
  const PhaseRateVectors (&codes_)[3];
  i32 ncomp_;
  double rmiss_;
};

}  // namespace

void emulsion_gel_factors(const ReactionItems& items, double x,
                          const freeradical::GelCallerArgs& caller, double* gf) {
  auto& st = emulsion_gel_state;
  const freeradical::GelEntries gel = freeradical::gel_entries(
      items, {emw::kGelSlot, emw::kGelCorrelation, emw::kGelParametersGiven, emw::kGelParameters});
  freeradical::gel_factors(gel, items.data(), x, st.print, caller, st.parameters, gf);
}

i32 gather_rate_constants(const ReactionItems& items, const SpeciesCounts& n,
                          const MonomerKeys& monomers, const double* gf,
                          const PhaseRateVectors (&codes)[3]) {
  const i32 nrx = RateLayout(n).length();
  const double rmiss = host::rmiss();
  const i32 ncomp = host::ncomp();
  const i32 imiss = host::imiss();
  for (const PhaseRateVectors& v : codes)
    for (i32 e = 0; e < nrx; ++e) {
      v.k0[e] = v.eact[e] = v.vact[e] = v.tref[e] = v.eff[e] = 0.0;
      v.nu[e] = 0;
    }

  const auto A = items.list(emw::kInitiators), B = items.list(emw::kCatalysts),
             C = items.list(emw::kPartners), D = items.list(emw::kAqueousPartners),
             G = items.list(emw::kAgents), J = items.list(emw::kInhibitors);
  const i32 E = items.single(emw::kAqueousCatalyst), H = items.single(emw::kDispersant);
  const auto c = [&](i32 i) { return monomers.component[i - 1]; };
  // The key of monomer i's radical: its segment, or the monomer itself
  // where the map leaves the segment unset.
  const auto s = [&](i32 i) {
    const i32 sg = monomers.segment[i - 1];
    return sg >= 1 && sg <= ncomp && sg != imiss ? sg : c(i);
  };
  const Gatherer put(items, gf, codes);
  const auto& W = emw::kGroup;
  i32 pos = 0;

  for (i32 i = 1; i <= n.na; ++i)
    put.constant(kInitDec, W[kInitDec], ++pos, A(i), 0, kGelInitiation, kGelEfficiency);
  for (i32 i = 1; i <= n.na; ++i)
    for (i32 b = 1; b <= n.nb; ++b)
      put.constant(kInitCat, W[kInitCat], ++pos, pair_index(B(b), A(i)), 0, kGelInitiation,
                   kGelEfficiency);
  for (i32 i = 1; i <= n.m; ++i)
    for (i32 x = 1; x <= n.nc; ++x)
      put.constant(kInitSp, W[kInitSp], ++pos, pair_index(C(x), c(i)), 0, kGelPropagation, 0);
  for (i32 i = 1; i <= n.na; ++i)
    for (i32 l = 1; l <= n.nd; ++l)
      put.constant(kPartnerInit, W[kPartnerInit], ++pos, pair_index(D(l), A(i)), 0, kGelInitiation,
                   kGelEfficiency);
  for (i32 e = 1; e <= n.ne; ++e)
    for (i32 i = 1; i <= n.na; ++i)
      for (i32 l = 1; l <= n.nd; ++l) {
        const i32 first = ++pos, second = ++pos;
        put.constant(kCatalysedPartner, W[kCatalysedPartner], first, pair_index(E, A(i)), 0,
                     kGelInitiation, 0);
        put.constant(kCatalysedPartner, emw::kGroup5Second, second, pair_index(E, D(l)), 0,
                     kGelInitiation, kGelEfficiency);
        // The aqueous pair shares one efficiency and radical count, that of
        // the partner's step where it is given.
        const PhaseRateVectors& aq = codes[1];
        if (aq.eff[second - 1] > 0.0)
          aq.eff[first - 1] = aq.eff[second - 1];
        else if (aq.eff[first - 1] > 0.0)
          aq.eff[second - 1] = aq.eff[first - 1];
        if (aq.nu[second - 1] > 0)
          aq.nu[first - 1] = aq.nu[second - 1];
        else if (aq.nu[first - 1] > 0)
          aq.nu[second - 1] = aq.nu[first - 1];
      }
  for (i32 i = 1; i <= n.m; ++i)
    put.constant(kChainIni, W[kChainIni], ++pos, c(i), 0, kGelPropagation, 0);

  // Radical i with monomer j (keyed by its component) or with a polymer
  // segment or radical j (keyed by its segment); the fallback keys both by
  // their monomers.
  const auto with_monomer = [&](int g, int slot) {
    for (i32 i = 1; i <= n.m; ++i)
      for (i32 j = 1; j <= n.m; ++j)
        put.constant(g, W[static_cast<std::size_t>(g)], ++pos, pair_index(c(j), s(i)),
                     pair_index(c(j), c(i)), slot, 0);
  };
  const auto with_segment = [&](int g, int slot) {
    for (i32 i = 1; i <= n.m; ++i)
      for (i32 j = 1; j <= n.m; ++j)
        put.constant(g, W[static_cast<std::size_t>(g)], ++pos, pair_index(s(j), s(i)),
                     pair_index(c(j), c(i)), slot, 0);
  };
  const auto with_species = [&](int g, int slot, auto species, i32 count) {
    for (i32 i = 1; i <= n.m; ++i)
      for (i32 d = 1; d <= count; ++d)
        put.constant(g, W[static_cast<std::size_t>(g)], ++pos, pair_index(species(d), s(i)),
                     pair_index(species(d), c(i)), slot, 0);
  };
  with_monomer(kPropagation, kGelPropagation);
  with_monomer(kTransferMonomer, kGelTransferMonomer);
  with_segment(kTransferPolymer, kGelTransferPolymer);
  with_species(kTransferAgent, kGelTransferAgent, [&](i32 d) -> i32 { return G(d); }, n.ng);
  with_species(kTransferSolvent, kGelTransferSolvent, [&](i32) { return H; }, n.nh);
  for (i32 i = 1; i <= n.m; ++i)
    put.constant(kBetaScission, W[kBetaScission], ++pos, s(i), c(i), 0, 0);
  with_segment(kTermDis, kGelTermination);
  with_segment(kTermComb, kGelTermination);
  with_species(kInhibition, 0, [&](i32 d) -> i32 { return J(d); }, n.nj);
  with_segment(kShortBranch, 0);

  // A reference temperature of 0 or less is none.
  for (const PhaseRateVectors& v : codes)
    for (i32 e = 0; e < nrx; ++e)
      if (v.tref[e] <= 0.0) v.tref[e] = rmiss;
  return nrx;
}

}  // namespace trv::emulsion
