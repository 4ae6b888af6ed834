// IOMECH: rate constants, species and active-centre balances, and the
// chain-end, segment and moment balances of every active-species type.
#include "kinetics/ionic/mechanism.h"

#include <cmath>

#include "kinetics/framework/arrhenius.h"

namespace trv::ionic {

// Turns the concentrations and chain state in Work into rate constants and time derivatives for a
// living polymerization. IOMECH evaluates the rate constants first, then per-type totals, end
// fractions and loss frequencies, then the species, active centres, chain ends, segments and
// moments; later blocks read what earlier ones left in Work, so the order matters. The lambdas N
// and exchange supply the chain terms shared by the end, segment and moment balances.
// kind_elements gives a kind's array length as the product of its index ranges: with 2 types and 3
// monomers, kind 8 has 2·3·2·3 = 36 elements.
i32 kind_elements(const Counts& n, int kind) {
  const i32 S = n.nsite, M = n.nmon;
  switch (kind) {
    case 1: return n.na * n.nb;
    case 2: return S * n.nb * n.nc;
    case 4: return S * n.nb * M;
    case 6: case 12: return S * M * M;
    case 8: case 13: return S * M * S * M;
    case 9: return S * M * S * n.nd;
    case 10: return S * M * S;
    case 14: return S * M * n.ne;
    case 16: return S * M * n.nf;
    case 17: return S * S * S;
    default: return S * M;  // 3, 5, 7, 11, 15
  }
}

namespace {

// Kinds whose reverse constant is evaluated. They are also the kinds for which Work::from binds
// k0r, er and kr, so a kind added here needs those three views bound as well.
constexpr bool reversible(int kind) {
  return kind == 1 || kind == 2 || kind == 7 || kind == 9 || kind == 10 || kind == 17;
}

// Terms are numbered from 1, like species and elements. With n = 0 the loop is skipped and the
// result is 0.0, so an empty list drops out of a balance.
template <class F>
double sum(i32 n, F term) {
  double s = 0.0;
  for (i32 i = 1; i <= n; ++i) s += term(i);
  return s;
}

}  // namespace

// Species rates are added to what w.rate already holds, so it must be zero on entry if it is to
// show this call alone; the polymer position is assigned instead. The active-centre, chain and
// moment rates are overwritten.
void IOMECH(const Counts& n, const Work& w, double t, double mwpol, bool coupling) {
  const SpeciesLayout sp(n);
  const i32 S = n.nsite, NM = n.nmon;
  const Index ix{S, NM, n.na};
  const KindArrays* K = w.kind;

  // Rate constants of every element, both directions with the element's Tref.
  for (int kind = 1; kind <= 17; ++kind) {
    const KindArrays& a = K[kind];
    // The count and the index functions must use the same ranges. With S = 2 and NM = 3, s4(2, 3,
    // 2, 3) = ((2·2 + 1)·3 + 2)·2 + 2 = 36, the last element of kind 8.
    const i32 ne = kind_elements(n, kind);
    for (i32 e = 1; e <= ne; ++e) {
      a.k(e) = kinetics::arrhenius(a.k0(e), a.e(e), 0.0, t, 0.0, a.tref(e));
      if (reversible(kind)) a.kr(e) = kinetics::arrhenius(a.k0r(e), a.er(e), 0.0, t, 0.0, a.tref(e));
    }
  }

  // Species.
  const auto C = [&](i32 pos) { return w.conc(pos); };
  const auto dC = [&](i32 pos) -> double& { return w.rate(pos); };
  const auto CM = [&](i32 M) { return C(sp.monomer(M)); };
  const auto LE = [&](i32 s, i32 m) { return w.le(ix.sm(s, m)); };
  const auto fL = [&](i32 s, i32 m) { return w.fl(ix.sm(s, m)); };
  // A factor present only when the element's integer is non-zero.
  const auto when = [](i32 nu, double v) { return nu != 0 ? v : 1.0; };

  // Rate constants by their indices.
  const auto k1 = [&](i32 a, i32 b) { return K[1].k(ix.ab(a, b)); };
  const auto k1r = [&](i32 a, i32 b) { return K[1].kr(ix.ab(a, b)); };
  const auto n1 = [&](i32 a, i32 b) { return K[1].nu(ix.ab(a, b)); };
  // The third argument of s3 is the length of the second index, here the B list. With S = 2 and nb
  // = 3, (s, b, c) = (1, 2, 2) gives (1·3 + 1)·2 + 1 = 9.
  const auto e2 = [&](i32 s, i32 b, i32 c) { return ix.s3(s, b, n.nb, c); };
  const auto e4 = [&](i32 s, i32 b, i32 M) { return ix.s3(s, b, n.nb, M); };
  const auto e6 = [&](i32 s, i32 m, i32 M) { return ix.s3(s, m, NM, M); };  // also kind 12
  const auto e10 = [&](i32 s, i32 m, i32 s2) { return ix.s3(s, m, NM, s2); };
  const auto e14 = [&](i32 s, i32 m, i32 e) { return ix.s3(s, m, NM, e); };  // also kind 16
  const auto k3 = [&](i32 s, i32 M) { return K[3].k(ix.sm(s, M)); };
  const auto k5 = [&](i32 s, i32 M) { return K[5].k(ix.sm(s, M)); };
  const auto k6 = [&](i32 s, i32 m, i32 M) { return K[6].k(e6(s, m, M)); };
  const auto k7 = [&](i32 s, i32 m) { return K[7].k(ix.sm(s, m)); };
  const auto k7r = [&](i32 s, i32 m) { return K[7].kr(ix.sm(s, m)); };
  const auto k8 = [&](i32 s, i32 m, i32 s2, i32 m2) { return K[8].k(ix.s4(s, m, s2, m2)); };
  const auto k9 = [&](i32 s, i32 m, i32 s2, i32 d) { return K[9].k(ix.s4(s, m, s2, d)); };
  const auto k9r = [&](i32 s, i32 m, i32 s2, i32 d) { return K[9].kr(ix.s4(s, m, s2, d)); };
  const auto n9 = [&](i32 s, i32 m, i32 s2, i32 d) { return K[9].nu(ix.s4(s, m, s2, d)); };
  const auto k10 = [&](i32 s, i32 m, i32 s2) { return K[10].k(e10(s, m, s2)); };
  const auto k10r = [&](i32 s, i32 m, i32 s2) { return K[10].kr(e10(s, m, s2)); };
  const auto n10 = [&](i32 s, i32 m, i32 s2) { return K[10].nu(e10(s, m, s2)); };
  const auto k11 = [&](i32 s, i32 m) { return K[11].k(ix.sm(s, m)); };
  const auto k12 = [&](i32 s, i32 m, i32 M) { return K[12].k(e6(s, m, M)); };
  const auto k13 = [&](i32 s, i32 m, i32 s2, i32 M) { return K[13].k(ix.s4(s, m, s2, M)); };
  const auto k17 = [&](i32 s, i32 s2, i32 s3) { return K[17].k(ix.sss(s, s2, s3)); };
  const auto k17r = [&](i32 s, i32 s2, i32 s3) { return K[17].kr(ix.sss(s, s2, s3)); };

  // Reaction rates of the kinds that touch species.
  const auto r1 = [&](i32 a, i32 b) { return k1(a, b) * C(sp.a(a)); };
  // The reverse order in b equals the number of b formed: n1 = 2 gives kr·cb². The test on cb
  // keeps zero or negative concentrations out of pow, which would return 1 for a zero exponent.
  const auto r1r = [&](i32 a, i32 b) {
    const double cb = C(sp.b(b));
    return cb > 0.0 ? k1r(a, b) * std::pow(cb, n1(a, b)) : 0.0;
  };
  // The co-initiator enters to the first power whenever its coefficient is non-zero; the size of
  // the coefficient matters only in the balance of c.
  const auto r2 = [&](i32 s, i32 b, i32 c) {
    const i32 e = e2(s, b, c);
    return K[2].k(e) * C(sp.b(b)) * when(K[2].nu(e), C(sp.c(c)));
  };
  const auto r2r = [&](i32 s, i32 b, i32 c) {
    const i32 e = e2(s, b, c);
    return K[2].kr(e) * w.p0(s) * when(K[2].nu2(e), w.cion(s));
  };
  const auto r3 = [&](i32 s, i32 M) { return k3(s, M) * w.p0(s) * CM(M); };
  const auto r4 = [&](i32 s, i32 b, i32 M) { return K[4].k(e4(s, b, M)) * C(sp.b(b)) * CM(M); };
  const auto r5 = [&](i32 s, i32 M) { return k5(s, M) * w.pt0(s) * CM(M); };
  const auto r9 = [&](i32 s, i32 m, i32 s2, i32 d) { return k9(s, m, s2, d) * LE(s, m) * C(sp.d(d)); };
  // The element keeps its forward indexes: the forward step takes a chain from s to s2, so the
  // reverse starts from the live ends of s2 and, where the integer is non-zero, needs a P0 of s.
  const auto r9r = [&](i32 s, i32 m, i32 s2, i32 d) {
    return k9r(s, m, s2, d) * LE(s2, m) * when(n9(s, m, s2, d), w.p0(s));
  };
  const auto r10 = [&](i32 s, i32 m, i32 s2) { return k10(s, m, s2) * LE(s, m); };
  // As in r9r, the chain returns from s2 to s, but the partner is the counter-ion of s2, the one
  // that the forward step released there.
  const auto r10r = [&](i32 s, i32 m, i32 s2) {
    return k10r(s, m, s2) * LE(s2, m) * when(n10(s, m, s2), w.cion(s2));
  };
  const auto r13 = [&](i32 s, i32 m, i32 s2, i32 M) { return k13(s, m, s2, M) * LE(s, m) * CM(M); };
  // Agents of lists E and F react with their order, and only when present.
  const auto agent_power = [](double c, double order) { return c > 0.0 ? std::pow(c, order) : 0.0; };
  const auto r14 = [&](i32 s, i32 m, i32 e) {
    const i32 el = e14(s, m, e);
    return K[14].k(el) * LE(s, m) * agent_power(C(sp.e(e)), K[14].order(el));
  };
  const auto r15 = [&](i32 s, i32 m) {
    const i32 el = ix.sm(s, m);
    return K[15].k(el) * LE(s, m) * when(K[15].nu(el), w.cion(s));
  };
  const auto r16 = [&](i32 s, i32 m, i32 f) {
    const i32 el = e14(s, m, f);
    return K[16].k(el) * LE(s, m) * agent_power(C(sp.f(f)), K[16].order(el));
  };

  // Per type: live chains, first moment, end fractions; the D-class and
  // associated rates start from zero; the first-order loss of live ends.
  for (i32 s = 1; s <= S; ++s) {
    double l0 = 0.0, l1 = 0.0, dsum = 0.0, asum = 0.0;
    for (i32 m = 1; m <= NM; ++m) {
      const i32 e = ix.sm(s, m);
      l0 += w.le(e);
      l1 += w.ls(e);
      dsum += w.de(e);
      asum += w.ae(e);
    }
    w.l0(s) = l0;
    w.l1(s) = l1;
    for (i32 m = 1; m <= NM; ++m) {
      const i32 e = ix.sm(s, m);
      // Fractions sum to 1 when the population exists: ends of 3 and 1 give 0.75 and 0.25. For an
      // empty population they are set to 0, which avoids the division and makes the terms weighted
      // by them vanish.
      w.fl(e) = l0 > 0.0 ? w.le(e) / l0 : 0.0;
      w.fd(e) = dsum > 0.0 ? w.de(e) / dsum : 0.0;
      w.fa(e) = asum > 0.0 ? w.ae(e) / asum : 0.0;
      // The segment, moment and COUPLING terms below accumulate into these rates. The associated
      // rates also have to be zero under COUPLING, where nothing is added to them but the bulk
      // sums still read them.
      w.dde(e) = w.dds(e) = w.dae(e) = w.das(e) = 0.0;
      // Held as a negative frequency, so the balances add loss times a quantity. It covers kinds
      // 11, 12, 14, 15 and 16; the chains that kind 13 takes away leave through exchange instead.
      w.loss(e) = -k11(s, m) - K[15].k(e) * when(K[15].nu(e), w.cion(s)) -
                  sum(NM, [&](i32 M) { return k12(s, m, M) * CM(M); }) -
                  sum(n.ne, [&](i32 a) {
                    return K[14].k(e14(s, m, a)) * agent_power(C(sp.e(a)), K[14].order(e14(s, m, a)));
                  }) -
                  sum(n.nf, [&](i32 f) {
                    return K[16].k(e14(s, m, f)) * agent_power(C(sp.f(f)), K[16].order(e14(s, m, f)));
                  });
    }
    w.dd2(s) = w.dd3(s) = w.da2(s) = w.da3(s) = 0.0;
  }

  // Species balances.
  for (i32 a = 1; a <= n.na; ++a)
    for (i32 b = 1; b <= n.nb; ++b) dC(sp.a(a)) += -r1(a, b) + r1r(a, b);
  double dissociated = 0.0;  // mass of initiator formed by dissociation
  for (i32 b = 1; b <= n.nb; ++b) {
    for (i32 a = 1; a <= n.na; ++a) {
      // Net formation of b: with n1 = 2, a net dissociation of 0.5 uses 0.5 of a and forms 1.0 of
      // b.
      const double x = n1(a, b) * (r1(a, b) - r1r(a, b));
      dC(sp.b(b)) += x;
      dissociated += w.mw(sp.b(b)) * x;
    }
    for (i32 s = 1; s <= S; ++s) {
      // Ionization uses one b per event in either direction, whatever the coefficients of the
      // co-initiator and counter-ion.
      for (i32 c = 1; c <= n.nc; ++c) dC(sp.b(b)) += -r2(s, b, c) + r2r(s, b, c);
      for (i32 M = 1; M <= NM; ++M) dC(sp.b(b)) -= r4(s, b, M);
    }
  }
  for (i32 c = 1; c <= n.nc; ++c)
    for (i32 s = 1; s <= S; ++s)
      for (i32 b = 1; b <= n.nb; ++b)
        dC(sp.c(c)) += K[2].nu(e2(s, b, c)) * (r2r(s, b, c) - r2(s, b, c));
  for (i32 d = 1; d <= n.nd; ++d)
    for (i32 s = 1; s <= S; ++s)
      for (i32 m = 1; m <= NM; ++m)
        for (i32 s2 = 1; s2 <= S; ++s2) dC(sp.d(d)) += -r9(s, m, s2, d) + r9r(s, m, s2, d);
  for (i32 M = 1; M <= NM; ++M)
    for (i32 s = 1; s <= S; ++s) {
      double& dm = dC(sp.monomer(M));
      // The lambda r5 stands outside the sum over b because it depends only on type and monomer;
      // inside, it would be counted once per initiator.
      dm -= r3(s, M) + sum(n.nb, [&](i32 b) { return r4(s, b, M); }) + r5(s, M);
      for (i32 m = 1; m <= NM; ++m)
        dm -= (k6(s, m, M) + k12(s, m, M)) * LE(s, m) * CM(M) +
              sum(S, [&](i32 s2) { return r13(s, m, s2, M); });
    }
  for (i32 e = 1; e <= n.ne; ++e)
    for (i32 s = 1; s <= S; ++s)
      for (i32 m = 1; m <= NM; ++m) dC(sp.e(e)) -= r14(s, m, e);
  for (i32 f = 1; f <= n.nf; ++f)
    for (i32 s = 1; s <= S; ++s)
      for (i32 m = 1; m <= NM; ++m) dC(sp.f(f)) -= r16(s, m, f);
  // The polymer takes the mass the other species lose; list A and the
  // dissociation part of list B do not enter (dissociation makes no polymer).
  {
    // `first` is the offset before a list, so first + i is the position of its item i. The rates
    // are read back from w.rate, so every species loop has to be finished by now.
    const auto mass = [&](i32 first, i32 count) {
      return sum(count, [&](i32 i) { return w.mw(first + i) * dC(first + i); });
    };
    // The b total contains the mass gained by dissociation. Subtracting it leaves what b loses to
    // ionization and direct initiation, less what the reverse of ionization returns.
    const double lost = mass(sp.m0, NM) + mass(sp.b0, n.nb) - dissociated + mass(sp.c0, n.nc) +
                        mass(sp.d0, n.nd) + mass(sp.e0, n.ne) + mass(sp.f0, n.nf);
    // Consumption makes `lost` negative, hence the sign change: lost = -5 with mwpol = 100 gives a
    // polymer rate of 0.05. Without a positive molecular weight the rate is set to 0.
    dC(sp.polymer()) = mwpol > 0.0 ? -lost / mwpol : 0.0;
  }

  // Active centres.
  for (i32 s = 1; s <= S; ++s) {
    double dcion = 0.0, dp0 = 0.0, dpt0 = 0.0;
    for (i32 b = 1; b <= n.nb; ++b) {
      for (i32 c = 1; c <= n.nc; ++c) {
        // Each net ionization makes one P0 and nu2 counter-ions, so the reverse reaction takes
        // both back through the same net value.
        const double net = r2(s, b, c) - r2r(s, b, c);
        dp0 += net;
        dcion += K[2].nu2(e2(s, b, c)) * net;
      }
      // Direct initiation turns b straight into a live chain, so it may release counter-ions but
      // adds no P0.
      for (i32 M = 1; M <= NM; ++M) dcion += K[4].nu(e4(s, b, M)) * r4(s, b, M);
    }
    for (i32 M = 1; M <= NM; ++M) {
      dp0 -= r3(s, M);
      dpt0 -= r5(s, M);
    }
    for (i32 m = 1; m <= NM; ++m) {
      for (i32 s1 = 1; s1 <= S; ++s1)  // spontaneous exchange into type s
        if (n10(s1, m, s) != 0) dcion += r10(s1, m, s) - r10r(s1, m, s);
      // Here the coefficient acts as a switch: one counter-ion is used per terminated chain
      // however large the integer is. r15 carries the matching concentration factor.
      if (K[15].nu(ix.sm(s, m)) != 0) dcion -= r15(s, m);
      // A chain that leaves type s through agent d frees a P0 in s, the type it came from; the
      // reverse step uses that P0 up again.
      for (i32 s2 = 1; s2 <= S; ++s2)
        for (i32 d = 1; d <= n.nd; ++d)
          if (n9(s, m, s2, d) != 0) dp0 += r9(s, m, s2, d) - r9r(s, m, s2, d);
      // Chains stopped by spontaneous transfer leave their centre behind as P0, while transfer to
      // an agent leaves PT0. Either can start another chain through kind 3 or kind 5.
      dp0 += k11(s, m) * LE(s, m);
      for (i32 e = 1; e <= n.ne; ++e) dpt0 += r14(s, m, e);
    }
    w.dcion(s) = dcion;
    w.dp0(s) = dp0;
    w.dpt0(s) = dpt0;
  }

  // Chains.  New live chains of one segment M in type s.
  const auto N = [&](i32 s, i32 M) {
    // Every source here yields a chain one segment long, so the same value serves as the gain in
    // ends, in segments of kind M and in each moment. CM(M) is factored out because all the
    // sources are first order in the monomer.
    return CM(M) * (k3(s, M) * w.p0(s) + k5(s, M) * w.pt0(s) +
                    sum(n.nb, [&](i32 b) { return K[4].k(e4(s, b, M)) * C(sp.b(b)); }) +
                    sum(NM, [&](i32 m) {
                      return k12(s, m, M) * LE(s, m) + sum(S, [&](i32 s3) { return k13(s, m, s3, M) * LE(s, m); });
                    }));
  };
  // The exchanges of kinds 8, 9, 10 and 13 that move chains ending in m
  // into and out of type s, with q(x, m) the quantity the moving chain of
  // type x carries (its end count LE(x, m); for segments LS(x, j)·fL(x, m);
  // for moments μ(x)·fL(x, m)).  The partner factors are those of the rates.
  const auto exchange = [&](i32 s, i32 m, auto q) {
    double x = 0.0;
    // The pass with s2 equal to s needs no special case: its gain and loss terms are the same
    // products and cancel.
    for (i32 s2 = 1; s2 <= S; ++s2) {
      // An element moves only its first chain, the one ending in m. The partner ending in m2
      // supplies a concentration factor, and its own move is counted by the element with the pairs
      // swapped.
      for (i32 m2 = 1; m2 <= NM; ++m2)
        x += k8(s2, m, s, m2) * q(s2, m) * LE(s, m2) - k8(s, m, s2, m2) * q(s, m) * LE(s2, m2);
      for (i32 d = 1; d <= n.nd; ++d) {
        const double cd = C(sp.d(d));
        // Forward steps carry q from s2 to s and from s to s2. The reverse constants have the two
        // types swapped, because the reverse of (s, m, s2, d) is what brings a chain back into s.
        x += k9(s2, m, s, d) * q(s2, m) * cd - k9(s, m, s2, d) * q(s, m) * cd +
             k9r(s, m, s2, d) * q(s2, m) * when(n9(s, m, s2, d), w.p0(s)) -
             k9r(s2, m, s, d) * q(s, m) * when(n9(s2, m, s, d), w.p0(s2));
      }
      x += k10(s2, m, s) * q(s2, m) - k10(s, m, s2) * q(s, m) +
           k10r(s, m, s2) * q(s2, m) * when(n10(s, m, s2), w.cion(s2)) -
           k10r(s2, m, s) * q(s, m) * when(n10(s2, m, s), w.cion(s));
      for (i32 M = 1; M <= NM; ++M)
        x += (k13(s2, m, s, M) * q(s2, m) - k13(s, m, s2, M) * q(s, m)) * CM(M);
    }
    return x;
  };
  const auto ends = [&](i32 x, i32 m) { return LE(x, m); };

  // Live end segments; the bulk zeroth moment takes every change but the
  // losses (a chain that stops growing stays in the bulk).
  for (i32 s = 1; s <= S; ++s) {
    double dz = 0.0;
    for (i32 m = 1; m <= NM; ++m) {
      const i32 e = ix.sm(s, m);
      // Adding monomer m to any chain creates an end m, and adding any monomer to a chain ending
      // in m removes one. The case m1 = M = m appears in both sums and cancels, so growth by the
      // same monomer leaves the end counts alone.
      double dle = N(s, m) + sum(NM, [&](i32 m1) { return k6(s, m1, m) * LE(s, m1) * CM(m); }) -
                   sum(NM, [&](i32 M) { return k6(s, m, M) * LE(s, m) * CM(M); }) +
                   exchange(s, m, ends);
      if (!coupling) {
        // The D-class counts the chains bound in aggregates and the associated class counts the
        // aggregates. With k7 = 2 and LE = 3, 18 chains are bound and 9 aggregates form, hence the
        // 0.5 on the next rate.
        w.dde(e) = k7(s, m) * LE(s, m) * LE(s, m) - k7r(s, m) * w.de(e);
        w.dae(e) = 0.5 * k7(s, m) * LE(s, m) * LE(s, m) - k7r(s, m) * w.ae(e);
        dle -= w.dde(e);
      } else {
        // COUPLING as the model writes it; no physical reading of its terms
        // is given.
        for (i32 t1 = 1; t1 <= S; ++t1)
          for (i32 u = 1; u <= S; ++u) {
            // The balanced type s is the third index of k17 here, and the sum runs over all
            // ordered pairs (t1, u).
            w.dde(e) += k17(t1, u, s) * LE(t1, m) * LE(u, m) - k17r(t1, u, s) * w.de(e);
            dle += -k17(s, t1, u) * LE(s, m) * LE(t1, m) + k17r(s, t1, u) * w.de(ix.sm(u, m)) +
                   0.5 * k17(t1, u, s) * LE(t1, m) * LE(u, m) - k17r(t1, u, s) * LE(s, m);
          }
      }
      // Taken before the loss is applied on the next line. In the association example the live
      // ends change by -18 and the aggregates by +9, so the bulk count falls by 9.
      dz += dle + w.dae(e);
      w.dle(e) = dle + w.loss(e) * LE(s, m);
    }
    w.dzmom(s) = dz;
  }

  // Segments: every monomer added to a chain adds one segment of its kind.
  for (i32 s = 1; s <= S; ++s)
    for (i32 j = 1; j <= NM; ++j) {
      const i32 e = ix.sm(s, j);
      // Segments are known per type, not per end, so chains ending in m are credited with the
      // share fL of the type's segments j.
      const auto carried = [&](i32 x, i32 m) { return w.ls(ix.sm(x, j)) * fL(x, m); };
      // Propagation has only a gain here, unlike in the end balance: the chain keeps its old
      // segments when its end changes.
      double dls = N(s, j) + sum(NM, [&](i32 m) { return k6(s, m, j) * LE(s, m) * CM(j); }) +
                   sum(NM, [&](i32 m) { return exchange(s, m, carried); });
      if (!coupling) {
        for (i32 m = 1; m <= NM; ++m) {
          // Both classes take the whole of `joined`, with no 0.5: two chains of 10 segments become
          // one aggregate that still holds 20.
          const double joined = k7(s, m) * w.ls(e) * fL(s, m) * LE(s, m);
          w.dds(e) += joined - k7r(s, m) * w.ds(e) * w.fd(ix.sm(s, m));
          w.das(e) += joined - k7r(s, m) * w.as(e) * w.fa(ix.sm(s, m));
        }
        dls -= w.dds(e);
      } else {
        for (i32 t1 = 1; t1 <= S; ++t1)
          for (i32 u = 1; u <= S; ++u)
            for (i32 m = 1; m <= NM; ++m) {
              w.dds(e) += k17(u, t1, s) * w.ls(ix.sm(u, j)) * fL(u, m) * LE(t1, m) -
                          k17r(u, t1, s) * w.ds(e) * w.fd(ix.sm(s, m));
              // These terms follow the pair sums of the end balance, with ends replaced by the
              // segments j those chains carry. The half-weighted term adds the segments of both
              // partners.
              dls += -k17(s, t1, u) * w.ls(e) * fL(s, m) * LE(t1, m) +
                     k17r(s, t1, u) * w.ds(ix.sm(u, j)) * w.fd(ix.sm(u, m)) +
                     0.5 * k17(t1, u, s) *
                         (w.ls(ix.sm(t1, j)) * fL(t1, m) * LE(u, m) +
                          w.ls(ix.sm(u, j)) * fL(u, m) * LE(t1, m)) -
                     k17r(t1, u, s) * w.ls(e) * fL(s, m);
            }
      }
      // As with dzmom, the bulk rate is stored before the losses, since segments in stopped chains
      // remain in the bulk. Only the live rate on the next line includes them.
      w.dss(e) = dls + w.das(e);
      w.dls(e) = dls + sum(NM, [&](i32 m) { return w.loss(ix.sm(s, m)) * w.ls(e) * fL(s, m); });
    }

  // Second and third moments.
  for (i32 s = 1; s <= S; ++s) {
    const double l1 = w.l1(s), mu2 = w.mu2(s), mu3 = w.mu3(s);
    const double formed = sum(NM, [&](i32 M) { return N(s, M); });
    // A new chain has length 1 and 1² = 1³ = 1, so both moments start from the plain rate of
    // formation.
    double d2 = formed, d3 = formed;
    for (i32 M = 1; M <= NM; ++M)
      for (i32 m = 1; m <= NM; ++m) {
        const double kpc = k6(s, m, M) * CM(M);
        // Growth from length n to n + 1 raises n² by 2n + 1 and n³ by 3n² + 3n + 1. For n = 4 that
        // is 9 (25 - 16) and 61 (125 - 64). Summed over the chains, n becomes l1·fL, n² becomes
        // mu2·fL and 1 becomes LE.
        d2 += kpc * (2.0 * l1 * fL(s, m) + LE(s, m));
        d3 += kpc * (3.0 * mu2 * fL(s, m) + 3.0 * l1 * fL(s, m) + LE(s, m));
      }
    const auto second = [&](i32 x, i32 m) { return w.mu2(x) * fL(x, m); };
    const auto third = [&](i32 x, i32 m) { return w.mu3(x) * fL(x, m); };
    for (i32 m = 1; m <= NM; ++m) {
      d2 += exchange(s, m, second);
      d3 += exchange(s, m, third);
    }
    if (!coupling) {
      for (i32 m = 1; m <= NM; ++m) {
        const i32 e = ix.sm(s, m);
        const double f = w.fl(e), le = w.le(e);
        w.dd2(s) += k7(s, m) * mu2 * f * le - k7r(s, m) * w.d2(s) * w.fd(e);
        w.dd3(s) += k7(s, m) * mu3 * f * le - k7r(s, m) * w.d3(s) * w.fd(e);
        // An aggregate of lengths p and q contributes (p + q)² = p² + q² + 2pq; for 2 and 3, 25 =
        // 4 + 9 + 12. Summing over pairs and halving leaves one mu2 term and one l1² term.
        w.da2(s) += k7(s, m) * ((l1 * f) * (l1 * f) + f * le * mu2) - k7r(s, m) * w.a2(s) * w.fa(e);
        // The cube works the same way: halving p³ + q³ + 3p²q + 3pq² over all pairs leaves mu3·LE
        // plus 3·l1·mu2, with the end fraction on each moment.
        w.da3(s) += k7(s, m) * (3.0 * l1 * f * mu2 * f + le * mu3 * f) - k7r(s, m) * w.a3(s) * w.fa(e);
      }
      d2 -= w.dd2(s);
      d3 -= w.dd3(s);
    } else {
      for (i32 t1 = 1; t1 <= S; ++t1)
        for (i32 u = 1; u <= S; ++u)
          for (i32 m = 1; m <= NM; ++m) {
            const double fu = fL(u, m), ft = fL(t1, m), fs = fL(s, m);
            const double lt = LE(t1, m), lu = LE(u, m), fdu = w.fd(ix.sm(u, m));
            w.dd2(s) += k17(u, t1, s) * w.mu2(u) * fu * lt - k17r(u, t1, s) * w.d2(s) * w.fd(ix.sm(s, m));
            w.dd3(s) += k17(u, t1, s) * w.mu3(u) * fu * lt - k17r(u, t1, s) * w.d3(s) * w.fd(ix.sm(s, m));
            // The bracket is the expansion of (p + q)² for partners from types u and t1, kept in
            // full because their moments can differ. The third moment below expands (p + q)³
            // likewise.
            d2 += 0.5 * k17(t1, u, s) *
                      (w.mu2(u) * fu * lt + w.mu2(t1) * ft * lu + 2.0 * w.l1(t1) * w.l1(u) * ft * fu) +
                  k17r(s, t1, u) * w.d2(u) * fdu - k17(s, t1, u) * mu2 * fs * lt -
                  k17r(t1, u, s) * mu2 * fs;
            d3 += 0.5 * k17(t1, u, s) *
                      (w.mu3(u) * fu * lt + w.mu3(t1) * ft * lu +
                       3.0 * (w.mu2(t1) * w.l1(u) + w.l1(t1) * w.mu2(u)) * ft * fu) +
                  k17r(s, t1, u) * w.d3(u) * fdu - k17(s, t1, u) * mu3 * fs * lt -
                  k17r(t1, u, s) * mu3 * fs;
          }
    }
    // d2 and d3 must still be free of losses here. Under COUPLING the associated parts are zero,
    // so the bulk rates then equal d2 and d3.
    w.dsmom(s) = d2 + w.da2(s);
    w.dtmom(s) = d3 + w.da3(s);
    // Mean loss frequency of the type, weighted by the end fractions. It is zero or negative for
    // non-negative constants and concentrations, so it is added below.
    const double lost = sum(NM, [&](i32 m) { return w.loss(ix.sm(s, m)) * fL(s, m); });
    w.dmu2(s) = d2 + lost * mu2;
    w.dmu3(s) = d3 + lost * mu3;
  }
}

}  // namespace trv::ionic
