// Rate-constant sets of the generated reactions: RXN-SET patterns matched
// against each reaction's description, the first that fits giving the
// reaction its SG-RATE-CON sets; the checks of both sentences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "step_growth_case.h"

namespace {

namespace sg = trv::stepgrowth;
using sgcase::i32;
using Pattern = hostsim::StepGrowthSet::Pattern;

// Checks how RXN-SET patterns hand rate-constant sets to the twelve reactions generated for the
// polyester, and which messages the two sentences draw. A test adds patterns and sets to the
// paragraph, translates it, and then reads either the assignments from the model block through
// sets() or the SGSEM4 messages through sgsem4_messages(). The order of the patterns matters,
// because a reaction takes its sets from the first one that fits. Reactions are identified here by
// their position in the generated list, so the expected tables depend on the order of generation.
class RateSets : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::reset();
    sgcase::polyester_components();
  }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }
  static std::vector<std::vector<i32>> sets(const sg::ModelBlock& m) {
    std::vector<std::vector<i32>> out;
    for (i32 r = 1; r <= m.reaction_count(); ++r) {
      std::vector<i32> s;
      for (i32 k = 1; k <= m.set_count(r); ++k) s.push_back(m.set_number(r, k));
      // A reaction without sets still adds an empty list, which keeps element r - 1 of the result
      // tied to reaction r.
      out.push_back(s);
    }
    return out;
  }
  static std::vector<std::pair<i32, std::vector<std::string>>> sgsem4_messages() {
    std::vector<std::pair<i32, std::vector<std::string>>> out;
    for (const auto& m : hostsim::printed_messages())
      if (m.call.routine == "SGSEM4  ") out.emplace_back(m.call.number, m.lines);
    return out;
  }
};

// One value serves every set because these tests compare set numbers and messages, not rates.
const hostsim::Rate kRate{1.0e3, 5.0e7, 0.0, 0.0};

TEST_F(RateSets, TheFirstFittingPatternGivesTheSets) {
  auto para = sgcase::polyester();
  // Condensations: H attacking, OH displaced.  Hydrolyses: W attacking.
  // Everything else: the pattern of ALL.  A later pattern that also fits
  // the condensations changes nothing.
  para.rxn_set({.a_elec_grp = "H", .v_nucl_grp = "OH"}, {1, 3})
      .rxn_set({.nucl_spec = "W"}, {2})
      .rxn_set({}, {3})
      .rxn_set({.v_nucl_grp = "OH"}, {2});
  // The patterns name sets 1 to 3, and a number with no SG-RATE-CON entry would be refused and
  // dropped from the lists.
  for (i32 s = 1; s <= 3; ++s) para.sg_rate_con(s, kRate);
  const auto t = sgcase::translate(para);
  EXPECT_EQ(sg::validate_model(t.model.label(), sgcase::block_size), nullptr);
  const std::vector<i32> cond = {1, 3}, hydro = {2}, rest = {3};
  // Condensations are reactions 1, 2, 9 and 10, hydrolyses 5 to 8, and the other four fall to the
  // empty pattern. The assignment block then has 13 + 12 + 8 + 8 = 41 words, a condensation taking
  // three (its count and two sets) and the others two each.
  EXPECT_EQ(sets(t.model), (std::vector<std::vector<i32>>{cond, cond, rest, rest, hydro, hydro, hydro, hydro, cond,
                                                          cond, rest, rest}));
  // NGEN + 1 header words, then (count + sets) per reaction.
  EXPECT_EQ(hostsim::block(t.model.word(sg::word::kSetAssignment))->nints, 13 + 4 * 3 + 4 * 2 + 4 * 2);
  EXPECT_TRUE(sgsem4_messages().empty());
}

TEST_F(RateSets, ThreeReactantPatternsAndTheVictimNucleophilicSpecies) {
  auto para = sgcase::polyester();
  // A victim nucleophilic species restricts only the three-reactant
  // shapes (their D6); a two-reactant reaction (D6 = 0) fits it.
  para.rxn_set({.v_nucl_spec = "G-R"}, {1});
  para.sg_rate_con(1, kRate);
  const auto t = sgcase::translate(para);
  const std::vector<i32> one = {1}, none = {};
  // Reactions 5, 7, 11 and 12 have a D6 other than G-R, so they fail the only pattern and stay
  // without sets.
  EXPECT_EQ(sets(t.model), (std::vector<std::vector<i32>>{one, one, one, one, none, one, none, one, one, one, none,
                                                          none}));
}

TEST_F(RateSets, WithoutPatternsNoReactionHasSets) {
  auto para = sgcase::polyester();
  const auto t = sgcase::translate(para);
  EXPECT_EQ(sets(t.model), std::vector<std::vector<i32>>(12));
  // Even without sets each reaction keeps its count word, a zero, so the block has 25 words and
  // can be read in the usual way.
  EXPECT_EQ(hostsim::block(t.model.word(sg::word::kSetAssignment))->nints, 13 + 12);
}

