// The reaction generator on poly(ethylene terephthalate): TPA + EG with the
// condensate W, end segments T-E, G-E and repeat segments T-R, G-R.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "step_growth_case.h"

namespace {

namespace sg = trv::stepgrowth;
using sgcase::i32;

// Translates step-growth paragraphs and compares the resulting model block with reactions worked
// out by hand. The usual path runs from registered components through a paragraph and its
// translation to the model, whose reactions are then walked, rendered as text or balanced against
// component weights and group counts. Captured messages and the history listing are checked as
// side products of the same translation. The fixture only resets the host, so each test must
// register its own components before translating; this lets tests vary their order, weights and
// chemistry.
class Polyester : public ::testing::Test {
 protected:
  void SetUp() override { hostsim::reset(); }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }
};

// Number 0 means no component and is shown as a dash without asking the host about it.
std::string id_of(i32 c) { return c ? hostsim::component_info(c).id : "-"; }

// The reactions as "R1+R2(+R3)>P1+P2(+P3)".
std::vector<std::string> reactions(const sg::ModelBlock& m) {
  std::vector<std::string> out;
  // The first reaction starts at position 2 of the list. Entries vary in length with their species
  // counts, so the walk has to follow x.next and cannot multiply by a fixed stride.
  i32 p = 2;
  for (i32 r = 1; r <= m.reaction_count(); ++r) {
    const auto x = m.reaction_at(p);
    std::string s;
    for (i32 k = 0; k < x.nr; ++k) s += (k ? "+" : "") + id_of(x.reactants[static_cast<std::size_t>(k)]);
    s += ">";
    for (i32 k = 0; k < x.np; ++k) s += (k ? "+" : "") + id_of(x.products[static_cast<std::size_t>(k)]);
    out.push_back(s);
    p = x.next;
  }
  return out;
}

// The order is part of the expectation. The attackers come in blocks of four, EG, then W, then
// G-E, and within a block the two-reactant condensations precede the attacks on a link between two
// segments. W has no condensation, so its four are all cleavages.
const std::vector<std::string> kPolyesterReactions = {
    "EG+TPA>W+G-E+T-E",       "EG+T-E>W+G-E+T-R",     "EG+T-E+G-R>G-E+T-E+G-E",
    "EG+T-R+G-R>G-E+T-R+G-E", "W+T-E+G-E>TPA+EG",     "W+T-E+G-R>TPA+G-E",
    "W+T-R+G-E>T-E+EG",       "W+T-R+G-R>T-E+G-E",    "G-E+TPA>W+G-R+T-E",
    "G-E+T-E>W+G-R+T-R",      "G-E+T-E+G-E>G-R+T-E+EG", "G-E+T-R+G-E>G-R+T-R+EG",
};

TEST_F(Polyester, GeneratesTheTwelveReactionsInOrderWithTheirMolarChanges) {
  sgcase::polyester_components();
  auto para = sgcase::polyester();
  const auto t = sgcase::translate(para);
  ASSERT_TRUE(t.model.usable());
  // A null result means the block passed validation; otherwise the pointer is not null and the
  // test fails.
  EXPECT_EQ(sg::validate_model(t.model.label(), sgcase::block_size), nullptr);
  EXPECT_EQ(t.model.reaction_count(), 12);
  // The twelve reactions name 64 species in all, and two further entries for each reaction bring
  // the length to 88.
  EXPECT_EQ(t.model.reaction_list_length(), 88);
  EXPECT_EQ(reactions(t.model), kPolyesterReactions);
  // Counts molecules that are not segments, reactants minus products. Reaction 1 turns EG and TPA
  // into W, 2 - 1 = 1; reaction 5 turns W into TPA and EG, 1 - 2 = -1; reaction 2 trades EG for W
  // and gives 0.
  const double dn[] = {1, 0, 1, 1, -1, 0, 0, 1, 0, -1, -1, -1};
  for (i32 r = 1; r <= 12; ++r) EXPECT_EQ(t.model.molar_change(r), dn[r - 1]) << r;
  EXPECT_EQ(t.model.group_count(), 5);  // BOND appended
  EXPECT_EQ(t.model.polymer(), hostsim::component("PET"));
  EXPECT_TRUE(hostsim::printed_messages().empty());
}

