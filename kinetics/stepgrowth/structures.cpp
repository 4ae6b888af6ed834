// The fifteen species structures of the step-growth mechanism: the bounds
// they set on the species and reactions, the check that every structure the
// groups allow is a species, and the lookup of a structure among the species.
#include <algorithm>
#include <limits>

#include "host/wendal.h"
#include "kinetics/stepgrowth/generator.h"
#include "runtime/message.h"

namespace trv::stepgrowth {

using host::IB;

Tables Tables::locate(const TranslationBlocks& b) {
  Tables t;
  t.ng_ = b.ng;
  t.types_ = WDL_LOCATI(b.group_types);
  t.ids_ = WDL_LOCATI(b.group_ids);
  t.species_ = WDL_LOCATI(b.species);
  t.nsp_ = IB(t.species_);
  t.counts_ = b.counts > 0 ? WDL_LOCATI(b.counts) : 0;
  for (i32 g = 1; g <= t.ng_; ++g)
    if (t.type(g) == kLink) t.bond_ = g;
  return t;
}

bool Tables::has_type(i32 s, i32 t) const {
  for (i32 g = 1; g <= ng_; ++g)
    if (type(g) == t && has(s, g)) return true;
  return false;
}

i32 Tables::species_of(i32 component) const {
  for (i32 s = 1; s <= nsp_; ++s)
    if (species_component(s) == component) return s;
  return 0;
}

std::int64_t Structure::count(const Tables& t, i32 g) const {
  std::int64_t v = 0;
  if (a > 0) v += t.m(a, g);
  if (b > 0) v += t.m(b, g);
  for (int k = 0; k < nchanges; ++k)
    if (changes[static_cast<std::size_t>(k)].g == g) v += changes[static_cast<std::size_t>(k)].d;
  return v;
}

i32 SGFSPC(const Tables& t, const Structure& v) {
  for (i32 s = 1; s <= t.nsp(); ++s) {
    bool same = true;
    for (i32 g = 1; g <= t.ng() && same; ++g) same = t.m(s, g) == v.count(t, g);
    if (same) return s;
  }
  return 0;
}

void SGIZRO(i32* v, i32 n) {
  for (i32 i = 0; i < n; ++i) v[i] = 0;
}

// ---------------------------------------------------------------------------
// SGSEM0.  P(n) counts unordered pairs of n kinds with repetition, Q(n)
// ordered ones: n + n(n-1)/2 and n + n(n-1), n itself for n of 0 or 1.

namespace {

using i64 = std::int64_t;
constexpr i64 kHeld = std::numeric_limits<i32>::max();
// Products and sums of bounds, held at the largest 32-bit integer: the
// bounds only size what is made, so a saturated one still bounds.
i64 mul(i64 x, i64 y) {
  if (x <= 0 || y <= 0) return 0;
  return x > kHeld / y ? kHeld : std::min(x * y, kHeld);
}
i64 sum(std::initializer_list<i64> xs) {
  i64 s = 0;
  for (i64 x : xs) s = std::min(s + x, kHeld);
  return s;
}
i64 P(i64 n) { return n > 1 ? sum({n, mul(n, n - 1) / 2}) : n; }
i64 Q(i64 n) { return n > 1 ? sum({n, mul(n, n - 1)}) : n; }

}  // namespace

void SGSEM0(const std::array<i32, 7>& kinds, i32* out) {
  const i64 a = std::max(kinds[0], 0), b = std::max(kinds[1], 0), ee = std::max(kinds[2], 0),
            nn = std::max(kinds[3], 0), en = std::max(kinds[4], 0), ex = std::max(kinds[5], 0),
            nx = std::max(kinds[6], 0);
  i64 bnd[kBounds + 1] = {};
  bnd[1] = mul(ee, P(a));
  bnd[2] = mul(nn, P(b));
  bnd[3] = mul(en, mul(a, b));
  bnd[4] = mul(a, b);
  bnd[5] = mul(ex, a);
  bnd[6] = mul(nx, b);
  bnd[7] = 0;
  bnd[8] = mul(ee, a);
  bnd[9] = mul(nn, b);
  bnd[10] = mul(en, a);
  bnd[11] = mul(en, b);
  bnd[12] = ex;
  bnd[13] = nx;
  bnd[14] = ee;
  bnd[15] = nn;
  bnd[16] = en;
  bnd[17] = sum({bnd[1], bnd[2], bnd[3], bnd[4], bnd[5], bnd[6]});
  bnd[18] = sum({bnd[8], bnd[9], bnd[10], bnd[11], bnd[12], bnd[13], bnd[14], bnd[15], bnd[16]});
  bnd[19] = sum({bnd[17], bnd[18]});
  bnd[20] = sum({a, b, ee, nn, en, ex, nx});
  // Electrophilic and nucleophilic molecules, segments that keep an N or an
  // E, segments with a linked electrophilic or nucleophilic site.
  const i64 EM = sum({bnd[3], bnd[5], mul(ee, Q(a))});
  const i64 NM = sum({bnd[3], bnd[6], mul(nn, Q(b))});
  const i64 ES = sum({bnd[10], bnd[8]});
  const i64 NS = sum({bnd[11], bnd[9]});
  const i64 VE = sum({bnd[11], bnd[8], ex, en, ee});
  const i64 VN = sum({bnd[10], bnd[9], nx, en, nn});
  bnd[21] = mul(sum({NM, NS}), sum({EM, ES}));  // condensations
  bnd[22] = mul(NS, mul(VE, VN));              // exchanges started by a segment
  bnd[23] = mul(sum({ES, EM}), bnd[4]);        // leaving-group exchanges
  bnd[24] = mul(bnd[4], mul(VN, VE));          // link cleavages
  bnd[25] = mul(NM, mul(VE, VN));              // exchanges started by a molecule
  bnd[26] = sum({bnd[21], bnd[22], bnd[23], bnd[24], bnd[25]});
  // 7, 8, 6, 7 and 8 words per entry of the five kinds in the packed list.
  bnd[27] = sum({mul(7, bnd[21]), mul(8, bnd[22]), mul(6, bnd[23]), mul(7, bnd[24]), mul(8, bnd[25])});
  bnd[28] = sum({bnd[2], bnd[4], bnd[3], bnd[9], bnd[11], bnd[6]});
  bnd[29] = sum({bnd[3], bnd[1], bnd[8], bnd[10], bnd[11], ee, en, bnd[5], ex});
  for (int e = 1; e <= kBounds; ++e) out[e - 1] = static_cast<i32>(bnd[e]);
}

// ---------------------------------------------------------------------------
// SGSEM2.

namespace {

constexpr auto kSgsem2 = host::name8("SGSEM2");
rt::Ident8 id(const Name8& n) { return rt::Ident8{n.w}; }

constexpr const char* kMissingHead =
    R"(6X "MISSING SPECIES DETECTED IN THE REAC-GROUP SENTENCE." /)"
    R"( 6X "A COMPONENT WITH THE FOLLOWING STRUCTURE CAN BE " "FORMED BY THE " /)"
    R"( 6X "STEP-GROWTH REACTION MECHANISM:")";
constexpr const char* kMissingTail = R"(6X "REACTIONS INVOLVING THIS COMPONENT HAVE BEEN DROPPED.")";

enum class Line { TwoGroups = 1, Monomer = 2, EndSegment = 3, Repeat = 4, StopperEnd = 5 };

// Forms one structure and reports it when no species has it.
class StructureCheck {
 public:
  StructureCheck(const Tables& t, i32 flags) : t_(t), flags_(flags) {}
  void form(const Structure& v, Line line, i32 g1, i32 g2 = 0, i32 g3 = 0) {
    const i32 s = SGFSPC(t_, v);
    if (s > 0) {
      IB(flags_ + s - 1) = 1;
      return;
    }
    const i32 number = line == Line::StopperEnd ? 4 : static_cast<i32>(line);
    msg::Message m(kSgsem2, 3, number, msg::polsem_family());
    if (!m) return;
    m.write(kMissingHead);
    switch (line) {
      case Line::TwoGroups:
        m.write(R"(6X "    """ 2A4 """ - """ 2A4 """.")", id(t_.gid(g1)), id(t_.gid(g2)));
        break;
      case Line::Monomer:
        m.write(R"(6X "    """ 2A4 """ - """ 2A4 """ - """ 2A4 """.")", id(t_.gid(g1)),
                id(t_.gid(g2)), id(t_.gid(g3)));
        break;
      case Line::EndSegment:
        m.write(R"(6X " ---""" 2A4 """ - """ 2A4 """.")", id(t_.gid(g1)), id(t_.gid(g2)));
        break;
      case Line::Repeat:
        m.write(R"(6X " ---""" 2A4 """ ---.")", id(t_.gid(g1)));
        break;
      case Line::StopperEnd:
        m.write(R"(6X " ---""" 2A4 """.")", id(t_.gid(g1)));
        break;
    }
    m.write(kMissingTail);
  }

