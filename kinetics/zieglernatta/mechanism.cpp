// ZNMECH: rate constants, species rates, the site, chain and moment
// balances, the per-site summaries and the user-routine snapshot.
#include "kinetics/zieglernatta/mechanism.h"

#include <cmath>

#include "host/vantry.h"
#include "host/wendal.h"
#include "kinetics/framework/arrhenius.h"
#include "kinetics/zieglernatta/kinds.h"

namespace trv::zieglernatta {

namespace {

// C^ORD where C > 0, else 0 (a species that is not there reacts at no order).
inline double power(double c, double ord) {
  if (!(c > 0.0)) return 0.0;
  return ord == 1.0 ? c : std::pow(c, ord);
}

// The kinds of the call: present (laid out by the gather with entries to
// walk), and each combination's compact entry.
class Entries {
 public:
  explicit Entries(const Counts& n) {
    for (int code = 1; code <= kKinds; ++code) {
      first_[code] = VNT_USRZNX[code - 1];
      loops_[code] = loops_of(code, n);
      present_[code] = first_[code] > 0 && condition_holds(code, n);
    }
  }
  bool present(int code) const { return present_[code]; }
  i32 first(int code) const { return first_[code]; }
  i32 operator()(int code, i32 s, i32 a = 1, i32 b = 1) const {
    return loops_[code].entry(first_[code], s, a, b);
  }