TEST_F(RateSets, ASetNumberOutsideTheSetsIsRefusedAndTheRestKept) {
  auto para = sgcase::polyester();
  // Of the seven numbers 0, 7 and -3 are refused. The rest keep their order and their duplicates,
  // which gives 1, 2, 1, 2 for each reaction.
  para.rxn_set({}, {0, 1, 2, 1, 7, -3, 2});  // NSC = 2: sets 1, 2 only
  para.sg_rate_con(1, kRate).sg_rate_con(2, kRate);
  const auto t = sgcase::translate(para);
  EXPECT_EQ(sg::validate_model(t.model.label(), sgcase::block_size), nullptr);
  EXPECT_EQ(sets(t.model), std::vector<std::vector<i32>>(12, {1, 2, 1, 2}));
  const auto msgs = sgsem4_messages();
  // Three messages, not three for each of the twelve reactions: the numbers are checked once per
  // pattern.
  ASSERT_EQ(msgs.size(), 3u);
  for (const auto& [n, lines] : msgs) EXPECT_EQ(n, 19);
  EXPECT_EQ(msgs[0].second, (std::vector<std::string>{
                                "      INVALID SPECIFICATION IN \"RXN-SET\" SENTENCE (           1).",
                                "      RATE CONSTANT SET (           0) IS NOT IN \"SG-RATE-CON\". SET IGNORED."}));
  // Messages follow the order of the list, so the third belongs to -3, printed right-aligned in a
  // field of twelve.
  EXPECT_NE(msgs[2].second[1].find("(          -3)"), std::string::npos);
}

// Each check of the RXN-SET sentence, one pattern at a time: the message
// numbers it draws (each with the entry's heading).
TEST_F(RateSets, EachPatternCheckDrawsItsMessage) {
  hostsim::add_component("X", 10.0);  // a component that is no species
  struct Case {
    const char* what;
    Pattern p;
    std::vector<i32> numbers;
  };
  // Some patterns break two rules at once and draw both messages. T-E with group H, for example,
  // holds only TPA and OH: it has no E-GRP (4) and it lacks the H asked for (5).
  const Case cases[] = {
      {"a valid pattern", {.nucl_spec = "EG", .a_elec_grp = "H", .v_elec_spec = "T-E", .v_nucl_grp = "EG",
                           .v_elec_grp = "TPA", .v_nucl_spec = "G-R"}, {}},
      {"unknown attacking group", {.a_elec_grp = "HH"}, {1}},
      {"attacking group not an E-GRP", {.a_elec_grp = "OH"}, {2}},
      {"attacking species no species", {.nucl_spec = "X"}, {3}},
      {"attacking species without an E-GRP", {.nucl_spec = "TPA"}, {4}},
      {"attacking species without the group", {.nucl_spec = "T-E", .a_elec_grp = "H"}, {4, 5}},
      {"unknown victim electrophilic group", {.v_elec_grp = "ZZ"}, {6}},
      {"victim electrophile no species", {.v_elec_spec = "X"}, {7}},
      {"victim electrophile without a core", {.v_elec_spec = "EG"}, {8}},
      {"unknown victim nucleophilic group", {.v_nucl_grp = "ZZ"}, {9}},
      {"victim nucleophilic group of a wrong type", {.v_nucl_grp = "H"}, {10}},
      {"victim nucleophile no species", {.v_nucl_spec = "X"}, {11, 14}},
      {"victim nucleophile with an N-GRP", {.v_nucl_grp = "OH", .v_nucl_spec = "G-R"}, {13, 15}},
      {"victim nucleophile not a segment", {.v_nucl_spec = "EG"}, {14}},
      {"victim electrophile without the N-GRP", {.v_elec_spec = "T-R", .v_nucl_grp = "OH"}, {17}},
      {"victim electrophile not a segment", {.v_elec_spec = "TPA", .v_nucl_spec = "G-R"}, {18}},
  };
  for (const auto& c : cases) {
    // Drops the messages of the previous case but not the components, so X stays defined through
    // the loop.
    hostsim::clear_captures();
    auto para = sgcase::polyester();
    // The set list is empty because the paragraph has no SG-RATE-CON; a number here would add
    // message 19 to the expected ones.
    para.rxn_set(c.p, {});
    sgcase::translate(para);
    std::vector<i32> got;
    for (const auto& [n, lines] : sgsem4_messages()) {
      got.push_back(n);
      // Each paragraph holds a single pattern, so the heading names entry 1 in every case.
      EXPECT_EQ(lines[0], "      INVALID SPECIFICATION IN \"RXN-SET\" SENTENCE (           1).") << c.what;
    }
    EXPECT_EQ(got, c.numbers) << c.what;
  }
}

