// The emulsion model's species vector and rate-constant vector.
//
// Species vector (concentrations, molecular weights, species rates), 1-based,
// classes in this order:
//   A initiators, B catalysts of INIT-CAT, C partners of INIT-SP, D
//   aqueous-only initiation partners, E the aqueous-only catalyst of the
//   catalysed partner initiation (0 or 1), M monomers, G chain-transfer
//   agents, H the dispersant (0 or 1), J inhibitors, P the polymer.
//
// Rate-constant vector (k0, E, ΔV, Tref, efficiency, radicals per event and
// the evaluated constants): 16 consecutive groups; a pair (r, x) of a group
// of R×X constants at offset (r-1)·X + x within it, the first member
// varying slowest.
#pragma once

#include <array>
#include <cstdint>

namespace trv::emulsion {

using i32 = std::int32_t;

struct SpeciesCounts {
  i32 na, nb, nc, nd, ne, m, ng, nh, nj;
};

// Offsets: entry i of a class at offset + i; the polymer at P (1-based).
struct SpeciesLayout {
  i32 A, B, C, D, E, M, G, H, J, P;
  explicit constexpr SpeciesLayout(const SpeciesCounts& n)
      : A(0),
        B(A + n.na),
        C(B + n.nb),
        D(C + n.nc),
        E(D + n.nd),
        M(E + n.ne),
        G(M + n.m),
        H(G + n.ng),
        J(H + n.nh),
        P(J + n.nj + 1) {}
  constexpr i32 length() const { return P; }
};

// The 16 reaction groups, numbered as the packed data number them.
enum Group : int {
  kInitDec = 1,            // INIT-DEC: initiator i                       nA
  kInitCat = 2,            // INIT-CAT: (initiator i, catalyst b)         nA·nB
  kInitSp = 3,             // INIT-SP: (monomer, partner), not evaluated  M·nC
  kPartnerInit = 4,        // (initiator i, aqueous partner l)            nA·nD
  kCatalysedPartner = 5,   // two per (i, l): k1 (initiator with the catalyst), k2 (partner)
  kChainIni = 6,           // CHAIN-INI, not evaluated                    M
  kPropagation = 7,        // (radical type r, monomer c)                 M·M
  kTransferMonomer = 8,    // CHAT-MON (r, monomer c)                     M·M
  kTransferPolymer = 9,    // CHAT-POL (r, polymer segment type c)        M·M
  kTransferAgent = 10,     // CHAT-AGENT (r, agent a)                     M·nG
  kTransferSolvent = 11,   // CHAT-SOL (r, dispersant h)                  M·nH
  kBetaScission = 12,      // B-SCISSION r                                M
  kTermDis = 13,           // TERM-DIS (r, radical type c)                M·M
  kTermComb = 14,          // TERM-COMB (r, c)                            M·M
  kInhibition = 15,        // INHIBITION (r, inhibitor j)                 M·nJ
  kShortBranch = 16,       // SC-BRANCH (r, c)                            M·M
};
inline constexpr int kGroupCount = 16;

// Group g's constants lie at start[g] + 1 .. start[g+1].
struct RateLayout {
  SpeciesCounts n;
  std::array<i32, kGroupCount + 2> start{};
  explicit constexpr RateLayout(const SpeciesCounts& c) : n(c) {
    const i32 mm = c.m * c.m;
    const std::array<i32, kGroupCount + 1> length = {
        0,           c.na,    c.na * c.nb, c.m * c.nc, c.na * c.nd, 2 * c.na * c.nd * c.ne,
        c.m,         mm,      mm,          mm,         c.m * c.ng,  c.m * c.nh,
        c.m,         mm,      mm,          c.m * c.nj, mm};
    start[1] = 0;
    for (int g = 1; g <= kGroupCount; ++g) start[g + 1] = start[g] + length[g];
  }
  constexpr i32 first(int g) const { return start[g] + 1; }
  constexpr i32 size(int g) const { return start[g + 1] - start[g]; }
  constexpr i32 length() const { return start[kGroupCount + 1]; }  // NRX
};

// Named access to the constants of a rate-constant vector (v is 1-based).
template <class T>
struct RateConstants {
  T* v;  // element 1
  const RateLayout* at;
  T& of(int g, i32 offset) const { return v[at->start[g] + offset - 1]; }
  T& pair(int g, i32 r, i32 x, i32 nx) const { return of(g, (r - 1) * nx + x); }
  T& kd(i32 i) const { return of(kInitDec, i); }
  T& kc(i32 i, i32 b) const { return pair(kInitCat, i, b, at->n.nb); }
  T& kr(i32 i, i32 l) const { return pair(kPartnerInit, i, l, at->n.nd); }
  T& k1(i32 i, i32 l) const { return of(kCatalysedPartner, 2 * ((i - 1) * at->n.nd + l - 1) + 1); }
  T& k2(i32 i, i32 l) const { return of(kCatalysedPartner, 2 * ((i - 1) * at->n.nd + l - 1) + 2); }
  T& kp(i32 r, i32 c) const { return pair(kPropagation, r, c, at->n.m); }
  T& ktrm(i32 r, i32 c) const { return pair(kTransferMonomer, r, c, at->n.m); }
  T& ktrp(i32 r, i32 c) const { return pair(kTransferPolymer, r, c, at->n.m); }
  T& ktra(i32 r, i32 a) const { return pair(kTransferAgent, r, a, at->n.ng); }
  T& ktrs(i32 r, i32 h) const { return pair(kTransferSolvent, r, h, at->n.nh); }
  T& kb(i32 r) const { return of(kBetaScission, r); }
  T& ktd(i32 r, i32 c) const { return pair(kTermDis, r, c, at->n.m); }
  T& ktc(i32 r, i32 c) const { return pair(kTermComb, r, c, at->n.m); }
  T& kz(i32 r, i32 j) const { return pair(kInhibition, r, j, at->n.nj); }
  T& ksc(i32 r, i32 c) const { return pair(kShortBranch, r, c, at->n.m); }
};

}  // namespace trv::emulsion
