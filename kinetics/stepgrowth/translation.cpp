// The step-growth input translation: from the SPECIES, REAC-GRP and
// SPEC-GRP sentences of a paragraph to its model block, with the reactions
// generated, the rate-constant sets assigned and the user power-law
// reactions aligned and checked.
#include <algorithm>
#include <limits>

#include "components/polymers_record.h"
#include "host/corvik.h"
#include "host/wendal.h"
#include "kinetics/framework/layout_tables.h"
#include "kinetics/framework/reaction_set.h"
#include "kinetics/stepgrowth/entry.h"
#include "kinetics/stepgrowth/generator.h"
#include "runtime/format.h"
#include "runtime/message.h"

namespace trv::stepgrowth {

using host::IB;
namespace sg = kinetics::sg;

Name8 blank_name() { return host::name8("        "); }
Name8 all_name() { return host::name8("ALL"); }

// An index outside 1..NCOMP gives eight blanks instead of a table read, so the messages below can
// name a bad component from the input without indexing past the component table.
Name8 component_name(i32 c) {
  if (c < 1 || c > host::ncomp()) return blank_name();
  return host::tabled_component_id(c);
}

// Same range rule as component_name: an unknown component weighs 0.0, so a caller that divides by
// the weight has to test it first.
double component_weight(i32 c) {
  if (c < 1 || c > host::ncomp()) return 0.0;
  return host::tabled_molecular_weight(c);
}

namespace {

constexpr auto kZrxnsg = host::name8("ZRXNSG");
constexpr auto kZrxsg1 = host::name8("ZRXSG1");
rt::Ident8 id(const Name8& n) { return rt::Ident8{n.w}; }

// The labels of the blocks of the translation under way (nothing of them
// is used by a later call).
constinit TranslationBlocks g_blocks{};

// Sizes arrive in 64 bits because callers multiply counts, for example species by groups; the
// clamp to 0..2147483647 keeps the narrowing from wrapping to a negative size. Only the label is
// returned, so callers locate the block themselves when they need it.
i32 alloc_ints(std::int64_t n) {
  i32 label = 0, loc = 0;
  WDL_ALLOCI(static_cast<i32>(std::clamp<std::int64_t>(n, 0, std::numeric_limits<i32>::max())), label, loc);
  return label;
}
i32 alloc_reals(std::int64_t n) {
  i32 label = 0, loc = 0;
  WDL_ALLOCR(static_cast<i32>(std::clamp<std::int64_t>(n, 0, std::numeric_limits<i32>::max())), label, loc);
  return label;
}

// The generator's input items of the packed paragraph.
struct GeneratorInput {
  // Reads go through the layout table: position(w) is where item w sits in IPACK. For a list that
  // word holds the list's start, so reading an element takes two steps, while counts are read
  // directly.
  kinetics::PackedData d;
  kinetics::LayoutTable t;
  explicit GeneratorInput(i32* ipack)
      : d(kinetics::PackedData::from_arrays(ipack, nullptr)), t(kinetics::step_growth_table()) {}
  i32 at(int w) const { return d.ipack(t.position(w)); }
  i32 polymer() const { return at(sg::kPolymer); }
  // The oligomer count sits in the word just before the one holding the list's start; a negative
  // count is read as 0, so the loops over it do not run.
  i32 oligomer_count() const { return std::max<i32>(d.ipack(t.position(sg::kOligomers) - 1), 0); }
  i32 oligomer(i32 i) const { return d.ipack(at(sg::kOligomers) + i - 1); }
  i32 group_count() const { return std::max<i32>(at(sg::kGroupCount), 0); }  // NGin
  Name8 group_id(i32 g) const {
    // A name fills two integer words, hence the stride of 2: group 1 is at the start and group 3
    // begins 4 words after it.
    const i32 p = at(sg::kGroupIds) + 2 * (g - 1);
    return Name8{{d.ipack(p), d.ipack(p + 1)}};
  }
  i32 group_type(i32 g) const { return d.ipack(at(sg::kGroupTypes) + g - 1); }
  i32 entries() const { return std::max<i32>(at(sg::kSpecGrpCount), 0); }
  i32 entry_component(i32 j) const { return d.ipack(at(sg::kSpecGrpComponents) + j - 1); }
  Name8 entry_group(i32 j) const {
    const i32 p = at(sg::kSpecGrpGroups) + 2 * (j - 1);
    return Name8{{d.ipack(p), d.ipack(p + 1)}};
  }
  i32 entry_count(i32 j) const { return d.ipack(at(sg::kSpecGrpCounts) + j - 1); }
  // Here the count is the word just after the coefficient list's start word, not before it as with
  // the oligomers.
  i32 stoic_reactions() const { return std::max<i32>(d.ipack(t.position(sg::kStoicCoefficients) + 1), 0); }
};

void history_line(const char* format) {
  const i32 hu = host::history_unit();
  rt::write_empty_record(hu);
  rt::write(hu, format);
}

// SGMLST and the paragraph's new, empty SGMBLK.  A paragraph translated
// again releases its old block and every sub-block the old block names.
void make_model_block(const i32* para) {
  // Word 0 of the list is the number of entries, followed by four words per entry: two of
  // paragraph identifier, the block's label and its location. Entry 2 therefore occupies words 5
  // to 8.
  const i32 list = polymers::record().label(polymers::word::kStepGrowthModels);
  i32 entry = 0;  // entry of this identifier, 0 when new
  if (list > 0) {
    const i32 L = WDL_LOCATI(list);
    for (i32 i = 1; i <= IB(L); ++i)
      if (IB(L + 4 * (i - 1) + 1) == para[0] && IB(L + 4 * (i - 1) + 2) == para[1]) entry = i;
  }
  if (entry > 0) {
    const i32 old = IB(WDL_LOCATI(list) + 4 * (entry - 1) + 3);
    // The sub-blocks go first because their labels are held only in the old block's words; once
    // that block is released they could no longer be found. Words that are plain numbers, such as
    // counts, are skipped so that they are not released as labels.
    for (int k = kFirstSubBlockWord; k <= kLastSubBlockWord; ++k) {
      if (!is_sub_block_word(k)) continue;
      const i32 sub = IB(WDL_LOCATI(old) + k);
      if (sub > 0) WDL_ATFREE(sub);  // a word of 0 names no block
    }
    WDL_ATFREE(old);
  }
  i32 loc = 0;
  WDL_ALLOCI(kBlockWords, g_blocks.model, loc);
  if (list < 1) {
    i32 label = 0, at = 0;
    // The first model of the run: one count word plus one entry of four.
    WDL_ALLOCI(5, label, at);
    at = WDL_LOCATI(label);
    IB(at) = 1;
    entry = 1;
    const i32 R = polymers::record().loc;
    IB(R + polymers::word::kStepGrowthModels) = label;
  } else if (entry == 0) {
    const i32 n = IB(WDL_LOCATI(list));
    i32 at = 0;
    // Room for the count and n + 1 entries, 4(n + 1) + 1 words; with 2 models already listed that
    // is 13. The count is raised only after the list has grown.
    WDL_RALOCI(list, 4 * n + 5, at);
    entry = n + 1;
    IB(at) = entry;
  }
  // The entry's words 3 and 4: the block's label and its location now.
  const i32 L = WDL_LOCATI(polymers::record().label(polymers::word::kStepGrowthModels));
  const std::int64_t e = L + 4 * std::int64_t{entry - 1};
  IB(e + 1) = para[0];
  IB(e + 2) = para[1];
  IB(e + 3) = g_blocks.model;
  IB(e + 4) = WDL_LOCATI(g_blocks.model);
}

void oligomer_list(const GeneratorInput& in) {
  const i32 nolig = polymers::olgrec().size();
  // Word 0 is the count and the positions follow. What is stored is a position in OLGREC, not a
  // component number, so readers must go back through OLGREC.
  g_blocks.oligomers = alloc_ints(std::int64_t{nolig} + 1);
  i32 m = 0;
  for (i32 i = 1; i <= in.oligomer_count(); ++i) {
    const i32 c = in.oligomer(i);
    const i32 pos = polymers::olgrec().position(c);
    if (pos == 0) {
      msg::issue(kZrxsg1, 3, 13, msg::polsem_family(),
                 R"(6X "COMPONENT """ 2A4 """ IS SPECIFIED AS AN OLIGOMER " "IN THE ""SPECIES""" /)"
                 R"( 6X "SENTENCE, BUT IS NOT FOUND IN THE " """POLYMERS"" PARAGRAPH.")",
                 id(component_name(c)));
      continue;
    }
    // An oligomer named twice is listed once: each OLGREC position at most
    // once, so the list never outgrows its nolig + 1 words.
    const i32 L = WDL_LOCATI(g_blocks.oligomers);
    bool listed = false;
    for (i32 k = 1; k <= m && !listed; ++k) listed = IB(L + k) == pos;
    if (!listed && m < nolig) IB(L + ++m) = pos;
  }
  // The count is written last, since unknown and repeated oligomers make it smaller than the
  // number given in the sentence.
  IB(WDL_LOCATI(g_blocks.oligomers)) = m;
}

void group_table(const GeneratorInput& in) {
  const i32 ngin = in.group_count();
  // Both tables get room for one group more than the input names, in case the link group has to be
  // added below.
  g_blocks.group_types = alloc_ints(std::int64_t{ngin} + 1);
  g_blocks.group_ids = alloc_ints(2 * std::int64_t{ngin} + 2);
  // Locations are taken after both allocations, so neither depends on storage staying put during
  // the second.
  const i32 T = WDL_LOCATI(g_blocks.group_types), G = WDL_LOCATI(g_blocks.group_ids);
  bool bond = false;
  for (i32 g = 1; g <= ngin; ++g) {
    const Name8 gid = in.group_id(g);
    IB(G + 2 * (g - 1)) = gid.w[0];
    IB(G + 2 * (g - 1) + 1) = gid.w[1];
    IB(T + g - 1) = in.group_type(g);
    bond = bond || in.group_type(g) == kLink;
  }
  g_blocks.ng = ngin;
  // Later steps need a group of type kLink to hold the links of segments. Without one in the
  // input, BOND becomes the last group: after 3 named groups it is group 4, its name in words 6
  // and 7 and its type in word 3, counted from 0.
  if (!bond) {
    const Name8 b = host::name8("BOND");
    IB(G + 2 * ngin) = b.w[0];
    IB(G + 2 * ngin + 1) = b.w[1];
    IB(T + ngin) = kLink;
    g_blocks.ng = ngin + 1;
  }
}

void species_and_counts(const GeneratorInput& in) {
  const i32 ncomp = host::ncomp();
  g_blocks.species = alloc_ints(std::int64_t{ncomp} + 1);
  {
    const i32 S = WDL_LOCATI(g_blocks.species);
    i32 nsp = 0;
    // Components are scanned in ascending order and the inner loop stops at the first entry found,
    // so the list is sorted and free of duplicates. Entries naming components 5, 2, 5 give a count
    // of 2 followed by 2, 5.
    for (i32 i = 1; i <= ncomp; ++i)
      for (i32 j = 1; j <= in.entries(); ++j)
        if (in.entry_component(j) == i) {
          IB(S + ++nsp) = i;
          break;
        }
    IB(S) = nsp;
  }
  const i32 nsp = IB(WDL_LOCATI(g_blocks.species));
  // The matrix needs the final species and group numbers, so it comes after both lists; with no
  // species it still gets one word.
  g_blocks.counts = alloc_ints(std::max<std::int64_t>(std::int64_t{nsp} * g_blocks.ng, 1));
  const Tables t = Tables::locate(g_blocks);
  const i32 M = WDL_LOCATI(g_blocks.counts);
  for (i32 j = 1; j <= in.entries(); ++j) {
    const Name8 group = in.entry_group(j);
    bool matched = false;
    for (i32 g = 1; g <= t.ng(); ++g) {
      if (!same_name(group, t.gid(g))) continue;
      // Set before the species is looked up, so an entry with a known group but a bad component
      // does not also draw the unlisted group message.
      matched = true;
      const i32 s = t.species_of(in.entry_component(j));
      if (s > 0) {
        // Counts are stored group after group, nsp words for each. With 4 species, group 3 and
        // species 2 land at offset 2·4 + 2 - 1 = 9. A pair entered twice keeps the later count.
        IB(M + (std::int64_t{g} - 1) * nsp + s - 1) = in.entry_count(j);
        break;
      }
      // Only a component outside 1..NCOMP is no species: nothing is stored.
      msg::issue(kZrxsg1, 1, 1, msg::polsem_family(),
                 R"(6X "COMPONENT """ 2A4 """ HAS NOT BEEN CORRECTLY DEFINED IN " """SPEC-GRP"".")",
                 id(component_name(in.entry_component(j))));
    }
    if (!matched)
      msg::issue(kZrxsg1, 1, 2, msg::polsem_family(),
                 R"(6X "GROUP """ 2A4 """ IS USED IN THE ""SPEC-GRP"" SENTENCE" " BUT IS NOT LISTED" /)"
                 R"( 6X "AS A GROUP IN THE ""REAC-GROUP"" SENTENCE.  GROUP IGNORED. ")",
                 id(group));
  }
}

// A segment's links follow from its leaving groups: one for an end segment
// (one leaving group left), two for a repeat segment (none left).
void leaving_groups_and_links() {
  const Tables t = Tables::locate(g_blocks);
  const auto seglst = polymers::seglst();
  const i32 M = WDL_LOCATI(g_blocks.counts);
  for (i32 s = 1; s <= t.nsp(); ++s) {
    std::int64_t nleave = 0;
    for (i32 g = 1; g <= t.ng(); ++g) {
      const i32 type = t.type(g);
      // Only these four group types count as leaving groups. The sum is kept in 64 bits so that
      // large input counts cannot overflow it.
      if (type == kNGrp || type == kEGrp || type == kEXCore || type == kNXCore) nleave += t.m(s, g);
    }
    const Name8 c = component_name(t.species_component(s));
    const bool segment = seglst.position(t.species_component(s)) > 0;
    if (nleave >= 3) {
      msg::issue(kZrxsg1, 2, 1, msg::polsem_family(),
                 R"(6X "SPECIES """ 2A4 """ HAS MORE THAN TWO LEAVING GROUPS, " "WHICH IMPLIES THAT" /)"
                 R"( 6X "IT IS MULTIFUNCTIONAL.  THIS MODEL " "CANNOT REPRESENT BRANCHING.")",
                 id(c));
    } else if (nleave == 2) {
      if (segment) {
        msg::Message m(kZrxsg1, 2, 1, msg::polsem_family());
        m.write(R"(6X "SPECIES """ 2A4 """ HAS TWO LEAVING GROUPS, WHICH " "IMPLIES THAT IT IS" /)"
                R"( 6X "A MONOMER, BUT IT IS DEFINED AS A " "SEGMENT IN THE SEGMENTS FORM.")",
                id(c));
        m.write(R"(6X "CHECK THE SEGMENTS AND SPEC-GRP FORMS FOR " "CONSISTENCY.")");
      }
    } else if (nleave == 0 || nleave == 1) {
      if (segment) {
        // This overwrites whatever count the SPEC-GRP sentence gave for the link group, so for a
        // segment the derived value wins. Species that are not segments keep their entered count.
        IB(M + (std::int64_t{t.bond()} - 1) * t.nsp() + s - 1) = static_cast<i32>(2 - nleave);
      } else {
        // The message number tells the two cases apart: 8 for one leaving group, 9 for none.
        msg::Message m(kZrxsg1, 3, nleave == 1 ? 8 : 9, msg::polsem_family());
        if (nleave == 1)
          m.write(R"(6X "SPECIES """ 2A4 """ HAS ONE LEAVING GROUP, WHICH " "IMPLIES THAT IT IS" /)"
                  R"( 6X "A SEGMENT, BUT IT IS NOT DEFINED " "AS A SEGMENT IN THE SEGMENTS FORM.")",
                  id(c));
        else
          m.write(R"(6X "SPECIES """ 2A4 """ HAS NO LEAVING GROUPS, WHICH " "IMPLIES THAT IT IS" /)"
                  R"( 6X "A SEGMENT, BUT IT IS NOT DEFINED " "AS A SEGMENT IN THE SEGMENTS FORM.")",
                  id(c));
        m.write(R"(6X "CHECK THE SEGMENTS AND SPEC-GRP FORMS FOR " "CONSISTENCY.")");
      }
    }
  }
}

void class_codes() {
  const i32 ncomp = host::ncomp();
  g_blocks.class_codes = alloc_reals(std::int64_t{ncomp} + 1);
  const i32 C = WDL_LOCATR(g_blocks.class_codes);  // element e at B(C + e)
  // Element 1 holds the number of components, which moves component i to element i + 1.
  host::B(C + 1) = ncomp;
  for (i32 i = 1; i <= ncomp; ++i) {
    double code = 0.0;
    // The first list holding the component decides, so one found in both the end and the branch
    // lists gets 1. A component in none of the four keeps 0.
    if (polymers::endlst().position(i) > 0) code = 1.0;
    else if (polymers::rptlst().position(i) > 0) code = 2.0;
    else if (polymers::br3lst().position(i) > 0) code = 3.0;
    else if (polymers::br4lst().position(i) > 0) code = 4.0;
    host::B(WDL_LOCATR(g_blocks.class_codes) + i + 1) = code;
  }
}

// Runs the translation in a fixed order: groups before the count matrix, links before the
// reactions are generated, and the number of generated reactions before the stores sized by it.
// Each step passes its labels on through g_blocks.
void ZRXSG1(i32* ipack, double* rpack, const i32* para) {
  // Clears the labels of the previous translation, so no step can pick up a block belonging to
  // another paragraph.
  g_blocks = TranslationBlocks{};
  const GeneratorInput in(ipack);
  history_line(R"(6X "STEP-GROWTH REACTIONS INPUT TRANSLATION MESSAGES")");
  // Done ahead of the polymer check, so a paragraph that fails it has already given up its former
  // model.
  make_model_block(para);
  SGPLCK(ipack, rpack);

  const i32 polymer = in.polymer();
  if (polymers::plmlst().position(polymer) == 0) {
    msg::issue(kZrxsg1, 1, 12, msg::polsem_family(),
               R"(6X "COMPONENT """ 2A4 """ IS SPECIFIED AS A POLYMER IN " "IN THE ""SPECIES""" /)"
               R"( 6X "SENTENCE, BUT IS NOT FOUND IN THE " """POLYMERS"" PARAGRAPH.")",
               id(component_name(polymer)));
    return;  // the block keeps all words 0: no step-growth model
  }
  oligomer_list(in);
  group_table(in);
  species_and_counts(in);
  leaving_groups_and_links();

  {
    // The bounds of the structures and reactions; the stores below are
    // sized by counting what they hold, so the bounds are only computed.
    const i32 bounds = alloc_ints(kBoundsBlockWords);
    SGSEM1(g_blocks, bounds);
    WDL_ATFREE(bounds);
  }
  SGSEM3(g_blocks);
  const i32 ngen = SGSTOI(g_blocks);
  g_blocks.assignment = SGSEM4(g_blocks, ipack, ngen);

  const i32 nseg = polymers::seglst().size();
  g_blocks.link_codes = alloc_ints(std::int64_t{nseg} + 1);
  SGSEM6(g_blocks);
  IB(WDL_LOCATI(g_blocks.link_codes)) = nseg;

  class_codes();
  g_blocks.molar_change = alloc_reals(std::int64_t{ngen} + 1);
  host::B(WDL_LOCATR(g_blocks.molar_change) + 1) = ngen;
  SGMOLG(g_blocks, ngen);
  const i32 nu = in.stoic_reactions();
  g_blocks.user_molar_change = alloc_reals(std::int64_t{nu} + 1);
  host::B(WDL_LOCATR(g_blocks.user_molar_change) + 1) = nu;
  SGSEM8(g_blocks, ipack, rpack);

  // The labels enter the model block only now, after the last allocation. A sub-block left out
  // here would not be released when the paragraph is translated again, because make_model_block
  // finds them through these words.
  const i32 L = WDL_LOCATI(g_blocks.model);
  IB(L + word::kReactionCount) = ngen;
  IB(L + word::kPolymer) = polymer;
  IB(L + word::kCountRows) = g_blocks.count_rows;
  IB(L + word::kReactions) = g_blocks.reactions;
  IB(L + word::kSetAssignment) = g_blocks.assignment;
  IB(L + word::kGroupCount) = g_blocks.ng;
  IB(L + word::kGroupIds) = g_blocks.group_ids;
  IB(L + word::kSpecies) = g_blocks.species;
  IB(L + word::kGroupCounts) = g_blocks.counts;
  IB(L + word::kOligomers) = g_blocks.oligomers;
  IB(L + word::kLinkCodes) = g_blocks.link_codes;
  IB(L + word::kDescriptions) = g_blocks.descriptions;
  IB(L + word::kMolarChange) = g_blocks.molar_change;
  IB(L + word::kUserMolarChange) = g_blocks.user_molar_change;
  IB(L + word::kClassCodes) = g_blocks.class_codes;

  // These three serve the translation alone and are not named in the model block, so this is the
  // place to release them, after the last step that works from g_blocks.
  WDL_ATFREE(g_blocks.nucleophiles);
  WDL_ATFREE(g_blocks.electrophiles);
  WDL_ATFREE(g_blocks.group_types);
  history_line(R"(6X "END STEP-GROWTH REACTIONS INPUT TRANSLATION MESSAGES")");
}

}  // namespace
}  // namespace trv::stepgrowth

void TRV_ZRXNSG(std::int32_t* ipack, double* rpack, const std::int32_t* /*a3*/, const std::int32_t* id) {
  namespace ts = trv::stepgrowth;
  // Tested first because the list of models hangs from the polymers record, which make_model_block
  // both reads and writes.
  if (!trv::polymers::have_record()) {
    trv::msg::issue(ts::kZrxnsg, 3, 1, trv::msg::polsem_family(),
                    R"(6X "POLYMER PARAGRAPH NOT FOUND; " "STEP GROWTH KINETICS ROUTINE BY-PASSED.")");
    return;
  }
  ts::ZRXSG1(ipack, rpack, id);
}
