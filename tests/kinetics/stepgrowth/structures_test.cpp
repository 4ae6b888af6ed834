// The species structures of the step-growth mechanism: bounds, the check
// that every structure the groups allow is a species, the group-kind
// messages and the link codes.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "kinetics/stepgrowth/generator.h"
#include "step_growth_case.h"

namespace {

namespace sg = trv::stepgrowth;
using sgcase::i32;

class Structures : public ::testing::Test {
 protected:
  void SetUp() override { hostsim::reset(); }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }
};

std::array<i32, sg::kBounds + 1> bounds(std::array<i32, 7> k) {
  std::array<i32, sg::kBounds + 1> b{};
  sg::SGSEM0(k, b.data() + 1);
  return b;
}

TEST(StepGrowthBounds, PolyesterKindsGiveTheStructureAndReactionBounds) {
  // One N, one E, one EE core, one NN core.
  const auto b = bounds({1, 1, 1, 1, 0, 0, 0});
  EXPECT_EQ(b[19], 7);    // TPA, EG, W, T-E, G-E, T-R, G-R
  EXPECT_EQ(b[26], 18);   // NRMAX
  EXPECT_EQ(b[27], 132);  // LMAX
  EXPECT_EQ(b[28], 3);    // species with an E: EG, W, G-E
  EXPECT_EQ(b[29], 3);    // species with an electrophilic core: TPA, T-E, T-R
}

TEST(StepGrowthBounds, PairsOfLeavingGroupKindsAndSaturation) {
  // Two N kinds on one EE core: A-C-A, A-C-B, B-C-B.
  EXPECT_EQ(bounds({2, 0, 1, 0, 0, 0, 0})[1], 3);
  EXPECT_EQ(bounds({3, 0, 2, 0, 0, 0, 0})[1], 12);  // 2 · P(3) = 2 · 6
  // Q(n) = n + n(n-1) ordered pairs: EM = 1·Q(3) = 9, ES = 3, NM = 1·Q(1)
  // = 1, NS = 1: (NM + NS)·(EM + ES) condensations.
  EXPECT_EQ(bounds({3, 1, 1, 1, 0, 0, 0})[21], 24);
  // Huge kind counts hold at the largest integer, never wrap.
  const i32 big = 1 << 30;
  const auto b = bounds({big, big, big, big, big, big, big});
  for (int e = 1; e <= sg::kBounds; ++e) EXPECT_GE(b[static_cast<std::size_t>(e)], 0) << e;
  EXPECT_EQ(b[26], std::numeric_limits<i32>::max());
}

// A paragraph of groups only (no species): every structure is missing.
struct Groups {
  std::vector<std::pair<std::string, std::string>> groups;
};

std::vector<std::string> missing_lines(const Groups& g, i32 number) {
  hostsim::reset();
  hostsim::add_component("P", 1.0e4, hostsim::Kind::Polymer);
  hostsim::add_component("X", 10.0);
  hostsim::PolymersInput p;
  p.polymers = {1};
  hostsim::build_polymers_record(p);
  hostsim::StepGrowthSet para("G");
  para.species("P");
  for (const auto& [id, type] : g.groups) para.reac_grp(id, type);
  sgcase::translate(para);
  std::vector<std::string> out;
  for (const auto& m : hostsim::printed_messages())
    if (m.call.routine == "SGSEM2  " && m.call.number == number) {
      EXPECT_EQ(m.lines.size(), 5u);
      EXPECT_EQ(m.lines[0], "      MISSING SPECIES DETECTED IN THE REAC-GROUP SENTENCE.");
      EXPECT_EQ(m.lines[1], "      A COMPONENT WITH THE FOLLOWING STRUCTURE CAN BE FORMED BY THE");
      EXPECT_EQ(m.lines[2], "      STEP-GROWTH REACTION MECHANISM:");
      EXPECT_EQ(m.lines[4], "      REACTIONS INVOLVING THIS COMPONENT HAVE BEEN DROPPED.");
      EXPECT_EQ(m.call.cls, 3);
      out.push_back(m.lines.size() > 3 ? m.lines[3] : "");
    }
  return out;
}

