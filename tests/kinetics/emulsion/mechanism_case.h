// An emulsion mechanism case for the tests: the counts, concentrations and
// rate constants written by name, every EMMECH argument held here, and the
// two passes.
#pragma once

#include <cstdint>
#include <vector>

#include "kinetics/emulsion/layout.h"
#include "kinetics/emulsion/mechanism.h"
#include "kinetics/framework/crxemv.h"

namespace emtest {

using i32 = std::int32_t;

// The order is that of the blocks in the species arrays, since at() uses the enumerator's value as
// the number of blocks to skip. P comes last and has no count of its own.
enum class Sp { A, B, C, D, E, M, G, H, J, P };

// A test names only the counts it needs; one monomer is the default.
struct Counts {
  i32 na = 0, nb = 0, nc = 0, nd = 0, ne = 0, m = 1, ng = 0, nh = 0, nj = 0;
};

// Group lengths and the inner dimension of their pairs, written out from
// the group table (group 5: two constants per (initiator, partner)).
struct GroupShape {
  i32 outer, inner;
};
// Entry 0 is a dummy so that groups are indexed from 1. A zero count leaves a group empty but
// keeps its number. With na = 1, m = 1 and the rest 0, groups 1, 6 and 12 hold one constant each
// and the six m by m groups one each, nine in all.
inline std::vector<GroupShape> group_shapes(const Counts& n) {
  const i32 m = n.m;
  return {{0, 0},       {n.na, 1},    {n.na, n.nb}, {m, n.nc}, {n.na, n.nd}, {n.na, 2 * n.nd * n.ne},
          {m, 1},       {m, m},       {m, m},       {m, m},    {m, n.ng},    {m, n.nh},
          {m, 1},       {m, m},       {m, m},       {m, n.nj}, {m, m}};
}

// Everything a pass reads or writes lives here and carries over to the next pass: aqueous() leaves
// rw, which particles() then takes up, unless a test sets rw itself in between. The particle data
// are not held here but in the global CRXEMV, filled by Latex::store().
struct EmulsionCase {
  Counts n;
  double T = 343.15, P = 1.0e5;
  double lam0 = 0, lam1 = 0, lam2 = 0, unused = 0;
  double mu0 = 0, mu1 = 0, mu2 = 0;
  std::vector<double> s, scratch11, f, mu1c, phi, mu0r;
  std::vector<double> rate, conc, mw;
  // No count can be -1, so a test that finds a valid number knows the pass wrote it; the zero56,
  // zero62 and zero71 members start at -1 for the same reason.
  i32 nrx = -1;
  std::vector<double> k0, E, dV, tref, k, eff;
  std::vector<i32> nu;
  double primary = 0;
  std::vector<double> w42, added, by_radical, zeros50, fmat, scmat, zeros53;
  double rlam0 = 0, rlam2 = 0, zero56 = -1, rlcb = 0, rscb = 0;
  std::vector<double> rlam1, rmu1, rmu0;
  double zero62 = -1, mwp = 1.0e5;
  double wtc = 0, wtd = 0, wz = 0, ri = 0, u68 = 0, wtrm = 0, wtra = 0, zero71 = -1, wb = 0;
  i32 interval = 0;
  double np = 0, u75 = 0, u76 = 0, u77 = 0, nbar = 0, j = 5.0, u80 = 0;
  double kbarp = 0, monomer = 0, kbart = 0, rw = 0;

  // All arrays are sized from the counts here, so n must not change afterwards.
  explicit EmulsionCase(Counts c) : n(c) {
    const auto m = static_cast<std::size_t>(n.m);
    for (auto* v : {&s, &scratch11, &f, &mu1c, &phi, &mu0r, &w42, &added, &by_radical, &zeros50,
                    &rlam1, &rmu1, &rmu0})
      v->assign(m, 0.0);
    for (auto* v : {&fmat, &scmat, &zeros53}) v->assign(m * m, 0.0);
    rate.assign(static_cast<std::size_t>(species_length()), 0.0);
    conc.assign(rate.size(), 0.0);
    mw.assign(rate.size(), 100.0);
    const auto nr = static_cast<std::size_t>(rate_length());
    for (auto* v : {&k0, &E, &dV, &k, &eff}) v->assign(nr, 0.0);
    // With the reference temperature equal to T and E and dV zero, the constants apply as given. A
    // later change of T is not followed here.
    tref.assign(nr, T);
    nu.assign(nr, 0);
  }