TEST_F(Polyester, CountRowsFollowTheDoublingRulesAndDescriptionsNameTheSites) {
  sgcase::polyester_components();
  auto para = sgcase::polyester();
  const auto t = sgcase::translate(para);
  // Condensations: the attacking E-GRP count and the displaced N-GRP count.
  // Three-reactant shapes: the cores, doubled for a two-sided core with two
  // links, and the code of the product of the two segments' link counts
  // (1 -> -2, 2 -> 2, 4 -> 3).
  const std::array<i32, 4> q[] = {{2, 2, 0, 0}, {2, 1, 0, 0}, {2, 1, 2, 2},  {2, 2, 2, 3},
                                  {1, 1, 1, -2}, {1, 1, 2, 2}, {1, 2, 1, 2}, {1, 2, 2, 3},
                                  {1, 2, 0, 0}, {1, 1, 0, 0}, {1, 1, 1, -2}, {1, 2, 1, 2}};
  // Reaction 3, EG on the T-E/G-R link, reads 2, 1, 2, 2: EG has two H groups, the T-E core counts
  // once, the G-R core is doubled for its two links, and the link product 1·2 = 2 has code 2.
  for (i32 r = 1; r <= 12; ++r) EXPECT_EQ(t.model.count_row(r), q[r - 1]) << r;
  // Groups OH 1, H 2, TPA 3, EG 4, BOND 5.
  auto c = [](const char* id) { return hostsim::component(id); };
  // The fields are attacker, attacking group, victim, displaced group, the victim's core group and
  // the segment linked to the victim. Reaction 1 displaces OH and has no linked segment, hence the
  // final 0; reaction 3 displaces the EG core of G-R.
  EXPECT_EQ(t.model.description(1), (std::array<i32, 6>{c("EG"), 2, c("TPA"), 1, 3, 0}));
  EXPECT_EQ(t.model.description(3), (std::array<i32, 6>{c("EG"), 2, c("T-E"), 4, 3, c("G-R")}));
  EXPECT_EQ(t.model.description(8), (std::array<i32, 6>{c("W"), 2, c("T-R"), 4, 3, c("G-R")}));
}

TEST_F(Polyester, EveryReactionBalancesInMassAndInGroups) {
  sgcase::polyester_components();
  auto para = sgcase::polyester();
  const auto t = sgcase::translate(para);
  const auto& m = t.model;
  auto count = [&](i32 comp, i32 g) {
    for (i32 s = 1; s <= m.species_count(); ++s)
      if (m.species(s) == comp) return m.group_count_in(s, g);
    // An impossible count, so a component missing from the species list is not mistaken for one
    // that carries none of the group.
    return -1000;
  };
  i32 p = 2;
  for (i32 r = 1; r <= m.reaction_count(); ++r) {
    const auto x = m.reaction_at(p);
    double mass = 0.0;
    std::map<i32, i32> groups;  // every group but the links is conserved
    // One loop covers both sides: indices below nr are reactants with sign -1, the rest are
    // products with sign +1.
    for (i32 k = 0; k < x.nr + x.np; ++k) {
      const i32 comp = k < x.nr ? x.reactants[static_cast<std::size_t>(k)] : x.products[static_cast<std::size_t>(k - x.nr)];
      const int sign = k < x.nr ? -1 : 1;
      mass += sign * hostsim::component_info(comp).mw;
      // The strict bound leaves out BOND, which is the last group and changes when a link forms or
      // breaks. For OH in reaction 1, TPA brings 2, and W and T-E take 1 each, so the sum is 0.
      for (i32 g = 1; g < m.group_count(); ++g) groups[g] += sign * count(comp, g);
    }
    EXPECT_NEAR(mass, 0.0, 1e-9) << r;
    for (const auto& [g, n] : groups) EXPECT_EQ(n, 0) << "reaction " << r << " group " << g;
    p = x.next;
  }
  for (const auto& msg : hostsim::printed_messages()) EXPECT_NE(msg.call.routine, "SGSTOI  ");
}

