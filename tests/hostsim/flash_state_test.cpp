// The emulated host's molar volumes, last flash and stream packing, as the
// kinetics drivers read them.
#include <gtest/gtest.h>

#include <vector>

#include "host/corvik.h"
#include "host/saldor.h"
#include "hostsim/flash_state.h"
#include "hostsim/hostsim.h"

// The tests pin down what the kinetics drivers read from the host: phase volumes with their
// status, packed streams and the stored last flash. SetUp resets the host and then registers three
// components, of which the styrene-side pair gets liquid volumes and N2 gets none, so N2 appears
// only in vapour and stream tests. The component numbers are kept in the fixture and used 1-based
// in index lists, but minus one when a C++ array is addressed. TearDown fails a test that left a
// protocol error behind.
class FlashState : public ::testing::Test {
 protected:
  void SetUp() override {
    hostsim::reset();
    sty = hostsim::add_component("STY", 104.15);
    eb = hostsim::add_component("EB", 106.17);
    n2 = hostsim::add_component("N2", 28.013);
    hostsim::set_liquid_volume(sty, 0.1153);
    hostsim::set_liquid_volume(eb, 0.1229);
  }
  void TearDown() override { EXPECT_TRUE(hostsim::protocol_errors().empty()); }
  std::int32_t sty = 0, eb = 0, n2 = 0;
};

TEST_F(FlashState, LiquidVolumeMixesPureVolumesIdeally) {
  const std::int32_t idx[] = {sty, eb};
  const double x[] = {0.25, 0.75};
  double vm = -1, dvm = -1;
  std::int32_t kerr = -1;
  SLD_VOLL(333.15, 1e5, x, 2, idx, 0, 4, 1, vm, dvm, kerr);
  EXPECT_DOUBLE_EQ(vm, 0.25 * 0.1153 + 0.75 * 0.1229);
  EXPECT_EQ(kerr, 0);
  // Unnormalised fractions are normalised: volume is intensive.
  const double x2[] = {0.5, 1.5};
  // The fractions add up to 2, so they scale to 0.25 and 0.75 and the expected volume is the same
  // as before. Without the division vm would come out twice as large.
  SLD_VOLL(333.15, 1e5, x2, 2, idx, 0, 4, 1, vm, dvm, kerr);
  EXPECT_DOUBLE_EQ(vm, 0.25 * 0.1153 + 0.75 * 0.1229);
  ASSERT_EQ(hostsim::volume_calls().size(), 2u);
  EXPECT_FALSE(hostsim::volume_calls()[0].vapour);
  EXPECT_EQ(hostsim::volume_calls()[0].kdiag, 4);
}

TEST_F(FlashState, VapourVolumeIsTheIdealGas) {
  const std::int32_t idx[] = {n2};
  const double x[] = {1.0};
  double vm = 0, dvm = 0;
  std::int32_t kerr = -1;
  SLD_VOLV(300.0, 2e5, x, 1, idx, 0, 4, 1, vm, dvm, kerr);
  // The pressure is in the denominator of both results: V = R·T/P, and its temperature derivative
  // is R/P, independent of T.
  EXPECT_DOUBLE_EQ(vm, hostsim::config().gas_constant * 300.0 / 2e5);
  EXPECT_DOUBLE_EQ(dvm, hostsim::config().gas_constant / 2e5);
}

TEST_F(FlashState, AVolumeStatusIsReturnedBesideTheVolume) {
  const std::int32_t idx[] = {sty, eb};
  const double x[] = {0.25, 0.75};
  double vm = -1, dvm = -1;
  std::int32_t kerr = -1;
  // The status stays in force for liquid and vapour calls alike until it is set back to 0. It does
  // not suppress the result: vm is still the full mixture volume, so a caller has to look at kerr
  // to notice it.
  hostsim::set_volume_status(2);
  SLD_VOLL(333.15, 1e5, x, 2, idx, 0, 4, 1, vm, dvm, kerr);
  EXPECT_EQ(kerr, 2);
  EXPECT_DOUBLE_EQ(vm, 0.25 * 0.1153 + 0.75 * 0.1229);
  SLD_VOLV(333.15, 1e5, x, 2, idx, 0, 4, 1, vm, dvm, kerr);
  EXPECT_EQ(kerr, 2);
  hostsim::set_volume_status(0);
  SLD_VOLV(333.15, 1e5, x, 2, idx, 0, 4, 1, vm, dvm, kerr);
  EXPECT_EQ(kerr, 0);
}