  // The last 1 is the single polymer entry, which is why rate.back() is the polymer's rate.
  i32 species_length() const {
    return n.na + n.nb + n.nc + n.nd + n.ne + n.m + n.ng + n.nh + n.nj + 1;
  }
  i32 rate_length() const {
    i32 total = 0;
    for (const auto& g : group_shapes(n)) total += g.outer * g.inner;
    return total;
  }

  // 0-based index of species entry i of a class.
  std::size_t at(Sp sp, i32 i = 1) const {
    // The loop stops before the block asked for, so P needs no length. With na = 1 and m = 2
    // alone, at(Sp::M, 2) is 1 + 2 - 1 = 2 and at(Sp::P) is 3, the last of four entries.
    const i32 len[] = {n.na, n.nb, n.nc, n.nd, n.ne, n.m, n.ng, n.nh, n.nj};
    i32 off = 0;
    for (int c = 0; c < static_cast<int>(sp); ++c) off += len[c];
    return static_cast<std::size_t>(off + i - 1);
  }
  double& c(Sp sp, i32 i = 1) { return conc[at(sp, i)]; }
  double& r(Sp sp, i32 i = 1) { return rate[at(sp, i)]; }
  double& w(Sp sp, i32 i = 1) { return mw[at(sp, i)]; }

  // 0-based index of constant (a, b) of group g (group 5: b = 2(l-1) + 1 or 2).
  std::size_t at(int g, i32 a, i32 b = 1) const {
    // Within a group b runs fastest. For the counts of copolymer_case groups 1 to 6 hold 1, 1, 2,
    // 1, 0 and 2 constants, so group 7 starts at 7 and its pair (2, 1) is at 9.
    const auto shapes = group_shapes(n);
    i32 off = 0;
    for (int h = 1; h < g; ++h) off += shapes[h].outer * shapes[h].inner;
    return static_cast<std::size_t>(off + (a - 1) * shapes[g].inner + b - 1);
  }
  // A constant given by its value at the case temperature (Tref = T).
  void set(int g, i32 a, i32 b, double value) { k0[at(g, a, b)] = value; }
  void set(int g, i32 a, double value) { set(g, a, 1, value); }
  // This reads k, the constants as a pass left them, and not the k0 that set() writes; it gives 0
  // before the first pass.
  double kval(int g, i32 a, i32 b = 1) const { return k[at(g, a, b)]; }
  // Only the radical number and the efficiency are stored, at the index of the constant itself,
  // which still has to be given with set().
  void initiator(int g, i32 a, i32 b, i32 radicals, double efficiency) {
    nu[at(g, a, b)] = radicals;
    eff[at(g, a, b)] = efficiency;
  }
  // These matrices are stored by columns, the reverse of the constants in at(): for m = 2, (1, 2)
  // is index 2 and (2, 1) index 1.
  double mat(const std::vector<double>& a, i32 row, i32 col) const {
    return a[static_cast<std::size_t>((col - 1) * n.m + row - 1)];
  }