 private:
  i32 first_[kKinds + 1] = {};
  KindLoops loops_[kKinds + 1] = {};
  bool present_[kKinds + 1] = {};
};

// The per-site molar rates published with the summaries.
enum MolarRate : int {
  kMolPropagation, kMolChatH2, kMolChatCocat, kMolChatSol, kMolChatAgent, kMolChatEdonor,
  kMolChatSpon, kMolChatMon, kMolDeactCocat, kMolDeactEdonor, kMolDeactH2, kMolDeactPoison,
  kMolDeactSpon, kMolDeactMon, kMolRates
};

// Transfer kinds: the summary and molar rate each feeds.
struct TransferKind {
  int code;
  int summary;
  int molar;
};
constexpr TransferKind kTransfer[] = {
    {kChatMon, kSumChatMon, kMolChatMon},          {kChatAgent, kSumChatAgent, kMolChatAgent},
    {kChatSol, kSumChatSol, kMolChatSol},          {kChatCocat, kSumChatCocat, kMolChatCocat},
    {kChatH2, kSumChatH2, kMolChatH2},             {kChatEdonor, kSumChatEdonor, kMolChatEdonor},
    {kChatSpon, kSumChatSpon, kMolChatSpon},
};
constexpr TransferKind kDeactivation[] = {
    {kDeactPoison, kSumDeactPoison, kMolDeactPoison}, {kDeactCocat, kSumDeactCocat, kMolDeactCocat},
    {kDeactMon, kSumDeactMon, kMolDeactMon},          {kDeactEdonor, kSumDeactEdonor, kMolDeactEdonor},
    {kDeactH2, kSumDeactH2, kMolDeactH2},             {kDeactSpon, kSumDeactSpon, kMolDeactSpon},
};

// The species class a kind's last loop runs over.
Dim species_dim(int code) {
  const Kind& k = kKind[static_cast<std::size_t>(code)];
  return k.loops[2] != Dim::None ? k.loops[2] : k.loops[1];
}

// The user-routine snapshot: VNT_UZNI words 81 .. 102, VNT_UZNR by element.
struct Snapshot {
  const MechanismArgs& a;
  const SpeciesLayout& at;
  i32 nsite, nmon, ncat, ntable;
  Snapshot(const MechanismArgs& args, const SpeciesLayout& layout)
      : a(args), at(layout),
        nsite(args.n.nsite < kSnapshotSites ? args.n.nsite : kSnapshotSites),
        nmon(args.n.nmon < kSnapshotMonomers ? args.n.nmon : kSnapshotMonomers),
        ncat(args.n.ncat < kSnapshotCatalysts ? args.n.ncat : kSnapshotCatalysts),
        ntable(layout.length) {}
  static double& r(i32 e) { return VNT_UZNR[e - 1]; }
  // A species vector at position p; a position beyond the table reads 0.
  double species(Vec<double> v, i32 p) const { return p <= ntable ? v(p) : 0.0; }
  void segments(i32 base, Vec<double> v) const {
    for (i32 j = 1; j <= nsite; ++j)
      for (i32 i = 1; i <= nmon; ++i) r(base + 20 * (j - 1) + i) = v((j - 1) * a.n.nmon + i);
  }
  void sites(i32 base, Vec<double> v) const {
    for (i32 j = 1; j <= nsite; ++j) r(base + j) = v(j);
  }
  void catalysts(i32 base, Vec<double> v) const {
    for (i32 c = 1; c <= ncat; ++c) r(base + c) = v(c);
  }
  void site_catalysts(i32 base, Vec<double> v) const {
    for (i32 j = 1; j <= nsite; ++j)
      for (i32 c = 1; c <= ncat; ++c) r(base + 5 * (j - 1) + c) = v((j - 1) * a.n.ncat + c);
  }
  void take(const double molar[][kMaxSites]) const;
};

void Snapshot::take(const double molar[][kMaxSites]) const {
  const Counts& n = a.n;
  i32* ui = VNT_UZNI;
  ui[80] = n.nsite;
  ui[81] = n.nseg;
  const i32 counts[10] = {n.ncat, n.ncocat, n.nmon, n.nh2, n.nagent,
                          n.nsol, n.npois,  n.nbyp, n.npol, n.nedon};
  for (int w = 0; w < 10; ++w) ui[82 + w] = counts[w];
  const i32 starts[10] = {at.cat, at.cocat, at.mon, at.agent, at.sol,
                          at.poison, at.byp, at.h2, at.pol, at.donor};
  for (int w = 0; w < 10; ++w) ui[92 + w] = starts[w] + 1;
  r(1) = a.t;
  r(2) = a.p;
  const i32 np = a.ncc < kSnapshotSpecies ? a.ncc : kSnapshotSpecies;
  for (i32 p = 1; p <= np; ++p) {
    r(2 + p) = species(a.conc, p);
    r(82 + p) = species(a.mw, p);
    r(162 + p) = species(a.species_rate, p);
  }
  // Each site type's segment composition of its bulk polymer.
  const double rsmall = host::rsmall();
  for (i32 j = 1; j <= nsite; ++j) {
    double sum = 0.0;
    for (i32 i = 1; i <= n.nmon; ++i) sum += a.bulk_segments((j - 1) * n.nmon + i);
    for (i32 i = 1; i <= nmon; ++i)
      r(1082 + 20 * (j - 1) + i) = sum > rsmall ? a.bulk_segments((j - 1) * n.nmon + i) / sum : 0.0;
  }
  segments(242, a.live_ends);
  segments(442, a.live_segments);
  sites(642, a.live_second);
  sites(652, a.bulk_zeroth);
  segments(662, a.bulk_segments);
  sites(862, a.bulk_second);
  sites(872, a.bulk_third);
  segments(882, a.end_fraction);
  segments(1282, a.live_end_rate);
  segments(1482, a.live_segment_rate);
  sites(1682, a.live_second_rate);
  sites(1692, a.bulk_zeroth_rate);
  segments(1702, a.bulk_segment_rate);
  sites(1902, a.bulk_second_rate);
  sites(1912, a.bulk_third_rate);
  catalysts(1922, a.potential);
  site_catalysts(1927, a.vacant);
  site_catalysts(1977, a.inhibited);
  site_catalysts(2027, a.user_sites_43);
  catalysts(2077, a.potential_rate);
  site_catalysts(2082, a.vacant_rate);
  site_catalysts(2132, a.inhibited_rate);
  site_catalysts(2182, a.user_sites_51);
  catalysts(2232, a.dead_site_rate);
  const i32 ne = VNT_USRZNX[kKinds] < kSnapshotEntries ? VNT_USRZNX[kKinds] : kSnapshotEntries;
  for (i32 e = 1; e <= ne; ++e) {
    r(2240 + e) = a.k(e);
    r(2540 + e) = a.k0(e);
    r(2840 + e) = a.eact(e);
    r(3140 + e) = a.ord(e);
  }
  sites(3440, a.site_summary[kSumActCocat]);
  sites(3450, a.site_summary[kSumActSpon]);
  sites(3460, a.site_summary[kSumChainIni]);
  for (int m = 0; m < kMolRates; ++m)
    for (i32 j = 1; j <= nsite; ++j) r(3470 + 10 * m + j) = molar[m][j - 1];
}

}  // namespace

void ZNMECH(const MechanismArgs& a) {
  const Counts& n = a.n;
  const SpeciesLayout at(n);
  const Entries e(n);
  const double rsmall = host::rsmall();
  const i32 nm = n.nmon, ns = n.nsite, ncat = n.ncat;
  auto se = [nm](i32 j, i32 i) { return (j - 1) * nm + i; };      // site by end type
  auto sc = [ncat](i32 j, i32 c) { return (j - 1) * ncat + c; };  // site by catalyst
  const Vec<double> C = a.conc, dC = a.species_rate, MW = a.mw;
  auto mon = [&](i32 m) { return at.mon + m; };  // ZNSPEC position of monomer m
  auto k = [&](int code, i32 s, i32 x = 1, i32 y = 1) { return a.k(e(code, s, x, y)); };
  auto ord = [&](int code, i32 s, i32 x = 1, i32 y = 1) { return a.ord(e(code, s, x, y)); };
  // k·C^ORD of a kind whose last loop runs over a species class: the
  // frequency at which one site or chain reacts with member x.
  // freq(code, s, x): loops (site, x); freq(code, s, i, x): (site, i, x).
  auto freq = [&](int code, i32 s, i32 x, i32 y = 0) {
    const i32 member = y == 0 ? x : y;
    const i32 entry = y == 0 ? e(code, s, x) : e(code, s, x, y);
    const i32 pos = species_position(at, species_dim(code), member);
    return a.k(entry) * power(C(pos), a.ord(entry));
  };

  // 1. Species rates over the table's own length, potential-site rates.
  for (i32 p = 1; p <= at.length; ++p) dC(p) = 0.0;
  for (i32 c = 1; c <= ncat; ++c) a.potential_rate(c) = a.dead_site_rate(c) = 0.0;

  // 2. Rate constants of every entry of the present kinds.
  for (int code = 1; code <= kKinds; ++code) {
    if (!e.present(code)) continue;
    for_each_combination(code, e.first(code), at, n, [&](const Combination& c) {
      a.k(c.entry) = kinetics::arrhenius(a.k0(c.entry), a.eact(c.entry), 0.0, a.t, 0.0, a.tref(c.entry));
    });
  }

  // 3. Site sums.
  for (i32 j = 1; j <= ns; ++j) {
    double live = 0.0, vacant = 0.0, inhibited = 0.0;
    for (i32 i = 1; i <= nm; ++i) live += a.live_ends(se(j, i));
    for (i32 c = 1; c <= ncat; ++c) {
      vacant += a.vacant(sc(j, c));
      inhibited += a.inhibited(sc(j, c));
    }
    a.live_chains(j) = live;
    a.vacant_per_site(j) = vacant;
    a.inhibited_per_site(j) = inhibited;
    a.active(j) = live + vacant;
  }
  // Totals over the site types: λ1_j, SSF_i^tot, μ0, μ1, μ2, T^tot and τ,
  // the terminal double bonds per chain.
  double lambda1[kMaxSites] = {}, ssf_total[kMaxMonomers] = {};
  double mu0 = 0.0, mu1 = 0.0, mu2 = 0.0, tdb_total = 0.0;
  for (i32 j = 1; j <= ns; ++j) {
    for (i32 i = 1; i <= nm; ++i) {
      lambda1[j - 1] += a.live_segments(se(j, i));
      ssf_total[i - 1] += a.bulk_segments(se(j, i));
      mu1 += a.bulk_segments(se(j, i));
    }
    mu0 += a.bulk_zeroth(j);
    mu2 += a.bulk_second(j);
    tdb_total += a.tdb_conc(j);
  }
  const double tau = mu0 > 0.0 ? tdb_total / mu0 : 0.0;

  // 4. Site formation: reagent l on catalyst c adds catalyst and potential sites.
  if (e.present(kSiteFormation))
    for (i32 l = 1; l <= n.nl; ++l)
      for (i32 c = 1; c <= ncat; ++c) {
        const i32 pl = at.former + l;
        if (!(C(pl) > 0.0)) continue;
        const i32 x = e(kSiteFormation, 1, l, c);
        const double r = a.k(x) * power(C(pl), a.ord(x));
        dC(pl) -= r;
        dC(at.cat + c) += r;
        a.potential_rate(c) += r * MW(at.cat + c) * a.site_parameters[c - 1];
      }

  // 5-11 and the balances, site type by site type.
  for (i32 p = 1; p <= nm * ns * nm; ++p) a.propagation_rate(p) = 0.0;
  double molar[kMolRates][kMaxSites] = {};
  for (i32 j = 1; j <= ns; ++j) {
    const double Nj = a.live_chains(j), Vj = a.vacant_per_site(j), Aj = a.active(j);
    const double l1 = lambda1[j - 1], l2 = a.live_second(j);
    for (auto& s : a.site_summary) s(j) = 0.0;
    a.atactic_rate(j) = 0.0;
    a.tdb_rate(j) = 0.0;
    a.live_second_rate(j) = 0.0;
    a.bulk_zeroth_rate(j) = 0.0;
    a.bulk_second_rate(j) = 0.0;
    a.bulk_third_rate(j) = 0.0;
    for (i32 c = 1; c <= ncat; ++c) a.vacant_rate(sc(j, c)) = a.inhibited_rate(sc(j, c)) = 0.0;
    for (i32 i = 1; i <= nm; ++i) {
      a.live_end_rate(se(j, i)) = a.live_segment_rate(se(j, i)) = 0.0;
      a.bulk_segment_rate(se(j, i)) = 0.0;
    }
    // A new chain of end type m with one segment: CHAIN-INI, CHAT-MON.
    double initiated = 0.0;
    auto new_chain = [&](i32 m, double r) {
      a.live_end_rate(se(j, m)) += r;
      a.live_segment_rate(se(j, m)) += r;
      a.bulk_segment_rate(se(j, m)) += r;
      initiated += r;
    };
    // The vacancy a transfer leaves: shared among the catalysts by their
    // vacant sites, or equally when the site type has none.
    auto release = [&](double r) {
      for (i32 c = 1; c <= ncat; ++c)
        a.vacant_rate(sc(j, c)) += Vj > rsmall ? r * a.vacant(sc(j, c)) / Vj : r / ncat;
    };

    // Activation of potential sites (kinds 1 to 5): P_c -> V_cj.
    for (int code = kActSpon; code <= kActMon; ++code) {
      if (!e.present(code)) continue;
      const i32 nx = code == kActSpon ? 1 : members(species_dim(code), n);
      for (i32 c = 1; c <= ncat; ++c)
        for (i32 x = 1; x <= nx; ++x) {
          const double pc = a.potential(c);
          const double r = code == kActSpon ? k(code, j, c) * power(pc, ord(code, j, c))
                                            : pc * freq(code, j, c, x);
          a.potential_rate(c) -= r;
          a.vacant_rate(sc(j, c)) += r;
          if (code != kActSpon && code != kActMon) dC(species_position(at, species_dim(code), x)) -= r;
          if (code == kActCocat) a.site_summary[kSumActCocat](j) += r;
          if (code == kActSpon) a.site_summary[kSumActSpon](j) += r;
        }
    }

    // Chain initiation on a vacant site (6).
    if (e.present(kChainIni))
      for (i32 m = 1; m <= nm; ++m) {
        const double f = freq(kChainIni, j, m);
        const double r = f * Vj;
        dC(mon(m)) -= r;
        for (i32 c = 1; c <= ncat; ++c) a.vacant_rate(sc(j, c)) -= f * a.vacant(sc(j, c));
        new_chain(m, r);
        a.site_summary[kSumChainIni](j) += r;
      }

    // Deactivation (16 to 21): live chains and vacant sites die with their
    // site at frequency D_j.
    double deactivation = 0.0;
    for (const auto& kd : kDeactivation) {
      if (!e.present(kd.code)) continue;
      const bool spon = kd.code == kDeactSpon;
      const i32 nx = spon ? 1 : members(species_dim(kd.code), n);
      for (i32 x = 1; x <= nx; ++x) {
        const double f = spon ? k(kd.code, j) : freq(kd.code, j, x);
        deactivation += f;
        if (!spon) dC(species_position(at, species_dim(kd.code), x)) -= f * Aj;
        for (i32 c = 1; c <= ncat; ++c) {
          const double v = a.vacant(sc(j, c));
          a.vacant_rate(sc(j, c)) -= f * v;
          a.dead_site_rate(c) += Vj > rsmall ? f * Aj * v / Vj : f * Nj / ncat;
        }
        for (i32 i = 1; i <= nm; ++i)
          a.site_summary[kd.summary](j) += f * a.live_ends(se(j, i)) * MW(mon(i));
        molar[kd.molar][j - 1] += f * Nj;
      }
    }

    // Reversible inhibition of vacant sites by H2 (23, 24) and poisons (25, 26).
    for (int code : {kFsinhH2, kFsinhPoison}) {
      if (!e.present(code)) continue;
      for (i32 x = 1; x <= members(species_dim(code), n); ++x) {
        const double f = freq(code, j, x);
        dC(species_position(at, species_dim(code), x)) -= f * Vj;
        for (i32 c = 1; c <= ncat; ++c) {
          a.inhibited_rate(sc(j, c)) += f * a.vacant(sc(j, c));
          a.vacant_rate(sc(j, c)) -= f * a.vacant(sc(j, c));
        }
      }
    }
    for (int code : {kRsinhH2, kRsinhPoison}) {
      if (!e.present(code)) continue;
      for (i32 x = 1; x <= members(species_dim(code), n); ++x) {
        const double kx = k(code, j, x), ox = ord(code, j, x);
        double released = 0.0;  // Σ_c k·I_cj^ORD: what the sites give back
        for (i32 c = 1; c <= ncat; ++c) {
          const double r = kx * power(a.inhibited(sc(j, c)), ox);
          a.inhibited_rate(sc(j, c)) -= r;
          a.vacant_rate(sc(j, c)) += r;
          released += r;
        }
        dC(species_position(at, species_dim(code), x)) += released;
      }
    }

    // Termination frequency of a chain of end type i: deactivation and
    // every transfer (8, 10 to 15).
    for (i32 i = 1; i <= nm; ++i) a.termination_frequency(se(j, i)) = deactivation;
    for (const auto& kt : kTransfer) {
      if (!e.present(kt.code)) continue;
      const bool spon = kt.code == kChatSpon;
      const i32 nx = spon ? 1 : members(species_dim(kt.code), n);
      for (i32 i = 1; i <= nm; ++i)
        for (i32 x = 1; x <= nx; ++x) {
          const i32 entry = e(kt.code, j, i, x);
          const double f = spon ? a.k(entry) : freq(kt.code, j, i, x);
          const double r = f * a.live_ends(se(j, i));
          a.termination_frequency(se(j, i)) += f;
          if (!spon) dC(species_position(at, species_dim(kt.code), x)) -= r;
          if (kt.code == kChatMon)
            new_chain(x, r);  // the site goes on with a chain of monomer x
          else
            release(r);
          a.tdb_rate(j) += a.tdb_fraction(entry) * r;
          a.site_summary[kt.summary](j) += r * MW(mon(i));
          molar[kt.molar][j - 1] += r;
        }
    }

    // Propagation (7): end type l adds monomer m, becoming end type m.
    double moment2 = 0.0, moment3 = 0.0, live2 = 0.0;
    if (e.present(kPropagation))
      for (i32 l = 1; l <= nm; ++l) {
        const double le = a.live_ends(se(j, l)), ef = a.end_fraction(se(j, l));
        for (i32 m = 1; m <= nm; ++m) {
          const double f = freq(kPropagation, j, l, m);
          const double r = f * le;
          a.propagation_rate((m - 1) * ns * nm + se(j, l)) = r;
          dC(mon(m)) -= r;
          a.live_end_rate(se(j, m)) += r;
          a.live_end_rate(se(j, l)) -= r;
          a.live_segment_rate(se(j, m)) += r;
          a.bulk_segment_rate(se(j, m)) += r;
          // Each chain n -> n + 1: Δn² = 2n + 1, Δn³ = 3n² + 3n + 1, the
          // chains of end type l holding EF_jl of the site's moments.
          live2 += f * (le + 2.0 * ef * l1);
          moment2 += f * (le + 2.0 * ef * l1);
          moment3 += f * (le + 3.0 * l2 * ef + 3.0 * ef * l1);
          a.site_summary[kSumPropagation](j) += r * MW(mon(m));
          molar[kMolPropagation][j - 1] += r;
        }
      }

    // Atactic insertions (28).
    if (e.present(kAtactProp))
      for (i32 i = 1; i <= nm; ++i)
        for (i32 m = 1; m <= nm; ++m)
          a.atactic_rate(j) += freq(kAtactProp, j, i, m) * a.live_ends(se(j, i));

    // Chains end at f_ji: live ends, and the live segments and second
    // moment in proportion to the ends.
    double ended = 0.0;  // Σ_l f_jl·EF_jl
    for (i32 i = 1; i <= nm; ++i) {
      const double f = a.termination_frequency(se(j, i));
      a.live_end_rate(se(j, i)) -= f * a.live_ends(se(j, i));
      ended += f * a.end_fraction(se(j, i));
    }
    for (i32 i = 1; i <= nm; ++i) a.live_segment_rate(se(j, i)) -= ended * a.live_segments(se(j, i));

    // Long-chain branching on terminal double bonds (27) in the moments,
    // first order in the TDB per chain τ.
    double branch_live2 = 0.0, branch_mu0 = 0.0, branch_mu2 = 0.0, branch_mu3 = 0.0, branch_ls = 0.0;
    if (e.present(kTdbPoly))
      for (i32 l = 1; l <= nm; ++l)
        for (i32 t = 1; t <= n.ntdb; ++t) {
          const double kk = k(kTdbPoly, j, l, t);
          const double le = a.live_ends(se(j, l)), ef = a.end_fraction(se(j, l));
          branch_ls += kk * le * tau;
          branch_live2 += tau * kk * (2.0 * l1 * ef * mu1 + mu2 * le);
          branch_mu0 += tau * kk * le * mu0;
          branch_mu2 += tau * kk * 2.0 * ef * l1 * mu1;
          branch_mu3 += tau * kk * 3.0 * ef * (mu1 * l2 + mu2 * l1);
        }
    if (branch_ls != 0.0)
      for (i32 i = 1; i <= nm; ++i) a.live_segment_rate(se(j, i)) += branch_ls * ssf_total[i - 1];

    a.live_second_rate(j) = initiated + live2 - ended * l2 + branch_live2;
    a.bulk_zeroth_rate(j) = initiated - branch_mu0;
    a.bulk_second_rate(j) = initiated + moment2 + branch_mu2;
    a.bulk_third_rate(j) = initiated + moment3 + branch_mu3;
  }

  // Cocatalyst poisoning (22): b + f -> every class-G species.
  if (e.present(kCocatPoison)) {
    double total = 0.0;
    for (i32 b = 1; b <= n.ncocat; ++b)
      for (i32 f = 1; f <= n.npois; ++f) {
        const double r = a.k(e(kCocatPoison, 1, b, f)) * C(at.poison + f) * C(at.cocat + b);
        dC(at.cocat + b) -= r;
        dC(at.poison + f) -= r;
        total += r;
      }
    for (i32 g = 1; g <= n.nbyp; ++g) dC(at.byp + g) += total;
  }

  // 12. The polymer takes the mass of everything consumed but the catalysts,
  // reagents and TDB segments: monomers, H2, agents, solvents, poisons,
  // cocatalysts, donors, and the poisoning products.
  double consumed = 0.0;
  auto mass = [&](i32 from, i32 count) {
    for (i32 p = from + 1; p <= from + count; ++p) consumed += MW(p) * dC(p);
  };
  mass(at.mon, nm);
  mass(at.h2, n.nh2);
  mass(at.agent, n.nagent);
  mass(at.sol, n.nsol);
  mass(at.poison, n.npois);
  mass(at.cocat, n.ncocat);
  mass(at.donor, n.nedon);
  mass(at.byp, n.nbyp);
  dC(at.polymer()) = a.mw_polymer > 0.0 ? -consumed / a.mw_polymer : 0.0;

  // The snapshot for user routines.
  Snapshot(a, at).take(molar);

  // 16. TDB consumption and long-chain branches, at each site type's own T_j^ORD.
  for (i32 j = 1; j <= ns; ++j) {
    a.lcb_rate(j) = 0.0;
    const double tj = a.tdb_conc(j);
    if (!e.present(kTdbPoly) || !(tj > 0.0)) continue;
    for (i32 i = 1; i <= nm; ++i)
      for (i32 t = 1; t <= n.ntdb; ++t) {
        const double r = k(kTdbPoly, j, i, t) * a.live_ends(se(j, i)) * power(tj, ord(kTdbPoly, j, i, t));
        a.tdb_rate(j) -= r;
        a.lcb_rate(j) += r;
      }
  }
}

}  // namespace trv::zieglernatta