TEST_F(Polyester, AnUnbalancedReactionIsReportedAndKept) {
  hostsim::add_component("TPA", sgcase::kTPA);
  hostsim::add_component("EG", sgcase::kEG);
  hostsim::add_component("W", sgcase::kOH + sgcase::kH + 1.0);  // one unit too heavy
  hostsim::add_component("T-E", sgcase::kTPA - sgcase::kOH, hostsim::Kind::Segment);
  hostsim::add_component("G-E", sgcase::kEG - sgcase::kH, hostsim::Kind::Segment);
  hostsim::add_component("T-R", sgcase::kTPA - 2 * sgcase::kOH, hostsim::Kind::Segment);
  hostsim::add_component("G-R", sgcase::kEG - 2 * sgcase::kH, hostsim::Kind::Segment);
  hostsim::add_component("PET", 2.0e4, hostsim::Kind::Polymer);
  hostsim::PolymersInput p;
  // These are component numbers, so they depend on the order of the calls above: 4 to 7 are the
  // segments and 8 is PET. Code 2 marks an end segment and code 1 a repeat segment.
  p.segments = {{4, 2}, {5, 2}, {6, 1}, {7, 1}};
  p.polymers = {8};
  hostsim::build_polymers_record(p);
  auto para = sgcase::polyester();
  const auto t = sgcase::translate(para);
  // The imbalance is reported but removes nothing, so all twelve reactions remain.
  EXPECT_EQ(t.model.reaction_count(), 12);
  std::vector<i32> numbers;
  for (const auto& m : hostsim::printed_messages())
    if (m.call.routine == "SGSTOI  ") {
      // Message class and number are folded into one value: class 3, number 1 gives 301.
      EXPECT_EQ(m.call.cls * 100 + m.call.number, 301);
      // The text up to the opening bracket is 26 characters long and the number field is 12 wide;
      // stoi skips its leading blanks.
      numbers.push_back(std::stoi(m.lines[0].substr(26, 12)));
      if (numbers.size() == 1) {
        EXPECT_EQ(m.lines, (std::vector<std::string>{
                               "      GENERATED REACTION (           1) DOES NOT BALANCE, CHECK COMPONENT",
                               "      MOLECULAR WEIGHTS OF MONOMERS AND SEGMENTS.  DIFFERENCE = 0.100000E+01"}));
      }
    }
  // Every reaction with W on one side: the condensations and the cleavages.
  EXPECT_EQ(numbers, (std::vector<i32>{1, 2, 5, 6, 7, 8, 9, 10}));
}

TEST_F(Polyester, TheOrderOfTheComponentsDoesNotChangeTheReactions) {
  // Monomers, segments, condensate and polymer are mixed here, so a generator that relied on their
  // position in the component list would fail.
  sgcase::polyester_components({"G-R", "W", "T-E", "PET", "EG", "T-R", "TPA", "G-E"});
  auto para = sgcase::polyester();
  const auto t = sgcase::translate(para);
  EXPECT_EQ(sg::validate_model(t.model.label(), sgcase::block_size), nullptr);
  // The same reactions, each with its species in its own order (reactant
  // and product order follow the species order).
  auto canonical = [](const std::vector<std::string>& rs) {
    // A multiset keeps duplicates, so a reaction generated twice is noticed, and so is a species
    // that occurs twice on one side, such as G-E in reaction 3.
    std::multiset<std::string> out;
    for (const auto& r : rs) {
      const auto gt = r.find('>');
      auto split = [](const std::string& side) {
        std::multiset<std::string> parts;
        std::size_t b = 0;
        // Cuts at each plus sign; the piece after the last one is added once the loop ends. The
        // identifiers contain hyphens but no plus sign, so the cut is unambiguous.
        for (std::size_t e; (e = side.find('+', b)) != std::string::npos; b = e + 1) parts.insert(side.substr(b, e - b));
        parts.insert(side.substr(b));
        std::string joined;
        for (const auto& x : parts) joined += x + " ";
        return joined;
      };
      // "EG+TPA>W+G-E+T-E" becomes "EG TPA > G-E T-E W ", with each side sorted separately so that
      // reactants and products cannot be exchanged.
      out.insert(split(r.substr(0, gt)) + "> " + split(r.substr(gt + 1)));
    }
    return out;
  };
  EXPECT_EQ(canonical(reactions(t.model)), canonical(kPolyesterReactions));
}