  void run() {
    const i32 i0 = 0;
    // The arguments go by position and many neighbours share a type, so a swapped pair would
    // compile. w42 is passed for four arguments, so its contents after a pass belong to no single
    // one.
    trv::emulsion::EMMECH(
        T, P, lam0, lam1, lam2, unused, mu0, mu1, mu2, s.data(), scratch11.data(), f.data(),
        mu1c.data(), phi.data(), mu0r.data(), i0, rate.data(), n.na, n.nb, n.nc, n.nd, n.ne, n.m,
        n.ng, n.nh, n.nj, i0, i0, nrx, conc.data(), mw.data(), k0.data(), E.data(), dV.data(), i0,
        i0, i0, i0, primary, nu.data(), eff.data(), w42.data(), w42.data(), w42.data(), unused,
        k.data(), w42.data(), added.data(), by_radical.data(), zeros50.data(), fmat.data(),
        scmat.data(), zeros53.data(), rlam0, rlam2, zero56, rlcb, rscb, rlam1.data(), rmu1.data(),
        rmu0.data(), zero62, mwp, wtc, wtd, wz, ri, u68, wtrm, wtra, zero71, wb, interval, np,
        u75, u76, u77, nbar, j, u80, kbarp, monomer, kbart, rw, tref.data());
  }
  // The mode is global and is set before each run, so the passes can be called in any order
  // without inheriting the other's mode.
  void aqueous() {
    trv::kinetics::crxemv.phase_mode = 2;
    run();
  }
  void particles() {
    trv::kinetics::crxemv.phase_mode = 1;
    run();
  }
};

// The latex around the passes: particle volume, entry, desorption,
// surfaces and phase volumes in CRXEMV.
struct Latex {
  double vp = 1.0e-22, ke = 1.0e-9, km = 0.0, kdes = 0.0, ap = 1.0e3, am = 0.0;
  double vpol = 0.1, vaq = 1.0;
  // The values reach a pass only through this call, and a reset of crxemv after it discards them.
  // Fields not listed, such as phase_mode and aqueous_initiation, are left alone.
  void store() const {
    auto& a = trv::kinetics::crxemv;
    a.particle_volume = vp;
    a.particle_entry = ke;
    a.micelle_entry = km;
    a.desorption = kdes;
    a.particle_surface = ap;
    a.free_micelle_surface = am;
    a.polymer_volume = vpol;
    a.aqueous_volume = vaq;
  }
};

// A copolymer latex with transfer to monomer and agent, disproportionation,
// inhibition, a dispersant and branching.
inline EmulsionCase copolymer_case(double ktd, double ktc) {
  EmulsionCase c(Counts{.na = 1, .nb = 1, .nc = 1, .nd = 1, .m = 2, .ng = 1, .nh = 1, .nj = 1});
  c.c(Sp::A) = 0.01;
  c.c(Sp::B) = 0.002;
  c.c(Sp::C) = 0.003;
  c.c(Sp::D) = 0.004;
  c.c(Sp::M, 1) = 4.0;
  c.c(Sp::M, 2) = 1.5;
  c.c(Sp::G) = 0.02;
  c.c(Sp::H) = 0.5;
  c.c(Sp::J) = 1.0e-4;
  // One entry per species in block order: ten for these counts, two of them monomers. The last
  // belongs to the polymer, whose mass the balance test takes from mwp instead.
  const double mw[] = {164.0, 40.0, 60.0, 34.0, 104.15, 86.09, 210.0, 18.0, 150.0, 1.0e5};
  for (std::size_t i = 0; i < c.mw.size(); ++i) c.mw[i] = mw[i];
  c.mwp = 5.0e4;
  c.set(trv::emulsion::kInitDec, 1, 1.0e-5);
  c.initiator(trv::emulsion::kInitDec, 1, 1, 2, 0.5);
  c.set(trv::emulsion::kInitCat, 1, 1, 2.0e-3);
  c.initiator(trv::emulsion::kInitCat, 1, 1, 1, 0.8);
  c.set(trv::emulsion::kPartnerInit, 1, 1, 3.0e-3);
  c.initiator(trv::emulsion::kPartnerInit, 1, 1, 2, 0.7);
  const double kp[2][2] = {{600.0, 900.0}, {300.0, 150.0}};
  for (int a = 1; a <= 2; ++a)
    for (int b = 1; b <= 2; ++b) {
      c.set(trv::emulsion::kPropagation, a, b, kp[a - 1][b - 1]);
      // The same 1 percent of kp for every pair makes the ratio of transfer to propagation
      // independent of the radical fractions, which the dispersity test relies on.
      c.set(trv::emulsion::kTransferMonomer, a, b, 1.0e-2 * kp[a - 1][b - 1]);
      c.set(trv::emulsion::kTermDis, a, b, ktd);
      c.set(trv::emulsion::kTermComb, a, b, ktc);
      // The four values 0.4, 0.5, 0.7 and 0.8 all differ, so exchanged indices would be noticed.
      c.set(trv::emulsion::kShortBranch, a, b, 0.3 * a + 0.1 * b);
    }
  for (int a = 1; a <= 2; ++a) {
    c.set(trv::emulsion::kTransferAgent, a, 1, 0.5 * a);
    c.set(trv::emulsion::kTransferSolvent, a, 1, 0.01 * a);
    c.set(trv::emulsion::kInhibition, a, 1, 1.0e3 * a);
    c.set(trv::emulsion::kBetaScission, a, 0.02 * a);
  }
  c.np = 1.0e18;
  c.rw = 3.0e-9;
  // Building a case overwrites the global latex data, so with several cases the one built last
  // decides what the passes see.
  Latex{.vp = 1.0e-22, .ke = 1.0, .kdes = 0.01, .ap = 1.0, .vpol = 0.2, .vaq = 1.0}.store();
  return c;
}

}  // namespace emtest