 private:
  const Tables& t_;
  i32 flags_;
};

}  // namespace

void SGSEM2(const TranslationBlocks& b) {
  // A flag per species: set when some structure is that species.  (The
  // structures found are remembered per species, not per structure: a
  // component is unexpected exactly when no structure found it.)
  i32 flags_label = 0, flags = 0;
  Tables t0 = Tables::locate(b);
  WDL_ALLOCI(std::max<i32>(t0.nsp(), 1), flags_label, flags);
  const Tables t = Tables::locate(b);
  flags = WDL_LOCATI(flags_label);
  StructureCheck check(t, flags);
  const i32 B = t.bond();

  auto leaving_type = [](i32 core) { return core == kEECore ? kNGrp : kEGrp; };
  for (i32 g = 1; g <= t.ng(); ++g) {
    switch (t.type(g)) {
      case kNGrp:
        for (i32 g2 = 1; g2 <= t.ng(); ++g2)
          if (t.type(g2) == kEGrp || t.type(g2) == kEXCore)  // a condensate, an EX stopper
            check.form(Structure{}.add(g, 1).add(g2, 1), Line::TwoGroups, g, g2);
        break;
      case kEECore:
      case kNNCore: {
        const i32 leave = leaving_type(t.type(g));
        check.form(Structure{}.add(g, 1).add(B, 2), Line::Repeat, g);
        for (i32 g2 = 1; g2 <= t.ng(); ++g2) {
          if (t.type(g2) != leave) continue;
          check.form(Structure{}.add(g, 1).add(g2, 1).add(B, 1), Line::EndSegment, g, g2);
          for (i32 g3 = g2; g3 <= t.ng(); ++g3)
            if (t.type(g3) == leave)
              check.form(Structure{}.add(g, 1).add(g2, 1).add(g3, 1), Line::Monomer, g2, g, g3);
        }
        break;
      }
      case kENCore:
        check.form(Structure{}.add(g, 1).add(B, 2), Line::Repeat, g);
        for (i32 g2 = 1; g2 <= t.ng(); ++g2) {
          if (t.type(g2) != kNGrp) continue;
          check.form(Structure{}.add(g, 1).add(g2, 1).add(B, 1), Line::EndSegment, g, g2);
          for (i32 g3 = 1; g3 <= t.ng(); ++g3)
            if (t.type(g3) == kEGrp)
              check.form(Structure{}.add(g, 1).add(g2, 1).add(g3, 1), Line::Monomer, g2, g, g3);
        }
        for (i32 g3 = 1; g3 <= t.ng(); ++g3)
          if (t.type(g3) == kEGrp)
            check.form(Structure{}.add(g, 1).add(g3, 1).add(B, 1), Line::EndSegment, g, g3);
        break;
      case kEXCore:
        check.form(Structure{}.add(g, 1).add(B, 1), Line::StopperEnd, g);
        break;
      case kNXCore:
        check.form(Structure{}.add(g, 1).add(B, 1), Line::StopperEnd, g);
        for (i32 g3 = 1; g3 <= t.ng(); ++g3)
          if (t.type(g3) == kEGrp) check.form(Structure{}.add(g, 1).add(g3, 1), Line::TwoGroups, g, g3);
        break;
      default:
        break;
    }
  }

  for (i32 s = 1; s <= t.nsp(); ++s) {
    if (IB(flags + s - 1) != 0) continue;
    const Name8 c = component_name(t.species_component(s));
    msg::Message m(kSgsem2, 2, 5, msg::polsem_family());
    m.write(R"(6X "COMPONENT """ 2A4 """ WAS INCLUDED IN ""SPEC-GROUP"" " "BUT WAS NOT EXPECTED." /)"
            R"( 6X "PROBABLE CAUSE:  INVALID " "COMBINATION OF REACTING GROUPS OR REDUNDANT" /)"
            R"( 6X "ENTRY.  " "CHECK THE ""REAC-GROUP"" AND ""SPEC-GROUP"" SENTENCES." /)"
            R"( 6X "ERRONEOUS REACTIONS MAY HAVE BEEN GENERATED.")",
            id(c));
  }
  WDL_ATFREE(flags_label);
}

}  // namespace trv::stepgrowth