TEST_F(Polyester, LinkCodesClassCodesSpeciesAndGroups) {
  sgcase::polyester_components();
  auto para = sgcase::polyester();
  const auto t = sgcase::translate(para);
  const auto& m = t.model;
  // SEGLST: T-E, G-E, T-R, G-R.
  ASSERT_EQ(m.segment_count(), 4);
  EXPECT_EQ(std::vector<i32>({m.link_code(1), m.link_code(2), m.link_code(3), m.link_code(4)}),
            std::vector<i32>({1, 2, 3, 4}));
  // In component order, ends have 1, repeat segments 2 and everything else 0. This runs opposite
  // to the type codes of the POLYMERS record, where an end is 2 and a repeat segment 1.
  const double codes[] = {0, 0, 0, 1, 1, 2, 2, 0};
  for (i32 i = 1; i <= 8; ++i) EXPECT_EQ(m.class_code(i), codes[i - 1]) << i;
  ASSERT_EQ(m.species_count(), 7);  // every component but the polymer
  for (i32 s = 1; s <= 7; ++s) EXPECT_EQ(m.species(s), s);
  // The segments' links follow from their leaving groups; BOND is group 5.
  EXPECT_EQ(m.group_count_in(4, 5), 1);
  EXPECT_EQ(m.group_count_in(6, 5), 2);
  EXPECT_EQ(m.group_count_in(1, 5), 0);
  EXPECT_TRUE(sgcase::same(m.group_id(5), "BOND"));
  EXPECT_EQ(m.oligomer_count(), 0);
}

TEST_F(Polyester, TheHistoryListingIsWrittenAsLaidOut) {
  sgcase::polyester_components();
  auto para = sgcase::polyester();
  // Covers just the reactions in which W attacks, so the pointer table further down has four rows
  // and not twelve.
  para.rxn_set({.nucl_spec = "W"}, {1}).sg_rate_con(1, {1.0, 0.0, 0.0, 0.0});
  sgcase::translate(para);
  using sgcase::id8;
  const auto& lines = hostsim::unit_lines(hostsim::config().history_unit);
  // Builds a line with three reactants and its first product; the caller appends any further
  // products. The reaction number is right-aligned in three columns.
  auto two = [&](int r, const char* a, const char* b, const char* c, const char* d) {
    char n[8];
    std::snprintf(n, sizeof n, "%3d", r);
    return std::string(n) + "  " + id8(a) + "  +  " + id8(b) + "  +  " + id8(c) + " --> " + id8(d);
  };
  const std::vector<std::string> head = {
      "",
      "      STEP-GROWTH REACTIONS INPUT TRANSLATION MESSAGES",
      "",
      "  REACTIONS GENERATED BY THE STEP-GROWTH MODEL:",
      "",
      "  1  " + id8("EG") + "  +  " + id8("TPA") + std::string(13, ' ') + " --> " + id8("W") + "  +  " +
          id8("G-E") + "  +  " + id8("T-E"),
  };
  ASSERT_GE(lines.size(), head.size() + 11 + 10);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6), head);
  // Reaction 1 is at index 5, so reaction r is at index r + 4 and reaction 5 is at 9.
  EXPECT_EQ(lines[9], two(5, "W", "T-E", "G-E", "TPA") + "  +  " + id8("EG"));
  // Six head lines already include reaction 1, so eleven more end the list and the table starts at
  // index 17.
  const std::size_t rc = head.size() + 11;  // after the twelve reaction lines
  EXPECT_EQ(lines[rc], "  RATE CONSTANT POINTERS AND VALUES ");
  EXPECT_EQ(lines[rc + 1], "");
  EXPECT_EQ(lines[rc + 2], "  REACTION  RXN-SET    ATTACK    ATTACK    VICTIM    VICTIM    VICTIM    VICTIM ");
  EXPECT_EQ(lines[rc + 3], "   NUMBER    NUMBER    NUCLEO    ELECTRO   ELECTRO   NUCLEO    NUCLEO    ELECTRO");
  EXPECT_EQ(lines[rc + 4], std::string(22, ' ') + " SPECIES    GROUP    SPECIES    GROUP    SPECIES    GROUP ");
  EXPECT_EQ(lines[rc + 5], "");
  // Reactions 5 to 8 (W attacking) take entry 1.
  for (int r = 5; r <= 8; ++r) {
    char n[32];
    std::snprintf(n, sizeof n, "  %6d    %6d    ", r, 1);
    EXPECT_EQ(lines[rc + 6 + static_cast<std::size_t>(r - 5)],
              std::string(n) + id8("W") + "  " + id8("ALL") + "  " + id8("ALL") + "  " + id8("ALL") + "  " +
                  id8("ALL") + "  " + id8("ALL"));  // the last 2X places nothing
  }
  EXPECT_EQ(lines[rc + 10], "");
  EXPECT_EQ(lines[rc + 11], "      END STEP-GROWTH REACTIONS INPUT TRANSLATION MESSAGES");
  // An exact count, so anything written after the closing line fails the test.
  EXPECT_EQ(lines.size(), rc + 12);
}

