// Rate-constant sets of the generated step-growth reactions.  The
// SG-RATE-CON sentence numbers its sets by position; each RXN-SET entry is a
// pattern (attacking species and group, victim electrophilic species with
// its core and the displaced group, victim nucleophilic species) with the
// sets that apply to every generated reaction fitting it.  The first entry
// that fits a reaction gives its sets.
#include <algorithm>
#include <limits>

#include "components/polymers_record.h"
#include "host/wendal.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/framework/reaction_set.h"
#include "kinetics/stepgrowth/generator.h"
#include "runtime/format.h"
#include "runtime/message.h"

namespace trv::stepgrowth {

using host::IB;
namespace sg = kinetics::sg;

namespace {

constexpr auto kSgsem4 = host::name8("SGSEM4");
rt::Ident8 id(const Name8& n) { return rt::Ident8{n.w}; }

// The RXN-SET and SG-RATE-CON items, entry by entry: at IPACK(C(w)) lies
// the position of entry 1's value, entries follow at a stride of one word
// (species) or two (group identifiers).
class RateSetInput {
 public:
  // The real array is passed as null, so this view serves integer items only; an accessor that
  // reads real data must not be added without also passing the real array.
  explicit RateSetInput(i32* ipack)
      : d_(kinetics::PackedData::from_arrays(ipack, nullptr)), t_(kinetics::step_growth_table()) {}
  // The word after an item's position word holds its entry count, so NRS and NSC are read at c(w)
  // + 1 while the entries themselves are reached through the position stored at c(w).
  i32 entries() const { return d_.ipack(c(sg::kSetLists) + 1); }       // NRS
  i32 sets() const { return d_.ipack(c(sg::kSetMultipliers) + 1); }    // NSC
  i32 species(int w, i32 k) const { return d_.ipack(d_.ipack(c(w)) + k - 1); }
  // A group identifier fills two words, hence the doubled stride: with the item's values at
  // position 100, entry 3 is read from words 104 and 105.
  Name8 group(int w, i32 k) const {
    const i32 at = d_.ipack(c(w)) + 2 * (k - 1);
    return Name8{{d_.ipack(at), d_.ipack(at + 1)}};
  }
  // The first word of an entry's pair is its number of sets. A negative count reads as 0, so loops
  // over the sets simply do not run.
  i32 set_count(i32 k) const { return std::max<i32>(d_.ipack(pair(k)), 0); }
  // The second word of the pair is the position of the entry's own list of set numbers, so this is
  // a double indirection. The value comes back unchecked, and callers test it against 1..NSC.
  i32 set_number(i32 k, i32 j) const { return d_.ipack(d_.ipack(pair(k) + 1) + j - 1); }