TEST_F(Structures, EveryMissingStructureIsReportedWithItsLine) {
  const std::string A = "\"A       \"", B = "\"B       \"", C = "\"C       \"", E = "\"E       \"";
  const Groups two_n_one_ee{{{"A", "N-GRP"}, {"B", "N-GRP"}, {"C", "EE-GRP"}}};
  // Monomers: A-C-A, A-C-B, B-C-B (three, not four).
  EXPECT_EQ(missing_lines(two_n_one_ee, 2),
            (std::vector<std::string>{"          " + A + " - " + C + " - " + A + ".",
                                      "          " + A + " - " + C + " - " + B + ".",
                                      "          " + B + " - " + C + " - " + B + "."}));
  EXPECT_EQ(missing_lines(two_n_one_ee, 3),
            (std::vector<std::string>{"       ---" + C + " - " + A + ".", "       ---" + C + " - " + B + "."}));
  EXPECT_EQ(missing_lines(two_n_one_ee, 4), (std::vector<std::string>{"       ---" + C + " ---."}));
  // Condensates and stoppers: two groups; a stopper end: one.
  const Groups stoppers{{{"A", "N-GRP"}, {"E", "E-GRP"}, {"C", "EX-GRP"}}};
  EXPECT_EQ(missing_lines(stoppers, 1),
            (std::vector<std::string>{"          " + A + " - " + E + ".", "          " + A + " - " + C + "."}));
  EXPECT_EQ(missing_lines(stoppers, 4), (std::vector<std::string>{"       ---" + C + "."}));
  const Groups nx{{{"E", "E-GRP"}, {"C", "NX-GRP"}}};
  EXPECT_EQ(missing_lines(nx, 1), (std::vector<std::string>{"          " + C + " - " + E + "."}));
  EXPECT_EQ(missing_lines(nx, 4), (std::vector<std::string>{"       ---" + C + "."}));
  // An EN core: its repeat, both ends and the monomer.
  const Groups en{{{"A", "N-GRP"}, {"E", "E-GRP"}, {"C", "EN-GRP"}}};
  EXPECT_EQ(missing_lines(en, 2), (std::vector<std::string>{"          " + A + " - " + C + " - " + E + "."}));
  EXPECT_EQ(missing_lines(en, 3),
            (std::vector<std::string>{"       ---" + C + " - " + A + ".", "       ---" + C + " - " + E + "."}));
}

TEST_F(Structures, MissingGroupKindsAreReportedInOrder) {
  struct Case {
    Groups g;
    std::vector<i32> numbers;
  };
  const Case cases[] = {
      {{{{"A", "N-GRP"}, {"E", "E-GRP"}, {"C", "EE-GRP"}}}, {}},
      {{{{"E", "E-GRP"}, {"C", "EE-GRP"}}}, {1}},
      {{{{"A", "N-GRP"}, {"C", "EE-GRP"}}}, {2}},
      {{{{"A", "N-GRP"}, {"E", "E-GRP"}}}, {3}},
      {{{{"X", "BOND"}}}, {1, 2, 3}},
      // No electrophilic core but a nucleophilic one: no message here.
      {{{{"A", "N-GRP"}, {"E", "E-GRP"}, {"C", "NN-GRP"}, {"D", "NX-GRP"}}}, {}},
  };
  for (const auto& c : cases) {
    missing_lines(c.g, 0);
    std::vector<i32> got;
    for (const auto& m : hostsim::printed_messages())
      if (m.call.routine == "SGSEM1  ") {
        got.push_back(m.call.number);
        EXPECT_EQ(m.call.cls, 3);
        EXPECT_EQ(m.lines.back(), "      NO STEP-GROWTH REACTIONS HAVE BEEN GENERATED.");
        if (m.call.number == 3) {
          ASSERT_EQ(m.lines.size(), 3u);
          EXPECT_EQ(m.lines[0], "      NO \"NN-GRP\", \"EE-GRP\", \"NX-GRP\", \"EN-GRP\" OR \"EX-GRP\"");
          EXPECT_EQ(m.lines[1], "      TYPE GROUPS WERE SPECIFIED IN THE \"REAC-GRP\" SENTENCE.");
        } else {
          ASSERT_EQ(m.lines.size(), 2u);
          EXPECT_EQ(m.lines[0], std::string("      NO \"") + (m.call.number == 1 ? "N" : "E") +
                                    "-GRP\" TYPE GROUPS WERE SPECIFIED IN THE \"REAC-GRP\" SENTENCE.");
        }
      }
    EXPECT_EQ(got, c.numbers);
  }
}

