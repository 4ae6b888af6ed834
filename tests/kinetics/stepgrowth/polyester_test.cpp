// The reaction generator on poly(ethylene terephthalate): TPA + EG with the
// condensate W, end segments T-E, G-E and repeat segments T-R, G-R.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "step_growth_case.h"

namespace {

namespace sg = trv::stepgrowth;
using sgcase::i32;

class Polyester : public ::testing::Test {
 protected:
  void SetUp() override { hostsim::reset(); }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }
};

std::string id_of(i32 c) { return c ? hostsim::component_info(c).id : "-"; }

// The reactions as "R1+R2(+R3)>P1+P2(+P3)".
std::vector<std::string> reactions(const sg::ModelBlock& m) {
  std::vector<std::string> out;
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
  EXPECT_EQ(sg::validate_model(t.model.label(), sgcase::block_size), nullptr);
  EXPECT_EQ(t.model.reaction_count(), 12);
  EXPECT_EQ(t.model.reaction_list_length(), 88);
  EXPECT_EQ(reactions(t.model), kPolyesterReactions);
  const double dn[] = {1, 0, 1, 1, -1, 0, 0, 1, 0, -1, -1, -1};
  for (i32 r = 1; r <= 12; ++r) EXPECT_EQ(t.model.molar_change(r), dn[r - 1]) << r;
  EXPECT_EQ(t.model.group_count(), 5);  // BOND appended
  EXPECT_EQ(t.model.polymer(), hostsim::component("PET"));
  EXPECT_TRUE(hostsim::printed_messages().empty());
}

}  // namespace
