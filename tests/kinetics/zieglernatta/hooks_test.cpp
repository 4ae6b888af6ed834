// The Ziegler-Natta hooks: which components take part in a set
// (TRV_ZNPACK), which attributes the set supplies rates for (TRV_ZNCAPK),
// and the completion of the monomer-to-segment map (TRV_ZRXNZN).
#include "host/corvik.h"
#include "tests/kinetics/zieglernatta/zn_case.h"

namespace {

using namespace zncase;
using Hooks = ZieglerNatta;

// The IPACK word that holds the position of the monomer-to-segment map.
i32 map_word() {
  return trv::kinetics::ziegler_natta_table().position(trv::kinetics::zn::kSegmentOfMonomer);
}

TEST_F(Hooks, ComponentHookFlagsTheSpeciesAndThePolymerOnly) {
  components();
  polymers_record();
  const auto set = full_set().pack();
  struct Case {
    const char* component;
    i32 want;  // kIntMarker: untouched
  } cases[] = {
      {"CAT1", 1}, {"CAT2", 1},   {"TEA", 1},     {"C3H6", 1},   {"C2H4", 1},  {"DEZ", 1},
      {"HEXANE", 1}, {"H2O", 1},  {"TEA-OH", 1},  {"H2", 1},     {"PP", 1},    {"DIBP", 1},
      {"MGCL2", 1},
      {"TDB-SEG", kIntMarker},  // a TDB segment only
      {"C3-SEG", kIntMarker},   // in the segment map only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.component);
    i32 flag = kIntMarker;
    TRV_ZNPACK(set.k(), set.r(), comp(c.component), flag);
    EXPECT_EQ(flag, c.want);
  }
}

TEST_F(Hooks, AttributeHookTurnsOffSingleSiteAttributesOfAMultiSitePolymer) {
  struct Case {
    const char* component;
    const char* attribute;
    i32 nsite;  // -1: no POLYMERS record
    i32 want;
  } cases[] = {
      {"PP", "SFLOW", 0, 1},   {"PP", "SFLOW", 2, 0},   {"PP", "SFLOW", -1, 1},
      {"PP", "SSFLOW", 0, 1},  {"PP", "SSFLOW", 2, 1},  {"PP", "ATFLOW", 2, 0},
      {"PP", "SATFLOW", 2, 1}, {"PP", "LSMOM", 1, 0},   {"PP", "ZMOM", 1, 0},
      {"PP", "SZMOM", 1, 1},   {"CAT1", "ZMOM", 2, 1},  {"CAT1", "CVSFLOW", 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.component << " " << c.attribute << " " << c.nsite);
    hostsim::reset();
    trv::kinetics::ZNCIPP();
    components();
    const i32 cp = comp(c.component);
    if (hostsim::attribute_pos(cp, c.attribute) <= 0) hostsim::add_attribute(cp, c.attribute, 1);
    if (c.nsite >= 0) polymers_record(c.nsite);
    const auto set = full_set().pack();
    i32 number = 0;  // the attribute's number within the component
    for (i32 k = 1; k <= 40 && number == 0; ++k) {
      char name[9] = {};
      CVK_CAID(0, cp, k, reinterpret_cast<i32*>(name));
      if (std::string(name).substr(0, std::string(c.attribute).size()) == c.attribute &&
          (std::string(c.attribute).size() == 8 || name[std::string(c.attribute).size()] == ' '))
        number = k;
    }
    ASSERT_GT(number, 0);
    i32 flag = kIntMarker;
    const i32 table = 0, unused = 0;
    TRV_ZNCAPK(set.k(), set.r(), table, unused, cp, number, flag);
    EXPECT_EQ(flag, c.want);
  }
}

// An unset entry (0, IMISS) takes the segment at the monomer's list
// position; a set entry stays; monomers beyond the segment list stay unset;
// no POLYMERS record, no change.
TEST_F(Hooks, AfterInputHookCompletesTheSegmentMap) {
  components();
  polymers_record();  // SEGLST: C2-SEG, C3-SEG, TDB-SEG
  const i32 imiss = hostsim::config().imiss;
  auto zn = hostsim::ziegler_natta_set("MAP");
  zn.sites(kSites).catalyst("CAT1").monomer("C3H6").monomer("C2H4").monomer("H2").monomer("DEZ");
  zn.polymer("PP").segment_of("C2H4", "C3-SEG");
  auto set = zn.pack();
  const i32 map = set.ipack_at(map_word());
  set.ipack_data()[map + comp("C3H6") - 2] = 0;
  set.ipack_data()[map + comp("H2") - 2] = imiss;
  set.ipack_data()[map + comp("DEZ") - 2] = imiss;
  TRV_ZRXNZN(set.ipack_data(), set.rpack_data());
  EXPECT_EQ(set.ipack_at(map + comp("C3H6") - 1), comp("C2-SEG"));
  EXPECT_EQ(set.ipack_at(map + comp("C2H4") - 1), comp("C3-SEG"));  // as given
  EXPECT_EQ(set.ipack_at(map + comp("H2") - 1), comp("TDB-SEG"));
  EXPECT_EQ(set.ipack_at(map + comp("DEZ") - 1), imiss);  // a fourth monomer, three segments
  const auto before = set.ipack();
  TRV_ZRXNZN(set.ipack_data(), set.rpack_data());
  EXPECT_EQ(set.ipack(), before);

  hostsim::reset();
  trv::kinetics::ZNCIPP();
  components();
  const auto bare = zn.pack();
  const auto packed = bare.ipack();
  TRV_ZRXNZN(bare.ipack_data(), bare.rpack_data());
  EXPECT_EQ(bare.ipack(), packed);
}

}  // namespace
