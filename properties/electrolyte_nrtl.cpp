#include "properties/electrolyte_nrtl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "components/attributes.h"
#include "components/getters.h"
#include "host/felgra.h"
#include "host/norbel.h"
#include "host/wendal.h"
#include "properties/polymer_nrtl.h"
#include "properties/property_scratch.h"
#include "runtime/message.h"

namespace trv {

namespace electrolyte_nrtl {
double bound(double v, double lo, double hi) {
  if (!(v >= lo)) return lo;
  return v > hi ? hi : v;
}
}  // namespace electrolyte_nrtl

void GM08SF(i32 isub, i32 c, i32 nplm, i32 nolg, i32 nseg, const polymers::OligomerRecord& olg,
            host::Vec<double> y) {
  if (nplm < 1 && nolg < 1) return;
  double sum = 0.0;
  if (polymers::is_polymer(c)) {
    const attr::Attribute sflow = attr::locate(c, attr::kSflow, isub);
    const double rmiss = host::rmiss();
    for (i32 i = 1; i <= nseg; ++i) {
      const double f = sflow.value(i);
      y(i) = f >= rmiss ? 0.0 : f;
      sum += y(i);
    }
  } else {
    const i32 q = olg.position(c);
    for (i32 i = 1; i <= nseg; ++i) {
      y(i) = q > 0 ? olg.segment_count(q, i) : 0.0;
      sum += y(i);
    }
  }
  for (i32 i = 1; i <= nseg; ++i) y(i) = sum > host::rsmall() ? y(i) / sum : 1.0 / nseg;
}

namespace {

using host::Mat;

using electrolyte_nrtl::bound;

constexpr host::Name8 kRoutine = host::name8("GM08");

constexpr std::string_view kNoSolvent =
    R"fmt(6X "ATTEMPT TO USE MODEL ELECNRTL WITHOUT A SOLVENT." /)fmt"
    R"fmt( 6X "ACTIVITY COEFFICIENT OF UNITY IS USED")fmt";
constexpr std::string_view kZeroSolvent =
    R"fmt(6X "SUM OF SUB-CRITICAL COMPOSITIONS IS ZERO. PROBABLE CAUSE:" /)fmt"
    R"fmt( 6X "FAILURE DURING APPARENT/TRUE COMPOSITION CONVERSION.")fmt";

bool is_polymer_or_oligomer(i32 c) { return polymers::is_polymer(c) || polymers::is_oligomer(c); }

// The water component: the first listed component whose first formula word
// is "H2O ", else the last listed one.  A host that laid out no formula
// words (WDL_IPOFF4 word 1 is 0) names no water by formula.
i32 water_component(i32 n, Vec<const i32> idx, const i32* formula) {
  if (host::ipoff4().word(1) <= 0) return idx(n);
  i32 h2o;
  std::memcpy(&h2o, "H2O ", 4);
  for (i32 k = 1; k <= n; ++k)
    if (formula[3 * (std::int64_t{idx(k)} - 1)] == h2o) return idx(k);
  return idx(n);
}

// Degree of polymerization of a polymer or oligomer, at least 1 (without a
// POLYMERS record the getter hands back the host's default array, which may
// read 0), and 1 for anything else.
double segments_per_molecule(i32 c) {
  if (!is_polymer_or_oligomer(c)) return 1.0;
  double r = 0.0;
  const i32 one = 1;
  TRV_GETDPN(one, one, &c, &r);
  return r >= 1.0 ? r : 1.0;
}

// The species of one class (molecular, cation or anion): their species
// positions in class order, and the component of each.
struct SpeciesClass {
  i32 size = 0;
  Vec<i32> list;        // species positions
  Vec<const i32> comp;  // component numbers by species position
  i32 component(i32 j) const { return comp(list(j)); }
  i32 first_of(i32 c) const {
    for (i32 j = 1; j <= size; ++j)
      if (component(j) == c) return j;
    return 0;
  }
  i32 last_of(i32 c) const {
    for (i32 j = size; j >= 1; --j)
      if (component(j) == c) return j;
    return 0;
  }
};

}  // namespace

void GM08(const double& t, const double& p, const double* x_arg, const i32& n, const i32& c1,
          const i32& c2, const i32& c3, const i32& /*c4*/, const i32* idx_arg, const i32* /*l5*/,
          const i32* l1_arg, const i32* l2_arg, const i32* /*l3*/, const i32* /*l4*/, double* w10,
          i32* w11, const i32& /*kcal*/, const i32& nset, const i32& kdiag, double* res_arg,
          double* res2_arg, double* /*dres*/, double* /*dres2*/, const i32* opt,
          const double* charges, const i32* formula, const double* a27, const double* a28,
          const double* a29, const double* a30, const double* a31, const double* a32,
          const double* a33, const double* a34, const double* /*a35*/, const double* /*a36*/,
          const double* /*a37*/, const double* a38, const double* a39, const double* a40,
          const double* a41, const double* a42, const double* a43, const i32* a44,
          const double* a45, const double* a46, const double* a47, const double* a48,
          const double* a49, const double* a50, const double* a51) {
  const Vec<const i32> idx(idx_arg), l1(l1_arg), l2(l2_arg);
  const Vec<const double> x(x_arg);
  const Vec<double> res(res_arg), res2(res2_arg);
  // A host that laid out no charges (WDL_IPOFF1 word 14 is 0) has no ions.
  const bool have_charges = host::ipoff1().word(14) > 0;
  auto z_of = [&](i32 c) { return have_charges ? charges[c - 1] : 0.0; };

  // The segment-basis species, counted before anything is written: the
  // listed components themselves, or SBASIS's species when a polymer or
  // oligomer is listed.  The scratch must hold them.
  bool any_polymer = false;
  for (i32 k = 1; k <= n; ++k) any_polymer = any_polymer || is_polymer_or_oligomer(idx(k));
  const i32 nsp = any_polymer ? segment_basis_size(n, idx) : n;
  const i32 p9 = host::electrolyte_capacity();
  if (p9 < nsp || p9 < n) return;

  for (i32 k = 1; k <= n; ++k) res(k) = 0.0;
  if (n == 1) return;
  const i32 water = water_component(n, idx, formula);
  const msg::Family family = msg::electrolyte_family(kdiag);
  if (c1 == 0) {
    msg::issue(kRoutine, 3, 1, family, kNoSolvent);
    return;
  }
  double solvent_fraction = 0.0;
  for (i32 l = 1; l <= c1; ++l) solvent_fraction += x(l1(l));
  if (solvent_fraction == 0.0) {
    msg::issue(kRoutine, 1, 2, family, kZeroSolvent);
    return;
  }

  // Scratch.  W10: x_s, y, SBASIS's matrix and weights (P9, P9, P9², P9),
  // then the slices sized by the classes.  W11: 7·P9 words left to the
  // host, the species list, then the class lists and norbel's work.
  ScratchSlices<double> reals(w10);
  const Vec<double> xs = reals.take(p9);
  const Vec<double> y = reals.take(p9);
  const Mat<double> m(reals.take(std::int64_t{p9} * p9).data(), nsp);
  const Vec<double> wsb = reals.take(p9);  // SBASIS's weights, then r_k
  ScratchSlices<i32> ints(w11);
  ints.take(7 * std::int64_t{p9});
  const Vec<i32> species = ints.take(nsp);

  if (any_polymer) {
    i32 built = 0;
    SBASIS(n, idx, x, wsb, built, species, xs, m);
  } else {
    for (i32 s = 1; s <= nsp; ++s) {
      species(s) = idx(s);
      xs(s) = x(s);
    }
  }

  // The classes, from the built species.
  i32 nmol = 0, ncat = 0, nan = 0;
  for (i32 s = 1; s <= nsp; ++s) {
    const double z = z_of(species(s));
    if (z > 0.0) ++ncat;
    else if (z < 0.0) ++nan;
    else ++nmol;
  }
  if (nmol <= 0) return;
  const std::int64_t nt = nsp, mol_t = std::int64_t{nmol} * nt,
                     ion_t = std::int64_t{ncat} * nan * nt;
  const Vec<double> xmol = reals.take(nmol), zxcat = reals.take(ncat), zxan = reals.take(nan),
                    zcat = reals.take(ncat), zan = reals.take(nan);
  double* s10_18[9];
  for (int k = 0; k < 3; ++k) s10_18[k] = reals.take(mol_t).data();
  for (int k = 3; k < 9; ++k) s10_18[k] = reals.take(ion_t).data();
  double* s19 = reals.take(nt).data();
  const Mat<double> lninf(reals.take(std::int64_t{nmol} * nmol).data(), nmol);  // (i, j): j in i
  double* s21 = reals.take(ncat).data();
  double* s22 = reals.take(nan).data();
  const Vec<double> lnmol = reals.take(nmol), lncat = reals.take(ncat), lnan = reals.take(nan);
  double* s26 = reals.take(nmol).data();
  double* s27 = reals.take(nmol).data();
  double* s28 = reals.take(std::int64_t{c3} * nan).data();
  double* s29 = reals.take(std::int64_t{c3} * nan).data();
  double* s30 = reals.take(std::int64_t{c3} * nan).data();
  double* rest = reals.take(0).data();
  const Vec<i32> i1 = ints.take(nmol), i2 = ints.take(nmol), i3 = ints.take(ncat),
                 i4 = ints.take(nan), solvents = ints.take(nmol);
  SpeciesClass mol{0, ints.take(nmol), Vec<const i32>(species.data())};
  SpeciesClass cat{0, ints.take(ncat), Vec<const i32>(species.data())};
  SpeciesClass an{0, ints.take(nan), Vec<const i32>(species.data())};

  // Each species in its class with its vectors; w the water's molecular
  // position (the last, should there be two), 1 without one.
  i32 w = 0;
  for (i32 s = 1; s <= nsp; ++s) {
    const i32 c = species(s);
    const double z = z_of(c);
    if (z > 0.0) {
      cat.list(++cat.size) = s;
      zxcat(cat.size) = z * xs(s);
      zcat(cat.size) = z;
    } else if (z < 0.0) {
      an.list(++an.size) = s;
      zxan(an.size) = -z * xs(s);
      zan(an.size) = -z;
    } else {
      mol.list(++mol.size) = s;
      xmol(mol.size) = xs(s);
      if (c == water) w = mol.size;
    }
  }
  if (w == 0) w = 1;
  // Solvents: the molecular species whose component is no solute's.
  i32 nsolv = 0;
  for (i32 j = 1; j <= nmol; ++j) {
    bool solute = false;
    for (i32 q = 1; q <= c2; ++q) solute = solute || idx(l2(q)) == mol.component(j);
    if (!solute) solvents(++nsolv) = mol.list(j);
  }

  double e1 = 0.0, e2 = 0.0, d1 = 0.0, d2 = 0.0, f1 = 0.0, f2 = 0.0;
  NRB_WGMPE(t, nsp, nmol, ncat, nan, xmol.data(), zxcat.data(), zxan.data(), zcat.data(),
            zan.data(), s10_18[0], s10_18[1], s10_18[2], s10_18[3], s10_18[4], s10_18[5],
            s10_18[6], s10_18[7], s10_18[8], species.data(), mol.list.data(), cat.list.data(),
            an.list.data(), nset, w, opt, a27, a28, a29, a30, a31, a32, a33, a34, i2.data(),
            i3.data(), i4.data(), e1, e2);
  NRB_DICOMP(t, p, nsp, nsolv, xs.data(), species.data(), solvents.data(), d1, d2, kdiag, a38,
             a39, a40);
  NRB_DSCOMP(t, p, nsp, nsolv, xs.data(), species.data(), solvents.data(), i1.data(), s26, f1,
             f2, kdiag, s27, i2.data(), nset, a39, charges, a41, a42, a43, a44, a45, a46, a47, a48,
             a49, a50);
  NRB_GM10(t, p, nsp, nmol, ncat, nan, s19, xmol.data(), zxcat.data(), zxan.data(), zcat.data(),
           zan.data(), s10_18[0], s10_18[1], s10_18[2], s10_18[3], s10_18[4], s10_18[5],
           s10_18[6], s10_18[7], s10_18[8], lninf.data(), s21, s22, lnmol.data(), lncat.data(),
           lnan.data(), w, cat.list.data(), an.list.data(), mol.list.data(), species.data(), d1,
           d2, f2, f1, a51, e1, e2, s26, s27, s28, s29, s30, rest);

  // The combinatorial term F(r) = ln r + 1 - ln S - r/S; r_k in SBASIS's
  // weights, no longer needed.
  const Vec<double> r = wsb;
  double big_s = 0.0;
  for (i32 k = 1; k <= n; ++k) {
    r(k) = segments_per_molecule(idx(k));
    big_s += r(k) * x(k);
  }
  const double ln_s = std::log(big_s);
  auto comb = [&](double rk) { return std::log(rk) + 1.0 - ln_s - rk / big_s; };

  const polymers::Record rec = polymers::record();
  const polymers::SegmentList seg = polymers::seglst(rec);
  const polymers::OligomerRecord olg = polymers::olgrec(rec);
  const i32 nseg = seg.size(), nplm = polymers::plmlst(rec).size(), nolg = olg.size();
  auto fractions = [&](i32 c) {
    for (i32 i = 1; i <= nseg; ++i) y(i) = 0.0;
    GM08SF(1, c, nplm, nolg, nseg, olg, y);
  };
  const i32 wmol = w;
  // Lmol(j) - ln γ∞(j in water).
  auto relative_to_water = [&](i32 j) { return lnmol(j) - lninf(wmol, j); };

  for (i32 k = 1; k <= n; ++k) {
    const i32 c = idx(k);
    const double z = z_of(c);
    double lng = 0.0;
    if (!is_polymer_or_oligomer(c)) {
      if (z == 0.0) {
        const i32 j = mol.first_of(c);
        lng = j > 0 ? comb(1.0) + lnmol(j) : 0.0;
      } else {
        const i32 j = z > 0.0 ? cat.last_of(c) : an.last_of(c);
        lng = j > 0 ? comb(1.0) + (z > 0.0 ? lncat(j) : lnan(j)) : 0.0;
      }
    } else {
      fractions(c);
      const double rk = r(k);
      double sum = 0.0;
      for (i32 i = 1; i <= nseg; ++i) {
        const i32 sc = seg(i);
        const double zi = z_of(sc);
        double ti = 0.0;
        if (z == 0.0) {
          if (zi == 0.0)
            for (i32 j = 1; j <= nmol; ++j)
              if (mol.component(j) == sc) ti += lnmol(j);
        } else if (z > 0.0) {
          if (zi == 0.0) {
            for (i32 j = 1; j <= nmol; ++j)
              if (mol.component(j) == sc) ti += relative_to_water(j);
          } else if (zi > 0.0) {
            if (const i32 j = cat.last_of(sc); j > 0) ti = lncat(j);
          }
        } else {
          if (zi == 0.0) {
            if (const i32 j = mol.last_of(sc); j > 0) ti = relative_to_water(j);
          } else if (zi < 0.0) {
            for (i32 j = 1; j <= nan; ++j)
              if (an.component(j) == sc) ti += lnan(j);
          }
        }
        sum += y(i) * ti;
      }
      // A charged polymer: F(r) less its value at S = 1.
      const double f = z == 0.0 ? comb(rk) : comb(rk) - (std::log(rk) + 1.0 - rk);
      lng = f + rk * sum;
    }
    res(k) = bound(lng, electrolyte_nrtl::kLnGammaMin, electrolyte_nrtl::kLnGammaMax);
  }

  // Second results: ln γ∞ of solute m in solvent l.  A solute or solvent
  // without a molecular species (a polymer solute, an ion among the
  // solvents) has no element of the matrix: its value is 0.
  if (c2 == 0 || c1 == 0) return;
  const Vec<i32> molecular_components = i1;  // norbel's work, done with
  for (i32 j = 1; j <= nmol; ++j) molecular_components(j) = mol.component(j);
  const i32 one = 1;
  auto molecular_species = [&](i32 c) {
    return FGR_KIVEC(c, molecular_components.data(), one, nmol);
  };
  for (i32 q = 1; q <= c2; ++q) {
    const i32 jp = molecular_species(idx(l2(q)));
    for (i32 l = 1; l <= c1; ++l) {
      const i32 cs = idx(l1(l));
      double v = 0.0;
      if (jp > 0 && !is_polymer_or_oligomer(cs)) {
        const i32 jc = molecular_species(cs);
        v = jc > 0 ? lninf(jc, jp) : 0.0;
      } else if (jp > 0) {
        // Kept as the model has it: ln r + 1 - r + r·Σ y_i ln γ∞(p in i),
        // which is not the x → 0 limit of the polymer's own ln γ_p.
        const double rs = segments_per_molecule(cs);
        fractions(cs);
        double sum = 0.0;
        for (i32 i = 1; i <= nseg; ++i) {
          if (z_of(seg(i)) != 0.0) continue;
          if (const i32 ji = molecular_species(seg(i)); ji > 0) sum += y(i) * lninf(ji, jp);
        }
        v = std::log(rs) + 1.0 - rs + rs * sum;
      }
      res2((std::int64_t{q} - 1) * c1 + l) =
          bound(v, electrolyte_nrtl::kSecondMin, electrolyte_nrtl::kSecondMax);
    }
  }
}

}  // namespace trv
