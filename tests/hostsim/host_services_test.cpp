// The emulated host's name services (WDL_CS2INT, WDL_FIANY and the list of
// reaction-set names), substream descriptors (CVK_MAPSBS, CVK_PID) and the
// Ziegler-Natta user-routine areas.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/corvik.h"
#include "host/morvath.h"
#include "host/vantry.h"
#include "host/wendal.h"
#include "hostsim/hostsim.h"

namespace {
using i32 = std::int32_t;

// Copies the words' bytes as they lie in memory, four characters per word, so two words give eight
// characters, trailing blanks included.
std::string text(const i32* words, int n) {
  std::string s(static_cast<std::size_t>(4 * n), ' ');
  std::memcpy(s.data(), words, s.size());
  return s;
}

class HostServices : public ::testing::Test {
 protected:
  void SetUp() override { hostsim::reset(); }
  // Each test must end with an empty error list, so a test that provokes a fault on purpose has to
  // check it and then call reset itself.
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }
};

TEST_F(HostServices, NamesPackIntoBlankPaddedWords) {
  // The -1 fill lets a write past the second word show up in target[2].
  i32 target[3] = {-1, -1, -1};
  WDL_CS2INT(8, "ZN-SET-1", 2, target);
  EXPECT_EQ(text(target, 2), "ZN-SET-1");
  EXPECT_EQ(target[2], -1);  // two words only
  // Only the five counted characters "R-1  " are taken, so the "xx" after them must not appear,
  // nor the rest of the earlier "ZN-SET-1".
  WDL_CS2INT(5, "R-1  xx", 2, target);
  EXPECT_EQ(text(target, 2), "R-1     ");  // the target is blanked first
}

TEST_F(HostServices, PackedSetsAreFoundByNameAtTheirIdentifier) {
  hostsim::add_component("C2H4", 28.05);
  const auto a = hostsim::ziegler_natta_set("ZN-A").pack();
  const auto b = hostsim::free_radical_set("FR-B").pack();
  const i32 list = hostsim::set_names_label();
  ASSERT_GT(list, 0);
  struct Case {
    const char* name;
    i32 expected;
  };
  // "ZN-" is only the beginning of a held name and must give 0, as the unknown "NONE" does: a
  // match takes the whole padded name.
  for (const Case& c : {Case{"ZN-A", a.id}, Case{"FR-B", b.id}, Case{"NONE", 0}, Case{"ZN-", 0}}) {
    SCOPED_TRACE(c.name);
    i32 packed[2];
    // The added blanks guarantee eight readable characters: "ZN-" becomes eleven, of which the
    // first eight are packed.
    WDL_CS2INT(8, (std::string(c.name) + "        ").c_str(), 2, packed);
    // Neither an identifier nor the 0 of a failed search, so the call has to write the result
    // itself.
    i32 pos = -5;
    WDL_FIANY(list, -4, packed, pos);
    EXPECT_EQ(pos, c.expected);
  }
  EXPECT_NE(a.id, b.id);
}

TEST_F(HostServices, SubstreamsMapToTheirBlocksAndIdentifiers) {
  // Block 12 at position 2 tells a returned block number from an echoed position.
  const auto d = hostsim::substream_descriptor({{"MIXED", 1}, {"CISOLID", 12}});
  EXPECT_EQ(CVK_MAPSBS(1, d.data()), 1);
  EXPECT_EQ(CVK_MAPSBS(2, d.data()), 12);
  i32 id[2];
  CVK_PID(d.data(), 2, id);
  EXPECT_EQ(text(id, 2), "CISOLID ");
  CVK_PID(d.data(), 1, id);
  EXPECT_EQ(text(id, 2), "MIXED   ");
  // A substream the descriptor does not hold is a protocol fault.
  EXPECT_EQ(CVK_MAPSBS(3, d.data()), 0);
  CVK_PID(d.data(), 0, id);
  EXPECT_EQ(text(id, 2), "        ");
  EXPECT_EQ(hostsim::protocol_errors().size(), 2u);
  // Clears the two faults provoked above, which would otherwise fail TearDown.
  hostsim::reset();
}

TEST_F(HostServices, ZieglerNattaAreasHaveTheirSizesAndStartZero) {
  EXPECT_EQ(sizeof VNT_USRZNX, 30 * sizeof(i32));
  EXPECT_EQ(sizeof VNT_UZNI, 102 * sizeof(i32));
  EXPECT_EQ(sizeof VNT_UZNR, 3610 * sizeof(double));
  // The last element of each area is written with a zero-based index and read back one-based, 29
  // against 30, which checks both the extent and the accessor's offset.
  VNT_USRZNX[29] = 7;
  VNT_UZNI[101] = 8;
  VNT_UZNR[3609] = 9.0;
  EXPECT_EQ(hostsim::usrznx(30), 7);
  EXPECT_EQ(hostsim::uzni(102), 8);
  EXPECT_EQ(hostsim::uznr(3610), 9.0);
  hostsim::reset();
  EXPECT_EQ(hostsim::usrznx(30), 0);
  EXPECT_EQ(hostsim::uzni(102), 0);
  EXPECT_EQ(hostsim::uznr(3610), 0.0);
}

TEST_F(HostServices, StepGrowthBoundsHaveSaneDefaultsAndAreSettable) {
  // ln k bound (MRV_XFLSHZ real 7) and the open T, P ranges (WDL_RGLOB 13-16).
  EXPECT_EQ(trv::host::log_rate_bound(), 230.0);
  const trv::host::Area g = trv::host::rglob_area();
  EXPECT_GT(g.real(13), 1000.0);
  EXPECT_EQ(g.real(14), 0.0);
  EXPECT_GT(g.real(15), 1.0e8);
  EXPECT_EQ(g.real(16), 0.0);
  // Only the fields set here differ from the defaults; real 13 then reads back the upper
  // temperature limit of 700.
  hostsim::Config cfg;
  cfg.log_rate_bound = 50.0;
  cfg.step_growth_t_max = 700.0;
  hostsim::reset(cfg);
  EXPECT_EQ(trv::host::log_rate_bound(), 50.0);
  EXPECT_EQ(trv::host::rglob_area().real(13), 700.0);
  hostsim::set_rglob(16, 10.0);
  EXPECT_EQ(trv::host::rglob_area().real(16), 10.0);
}

}  // namespace