TEST_F(Structures, TwoSpeciesWithEqualCountsTheSecondIsUnexpected) {
  sgcase::polyester_components();
  hostsim::add_component("W2", sgcase::kOH + sgcase::kH);
  auto para = sgcase::polyester();
  para.spec_grp("W2", "OH", 1).spec_grp("W2", "H", 1);
  const auto t = sgcase::translate(para);
  std::vector<std::vector<std::string>> unexpected;
  for (const auto& m : hostsim::printed_messages())
    if (m.call.routine == "SGSEM2  " && m.call.number == 5) unexpected.push_back(m.lines);
  ASSERT_EQ(unexpected.size(), 1u);
  EXPECT_EQ(unexpected[0], (std::vector<std::string>{
                               "      COMPONENT \"W2      \" WAS INCLUDED IN \"SPEC-GROUP\" BUT WAS NOT EXPECTED.",
                               "      PROBABLE CAUSE:  INVALID COMBINATION OF REACTING GROUPS OR REDUNDANT",
                               "      ENTRY.  CHECK THE \"REAC-GROUP\" AND \"SPEC-GROUP\" SENTENCES.",
                               "      ERRONEOUS REACTIONS MAY HAVE BEEN GENERATED."}));
  // The products are always the first species of a structure: W, never W2.
  EXPECT_EQ(sg::validate_model(t.model.label(), sgcase::block_size), nullptr);
  // W2 cleaves links as W does (four reactions more) and, being no first
  // species of its structure, also swaps leaving groups with TPA and T-E
  // (W2 + TPA -> W + TPA): two more.
  EXPECT_EQ(t.model.reaction_count(), 12 + 4 + 2);
}

// Link codes of single segments, by their groups (in table order).
TEST_F(Structures, LinkCodesOfTheSegmentKinds) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> groups;  // in table order
    std::vector<std::pair<std::string, i32>> counts;          // of the segment
    i32 code;
  };
  const Case cases[] = {
      {"EE end", {{"N", "N-GRP"}, {"C", "EE-GRP"}}, {{"C", 1}, {"N", 1}}, 1},
      {"EX end", {{"C", "EX-GRP"}}, {{"C", 1}}, 1},
      {"NN end", {{"E", "E-GRP"}, {"C", "NN-GRP"}}, {{"C", 1}, {"E", 1}}, 2},
      {"NX end", {{"C", "NX-GRP"}}, {{"C", 1}}, 2},
      {"EN end keeping N", {{"N", "N-GRP"}, {"C", "EN-GRP"}}, {{"C", 1}, {"N", 1}}, 2},
      {"EN end keeping E", {{"E", "E-GRP"}, {"C", "EN-GRP"}}, {{"C", 1}, {"E", 1}}, 1},
      // Both leaving groups on an EN end: the earlier group in the table decides.
      {"EN, N first", {{"N", "N-GRP"}, {"E", "E-GRP"}, {"C", "EN-GRP"}, {"L", "BOND"}},
       {{"C", 1}, {"N", 1}, {"E", 1}, {"L", 1}}, 2},
      {"EN, E first", {{"E", "E-GRP"}, {"N", "N-GRP"}, {"C", "EN-GRP"}, {"L", "BOND"}},
       {{"C", 1}, {"N", 1}, {"E", 1}, {"L", 1}}, 1},
      {"EE repeat", {{"C", "EE-GRP"}}, {{"C", 1}}, 3},
      {"NN repeat", {{"C", "NN-GRP"}}, {{"C", 1}}, 4},
      {"EN repeat", {{"C", "EN-GRP"}}, {{"C", 1}}, 5},
      // Two "leaving groups" (the EX core counts as one) keep the given
      // two links: a two-link EX segment has no code.
      {"EX with two links", {{"N", "N-GRP"}, {"C", "EX-GRP"}, {"L", "BOND"}}, {{"C", 1}, {"N", 1}, {"L", 2}}, 0},
  };
  for (const auto& c : cases) {
    hostsim::reset();
    hostsim::add_component("S", 100.0, hostsim::Kind::Segment);
    hostsim::add_component("U", 100.0, hostsim::Kind::Segment);  // a segment SPEC-GRP does not name
    hostsim::add_component("P", 1.0e4, hostsim::Kind::Polymer);
    hostsim::PolymersInput p;
    p.segments = {{1, 2}, {2, 2}};
    p.polymers = {3};
    hostsim::build_polymers_record(p);
    hostsim::StepGrowthSet para("L");
    para.species("P");
    for (const auto& [id, type] : c.groups) para.reac_grp(id, type);
    for (const auto& [g, n] : c.counts) para.spec_grp("S", g, n);
    const auto t = sgcase::translate(para);
    EXPECT_EQ(t.model.link_code(1), c.code) << c.name;
    EXPECT_EQ(t.model.link_code(2), 0) << c.name;
  }
}

}  // namespace
