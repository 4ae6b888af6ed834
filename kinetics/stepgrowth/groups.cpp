// Group checks of the step-growth generator, the lists of nucleophilic and
// electrophilic species, and the link codes of the segments.
#include <algorithm>

#include "components/polymers_record.h"
#include "host/wendal.h"
#include "kinetics/stepgrowth/generator.h"
#include "runtime/message.h"

namespace trv::stepgrowth {

using host::IB;

namespace {
constexpr auto kSgsem1 = host::name8("SGSEM1");
constexpr const char* kNoneGenerated = R"(6X "NO STEP-GROWTH REACTIONS HAVE BEEN GENERATED. ")";
}  // namespace

void SGSEM1(TranslationBlocks& b, i32 bounds_label) {
  std::array<i32, 7> kinds{};  // a, b, ee, nn, en, ex, nx: groups of types 2 .. 8
  {
    const Tables t = Tables::locate(b);
    for (i32 g = 1; g <= t.ng(); ++g)
      if (t.type(g) >= kNGrp && t.type(g) <= kNXCore) ++kinds[static_cast<std::size_t>(t.type(g) - kNGrp)];
  }
  if (kinds[0] == 0) {
    msg::Message m(kSgsem1, 3, 1, msg::polsem_family());
    m.write(R"(6X "NO ""N-GRP"" TYPE GROUPS WERE SPECIFIED IN " "THE ""REAC-GRP"" SENTENCE.")");
    m.write(kNoneGenerated);
  }
  if (kinds[1] == 0) {
    msg::Message m(kSgsem1, 3, 2, msg::polsem_family());
    m.write(R"(6X "NO ""E-GRP"" TYPE GROUPS WERE SPECIFIED IN " "THE ""REAC-GRP"" SENTENCE.")");
    m.write(kNoneGenerated);
  }
  if (kinds[2] == 0 && kinds[3] == 0 && kinds[4] == 0 && kinds[5] == 0 && kinds[6] == 0) {
    msg::Message m(kSgsem1, 3, 3, msg::polsem_family());
    m.write(R"(6X "NO ""NN-GRP"", ""EE-GRP"", ""NX-GRP"", ""EN-GRP""" " OR ""EX-GRP"" " /)"
            R"( 6X "TYPE GROUPS WERE SPECIFIED IN THE ""REAC-GRP"" SENTENCE.")");
    m.write(kNoneGenerated);
  }
  i32 bnd[kBounds];
  SGSEM0(kinds, bnd);
  const i32 L = WDL_LOCATI(bounds_label);
  for (int e = 1; e <= kBounds; ++e) IB(L + e - 1) = bnd[e - 1];
  SGSEM2(b);
}

void SGSEM3(TranslationBlocks& b) {
  // Counting pass first: a species list with repeated structures can hold
  // more species of a kind than the bounds allow for.
  i32 n1 = 0, n2 = 0;
  {
    const Tables t = Tables::locate(b);
    for (i32 s = 1; s <= t.nsp(); ++s) {
      if (t.has_type(s, kEGrp)) ++n1;
      if (t.has_type(s, kEECore) || t.has_type(s, kENCore) || t.has_type(s, kEXCore)) ++n2;
    }
  }
  i32 loc = 0;
  WDL_ALLOCI(std::max<i32>(n1, 1), b.nucleophiles, loc);
  WDL_ALLOCI(std::max<i32>(n2, 1), b.electrophiles, loc);
  const Tables t = Tables::locate(b);
  const i32 l1 = WDL_LOCATI(b.nucleophiles), l2 = WDL_LOCATI(b.electrophiles);
  b.n1 = b.n2 = 0;
  for (i32 s = 1; s <= t.nsp(); ++s) {
    if (t.has_type(s, kEGrp)) IB(l1 + b.n1++) = t.species_component(s);
    if (t.has_type(s, kEECore) || t.has_type(s, kENCore) || t.has_type(s, kEXCore)) IB(l2 + b.n2++) = t.species_component(s);
  }
}

void SGSEM6(const TranslationBlocks& b) {
  const Tables t = Tables::locate(b);
  const auto seglst = polymers::seglst();
  const i32 L = WDL_LOCATI(b.link_codes);  // code of segment k at element k + 1
  const i32 B = t.bond();
  for (i32 k = 1; k <= seglst.size(); ++k) {
    const i32 s = t.species_of(seglst(k));
    if (s == 0 || B == 0) continue;  // no species of this model: code 0
    const i32 nb = t.m(s, B);
    i32 code = kNoCode;
    if (nb == 1) {
      // The link sits on the site whose leaving group is gone: an EE or EX
      // core keeps only electrophilic sites, an NN or NX core nucleophilic
      // ones; an EN core has lost whichever leaving group it lacks.
      for (i32 g = 1; g <= t.ng() && code == kNoCode; ++g) {
        if (!t.has(s, g)) continue;
        const i32 type = t.type(g);
        if (type == kEECore || type == kEXCore) code = kEndOnElectrophile;
        else if (type == kNNCore || type == kNXCore) code = kEndOnNucleophile;
        else if (type == kENCore)
          for (i32 g2 = 1; g2 <= t.ng(); ++g2) {
            if (!t.has(s, g2)) continue;
            if (t.type(g2) == kNGrp) { code = kEndOnNucleophile; break; }
            if (t.type(g2) == kEGrp) { code = kEndOnElectrophile; break; }
          }
      }
    } else if (nb == 2) {
      for (i32 g = 1; g <= t.ng() && code == kNoCode; ++g) {
        if (!t.has(s, g)) continue;
        if (t.type(g) == kEECore) code = kRepeatEE;
        else if (t.type(g) == kNNCore) code = kRepeatNN;
        else if (t.type(g) == kENCore) code = kRepeatEN;
      }
    }
    if (code != kNoCode) IB(L + k) = code;
  }
}

}  // namespace trv::stepgrowth