 private:
  i32 c(int w) const { return t_.position(w); }
  i32 pair(i32 k) const { return d_.ipack(c(sg::kSetLists)) + 2 * (k - 1); }
  kinetics::PackedData d_;
  kinetics::LayoutTable t_;
};

// One RXN-SET entry decoded. Species are component numbers with 0 meaning any; groups are names,
// with the all-name meaning any. The two wildcards differ, so each field needs its own test.
struct Pattern {
  i32 attack_species;
  Name8 attack_group;
  i32 victim_elec_species;
  Name8 victim_nucl_group;
  Name8 victim_elec_group;
  i32 victim_nucl_species;
};
Pattern pattern(const RateSetInput& in, i32 k) {
  return Pattern{in.species(sg::kAttackSpecies, k),     in.group(sg::kAttackGroups, k),
                 in.species(sg::kVictimElecSpecies, k), in.group(sg::kVictimNuclGroups, k),
                 in.group(sg::kVictimElecGroups, k),    in.species(sg::kVictimNuclSpecies, k)};
}

// Compares an entry with a reaction's six description words: d[0], d[2] and d[5] are component
// numbers, d[1], d[3] and d[4] group indices. All six conditions must hold. When d[5] is 0 the
// reaction has no victim nucleophilic species, and whatever the entry names there is disregarded
// instead of preventing the fit.
bool fits(const Pattern& e, const std::array<i32, 6>& d, const Tables& t) {
  const Name8 all = all_name();
  // The entry holds a group name and the reaction a group index, so the index is turned into its
  // name before comparing. The wildcard is tested first and needs no lookup.
  auto group_fits = [&](const Name8& g, i32 index) { return same_name(g, all) || same_name(g, t.gid(index)); };
  return (e.attack_species == 0 || e.attack_species == d[0]) &&
         (e.victim_elec_species == 0 || e.victim_elec_species == d[2]) &&
         (d[5] == 0 || e.victim_nucl_species == 0 || e.victim_nucl_species == d[5]) &&
         group_fits(e.attack_group, d[1]) && group_fits(e.victim_nucl_group, d[3]) &&
         group_fits(e.victim_elec_group, d[4]);
}

// Returns the 1-based index of the first group with this name, or 0 when there is none; callers
// must rule out 0 before using the result as an index.
i32 group_index(const Tables& t, const Name8& g) {
  for (i32 i = 1; i <= t.ng(); ++i)
    if (same_name(t.gid(i), g)) return i;
  return 0;
}

// Scans n words of the host integer store from index loc. A count of zero or less gives false.
bool in_list(i32 loc, i32 n, i32 c) {
  for (i32 i = 0; i < n; ++i)
    if (IB(loc + i) == c) return true;
  return false;
}

// Inside a quoted literal of these formats a doubled quote prints as one quote. The I12 field
// takes the entry number that report passes.
constexpr const char* kRxnSetHeading = R"(6X "INVALID SPECIFICATION IN ""RXN-SET"" SENTENCE (" I12 "). ")";
constexpr const char* kRateConHeading = R"(6X "INVALID SPECIFICATION IN ""SG-RATE-CON"" SENTENCE (" I12 "). ")";
constexpr const char* kSpell = R"(6X "PROBABLE SPELLING ERROR.")";
// The first 2A4 field takes the component name and the second the group name, so arguments must be
// passed in that order.
constexpr const char* kLacksGroup =
    R"(6X "COMPONENT """ 2A4 """ DOES NOT CONTAIN GROUP """ 2A4 """ ACCORDING TO" /)"
    R"( 6X "THE INFORMATION SPECIFIED IN THE" " ""SPEC-GRP"" SENTENCES.  CHECK" /)"
    R"( 6X "THE ""SPEC-GRP"" AND " """RXN-SET"" SENTENCES FOR ACCURACY.")";
constexpr const char* kNotGroup = R"(6X "GROUP """ 2A4 """ IS NOT A VALID REACTIVE GROUP.")";
constexpr const char* kNotSpecies = R"(6X "COMPONENT """ 2A4 """ IS NOT A VALID REACTIVE SPECIES.")";

// One SGSEM4 message: the heading naming the entry, then its lines.
template <class... A>
void report(i32 number, const char* heading, i32 entry, const char* lines, const A&... a) {
  // The heading and the lines go to the same message object, which keeps them together as one
  // message. Checks whose text comes from two format strings build the message themselves, since
  // only one is accepted here.
  msg::Message m(kSgsem4, 2, number, msg::polsem_family());
  m.write(heading, entry);
  m.write(lines, a...);
}

// Reports inconsistent entries but changes none and returns no status: SGSEM4 goes on to match the
// same patterns afterwards. The checks are independent for the most part, so one entry can raise
// several messages.
void check_patterns(const RateSetInput& in, const Tables& t, const TranslationBlocks& b) {
  const i32 l1 = WDL_LOCATI(b.nucleophiles), l2 = WDL_LOCATI(b.electrophiles);
  const auto seglst = polymers::seglst();
  const Name8 all = all_name();
  const i32 nsc = in.sets();
  for (i32 k = 1; k <= in.entries(); ++k) {
    const Pattern e = pattern(in, k);
    auto name = [](i32 c) { return component_name(c); };
    // 1-3: the attacking group and species.
    const i32 ga = same_name(e.attack_group, all) ? 0 : group_index(t, e.attack_group);
    // An index of 0 stands both for the wildcard and for an unknown name, so the name is tested
    // again here to report only the latter.
    if (!same_name(e.attack_group, all)) {
      if (ga == 0)
        report(1, kRxnSetHeading, k, R"(6X "GROUP """ 2A4 """ IS NOT A VALID REACTIVE GROUP." /)"
               R"( 6X "PROBABLE SPELLING ERROR.")", id(e.attack_group));
      else if (t.type(ga) != kEGrp)
        report(2, kRxnSetHeading, k,
               R"(6X "GROUP """ 2A4 """ IS NOT A VALID ATTACKING " "ELECTROPHILIC GROUP.  ONLY" /)"
               R"( 6X """E-GRP"" TYPE GROUPS CAN " "BE SPECIFIED IN THE ""A-ELEC-GRP"" KEYWORD.")",
               id(e.attack_group));
    }
    // Here 0 means either that any species is allowed or that the component is not a species; the
    // test on e.attack_species below separates the two.
    const i32 sa = e.attack_species != 0 ? t.species_of(e.attack_species) : 0;
    if (e.attack_species != 0) {
      if (sa == 0) {
        msg::Message m(kSgsem4, 2, 3, msg::polsem_family());
        m.write(kRxnSetHeading, k).write(kNotSpecies, id(name(e.attack_species))).write(kSpell);
      } else if (!in_list(l1, b.n1, e.attack_species)) {
        report(4, kRxnSetHeading, k,
               R"(6X "COMPONENT """ 2A4 """ CANNOT BE SPECIFIED IN THE " """NUCL-SPEC"" KEYWORD" /)"
               R"( 6X "BECAUSE IT DOES NOT CONTAIN ANY " """E-GRP"" TYPE ENDS.")",
               id(name(e.attack_species)));
      }
    }
    // Both indices must be resolved before the count matrix is read, because a 0 would index
    // outside it. Wildcards and names already reported as unknown are therefore passed over.
    if (ga != 0 && sa != 0 && t.m(sa, ga) < 1)
      report(5, kRxnSetHeading, k, kLacksGroup, id(name(e.attack_species)), id(e.attack_group));
    // 4-5: the victim electrophilic group and species.
    if (!same_name(e.victim_elec_group, all) && group_index(t, e.victim_elec_group) == 0) {
      msg::Message m(kSgsem4, 2, 6, msg::polsem_family());
      m.write(kRxnSetHeading, k).write(kNotGroup, id(e.victim_elec_group)).write(kSpell);
    }
    const i32 se = e.victim_elec_species != 0 ? t.species_of(e.victim_elec_species) : 0;
    if (e.victim_elec_species != 0) {
      if (se == 0) {
        msg::Message m(kSgsem4, 2, 7, msg::polsem_family());
        m.write(kRxnSetHeading, k).write(kNotSpecies, id(name(e.victim_elec_species))).write(kSpell);
      } else if (!in_list(l2, b.n2, e.victim_elec_species)) {
        report(8, kRxnSetHeading, k,
               R"(6X "COMPONENT """ 2A4 """ IS NOT A VALID ELECTROPHILIC SPECIES " "BECAUSE" /)"
               R"( 6X "IT DOES NOT CONTAIN ANY ""EX-GRP"", " """EE-GRP"", OR ""EN-GRP"" GROUPS.")",
               id(name(e.victim_elec_species)));
      }
    }
    // 6-12: the victim nucleophilic group and species.
    const i32 gn = same_name(e.victim_nucl_group, all) ? 0 : group_index(t, e.victim_nucl_group);
    if (!same_name(e.victim_nucl_group, all)) {
      // Type 0 stands in for an unknown group, so the group table is not read at index 0.
      const i32 type = gn ? t.type(gn) : 0;
      if (gn == 0)
        report(9, kRxnSetHeading, k, kNotGroup, id(e.victim_nucl_group));
      else if (type != kNGrp && type != kNNCore && type != kENCore && type != kNXCore)
        report(10, kRxnSetHeading, k,
               R"(6X "GROUP """ 2A4 """ IS NOT A VALID NUCLEOPHILIC GROUP." "  ONLY ""N-GRP""" /)"
               R"( 6X """NX-GRP"", ""NN-GRP"", OR ""EN-GRP"" " "TYPE GROUPS CAN BE SPECIFIED" /)"
               R"( 6X "IN THE ""V-NUCL-GRP"" KEYWORD.")",
               id(e.victim_nucl_group));
    }
    const i32 vns = e.victim_nucl_species;
    const i32 sn = vns != 0 ? t.species_of(vns) : 0;
    if (vns != 0 && sn == 0) {
      msg::Message m(kSgsem4, 2, 11, msg::polsem_family());
      m.write(kRxnSetHeading, k).write(kNotSpecies, id(name(vns))).write(kSpell);
    }
    // An N-GRP group is sought on the victim electrophilic species, as the check for message 17
    // does, so naming a separate nucleophilic species beside it is reported.
    if (vns != 0 && gn != 0 && t.type(gn) == kNGrp)
      report(13, kRxnSetHeading, k,
             R"(6X "COMPONENT """ 2A4 """ CANNOT BE SPECIFIED WITH THE " "NUCLEOPHILIC GROUP " /)"
             R"( 6X " """ 2A4 """ BECAUSE THE GROUP IS A" " -N GROUP")",
             id(name(vns)), id(e.victim_nucl_group));
    // This looks the component up in the segment list, independently of the species table, so a
    // component that is not a species can draw message 11 and this one.
    if (vns != 0 && seglst.position(vns) == 0)
      report(14, kRxnSetHeading, k,
             R"(6X "COMPONENT """ 2A4 """ IS NOT A VALID VICTIM " "NUCLEOPHILIC SPECIES." /)"
             R"( 6X "VICTIM NUCLEOPHILIC SPECIES MUST BE SEGMENTS.")",
             id(name(vns)));
    if (gn != 0 && sn != 0 && t.m(sn, gn) < 1)
      report(15, kRxnSetHeading, k, kLacksGroup, id(name(vns)), id(e.victim_nucl_group));
    // For an N-GRP group the count is taken on the electrophilic species se. Requiring membership
    // of the electrophile list avoids a second message for a species already reported under 8.
    if (gn != 0 && t.type(gn) == kNGrp && se != 0 && in_list(l2, b.n2, e.victim_elec_species) &&
        t.m(se, gn) < 1)
      report(17, kRxnSetHeading, k, kLacksGroup, id(name(e.victim_elec_species)), id(e.victim_nucl_group));
    if (e.victim_elec_species != 0 && vns != 0 && seglst.position(e.victim_elec_species) == 0)
      report(18, kRxnSetHeading, k,
             R"(6X "COMPONENT """ 2A4 """ IS NOT A SEGMENT. IF BOTH VICTIM" " NUCLEOPHILIC" /)"
             R"( 6X "SPECIES AND VICTIM ELECTROPHILIC SPECIES" " ARE SPECIFIED THEN BOTH" /)"
             R"( 6X "MUST BE SEGMENTS.")",
             id(name(e.victim_elec_species)));
    // The sets are numbered 1..NSC by their position in SG-RATE-CON: any
    // other number would index past them.
    for (i32 j = 1; j <= in.set_count(k); ++j) {
      const i32 set = in.set_number(k, j);
      if (set < 1 || set > nsc)
        report(19, kRxnSetHeading, k,
               R"(6X "RATE CONSTANT SET (" I12 ") IS NOT IN ""SG-RATE-CON"". SET IGNORED.")", set);
    }
  }

  for (i32 k = 1; k <= nsc; ++k) {
    const Name8 g = in.group(sg::kSetGroups, k);
    // A set whose group is the all-name is not restricted to one group, so there is no group to
    // look for on its species.
    if (same_name(g, all)) continue;
    const i32 gi = group_index(t, g);
    const i32 c = in.species(sg::kSetSpecies, k);
    if (gi == 0) {
      report(6, kRateConHeading, k, kNotGroup, id(g));
    } else if (c != 0) {
      // A catalyst that is no species has none of the groups either.
      const i32 s = t.species_of(c);
      // The test for s == 0 must come first: it short-circuits the count lookup, which would
      // otherwise be indexed with species 0.
      if (s == 0 || t.m(s, gi) < 1) report(6, kRateConHeading, k, kLacksGroup, id(component_name(c)), id(g));
    }
  }
}

// Counts the set numbers that SGSEM4 will store for entry k. The range test must stay identical to
// the one in its filling loop, since the block is sized from this count. A number listed twice
// counts twice and is stored twice.
i32 valid_sets(const RateSetInput& in, i32 k) {
  i32 n = 0;
  for (i32 j = 1; j <= in.set_count(k); ++j) {
    const i32 set = in.set_number(k, j);
    if (set >= 1 && set <= in.sets()) ++n;
  }
  return n;
}

}  // namespace

// Builds the set assignment in two passes, one to size it and one to fill it, and returns the
// block's label. The block holds NGEN, then one offset per reaction, then per reaction a count
// followed by its set numbers. With NGEN = 2, sets 3 and 1 for reaction 1 and none for reaction 2,
// it reads 2, 3, 6, 2, 3, 1, 0.
i32 SGSEM4(TranslationBlocks& b, i32* ipack, i32 ngen) {
  const RateSetInput in(ipack);
  const i32 nrs = in.entries();
  check_patterns(in, Tables::locate(b), b);

  const i32 hu = host::history_unit();
  rt::write_list(hu, " RATE CONSTANT POINTERS AND VALUES ");
  rt::write_empty_record(hu);
  rt::write(hu, R"(2X "REACTION" 2X "RXN-SET " 2X " ATTACK " 2X " ATTACK " 2X " VICTIM " 2X " VICTIM ")"
                R"( 2X " VICTIM " 2X " VICTIM ")");
  rt::write(hu, R"(2X " NUMBER " 2X " NUMBER " 2X " NUCLEO " 2X " ELECTRO" 2X " ELECTRO" 2X " NUCLEO ")"
                R"( 2X " NUCLEO " 2X " ELECTRO")");
  rt::write(hu, R"(2X 8X 2X 8X 2X " SPECIES" 2X "  GROUP " 2X " SPECIES" 2X "  GROUP " 2X " SPECIES")"
                R"( 2X "  GROUP ")");
  rt::write_empty_record(hu);

  // The entry that gives each reaction its sets (0: none), found once; the
  // block is sized from the sets it will hold.
  auto first_fit = [&](const Tables& t, const TranslationBlocks& tb, i32 r) {
    // Reaction r has six consecutive words, so r = 3 starts at D + 12. The description block is
    // located on each call, which lets the same lambda serve before and after the allocation.
    const i32 D = WDL_LOCATI(tb.descriptions);
    std::array<i32, 6> d{};
    for (int q = 0; q < 6; ++q) d[static_cast<std::size_t>(q)] = IB(D + 6 * std::int64_t{r - 1} + q);
    // The search stops at the first fit, so the order of the entries matters: a general entry
    // placed ahead of a specific one hides it.
    for (i32 k = 1; k <= nrs; ++k)
      if (fits(pattern(in, k), d, t)) return k;
    return i32{0};
  };
  // The NGEN word and one offset per reaction come first; the loop then adds a count word per
  // reaction plus its valid sets. In the example above this gives 3 + 3 + 1 = 7.
  std::int64_t length = std::int64_t{ngen} + 1;
  {
    // The scope ends before WDL_ALLOCI, so these table positions cannot be used past it; they are
    // located afresh afterwards.
    const Tables t = Tables::locate(b);
    for (i32 r = 1; r <= ngen; ++r) {
      const i32 k = first_fit(t, b, r);
      length += 1 + (k ? valid_sets(in, k) : 0);
    }
  }
  i32 label = 0, loc = 0;
  WDL_ALLOCI(static_cast<i32>(std::min<std::int64_t>(length, std::numeric_limits<i32>::max())), label, loc);
  const Tables t = Tables::locate(b);
  loc = WDL_LOCATI(label);  // element j at IB(loc + j - 1)
  IB(loc) = ngen;
  // Offsets count from loc, where NGEN sits, and the first sublist follows the NGEN offsets. Seen
  // as a 1-based array A starting at the block's second element, the same numbers make A(A(r)) the
  // count of reaction r.
  i32 o = ngen + 1;
  for (i32 r = 1; r <= ngen; ++r) {
    IB(loc + r) = o;
    const i32 k = first_fit(t, b, r);
    i32 c = 0;
    if (k != 0) {
      for (i32 j = 1; j <= in.set_count(k); ++j) {
        const i32 set = in.set_number(k, j);
        // The counter c advances only for a stored number, so dropped sets leave no gaps. The
        // extra 1 skips the count word, which is filled in after the loop.
        if (set >= 1 && set <= in.sets()) IB(loc + o + 1 + c++) = set;
      }
      const Pattern e = pattern(in, k);
      auto species = [](i32 s) { return s == 0 ? all_name() : component_name(s); };
      // The six names follow the column headings, not the field order of Pattern: the victim
      // nucleophilic species is printed before the victim electrophilic group. Reactions without a
      // fitting entry get no line.
      rt::write(hu, R"(2X 2(2X I4 4X) 6(2A4 2X))", r, k, id(species(e.attack_species)), id(e.attack_group),
                id(species(e.victim_elec_species)), id(e.victim_nucl_group), id(species(e.victim_nucl_species)),
                id(e.victim_elec_group));
    }
    // Written for every reaction, with 0 when no entry fits or all its sets were dropped, so a
    // reader always finds a count at the stored offset.
    IB(loc + o) = c;
    o += c + 1;
  }
  // The label is returned instead of loc because positions are looked up again from labels. The
  // block is not freed here and stays allocated for the caller.
  return label;
}

}  // namespace trv::stepgrowth