TEST_F(RateSets, MessageTextsOfThePatternChecks) {
  auto para = sgcase::polyester();
  para.rxn_set({.nucl_spec = "T-E", .a_elec_grp = "H"}, {});
  para.rxn_set({.v_nucl_grp = "H"}, {});
  para.rxn_set({.v_nucl_grp = "OH", .v_nucl_spec = "G-R"}, {});
  sgcase::translate(para);
  const auto msgs = sgsem4_messages();
  // The three patterns draw 2, 1 and 2 messages, so indices 0 and 1 belong to the first, 2 to the
  // second, and 3 and 4 to the third. The assertion stops the test before a shorter list is
  // indexed.
  ASSERT_EQ(msgs.size(), 5u);
  EXPECT_EQ(msgs[1].second, (std::vector<std::string>{
                                "      INVALID SPECIFICATION IN \"RXN-SET\" SENTENCE (           1).",
                                "      COMPONENT \"T-E     \" DOES NOT CONTAIN GROUP \"H       \" ACCORDING TO",
                                "      THE INFORMATION SPECIFIED IN THE \"SPEC-GRP\" SENTENCES.  CHECK",
                                "      THE \"SPEC-GRP\" AND \"RXN-SET\" SENTENCES FOR ACCURACY."}));
  EXPECT_EQ(msgs[2].second, (std::vector<std::string>{
                                "      INVALID SPECIFICATION IN \"RXN-SET\" SENTENCE (           2).",
                                "      GROUP \"H       \" IS NOT A VALID NUCLEOPHILIC GROUP.  ONLY \"N-GRP\"",
                                "      \"NX-GRP\", \"NN-GRP\", OR \"EN-GRP\" TYPE GROUPS CAN BE SPECIFIED",
                                "      IN THE \"V-NUCL-GRP\" KEYWORD."}));
  EXPECT_EQ(msgs[3].second, (std::vector<std::string>{
                                "      INVALID SPECIFICATION IN \"RXN-SET\" SENTENCE (           3).",
                                "      COMPONENT \"G-R     \" CANNOT BE SPECIFIED WITH THE NUCLEOPHILIC GROUP",
                                "       \"OH      \" BECAUSE THE GROUP IS A -N GROUP"}));
  // The texts above cover selected messages; this loop holds the SGSEM4 calls to the same class,
  // level, q1 and heading count.
  for (const auto& m : hostsim::check_calls())
    if (m.routine == "SGSEM4  ") {
      EXPECT_EQ(m.cls, 2);
      EXPECT_EQ(m.level, hostsim::global_word(6));
      EXPECT_EQ(m.q1, hostsim::config().imiss);
      EXPECT_EQ(m.heading, 2);
    }
}

TEST_F(RateSets, RateConstantSetGroupsAndCatalysts) {
  hostsim::add_component("CAT", 50.0);  // a catalyst that is no species
  auto para = sgcase::polyester();
  // The paragraph has no RXN-SET, so these checks run whether or not a pattern uses the set. The
  // catalyst comes before the group; 0 in its place names no component.
  para.sg_rate_con(1, kRate, "CAT", "H")    // no species: it lacks the group
      .sg_rate_con(2, kRate, "TPA", "H")    // a species without the group
      .sg_rate_con(3, kRate, "EG", "H")     // fine
      .sg_rate_con(4, kRate, 0, "ZZ")       // no such group
      .sg_rate_con(5, kRate, "CAT", "ALL"); // any group: no check
  sgcase::translate(para);
  const auto msgs = sgsem4_messages();
  // Three messages for five entries: sets 3 and 5 pass. The number in each heading is that of the
  // entry, hence 1, 2 and 4.
  ASSERT_EQ(msgs.size(), 3u);
  EXPECT_EQ(msgs[0].second, (std::vector<std::string>{
                                "      INVALID SPECIFICATION IN \"SG-RATE-CON\" SENTENCE (           1).",
                                "      COMPONENT \"CAT     \" DOES NOT CONTAIN GROUP \"H       \" ACCORDING TO",
                                "      THE INFORMATION SPECIFIED IN THE \"SPEC-GRP\" SENTENCES.  CHECK",
                                "      THE \"SPEC-GRP\" AND \"RXN-SET\" SENTENCES FOR ACCURACY."}));
  EXPECT_EQ(msgs[1].second[0], "      INVALID SPECIFICATION IN \"SG-RATE-CON\" SENTENCE (           2).");
  EXPECT_EQ(msgs[2].second, (std::vector<std::string>{
                                "      INVALID SPECIFICATION IN \"SG-RATE-CON\" SENTENCE (           4).",
                                "      GROUP \"ZZ      \" IS NOT A VALID REACTIVE GROUP."}));
  // A missing group and an unknown group share number 6 in this sentence, so only the text tells
  // them apart. The text for a missing group carries number 5 when RXN-SET draws it.
  for (const auto& m : msgs) EXPECT_EQ(m.first, 6);
}

}  // namespace