TEST_F(FlashState, EmptyCompositionHasNoVolume) {
  // The outputs start at -1 so that the zeros below prove the routine wrote them. Null arrays are
  // acceptable here because the count is 0.
  double vm = -1, dvm = -1;
  std::int32_t kerr = -1;
  SLD_VOLL(300.0, 1e5, nullptr, 0, nullptr, 0, 4, 1, vm, dvm, kerr);
  EXPECT_EQ(vm, 0.0);
  SLD_VOLV(300.0, 1e5, nullptr, 0, nullptr, 0, 4, 1, vm, dvm, kerr);
  EXPECT_EQ(vm, 0.0);
  const std::int32_t idx[] = {sty};
  // One listed component with a zero fraction gives a zero sum, which normalising would divide by;
  // the volume must be 0 and not NaN.
  const double zero[] = {0.0};
  SLD_VOLL(300.0, 1e5, zero, 1, idx, 0, 4, 1, vm, dvm, kerr);
  EXPECT_EQ(vm, 0.0);
}

TEST_F(FlashState, PackingKeepsThePresentComponentsAndUnpackScatters) {
  std::vector<double> s(static_cast<std::size_t>(hostsim::ncomp() + 9), 0.0);
  s[static_cast<std::size_t>(sty - 1)] = 3.0;
  s[static_cast<std::size_t>(n2 - 1)] = 1.0;
  std::int32_t n = -1, idx[3] = {};
  double x[3] = {}, f = 0;
  // The total flow is 4, so STY packs to 3/4 and N2 to 1/4. EB has no flow and is dropped, which
  // moves N2 to packed position 2 although it is component 3.
  CVK_CPACK(s.data(), n, idx, x, &f);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(idx[0], sty);
  EXPECT_EQ(idx[1], n2);
  EXPECT_DOUBLE_EQ(x[0], 0.75);
  EXPECT_DOUBLE_EQ(x[1], 0.25);
  double full[3] = {-1, -1, -1};
  CVK_UNPACK(x, n, idx, full);
  EXPECT_DOUBLE_EQ(full[sty - 1], 0.75);
  EXPECT_DOUBLE_EQ(full[eb - 1], -1);  // not listed: untouched
  EXPECT_DOUBLE_EQ(full[n2 - 1], 0.25);

  std::vector<double> empty(s.size(), 0.0);
  CVK_CPACK(empty.data(), n, idx, x, &f);
  EXPECT_EQ(n, 0);
}

TEST_F(FlashState, LastFlashIsFoundThroughItsWorkAreas) {
  // EB is listed before STY, against their numbering, so the test notices if the reader sorts the
  // components instead of keeping the packed order.
  hostsim::set_last_flash({.vapour_fraction = 0.4, .components = {eb, sty},
                           .liquid = {0.7, 0.3}, .vapour = {0.9, 0.1}});
  const auto liq = trv::host::last_flash_liquid();
  ASSERT_EQ(liq.n, 2);
  EXPECT_EQ(liq.components[0], eb);
  EXPECT_EQ(liq.components[1], sty);
  EXPECT_DOUBLE_EQ(liq.x[0], 0.7);
  EXPECT_DOUBLE_EQ(liq.x[1], 0.3);
  EXPECT_DOUBLE_EQ(liq.vapour_fraction, 0.4);
  // The vapour fractions at CVK_STWORK word 19 of the same real area.
  const std::int32_t rb = trv::host::Area(WDL_STWKWK).word(1);
  // The address is the real area's base plus the offset held in word 19. It lands on the first
  // vapour entry, which belongs to EB because the packed order is EB, STY.
  EXPECT_DOUBLE_EQ(trv::host::B(rb + trv::host::stwork_area().word(19)), 0.9);
}

TEST_F(FlashState, AttributeUpdateCallsAreCounted) {
  std::vector<double> s(static_cast<std::size_t>(hostsim::ncomp() + 9), 0.0);
  CVK_CAUPDT(s.data(), nullptr, nullptr, nullptr);
  CVK_CAUPDT(s.data(), nullptr, nullptr, nullptr);
  EXPECT_EQ(hostsim::attribute_update_calls(), 2);
  hostsim::reset();
  EXPECT_EQ(hostsim::attribute_update_calls(), 0);
}