// A hydroxy acid HA (EN core, one N and one E), its condensate W and the
// segments HA-N (end keeping its N), HA-E (end keeping its E), HA-R.
TEST_F(Polyester, AHydroxyAcidGivesTwelveReactionsAndTheEnLinkCodes) {
  // The value is arbitrary: the segments are derived from it by subtracting OH and H, so the
  // reactions balance for any weight.
  const double mw = 150.0;
  hostsim::add_component("HA", mw);
  hostsim::add_component("W", sgcase::kOH + sgcase::kH);
  hostsim::add_component("HA-N", mw - sgcase::kH, hostsim::Kind::Segment);
  hostsim::add_component("HA-E", mw - sgcase::kOH, hostsim::Kind::Segment);
  hostsim::add_component("HA-R", mw - sgcase::kOH - sgcase::kH, hostsim::Kind::Segment);
  hostsim::add_component("PHA", 1.0e4, hostsim::Kind::Polymer);
  hostsim::PolymersInput p;
  // Components 3 and 4 are the end segments, 5 is the repeat segment and 6 the polymer, following
  // the order of registration above.
  p.segments = {{3, 2}, {4, 2}, {5, 1}};
  p.polymers = {6};
  hostsim::build_polymers_record(p);
  hostsim::StepGrowthSet para("HA-SG");
  para.species("PHA").reac_grp("OH", "N-GRP").reac_grp("H", "E-GRP").reac_grp("HA", "EN-GRP");
  para.spec_grp("HA", "HA", 1).spec_grp("HA", "OH", 1).spec_grp("HA", "H", 1);
  para.spec_grp("W", "OH", 1).spec_grp("W", "H", 1);
  // Each segment lists what is left of HA after linking: HA-N has lost H, HA-E has lost OH, and
  // HA-R has lost both and keeps just the core.
  para.spec_grp("HA-N", "HA", 1).spec_grp("HA-N", "OH", 1);
  para.spec_grp("HA-E", "HA", 1).spec_grp("HA-E", "H", 1);
  para.spec_grp("HA-R", "HA", 1);
  const auto t = sgcase::translate(para);
  EXPECT_EQ(sg::validate_model(t.model.label(), sgcase::block_size), nullptr);
  // HA plays both monomer roles, so it appears as attacker and as victim in the first reaction.
  // The blocks of four remain, with HA, W and HA-E attacking in turn.
  EXPECT_EQ(reactions(t.model),
            (std::vector<std::string>{"HA+HA>W+HA-N+HA-E", "HA+HA-N>W+HA-N+HA-R", "HA+HA-E+HA-R>HA-N+HA-E+HA-E",
                                      "HA+HA-R+HA-R>HA-N+HA-R+HA-E", "W+HA-E+HA-N>HA+HA", "W+HA-E+HA-R>HA+HA-E",
                                      "W+HA-R+HA-N>HA-N+HA", "W+HA-R+HA-R>HA-N+HA-E", "HA-E+HA>W+HA-R+HA-E",
                                      "HA-E+HA-N>W+HA-R+HA-R", "HA-E+HA-E+HA-N>HA-R+HA-E+HA",
                                      "HA-E+HA-R+HA-N>HA-R+HA-R+HA"}));
  // The code follows the side on which a segment is linked. HA-N lost H, as G-E did, and has code
  // 2; HA-E lost OH, as T-E did, and has code 1; HA-R is linked on both sides of an EN core and
  // has its own code, 5.
  EXPECT_EQ(std::vector<i32>({t.model.link_code(1), t.model.link_code(2), t.model.link_code(3)}),
            std::vector<i32>({2, 1, 5}));
}

}  // namespace
